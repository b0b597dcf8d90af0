// Deleting a module: questions, clearing of the lines that target it, deletion of its own rows,
// all or nothing.
#include "modules_fixture.h"
#include "modules/wislijnen.h"

#include <QComboBox>
#include <QLineEdit>

namespace modtest {
namespace {

// Every test starts from the same rows: "Blijft" at 1.4 and "Weg" at 1.5 in the table t, and one
// outlogic row for each. The "Blijft" row points at "Ander", so only the "Weg" rows may be
// deleted.
class DeleteTest : public ModulesFixture {
protected:
    void SetUp() override
    {
        ModulesFixture::SetUp();
        // Returns when the base setup failed fatally, so no rows are added on top of a broken
        // fixture.
        if (HasFatalFailure())
            return;
        other = outputsRow(QStringLiteral("Blijft"), 1, 4, QStringLiteral("Y_1.133"));
        own = outputsRow(QStringLiteral("Weg"), 1, 5, QStringLiteral("Y_1.133"));
        ownLogic = add(tables.outlogic, {{"Naammodule", "Weg"}, {"groep", "1"}, {"adres", "5"}});
        // keepLogic belongs to "Blijft" and targets another module, so a delete of "Weg" must
        // leave its actuitgang as "Ander".
        keepLogic = add(tables.outlogic, {{"Naammodule", "Blijft"}, {"groep", "1"}, {"adres", "4"}, {"actuitgang", "Ander"}, {"actGroep", "1"}, {"actadres", "9"}});
    }
    // Sets the three wis fields before Show, with group and address as decimal text, so each test
    // chooses the module and address to delete.
    void open(const QString& naam, int groep, int adres)
    {
        w->wisnaam = naam;
        w->wisgroep = QString::number(groep);
        w->wisadres = QString::number(adres);
        w->Show();
    }
    // Record numbers returned by add, kept so that deletion can be checked row by row.
    int other = 0, own = 0, ownLogic = 0, keepLogic = 0;
};

TEST_F(DeleteTest, TargetLinesAreClearedAfterOneQuestionAndOwnRowsDeleted)
{
    // A line of another module whose uitgang, Groep and adres name "Weg" at 1.5, so it counts as a
    // line that targets the module.
    const int inLine = add(tables.inputs, {{"Naammodule", "Bord"}, {"uitgang", "Weg"}, {"Groep", "1"}, {"adres", "5"},
                                           {"functie", "Toggle"}, {"fcttext", "3"}, {"In_Out", "O"}});
    // An outlogic line owned by "Blijft" whose act fields target "Weg" at 1.5, so a second table
    // also holds a target line.
    const int logicLine = add(tables.outlogic, {{"Naammodule", "Blijft"}, {"groep", "1"}, {"adres", "4"}, {"actienaam", "AND"},
                                                {"actuitgang", "Weg"}, {"actGroep", "1"}, {"actadres", "5"}, {"Functie", "Set"}, {"fcttext", "4"}});
    open(QStringLiteral("Weg"), 1, 5);
    // The answers are used in order: the first for the "sure?" question, the second for the in-use
    // question.
    ui->answers = {ui::Yes, ui::Yes};
    w->okClick();

    // Two questions only: the in-use question is asked once, although two tables hold target
    // lines.
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("Bent u zeker om te wissen?"));
    EXPECT_EQ(ui->messages[1].text, QStringLiteral("Dit adres wordt nog gebruikt in de drukknoppen database!\nWenst u toch door te gaan?"));
    // The owners' clear values.
    EXPECT_EQ(get(tables.inputs, inLine, "uitgang"), QString());
    EXPECT_EQ(get(tables.inputs, inLine, "adres"), QStringLiteral("0"));
    EXPECT_EQ(get(tables.inputs, inLine, "fcttext"), QStringLiteral("0"));
    EXPECT_EQ(get(tables.inputs, inLine, "Naammodule"), QStringLiteral("Bord"));
    EXPECT_EQ(get(tables.outlogic, logicLine, "actuitgang"), QString());
    EXPECT_EQ(get(tables.outlogic, logicLine, "Functie"), QStringLiteral("-----"));
    EXPECT_EQ(get(tables.outlogic, logicLine, "fcttext"), QStringLiteral("0"));
    // Own rows gone, others kept, record numbers kept.
    EXPECT_TRUE(t->isDeletedRecNo(own));
    EXPECT_FALSE(t->isDeletedRecNo(other));
    EXPECT_TRUE(tables.outlogic->isDeletedRecNo(ownLogic));
    EXPECT_EQ(get(tables.outlogic, keepLogic, "actuitgang"), QStringLiteral("Ander"));
    // Only "Blijft" is left in t after the delete, so the reloaded cache counts 1.
    EXPECT_EQ(m->adresgeheugenaantal, 1) << "the address cache is reloaded";
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fileRows().size(), 1) << "an independent reader sees one row left";
}

