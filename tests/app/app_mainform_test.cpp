// The main window: start, reference tables, first activation, menus, hints and the mended
// behaviours of a first start and of the project dialog.
#include "app_fixture.h"
#include "dbf/createdbf.h"
#include "userinput.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>

namespace apptest {
namespace {

using MainformTest = AppFixture;

// Writes a versie.dbf with the given names into the program folder.
void writeVersions(const QString& folder, int rows)
{
    // The old file is removed first so WriteTable starts from no table; the writer then gets two
    // character columns, versienaam of width 10 and reprog of width 1.
    QFile::remove(folder + QStringLiteral("/versie.dbf"));
    tCreateDBF w;
    w.FileName = folder + QStringLiteral("/versie.dbf");
    w.AddField(QStringLiteral("versienaam"), u'C', 10);
    w.AddField(QStringLiteral("reprog"), u'C', 1);
    // ASSERT_TRUE inside this void helper returns only from the helper, so a failed write skips
    // the rows but lets the calling test go on to its own checks.
    ASSERT_TRUE(w.WriteTable());
    // Opened by bare file name with DatabaseName set to the folder, so the rows land in the file
    // just written. Row i gets the name "v" plus i, so rows 3 gives v0, v1 and v2. Rows 0 leaves
    // the table with a header and no records.
    TTable t(QStringLiteral("versie.dbf"));
    t.DatabaseName = folder;
    t.Open();
    for (int i = 0; i < rows; ++i) {
        t.Append();
        t.FieldByName(QStringLiteral("versienaam")).setAsString(QStringLiteral("v%1").arg(i));
        t.Post();
    }
    t.Close();
}

TEST_F(MainformTest, CreationStateControlsAndTimers)
{
    // The state is checked straight after creation, before any activation has run.
    Tmainform* m = start();
    EXPECT_EQ(m->programmaversie, QStringLiteral("3.1 - Betaversie"));
    // eersteactivering stays 1 until a first activation succeeds; the later tests expect 0 after
    // it and 1 again when it stops early.
    EXPECT_EQ(m->eersteactivering, 1);
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Configuratie"));
    // programmamap keeps a trailing slash that prog.path() lacks, so file names can be appended to
    // it directly.
    EXPECT_EQ(m->programmamap, prog.path() + QStringLiteral("/"));
    EXPECT_EQ(m->functielijst,
              (QStringList{"Reset", "Toggle", "Set", "Misc", "Status", "Sturing", "Meetwaarde",
                           "Analoog", "Klok", "Teller", "Techniek", "Pager", "Select", "Data"}));
    // The combo holds one item per functielijst entry, 14 in all, and functieref starts at "0".
    ASSERT_EQ(m->functie->count(), 14);
    EXPECT_EQ(m->functieref->text(), QStringLiteral("0"));
    EXPECT_EQ(m->chkf1->text(), QStringLiteral("chkf1"));
    EXPECT_EQ(m->chkg4->text(), QStringLiteral("chkg4"));
    EXPECT_EQ(m->chka3->text(), QStringLiteral("chka3"));
    EXPECT_FALSE(m->checkfuncties->isChecked());
    // Timer1 ticks every second and Timer2 every 40 ms; both must run once start() returns. The
    // last test checks that neither runs while the start is still building windows.
    EXPECT_EQ(m->Timer1->interval(), 1000);
    EXPECT_TRUE(m->Timer1->isActive());
    EXPECT_EQ(m->Timer2->interval(), 40);
    EXPECT_TRUE(m->Timer2->isActive());
    EXPECT_EQ(m->Hinttext->text(), QStringLiteral("Startscherm"));
    EXPECT_EQ(m->DBladen->text(), QStringLiteral("DB Laden"));
    // Only the bus monitor is visible from the start.
    EXPECT_TRUE(forms().Testadaptor->isVisible());
    EXPECT_FALSE(forms().Config->isVisible());
    EXPECT_FALSE(m->GroupBox7->isVisible());
}

TEST_F(MainformTest, VtlIniFoldersAreReadWithBackslashesAccepted)
{
    // The settings are written before start() because the folders are read while the main window
    // is created. For example, "\data\Projecten" comes back as "/data/Projecten/": backslashes
    // become slashes and the projects folder gains a trailing slash, which the manual folder does
    // not.
    IniFile ini(vtlIni());
    ini.writeString("path", "files", QStringLiteral("\\data\\Projecten"));
    ini.writeString("path", "project", QStringLiteral("Villa"));
    ini.writeString("path", "manual", QStringLiteral("/doc/handleiding"));
    Tmainform* m = start();
    EXPECT_EQ(m->projectenmap, QStringLiteral("/data/Projecten/"));
    EXPECT_EQ(m->projectnaam, QStringLiteral("Villa"));
    EXPECT_EQ(m->handleidingmap, QStringLiteral("/doc/handleiding"));
}

TEST_F(MainformTest, MenusCaptionsAndShortcuts)
{
    Tmainform* m = start();
    // Each top-level menu is listed by caption, with " (hidden)" appended when invisible, so
    // visibility is part of the compared list.
    QStringList menus;
    for (QAction* a : m->menuBar()->actions())
        menus << a->text() + (a->isVisible() ? QString() : QStringLiteral(" (hidden)"));
    EXPECT_EQ(menus, (QStringList{"&Bestand", "Bus", "database (hidden)", "Extra", "&Help"}));
    // A separator becomes "-"; any other item becomes its caption, then a space and the shortcut
    // if one is set, then " (hidden)" if invisible. For example, "Nieuw Project Ctrl+N".
    auto layout = [](QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("-")
                                     : a->text() + (a->shortcut().isEmpty() ? QString() : " " + a->shortcut().toString()) +
                                           (a->isVisible() ? QString() : QStringLiteral(" (hidden)")));
        return out;
    };
    EXPECT_EQ(layout(m->Bestand),
              (QStringList{"Nieuw Project Ctrl+N", "&Open Project Ctrl+O", "&Opslaan Project Ctrl+S",
                           "Reservekopie maken", "-", "Configuratiescherm", "-", "Logboek Project Ctrl+B",
                           "-", "Dossier1", "Dossier2", "Dossier3", "Dossier4", "Dossier5", "-",
                           "Afsluiten"}));
    EXPECT_EQ(layout(m->Bus), (QStringList{"Busmonitor", "Sendr (hidden)"}));
    EXPECT_EQ(layout(m->Extra), (QStringList{"Testvenster Ctrl+W", "opstart (hidden)",
                                             "Wis een module (basisinstellingen)"}));
    EXPECT_EQ(layout(m->Help),
              (QStringList{"&About...", "Help F1", "-", "Overzicht van softwareversies",
                           "Overzicht van moduleversies", "-", "Bezoek onze website",
                           "Contacteer ons......"}));
    // The Database menu is hidden, and only its action count is checked, not its captions.
    EXPECT_EQ(m->Database->actions().size(), 22);
}

TEST_F(MainformTest, StartMenuCaptions)
{
    Tmainform* m = start();
    // Only labels that are direct children of the box are collected, in child order, so nested
    // labels are left out and the list order follows creation order.
    auto captions = [](QGroupBox* g) {
        QStringList out;
        for (QLabel* l : g->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            out << l->text();
        return out;
    };
    EXPECT_EQ(captions(m->GroupBox7),
              (QStringList{"Adressen Database - F7", "Ingangen Database - F8", "Logische Database - F9",
                           "Softwarefuncties ...", "Vantrel Modules ...", "Aanvullende Modules ...",
                           "Afsluiten"}));
    EXPECT_EQ(captions(m->GroupBox10),
              (QStringList{"PC Touchscreen", "Supervisiescherm", "E-mails linken", "Uitlezen van modules",
                           "Zoek adressen in alle databases", "Migratie oplossingen"}));
    EXPECT_EQ(captions(m->GroupBox9),
              (QStringList{"Dimmodule - HOL5T", "Lichtsensor - FEV", "Bewegingsmelder - GUX",
                           "Externe spanningslezer - HAZ", "Windsensor - JOQ", "Nuvo Home Audio Comm - OXL",
                           "Art Sound Home Audio Comm - UFR", "Code Klavier - ZIV", "Ingangsmodules - QOR"}));
    EXPECT_EQ(captions(m->GroupBox11),
              (QStringList{"Klok Display", "Klok Touchscreen", "Touchscreen Layout", "Touchscreen Knoppen",
                           "Touchscreen Display", "Muziek Versterker/Display", "Thermostaat Sensor/Display",
                           "Infrarood RC5", "Bewegingsmelder", "Lichtcel", "Toetsenpaneel",
                           "Axis Alarmcentrale", "Datawaardes Dimmodules"}));
    EXPECT_EQ(m->GroupBox12->title(), QStringLiteral("Favorieten"));
    EXPECT_EQ(m->GroupBox6->title(), QStringLiteral("Sneltoetsen"));
    EXPECT_EQ(m->Image6->toolTip(), QStringLiteral("Configuratiescherm openen"));
    EXPECT_EQ(m->Label35->toolTip(), QStringLiteral("Afsluiten van het programma"));
}

TEST_F(MainformTest, ReferenceTablesOfTheProgramFolder)
{
    Tmainform* m = start();
    // opstart1Click loads the version and character tables from the program folder into arrays
    // indexed by row from 0. The version table fills indexes up to 305 and index 306 stays empty.
    m->opstart1Click();
    EXPECT_EQ(m->versienamen[0], QStringLiteral("Y_20/6"));
    EXPECT_EQ(m->versienamen[3], QStringLiteral("Hulpadres"));
    EXPECT_EQ(m->versienamen[191], QStringLiteral("ZIV_41"));
    EXPECT_EQ(m->versienamen[200], QStringLiteral("Tscreen"));
    EXPECT_EQ(m->versienamen[305], QStringLiteral("reserve"));
    EXPECT_TRUE(m->versienamen[306].isEmpty());
    EXPECT_EQ(m->asciiteken[32], QStringLiteral("A"));
    EXPECT_EQ(m->asciidisp[32], QStringLiteral("65"));
    EXPECT_EQ(m->asciitc[32], QStringLiteral("33"));
    EXPECT_EQ(m->asciiteken[94], QStringLiteral("°"));
    EXPECT_EQ(m->asciidisp[94], QStringLiteral("39"));
    // 96 rows: the rest up to 300 repeat the last one.
    EXPECT_EQ(m->asciiteken[300], QStringLiteral("¹"));
    EXPECT_EQ(m->asciidisp[300], QStringLiteral("254"));
    EXPECT_TRUE(m->asciiteken[301].isEmpty());
    // The program folder is the current folder and both tables are closed again.
    EXPECT_EQ(QDir::currentPath(), QDir(prog.path()).canonicalPath());
    EXPECT_FALSE(forms().versie_ref->Table1->Active());
    EXPECT_FALSE(forms().asci->ascii->Active());
}

TEST_F(MainformTest, ShortVersionTableRepeatsItsLastRowAndEmptyLeavesEntriesEmpty)
{
    // With 100 rows, indexes 0 to 99 hold v0 to v99, indexes 100 to 305 repeat v99, and everything
    // past 305 stays empty. The filled range is therefore fixed, whatever the table's length.
    writeVersions(prog.path(), 100);
    Tmainform* m = start();
    m->opstart1Click();
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(m->versienamen[size_t(i)], QStringLiteral("v%1").arg(i));
    // The index is streamed into the failure, and ASSERT stops at the first mismatch, so a broken
    // range reports one entry instead of hundreds.
    for (int i = 100; i <= 305; ++i)
        ASSERT_EQ(m->versienamen[size_t(i)], QStringLiteral("v99")) << i;
    for (int i = 306; i <= 2000; ++i)
        ASSERT_TRUE(m->versienamen[size_t(i)].isEmpty()) << i;

    // Reloading from an empty table must clear every entry the earlier 100-row load filled, not
    // leave the old v names behind.
    writeVersions(prog.path(), 0);
    m->opstart1Click();
    for (int i = 0; i <= 2000; ++i)
        ASSERT_TRUE(m->versienamen[size_t(i)].isEmpty()) << i;
}

TEST_F(MainformTest, MissingReferenceTableStopsTheActivationWithAMessage)
{
    // A project is named and present, so the activation gets past the project check and stops at
    // the missing reference table.
    QFile::remove(prog.file("versie.dbf"));
    makeProject(QStringLiteral("Villa"));
    namesProject(QStringLiteral("Villa"));
    Tmainform* m = start();
    m->show();
    // Processing events lets the activation brought on by show() run before the checks.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Exactly one error naming versie.dbf. The first activation stays pending, the title is
    // unchanged, and the project table is never opened.
    ASSERT_EQ(ui->messages.size(), 1) << ui->texts().join("\n").toStdString();
    EXPECT_EQ(ui->messages[0].kind, ui::Kind::Error);
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("versie.dbf"), Qt::CaseInsensitive))
        << ui->messages[0].text.toStdString();
    EXPECT_EQ(m->eersteactivering, 1);
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Configuratie"));
    EXPECT_FALSE(forms().conf_lamp->Table1->Active());
}

