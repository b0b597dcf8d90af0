// The address picker's lists: by kind, by group, by version, and what activation rebuilds.
#include "picker_fixture.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

namespace {

using namespace pickertest;

// kRows[i] is record i+1 of outputs.dbf, and the trailing numbers are the indices the cases use.
// The versions include case pairs ("Hol" and "HOL5T", "Ulo" and "ulo"), a two-character "Ul" and
// an empty one, which the filter cases depend on.
const QList<Out> kRows = {
    {"Relais", 1, 10, "XOT"},        // 0
    {"Dimmer", 1, 20, "HOL5T"},      // 1
    {"Nuvo", 2, 5, "OXL"},           // 2
    {"Art", 2, 6, "UFR"},            // 3
    {"Hulp", 3, 1, "Hulp"},          // 4
    {"Sfeer hol", 4, 221, "Hol"},    // 5
    {"Stuur", 5, 15, "Ulo"},         // 6
    {"stuur klein", 5, 16, "ulo"},   // 7
    {"Leeg", 6, 7, ""},              // 8
    {"Sfeer ulo", 5, 4, "Ulo"},      // 9
    {"Kort", 7, 8, "Ul"},            // 10
    {"Hol ander", 4, 200, "Hol"},    // 11
    {"Stuur hoog", 5, 19, "Ulo"},    // 12
    {"Relais 2", 8, 3, "XOT2"},      // 13
};

class PickerListTest : public PickerFixture {
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        addOutputs(kRows);
    }
    // Maps indices to expected lines in the given order, so each comparison also checks the order
    // of the list.
    static QStringList linesOf(const QList<int>& rows)
    {
        QStringList out;
        for (int i : rows)
            out << lineOf(kRows[i]);
        return out;
    }
    QStringList listed() const { return picker->lines(); }
};

struct KindCase {
    const char* kind;
    QList<int> rows;
};

