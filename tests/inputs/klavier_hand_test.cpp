// The code keypad window as the installer uses it: opened from the main window's start menu,
// the keypad picked from its list, a line of output 1 and a code typed on their pages,
// "Programmeren" pressed; the bytes are read at a loopback gateway and the lines from the table.
#include "loopback_gateway.h"
#include "proinp_fixture.h"

#include "inputs/klavier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "userinput.h"

namespace inputstest {
namespace {

class KlavierHand : public ProinpFixture {
protected:
    void SetUp() override
    {
        ProinpFixture::SetUp();
        addBoard(50, 1, QStringLiteral("Codeslot"), QStringLiteral("ZIV_41"));
        addBoard(60, 1, QStringLiteral("Hal"), QStringLiteral("zu_1.25"));
        m->versienamen[190] = QStringLiteral("ZIV_40");
        m->versienamen[191] = QStringLiteral("ZIV_41");
        k = forms().Klavier;
        k->Timer1->stop();   // no question is asked here: nothing for the watch to do
        gateway.connect(m, cfg);
    }
    ::testing::AssertionResult page(int index)
    {
        QTabBar* bar = k->TabbedNotebook1->tabBar();
        return hand::clickAt(bar, bar->tabRect(index).center());
    }
    static ::testing::AssertionResult replace(QLineEdit* e, const QString& text) { return hand::retype(e, text); }
    TKlavier* k = nullptr;
    LoopbackGateway gateway;
};

TEST_F(KlavierHand, ALineAndACodeTypedOnTheirPagesAreStoredAndProgrammed)
{
    k->Show();
    ASSERT_TRUE(hand::activate(k));
    ASSERT_TRUE(hand::pick(k->zoekprint, QStringLiteral("50,Codeslot")));
    EXPECT_EQ(k->loadedKey(), QStringLiteral("50,Codeslot"));

    ASSERT_TRUE(page(1));   // "Uitgangen"
    ASSERT_EQ(k->TabbedNotebook1->currentIndex(), 1);
    ASSERT_TRUE(hand::click(k->rc[0][0]));
    ASSERT_TRUE(replace(k->rg[0][0], QStringLiteral("1")));
    ASSERT_TRUE(replace(k->ra[0][0], QStringLiteral("7")));
    ASSERT_TRUE(replace(k->rt[0][0], QStringLiteral("Lamp")));   // an unused line shows "0"
    ASSERT_TRUE(hand::pick(k->rf[0][0], QStringLiteral("Toggle")));

    ASSERT_TRUE(page(0));   // "Codes"
    ASSERT_TRUE(replace(k->cg[0], QStringLiteral("1234")));
    ASSERT_TRUE(replace(k->cgmas, QStringLiteral("5555")));

    ASSERT_TRUE(hand::click(k->SpeedButton1));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(QLatin1Char('|')).toStdString();
    const QByteArray all = gateway.received(m);
    ASSERT_EQ(all.size(), 480);
    EXPECT_EQ(all.left(12).toHex(' '), hex("32 F1 07 21 02 00 32 F1 82 00 03 00").toHex(' '));
    EXPECT_FALSE(all.contains(hex("3C F1")));
    EXPECT_EQ(text(rec(0, 1, 1), "Functie"), QStringLiteral("Toggle"));
    EXPECT_EQ(text(rec(0, 1, 1), "uitgang"), QStringLiteral("Lamp"));
    EXPECT_EQ(field(rec(0, 1, 1), "adres"), 7);
}

} // namespace
} // namespace inputstest
