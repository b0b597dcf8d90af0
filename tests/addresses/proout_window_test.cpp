// The address database window itself: returning to the remembered record, closing, the grid,
// expert mode and the requests it makes of other windows.
#include "proout_fixture.h"

#include "addresses/kiesuitgang.h"
#include "dbf/tablemodel.h"
#include "modules/reprog_output.h"
#include "modules/verwijderadres.h"
#include "platform/a11y.h"
#include "platform/shell.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace proouttest {
namespace {

class WindowTest : public ProoutFixture {
protected:
    // Builds n records named M1 to Mn in group 1, each record's address equal to its number, so
    // record numbers, addresses and names can be checked against each other.
    void fillNumbered(int n)
    {
        QList<Rec> rows;
        for (int i = 1; i <= n; ++i)
            rows.append({QStringLiteral("M%1").arg(i), QStringLiteral("1"), QString::number(i), QStringLiteral("Y_1.20"), {}});
        fill(rows);
    }
};

// The table is set to its first record, yet the first activation ends on record 25; terugrecord,
// Label1, the enabled parameter button and the visible grid show that the last record was loaded
// too.
TEST_F(WindowTest, FirstActivationEndsOnTheLastRecordAndLoadsIt)
{
    fillNumbered(25);
    t->First();
    p->FormActivate();
    EXPECT_EQ(t->RecNo(), 25);
    EXPECT_EQ(p->terugrecord, 25);
    EXPECT_EQ(p->Label1->text(), QStringLiteral("25"));
    EXPECT_TRUE(p->prog_param15->isEnabled());
    EXPECT_FALSE(p->DBGrid1->isHidden());
}

// A remembered record is restored from wherever the table stands. After record 7 is deleted the
// same remembered 7 no longer counts, and activation falls back to record number 25, the last.
TEST_F(WindowTest, ActivationReturnsToTheRememberedRecordOrTheLastWhenItWasDeleted)
{
    fillNumbered(25);
    p->terugrecord = 7;
    t->Last();
    p->FormActivate();
    EXPECT_EQ(t->RecNo(), 7);

    t->setRecNo(7);
    t->Delete();
    p->terugrecord = 7;
    p->FormActivate();
    EXPECT_EQ(t->RecNo(), 25);
}

// The delete request is handed the selected module's name, address and group, plus the following
// record's number as text, while the table stays on the module itself.
TEST_F(WindowTest, DeleteRequestRemembersTheFollowingRecordForTheNextActivation)
{
    fillNumbered(5);
    select(3);
    p->Verwijdereenmodule1Click();
    Tverwijderadres* w = forms().verwijderadres;
    EXPECT_EQ(w->wisnaam, QStringLiteral("M3"));
    EXPECT_EQ(w->wisadres, QStringLiteral("3"));
    EXPECT_EQ(w->wisgroep, QStringLiteral("1"));
    EXPECT_EQ(w->terugrecord, QStringLiteral("4"));
    EXPECT_EQ(t->RecNo(), 3);   // the request stands on the module's own record

    t->First();
    // Activation consumes the request's record once: it moves the table to 4 and resets the
    // request's value to 0.
    p->FormActivate();
    EXPECT_EQ(t->RecNo(), 4);
    EXPECT_EQ(w->terugrecord, QStringLiteral("0"));

    // With no following record, record 5 itself is remembered.
    select(5);   // the last record: the request remembers the record itself
    p->Verwijdereenmodule1Click();
    EXPECT_EQ(w->terugrecord, QStringLiteral("5"));
}

TEST_F(WindowTest, ClosingRemembersTheRecordAndReopensTheTable)
{
    fillNumbered(4);
    select(2);
    // Closing stores record 2 and leaves the table open at record 1, yet the next activation still
    // comes back to 2.
    p->Close();
    EXPECT_EQ(p->terugrecord, 2);
    EXPECT_TRUE(t->Active());
    EXPECT_EQ(t->RecNo(), 1);
    p->FormActivate();
    EXPECT_EQ(t->RecNo(), 2);
}

TEST_F(WindowTest, AGridClickLoadsTheClickedRecord)
{
    fill({{"A", "1", "1", "Y_1.20", {1}}, {"B", "1", "2", "Y_1.20", {2, 3}}});
    select(1);
    QAbstractItemModel* model = p->DBGrid1->model();
    // Guards the column layout this test relies on before any click.
    ASSERT_EQ(model->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("0"));
    p->DBGrid1->setCurrentIndex(model->index(1, 0));
    // Setting the current index alone does not load a record; the click slot moves the table to
    // the grid's row and reloads the boxes.
    p->DBGrid1Click();
    EXPECT_EQ(t->RecNo(), 2);
    EXPECT_EQ(checkedBoxes(), (QList<int>{2, 3}));
    // A key released in the grid loads the record under the cursor.
    p->DBGrid1->setCurrentIndex(model->index(0, 0));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    // The key release goes to the grid itself; the record under the cursor, row 0, is loaded.
    QCoreApplication::sendEvent(p->DBGrid1, &release);
    EXPECT_EQ(t->RecNo(), 1);
    EXPECT_EQ(checkedBoxes(), QList<int>{1});
}

TEST_F(WindowTest, ExpertModeShowsAndEnablesUntilTheNextRecordIsLoaded)
{
    // Version XYZ belongs to no family, so the buttons start disabled and the expert controls
    // hidden.
    fill({{"A", "1", "1", "XYZ", {}}});
    select(1);
    EXPECT_TRUE(p->initial->isHidden());
    EXPECT_TRUE(p->progvlag->isHidden());
    EXPECT_TRUE(p->opstart1->isHidden());
    EXPECT_EQ(p->Expertmodeaan1->shortcut(), QKeySequence(Qt::Key_F12));
    p->Expertmodeaan1->trigger();
    EXPECT_FALSE(p->initial->isHidden());
    EXPECT_FALSE(p->progvlag->isHidden());
    EXPECT_FALSE(p->opstart1->isHidden());
    EXPECT_TRUE(p->prog_param15->isEnabled());
    EXPECT_TRUE(p->parameter16->isEnabled());
    // Expert mode enables parameter programming but leaves the init button disabled.
    EXPECT_FALSE(p->init->isEnabled());
    // Loading a record again undoes the enabling but not the showing: prog_param15 is disabled
    // while initial stays visible.
    select(1);
    EXPECT_FALSE(p->prog_param15->isEnabled());
    EXPECT_FALSE(p->initial->isHidden());
}

TEST_F(WindowTest, RequestsToOtherWindowsAreBoundToTheSelectedRecord)
{
    fill({{"Keuken", "2", "17", "Y_1.20", {}}});
    select(1);
    // The reprogramming window receives the record's address, group, name and version, plus
    // outputs as its return kind, and is the one window shown modally.
    p->reprogClick();
    Treprog_output* r = forms().reprog_output;
    EXPECT_EQ(r->oudadres, QStringLiteral("17"));
    EXPECT_EQ(r->oudgroep, QStringLiteral("2"));
    EXPECT_EQ(r->oudenaam, QStringLiteral("Keuken"));
    EXPECT_EQ(r->oudeversie, QStringLiteral("Y_1.20"));
    EXPECT_EQ(r->terugsoort, QStringLiteral("outputs"));
    EXPECT_EQ(ui->modalShown, QList<QWidget*>{r});

    // A new-address request sets the choice window's code and kind; the values are checked as the
    // code sets them.
    p->NieuwClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 72);
    EXPECT_EQ(forms().kiesuitgang->kiessoort, QStringLiteral("ALL"));

