// The button window over a project with touch screens and their 4800 button lines each, and
// the lines read back from knop_touch.dbf by an independent dBASE reader (python3-dbfread).
#pragma once
#include "touch_fixture.h"

#include "modules/creation.h"
#include "touch/touch_screen_knop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "userinput.h"

// Lines in failure messages: only the fields, readable.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QMap<QString, QString>& m, std::ostream* os)
{
    for (auto it = m.begin(); it != m.end(); ++it)
        *os << it.key().toStdString() << '=' << it.value().toStdString() << ' ';
}
QT_END_NAMESPACE

namespace touchtest {

// A line of knop_touch.dbf as the dBASE reader gives it: field name (upper case) -> text.
using FileLine = QMap<QString, QString>;

class KnopLinesFixture : public TouchFixture {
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

    // The window on a touch screen, screen and button, as the installer chooses them.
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

    static int line(int first, int s, int b, int r) { return first + 300 * (s - 1) + 5 * (b - 1) + (r - 1); }

    // A line with a target and flags that every write would show.
    void fill(int recno, int tag)
    {
        knop->setRecNo(recno);
        knop->Edit();
        const std::pair<const char*, int> numbers[] = {{"Groep", 4},   {"adres", tag % 256}, {"Aan_Af", 1},
                                                        {"fcttext", 3}, {"flktext", 1},       {"i_otext", 1},
                                                        {"progf0", 1},  {"progf4", 1},        {"progf5", 1}};
        for (auto [f, v] : numbers)
            knop->FieldByName(QString::fromLatin1(f)).setAsInteger(v);
        knop->FieldByName(QStringLiteral("uitgang")).setAsString(QStringLiteral("Doel %1").arg(tag));
        knop->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("Toggle"));
        knop->FieldByName(QStringLiteral("Flank")).setAsString(QStringLiteral("Sluiten contact"));
        knop->FieldByName(QStringLiteral("In_Out")).setAsString(QStringLiteral("Ingang"));
        knop->Post();
    }

    // Every line of the file, read by python3-dbfread.
    QList<FileLine> fileLines()
    {
        const QString script = QStringLiteral(
            "import sys, json, dbfread\n"
            "rows = []\n"
            "for r in dbfread.DBF(sys.argv[1], encoding='cp1252', raw=True):\n"
            "    rows.append({k: v.decode('cp1252').strip() for k, v in r.items()})\n"
            "print(json.dumps(rows))\n");
        int code = -1;
        const QByteArray py = testutil::runPython(script, {projectFile(QStringLiteral("knop_touch.dbf"))}, &code);
        EXPECT_EQ(code, 0) << py.toStdString();
        QList<FileLine> out;
        for (const QJsonValue& v : QJsonDocument::fromJson(py).array()) {
            FileLine l;
            const QJsonObject o = v.toObject();
            for (auto it = o.begin(); it != o.end(); ++it)
                l[it.key()] = it.value().toString();
            out << l;
        }
        return out;
    }

    // A line as the clear-line operation leaves it: its key fields, blok fields, Naamkontak and
    // progf5..progf9 kept.
    static FileLine cleared(FileLine l)
    {
        for (const char* f : {"IN_OUT", "FUNCTIE", "FLANK", "UITGANG"})
            l[QString::fromLatin1(f)] = QString();
        for (const char* f : {"I_OTEXT", "FLKTEXT", "FCTTEXT", "PROGF0", "PROGF1", "PROGF2", "PROGF3", "PROGF4",
                              "AAN_AF", "ADRES", "GROEP"})
            l[QString::fromLatin1(f)] = QStringLiteral("0");
        return l;
    }
    static FileLine with(FileLine l, std::initializer_list<std::pair<const char*, QString>> values)
    {
        for (const auto& [f, v] : values)
            l[QString::fromLatin1(f)] = v;
        return l;
    }

    Ttouch_screen_knop* k = nullptr;
    TTable* knop = nullptr;
};

// A touch screen "Scherm" (group 3, address 40) with its buttons' lines, for the tests that open
// its windows by hand.
class ScreenWithButtonsFixture : public KnopLinesFixture {
protected:
    void SetUp() override
    {
        KnopLinesFixture::SetUp();
        addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
    }

    // The designer as the start screen opens it, with the touch screen picked from its list.
    void openDesignerByHand()
    {
        d->Show();
        ASSERT_TRUE(hand::pick(d->zoekprint, QStringLiteral("Scherm")));
        ASSERT_EQ(d->adnr->text(), QStringLiteral("40"));
    }
};

} // namespace touchtest
