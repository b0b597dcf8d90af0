// Copying a touch screen from the copy window: the rows every table gets, read back with Debian's
// python3-dbfread, and the refusals and failed writes that leave all six tables as they were.
#include "../app/bus_fixture.h"

#include "addresses/defaultlines.h"
#include "logic/domo_logica.h"
#include "modules/creation.h"
#include "touch/copytouch.h"
#include "touch/disptouch.h"
#include "touch/klok_dom.h"
#include "touch/schermaanmaak.h"
#include "touch/toeg_scre_data.h"
#include "touch/touch_copy.h"
#include "touch/touch_screen_knop.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QProgressBar>
#include <QTableView>

#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <functional>
#include <unistd.h>

namespace touchtest {
namespace {

using namespace vtl;

// The six files a copy writes; snapshot() reads these bytes so refusals and rollbacks can be
// checked byte for byte.
const char* const kCopyTables[] = {"outputs.dbf",    "klok.dbf",       "outlogic.dbf",
                                   "disptouch.dbf",  "graf_touch.dbf", "knop_touch.dbf"};

class TouchCopyFixture : public bustest::BusFixture {
protected:
    void SetUp() override
    {
        BusFixture::SetUp();
        // Empty tables for all but outputs.dbf, which this list does not write.
        for (const TableSchema* s : {&schemaOutlogic(), &schemaDisptouch(), &schemaKlok(), &schemaGrafTouch(),
                                     &schemaKnopTouch()})
            ASSERT_TRUE(writeEmptyTable(*s, projectFile(QString::fromLatin1(s->fileName))));
        Forms& f = forms();
        out = f.conf_lamp->Table1;
        klok = f.klok_dom->Table1;
        logic = f.Domo_logica->Table1;
        disp = f.DispTouch->Table1;
        graf = f.toeg_scre_data->Table1;
        knop = f.touch_screen_knop->Table1;
        // All but klok.dbf are opened here.
        for (TTable* t : {logic, disp, graf, knop})
            m->tabelopenen(t);
        // klok.dbf is left closed: the copy opens it.
        m->versienamen[95] = QStringLiteral("ye_1.40");
        w = f.copytouch;
    }

    // One request shape used for every table, so the rows added by hand match what module creation
    // would write for the same name, group and address.
    creation::Request request(const QString& naam, int g, int a)
    {
        creation::Request r;
        r.naam = naam;
        r.groep = g;
        r.adres = a;
        r.versie = QStringLiteral("ye_1.40");
        r.picture = QStringLiteral("Scherm1.bmp");
        return r;
    }
    // The register block lines a touch screen gets in outlogic.dbf, built from the module row and
    // the fixture's version names.
    QList<FieldValues> logicLines(const creation::Request& r)
    {
        const defaultlines::ModuleRow row{r.naam, QStringLiteral("kontakt"), r.versie, r.groep, r.adres};
        return defaultlines::blockLines(defaultlines::Block::TouchScreen, row, m->versienamen);
    }

    // A touch screen as module creation makes it, its clock included.
    void addTouch(const QString& naam, int g, int a)
    {
        const creation::Request r = request(naam, g, a);
        out->AppendRecords(creation::touchRows(r));
        graf->AppendRecords(creation::touchScreens(r));
        knop->AppendRecords(creation::touchButtons(r));
        logic->AppendRecords(logicLines(r));
        disp->AppendRecords(defaultlines::dispTouchLines(naam, QString::number(g), QString::number(a), r.versie));
        // klok.dbf is closed after SetUp and after tests close it, so it is opened before its rows
        // are appended.
        openKlok();
        klok->AppendRecords(creation::touchClock(r));
    }

    // A plain module row in outputs.dbf only, used to take a name or an address without
    // touch-screen lines.
    void addRow(const QString& naam, int g, int a, const QString& versie = QStringLiteral("Y_1.133"))
    {
        out->AppendRecords({{{"Naammodule", naam}, {"Groep", g}, {"Adres", a}, {"Versie", versie}}});
    }