TEST_F(DeleteTest, NoToAQuestionChangesNothing)
{
    add(tables.inputs, {{"Naammodule", "Bord"}, {"uitgang", "Weg"}, {"Groep", "1"}, {"adres", "5"}});
    add(tables.outlogic, {{"Naammodule", "Blijft"}, {"actuitgang", "Weg"}, {"actGroep", "1"}, {"actadres", "5"}});
    open(QStringLiteral("Weg"), 1, 5);
    // Snapshot of the project's bytes; comparing it after the answers catches any write to the
    // project.
    const auto before = projectBytes();
    // Yes to "sure?" and No to the in-use question.
    ui->answers = {ui::Yes, ui::No};
    w->okClick();
    EXPECT_EQ(ui->messages.size(), 2) << "no second question after No";
    EXPECT_EQ(projectBytes(), before);
    EXPECT_TRUE(w->isVisible());

    // Second round: No to the first question stops before the in-use check, so only one message is
    // shown.
    ui->messages.clear();
    ui->answers = {ui::No};
    w->okClick();
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(projectBytes(), before);
}

TEST_F(DeleteTest, QuestionNamesTheFirstTableInUse)
{
    // Only a klokdisp line targets "Weg", so the in-use question names the klok table instead of
    // the push-button one.
    add(tables.klokdisp, {{"domonaam", "Klok"}, {"actienaam", "Weg"}, {"actiegroep", "1"}, {"actieadres", "5"}});
    open(QStringLiteral("Weg"), 1, 5);
    ui->answers = {ui::Yes, ui::No};
    w->okClick();
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[1].text, QStringLiteral("Dit adres wordt nog gebruikt in de klok database!\nWenst u toch door te gaan?"));
}

TEST_F(DeleteTest, InfraredLineAnsweredNoStaysWhileOwnRowsGo)
{
    // Two rc5 lines, on channels 70 and 71, target "Weg"; after the in-use question each of them
    // gets its own question.
    const int kept = add(tables.rc5, {{"Naammodule", "IR"}, {"KanNr", "70"}, {"Uitgang", "Weg"}, {"Groep", "1"}, {"Adres", "5"}});
    const int cleared = add(tables.rc5, {{"Naammodule", "IR"}, {"KanNr", "71"}, {"Uitgang", "Weg"}, {"Groep", "1"}, {"Adres", "5"}});
    open(QStringLiteral("Weg"), 1, 5);
    // Sure? Yes; in use? Yes; first infrared line: No; second: Yes.
    ui->answers = {ui::Yes, ui::Yes, ui::No, ui::Yes};
    w->okClick();
    EXPECT_EQ(get(tables.rc5, kept, "Uitgang"), QStringLiteral("Weg"));
    EXPECT_EQ(get(tables.rc5, cleared, "Uitgang"), QString());
    // The line answered Yes loses its target and has its Functie reset to "Basis".
    EXPECT_EQ(get(tables.rc5, cleared, "Functie"), QStringLiteral("Basis"));
    // The module's own row is deleted even though one infrared line still targets it.
    EXPECT_TRUE(t->isDeletedRecNo(own));
}

