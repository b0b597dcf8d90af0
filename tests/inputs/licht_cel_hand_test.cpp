// The light cell window as the installer uses it: the cell picked from its list, a target chosen
// for a measuring point by a double-click and a click in the list of outputs, its function picked,
// "Bewaren" pressed; the bytes are read at a loopback gateway and the lines from the table.
#include "loopback_gateway.h"
#include "testpaths.h"

#include "addresses/defaultlines.h"
#include "inputs/licht_cel.h"
#include "logic/domo_logica.h"
#include "platform/clock.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "userinput.h"
#include "windowfit.h"

#include <iostream>

namespace inputstest {
namespace {

using namespace vtl;

class LichtCelHand : public bustest::BusFixture {
protected:
    void SetUp() override
    {
        BusFixture::SetUp();
        ASSERT_TRUE(writeEmptyTable(schemaOutlogic(), projectFile(QStringLiteral("outlogic.dbf"))));
        logic = forms().Domo_logica->Table1;
        m->tabelopenen(logic);
        TTable v(testpaths::binary("/versie.dbf"));
        v.Open();
        v.First();
        for (int i = 0; i <= 305; ++i) {
            m->versienamen[size_t(i)] = v.FieldByName(QStringLiteral("versienaam")).AsString();
            v.Next();
        }
        clock::setPauseHandler([](int) {});
        lc = forms().licht_cel;
        addRow(QStringLiteral("Lichtcel"), 1, 40, m->versienamen[170]);
        defaultlines::ModuleRow row{QStringLiteral("Lichtcel"), QString(), m->versienamen[170], 1, 40};
        first = logic->PhysicalCount() + 1;
        ASSERT_TRUE(defaultlines::appendAll(
            logic, defaultlines::blockLines(defaultlines::Block::LightSensor, row, m->versienamen)));
        addRow(QStringLiteral("Relais 7"), 1, 7, QStringLiteral("Y_1.7"));
        gateway.connect(m, cfg);
    }
    void TearDown() override
    {
        clock::setPauseHandler(nullptr);
        BusFixture::TearDown();
    }
    void addRow(const QString& naam, int g, int a, const QString& versie)
    {
        TTable* out = forms().conf_lamp->Table1;
        out->Append();
        out->FieldByName(QStringLiteral("Naammodule")).setAsString(naam);
        out->FieldByName(QStringLiteral("groep")).setAsInteger(g);
        out->FieldByName(QStringLiteral("adres")).setAsInteger(a);
        out->FieldByName(QStringLiteral("versie")).setAsString(versie);
        out->FieldByName(QStringLiteral("opstart")).setAsInteger(0);
        out->Post();
    }
    QString line(int recno)
    {
        logic->setRecNo(recno);
        auto f = [this](const char* n) { return logic->FieldByName(QLatin1String(n)).AsString(); };
        return QStringLiteral("%1 %2/%3 %4 %5").arg(f("actienr"), f("actGroep"), f("actadres"), f("actuitgang"), f("Functie"));
    }