    void openKlok()
    {
        // The check on Active() keeps repeated addTouch calls from opening the table again.
        if (!klok->Active())
            m->tabelopenen(klok);
    }

    // Changes fields of a record by its number.
    static void setFields(TTable* t, int recno, const QList<QPair<const char*, QString>>& values)
    {
        // Values are set as strings, so numeric fields are given text such as "45" here.
        t->setRecNo(recno);
        for (const auto& [f, v] : values)
            t->FieldByName(f).setAsString(v);
        t->Post();
    }

    // The window shown, the old touch screen chosen and the new one typed.
    void copy(const QString& old, const QString& naam, const QString& g, const QString& a)
    {
        // Steps as the installer takes them: the window is activated before a touch screen is
        // chosen, and the new name, group and address are typed before the copy button is clicked.
        w->Show();
        w->FormActivate();
        w->zoekprint->setEditText(old);
        w->zoekprintChange();
        w->naammodule->setText(naam);
        w->groep->setText(g);
        w->adres->setText(a);
        w->Button1Click();
    }

    QJsonArray read(const char* name)
    {
        // char_decode_errors='strict' makes the script fail on any byte that is not valid cp1252,
        // so rc catches badly encoded text; dbfread skips deleted records by default, so they
        // never appear in the rows.
        const char* script = R"(
import sys, json, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
print(json.dumps([dict(r) for r in t]))
)";
        int rc = 0;
        const QByteArray bytes = testutil::runPython(script, {projectFile(QString::fromLatin1(name))}, &rc);
        EXPECT_EQ(rc, 0) << bytes.constData();
        return QJsonDocument::fromJson(bytes).array();
    }

    // Raw file bytes of the six copy tables, keyed by file name.
    QMap<QString, QByteArray> snapshot()
    {
        QMap<QString, QByteArray> s;
        for (const char* f : kCopyTables)
            s.insert(QString::fromLatin1(f), testutil::readFile(projectFile(QString::fromLatin1(f))));
        return s;
    }

    // The rows of `rows` that belong to a module (group and address fields).
    static QList<QJsonObject> rowsOf(const QJsonArray& rows, const char* gField, const char* aField, int g, int a)
    {
        // toInt(-1) turns an empty or non-numeric field into -1, so such a row never matches a
        // group or address of 0 or more.
        QList<QJsonObject> outRows;
        for (const QJsonValue& v : rows) {
            const QJsonObject o = v.toObject();
            if (o[gField].toInt(-1) == g && o[aField].toInt(-1) == a)
                outRows << o;
        }
        return outRows;
    }

    // Every new line equals the old one at the same place but for name, group and address (and
    // the fields the copy leaves empty).
    static void expectCopied(const QList<QJsonObject>& olds, const QList<QJsonObject>& news, const char* nField,
                             const char* gField, const char* aField, const QStringList& empty)
    {
        // The ASSERTs return only from this helper, so the first mismatch ends the comparison and
        // still fails the test. The new name, group and address are fixed to Zolder, 1 and 60, so
        // the helper fits only copies made to that target.
        ASSERT_EQ(news.size(), olds.size());
        for (int i = 0; i < olds.size(); ++i) {
            SCOPED_TRACE(i);
            for (auto it = olds[i].begin(); it != olds[i].end(); ++it) {
                const QString k = it.key();
                if (k == QLatin1String(nField) || k == QLatin1String(gField) || k == QLatin1String(aField))
                    continue;
                if (empty.contains(k))
                    EXPECT_TRUE(news[i][k].isNull() || news[i][k].toString().isEmpty()) << k.toStdString();
                else
                    ASSERT_EQ(news[i][k], it.value()) << k.toStdString();
            }
            EXPECT_EQ(news[i][nField].toString(), "Zolder");
            EXPECT_EQ(news[i][gField].toInt(), 1);
            EXPECT_EQ(news[i][aField].toInt(), 60);
        }
    }