TEST_F(MainformTest, FirstShowRunsTheFirstActivationWithoutWindowManager)
{
    makeProject(QStringLiteral("Villa"));
    namesProject(QStringLiteral("Villa"));
    Tmainform* m = start();
    // The queued No answers the question asked during the first activation.
    ui->answers << ui::No;
    m->show();
    // Events are pumped at most five times until the activation reports done, so the test does not
    // wait on a window manager delivering an activate event.
    for (int i = 0; i < 5 && !m->firstActivationDone(); ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(m->firstActivationDone());
    EXPECT_EQ(m->eersteactivering, 0);
    EXPECT_EQ(m->programmaversie, QStringLiteral("3.2"));
    // The title joins "Vantrel Configuratie ", the version "3.2", two spaces, a dash, two spaces,
    // and the projects folder with the project name.
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Vantrel Configuratie 3.2  -  ") + projectsDir() + "Villa");
    EXPECT_TRUE(forms().conf_lamp->Table1->Active());
    // The confirm routine ran: tips window and menu bar.
    EXPECT_TRUE(forms().readme->isVisible());
    EXPECT_TRUE(forms().menu1->isVisible());
    // The project folder stays current after the first activation.
    EXPECT_EQ(QDir::currentPath(), QDir(projectsDir() + "Villa").canonicalPath());
}

TEST_F(MainformTest, LaterActivationsReloadTheReferenceTablesOnly)
{
    makeProject(QStringLiteral("Villa"));
    namesProject(QStringLiteral("Villa"));
    Tmainform* m = start();
    ui->answers << ui::No;
    // The first call performs the first activation. The character table is then opened by hand so
    // the second call can be seen closing it again, without new messages and without closing the
    // project table.
    m->FormActivate();
    const int shown = int(ui->messages.size());
    forms().asci->ascii->DatabaseName = prog.path();
    forms().asci->ascii->Open();
    m->FormActivate();
    EXPECT_EQ(ui->messages.size(), shown);
    EXPECT_FALSE(forms().asci->ascii->Active());
    EXPECT_EQ(QDir::currentPath(), QDir(prog.path()).canonicalPath());
    EXPECT_TRUE(forms().conf_lamp->Table1->Active());
}

TEST_F(MainformTest, HintLine)
{
    Tmainform* m = start();
    // toonhint writes the same text to the main window's hint line and to menu1's label; an empty
    // text falls back to "Vantrel" in both.
    m->toonhint(QStringLiteral("Project opslaan"));
    EXPECT_EQ(m->Hinttext->text(), QStringLiteral("Project opslaan"));
    EXPECT_EQ(forms().menu1->Label1->text(), QStringLiteral("Project opslaan"));
    m->toonhint(QString());
    EXPECT_EQ(m->Hinttext->text(), QStringLiteral("Vantrel"));
    EXPECT_EQ(forms().menu1->Label1->text(), QStringLiteral("Vantrel"));
}

// A shell that shows a page only when its file is there, as the desktop's does.
class PagesThatExist : public shell::Backend {
public:
    // Every accepted request is kept in arrival order.
    QList<shell::Request> shown;
    bool execute(const shell::Request& r) override
    {
        // Only an Open request whose target file is absent is refused; every other request, such
        // as Mail, is always accepted.
        if (r.type == shell::Request::Open && !QFileInfo::exists(r.target))
            return false;
        shown.append(r);
        return true;
    }
};

// The overviews of the Help menu, chosen by hand: the page in the program folder opens
// maximised; a page that is not there is named in a message instead of nothing happening.
TEST_F(MainformTest, TheOverviewsOfTheHelpMenuOpenTheirPageOrSayItIsMissing)
{
    Tmainform* m = start();
    PagesThatExist pages;
    shell::setBackend(&pages);
    // Only versies.htm is written, so the software-versions page, nieuwesoft.htm, stays absent and
    // the backend refuses it.
    QFile versies(prog.file(QStringLiteral("versies.htm")));
    ASSERT_TRUE(versies.open(QIODevice::WriteOnly));
    versies.write("<html><body>versies</body></html>");
    versies.close();
    m->show();
    ASSERT_TRUE(hand::activate(m));
    ui->messages.clear();   // the start without a project says so; the pages are what counts here

    // The module-versions item opens the page that exists; the second item's refusal adds no
    // request (the count stays 1) and produces one message naming the page.
    ASSERT_TRUE(hand::menuItem(m->menuBar(), m->Overzichtvanmoduleversies1));
    ASSERT_EQ(pages.shown.size(), 1);
    EXPECT_EQ(pages.shown[0].target, prog.path() + QStringLiteral("/versies.htm"));
    EXPECT_EQ(pages.shown[0].show, shell::Show::Maximized);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("\n").toStdString();

    ASSERT_TRUE(hand::activate(m));
    ASSERT_TRUE(hand::menuItem(m->menuBar(), m->Overzichtvansoftwareversies1));
    EXPECT_EQ(pages.shown.size(), 1);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("nieuwesoft.htm"))) << ui->messages[0].text.toStdString();
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("kan niet geopend worden")));
    shell::setBackend(&shellRec);
}

