// The button window "Touchscreen Knoppen" over a project with touch screens and their
// knop_touch.dbf lines, a loopback gateway, and knop_touch.dbf as python3-dbfread reads it.
#pragma once
#include "touch_fixture.h"

#include "modules/creation.h"
#include "touch/touch_screen_knop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace touchtest {

class TouchKnopTest : public TouchFixture {
protected:
    void SetUp() override
    {
        TouchFixture::SetUp();
        ASSERT_TRUE(writeEmptyTable(schemaKnopTouch(), projectFile(QStringLiteral("knop_touch.dbf"))));
        k = forms().touch_screen_knop;
        knop = k->Table1;
        m->tabelopenen(knop);
    }
    void addTouchWithButtons(const QString& naam, int g, int a)
    {
        addTouch(naam, g, a);
        creation::Request r;
        r.naam = naam;
        r.groep = g;
        r.adres = a;
        r.versie = QStringLiteral("ye_1.40");
        knop->AppendRecords(creation::touchButtons(r));
    }
    // Opens the window on a touch screen, screen and button as the installer does.
    void chooseButton(const QString& naam, int screen, int x, int y)
    {
        graf->First();
        k->Show();
        k->zoekprint->setEditText(naam);
        k->zoekprintChange();
        k->grClick(screen);
        k->Image1MouseMove(x, y);
        k->Image1Click();
    }
    void set(int recno, std::initializer_list<std::pair<const char*, int>> values)
    {
        knop->setRecNo(recno);
        knop->Edit();
        for (auto [f, v] : values)
            knop->FieldByName(QString::fromLatin1(f)).setAsInteger(v);
        knop->Post();
    }
    void setText(int recno, std::initializer_list<std::pair<const char*, const char*>> values)
    {
        knop->setRecNo(recno);
        knop->Edit();
        for (auto [f, v] : values)
            knop->FieldByName(QString::fromLatin1(f)).setAsString(QString::fromUtf8(v));
        knop->Post();
    }
    int line(int first, int s, int b, int r) { return first + 300 * (s - 1) + 5 * (b - 1) + (r - 1); }

    // Every record of knop_touch.dbf as python3-dbfread reads it, field names in capitals.
    QJsonArray readKnop()
    {
        const char* script = R"(
import sys, json, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
print(json.dumps([dict(r) for r in t]))
)";
        int rc = 0;
        const QByteArray out = testutil::runPython(script, {projectFile(QStringLiteral("knop_touch.dbf"))}, &rc);
        EXPECT_EQ(rc, 0) << out.constData();
        return QJsonDocument::fromJson(out).array();
    }

    Ttouch_screen_knop* k = nullptr;
    TTable* knop = nullptr;
};

} // namespace touchtest
