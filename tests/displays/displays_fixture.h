// A project with the tables of the displays and sensors, the shipped versie.dbf and ascii.dbf,
// modules made by the creation window, a loopback TCP gateway under the send path and an
// instant pause seam that records after how many bytes each pause came.
#pragma once
#include "../app/gateway_fixture.h"
#include "testpaths.h"

#include "addresses/kiesuitgang.h"
#include "displays/asci.h"
#include "displays/display_mod.h"
#include "displays/klok_disp.h"
#include "inputs/proinp.h"
#include "logic/domo_logica.h"
#include "modules/uitgang_soort.h"
#include "platform/clock.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTableView>
#include <QProgressBar>
#include <QTabWidget>

namespace disptest {

using namespace vtl;
using bustest::kWaitMs;

inline QByteArray hex(const char* h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

class DisplaysFixture : public bustest::GatewayFixture {
public:
    void SetUp() override
    {
        GatewayFixture::SetUp();
        Forms& f = forms();
        for (const TableSchema* s : {&schemaInputs(), &schemaOutlogic(), &schemaKlokdisp()})
            ASSERT_TRUE(writeEmptyTable(*s, projectFile(QString::fromLatin1(s->fileName))));
        for (TTable* t : {f.Proinp->Table1, f.Domo_logica->Table1, f.klok_disp->Table1})
            m->tabelopenen(t);
        m->programmamap = testpaths::binary("/");
        setProgramFolder(m->programmamap);
        TTable v(testpaths::binary("/versie.dbf"));
        v.Open();
        v.First();
        for (int i = 0; i <= 305; ++i) {
            m->versienamen[size_t(i)] = v.FieldByName(QStringLiteral("versienaam")).AsString();
            v.Next();
        }
        d = f.display_mod;
        clock::setPauseHandler([this](int) { pausedAfter.append(int(drain().size())); });
    }
    void TearDown() override
    {
        clock::setPauseHandler(nullptr);
        GatewayFixture::TearDown();
    }

    QString ver(int row) const { return m->versienamen[size_t(row)]; }

    // A module made as the installer makes it in the creation window.
    void create(const QString& name, int groep, int adres, int versionRow)
    {
        Tuitgang_soort* w = forms().uitgang_soort;
        w->FormActivate();
        w->naammodule->setText(name);
        w->groep_veld->setText(QString::number(groep));
        w->adres_veld->setText(QString::number(adres));
        w->versiebox->setCurrentText(ver(versionRow));
        w->aanmakenClick();
        ASSERT_TRUE(ui->messages.isEmpty()) << ui->texts().join(QLatin1Char('|')).toStdString();
    }

    // Everything received so far (a marker sent last and cut off).
    QByteArray drain()
    {
        received += sent();
        return received;
    }
    QByteArray wire()
    {
        const QByteArray all = drain();
        received.clear();
        return all;
    }

    QJsonArray read(const QString& table) const
    {
        const char* script = R"(
import sys, json, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
print(json.dumps([dict(r) for r in t]))
)";
        int rc = 0;
        const QByteArray out = testutil::runPython(QString::fromLatin1(script), {projectFile(table)}, &rc);
        EXPECT_EQ(rc, 0) << out.constData();
        return QJsonDocument::fromJson(out).array();
    }
    // The rows of a table that bear a module's name, in table order.
    QList<QJsonObject> rowsOf(const QString& table, const QString& naam) const
    {
        QList<QJsonObject> out;
        for (const QJsonValue& v : read(table))
            if (v.toObject()[QStringLiteral("NAAMMODULE")].toString() == naam)
                out.append(v.toObject());
        return out;
    }
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> out;
        for (const char* n : {"inputs.dbf", "outlogic.dbf", "outputs.dbf"})
            out.insert(QString::fromLatin1(n), testutil::readFile(projectFile(QString::fromLatin1(n))));
        return out;
    }

    void selectDisplay(const QString& naam)
    {
        d->FormActivate();
        d->zoekprint->setEditText(QString());
        d->zoekprint->setEditText(naam);
    }
    void selectSensor(const QString& naam)
    {
        d->FormActivate();
        d->zoekthermo->setEditText(QString());
        d->zoekthermo->setEditText(naam);
    }

    Tdisplay_mod* d = nullptr;
    QByteArray received;
    QList<int> pausedAfter;   // bytes on the wire when each pause began
};

} // namespace disptest