// "Help" > "Help" with settings that name a project but no manual folder: the real message box
// says so and where the folder is set, and no page is looked for at the root of the file system.
// The menu item and its key F1 alike.
TEST_F(MainformTest, HelpWithoutAManualFolderSaysWhereToSetItAndOpensNothing)
{
    makeProject(QStringLiteral("Huis"));
    namesProject(QStringLiteral("Huis"));
    Tmainform* m = start();
    // Precondition: the settings name no manual folder.
    ASSERT_TRUE(m->handleidingmap.isEmpty());
    m->show();
    // The first activation opens the project and shows the tips and the start menu over it.
    ASSERT_TRUE(hand::waitFor([m] { return m->eersteactivering == 0; }));
    // The tips window opened by the first activation is closed before the main window is activated
    // for each way.
    forms().readme->Close();
    // Passing nullptr returns the scripted backend, which is kept to be put back at the end; until
    // then the real message box appears and is answered by hand::Answer.
    ui::Backend* scripted = ui::setBackend(nullptr);
    const std::function<::testing::AssertionResult()> ways[] = {
        [m] { return hand::menuItem(m->menuBar(), m->help); },
        [] { return hand::key(Qt::Key_F1); },
    };
    // Both ways, the menu item and F1, go through the same activation, answer and text checks.
    for (const auto& way : ways) {
        ASSERT_TRUE(hand::activate(m));
        // The Answer exists before the way runs, so it is waiting when the box opens. answered()
        // proves a box was seen, and an empty failure proves OK was clicked on it.
        hand::Answer ok(QStringLiteral("OK"));
        EXPECT_TRUE(way());
        EXPECT_TRUE(hand::waitFor([&] { return ok.answered(); }));
        EXPECT_TRUE(ok.failure().isEmpty()) << ok.failure().toStdString();
        EXPECT_EQ(ok.text(), QStringLiteral("Er is geen map voor de handleiding ingesteld.\n"
                                            "Kies de map bij \"Handleiding map\" in het Configuratiescherm "
                                            "(menu Bestand > Configuratiescherm); dat veld verschijnt na een "
                                            "klik op \"Meer....\"."));
    }
    ui::setBackend(scripted);
    // No shell request at all means no page was looked for anywhere, including the root of the
    // file system.
    EXPECT_TRUE(shellRec.requests.isEmpty()) << shellRec.requests.value(0).target.toStdString();

    // The way the message describes leads to the field.
    TConfig* c = forms().Config;
    bool shown = false;
    // Modal windows other than the settings window are passed over with 0. For the settings
    // window, the manual field must be hidden until "meer" is clicked, and its caption is found
    // through the label whose buddy is that field.
    ui->onModal = [&](QWidget* w) {
        if (w != c)
            return 0;
        EXPECT_TRUE(hand::activate(c));
        EXPECT_FALSE(c->manualdir->isVisible());
        EXPECT_TRUE(hand::click(c->meer));
        QLabel* label = nullptr;
        for (QLabel* l : c->findChildren<QLabel*>())
            if (l->buddy() == c->manualdir)
                label = l;
        EXPECT_TRUE(c->manualdir->isVisible());
        EXPECT_TRUE(label && label->isVisible() && label->text() == QStringLiteral("Handleiding map"));
        shown = true;
        return 0;
    };
    ASSERT_TRUE(hand::activate(m));
    ASSERT_TRUE(hand::menuItem(m->menuBar(), m->Configuratiescherm));
    EXPECT_TRUE(shown);
}

