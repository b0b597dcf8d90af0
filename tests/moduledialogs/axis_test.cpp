// The Axis event table over a loopback gateway: programming a line and the module, the target
// test, the gateway commands, the grid's toggles and lists, clearing and deleting lines.
#include "md_fixture.h"

#include "moduledialogs/axis.h"
#include "moduledialogs/axis_lines.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vtl;
using mdtest::hx;

namespace {

// Row holds the defaults of one Axis line; tests override single fields with designated
// initializers, e.g. {.kannr = 0}.
struct Row {
    const char* printnumme = "20";
    int printgroep = 0;
    int groep = 1;
    int adres = 5;
    const char* functie = "Set";
    int kannr = 130;
    // actief is stored as text, so blank and non-digit values can be stored and tested.
    const char* actief = "1";
};

class AxisTest : public mdtest::ModuleDialogFixture {
protected:
    void SetUp() override
    {
        ModuleDialogFixture::SetUp();
        // The empty axis.dbf is written before tabelopenen opens Table1, and the ASSERT makes sure
        // the table is active before any row is added.
        ASSERT_TRUE(writeEmptyTable(schemaAxis(), projectFile(QStringLiteral("axis.dbf"))));
        w = forms().axis;
        t = w->Table1;
        m->tabelopenen(t);
        ASSERT_TRUE(t->Active());
    }
    // Appends and posts one line with fixed EVENT and Uitgang texts and returns its record number.
    int add(const Row& r)
    {
        t->Append();
        t->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Axis"));
        t->FieldByName(QStringLiteral("Printnumme")).setAsString(QString::fromLatin1(r.printnumme));
        t->FieldByName(QStringLiteral("Printgroep")).setAsInteger(r.printgroep);
        t->FieldByName(QStringLiteral("EVENT")).setAsString(QStringLiteral("Inbraak zone 1"));
        t->FieldByName(QStringLiteral("Uitgang")).setAsString(QStringLiteral("Sirene"));
        t->FieldByName(QStringLiteral("KanNr")).setAsInteger(r.kannr);
        t->FieldByName(QStringLiteral("Groep")).setAsInteger(r.groep);
        t->FieldByName(QStringLiteral("Adres")).setAsInteger(r.adres);
        t->FieldByName(QStringLiteral("Functie")).setAsString(QString::fromLatin1(r.functie));
        t->FieldByName(QStringLiteral("actief")).setAsString(QString::fromLatin1(r.actief));
        t->Post();
        return t->RecNo();
    }
    QString axisFile() const { return projectFile(QStringLiteral("axis.dbf")); }
    // Reads a stored field by record number through the shared axis::field helper.
    QString field(int recno, const char* f) const { return axis::field(*t, recno, f); }
    Taxis* w = nullptr;
    TTable* t = nullptr;
};

TEST(AxisLines, FunctionValues)
{
    // Names map by exact spelling: lower-case "set", "" and unknown names give 0 like Basis, and
    // Tijd and Sturing share 96.
    const std::pair<const char*, int> cases[] = {{"Basis", 0},      {"Reset", 16},  {"Set", 48},   {"Tijd", 96},
                                                 {"Sturing", 96},   {"Data", 224},  {"Program", 240},
                                                 {"", 0},           {"set", 0},     {"Onbekend", 0}};
    for (const auto& [name, v] : cases)
        EXPECT_EQ(axis::functionValue(QString::fromLatin1(name)), v) << name;
    // The list has 16 names with Techniek at index 11, the entry the grid test picks.
    EXPECT_EQ(axis::functionNames().size(), 16);
    EXPECT_EQ(axis::functionNames().value(11), QStringLiteral("Techniek"));
}

TEST_F(AxisTest, ProgramLineSendsTheMemoryWord)
{
    struct Case {
        const char* what;
        Row row;
        const char* bytes;
    };
    // Worked values: adres 5, then Set 48 + groep 1 = 0x31; KanNr 130 = 128 + 2 gives 02 and F0 +
    // 1, 999 = 7 * 128 + 103 gives 0x67 and F7, and 128 gives 00 F1. Inactive lines send 00 00 for
    // address and function, actief "2" counts as active, Tijd 96 + groep 2 = 0x62, and Printgroep
    // plays no part.
    const Case cases[] = {
        {"the line", {}, "14 F0 05 31 02 F1"},
        {"inactive", {.actief = "0"}, "14 F0 00 00 02 F1"},
        {"blank actief", {.actief = ""}, "14 F0 00 00 02 F1"},
        {"actief 2 as 1", {.actief = "2"}, "14 F0 05 31 02 F1"},
        {"KanNr 0", {.kannr = 0}, "14 F0 05 31 00 F0"},
        {"KanNr 127", {.kannr = 127}, "14 F0 05 31 7F F0"},
        {"KanNr 128", {.kannr = 128}, "14 F0 05 31 00 F1"},
        {"KanNr 999", {.kannr = 999}, "14 F0 05 31 67 F7"},
        {"Tijd", {.groep = 2, .functie = "Tijd"}, "14 F0 05 62 02 F1"},
        {"Sturing", {.groep = 2, .functie = "Sturing"}, "14 F0 05 62 02 F1"},
        {"no function", {.functie = ""}, "14 F0 05 01 02 F1"},
        {"Printgroep unused", {.printgroep = 3}, "14 F0 05 31 02 F1"},
    };
    for (const Case& c : cases) {
        // Each case appends a new line and PR programs the current one, the row just added.
        add(c.row);
        w->b441Click();
        EXPECT_EQ(sent(), hx(c.bytes)) << c.what;
    }
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(AxisTest, ProgramModuleSendsEveryRowOnceAndChecksThemFirst)
{
    // Three valid lines: the module button sends one 6-byte word per row, 18 bytes in table order,
    // with row 2 inactive sending 00 00 yet keeping its KanNr 1.
    add({.kannr = 0});
    add({.adres = 6, .kannr = 1, .actief = "0"});
    add({.adres = 7, .kannr = 2});
    t->First();
    w->b442->click();
    const QByteArray b = sent();
    EXPECT_EQ(b.size(), 9 * 2);
    EXPECT_EQ(b, hx("14 F0 05 31 00 F0 14 F0 00 00 01 F0 14 F0 07 31 02 F0"));
    EXPECT_TRUE(ui->messages.isEmpty());

    struct Bad {
        Row row;
        const char* message;
    };
    // Each bad line is the fourth row after the three valid ones, hence "Rij 4"; a blank
    // Printnumme fails like 300.
    const Bad bad[] = {
        {{.groep = 16}, "Rij 4: Groep moet een geheel getal van 0 tot 15 zijn."},
        {{.printnumme = "300"}, "Rij 4: Printnumme moet een geheel getal van 0 tot 255 zijn."},
        {{.printnumme = ""}, "Rij 4: Printnumme moet een geheel getal van 0 tot 255 zijn."},
        {{.actief = "x"}, "Rij 4: actief moet leeg of een cijfer zijn"},
    };
    for (const Bad& c : bad) {
        const int rec = add(c.row);
        const QByteArray before = mdtest::fileBytes(axisFile());
        ui->messages.clear();
        w->b442Click();
        ASSERT_EQ(ui->messages.size(), 1) << c.message;
        EXPECT_TRUE(ui->messages[0].text.startsWith(QString::fromLatin1(c.message))) << ui->messages[0].text.toStdString();
        // "PR" on the bad row refuses the same way.
        ui->messages.clear();
        t->setRecNo(rec);
        w->b441Click();
        EXPECT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(sent(), QByteArray()) << c.message;
        EXPECT_EQ(mdtest::fileBytes(axisFile()), before);
        // The bad row is deleted so that the next case is again row 4.
        t->setRecNo(rec);
        t->Delete();
    }
}

TEST_F(AxisTest, ProgramModuleOnAnEmptyTableSaysSo)
{
    // An empty table yields a single message and no bytes.
    w->b442Click();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith(QStringLiteral("Er zijn geen lijnen om te programmeren.")));
    EXPECT_EQ(sent(), QByteArray());
}

TEST_F(AxisTest, TargetAndGatewayCommands)
{
    // The target test sends the line's address and function byte, 05 31, even though the line is
    // inactive.
    add({.actief = "0"});
    w->b443->click();
    EXPECT_EQ(sent(), hx("05 31"));
    // Five gateway buttons each send four bytes; b447 and Button3 send the same command.
    w->b448->click();
    w->b564->click();
    w->b565->click();
    w->b447->click();
    w->Button3->click();
    EXPECT_EQ(sent(), hx("01 E0 FE DF 04 E0 FE DF 05 E0 FE DF 0F E0 FE DF 0F E0 FE DF"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Axis database"));
}

TEST_F(AxisTest, ClearingAndDeletingLines)
{
    add({});
    const int rec = add({.adres = 9});
    const QByteArray before = mdtest::fileBytes(axisFile());
    // Answering No to the question leaves axis.dbf unchanged.
    ui->answers << ui::No;
    w->wislijn->click();
    EXPECT_EQ(ui->messages.value(0).text, QStringLiteral("Bent u zeker om te wissen?"));
    EXPECT_EQ(mdtest::fileBytes(axisFile()), before);

    w->Show();
    ui->messages.clear();
    // veegln clears the current line, the second one, without asking: address, output and actief
    // are reset while KanNr and the event text stay, and nothing is sent.
    QTest::mouseClick(w->veegln, Qt::LeftButton);
    EXPECT_TRUE(ui->messages.isEmpty());
    auto rows = mdtest::dbfRows(axisFile());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].value(QStringLiteral("adres")), QStringLiteral("0"));
    EXPECT_EQ(rows[1].value(QStringLiteral("uitgang")), QString());
    EXPECT_EQ(rows[1].value(QStringLiteral("actief")), QStringLiteral("0"));
    EXPECT_EQ(rows[1].value(QStringLiteral("kannr")), QStringLiteral("130"));
    EXPECT_EQ(rows[1].value(QStringLiteral("event")), QStringLiteral("Inbraak zone 1"));
    EXPECT_EQ(sent(), QByteArray());

    // Deleting with Yes removes the second line, leaving the first with adres 5.
    t->setRecNo(rec);
    ui->answers << ui::Yes;
    w->wislijn1->trigger();
    rows = mdtest::dbfRows(axisFile());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(QStringLiteral("adres")), QStringLiteral("5"));
}

