// The send path's choice of link and the function-name converter.
#include "bus_fixture.h"

#include <QButtonGroup>
#include <QComboBox>

namespace bustest {
namespace {

using SendTest = BusFixture;

// One row of the parameter table: the test's name, a pointer to the TConfig radio button that
// picks the link, the state of Com_on, and whether a single write is expected.
struct Choice {
    const char* name;
    QRadioButton* TConfig::*button;
    bool comOn;
    bool sent;
};

class SendChoice : public BusFixture, public ::testing::WithParamInterface<Choice> {};

TEST_P(SendChoice, WritesTheBufferOnceOrNothing)
{
    const Choice& c = GetParam();
    (cfg->*c.button)->setChecked(true);
    cfg->Com_on->setChecked(c.comOn);
    m->zendbuffer = QByteArray("\x0C\xB5\x01\x00\x02\xF0", 6);
    m->SendrClick();
    // Only the two serial links and TCP, each with Com_on checked, write. The expected list holds
    // exactly one buffer, so a doubled write fails as well.
    if (c.sent)
        EXPECT_EQ(link.writes, QList<QByteArray>{m->zendbuffer});
    else
        EXPECT_TRUE(link.writes.isEmpty());
    // Whether it writes or not, the send leaves the buffer as it found it.
    EXPECT_EQ(m->zendbuffer, QByteArray("\x0C\xB5\x01\x00\x02\xF0", 6));
}

// The lambda names each instance after Choice::name, so a failure reads as, for example,
// Settings/SendChoice.WritesTheBufferOnceOrNothing/TcpWithoutPermission.
INSTANTIATE_TEST_SUITE_P(
    Settings, SendChoice,
    ::testing::Values(Choice{"NinePin", &TConfig::rsnieuw, true, true},
                      Choice{"TwentyFivePin", &TConfig::rsoud, true, true},
                      Choice{"Tcp", &TConfig::tcpip, true, true},
                      Choice{"NoLinkWithPermission", &TConfig::nocom, true, false},
                      Choice{"NoLinkWithoutPermission", &TConfig::nocom, false, false},
                      Choice{"SerialWithoutPermission", &TConfig::rsnieuw, false, false},
                      Choice{"TcpWithoutPermission", &TConfig::tcpip, false, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(SendTest, NoLinkTypeChosenWritesNothingAndSaysNothing)
{
    // As after a vtl.ini without link keys: all four buttons unchecked.
    if (QButtonGroup* g = cfg->rsnieuw->group())
        g->setExclusive(false);
    // A checked auto-exclusive radio button ignores setChecked(false), so both the group's
    // exclusivity and the button's own are switched off first.
    cfg->rsnieuw->setAutoExclusive(false);
    cfg->rsnieuw->setChecked(false);
    ASSERT_FALSE(cfg->nocom->isChecked() || cfg->rsnieuw->isChecked() || cfg->rsoud->isChecked()
                 || cfg->tcpip->isChecked());
    m->zendbuffer = QByteArray("\x01\x20", 2);
    // guarded reports true when the call raised no error, so with no link type chosen the send is
    // expected to be a silent no-op.
    EXPECT_TRUE(ui::guarded([&] { m->SendrClick(); }));
    EXPECT_TRUE(link.writes.isEmpty());
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(SendTest, ARefusedWriteIsAnErrorForTheCallersGuard)
{
    // A closed fake link refuses the write. The send must turn that into one Error message and a
    // failed guard, not into a silent loss.
    link.open = false;
    m->zendbuffer = QByteArray("\x01\x20", 2);
    EXPECT_FALSE(ui::guarded([&] { m->SendrClick(); }));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].kind, ui::Kind::Error);
}

TEST_F(SendTest, FunctionNameConverter)
{
    // Matching is exact and case-sensitive. Lower-case "set" and " Set" with a leading space give
    // "0", the same as an unknown or empty name.
    const QList<std::pair<QString, QString>> cases{
        {"Basis", "0"},    {"Reset", "16"},   {"Set", "48"},        {"Status", "80"},
        {"Techniek", "176"}, {"Data", "224"}, {"Program", "240"},   {"set", "0"},
        {"Onbekend", "0"}, {"", "0"},         {" Set", "0"}};
    for (const auto& [name, value] : cases) {
        // "x" is written first so that a value left over from the previous case cannot pass as
        // this case's result.
        m->functieref->setText(QStringLiteral("x"));
        m->functie->setCurrentText(name);
        m->functieChange();
        EXPECT_EQ(m->functieref->text(), value) << name.toStdString();
    }
    // The combo's change event converts by itself.
    m->functie->setCurrentText(QStringLiteral("Klok"));
    // No functieChange call here: setting the combo's text alone must fill functieref.
    EXPECT_EQ(m->functieref->text(), QStringLiteral("144"));
}

} // namespace
} // namespace bustest
