// The settings window: loading and confirming vtl.ini and ProjSett.ini, the recent list and
// the locks.
#include "app_fixture.h"

#include <QSerialPortInfo>
#include <QAction>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace apptest {
namespace {

// Fixture for the settings-window tests. `m` and `cfg` are set by startWithProject or by the test
// itself and are null until then; projSett dereferences `m`, so it needs a started program.
class SettingsTest : public AppFixture {
protected:
    // A started program with an open (empty) project "P" and no first activation.
    void startWithProject(const QString& name = QStringLiteral("P"))
    {
        makeProject(name);
        m = start();
        cfg = forms().Config;
        m->projectenmap = projectsDir();
        m->projectnaam = name;
        m->programmaversie = QStringLiteral("3.2");
    }
    // Writes one key of the [com] section of vtl.ini to disk; the window reads it only at its next
    // configstartClick.
    void writeCom(const QString& key, const QString& value)
    {
        IniFile(vtlIni()).writeString(QStringLiteral("com"), key, value);
    }
    // Builds the path from the projects folder and the current projectnaam, so it follows a later
    // change of the project name.
    QString projSett() const { return projectsDir() + m->projectnaam + QStringLiteral("/ProjSett.ini"); }

    Tmainform* m = nullptr;
    TConfig* cfg = nullptr;
};

// Checks the window's design defaults right after start, with no project open and nothing loaded
// from vtl.ini yet.
TEST_F(SettingsTest, DesignState)
{
    start();
    TConfig* c = forms().Config;
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Configuratiescherm"));
    // Only the no-link button starts checked; the other three buttons of its group are off.
    EXPECT_TRUE(c->nocom->isChecked());
    EXPECT_FALSE(c->rsoud->isChecked() || c->rsnieuw->isChecked() || c->tcpip->isChecked());
    EXPECT_EQ(c->tcpport->text(), QStringLiteral("10001"));
    EXPECT_TRUE(c->cb->isEditable());
    EXPECT_EQ(c->cb->accessibleName(), QStringLiteral("COM poort"));
    EXPECT_EQ(c->cb->currentText(), QStringLiteral("COM3"));
    EXPECT_EQ(c->monhour->text(), QStringLiteral("0"));
    EXPECT_EQ(c->monmin->text(), QStringLiteral("0"));
    EXPECT_EQ(c->projpics->text(), QStringLiteral("projpics"));
    EXPECT_EQ(c->bewaren->text(), QStringLiteral("OK"));
    EXPECT_EQ(c->meer->text(), QStringLiteral("Meer...."));
}

// Opening the window lists the serial ports present at that moment and then loads the port
// from vtl.ini into the box: the box's text is the stored port, not the first port listed.
TEST_F(SettingsTest, OpeningListsThePortsPresentAndKeepsTheStoredPort)
{
    startWithProject();
    writeCom(QStringLiteral("port"), QStringLiteral("/dev/ttyUSB0"));
    // The stale entry shows that Show rebuilds the list rather than appending to what is already
    // there.
    cfg->cb->addItem(QStringLiteral("/dev/gone"));   // a port listed earlier and unplugged since
    // This is Show, not show: it does the port scan and the load from vtl.ini.
    cfg->Show();
    QStringList present;
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
        present << p.systemLocation();
    QStringList listed;
    for (int i = 0; i < cfg->cb->count(); ++i)
        listed << cfg->cb->itemText(i);
    // The box holds the ports Qt reports, in the same order, and nothing else.
    EXPECT_EQ(listed, present);
    // The stored port is shown even if it is not among the listed ports, because the box is
    // editable.
    EXPECT_EQ(cfg->cb->currentText(), QStringLiteral("/dev/ttyUSB0"));
}

// The four link buttons are one group: the last key that is 1 wins; none leaves all unchecked.
TEST_F(SettingsTest, LinkChoiceFromVtlIni)
{
    // One set of [com] values. `expected` points to the button that should end up checked, or is
    // null when none should be.
    struct Case {
        const char* old;
        const char* vantrel;
        const char* tcp;
        const char* none;
        QRadioButton* TConfig::*expected;
    };
    // The rows show that a later key that is 1, in the order old, Vantrel, tcpip, NoCom, overrides
    // an earlier one. The first row has old and tcpip at 1 and expects tcpip; the fourth has the
    // last three at 1 and expects nocom. All "0" or all empty leaves every button unchecked.
    const Case cases[] = {
        {"1", "0", "1", "0", &TConfig::tcpip},
        {"1", "1", "0", "0", &TConfig::rsnieuw},
        {"1", "0", "0", "0", &TConfig::rsoud},
        {"0", "1", "1", "1", &TConfig::nocom},
        {"0", "0", "0", "0", nullptr},
        {"", "", "", "", nullptr},
    };
    // One project serves all rows, because each configstartClick reloads the four keys from
    // vtl.ini.
    startWithProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.old) + c.vantrel + c.tcp + c.none);
        writeCom("old", c.old);
        writeCom("Vantrel", c.vantrel);
        writeCom("tcpip", c.tcp);
        writeCom("NoCom", c.none);
        cfg->configstartClick();
        // Every button is compared with the row, so a check left over from the previous row also
        // fails.
        for (QRadioButton* TConfig::*b : {&TConfig::rsoud, &TConfig::rsnieuw, &TConfig::tcpip, &TConfig::nocom})
            EXPECT_EQ((cfg->*b)->isChecked(), b == c.expected) << (cfg->*b)->text().toStdString();
    }
    // TCP chosen: the port chooser is disabled.
    writeCom("old", "1");
    writeCom("tcpip", "1");
    writeCom("NoCom", "0");
    // The box is enabled by hand first, so a disabled box afterwards comes from the load and not
    // from an earlier row.
    cfg->cb->setEnabled(true);
    cfg->configstartClick();
    EXPECT_FALSE(cfg->cb->isEnabled());
}