TEST_F(AxisTest, GridDoubleClicksToggleActiveFillFunctionAndAskThePicker)
{
    const int a = add({.actief = "1"});
    const int b = add({.actief = "2"});
    const int c = add({.actief = "0"});
    const int d = add({.actief = ""});
    // Double-clicking actief: "1" and "2" become "0", while "0" and blank become "1".
    for (const auto& [rec, want] : {std::pair{a, "0"}, std::pair{b, "0"}, std::pair{c, "1"}, std::pair{d, "1"}}) {
        t->setRecNo(rec);
        w->DBGrid1DblClick(Taxis::ColActief);
        EXPECT_EQ(mdtest::dbfRows(axisFile())[rec - 1].value(QStringLiteral("actief")), QString::fromLatin1(want));
    }

    t->setRecNo(b);
    // The function column opens the 16-name list for line b.
    w->DBGrid1DblClick(Taxis::ColFunctie);
    ASSERT_EQ(w->fct_box->count(), 16);
    EXPECT_FALSE(w->fct_box->isHidden());
    t->setRecNo(d);   // the list stays bound to the line it was opened for
    w->fct_box->setCurrentRow(11);
    // Picking row 11 writes Techniek to b, the line the list was opened for, and hides the list; d
    // keeps its Set.
    w->fct_boxClick();
    EXPECT_TRUE(w->fct_box->isHidden());
    EXPECT_EQ(field(b, "Functie"), QStringLiteral("Techniek"));
    EXPECT_EQ(field(d, "Functie"), QStringLiteral("Set"));

    w->DBGrid1DblClick(Taxis::ColFunctie);
    // b446 closes a reopened list without writing a function.
    w->b446Click();
    EXPECT_TRUE(w->fct_box->isHidden());

    t->setRecNo(c);
    // The output column asks the output picker with code 73 and kind "REL", and sends nothing.
    w->DBGrid1DblClick(Taxis::ColUitgang);
    EXPECT_EQ(forms().kiesuitgang->kiescode, 73);
    EXPECT_EQ(forms().kiesuitgang->kiessoort, QStringLiteral("REL"));
    EXPECT_EQ(sent(), QByteArray());
}

} // namespace
