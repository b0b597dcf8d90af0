// What the installer sees of the logic window's grid after finding a block: a module or a
// function chosen in "Zoek een functie" by hand, and a line of the address search's hit list
// double-clicked to come back to it. The found line is the current line and it shows with the
// lines of its block that follow it, not on the grid's bottom row under the module before it.
#include "logic_fixture.h"

#include "addresses/zoekadres.h"
#include "dbf/tablemodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>

#include "userinput.h"

namespace logictest {
namespace {

class LogicViewHand : public LogicFixture {
protected:
    void SetUp() override
    {
        LogicFixture::SetUp();
        // Two relay modules fill more than a screen of lines before the dimmer and the display.
        keuken = relayBlock(QStringLiteral("Keuken"), 1, 3);
        deur = relayBlock(QStringLiteral("Deur"), 2, 17);
        bureau = registerBlock(QStringLiteral("Bureau"), 4, 60, QStringLiteral("HOL5T"), 20);
        scherm = registerBlock(QStringLiteral("Scherm"), 4, 61, QStringLiteral("Display"), 60);
        registerBlock(QStringLiteral("Gang"), 4, 62, QStringLiteral("HOL5T"), 20);
        outputsRow(QStringLiteral("Keuken"), 1, 3, QStringLiteral("Y_1.15"), {{"and", 1}, {"or", 1}, {"cyclus", 1}});
        outputsRow(QStringLiteral("Deur"), 2, 17, QStringLiteral("Y_1.15"), {{"and", 1}, {"or", 1}, {"cyclus", 1}});
        outputsRow(QStringLiteral("Bureau"), 4, 60, QStringLiteral("HOL5T"));
        outputsRow(QStringLiteral("Scherm"), 4, 61, QStringLiteral("gi_2"));
        outputsRow(QStringLiteral("Gang"), 4, 62, QStringLiteral("HOL5T"));
        t->First();
    }

    // Whole rows the grid's viewport holds.
    int rowsShown() const
    {
        const int h = d->domodata->verticalHeader()->defaultSectionSize();
        return h > 0 ? d->domodata->viewport()->height() / h : 0;
    }

    int keuken = 0, deur = 0, bureau = 0, scherm = 0;
};

// A module or a function chosen in its list: the table on the line the search names, marked in
// the grid, and that line with the block's lines after it wholly in view (as many as the search
// brings into view and the grid holds, at least eight).
TEST_F(LogicViewHand, AChosenModuleOrFunctionShowsWithTheLinesOfItsBlockBelowIt)
{
    open();
    ASSERT_TRUE(hand::click(d->andgraf));   // "Grafisch" off: the window itself finds AND and OR
    ASSERT_FALSE(d->andgraf->isChecked());
    ASSERT_TRUE(hand::click(d->meer));      // "Meer ....": the other kinds of module
    struct Search {
        QRadioButton* kind;
        QComboBox* list;
        const char* entry;
        int line;        // the record the search ends on
        int blockLeft;   // lines of the block from that line on
        int following;   // lines the search brings into view after it
    };
    const Search searches[] = {
        {d->Radiobutton6, d->zoekdimmer, "Bureau   4,60", bureau, 20, 16},
        {d->RadioButton4, d->zoekdisplay, "Scherm   4,61", scherm, 60, 45},
        {d->RadioButton7, d->zoekand, "Deur   2,17", deur + 5, 7, 6},      // "Andfunctie": its first input
        {d->RadioButton8, d->zoekor, "Keuken   1,3", keuken + 12, 7, 6},  // "Orfunctie"
        {d->RadioButton9, d->Zoekcyclus, "Deur   2,17", deur + 19, 33, 32},
        {d->Radiobutton6, d->zoekdimmer, "Gang   4,62", scherm + 60, 20, 16},   // the table's last block
    };
    for (const Search& s : searches) {
        SCOPED_TRACE(s.entry);
        // The grid shows the table's first lines, far above the block.
        ASSERT_TRUE(hand::clickCell(d->domodata, 0, 3));
        ASSERT_EQ(t->RecNo(), 1);
        ASSERT_TRUE(hand::click(s.kind));
        ASSERT_TRUE(hand::pick(s.list, QString::fromLatin1(s.entry)));
        EXPECT_EQ(t->RecNo(), s.line);
        EXPECT_EQ(marked(), s.line);
        const int expectInView = std::min({s.blockLeft, s.following + 1, rowsShown()});
        ASSERT_GE(expectInView, std::min(s.blockLeft, 9));
        EXPECT_TRUE(hand::linesInView(d->domodata, rowOf(s.line), expectInView));
    }
}

// Back from the address search: a double-click on a hit of a relay module's block shows the
// logic window on the first line of the hit's function, with the function's lines below it.
// Waits on the search window: on the way back it still fixes the logic grid's height (610 or
// 150 pixels) instead of asking the logic window for it, so that the window grows past a
// 1280x760 screen and a function of seven lines does not fit its grid.
TEST_F(LogicViewHand, ReturningFromTheAddressSearchShowsTheFunctionWithItsLines)
{
    // Deur's cycle line 30 and Keuken's OR line 15 send to Keuken 3/10.
    for (const int recno : {deur + 29, keuken + 14})
        set(recno, {{"actuitgang", QStringLiteral("Keuken")}, {"actGroep", 3}, {"actadres", 10}, {"fcttext", 4}});
    t->First();
    open();
    Tzoekadres* z = forms().zoekadres;
    struct Hit {
        const char* what;
        int listRow;    // row of the hit in the search's list
        int line;       // the function's first line
        int lines;      // lines of the function
    };
    // The list: Keuken's OR block (lines 13..19, a separator), then Deur's cycle (20..52).
    const Hit hits[] = {{"the cycle of Deur", 8 + 10, deur + 19, 33}, {"the OR of Keuken", 2, keuken + 12, 7}};
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.what);
        ASSERT_TRUE(hand::clickCell(d->domodata, 0, 3));
        z->request(QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("Keuken"));
        ASSERT_TRUE(hand::activate(z));
        ASSERT_TRUE(hand::clickCell(z->zoekadrgrid, h.listRow, 2, true));
        ASSERT_TRUE(hand::waitFor([&] { return d->isVisible() && t->RecNo() == h.line; }));
        ASSERT_TRUE(hand::activate(d));
        EXPECT_EQ(t->RecNo(), h.line);
        EXPECT_EQ(marked(), h.line);
        EXPECT_TRUE(hand::linesInView(d->domodata, rowOf(h.line), std::min({h.lines, 9, rowsShown()})));
        EXPECT_GE(rowsShown(), std::min(h.lines, 7)) << "the function's lines do not fit the grid";
    }
}

} // namespace
} // namespace logictest
