// The ground the windows stand on: the registry finds every window by its class name, and the
// shared state is the main window's state and the one send path of every window.
#include "app/allforms.h"
#include "core/forms.h"
#include "core/shared.h"
#include "bus/link.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace vtl;

namespace {

// A link that keeps what it was asked to write.
class KeepingLink : public bus::Link {
public:
    // Every write is appended, so one case's bytes are the concatenation of all its writes; the
    // test clears it before each case.
    QByteArray written;
    // Reporting itself open and having nothing to read lets the send path write without a real
    // port.
    bool isOpen() const override { return true; }
    void write(const QByteArray& bytes) override { written += bytes; }
    qint64 bytesAvailable() const override { return 0; }
    QByteArray read(qint64) override { return {}; }
    void close() override {}
};

// Each test builds a fresh window registry and tears it down, so state set in one test does not
// reach the next.
class CoreFloor : public ::testing::Test {
protected:
    void SetUp() override { Forms::create(); }
    void TearDown() override { Forms::destroy(); }
};

TEST_F(CoreFloor, EveryWindowIsFoundByItsClassName)
{
    const Forms& f = forms();
    // The count is fixed in the test: adding a window to the registry or removing one means
    // changing this number.
    ASSERT_EQ(f.windows.size(), 73);
    for (QWidget* w : f.windows) {
        QString name = QString::fromLatin1(w->metaObject()->className());
        // The meta-object name carries the namespace, and everything up to the last "::" is cut:
        // "ns::Tmainform" becomes "Tmainform", the key the registry is asked with.
        name = name.mid(name.lastIndexOf(QLatin1String("::")) + 2);
        EXPECT_TRUE(name.startsWith(QLatin1Char('T'))) << qPrintable(name) << " has no class of its own";
        EXPECT_EQ(f.window(name), w) << qPrintable(name);
    }
    // A lookup by name gives the same object as the registry's own member for that window.
    EXPECT_EQ(f.window(QStringLiteral("Tconfgrafoutput")), static_cast<QWidget*>(f.confgrafoutput));
    EXPECT_EQ(f.window(QStringLiteral("Tgeen")), nullptr);
}

TEST_F(CoreFloor, TheMainWindowsStateIsTheSharedState)
{
    Tmainform* m = forms().mainform;
    // Values written through the main window are read back through shared(), so both name one
    // storage, not copies kept in step.
    m->zendbuffer = QByteArray::fromHex("0123");
    m->projectenmap = QStringLiteral("/p/");
    m->projectnaam = QStringLiteral("huis");
    m->versienamen[7] = QStringLiteral("Dim 4");
    EXPECT_EQ(shared().zendbuffer, QByteArray::fromHex("0123"));
    // The project folder is the map followed by the name: "/p/" and "huis" give "/p/huis".
    EXPECT_EQ(shared().projectFolder(), QStringLiteral("/p/huis"));
    EXPECT_EQ(shared().versienamen[7], QStringLiteral("Dim 4"));
    EXPECT_EQ(shared().mainWindow, static_cast<QWidget*>(m));
    EXPECT_EQ(shared().checkfuncties, m->checkfuncties);

    // A new registry starts from an empty state.
    Forms::create();
    EXPECT_TRUE(shared().zendbuffer.isEmpty());
    EXPECT_TRUE(shared().versienamen[7].isEmpty());
    // Recreating the registry points the shared state at the new main window.
    EXPECT_EQ(shared().mainWindow, static_cast<QWidget*>(forms().mainform));
}

// The send path follows the settings window's choice of link.
TEST_F(CoreFloor, SendrClickSendsOnlyOverTheLinkTheSettingsChoose)
{
    TConfig* cfg = forms().Config;
    KeepingLink link;
    // While testLink is set, the test expects every send to land in this local link.
    shared().testLink = &link;
    struct Case {
        const char* what;
        bool comOn;
        QRadioButton* kind;
        bool sent;
    } cases[] = {
        {"TCP, sending on", true, cfg->tcpip, true},
        {"serial, sending on", true, cfg->rsnieuw, true},
        {"sending off", false, cfg->tcpip, false},
        {"no link on this PC", true, cfg->nocom, false},
    };
    // Only the two cases with sending on and a real link kind expect the two buffer bytes; the
    // others expect nothing written.
    for (const Case& c : cases) {
        link.written.clear();
        c.kind->setChecked(true);
        cfg->Com_on->setChecked(c.comOn);
        shared().zendbuffer = QByteArray::fromHex("1523");
        shared().SendrClick();
        EXPECT_EQ(link.written, c.sent ? QByteArray::fromHex("1523") : QByteArray()) << c.what;
    }
    // Cleared before the local link goes out of scope, so the shared state is not left pointing at
    // it.
    shared().testLink = nullptr;
}

// "Autoclear" stays ticked (a click does not untick it): every send run empties the monitor.
TEST_F(CoreFloor, MonleegClickEmptiesTheMonitor)
{
    TTestadaptor* mon = forms().Testadaptor;
    // One line is added so the monitor list is not empty before the click.
    mon->addLine(QStringLiteral("Set   1   2   x"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("Set"),
                 QStringLiteral("x"), QStringLiteral("9:00:00"), QStringLiteral("1/1/2024"));
    mon->Autoclear->setChecked(false);
    ASSERT_TRUE(mon->Autoclear->isChecked());
    ASSERT_GT(mon->asciicodes->count(), 0);
    shared().MonleegClick();
    EXPECT_EQ(mon->asciicodes->count(), 0);
}

TEST_F(CoreFloor, StartcheckClickEmptiesTheAnswerSlotsAndStartsCollecting)
{
    Tmainform* m = forms().mainform;
    // Three answer slots stand as a sample of all of them.
    for (QLineEdit* e : {m->chkf1, m->chkg2, m->chka4})
        e->setText(QStringLiteral("x"));
    // Unticked first, so the tick seen afterwards can only come from StartcheckClick.
    m->checkfuncties->setChecked(false);
    shared().StartcheckClick();
    for (QLineEdit* e : {m->chkf1, m->chkg2, m->chka4})
        EXPECT_TRUE(e->text().isEmpty()) << qPrintable(e->objectName());
    EXPECT_TRUE(m->checkfuncties->isChecked());
}

} // namespace