    // Reads the stored value trimmed, so padded character fields compare with plain text such as
    // "10".
    static QString value(TTable* t, int recno, const char* f)
    {
        bool ok = false;
        return t->valueAtRecNo(recno, t->FindField(QString::fromLatin1(f), &ok).index()).trimmed();
    }

    // Runs fn in a forked child whose files may grow to `limit` bytes; fn's result is the exit code.
    static int withFileLimit(qint64 limit, const std::function<int()>& fn)
    {
        // The limit is set in a forked child so the parent's own file size limit is left as it
        // was.
        const pid_t pid = testutil::forkAlone();
        if (pid == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit rl{rlim_t(limit), rlim_t(limit)};
            ::setrlimit(RLIMIT_FSIZE, &rl);
            ::_exit(fn());
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal gives -1, which never equals a success code of 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TTable *out = nullptr, *klok = nullptr, *logic = nullptr, *disp = nullptr, *graf = nullptr, *knop = nullptr;
    Tcopytouch* w = nullptr;
};

TEST_F(TouchCopyFixture, CopyToGroup1Address60WritesEveryTable)
{
    // A module row before the touch screen, so the touch screen's outputs rows do not start at
    // record 1.
    addRow("Relais keuken", 2, 7);
    addTouch("Hal", 3, 40);
    // The old touch screen's own content, which the copy takes along; its clock stays behind.
    setFields(logic, 10, {{"actuitgang", "Sensor hal"}, {"actadres", "45"}, {"actGroep", "178"}, {"Naamkontak", "x"}});
    setFields(disp, 1, {{"Naamkontak", "1"}, {"actadres", "46"}, {"actGroep", "145"}});
    setFields(graf, 3, {{"lijn_3", "Welkom thuis"}, {"tekening", "hal3.bmp"}, {"res1", "2"}});
    setFields(knop, 17, {{"uitgang", "Lamp keuken"}, {"Groep", "2"}, {"adres", "7"}, {"Functie", "Toggle"},
                         {"fcttext", "3"}, {"progf0", "1"}, {"progf7", "1"}});
    setFields(klok, 5, {{"sec", "30"}, {"min", "5"}, {"actienaam", "Relais keuken"}, {"actieadres", "7"}});
    const QJsonArray oldLogic = read("outlogic.dbf"), oldDisp = read("disptouch.dbf"), oldGraf = read("graf_touch.dbf"),
                     oldKnop = read("knop_touch.dbf"), oldKlok = read("klok.dbf");
    // Closed so the copy has to open klok.dbf itself.
    klok->Close();

    copy("Hal", "Zolder", "1", "60");
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Button1->isVisibleTo(w));
    EXPECT_FALSE(w->bezig->isVisibleTo(w));
    // 5155 is the same step count progressSteps gives for a full plan in TouchCopyPlan.
    EXPECT_EQ(w->bezig->value(), 5155);
    EXPECT_TRUE(link.writes.isEmpty()) << "nothing goes on the bus";

    const QJsonArray rows = read("outputs.dbf");
    // 1 relay row + 10 rows for Hal + 10 for Zolder = 21, and Zolder's rows start at index 11.
    ASSERT_EQ(rows.size(), 21);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject o = rows[11 + i].toObject();
        // The main row, then the D2 row, then "Disp 1" to "Disp 8": ten rows at addresses 60 to
        // 69.
        const QString naam = i == 0 ? QString("Zolder") : i == 1 ? QString("Zolder-D2") : "Zolder- Disp " + QString::number(i - 1);
        EXPECT_EQ(o["NAAMMODULE"].toString(), naam);
        EXPECT_EQ(o["NAAMKONTAK"].toString(), "");
        EXPECT_EQ(o["GROEP"].toInt(), 1);
        EXPECT_EQ(o["ADRES"].toInt(), 60 + i);
        EXPECT_EQ(o["VERSIE"].toString(), i == 0 ? QString("ye_1.40") : i == 1 ? QString("Tscreen") : QString("ye_TDisp"));
        EXPECT_EQ(o["RUBRIEK8"].toString(), "Scherm1.bmp");
        for (const char* f : {"OPSTART", "MASTER", "REFRESH", "INVERS", "RESER1", "RESER2", "RESER3", "RESER4", "AND",
                              "OR", "CYCLUS", "INP", "KLOK", "RES1", "RES3"})
            EXPECT_EQ(o[f].toInt(-1), 0) << f;
        // Only the main row has RES2 set.
        EXPECT_EQ(o["RES2"].toInt(-1), i == 0 ? 1 : 0);
        EXPECT_TRUE(o["SOORT"].isNull());
    }