TEST_F(MainformTest, HelpPagesWebsiteAndMailGoThroughTheShell)
{
    // Five actions run in order and each must yield exactly one shell request in the same order.
    // Image8 opens versies.htm. The manual page opens Normal under the configured folder, and the
    // program-folder pages open Maximized.
    IniFile ini(vtlIni());
    ini.writeString("path", "manual", QStringLiteral("/doc/hb"));
    Tmainform* m = start();
    m->help->trigger();
    m->Overzichtvansoftwareversies1->trigger();
    m->Image8->click();
    m->Bezoekonzewebsite1->trigger();
    m->Contacteerons1->trigger();
    ASSERT_EQ(shellRec.requests.size(), 5);
    EXPECT_EQ(shellRec.requests[0].target, QStringLiteral("/doc/hb/inhoudstabel.htm"));
    EXPECT_EQ(shellRec.requests[0].show, shell::Show::Normal);
    // nieuwesoft.htm is never written here, yet its request is recorded, so this recorder, unlike
    // PagesThatExist, does not check that files exist.
    EXPECT_EQ(shellRec.requests[1].target, prog.path() + QStringLiteral("/nieuwesoft.htm"));
    EXPECT_EQ(shellRec.requests[1].show, shell::Show::Maximized);
    EXPECT_EQ(shellRec.requests[2].target, prog.path() + QStringLiteral("/versies.htm"));
    EXPECT_EQ(shellRec.requests[3].target, maker::kWebsite);
    EXPECT_EQ(shellRec.requests[4].type, shell::Request::Mail);
    // The mail target is parsed as a URL: mailto scheme, the contact address as path, and subject
    // and body as fully decoded query items.
    const QUrl mail(shellRec.requests[4].target);
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), maker::kContactMail);
    const QUrlQuery q(mail);
    EXPECT_EQ(q.queryItemValue("subject", QUrl::FullyDecoded), QStringLiteral("Vantrel Configuratie software"));
    EXPECT_EQ(q.queryItemValue("body", QUrl::FullyDecoded),
              QStringLiteral("Opmerkingen betreffende Vantrel Configuratie software"));
}

