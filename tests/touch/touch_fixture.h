// A project with touch screens made as module creation makes them (outputs.dbf rows, the 16
// graf_touch.dbf rows, the register block in outlogic.dbf, the display lines in disptouch.dbf),
// a program folder with the default picture, and a loopback TCP gateway under the send path.
#pragma once
#include "../app/gateway_fixture.h"
#include "testpaths.h"

#include "addresses/defaultlines.h"
#include "core/forms.h"
#include "logic/domo_logica.h"
#include "modules/creation.h"
#include "platform/clock.h"
#include "touch/disptouch.h"
#include "touch/klok_dom.h"
#include "touch/schermaanmaak.h"
#include "touch/toeg_scre_data.h"
#include "touch/toeg_welkom.h"
#include "testutil.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTableView>

namespace touchtest {

using namespace vtl;

using testutil::hex;

class TouchFixture : public bustest::GatewayFixture {
protected:
    void SetUp() override
    {
        GatewayFixture::SetUp();
        for (const TableSchema* s : {&schemaGrafTouch(), &schemaOutlogic(), &schemaDisptouch(), &schemaKlok()})
            ASSERT_TRUE(writeEmptyTable(*s, projectFile(QString::fromLatin1(s->fileName))));
        Forms& f = forms();
        graf = f.toeg_scre_data->Table1;
        logic = f.Domo_logica->Table1;
        disp = f.DispTouch->Table1;
        for (TTable* t : {graf, logic, disp, f.klok_dom->Table1})
            m->tabelopenen(t);
        out = f.conf_lamp->Table1;
        // The program folder with the default picture the build writes.
        m->programmamap = dir.path() + QStringLiteral("/prog/");
        setProgramFolder(m->programmamap);
        ASSERT_TRUE(QDir().mkpath(m->programmamap + QStringLiteral("Picture/Schermen")));
        ASSERT_TRUE(QFile::copy(testpaths::binary("/Picture/Schermen/Scherm1.bmp"),
                                m->programmamap + QStringLiteral("Picture/Schermen/Scherm1.bmp")));
        m->tekeningenmap = projectFolder() + QStringLiteral("/Schermen");
        ASSERT_TRUE(QDir().mkpath(m->tekeningenmap));
        for (size_t i = 0; i < m->versienamen.size(); ++i)
            m->versienamen[i] = QStringLiteral("v%1").arg(i);
        m->versienamen[95] = QStringLiteral("ye_1.40");
        m->versienamen[68] = QStringLiteral("qa_1.175");
        m->versienamen[73] = QStringLiteral("qa_1.180");
        clock::setPauseHandler([this](int ms) {
            pauses.append(ms);
            lastBeforePause.append(m->zendbuffer);   // the telegram sent last
        });
        d = f.schermaanmaak;
        w = f.toeg_welkom;
    }
    void TearDown() override
    {
        clock::setPauseHandler(nullptr);
        GatewayFixture::TearDown();
    }

    // A touch screen as module creation makes it.
    void addTouch(const QString& naam, int g, int a)
    {
        creation::Request r;
        r.naam = naam;
        r.groep = g;
        r.adres = a;
        r.versie = QStringLiteral("ye_1.40");
        r.picture = QStringLiteral("Scherm1.bmp");
        out->AppendRecords(creation::touchRows(r));
        graf->AppendRecords(creation::touchScreens(r));
        defaultlines::ModuleRow row{naam, QStringLiteral("kontakt"), r.versie, g, a};
        logic->AppendRecords(defaultlines::blockLines(defaultlines::Block::TouchScreen, row, m->versienamen));
        disp->AppendRecords(defaultlines::dispTouchLines(naam, QString::number(g), QString::number(a), r.versie));
    }

    void sensorRow(const QString& naam, int g, int a)
    {
        out->Append();
        out->FieldByName(QStringLiteral("Naammodule")).setAsString(naam);
        out->FieldByName(QStringLiteral("Groep")).setAsInteger(g);
        out->FieldByName(QStringLiteral("Adres")).setAsInteger(a);
        out->FieldByName(QStringLiteral("Versie")).setAsString(QStringLiteral("qa_1.175"));
        out->Post();
    }

    // The designer opened and the touch screen chosen from its list.
    void choose(const QString& naam)
    {
        d->Show();
        d->FormActivate();
        d->zoekprint->setEditText(naam);
        d->zoekprintChange();
    }

    // The record number of a touch screen's graf_touch.dbf row of screen s.
    int grafRow(int g, int a, int s)
    {
        for (int r = 1; r <= graf->PhysicalCount(); ++r)
            if (value(graf, r, "groep").toInt() == g && value(graf, r, "adres").toInt() == a &&
                value(graf, r, "schermnr").toInt() == s)
                return r;
        return 0;
    }

    // The record number of line `actienr` of a touch screen's register block.
    int logicLine(int g, int a, int actienr)
    {
        for (int r = 1; r <= logic->PhysicalCount(); ++r)
            if (value(logic, r, "groep").toInt() == g && value(logic, r, "adres").toInt() == a &&
                value(logic, r, "actienr").toInt() == actienr)
                return r;
        return 0;
    }

    static QString value(TTable* t, int recno, const char* f)
    {
        bool ok = false;
        return t->valueAtRecNo(recno, t->FindField(QString::fromLatin1(f), &ok).index()).trimmed();
    }

    void writePicture(const QString& name, const QImage& img, const char* format = "BMP")
    {
        ASSERT_TRUE(img.save(m->tekeningenmap + QStringLiteral("/") + name, format));
    }

    QStringList messages() { return ui.get().texts(); }

    TTable *graf = nullptr, *logic = nullptr, *disp = nullptr, *out = nullptr;
    Tschermaanmaak* d = nullptr;
    Ttoeg_welkom* w = nullptr;
    QList<int> pauses;
    QList<QByteArray> lastBeforePause;
};

} // namespace touchtest