    // An empty clock of 84 actions, whatever the old one held.
    const QJsonArray klokRows = read("klok.dbf");
    // The 84 new clock actions are appended after the old ones, and the old clock's edited fields
    // are not carried over.
    ASSERT_EQ(klokRows.size(), oldKlok.size() + 84);
    for (int n = 1; n <= 84; ++n) {
        SCOPED_TRACE(n);
        const QJsonObject o = klokRows[oldKlok.size() + n - 1].toObject();
        EXPECT_EQ(o["ACTIENR"].toInt(), n);
        EXPECT_EQ(o["JAAR"].toInt(), 2011);
        EXPECT_EQ(o["DOMONAAM"].toString(), "Zolder");
        EXPECT_EQ(o["DOMOADRES"].toInt(), 60);
        EXPECT_EQ(o["DOMOGROEP"].toInt(), 1);
        for (const char* f : {"SEC", "MIN", "UUR", "DAG", "MAAND", "SECTELLER", "MINTELLER", "DAGTELLER", "WEEKNR",
                              "ACTIEADRES", "ACTIEGROEP", "ACTIEFCT", "ACTIEAAN_AF", "RESERVE1", "RESERVE2", "RESERVE3"})
            EXPECT_EQ(o[f].toInt(-1), 0) << f;
        EXPECT_EQ(o["WEEKDAG"].toString(), "0");
        EXPECT_EQ(o["ACTIENAAM"].toString().trimmed(), "");
        EXPECT_TRUE(o["RUBRIEK1"].isNull());
    }

    expectCopied(rowsOf(oldLogic, "GROEP", "ADRES", 3, 40), rowsOf(read("outlogic.dbf"), "GROEP", "ADRES", 1, 60),
                 "NAAMMODULE", "GROEP", "ADRES", {"RESERVE20"});
    expectCopied(rowsOf(oldDisp, "GROEP", "ADRES", 3, 40), rowsOf(read("disptouch.dbf"), "GROEP", "ADRES", 1, 60),
                 "NAAMMODULE", "GROEP", "ADRES", {"RESERVE20"});
    expectCopied(rowsOf(oldGraf, "GROEP", "ADRES", 3, 40), rowsOf(read("graf_touch.dbf"), "GROEP", "ADRES", 1, 60),
                 "NAAMMODULE", "GROEP", "ADRES",
                 {"DEURCODE", "DEURADRES", "DEURGROEP", "DEURFUNCTIE", "DEURFCTNR", "DEURACTIENR"});
    // Button lines are matched by PRINTGROEP and PRINTNUMME, the fields knop_touch.dbf uses for
    // the owning module.
    expectCopied(rowsOf(oldKnop, "PRINTGROEP", "PRINTNUMME", 3, 40),
                 rowsOf(read("knop_touch.dbf"), "PRINTGROEP", "PRINTNUMME", 1, 60), "NAAMMODULE", "PRINTGROEP",
                 "PRINTNUMME", {});

