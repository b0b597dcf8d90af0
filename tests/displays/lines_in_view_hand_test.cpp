// A display chosen by hand in the display windows: the grid that shows the display's lines (the
// clock display window's own, the push-button window's, the address database's) stands on the
// display's first line with the lines after it in view, whether the display lies below or above
// the line the grid showed before.
#include "displays_fixture.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "dbf/tablemodel.h"
#include "inputs/proinp.h"

#include <QComboBox>
#include <QTableView>

#include "userinput.h"

namespace {

using namespace disptest;

class DisplayLinesInView : public DisplaysFixture {
protected:
    static int firstLine(TTable* t, const char* field, const QString& naam)
    {
        bool found = false;
        const int f = t->FindField(QLatin1String(field), &found).index();
        for (int r = 1; found && r <= t->PhysicalCount(); ++r)
            if (!t->isDeletedRecNo(r) && t->valueAtRecNo(r, f).trimmed() == naam)
                return r;
        return 0;
    }
    // The table on `recno`, the grid's current line on it, and it with the next `following`
    // lines wholly in the grid's view; a grid lower than that shows the line on its top row and
    // the lines after it below.
    static void expectInView(QTableView* grid, TTable* t, int recno, int following)
    {
        ASSERT_GT(recno, 0);
        auto* model = qobject_cast<TableModel*>(grid->model());
        ASSERT_NE(model, nullptr);
        const int row = model->rowOfRecNo(recno);
        EXPECT_EQ(t->RecNo(), recno);
        EXPECT_EQ(grid->currentIndex().row(), row);
        const int fit = grid->viewport()->height() / grid->rowHeight(row);
        ASSERT_GE(fit, 3) << "the grid shows a few lines at least";
        EXPECT_TRUE(hand::linesInView(grid, row, qMin(following + 1, fit)));
    }
};

// The clock display window: a display chosen in its list by a click and by the keys shows its
// 34 lines from the first one on.
TEST_F(DisplayLinesInView, ClockDisplayChosenInTheListShowsItsBlock)
{
    const std::pair<const char*, int> displays[] = {{"Klok 1", 50}, {"Klok 2", 51}, {"Klok 3", 52}, {"Klok zolder", 53}};
    for (const auto& [naam, adres] : displays)
        create(QString::fromLatin1(naam), 2, adres, 149);
    Tklok_disp* k = forms().klok_disp;
    TTable* t = k->Table1;
    k->Show();
    ASSERT_TRUE(hand::activate(k));
    ASSERT_TRUE(hand::pick(k->zoekklok, QStringLiteral("Klok 3")));   // from the table's first line
    expectInView(k->DBGrid1, t, firstLine(t, "domonaam", QStringLiteral("Klok 3")), 8);
    ASSERT_TRUE(hand::pick(k->zoekklok, QStringLiteral("Klok 2")));   // one block up
    expectInView(k->DBGrid1, t, firstLine(t, "domonaam", QStringLiteral("Klok 2")), 8);
    ASSERT_TRUE(hand::key(Qt::Key_Down));   // the next one in the list, a block down
    ASSERT_EQ(k->zoekklok->currentText(), QStringLiteral("Klok 3"));
    expectInView(k->DBGrid1, t, firstLine(t, "domonaam", QStringLiteral("Klok 3")), 8);
    ASSERT_TRUE(hand::pick(k->zoekklok, QStringLiteral("Klok zolder")));
    expectInView(k->DBGrid1, t, firstLine(t, "domonaam", QStringLiteral("Klok zolder")), 8);
}

// The thermostat display window on a display with push-button lines: the push-button window's
// grid shows the display's lines while the installer chooses it.
TEST_F(DisplayLinesInView, PushButtonDisplayChosenShowsItsLinesInThePushButtonWindow)
{
    const std::pair<const char*, int> displays[] = {{"Gang", 20}, {"Hal", 21}, {"Zolder", 22}};
    for (const auto& [naam, adres] : displays)
        create(QString::fromLatin1(naam), 1, adres, 78);
    TProinp* pi = forms().Proinp;
    TTable* t = pi->Table1;
    t->First();
    pi->Show();
    d->Show();
    ASSERT_TRUE(hand::activate(d));
    ASSERT_TRUE(hand::pick(d->zoekprint, QStringLiteral("Zolder")));
    expectInView(pi->dbgrid1, t, firstLine(t, "Naammodule", QStringLiteral("Zolder")), 8);
    ASSERT_TRUE(hand::pick(d->zoekprint, QStringLiteral("Hal")));
    expectInView(pi->dbgrid1, t, firstLine(t, "Naammodule", QStringLiteral("Hal")), 8);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
}

// A display without lines: the question answered with Yes opens the address database on the
// display's row, with the rows after it in view.
TEST_F(DisplayLinesInView, DisplayWithoutLinesOpensTheAddressDatabaseOnItsRow)
{
    TTable* o = forms().conf_lamp->Table1;
    auto row = [o](const QString& naam, int adres, const QString& versie) {
        o->Append();
        o->FieldByName(QStringLiteral("Naammodule")).setAsString(naam);
        o->FieldByName(QStringLiteral("Groep")).setAsInteger(1);
        o->FieldByName(QStringLiteral("Adres")).setAsInteger(adres);
        o->FieldByName(QStringLiteral("Versie")).setAsString(versie);
        o->Post();
    };
    for (int i = 1; i <= 70; ++i)
        row(QStringLiteral("Relais %1").arg(i), i, ver(35));
    row(QStringLiteral("Zonder blok"), 100, ver(82));
    for (int i = 1; i <= 20; ++i)
        row(QStringLiteral("Dimmer %1").arg(i), 100 + i, ver(35));
    Tproout* p = forms().proout;
    p->terugrecord = 1;   // the address database was left on its first row
    d->Show();
    ASSERT_TRUE(hand::activate(d));
    ui->answers = {ui::Yes};
    ASSERT_TRUE(hand::pick(d->zoekprint, QStringLiteral("Zonder blok")));
    ASSERT_TRUE(hand::waitFor([p] { return p->DBGrid1->isVisible(); }));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith(QStringLiteral("De database is niet voorzien")));
    expectInView(p->DBGrid1, o, 71, 10);
}

} // namespace