TEST_F(MainformTest, StartMenuLabelsAndExit)
{
    Tmainform* m = start();
    // Both boxes are shown by hand so menuwegClick can be seen hiding them.
    m->GroupBox7->show();
    m->GroupBox10->show();
    m->menuwegClick();
    EXPECT_FALSE(m->GroupBox7->isVisible());
    EXPECT_FALSE(m->GroupBox10->isVisible());
    m->Testadaptor1->trigger();
    EXPECT_TRUE(forms().Testadaptor->isVisible());
    // The spy counts programEndRequested, so the exit label's click is checked by its signal
    // rather than by quitting the test process.
    QSignalSpy ended(m, &Tmainform::programEndRequested);
    m->Label35Click();
    EXPECT_EQ(ended.count(), 1);
}

// ---- a first start and the project dialog ----------------------------------------------------

TEST_F(MainformTest, FirstStartWithoutVtlIniOpensTheProjectDialogInTheHomeFolder)
{
    // With no settings file there is no project, so the activation asks for one in the home
    // folder. No file answer is queued, so the request is cancelled.
    Tmainform* m = start();
    m->FormActivate();
    ASSERT_EQ(ui->fileRequests.size(), 1);
    EXPECT_EQ(ui->fileRequests[0].initialDir, QDir::homePath());
    EXPECT_EQ(ui->fileRequests[0].title, QStringLiteral("Open een project / Maak een project aan"));
    // Cancelled with nothing open: the warning, and the next activation asks again.
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("Je maakte geen geldige keuze.\n"
                                                   "De software zal niet naar behoren werken.\n"
                                                   "Open een geldig project of sluit de software af."));
    // The warning offers only the Yes button.
    EXPECT_EQ(ui->messages[0].buttons, ui::Yes);
    EXPECT_EQ(m->eersteactivering, 1);
    m->FormActivate();
    // The first activation is still pending, so the next activation asks for a file again.
    EXPECT_EQ(ui->fileRequests.size(), 2);

    // Creating a project from there works.
    ui->fileAnswers << projectsDir() + QStringLiteral("Eerste.vtl");
    m->FormActivate();
    EXPECT_TRUE(QFile::exists(projectsDir() + QStringLiteral("Eerste/outputs.dbf")));
    EXPECT_TRUE(m->closeRequested());
    EXPECT_EQ(IniFile(vtlIni()).readString("path", "project"), QStringLiteral("Eerste"));
}