TEST_F(SettingsTest, LoadReadsEveryKeyAndConfirmWritesThemBack)
{
    startWithProject();
    // Set on the main form so that the load shows it in the manual field and the confirm stores
    // it.
    m->handleidingmap = QStringLiteral("/doc/hb");
    IniFile ini(vtlIni());
    ini.writeString("com", "port", "/dev/ttyUSB0");
    ini.writeString("com", "on_off", "1");
    ini.writeString("com", "NoCom", "1");
    ini.writeString("com", "tcphost", "127.0.0.1");
    ini.writeString("com", "tcpport", "4001");
    // A daily value of 2 still checks monitor_on, and the confirm below writes it back as 1.
    ini.writeString("monitor", "daily", "2");
    ini.writeString("monitor", "hour", "23");
    ini.writeString("monitor", "min", "59");
    cfg->configstartClick();
    EXPECT_EQ(cfg->cb->currentText(), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_TRUE(cfg->Com_on->isChecked());
    // With NoCom at 1, the on/off box keeps its stored check but is disabled.
    EXPECT_FALSE(cfg->Com_on->isEnabled());
    EXPECT_EQ(cfg->tcphost->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(cfg->tcpport->text(), QStringLiteral("4001"));
    EXPECT_TRUE(cfg->monitor_on->isChecked());
    EXPECT_EQ(cfg->monhour->text(), QStringLiteral("23"));
    EXPECT_EQ(cfg->monmin->text(), QStringLiteral("59"));
    // The program folder is shown with a trailing slash, and the pictures field defaults to the
    // project's Schermen folder.
    EXPECT_EQ(cfg->programdir->text(), prog.path() + QStringLiteral("/"));
    EXPECT_EQ(cfg->Filesdir->text(), projectsDir());
    EXPECT_EQ(cfg->projectdir->text(), QStringLiteral("P"));
    EXPECT_EQ(cfg->manualdir->text(), QStringLiteral("/doc/hb"));
    EXPECT_EQ(cfg->projpics->text(), projectsDir() + QStringLiteral("P/Schermen"));

    // The confirm asks the picture-migration question, because the ProjSett.ini made by this load
    // has convert 0; No leaves convert as it is.
    ui->answers << ui::No;
    cfg->bewarenClick();
    IniFile after(vtlIni());
    EXPECT_EQ(after.readString("monitor", "daily"), QStringLiteral("1"));  // 2 becomes 1
    EXPECT_EQ(after.readString("com", "port"), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(after.readString("com", "on_off"), QStringLiteral("1"));
    // The four link keys are rewritten from the buttons, so only NoCom, the checked one, is 1.
    EXPECT_EQ(after.readString("com", "old"), QStringLiteral("0"));
    EXPECT_EQ(after.readString("com", "Vantrel"), QStringLiteral("0"));
    EXPECT_EQ(after.readString("com", "tcpip"), QStringLiteral("0"));
    EXPECT_EQ(after.readString("com", "NoCom"), QStringLiteral("1"));
    EXPECT_EQ(after.readString("com", "tcpport"), QStringLiteral("4001"));
    EXPECT_EQ(after.readString("path", "basis"), prog.path() + QStringLiteral("/"));
    EXPECT_EQ(after.readString("path", "files"), projectsDir());
    EXPECT_EQ(after.readString("path", "project"), QStringLiteral("P"));
    EXPECT_EQ(after.readString("path", "manual"), QStringLiteral("/doc/hb"));
    // Neither lock box was checked, so both lock keys are written as 0.
    EXPECT_EQ(after.readString("graphscreens", "supervision"), QStringLiteral("0"));
    EXPECT_EQ(after.readString("graphscreens", "pctouch"), QStringLiteral("0"));
    // The pictures folder is made and named.
    EXPECT_TRUE(QDir(projectsDir() + QStringLiteral("P/Schermen")).exists());
    EXPECT_EQ(m->tekeningenmap, projectsDir() + QStringLiteral("P/Schermen"));
    EXPECT_EQ(IniFile(projSett()).readString("Pics", "dir"), projectsDir() + QStringLiteral("P/Schermen"));
    // The confirm closes the window and shows the menu bar.
    EXPECT_TRUE(forms().menu1->isVisible());
}

// A project without ProjSett.ini gets one on load, filled with defaults and with the version set
// on the main form.
TEST_F(SettingsTest, MissingProjSettIsCreatedWithDefaults)
{
    startWithProject();
    ASSERT_FALSE(QFile::exists(projSett()));
    cfg->configstartClick();
    IniFile ps(projSett());
    EXPECT_EQ(ps.readString("Pics", "convert"), QStringLiteral("0"));
    EXPECT_EQ(ps.readString("Tips", "Trics"), QStringLiteral("0"));
    EXPECT_EQ(ps.readString("Tips", "Vernr"), QStringLiteral("3.2"));
    // The pictures entry starts as "projpics", the design text of that field, and not as a folder
    // path.
    EXPECT_EQ(ps.readString("Pics", "dir"), QStringLiteral("projpics"));
    EXPECT_EQ(cfg->convert->text(), QStringLiteral("0"));
    EXPECT_EQ(cfg->tips->text(), QStringLiteral("0"));
    EXPECT_EQ(cfg->versnr->text(), QStringLiteral("3.2"));
    // Written with Windows line ends.
    EXPECT_TRUE(testutil::readFile(projSett()).contains("\r\n"));
}

// The file is written as Projsett.ini with a lower-case s; the load still finds it and shows its
// values.
TEST_F(SettingsTest, ExistingProjSettIsReadAnyCase)
{
    startWithProject();
    testutil::writeFile(projectsDir() + QStringLiteral("P/Projsett.ini"),
                        "[Pics]\r\nconvert=1\r\n[Tips]\r\nTrics=1\r\nVernr=3.1\r\n");
    cfg->configstartClick();
    EXPECT_EQ(cfg->convert->text(), QStringLiteral("1"));
    EXPECT_EQ(cfg->tips->text(), QStringLiteral("1"));
    EXPECT_EQ(cfg->versnr->text(), QStringLiteral("3.1"));
}

// Picture migration and tips after the confirm.
TEST_F(SettingsTest, MigrationQuestionAndTips)
{
    // One load and confirm: the ProjSett.ini values written first, the answer to the migration
    // question, whether it is asked, the convert value afterwards and whether the tips show.
    struct Case {
        const char* convert;
        const char* trics;
        const char* vernr;
        int answer;
        bool asked;
        const char* convertAfter;
        bool tipsShown;
    };
    // Convert 0 asks the question: Yes sets convert to 1, No keeps 0. Tips show when Trics is 0,
    // or, as the last row shows, when Vernr differs from the program's 3.2. Afterwards Trics is 0
    // if the tips showed and 1 if not, and Vernr is 3.2 in every row.
    const Case cases[] = {
        {"0", "0", "3.2", ui::Yes, true, "1", true},
        {"0", "1", "3.2", ui::No, true, "0", false},
        {"1", "1", "3.2", ui::Yes, false, "1", false},
        {"1", "1", "3.1", ui::Yes, false, "1", true},  // a new version shows the tips once
    };
    startWithProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.convert) + c.trics + c.vernr);
        testutil::writeFile(projSett(), QStringLiteral("[Pics]\r\nconvert=%1\r\n[Tips]\r\nTrics=%2\r\nVernr=%3\r\n")
                                            .arg(c.convert, c.trics, c.vernr).toUtf8());
        // The tips window is hidden before each row, so its visibility reflects only this confirm.
        forms().readme->hide();
        ui->messages.clear();
        // Exactly one answer is queued. Rows that ask nothing leave it unused, and the message
        // count shows whether the question came.
        ui->answers = {c.answer};
        cfg->configstartClick();
        cfg->bewarenClick();
        EXPECT_EQ(ui->messages.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(ui->messages[0].text, QStringLiteral("Uw bestandslocaties voor tekeningen moeten aangepast worden.\n"
                                                           "Mogen wij dit voor u doen?"));
            EXPECT_EQ(ui->messages[0].buttons, ui::Yes | ui::No);
        }
        IniFile ps(projSett());
        EXPECT_EQ(ps.readString("Pics", "convert"), QLatin1String(c.convertAfter));
        EXPECT_EQ(forms().readme->isVisible(), c.tipsShown);
        EXPECT_EQ(ps.readString("Tips", "Trics"), c.tipsShown ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(ps.readString("Tips", "Vernr"), QStringLiteral("3.2"));
    }
}

TEST_F(SettingsTest, RecentListPutsTheCurrentProjectFirst)
{
    startWithProject(QStringLiteral("B"));
    IniFile ini(vtlIni());
    ini.writeString("Recent", "dir1", projectsDir());
    ini.writeString("Recent", "pro1", "A");
    ini.writeString("Recent", "dir2", "/x/");
    ini.writeString("Recent", "pro2", "Z");
    // Each of the two confirms below asks the migration question, because No keeps convert at 0,
    // so one No is queued per confirm.
    ui->answers = {ui::No, ui::No};
    cfg->configstartClick();
    cfg->bewarenClick();
    IniFile after(vtlIni());
    // The current project B goes in front and the earlier entries move down one place: A from 1 to
    // 2 and Z from 2 to 3, each keeping its folder.
    EXPECT_EQ(after.readString("Recent", "pro1"), QStringLiteral("B"));
    EXPECT_EQ(after.readString("Recent", "dir1"), projectsDir());
    EXPECT_EQ(after.readString("Recent", "pro2"), QStringLiteral("A"));
    EXPECT_EQ(after.readString("Recent", "pro3"), QStringLiteral("Z"));
    EXPECT_EQ(after.readString("Recent", "dir3"), QStringLiteral("/x/"));
    // The menu shows the list as it was read before this confirm.
    EXPECT_EQ(m->Dossier[0]->text(), projectsDir() + QStringLiteral("A"));
    EXPECT_EQ(m->Dossier[1]->text(), QStringLiteral("/x/Z"));

    // Confirming the same project again leaves the list as it is.
    cfg->configstartClick();
    cfg->bewarenClick();
    IniFile again(vtlIni());
    EXPECT_EQ(again.readString("Recent", "pro1"), QStringLiteral("B"));
    EXPECT_EQ(again.readString("Recent", "pro2"), QStringLiteral("A"));
    EXPECT_EQ(again.readString("Recent", "pro3"), QStringLiteral("Z"));
    EXPECT_EQ(again.readString("Recent", "pro4"), QString());
}

TEST_F(SettingsTest, ClickHandlers)
{
    startWithProject();
    // TCP enables the on/off box and the TCP settings and disables the serial port box; a serial
    // choice reverses the last two.
    cfg->tcpip->click();
    EXPECT_TRUE(cfg->Com_on->isEnabled());
    EXPECT_FALSE(cfg->cb->isEnabled());
    EXPECT_TRUE(cfg->tcpinst->isEnabled());
    cfg->rsnieuw->click();
    EXPECT_TRUE(cfg->cb->isEnabled());
    EXPECT_FALSE(cfg->tcpinst->isEnabled());
    EXPECT_FALSE(cfg->tcpip->isChecked());
    cfg->nocom->click();
    EXPECT_FALSE(cfg->Com_on->isEnabled());
    EXPECT_FALSE(cfg->cb->isEnabled());
    EXPECT_FALSE(cfg->tcpinst->isEnabled());

    // Supervision and PCTouchsc exclude each other: clicking the second one unchecks the first.
    cfg->Supervision->click();
    cfg->PCTouchsc->click();
    EXPECT_TRUE(cfg->PCTouchsc->isChecked());
    EXPECT_FALSE(cfg->Supervision->isChecked());

    // The visibility checks below need the window itself to be shown.
    cfg->show();
    // Toggling monitor_on shows and hides the time fields.
    cfg->monitor_on->setChecked(true);
    EXPECT_TRUE(cfg->monhour->isVisible());
    cfg->monitor_on->setChecked(false);
    EXPECT_FALSE(cfg->monhour->isVisible());
    // meerClick swaps the More button for the extra fields, and the next load collapses them
    // again.
    cfg->meerClick();
    EXPECT_FALSE(cfg->meer->isVisible());
    EXPECT_TRUE(cfg->projpics->isVisible());
    cfg->configstartClick();
    EXPECT_TRUE(cfg->meer->isVisible());
    EXPECT_FALSE(cfg->projpics->isVisible());
}

TEST_F(SettingsTest, ManualFolderFromTheFileDialog)
{
    startWithProject();
    const QString doc = projectsDir() + QStringLiteral("doc");
    ASSERT_TRUE(QDir().mkpath(doc));
    // One answer is queued: a file inside the folder. The manual field takes the file's folder,
    // not the file.
    ui->fileAnswers << doc + QStringLiteral("/inhoudstabel.htm");
    cfg->zoekimageClick();
    EXPECT_EQ(cfg->manualdir->text(), doc);
    // With no answer queued, the dialog counts as cancelled and the field keeps its text.
    cfg->zoekimageClick();  // cancelled: unchanged
    EXPECT_EQ(cfg->manualdir->text(), doc);
}

TEST_F(SettingsTest, ReferenceTableEditorsOpenTheProgramFolderTables)
{
    startWithProject();
    // The current folder is moved to the projects folder, so the tables that open cannot come from
    // the program folder through a relative path.
    QDir::setCurrent(projectsDir());
    cfg->versieClick();
    EXPECT_TRUE(forms().versie_ref->Table1->Active());
    EXPECT_EQ(forms().versie_ref->Table1->RecordCount(), 306);
    cfg->asciiClick();
    EXPECT_TRUE(forms().asci->ascii->Active());
    EXPECT_EQ(forms().asci->height(), 705);
    // Both editors are shown modally, in the order of the clicks.
    EXPECT_EQ(ui->modalShown, (QList<QWidget*>{forms().versie_ref, forms().asci}));
}

// A stored lock: the locked screen takes over after the confirm, and the installer can lift the
// lock in the settings window, whose lock boxes and OK stay operable.
TEST_F(SettingsTest, StoredLockCanBeLiftedInTheSettingsWindow)
{
    startWithProject();
    // A supervision value of 1 is the stored lock.
    IniFile(vtlIni()).writeString("graphscreens", "supervision", "1");
    IniFile(vtlIni()).writeString("com", "NoCom", "1");
    // Convert and Trics at 1, with the current version, keep the migration question and the tips
    // out of this run.
    testutil::writeFile(projSett(), "[Pics]\r\nconvert=1\r\n[Tips]\r\nTrics=1\r\nVernr=3.2\r\n");
    cfg->configstartClick();
    EXPECT_TRUE(cfg->Supervision->isChecked());
    // Under the lock the link and monitor boxes are disabled, while the lock box and OK stay
    // usable so that the lock can be lifted.
    EXPECT_FALSE(cfg->nocom->isEnabled());
    EXPECT_FALSE(cfg->monitor_on->isEnabled());
    EXPECT_TRUE(cfg->Supervision->isEnabled());
    EXPECT_TRUE(cfg->bewaren->isEnabled());
    // The "Databases" menu is locked with the rest: the reference tables cannot be edited.
    QAction* versies = nullptr;
    // The menu action is found by its text among the window's actions.
    for (QAction* a : cfg->findChildren<QAction*>())
        if (a->text() == QStringLiteral("Versies"))
            versies = a;
    ASSERT_NE(versies, nullptr);
    EXPECT_FALSE(versies->isEnabled());
    // Triggering the disabled action opens no modal window.
    versies->trigger();
    EXPECT_TRUE(ui->modalShown.isEmpty());
    // Testadaptor is shown so that the test can see the supervision screen take its place.
    forms().Testadaptor->show();
    cfg->bewarenClick();
    // The supervision screen takes over.
    EXPECT_TRUE(forms().grafoutputs->isVisible());
    EXPECT_FALSE(forms().Testadaptor->isVisible());

    // Opened again: the installer unchecks the lock and confirms.
    ui->onModal = [this](QWidget* w) {
        EXPECT_EQ(w, cfg);
        cfg->Supervision->click();
        EXPECT_TRUE(cfg->nocom->isEnabled());
        cfg->bewaren->click();
        return 0;
    };
    m->ConfiguratieschermClick();
    // The lifted lock is stored, so the next load leaves the boxes and the menu enabled.
    EXPECT_EQ(IniFile(vtlIni()).readString("graphscreens", "supervision"), QStringLiteral("0"));
    cfg->configstartClick();
    EXPECT_TRUE(cfg->nocom->isEnabled());
    EXPECT_TRUE(versies->isEnabled());
}

// No project open (first start, project dialog cancelled): the settings window reads and writes
// vtl.ini only; nothing appears at the file-system root or in the current folder.
TEST_F(SettingsTest, WithoutAProjectOnlyTheProgramSettingsAreReadAndWritten)
{
    // A listing of the root taken before anything runs; the same listing must hold at the end.
    const QStringList rootBefore = QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    m = start();
    cfg = forms().Config;
    // With no vtl.ini, the activation asks for a project once. No file answer is queued, so the
    // dialog counts as cancelled and projectnaam stays empty.
    m->FormActivate();   // no vtl.ini: the project dialog, cancelled
    ASSERT_EQ(ui->fileRequests.size(), 1);
    ASSERT_TRUE(m->projectnaam.isEmpty());
    testutil::TempDir cwd;
    // An empty current folder catches any file written through a relative path.
    QDir::setCurrent(cwd.path());
    // Messages from start-up are counted so that only new ones from the load and confirm are
    // checked.
    const int messagesBefore = int(ui->messages.size());

    cfg->configstartClick();
    EXPECT_FALSE(cfg->projectOpen());
    EXPECT_FALSE(cfg->geenProject_->isHidden());
    EXPECT_TRUE(cfg->geenProject_->text().contains(QStringLiteral("geen project")));
    // Fields tied to a project are disabled while none is open.
    EXPECT_FALSE(cfg->projpics->isEnabled());
    EXPECT_FALSE(cfg->projectdir->isEnabled());
    cfg->monitor_on->setChecked(true);
    cfg->bewarenClick();

    // The monitor box still reaches vtl.ini as 1.
    EXPECT_EQ(IniFile(vtlIni()).readString("monitor", "daily"), QStringLiteral("1"));
    EXPECT_EQ(QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), rootBefore);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/ProjSett.ini")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/Schermen")));
    EXPECT_TRUE(QDir(cwd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    // The program folder holds exactly its two tables and vtl.ini.
    EXPECT_EQ(QDir(prog.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"ascii.dbf", "versie.dbf", "vtl.ini"}));
    EXPECT_TRUE(QDir(projectsDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // No recent entry for "no project", no error.
    EXPECT_EQ(IniFile(vtlIni()).readString("Recent", "pro1"), QString());
    EXPECT_EQ(int(ui->messages.size()), messagesBefore) << ui->texts().join('\n').toStdString();

    // A project opened afterwards gets its settings as before.
    makeProject(QStringLiteral("Later"));
    m->projectenmap = projectsDir();
    m->projectnaam = QStringLiteral("Later");
    cfg->configstartClick();
    EXPECT_TRUE(cfg->projectOpen());
    EXPECT_TRUE(cfg->geenProject_->isHidden());
    EXPECT_TRUE(QFileInfo::exists(projectsDir() + QStringLiteral("Later/ProjSett.ini")));
}

} // namespace
} // namespace apptest
