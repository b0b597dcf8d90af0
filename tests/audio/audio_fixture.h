// The audio windows over a project with every table they touch, the shipped versie.dbf and
// ascii.dbf, and a loopback TCP gateway that receives what they send.
#pragma once
#include "../app/gateway_fixture.h"
#include "testpaths.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "audio/artsnd.h"
#include "audio/display_muziek.h"
#include "audio/muz_keuze.h"
#include "audio/nuvoconfig.h"
#include "dbf/schemas.h"
#include "displays/asci.h"
#include "inputs/conf_ir.h"
#include "inputs/proinp.h"
#include "logic/domo_logica.h"
#include "moduledialogs/qor.h"
#include "platform/clock.h"
#include "touch/touch_screen_knop.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QSlider>

namespace audiotest {

using namespace vtl;

inline QByteArray hex(const char* h)
{
    // Spaces are removed before decoding, so expected bytes can be written in groups, such as
    // "1EF2 2D0A" for four bytes.
    return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
}

class AudioFixture : public bustest::GatewayFixture {
protected:
    void SetUp() override
    {
        GatewayFixture::SetUp();
        m->programmamap = testpaths::binary("/");
        setProgramFolder(m->programmamap);
        Forms& f = forms();
        for (const TableSchema* s : {&schemaMuziek(), &schemaOutlogic(), &schemaInputs(), &schemaKnopTouch(),
                                     &schemaQor(), &schemaRc5()})
            ASSERT_TRUE(writeEmptyTable(*s, projectFile(QString::fromLatin1(s->fileName))));
        for (TTable* t : {f.display_muziek->Table1, f.Domo_logica->Table1, f.Proinp->Table1,
                          f.touch_screen_knop->Table1, f.QOR->qortable, f.Conf_ir->Table1})
            m->tabelopenen(t);
        TTable v(testpaths::binary("/versie.dbf"));
        v.Open();
        v.First();
        // At most 306 names are read, rows 0 to 305, stopping early at the end of the file.
        // ver(131) returns row 131's name.
        for (int i = 0; i <= 305 && !v.Eof(); ++i, v.Next())
            m->versienamen[size_t(i)] = v.FieldByName(QStringLiteral("versienaam")).AsString();
        f.asci->ascii->DatabaseName = testpaths::binary();
        f.asci->ascii->Open();
        // Each requested pause is recorded in milliseconds. The handler captures this fixture, so
        // TearDown removes it before the fixture is destroyed.
        clock::setPauseHandler([this](int ms) { pauses.append(ms); });
        w = f.display_muziek;
        out = f.conf_lamp->Table1;
    }
    void TearDown() override
    {
        clock::setPauseHandler(nullptr);
        GatewayFixture::TearDown();
    }

    QString ver(int row) const { return m->versienamen[size_t(row)]; }

    void addOutput(const QString& naam, int g, int a, const QString& versie)
    {
        out->AppendRecords({{{QStringLiteral("Naammodule"), naam},
                             {QStringLiteral("Groep"), g},
                             {QStringLiteral("Adres"), a},
                             {QStringLiteral("Versie"), versie}}});
    }

    // The rows of a project table as python3-dbfread reads them.
    QJsonArray read(const QString& name) const
    {
        // cp1252 with strict decoding makes any byte that does not decode fail the read instead of
        // being replaced.
        const char* script = R"(
import sys, json, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
print(json.dumps([dict(r) for r in t]))
)";
        int rc = 0;
        const QByteArray o = testutil::runPython(script, {projectFile(name)}, &rc);
        // A nonzero exit code fails the test and shows the script's output. Output that is not a
        // JSON array yields an empty array.
        EXPECT_EQ(rc, 0) << o.constData();
        return QJsonDocument::fromJson(o).array();
    }

    // The raw bytes of the seven project files let tests prove that a refused action changed
    // nothing.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> s;
        for (const char* n : {"outputs.dbf", "muziek.dbf", "outlogic.dbf", "inputs.dbf", "knop_touch.dbf", "qor.dbf",
                              "rc5.dbf"})
            s.insert(QString::fromLatin1(n), testutil::readFile(projectFile(QString::fromLatin1(n))));
        return s;
    }

    // Selects an amplifier or display as the installer does: typing its name in the box.
    void selectAmplifier(const QString& naam) { w->zoekversterker->setEditText(naam); }
    void selectDisplay(const QString& naam) { w->zoekprint->setEditText(naam); }

    Tdisplay_muziek* w = nullptr;
    TTable* out = nullptr;
    QList<int> pauses;
};

} // namespace audiotest