TEST_F(MainformTest, ProjectsFolderThatNoLongerExistsStartsInTheHomeFolder)
{
    IniFile ini(vtlIni());
    // A projects folder that is gone makes the dialog start in the home folder instead.
    ini.writeString("path", "files", projectsDir() + QStringLiteral("weg/"));
    ini.writeString("path", "project", QStringLiteral("Villa"));
    Tmainform* m = start();
    m->FormActivate();
    ASSERT_EQ(ui->fileRequests.size(), 1);
    EXPECT_EQ(ui->fileRequests[0].initialDir, QDir::homePath());
}

TEST_F(MainformTest, CancelDoesNotReopenAnEarlierChoice)
{
    makeProject(QStringLiteral("A"));
    makeProject(QStringLiteral("B"));
    namesProject(QStringLiteral("A"));
    Tmainform* m = start();
    // One No is queued for each question asked, by the first activation and by opening B.
    ui->answers << ui::No << ui::No;
    m->FormActivate();
    ui->fileAnswers << projectsDir() + QStringLiteral("B.vtl");
    m->OpenItemClick();
    ASSERT_EQ(m->projectnaam, QStringLiteral("B"));
    ASSERT_EQ(ui->modalShown.size(), 1);
    const int shown = int(ui->messages.size());
    // Cancel now: nothing happens, no warning while a project is open.
    m->OpenItemClick();
    EXPECT_EQ(m->projectnaam, QStringLiteral("B"));
    EXPECT_EQ(ui->modalShown.size(), 1);
    EXPECT_EQ(ui->messages.size(), shown);
    EXPECT_TRUE(forms().conf_lamp->Table1->Active());
}