    // A click on a caption does what its image does.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // A mouse release on the caption opens the sort window and hides the grid, as the image beside
    // it does.
    QCoreApplication::sendEvent(p->sorterenLabel, &release);
    EXPECT_TRUE(forms().db_sort->isVisible());
    EXPECT_TRUE(p->DBGrid1->isHidden());
}

TEST_F(WindowTest, HelpPagesOpenThroughTheShell)
{
    // A recorder replaces the shell so the opened paths can be read back without opening anything.
    shell::Recorder rec;
    shell::setBackend(&rec);
    m->handleidingmap = QStringLiteral("/handleiding");
    p->Help1->trigger();
    p->HelptitleClick();
    // The backend is reset before any assert, so a failed assert cannot leave the recorder
    // installed for later tests.
    shell::setBackend(nullptr);
    ASSERT_EQ(rec.requests.size(), 2);
    // Both help paths are built on the manual folder set in handleidingmap.
    EXPECT_EQ(rec.requests[0].target, QStringLiteral("/handleiding/project/de_database_adressen.htm"));
    EXPECT_EQ(rec.requests[1].target, QStringLiteral("/handleiding/hoofdstuk3/3.2_de_database_adressen.htm"));
    EXPECT_EQ(p->Help1->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(WindowTest, MenusCarryTheirShortcuts)
{
    // Two menu actions share Ctrl+F1.
    EXPECT_EQ(p->Wijzigadres1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
    EXPECT_EQ(p->Wijzignaam1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
    EXPECT_EQ(p->Nieuwadresaanmaken1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(p->Verwijdereenmoduleadres1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F2));
    EXPECT_EQ(p->pp1->text(), QStringLiteral("Parameters programmeren"));
    EXPECT_EQ(forms().conf_lamp->windowTitle(), QStringLiteral("Configuratie Lampen"));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Adressen Database"));
}

TEST_F(WindowTest, EveryOperatedControlHasAName)
{
    for (QWidget* w : std::initializer_list<QWidget*>{p->create, p->reprog, p->nieuw, p->statuslijst, p->sorteren,
                                                      p->opstart1, p->Image2, p->progvlag, p->DBGrid1})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
    EXPECT_EQ(p->statuslijst->toolTip(), QStringLiteral("Geef status van de installatie."));
}

// The pointer entering a box changes its look; no button moves under the pointer.
TEST_F(WindowTest, NothingMovesWhenThePointerEntersABox)
{
    p->Show();
    // Collects every button's rectangle in window coordinates, so a move inside a nested box is
    // still seen.
    auto places = [this] {
        QList<QRect> r;
        for (QAbstractButton* b : p->findChildren<QAbstractButton*>())
            r << QRect(b->mapTo(p, QPoint(0, 0)), b->size());
        return r;
    };
    // Pending layout events are handled first, so the baseline holds the settled places.
    QCoreApplication::processEvents();
    const QList<QRect> before = places();
    QEvent enter(QEvent::Enter);
    for (QWidget* box : std::initializer_list<QWidget*>{p->param_domo, p->Programmeren, p->Testknoppen}) {
        // An Enter event is sent to each box in turn, and events are handled before the buttons
        // are measured again.
        QCoreApplication::sendEvent(box, &enter);
        QCoreApplication::processEvents();
        EXPECT_EQ(places(), before) << box->objectName().toStdString();
    }
    // Entering the boxes must not show the status list caption.
    EXPECT_TRUE(p->statuslijstLabel->isHidden());
}

} // namespace
} // namespace proouttest