TEST_F(PickerListTest, EachRequestedKindListsItsRowsInTableOrder)
{
    // Each case sets kiessoort directly and rebuilds through autoselectClick. Row 10 ("Ul")
    // appears only under ALL.
    const KindCase cases[] = {
        {"REL", {0, 1, 2, 3, 4, 13}},        // no "Hol", "Ulo"/"ulo", empty or two-character version
        {"HULP", {4, 8}},                    // the empty slots list the empty version
        {"MISC", {2, 3, 8}},
        {"ANALOOG", {1, 5, 6, 7, 8, 9, 11, 12}},
        {"DIM", {1, 6}},                     // HOL..., and Ulo only at 14..18
        {"SFEER", {5, 9}},                   // Hol at 221..228, Ulo at 4..11
        {"VERST", {8}},
        {"ALL", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    };
    // The cases share one picker in sequence. ALL listing every row right after VERST shows that
    // each kind rebuilds the list instead of narrowing the previous one.
    for (const KindCase& c : cases) {
        picker->kiessoort = QString::fromLatin1(c.kind);
        picker->autoselectClick();
        EXPECT_EQ(listed(), linesOf(c.rows)) << c.kind;
    }
}

// After relClick, slot 8 holds HAZ. HulpadressenClick then leaves only slot 1 set, so it clears
// the slots relClick filled.
TEST_F(PickerListTest, KindButtonsFillTheFilterSlotsAndClearTheRest)
{
    picker->relClick();
    EXPECT_EQ(picker->versiefilter[8], QStringLiteral("HAZ"));
    picker->HulpadressenClick();
    EXPECT_EQ(picker->versiefilter[1], QStringLiteral("Hul"));
    for (int i = 2; i <= 8; ++i)
        EXPECT_TRUE(picker->versiefilter[i].isEmpty()) << i;
    picker->dimClick();   // builds its own list, slots unchanged
    EXPECT_EQ(picker->versiefilter[1], QStringLiteral("Hul"));
    EXPECT_EQ(listed(), linesOf({1, 6}));
}

TEST_F(PickerListTest, VersionListMatchesThreeCharactersCaseSensitively)
{
    struct Case {
        int item;
        QList<int> rows;
    };
    // Items are chosen by index in versiebox; the ASSERT below fixes its size at 42. Items 27 and
    // 29 show the case split: "Ulo" gives rows 6, 9 and 12, and "ulo" gives only row 7. Items 18,
    // 40 and 41 leave the list unfiltered.
    const Case cases[] = {
        {3, {5, 11}},                                         // "Hol", not "HOL5T"
        {2, {1}},                                             // "HOL"
        {27, {6, 9, 12}},                                     // "Ulo", not "ulo"
        {29, {7}},
        {18, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}, // "--"
        {40, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}, // empty item
        {41, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}, // "Alle Versies"
    };
    ASSERT_EQ(picker->versiebox->count(), 42);
    for (const Case& c : cases) {
        picker->versiebox->setCurrentRow(c.item);
        picker->versieboxClick();
        EXPECT_EQ(listed(), linesOf(c.rows)) << c.item;
    }
    // A two-character version is compared in full: no prefix gives it.
    for (int i = 0; i < 42; ++i) {
        // These items list every row, including row 10, so they are left out of this check.
        if (picker->versiebox->item(i)->text() == QLatin1String("--") || i >= 40)
            continue;
        picker->versiebox->setCurrentRow(i);
        picker->versieboxClick();
        EXPECT_FALSE(listed().contains(lineOf(kRows[10]))) << i;
    }
}

TEST_F(PickerListTest, GroupButtonsListTheGroupWhateverTheKind)
{
    // The kind is set to MISC first, yet group 5 lists all four of its rows whatever their
    // version.
    picker->kiessoort = QStringLiteral("MISC");
    picker->groupButtons[5]->click();
    EXPECT_EQ(picker->kiesgroep, 5);
    EXPECT_EQ(listed(), linesOf({6, 7, 9, 12}));
    // No row is in group 15, so its button lists nothing.
    picker->groupButtons[15]->click();
    EXPECT_TRUE(listed().isEmpty());
    // The array index is the group number, not the widget's number: group 4 is Button9 and group 8
    // is Button17.
    EXPECT_EQ(picker->groupButtons[4]->objectName(), QStringLiteral("Button9"));
    EXPECT_EQ(picker->groupButtons[8]->objectName(), QStringLiteral("Button17"));
}

TEST_F(PickerListTest, ActivationRebuildsOnlyWhenTheKindChanged)
{
    // Requesting the same kind again keeps the list on screen, here group 2's rows from the
    // button, and misses new record 15. An unknown kind also keeps the list but is stored in
    // vorigesoort. The next REL request therefore counts as a change and rebuilds, now including
    // Nieuw.
    picker->request(61, QStringLiteral("REL"));
    EXPECT_EQ(listed(), linesOf({0, 1, 2, 3, 4, 13}));
    picker->groupButtons[2]->click();
    addOutputs({{"Nieuw", 1, 11, "XOT"}});
    // The same kind again: the installer's last list stays, without the new row.
    picker->Close();
    picker->request(61, QStringLiteral("REL"));
    EXPECT_EQ(listed(), linesOf({2, 3}));
    // An unknown kind leaves the list as it is.
    picker->request(61, QStringLiteral("ONBEKEND"));
    EXPECT_EQ(listed(), linesOf({2, 3}));
    EXPECT_EQ(picker->vorigesoort, QStringLiteral("ONBEKEND"));
    picker->request(61, QStringLiteral("REL"));
    EXPECT_TRUE(listed().contains(QStringLiteral("1,  11,  Nieuw,  XOT")));
}

TEST_F(PickerListTest, WindowGeometryAndPanel)
{
    // With the main form 800 by 700, the picker is 290 wide and 700 tall, and its list is 145
    // shorter, at 555. Button1 widens the picker to 620, shows GroupBox1 at the list's height and
    // hides itself. BitBtn1 undoes this.
    m->resize(800, 700);
    picker->request(61, QStringLiteral("REL"));
    EXPECT_EQ(picker->width(), 290);
    EXPECT_EQ(picker->height(), 700);
    EXPECT_EQ(picker->uitgangenlijst->height(), 700 - 145);
    EXPECT_EQ(picker->uitgangenlijst->x(), 5);
    EXPECT_FALSE(picker->GroupBox1->isVisibleTo(picker));
    picker->Button1->click();
    EXPECT_EQ(picker->width(), 620);
    EXPECT_TRUE(picker->GroupBox1->isVisibleTo(picker));
    EXPECT_FALSE(picker->Button1->isVisibleTo(picker));
    EXPECT_EQ(picker->GroupBox1->height(), picker->uitgangenlijst->height());
    picker->BitBtn1->click();
    EXPECT_EQ(picker->width(), 290);
    EXPECT_TRUE(picker->Button1->isVisibleTo(picker));
}

TEST_F(PickerListTest, GridHiddenDuringTheScanAndShownAfter)
{
    QTableView* grid = forms().proout->DBGrid1;
    // proout is shown first, so isVisible can tell a grid hidden by the scan from one never shown.
    forms().proout->show();
    bool hiddenDuring = false;
    // Runs on every record move during the scan and latches true once the grid is seen hidden.
    QObject::connect(outputs, &TTable::recordChanged, grid, [&] { hiddenDuring = hiddenDuring || !grid->isVisible(); });
    picker->alleuitgangenladenClick();
    EXPECT_TRUE(hiddenDuring);
    EXPECT_TRUE(grid->isVisible());
}

TEST_F(PickerListTest, ClosedAddressDatabaseIsNamedNotScanned)
{
    // With outputs closed, the picker does not scan. The list stays empty, and exactly one message
    // names outputs.dbf.
    outputs->Close();
    picker->alleuitgangenladenClick();
    EXPECT_TRUE(listed().isEmpty());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("outputs.dbf")));
}

} // namespace