TEST_F(MainformTest, ChoiceWithoutProjectNameIsNoChoice)
{
    namesProject(QStringLiteral("Weg"));
    Tmainform* m = start();
    // A file named ".vtl" has an empty base name, so it counts as no choice: the warning, the
    // project left as Weg, and nothing created in the projects folder.
    ui->fileAnswers << projectsDir() + QStringLiteral(".vtl");
    m->FormActivate();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith(QStringLiteral("Je maakte geen geldige keuze.")));
    EXPECT_EQ(m->projectnaam, QStringLiteral("Weg"));
    EXPECT_EQ(QDir(projectsDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

TEST_F(MainformTest, TypedNameWithoutExtensionNamesTheProject)
{
    namesProject(QStringLiteral("Weg"));
    Tmainform* m = start();
    // A name typed without an extension gets both a project folder and a .vtl file of that name.
    ui->fileAnswers << projectsDir() + QStringLiteral("Villa");
    m->FormActivate();
    EXPECT_TRUE(QDir(projectsDir() + QStringLiteral("Villa")).exists());
    EXPECT_TRUE(QFile::exists(projectsDir() + QStringLiteral("Villa.vtl")));
}

TEST_F(MainformTest, ProjectFolderThatCannotBeCreatedIsReported)
{
    namesProject(QStringLiteral("Weg"));
    Tmainform* m = start();
    // The parent folder "ontbreekt" does not exist, so the project folder cannot be made. The
    // message names the folder without ".vtl", and settings, activation state, project name and
    // projects folder all stay as before.
    const QString chosen = projectsDir() + QStringLiteral("ontbreekt/Villa.vtl");
    ui->fileAnswers << chosen;
    m->FormActivate();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].kind, ui::Kind::Error);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("De projectmap %1 kan niet aangemaakt worden.")
                                        .arg(projectsDir() + QStringLiteral("ontbreekt/Villa")));
    EXPECT_FALSE(QFile::exists(projectsDir() + QStringLiteral("ontbreekt/Villa.vtl")));
    EXPECT_FALSE(m->closeRequested());
    EXPECT_EQ(IniFile(vtlIni()).readString("path", "project"), QStringLiteral("Weg"));
    EXPECT_EQ(m->eersteactivering, 1);
    EXPECT_EQ(m->projectnaam, QStringLiteral("Weg"));
    EXPECT_EQ(m->projectenmap, projectsDir());
}