TEST_F(DeleteTest, ModuleWithoutLinesIsDeletedAfterOneQuestionAlsoFromItsFirstRows)
{
    // The module's rows stand first in qor.dbf and disptouch.dbf; an Axis line of another group.
    const int q = add(tables.qor, {{"Naammodule", "Weg"}, {"Printgr", "1"}, {"Printad", "5"}});
    const int d = add(tables.disptouch, {{"Naammodule", "Weg"}, {"groep", "1"}, {"adres", "5"}});
    // The axis row is deleted although its group is 7, so the group does not decide the match in
    // that table.
    const int ax = add(tables.axis, {{"Naammodule", "Weg"}, {"Groep", "7"}, {"Printnumme", "5"}});
    open(QStringLiteral("Weg"), 1, 5);
    // No line targets "Weg", so only the "sure?" question is asked and one Yes is enough.
    ui->answers = {ui::Yes};
    w->okClick();
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(tables.qor->isDeletedRecNo(q));
    EXPECT_TRUE(tables.disptouch->isDeletedRecNo(d));
    EXPECT_TRUE(tables.axis->isDeletedRecNo(ax));
    EXPECT_TRUE(t->isDeletedRecNo(own));
}

TEST_F(DeleteTest, UnknownModuleIsReportedAndTheWindowStays)
{
    open(QStringLiteral("Niemand"), 1, 5);
    const auto before = projectBytes();
    ui->answers = {ui::Yes};
    w->okClick();
    // A module that is not found changes nothing and leaves the window open.
    EXPECT_EQ(ui->messages.last().text, QStringLiteral("Deze module of dit adres werd niet gevonden."));
    EXPECT_EQ(projectBytes(), before);
    EXPECT_TRUE(w->isVisible());

    // A group that is not a number gets the same range message as one outside 0 to 15.
    w->groep->setText(QStringLiteral("x"));
    w->okClick();
    EXPECT_EQ(ui->messages.last().text, QStringLiteral("De groep moet tussen 0 en 15 liggen."));
}

