// The logic window: which buttons a line enables, the module search, and line editing.
#include "logic_fixture.h"
#include "../app/hand.h"
#include "dbf/tablemodel.h"

#include "logic/and_blok.h"

#include "addresses/kiesuitgang.h"
#include "logic/and_blok.h"
#include "logic/cyclus_info.h"
#include "addresses/proout.h"
#include "logic/tijden.h"
#include "platform/updown.h"
#include "platform/shell.h"
#include "modules/reprog_output.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QMenuBar>

namespace logictest {
namespace {

using WindowTest = LogicFixture;

// Collects the names of the enabled buttons in the order of this table, not the order of the
// window, so a test's expected string must list its names in the same order. When no button is
// enabled, the result joins to an empty string.
QStringList enabledProgAndFill(TDomo_logica* d)
{
    QStringList on;
    const std::pair<const char*, QPushButton*> all[] = {
        {"progand", d->progand}, {"progor", d->progor},     {"progcycl", d->progcycl},   {"p_analoog", d->p_analoog},
        {"p_kan_cycl", d->p_kan_cycl}, {"p_kan_analo", d->p_kan_analo}, {"pk_disp", d->pk_disp},
        {"p_disp", d->p_disp},   {"pk_sens", d->pk_sens},   {"p_sens", d->p_sens},       {"pk_lsens", d->pk_lsens},
        {"p_lsens", d->p_lsens}, {"Preg", d->Preg},         {"Pmod", d->Pmod},           {"setb", d->setb},
        {"resetb", d->resetb},   {"toggleb", d->toggleb},   {"analoogb", d->analoogb},   {"logicb", d->logicb},
        {"tijd", d->tijd},       {"datab", d->datab},       {"dimpct", d->dimpct},       {"mdispb", d->mdispb},
        {"tdispb", d->tdispb},   {"cyclijst", d->cyclijst}};
    for (const auto& [n, b] : all)
        if (b->isEnabled())
            on << QString::fromLatin1(n);
    return on;
}

// Each line is loaded on top of the one before it, so a case's expected set depends on the case
// above it. The "Kanaal 3" case keeps "progor" only because the "OR" line came first, so
// reordering the cases changes what they expect.
TEST_F(WindowTest, LineLoadRulesInOrder)
{
    // These three entries give the version names that the last three cases use as their module
    // versions.
    m->versienamen[82] = QStringLiteral("gi_1.1");
    m->versienamen[175] = QStringLiteral("oq_1.5");
    m->versienamen[72] = QStringLiteral("qa_1.176");
    struct Case { const char* actienaam; const char* versie; const char* enabled; };
    const Case cases[] = {
        {"AND Waar", "Y_1.15", "progand setb resetb toggleb"},
        {"OR", "Y_1.15", "progor"},
        {"Kanaal 3", "ulo_150", "progor"},   // no rule: the buttons stay
        {"inp open", "Y_1.15", ""},
        {"AND", "Y_1.15", "progand"},
        {"OR Onwaar", "Y_1.15", "progor setb resetb toggleb"},
        {"Cyclus5", "Y_1.15",
         "progcycl p_kan_cycl setb resetb toggleb analoogb logicb tijd datab dimpct mdispb tdispb cyclijst"},
        {"kortdruk tijd", "ulo_150", "p_analoog p_kan_analo"},
        {"domo kanaal3", "ulo_150", "p_analoog p_kan_analo"},
        {"FEV", "FEV_1", "Preg Pmod"},
        {"Niet gebruikt", "ulo_150", ""},
        {"AND Waar", "gi_1.1", "pk_disp p_disp"},   // the display version wins whatever the name
        {"x", "oq_1.5", "pk_lsens p_lsens"},
        {"HOL5T", "qa_1.176", "pk_sens p_sens"},
    };
    // Every case becomes one line of module M in case order, so record r holds case r, counted
    // from 1.
    for (const Case& c : cases)
        append(QStringLiteral("M"), 1, 1, 2, QString::fromLatin1(c.actienaam), {}, QString::fromLatin1(c.versie));
    int r = 1;
    for (const Case& c : cases) {
        t->setRecNo(r++);
        // The current line is loaded, and the enabled buttons are read right after that load,
        // before the next record is chosen.
        d->helplijnladenClick();
        EXPECT_EQ(enabledProgAndFill(d).join(QLatin1Char(' ')), QString::fromLatin1(c.enabled)) << c.actienaam;
    }
    // After the last load, the header names the host from the appended lines' group, address and
    // module: 1, 1 and M.
    EXPECT_EQ(d->Label2->text(), QStringLiteral("Host Module: 1  1  M"));
    EXPECT_TRUE(d->vpmuziek->isEnabled() && d->SpeedButton1->isEnabled() && d->veeglijn->isEnabled());
}

// Checking expert mode enables hidden buttons but does not show them. Uitgebreidzoeken1Click
// toggles the extended view, which shows those buttons and the tenth radio button and hides
// "meer". The second pair of clicks undoes the mark and the view, but not the enabling.
TEST_F(WindowTest, ExpertModeAndExtendedView)
{
    append(QStringLiteral("M"), 1, 1, 2, QStringLiteral("inp open"));
    t->setRecNo(1);
    d->helplijnladenClick();
    d->expertmodeClick();
    EXPECT_TRUE(d->expertmode->isChecked());
    EXPECT_TRUE(d->p_disp->isEnabled());
    EXPECT_FALSE(d->p_disp->isVisibleTo(d)) << "expert mode does not show hidden buttons";
    d->Uitgebreidzoeken1Click();
    EXPECT_TRUE(d->p_disp->isVisibleTo(d));
    EXPECT_TRUE(d->RadioButton10->isVisibleTo(d));
    EXPECT_FALSE(d->meer->isVisibleTo(d));
    d->expertmodeClick();
    EXPECT_FALSE(d->expertmode->isChecked());
    EXPECT_TRUE(d->p_disp->isEnabled()) << "unchecking only removes the mark";
    d->Uitgebreidzoeken1Click();
    EXPECT_FALSE(d->p_disp->isVisibleTo(d));
    EXPECT_TRUE(d->meer->isVisibleTo(d));
}

// The relay block has 52 lines, which the record counts below start from. Grid rows count from 0
// and records from 1, so grid row 10 is record 11, the "AND Waar" line.
TEST_F(WindowTest, GridChoosesTheLineAndDeletesOnlyAfterConfirmation)
{
    relayBlock(QStringLiteral("R"), 1, 1);
    d->Show();
    d->domodata->setCurrentIndex(d->gridModel->index(10, 0));
    EXPECT_EQ(t->RecNo(), 11);
    EXPECT_TRUE(d->setb->isEnabled() && d->progand->isEnabled()) << "\"AND Waar\" was loaded";
    t->setRecNo(20);
    EXPECT_EQ(d->domodata->currentIndex().row(), 19) << "the grid follows the table";
    // Ctrl+Delete asks before deleting. Cancel keeps all 52 records and Ok removes one, and both
    // presses ask the same question.
    ui->answers = {ui::Cancel};
    QTest::keyClick(d->domodata, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(t->RecordCount(), 52);
    ui->answers = {ui::Ok};
    QTest::keyClick(d->domodata, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(t->RecordCount(), 51);
    EXPECT_EQ(ui->texts(), QStringList(2, QStringLiteral("Record verwijderen?")));
}

// A search asks the grid for a height (150 for a function, 600 or 2000 for a module): the grid
// keeps the place and height the window gave it as it opened, inside the window.
TEST_F(WindowTest, GridKeepsItsPlaceWhateverHeightASearchAsks)
{
    // The events are processed so that the layout has placed the grid before its geometry is taken
    // as the reference.
    d->Show();
    QCoreApplication::processEvents();
    const QRect grid = d->domodata->geometry();
    // The grid must be taller than 150, so that a request for 150 would show as shrinking and not
    // match by chance.
    ASSERT_GT(grid.height(), 150);
    for (int asked : {150, 600, 2000}) {
        d->gewensthoogte = asked;
        // The requested height goes through gewensthoogte, then setheightClick applies it. After
        // each request, the grid must keep its first rectangle and its bottom edge, mapped into
        // the window, must stay within the window's height.
        d->setheightClick();
        QCoreApplication::processEvents();
        EXPECT_EQ(d->domodata->geometry(), grid) << asked;
        EXPECT_LE(d->domodata->mapTo(d, QPoint(0, d->domodata->height())).y(), d->height()) << asked;
    }
}

TEST_F(WindowTest, HelpPagesOpenThroughTheShell)
{
    // The recorder replaces the shell, so the help clicks record their targets instead of opening
    // pages. It lives on this test's stack, so the backend is set back to null before the test
    // leaves.
    shell::Recorder rec;
    shell::setBackend(&rec);
    m->handleidingmap = QStringLiteral("C:\\handleiding");
    d->help2Click();
    forms().Tijden->Help2Click();
    forms().Cyclus_info->Help2Click();
    shell::setBackend(nullptr);
    QStringList targets;
    for (const auto& r : rec.requests)
        targets << r.target;
    // The targets are expected in the order of the three clicks, each under handleidingmap.
    EXPECT_EQ(targets, (QStringList{"C:\\handleiding\\logische functies\\algemeen.htm",
                                    "C:\\handleiding\\hoofdstuk3\\3.5_het_timervenster.htm",
                                    "C:\\handleiding\\hoofdstuk4\\4.1_algemeen.htm"}));
}

// The table holds two relay modules and two register blocks. The outputs table has five rows: Leeg
// is flagged for AND but has no logic block. With "Grafisch" off, an AND search moves the grid
// instead of opening the editor. help_ladenClick fills the search lists from the outputs rows.
class SearchTest : public LogicFixture {
protected:
    void SetUp() override
    {
        LogicFixture::SetUp();
        relayBlock(QStringLiteral("Keuken"), 1, 3);
        deur = relayBlock(QStringLiteral("Deur"), 2, 17);
        dim = registerBlock(QStringLiteral("Dimmer"), 4, 60, QStringLiteral("HOL5T"));
        disp = registerBlock(QStringLiteral("Thermo"), 6, 2, QStringLiteral("Temp"), 98);
        outputsRow(QStringLiteral("Keuken"), 1, 3, QStringLiteral("Y_1.15"), {{"and", 1}});
        outputsRow(QStringLiteral("Deur"), 2, 17, QStringLiteral("Y_1.15"),
                   {{"and", 1}, {"or", 1}, {"cyclus", 1}, {"rubriek3", QStringLiteral("Poort")}});
        outputsRow(QStringLiteral("Dimmer"), 4, 60, QStringLiteral("HOL5T_1"));
        outputsRow(QStringLiteral("Leeg"), 5, 5, QStringLiteral("Y_1.15"), {{"and", 1}});
        outputsRow(QStringLiteral("Thermo"), 6, 2, QStringLiteral("gi_1.1"));
        d->andgraf->setChecked(false);
        d->help_ladenClick();
    }
    // Only the list entries are returned, not the edit text, which is why "And" is checked apart
    // as currentText.
    static QStringList items(QComboBox* c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
    // These hold the first record of each block, and the tests add an offset to reach a line. For
    // example, deur + 5 is Deur's line with actienr 6.
    int deur = 0, dim = 0, disp = 0;
};

// The entries follow the order of the outputs rows. The OR list shows Deur under "Poort", the
// rubriek3 given to its row. Filling the lists leaves the outputs table on its fifth and last row
// and shows no message.
TEST_F(SearchTest, ListsAreFilledAndOutputsEndsOnItsLastRow)
{
    EXPECT_EQ(items(d->zoekand), (QStringList{"Keuken   1,3", "Deur   2,17", "Leeg   5,5"}));
    EXPECT_EQ(items(d->zoekor), QStringList{"Poort   2,17"});
    EXPECT_EQ(items(d->Zoekcyclus), QStringList{"Deur   2,17"});
    EXPECT_EQ(items(d->zoekdimmer), QStringList{"Dimmer   4,60"});
    EXPECT_EQ(d->zoekand->currentText(), QStringLiteral("And"));
    EXPECT_EQ(items(d->zoekdisplay), QStringList{"Thermo   6,2"});
    EXPECT_EQ(o->RecNo(), 5);
    EXPECT_TRUE(ui->messages.isEmpty()) << "refilling runs no search";
}

// Setting the edit text runs the search. An AND search lands on actienr 6, an OR search on 13, and
// a cycle search on 20, and the found line is loaded, which enables Button3 and progcycl.
TEST_F(SearchTest, FunctionCycleAndModuleSearchLandOnTheirLines)
{
    d->zoekand->setEditText(QStringLiteral("Deur   2,17"));
    EXPECT_EQ(t->RecNo(), deur + 5);
    EXPECT_EQ(field(t->RecNo(), "actienr"), QStringLiteral("6"));
    d->zoekor->setEditText(QStringLiteral("Poort   2,17"));
    EXPECT_EQ(field(t->RecNo(), "actienr"), QStringLiteral("13"));
    d->Zoekcyclus->setEditText(QStringLiteral("Deur   2,17"));
    EXPECT_EQ(field(t->RecNo(), "actienr"), QStringLiteral("20"));
    EXPECT_TRUE(d->Button3->isEnabled());
    EXPECT_TRUE(d->progcycl->isEnabled()) << "the line was loaded";
    d->zoekdimmer->setEditText(QStringLiteral("Dimmer   4,60"));
    EXPECT_EQ(t->RecNo(), dim);
    d->zoekdisplay->setEditText(QStringLiteral("Thermo   6,2"));
    EXPECT_EQ(t->RecNo(), disp);
    EXPECT_TRUE(d->domodata->isVisibleTo(d));
    EXPECT_TRUE(ui->messages.isEmpty());
}

// There are three misses: a flagged module with no block, an unknown module, and a right name at a
// wrong address. Each shows the same message and leaves the cursor on deur + 30. An empty text
// adds no message but hides the grid.
TEST_F(SearchTest, NothingFoundSaysSoAndKeepsTheCursor)
{
    t->setRecNo(deur + 30);
    d->zoekand->setEditText(QStringLiteral("Leeg   5,5"));   // flagged, but no block
    d->zoekand->setEditText(QStringLiteral("Niemand   9,9"));
    d->zoekdimmer->setEditText(QStringLiteral("Dimmer   4,61"));
    ASSERT_EQ(ui->texts(), QStringList(3, QStringLiteral("Deze module werd niet gevonden in de logische database.")));
    EXPECT_EQ(t->RecNo(), deur + 30);
    EXPECT_TRUE(d->domodata->isVisibleTo(d));
    // An empty text stops at once.
    d->zoekwsm->setEditText(QString());
    EXPECT_EQ(ui->messages.size(), 3);
    EXPECT_FALSE(d->domodata->isVisibleTo(d));
}

// Row 2 of the outputs table is Deur. The double-click in the address window opens the logic
// window and fills the AND, OR and cycle searches, and the cycle runs last, so the table ends on
// actienr 20.
TEST_F(SearchTest, TheAddressDatabaseSelectsTheFunctionsOfARelayModule)
{
    Tproout* p = forms().proout;
    o->setRecNo(2);   // "Deur": And, Or and Cyclus
    p->helplijnladenClick();
    p->DBGrid1DblClick();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->zoekand->currentText(), QStringLiteral("Deur   2,17"));
    EXPECT_EQ(d->zoekor->currentText(), QStringLiteral("Poort   2,17"));
    EXPECT_EQ(field(t->RecNo(), "actienr"), QStringLiteral("20")) << "the cycle came last";
    EXPECT_TRUE(ui->messages.isEmpty());
    // The same entry again still runs the search (the logic window left outputs.dbf on its last row).
    EXPECT_EQ(o->RecNo(), o->PhysicalCount());
    // The table goes back to its first record, so landing on actienr 20 again proves the second
    // double-click really searched.
    t->First();
    o->setRecNo(2);
    p->helplijnladenClick();
    p->DBGrid1DblClick();
    EXPECT_EQ(field(t->RecNo(), "actienr"), QStringLiteral("20"));
}

// With "Grafisch" on, the AND editor opens and receives the module name. The table ends on the AND
// line with actienr 6, not on record 3.
TEST_F(SearchTest, GraphicOpensTheEditorAndLeavesTheGrid)
{
    d->andgraf->setChecked(true);
    t->setRecNo(3);
    d->zoekand->setEditText(QStringLiteral("Deur   2,17"));
    EXPECT_TRUE(forms().and_blok->isVisible());
    // The search itself does not move the grid; the editor's loading leaves the table on the
    // function's first line, where its reboot and version commands find the host.
    EXPECT_EQ(forms().and_blok->zoekand->text(), QStringLiteral("Deur"));
    EXPECT_EQ(field(t->RecNo(), "actienaam"), QStringLiteral("AND"));
    EXPECT_EQ(field(t->RecNo(), "actienr"), QStringLiteral("6"));
}

// Button3 moves the outputs table to the host's row and hands that row to proout as terugrecord. A
// host with no outputs row gets the message and leaves the outputs table where it was.
TEST_F(SearchTest, DescriptionFindsTheHostInTheAddressDatabase)
{
    t->setRecNo(deur + 3);
    d->helplijnladenClick();
    d->Button3Click();
    EXPECT_EQ(o->RecNo(), 2);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(forms().proout->terugrecord, 2) << "the comment dialog works on that row";
    // A host without address row: message, address table unmoved.
    append(QStringLiteral("Weg"), 9, 9, 2, QStringLiteral("HOL5T"));
    t->Last();
    d->helplijnladenClick();
    d->Button3Click();
    EXPECT_EQ(ui->texts(), QStringList{"Deze module werd niet gevonden in de adressendatabase."});
    EXPECT_EQ(o->RecNo(), 2);
}

// R and S are two relay blocks that follow each other. first is R's first record, so at(n) loads
// R's line with actienr n, at record first + n - 1.
class EditTest : public LogicFixture {
protected:
    void SetUp() override
    {
        LogicFixture::SetUp();
        first = relayBlock(QStringLiteral("R"), 3, 1);
        relayBlock(QStringLiteral("S"), 3, 2);
    }
    void at(int actienr)
    {
        t->setRecNo(first + actienr - 1);
        d->helplijnladenClick();
    }
    int first = 0;
};

// On the input line with actienr 6, set writes a dashed function and fcttext 0 and leaves
// kiesuitgang on code 158 of kind "REL". On cycle step 25, analog writes Analoog with fcttext 9.
TEST_F(EditTest, SetOnAnInputWritesNoFunctionOnACycleStepItDoes)
{
    at(6);
    d->setbClick();
    t->Post();
    EXPECT_EQ(field(first + 5, "Aan_Af"), QStringLiteral("1"));
    EXPECT_EQ(field(first + 5, "Functie"), QStringLiteral("------"));
    EXPECT_EQ(field(first + 5, "fcttext"), QStringLiteral("0"));
    EXPECT_EQ(forms().kiesuitgang->kiescode, 158);
    EXPECT_EQ(forms().kiesuitgang->kiessoort, QStringLiteral("REL"));
    at(25);
    d->analoogbClick();
    t->Post();
    EXPECT_EQ(field(first + 24, "Functie"), QStringLiteral("Analoog"));
    EXPECT_EQ(field(first + 24, "fcttext"), QStringLiteral("9"));
    EXPECT_EQ(forms().kiesuitgang->kiessoort, QStringLiteral("ANALOOG"));
    at(11);
    d->togglebClick();
    t->Post();
    EXPECT_EQ(field(first + 10, "Functie"), QStringLiteral("Toggle"));
}

TEST_F(EditTest, ClearingWithAndWithoutQuestion)
{
    set(first + 10, {{"actadres", 5}, {"actGroep", 2}, {"Aan_Af", 1}, {"fcttext", 4}, {"Functie", "Set"},
                     {"actuitgang", "Lamp"}});
    at(11);
    ui->answers = {ui::No};
    d->veeglijnClick();
    t->Post();
    EXPECT_EQ(field(first + 10, "actadres"), QStringLiteral("5"));
    ui->answers = {ui::Yes};
    d->veeglijnClick();
    t->Post();
    EXPECT_EQ(field(first + 10, "fcttext"), QStringLiteral("1"));
    EXPECT_EQ(field(first + 10, "Functie"), QString());
    EXPECT_EQ(field(first + 10, "Aan_Af"), QStringLiteral("0"));
    EXPECT_EQ(ui->messages.last().text, QStringLiteral("Bent u zeker om te wissen?"));
    at(11);
    d->veeglnunsafeClick();
    t->Post();
    EXPECT_EQ(field(first + 10, "fcttext"), QStringLiteral("0"));
    at(7);
    d->veeglnunsafeClick();
    t->Post();
    EXPECT_EQ(field(first + 6, "Functie"), QStringLiteral("-----"));
    EXPECT_EQ(field(first + 6, "fcttext"), QStringLiteral("0"));
    // Both clear the function bits on the bus.
    link.writes.clear();
    at(11);
    d->progandClick();
    EXPECT_EQ(sent().mid(30, 4), hex("01 F3 00 00"));
}

TEST_F(EditTest, InsertShiftsTheCycleStepsOfOneModule)
{
    // Steps 20 to 51 get their own number as address. Step 51 is left off (Aan_Af 0), so an insert
    // may drop it.
    for (int n = 20; n <= 51; ++n)
        set(first + n - 1, {{"actadres", n}, {"Aan_Af", n == 51 ? 0 : 1}});
    at(25);
    // Inserting at 25 moves the values of steps 25 to 50 down one line and drops step 51's value.
    // Step 26 then holds 25 and step 51 holds 50, step 25 is cleared, and step 24 and the next
    // line, actienr 52 (Cyclus32), are untouched.
    d->InvoegenClick();
    t->Post();
    EXPECT_TRUE(ui->messages.isEmpty());
    for (int n = 26; n <= 51; ++n)
        EXPECT_EQ(field(first + n - 1, "actadres"), QString::number(n - 1)) << n;
    EXPECT_EQ(field(first + 24, "actadres"), QStringLiteral("0"));
    EXPECT_EQ(field(first + 24, "Aan_Af"), QStringLiteral("0"));
    EXPECT_EQ(field(first + 23, "actadres"), QStringLiteral("24"));
    EXPECT_EQ(field(first + 51, "actienaam"), QStringLiteral("Cyclus32"));
    EXPECT_EQ(t->RecNo(), first + 24);
}

// "Invoegen" with its key on the line clicked in the shown grid: what the file holds right after
// is the shifted cycle with the cleared line, before the cursor moves again.
TEST_F(EditTest, InsertWithCtrlIReachesTheFileAtOnce)
{
    for (int n = 20; n <= 51; ++n)
        set(first + n - 1, {{"actadres", n}, {"Aan_Af", n == 51 ? 0 : 1}});
    d->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    const QModelIndex cell = d->gridModel->index(d->gridModel->rowOfRecNo(first + 24), 0);
    d->domodata->scrollTo(cell);
    // The click lands on the cell's centre in the viewport, so the grid makes that record current,
    // the way a user's click does.
    ASSERT_TRUE(handtest::clickAtPoint(d->domodata->viewport(), d->domodata->visualRect(cell).center()));
    ASSERT_EQ(t->RecNo(), first + 24);
    ASSERT_TRUE(handtest::pressKey(d, Qt::Key_I, Qt::ControlModifier));
    ASSERT_EQ(d->focusWidget(), d->domodata);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    EXPECT_EQ(t->RecNo(), first + 24);

    // A second table reads the file from disk, so the checks see what was stored without any Post
    // from this test.
    TTable file(t->filePath());
    file.Open();
    auto stored = [&](int recno, const char* f) {
        bool ok = false;
        // The field is found by name and its value at that record is trimmed, because the stored
        // text is padded.
        return file.valueAtRecNo(recno, file.FindField(QString::fromLatin1(f), &ok).index()).trimmed();
    };
    EXPECT_EQ(stored(first + 24, "actadres"), QStringLiteral("0"));
    EXPECT_EQ(stored(first + 24, "Aan_Af"), QStringLiteral("0"));
    EXPECT_EQ(stored(first + 25, "actadres"), QStringLiteral("25"));
    EXPECT_EQ(stored(first + 50, "actadres"), QStringLiteral("50"));
}

TEST_F(EditTest, InsertOnTheLastStepAsksAndOnAnotherLineRefuses)
{
    set(first + 49, {{"actadres", 50}, {"Aan_Af", 1}});
    set(first + 50, {{"actadres", 51}, {"Aan_Af", 1}});
    at(51);
    ui->answers = {ui::No};
    d->InvoegenClick();
    EXPECT_EQ(field(first + 50, "actadres"), QStringLiteral("51"));
    ui->answers = {ui::Yes};
    d->InvoegenClick();
    t->Post();
    EXPECT_EQ(field(first + 50, "actadres"), QStringLiteral("0"));
    EXPECT_EQ(field(first + 49, "actadres"), QStringLiteral("50"));
    EXPECT_EQ(ui->texts(), QStringList(2, QStringLiteral("de laatste lijn is niet leeg, wenst U deze te wissen??")));
    at(6);
    set(first + 5, {{"actadres", 66}});
    d->InvoegenClick();
    EXPECT_EQ(ui->messages.size(), 3);
    EXPECT_EQ(field(first + 5, "actadres"), QStringLiteral("66"));
    EXPECT_EQ(field(first + 6, "actadres"), QStringLiteral("0"));
}

TEST_F(EditTest, TwoLineFillsStayInsideTheModule)
{
    at(52);
    d->dimpctClick();
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(field(first + 52, "Functie"), QString()) << "the next module's line is untouched";
    EXPECT_EQ(field(first + 51, "Aan_Af"), QStringLiteral("0"));
    at(30);
    d->dimpctClick();
    EXPECT_EQ(field(first + 29, "Functie"), QStringLiteral("Data"));
    EXPECT_EQ(field(first + 29, "In_Out"), QStringLiteral("Ingang"));
    EXPECT_EQ(field(first + 30, "Functie"), QStringLiteral("Analoog"));
    EXPECT_EQ(field(first + 30, "fcttext"), QStringLiteral("9"));
    EXPECT_EQ(t->RecNo(), first + 29);
    EXPECT_EQ(forms().kiesuitgang->kiescode, 159);
    at(40);
    d->SpeedButton1Click();
    EXPECT_EQ(field(first + 39, "Functie"), QStringLiteral("Misc"));
    EXPECT_EQ(field(first + 40, "Functie"), QStringLiteral("Select"));
    EXPECT_EQ(t->RecNo(), first + 40);
    EXPECT_EQ(forms().kiesuitgang->kiescode, 209);
    EXPECT_EQ(forms().kiesuitgang->kiessoort, QStringLiteral("MISC"));
}

TEST_F(EditTest, FunctionChooserAndToggleAndCloseStoresTheEdit)
{
    at(30);
    d->domodata->setCurrentIndex(d->gridModel->index(first + 29 - 1, 4));
    d->domodataDblClick();
    EXPECT_TRUE(d->fctkeuze->isVisibleTo(d));
    EXPECT_EQ(d->fctkeuze->count(), 16);
    // Choosing entry 14 of the 16 writes Data with fcttext 15 and puts the table back into browse.
    d->fctkeuzeClick(14);
    EXPECT_FALSE(d->fctkeuze->isVisibleTo(d));
    EXPECT_EQ(field(first + 29, "Functie"), QStringLiteral("Data"));
    EXPECT_EQ(field(first + 29, "fcttext"), QStringLiteral("15"));
    EXPECT_EQ(t->state(), TTable::dsBrowse);
    d->domodata->setCurrentIndex(d->gridModel->index(first + 29 - 1, 5));
    d->domodataDblClick();
    // A double-click in column 5 leaves the table in edit, and closing the window must then store
    // that edit.
    EXPECT_EQ(t->state(), TTable::dsEdit);
    d->Close();
    ASSERT_TRUE(t->Active());
    EXPECT_EQ(field(first + 29, "Aan_Af"), QStringLiteral("1"));
    // As another dBASE reader sees the file.
    const QByteArray out = testutil::runPython(
        QStringLiteral("import sys, dbfread\n"
                       "r = list(dbfread.DBF(sys.argv[1], encoding='cp1252'))[int(sys.argv[2])]\n"
                       "print(r['AAN_AF'], r['FUNCTIE'], r['FCTTEXT'])\n"),
        {projectFile(QStringLiteral("outlogic.dbf")), QString::number(first + 28)});
    EXPECT_EQ(out.trimmed(), QByteArray("1 Data 15"));
}

TEST_F(EditTest, WaitTimePanelChecksTheValueFirst)
{
    at(30);
    d->tijdClick();
    EXPECT_TRUE(d->intwacht->isVisibleTo(d));
    // "abc", "0", "254" and an empty text are each refused with a message. The panel stays open
    // and the line stays unwritten.
    for (const char* bad : {"abc", "0", "254", ""}) {
        d->intwaarde->setText(QString::fromLatin1(bad));
        d->Button1Click();
    }
    EXPECT_EQ(ui->messages.size(), 4);
    EXPECT_TRUE(d->intwacht->isVisibleTo(d));
    EXPECT_EQ(t->RecNo(), first + 29);
    EXPECT_EQ(field(first + 29, "Aan_Af"), QStringLiteral("0"));
    d->intwaarde->setText(QStringLiteral("252"));
    // From 252, two steps up end at 253, so the second step does not pass 253.
    d->intupdown->up();
    d->intupdown->up();
    EXPECT_EQ(d->intwaarde->text(), QStringLiteral("253"));
    d->intmin->setChecked(true);
    d->Button1Click();
    EXPECT_EQ(t->RecNo(), first + 30);
    EXPECT_EQ(field(first + 29, "actadres"), QStringLiteral("253"));
    EXPECT_EQ(field(first + 29, "actGroep"), QStringLiteral("9"));
    EXPECT_EQ(field(first + 29, "actuitgang"), QStringLiteral("Interne wachttijd"));
    EXPECT_EQ(field(first + 29, "fcttext"), QStringLiteral("15"));
    EXPECT_FALSE(d->intwacht->isVisibleTo(d));
}

TEST_F(EditTest, CopyPasteAndTargetVersion)
{
    set(first + 20, {{"actadres", 9}, {"actGroep", 4}, {"actuitgang", "Hal"}, {"Functie", "Set"}, {"fcttext", 4}});
    at(21);
    d->KopierenClick();
    at(22);
    d->PlakkenClick();
    t->Post();
    EXPECT_EQ(field(first + 21, "actuitgang"), QStringLiteral("Hal"));
    EXPECT_EQ(field(first + 21, "fcttext"), QStringLiteral("4"));
    // "Wijzig actieadres": the target's version, or nothing when the target has no address row.
    auto* r = forms().reprog_output;
    r->oudeversie = QStringLiteral("oud");
    d->WijzigactieadresClick();
    EXPECT_EQ(r->oudeversie, QString());
    EXPECT_EQ(r->terugsoort, QStringLiteral("logicactie"));
    EXPECT_EQ(r->terugoffset, first + 21);
    outputsRow(QStringLiteral("Hal"), 4, 9, QStringLiteral("XOT_61"));
    d->WijzigactieadresClick();
    EXPECT_EQ(r->oudeversie, QStringLiteral("XOT_61"));
    // Changing the module hands over R with its version and the return kind "logic".
    d->WijzigmoduleClick();
    EXPECT_EQ(r->oudenaam, QStringLiteral("R"));
    EXPECT_EQ(r->oudeversie, QStringLiteral("Y_1.15"));
    EXPECT_EQ(r->terugsoort, QStringLiteral("logic"));
}

TEST_F(EditTest, DataColumnOpensTheCycleDataWindowOrThePicker)
{
    at(30);
    d->domodata->setCurrentIndex(d->gridModel->index(first + 29 - 1, 3));
    // kiescode is reset to 0 first, so reading 158 afterwards shows that the double-click set it.
    forms().kiesuitgang->kiescode = 0;
    d->domodataDblClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 158);
    set(first + 29, {{"Functie", "Data"}});
    // The line is loaded again after Functie is set to Data, so that the same double-click opens
    // the cycle data window instead.
    at(30);
    d->domodata->setCurrentIndex(d->gridModel->index(first + 29 - 1, 3));
    d->domodataDblClick();
    EXPECT_TRUE(forms().Cyclus_info->isVisible());
}

} // namespace
} // namespace logictest

namespace logictest {
namespace {

// Every control an installer operates is found by its caption or by the label beside it.
TEST_F(WindowTest, EveryControlHasAName)
{
    // The three windows checked are the logic window, the timer window and the cycle info window.
    for (QWidget* w : std::initializer_list<QWidget*>{d, forms().Tijden, forms().Cyclus_info}) {
        for (QWidget* c : w->findChildren<QWidget*>()) {
            // The accessible name is tried first, and a button without one falls back to its
            // caption.
            QString name = c->accessibleName();
            if (auto* b = qobject_cast<QAbstractButton*>(c); b && name.isEmpty())
                name = b->text();
            const bool operated = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c)
                                  || qobject_cast<QComboBox*>(c) || qobject_cast<QTableView*>(c)
                                  || qobject_cast<QListWidget*>(c);
            // Qt's own parts of a menu bar, grid or combo box are left out.
            QWidget* p = c->parentWidget();
            // A widget counts as Qt's own part when its parent is a line edit, combo box, table
            // view or menu bar, and such parts are not checked.
            const bool part = qobject_cast<QLineEdit*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QTableView*>(p)
                              || qobject_cast<QMenuBar*>(p);
            if (operated && !part) {
                // A failure names the window title, the widget's class and its object name, so the
                // unnamed control can be found.
                EXPECT_FALSE(name.trimmed().isEmpty())
                    << w->windowTitle().toStdString() << ": " << c->metaObject()->className() << " "
                    << c->objectName().toStdString();
            }
        }
    }
}

} // namespace
} // namespace logictest