    // The values that matter to the module, spelled out.
    const QList<QJsonObject> newLogic = rowsOf(read("outlogic.dbf"), "GROEP", "ADRES", 1, 60);
    // Record 10 of Hal's block (index 9) carries its edited ACTUITGANG across; ACTIENR runs one
    // ahead of the index plus one, as the next test also shows.
    EXPECT_EQ(newLogic[9]["ACTIENR"].toInt(), 11);
    EXPECT_EQ(newLogic[9]["VOLGNUM"].toInt(), 11);
    EXPECT_EQ(newLogic[9]["ACTUITGANG"].toString(), "Sensor hal");
    EXPECT_EQ(newLogic[9]["VERSIE"].toString(), "ye_1.40");
    const QList<QJsonObject> newDisp = rowsOf(read("disptouch.dbf"), "GROEP", "ADRES", 1, 60);
    // Display lines number ACTIENR from 128 and VOLGNUM up to 255 across their 128 rows.
    EXPECT_EQ(newDisp[0]["ACTIENR"].toInt(), 128);
    EXPECT_EQ(newDisp[127]["VOLGNUM"].toInt(), 255);
    EXPECT_EQ(newDisp[0]["ACTADRES"].toInt(), 46);
    const QList<QJsonObject> newKnop = rowsOf(read("knop_touch.dbf"), "PRINTGROEP", "PRINTNUMME", 1, 60);
    // Index 16 is record 17, the button line edited before the copy.
    EXPECT_EQ(newKnop[16]["UITGANG"].toString(), "Lamp keuken");
    EXPECT_EQ(newKnop[16]["PROGF7"].toInt(), 1);
    EXPECT_EQ(newKnop[4799]["VOLGNUM"].toInt(), 4800);