TEST_F(DeleteTest, ReadOnlyTableLeavesEveryTableAsItWas)
{
    // A knop_touch line targets "Weg", so the delete has to write that file.
    add(tables.knopTouch, {{"Naammodule", "Scherm"}, {"uitgang", "Weg"}, {"Groep", "1"}, {"adres", "5"}});
    const QString path = projectFile(QStringLiteral("knop_touch.dbf"));
    // The file becomes read-only, so the write to it fails.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    open(QStringLiteral("Weg"), 1, 5);
    const auto before = projectBytes();
    ui->answers = {ui::Yes, ui::Yes};
    w->okClick();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // The project stays byte-equal although outputs and outlogic hold rows of "Weg": one
    // unwritable file stops every change.
    EXPECT_EQ(projectBytes(), before);
    // The error message names the file that could not be written.
    EXPECT_TRUE(ui->messages.last().text.contains(QStringLiteral("knop_touch.dbf")));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(DeleteTest, ModuleListHoldsEachModuleOnceAndAChoiceFillsTheEdits)
{
    outputsRow(QStringLiteral("Spanning"), 2, 9, QStringLiteral("HAZ_191"));   // not a listed kind
    open(QStringLiteral("Weg"), 1, 5);
    // A second Show must not add the modules to the list again.
    w->Show();
    QStringList items;
    for (int i = 0; i < w->nm1->count(); ++i)
        items << w->nm1->itemText(i);
    // Each item reads "group, address, name, version" with two spaces after each comma.
    EXPECT_EQ(items, (QStringList{QStringLiteral("1,  4,  Blijft,  Y_1.133"), QStringLiteral("1,  5,  Weg,  Y_1.133")}));
    w->nm1->setCurrentIndex(0);
    // The change handler is called directly; it splits the chosen item into naam, adres, groep and
    // versie.
    w->nm1Change();
    EXPECT_EQ(w->naam->text(), QStringLiteral("Blijft"));
    EXPECT_EQ(w->adres->text(), QStringLiteral("4"));
    EXPECT_EQ(w->groep->text(), QStringLiteral("1"));
    EXPECT_EQ(w->versie->text(), QStringLiteral("Y_1.133"));
}

TEST_F(DeleteTest, AddressDatabaseRequestAndReturn)
{
    // Selects the own row in the address database and asks it to delete one module; the window
    // opens filled from that row.
    select(own);
    p->Verwijdereenmodule1Click();
    EXPECT_EQ(w->naam->text(), QStringLiteral("Weg"));
    EXPECT_EQ(w->versie->text(), QStringLiteral("Y_1.133"));
    ui->answers = {ui::Yes};
    w->okClick();
    EXPECT_TRUE(t->isDeletedRecNo(own));
}

// The owners' clear routines on their current line, as their windows call them.
TEST(ClearRoutines, ToetsAndInfraredFollowTheirRules)
{
    // With "Uitgang" and 2, flank becomes "S/R inactief"; with another name, 1 and 3 give the
    // opening and closing contact values.
    EXPECT_TRUE(wissen::toetsVeeglijn(QStringLiteral("Uitgang"), 2).contains({QStringLiteral("flank"), QStringLiteral("S/R inactief")}));
    EXPECT_TRUE(wissen::toetsVeeglijn(QStringLiteral("x"), 1).contains({QStringLiteral("flank"), QStringLiteral("Openen contact")}));
    EXPECT_TRUE(wissen::toetsVeeglijn(QStringLiteral("x"), 3).contains({QStringLiteral("flank"), QStringLiteral("Sluiten contact")}));
    // With another name and 2, In_Out is not among the clear values.
    EXPECT_FALSE(wissen::toetsVeeglijn(QStringLiteral("x"), 2).contains({QStringLiteral("In_Out"), QStringLiteral("-----")}));
    // For "OR Waar" the clear values end with fcttext "0"; for "Relais" they end with an empty
    // Functie.
    const wissen::ClearValues waar = wissen::domoVeegln(QStringLiteral("OR Waar"), false);
    EXPECT_EQ(waar.last(), (QPair<QString, QString>{QStringLiteral("fcttext"), QStringLiteral("0")}));
    const wissen::ClearValues gewoon = wissen::domoVeegln(QStringLiteral("Relais"), false);
    EXPECT_EQ(gewoon.last(), (QPair<QString, QString>{QStringLiteral("Functie"), QString()}));
}

TEST_F(DeleteTest, InfraredClearTakesTheLine64ChannelsOn)
{
    TTable* ir = tables.rc5;
    // Channels 3 and 67 are 64 apart, so clearing channel 3 also clears channel 67, while channel
    // 4 between them is not touched.
    const int first = add(ir, {{"Naammodule", "IR"}, {"KanNr", "3"}, {"Uitgang", "Weg"}, {"Groep", "1"}, {"Adres", "5"}});
    add(ir, {{"Naammodule", "IR"}, {"KanNr", "4"}, {"Uitgang", "Ander"}});
    const int partner = add(ir, {{"Naammodule", "IR"}, {"KanNr", "67"}, {"Uitgang", "Weg"}, {"Groep", "1"}, {"Adres", "5"}});
    // leegmakenClick works on the table's current record, so the record is chosen first.
    ir->setRecNo(first);
    ui->answers = {ui::Yes};
    EXPECT_TRUE(wissen::leegmakenClick(*ir));
    // Post writes the pending edit; RecNo is still first afterwards, so the routine returns to the
    // line where it started.
    ir->Post();
    EXPECT_EQ(ir->RecNo(), first);
    EXPECT_EQ(get(ir, first, "Uitgang"), QString());
    EXPECT_EQ(get(ir, partner, "Uitgang"), QString());
    EXPECT_EQ(get(ir, first + 1, "Uitgang"), QStringLiteral("Ander"));
}

} // namespace
} // namespace modtest