TEST_F(MainformTest, ProjectFileThatCannotBeWrittenIsReported)
{
    namesProject(QStringLiteral("Weg"));
    // With a folder sitting at the project file's path the write fails, and outputs.dbf is not
    // created either, so no tables are made for a project without its file.
    ASSERT_TRUE(QDir().mkpath(projectsDir() + QStringLiteral("Villa.vtl")));  // a folder in the way
    Tmainform* m = start();
    ui->fileAnswers << projectsDir() + QStringLiteral("Villa.vtl");
    m->FormActivate();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].kind, ui::Kind::Error);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("Het projectbestand %1 kan niet geschreven worden.")
                                        .arg(projectsDir() + QStringLiteral("Villa.vtl")));
    EXPECT_FALSE(QFile::exists(projectsDir() + QStringLiteral("Villa/outputs.dbf")));
    EXPECT_FALSE(m->closeRequested());
    EXPECT_EQ(IniFile(vtlIni()).readString("path", "project"), QStringLiteral("Weg"));
}

} // namespace
} // namespace apptest

namespace apptest {
namespace {

// A message box shown while the windows are created runs its own event loop; no timer of the
// main window may tick into the windows that do not exist yet. The box is the real one, answered
// by hand.
TEST_F(MainformTest, AMessageDuringTheStartRunsNoTimerIntoTheHalfBuiltProgram)
{
    // The settings path is made a folder, so reading it during start() brings up a message box.
    ASSERT_TRUE(QDir().mkpath(vtlIni()));   // the settings file is a folder: unreadable
    ui::Backend* scripted = ui::setBackend(nullptr);
    bool mainFound = false;
    bool ticking = false;
    QString said;
    {
        hand::Answer ok(QStringLiteral("OK"));
        // whileOpen runs while the box is open. It scans the top-level widgets for the main window
        // and ORs in each timer state, so a timer active at any moment fails the test.
        ok.whileOpen = [&](QWidget*) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<Tmainform*>(w)) {
                    mainFound = true;
                    ticking = ticking || m->Timer1->isActive() || m->Timer2->isActive();
                }
        };
        // start() stays in the box's own event loop until the answer clicks OK.
        start();
        said = ok.text();
        EXPECT_TRUE(ok.answered());
        EXPECT_TRUE(ok.failure().isEmpty()) << ok.failure().toStdString();
    }
    ui::setBackend(scripted);
    EXPECT_TRUE(said.contains(QStringLiteral("het is een map"))) << said.toStdString();
    EXPECT_TRUE(mainFound);
    EXPECT_FALSE(ticking);
    // Once every window exists, the timers run.
    EXPECT_TRUE(forms().mainform->Timer1->isActive());
    EXPECT_TRUE(forms().mainform->Timer2->isActive());
}

} // namespace
} // namespace apptest