    // The tables stand on their last new line.
    EXPECT_EQ(knop->RecNo(), knop->PhysicalCount());
    EXPECT_EQ(out->RecNo(), out->PhysicalCount());
}

TEST_F(TouchCopyFixture, OnlyTheOldTouchScreensOwnLinesAreCopied)
{
    // A line of another module between the old touch screen's lines in outlogic.dbf and knop_touch.dbf.
    const creation::Request hal = request("Hal", 3, 40);
    out->AppendRecords(creation::touchRows(hal));
    graf->AppendRecords(creation::touchScreens(hal));
    disp->AppendRecords(defaultlines::dispTouchLines("Hal", "3", "40", hal.versie));
    const QList<FieldValues> lines = logicLines(hal);
    const QList<FieldValues> buttons = creation::touchButtons(hal);
    const FieldValues foreignLine{{"Naammodule", "Vreemd"}, {"groep", 5}, {"adres", 9}, {"actienr", 2}};
    const FieldValues foreignButton{{"Naammodule", "Vreemd"}, {"Printgroep", 5}, {"Printnumme", 9}, {"volgnum", 1}};
    // A foreign register line after the first 60 lines and a foreign button line after 2000 check
    // that the copy selects by owner and not by a block of consecutive records.
    logic->AppendRecords(lines.mid(0, 60) + QList<FieldValues>{foreignLine} + lines.mid(60));
    knop->AppendRecords(buttons.mid(0, 2000) + QList<FieldValues>{foreignButton} + buttons.mid(2000));
    // A line of the old touch screen that was deleted does not count either.
    knop->AppendRecords({buttons.last()});
    knop->setRecNo(knop->PhysicalCount());
    knop->Delete();
    // An edit another window left open is stored, and copied as stored.
    logic->setRecNo(5);
    logic->FieldByName("actuitgang").setAsString("Open bewerking");

    copy("Hal", "Zolder", "1", "60");
    ASSERT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();

    const QJsonArray logicRows = read("outlogic.dbf");
    // 126 register lines of Hal plus the foreign one, then 126 new lines with ACTIENR 2 to 127.
    ASSERT_EQ(logicRows.size(), 127 + 126);
    for (int i = 0; i < 126; ++i) {
        const QJsonObject o = logicRows[127 + i].toObject();
        ASSERT_EQ(o["NAAMMODULE"].toString(), "Zolder") << i;
        ASSERT_EQ(o["ACTIENR"].toInt(), i + 2) << i;
    }
    EXPECT_EQ(logicRows[4].toObject()["ACTUITGANG"].toString(), "Open bewerking");
    EXPECT_EQ(logicRows[127 + 4].toObject()["ACTUITGANG"].toString(), "Open bewerking");
    const QJsonArray knopRows = read("knop_touch.dbf");
    // 4800 lines of Hal plus the foreign one (dbfread skips the deleted line), then 4800 new lines
    // with VOLGNUM 1 to 4800.
    ASSERT_EQ(knopRows.size(), 4801 + 4800);
    for (int i = 0; i < 4800; ++i)
        ASSERT_EQ(knopRows[4801 + i].toObject()["VOLGNUM"].toInt(), i + 1) << i;
    EXPECT_EQ(rowsOf(knopRows, "PRINTGROEP", "PRINTNUMME", 5, 9).size(), 1);
}

TEST_F(TouchCopyFixture, OldTouchScreenWithoutDisplayLinesGetsDefaultLines)
{
    // Hal is made without any disptouch.dbf rows.
    const creation::Request hal = request("Hal", 3, 40);
    out->AppendRecords(creation::touchRows(hal));
    graf->AppendRecords(creation::touchScreens(hal));
    knop->AppendRecords(creation::touchButtons(hal));
    logic->AppendRecords(logicLines(hal));

    copy("Hal", "Zolder", "1", "60");
    ASSERT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
    const QJsonArray rows = read("disptouch.dbf");
    // The table was empty, so all 128 rows are Zolder's default display lines, with ACTIENR 128 to
    // 255.
    ASSERT_EQ(rows.size(), 128);
    for (int i = 0; i < 128; ++i) {
        const QJsonObject o = rows[i].toObject();
        ASSERT_EQ(o["NAAMMODULE"].toString(), "Zolder");
        ASSERT_EQ(o["GROEP"].toInt(), 1);
        ASSERT_EQ(o["ADRES"].toInt(), 60);
        ASSERT_EQ(o["ACTIENR"].toInt(), 128 + i);
        ASSERT_EQ(o["VERSIE"].toString(), "ye_1.40");
    }
    // The progress count stays 5155 when the display lines are defaults.
    EXPECT_EQ(w->bezig->value(), 5155);
}

TEST_F(TouchCopyFixture, RefusalsLeaveEveryTableAsItWas)
{
    addTouch("Hal", 3, 40);
    addRow("Relais", 1, 45);
    // A second touch screen with one button line too few (deleted) and one whose register block
    // lacks a line.
    addTouch("Kort", 4, 10);
    // Scanning from the end finds Kort's last button line first, since Hal's lines lie before it;
    // one deletion leaves 4799 lines.
    for (int r = knop->PhysicalCount(); r >= 1; --r)
        if (value(knop, r, "Printnumme") == "10") {
            knop->setRecNo(r);
            knop->Delete();
            break;
        }
    addTouch("Blok", 4, 100);
    // Blok is the last module added, so its last register line is deleted, leaving 125.
    for (int r = logic->PhysicalCount(); r >= 1; --r)
        if (value(logic, r, "adres") == "100") {
            logic->setRecNo(r);
            logic->Delete();
            break;
        }
    struct Case {
        const char* what;
        QString old, naam, groep, adres;
        QString message;   // a part of the one message shown
    };
    // Group 1 and address 40 take 40 to 49, which covers the relay at 1/45; address 247 plus nine
    // extra addresses runs past 255, while 246 still fits.
    const Case cases[] = {
        {"range overlaps 45", "Hal", "Zolder", "1", "40",
         "Een of meer adressen binnen de reeks, volgend op 40.1 zijn reeds in gebruik."},
        {"name in use", "Hal", "Relais", "1", "100", "Er bestaat al een module met de omschrijving \"Relais\""},
        {"name of a display row in use", "Hal", "Hal- Disp 3", "1", "100", "Er bestaat al een module"},
        {"28 characters", "Hal", "abcdefghijklmnopqrstuvwxyz12", "1", "100", "hoogstens 27 tekens"},
        {"empty name", "Hal", "   ", "1", "100", "Geef een omschrijving voor de nieuwe module."},
        {"group 16", "Hal", "Zolder", "16", "100", "groep van de nieuwe module een geheel getal van 0 tot 15"},
        {"group abc", "Hal", "Zolder", "abc", "100", "groep van de nieuwe module een geheel getal van 0 tot 15"},
        {"address 247", "Hal", "Zolder", "1", "247", "is er geen plaats voor 9 hulpadressen"},
        {"address -1", "Hal", "Zolder", "1", "-1", "adres van de nieuwe module een geheel getal van 0 tot 246"},
        {"address x", "Hal", "Zolder", "1", "x", "adres van de nieuwe module een geheel getal van 0 tot 246"},
        {"no old touch screen", "Relais", "Zolder", "1", "100", "Selecteer eerst het touchscreen"},
        {"a button line missing", "Kort", "Zolder", "1", "100", "heeft 4799 lijnen in knop_touch.dbf"},
        {"a register line missing", "Blok", "Zolder", "1", "120", "heeft 125 lijnen in outlogic.dbf"},
    };
    // One snapshot taken before all the cases: every refusal must leave the files byte for byte as
    // they were, with the window still open and its progress bar hidden.
    const auto before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->messages.clear();
        copy(c.old, c.naam, c.groep, c.adres);
        ASSERT_EQ(ui->messages.size(), 1) << ui->texts().join("|").toStdString();
        EXPECT_TRUE(ui->texts()[0].contains(c.message)) << ui->texts()[0].toStdString();
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->bezig->isVisibleTo(w));
    }
    // Group 15 and address 246 pass.
    ui->messages.clear();
    // The edge values: 246 plus nine extra addresses ends at 255, the last row's address.
    copy("Hal", "Rand", "15", "246");
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
    EXPECT_EQ(read("outputs.dbf").last().toObject()["ADRES"].toInt(), 255);
}