    TTable* logic = nullptr;
    Tlicht_cel* lc = nullptr;
    int first = 0;
    LoopbackGateway gateway;
};

TEST_F(LichtCelHand, AChosenTargetIsStoredAndTheBlockProgrammed)
{
    lc->Show();
    ASSERT_TRUE(hand::activate(lc));
    ASSERT_TRUE(hand::pick(lc->zoekprint, QStringLiteral("Lichtcel   1,40")));
    EXPECT_EQ(lc->sensor->text(), QStringLiteral("Lichtcel"));
    // What the labels show is what a screen reader says.
    EXPECT_TRUE(lc->sensor->accessibleName().isEmpty() || lc->sensor->accessibleName().contains(lc->sensor->text()));
    EXPECT_TRUE(lc->hhfsec->accessibleName().isEmpty() || lc->hhfsec->accessibleName().contains(lc->hhfsec->text()));

    // The darker target of point 2: relay 1/7 "Set".
    ASSERT_TRUE(hand::doubleClick(lc->o[1]));
    ASSERT_TRUE(lc->uitgangenlijst->isVisible());
    const auto found = lc->uitgangenlijst->findItems(QStringLiteral("1  ,7        ,Relais 7,Y_1.7"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    ASSERT_TRUE(hand::clickCell(lc->uitgangenlijst, lc->uitgangenlijst->row(found.first())));
    EXPECT_FALSE(lc->uitgangenlijst->isVisible());
    ASSERT_TRUE(hand::pick(lc->fo[1], QStringLiteral("Set")));

    ASSERT_TRUE(hand::click(lc->bewaren));
    ASSERT_TRUE(hand::waitFor([&] { return !lc->bezig->isVisible(); }));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(QLatin1Char('|')).toStdString();
    const QByteArray got = gateway.received(m);
    ASSERT_EQ(got.size(), 267 * 2);
    // Line 11 of the block, relay 1/7 "Set", at the cell's address 40 group 1.
    EXPECT_EQ(got.mid(9 * 6, 6).toHex(' '), QByteArray::fromHex("28 F1 07 31 0B 00").toHex(' '));
    EXPECT_EQ(line(first + 9), QStringLiteral("11 1/7 Relais 7 Set"));
}

// The window fits the screen and scrolls up and down only; "Bewaren" and "Verlaten" stay in view
// without scrolling; nothing moves and the window keeps its size when the list of outputs opens
// for a measuring point, when a frequency is typed and after the pick; on a laptop screen and on
// a 1280x1024 one, where the opened list lies whole in view without scrolling.
TEST_F(LichtCelHand, StoreAndLeaveStayInViewAndNothingMovesWhileATargetIsPicked)
{
    if (!windowfit::screenIs(1280, 984)) {
        EXPECT_TRUE(windowfit::runOnScreen(1280, 984));
    }
    lc->Show();
    ASSERT_TRUE(hand::activate(lc));
    ASSERT_TRUE(hand::pick(lc->zoekprint, QStringLiteral("Lichtcel   1,40")));
    EXPECT_TRUE(windowfit::frameFits(lc));
    EXPECT_TRUE(windowfit::noSidewaysBar(lc));
    EXPECT_TRUE(windowfit::inViewUnscrolled(lc->bewaren));
    EXPECT_TRUE(windowfit::inViewUnscrolled(lc->verlaten));
    windowfit::report(lc, QStringLiteral("lichtcel gekozen"));

    QCoreApplication::processEvents();
    const auto closed = windowfit::placesOf(lc);
    const QSize size = lc->size();
    ASSERT_TRUE(hand::doubleClick(lc->o[1]));
    ASSERT_TRUE(lc->uitgangenlijst->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(windowfit::nothingMoved(closed, windowfit::placesOf(lc)));
    EXPECT_EQ(lc->size(), size);
    if (windowfit::screenIs(1280, 984)) {
        EXPECT_TRUE(windowfit::inViewUnscrolled(lc->uitgangenlijst));
    }
    // A frequency typed while the list is open: its time shows, the fields stay where they are.
    ASSERT_TRUE(hand::retype(lc->hhfreq, QStringLiteral("255")));
    ASSERT_TRUE(hand::retype(lc->hhfreqvv, QStringLiteral("15")));
    QCoreApplication::processEvents();
    EXPECT_EQ(lc->hhfsec->text(), QStringLiteral("= +/- 9562,5 sec"));
    EXPECT_TRUE(windowfit::nothingMoved(closed, windowfit::placesOf(lc)));
    const auto before = windowfit::placesOf(lc);
    const auto found = lc->uitgangenlijst->findItems(QStringLiteral("1  ,7        ,Relais 7,Y_1.7"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    ASSERT_TRUE(hand::clickCell(lc->uitgangenlijst, lc->uitgangenlijst->row(found.first())));
    EXPECT_FALSE(lc->uitgangenlijst->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(windowfit::nothingMoved(before, windowfit::placesOf(lc)));
    EXPECT_EQ(lc->size(), size);
    EXPECT_TRUE(windowfit::noSidewaysBar(lc));
    EXPECT_TRUE(windowfit::inViewUnscrolled(lc->bewaren));
    ASSERT_TRUE(hand::click(lc->bewaren));
    ASSERT_TRUE(hand::waitFor([&] { return !lc->bezig->isVisible(); }));
    EXPECT_EQ(gateway.received(m).size(), 267 * 2);
}

} // namespace
} // namespace inputstest