TEST_F(TouchCopyFixture, FailedWriteCutsEveryTableBack)
{
    addTouch("Hal", 3, 40);
    klok->Close();
    const auto before = snapshot();

    // A table that cannot be written is refused before the first row.
    QFile graffile(projectFile("graf_touch.dbf"));
    // With graf_touch.dbf read-only, the copy must refuse before any table is written and name the
    // file.
    ASSERT_TRUE(graffile.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    copy("Hal", "Zolder", "1", "60");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->texts()[0].contains("graf_touch.dbf")) << ui->texts()[0].toStdString();
    EXPECT_EQ(snapshot(), before);
    ASSERT_TRUE(graffile.setPermissions(QFile::ReadOwner | QFile::WriteOwner));

    // The disk fills up while the button lines are written: the five tables written before are cut
    // back too, and the message names the table.
    const qint64 limit = QFileInfo(projectFile("knop_touch.dbf")).size() + 1000 * 200;
    const int rc = withFileLimit(limit, [this] {
        // The child records its own messages, and its exit code tells the parent whether exactly
        // one message named knop_touch.dbf and said that every table was put back.
        ui::ScopedScriptedUi childUi;
        copy("Hal", "Zolder", "1", "60");
        const QStringList t = childUi->texts();
        return t.size() == 1 && t[0].contains("knop_touch.dbf") &&
                       t[0].contains("Alle tabellen staan terug zoals voor het kopieren.") && w->isVisible()
                   ? 0
                   : 1;
    });
    EXPECT_EQ(rc, 0);
    // The parent checks the files on disk after the child ends, so the child's cut-back has to be
    // on disk and not only in its memory.
    const auto after = snapshot();
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_TRUE(after.value(it.key()) == it.value()) << it.key().toStdString();
}

TEST_F(TouchCopyFixture, WindowListsTouchScreensAndFollowsTheChoice)
{
    addRow("Relais", 1, 45);
    addTouch("Hal", 3, 40);
    addTouch("Zolder", 2, 0);
    w->Show();
    w->FormActivate();
    QStringList items;
    for (int i = 0; i < w->zoekprint->count(); ++i)
        items << w->zoekprint->itemText(i);
    // Only touch screens are offered; the relay is not.
    EXPECT_EQ(items, (QStringList{"Hal", "Zolder"}));
    EXPECT_TRUE(forms().proout->DBGrid1->isVisibleTo(forms().proout));
    EXPECT_FALSE(w->Button1->isVisibleTo(w));
    EXPECT_FALSE(w->GroupBox2->isEnabled());

    w->zoekprint->setEditText("Hal");
    w->zoekprintChange();
    EXPECT_EQ(w->tc_grp->text(), "3");
    EXPECT_EQ(w->tc_adr->text(), "40");
    EXPECT_EQ(w->tc_versie->text(), "ye_1.40");
    EXPECT_TRUE(w->Button1->isVisibleTo(w));
    EXPECT_TRUE(w->GroupBox2->isEnabled());

    // A name of no touch screen forgets the choice: nothing of "Hal" can be copied under it.
    for (const char* other : {"Relais", "Onbekend"}) {
        w->zoekprint->setEditText(other);
        w->zoekprintChange();
        // A name that belongs to no touch screen shows "d_versie" as the version, hides the copy
        // button and disables the new-module fields.
        EXPECT_EQ(w->tc_versie->text(), "d_versie");
        EXPECT_FALSE(w->Button1->isVisibleTo(w));
        EXPECT_FALSE(w->GroupBox2->isEnabled());
    }
    const auto before = snapshot();
    // Clicking anyway is refused with one message and changes no file.
    w->Button1Click();
    EXPECT_EQ(ui->texts().size(), 1);
    EXPECT_TRUE(ui->texts()[0].startsWith("Selecteer eerst het touchscreen"));
    EXPECT_EQ(snapshot(), before);

    // The designer's menu opens the window.
    w->Close();
    forms().schermaanmaak->ouchscreenkopieren1->trigger();
    EXPECT_TRUE(w->isVisible());
}

TEST(TouchCopyPlan, TypedValuesAndProgress)
{
    touchcopy::Target t;
    // An empty result means the typed values are accepted; trailing spaces are trimmed from the
    // name.
    EXPECT_EQ(touchcopy::checkTyped("Zolder  ", "1", "60", &t), "");
    EXPECT_EQ(t.naam, "Zolder");
    EXPECT_EQ(t.groep, 1);
    EXPECT_EQ(t.adres, 60);
    // 27 characters pass and 28 are refused, matching the "hoogstens 27 tekens" refusal in the
    // window.
    EXPECT_EQ(touchcopy::checkTyped(QString(27, 'a'), "0", "0", &t), "");
    EXPECT_NE(touchcopy::checkTyped(QString(28, 'a'), "0", "0", &t), "");

    touchcopy::Plan p;
    p.klok = touchcopy::clockActions(t);
    // Only the sizes of the plan's lists are filled in, so the step count depends on the counts
    // alone.
    p.outlogic.resize(126);
    p.graf.resize(16);
    p.knop.resize(4800);
    p.displayDefaults = true;
    EXPECT_EQ(touchcopy::progressSteps(p), 5155);
    EXPECT_EQ(p.klok.size(), 84);
}

} // namespace
} // namespace touchtest
