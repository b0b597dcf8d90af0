// The installer's file tools: dossier data, the version table, backup, the menu bar, picture
// migration, tips and the contact window.
#include "app_fixture.h"

#include "app/backup.h"
#include "app/backup_copy.h"
#include "app/contact.h"
#include "app/dosier_opties.h"
#include "app/migratie.h"
#include "app/testlijnen.h"
#include "app/uitlees.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <csignal>
#include <sys/resource.h>

namespace apptest {
namespace {

// Each test starts the program with a project open. m is the main window that start() returns, and
// it stays null until startWithProject has run.
class ToolsTest : public AppFixture {
protected:
    // Makes the project folder and starts the program, then sets the main window's project folder,
    // project name and version. This way every tool builds its paths under projectsDir() plus the
    // name and reports version 3.2. Call it before touching any form that reads the project.
    void startWithProject(const QString& name = QStringLiteral("P"))
    {
        makeProject(name);
        m = start();
        m->projectenmap = projectsDir();
        m->projectnaam = name;
        // The tips test expects this version to be written back as vernr, and the contact test
        // expects it at the end of the shown version text.
        m->programmaversie = QStringLiteral("3.2");
    }
    // Joins projectsDir(), the current project name, '/' and the file name, so projectsDir() must
    // end in a separator. For example, name P and file dosgeg.ini give projectsDir() +
    // "P/dosgeg.ini". It reads m->projectnaam each time, so it follows later changes to the name.
    QString projectFile(const QString& file) const { return projectsDir() + m->projectnaam + u'/' + file; }
    Tmainform* m = nullptr;
};

// ---- dossier data ----------------------------------------------------------------------------

TEST_F(ToolsTest, DossierWithOnlyANameSavesAllNineteenKeysInOrder)
{
    startWithProject();
    // Only the name key is present, written with CRLF line ends and a single-byte character that
    // the next checks expect to read back as the accented name.
    testutil::writeFile(projectFile("dosgeg.ini"), "[Klant]\r\nnaam=Jans\xE9n\r\n");
    Tdosier_opties* d = forms().dosier_opties;
    d->Show();
    EXPECT_EQ(d->Label1->text(), projectFile("dosgeg.ini"));
    EXPECT_EQ(d->naambox->text(), QStringLiteral("Jansén"));
    // keys() holds all nineteen boxes. With only the name filled, 19 - 1 = 18 of them must be
    // empty.
    int empty = 0;
    for (const auto& k : d->keys())
        empty += k.box->text().isEmpty() ? 1 : 0;
    EXPECT_EQ(empty, 18);
    d->instnaambox->setText(QStringLiteral("Elektro Peeters"));
    // The save writes every key, filled or not, as key= lines in a fixed order. That is 9 keys
    // under Klant and 10 under Inst (counting contact), 19 in all. The result keeps CRLF line ends
    // and the name's byte unchanged.
    d->bewarenClick();
    EXPECT_EQ(testutil::readFile(projectFile("dosgeg.ini")),
              QByteArray("[Klant]\r\nnaam=Jans\xE9n\r\nstraat=\r\nnr=\r\npc=\r\ngemeente=\r\ntel=\r\nfax=\r\ngsm=\r\n"
                         "email=\r\n[Inst]\r\ninaam=Elektro Peeters\r\nistraat=\r\ninr=\r\nipc=\r\nigemeente=\r\n"
                         "itel=\r\nifax=\r\nigsm=\r\niemail=\r\ncontact=\r\n"));
}

TEST_F(ToolsTest, DossierClosingSavesAndActivationShowsTheStoredData)
{
    startWithProject();
    Tdosier_opties* d = forms().dosier_opties;
    d->Show();
    d->gemeentebox->setText(QStringLiteral("Gent"));
    // close() goes through the same close event as the title-bar button, and that path must save.
    d->close();   // the title-bar button
    EXPECT_EQ(IniFile(projectFile("dosgeg.ini")).readString("Klant", "gemeente"), QStringLiteral("Gent"));

    // Typed but not saved, another window activated, then this one again: the file's content.
    d->Show();
    d->gemeentebox->setText(QStringLiteral("Brugge"));
    // The backup window is brought forward so that the dossier window is activated again
    // afterwards. That activation must reload the file and drop the unsaved typed value.
    forms().backup->Show();
    forms().backup->activateWindow();
    // Activation is asynchronous. Without waiting, the check below could run before the activation
    // handler has reloaded the boxes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(forms().backup));
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    EXPECT_EQ(d->gemeentebox->text(), QStringLiteral("Gent"));
}

TEST_F(ToolsTest, DossierWithoutAProjectWritesNothing)
{
    startWithProject();
    // Clearing the name after start leaves the program with no open project. projectFile would
    // then point straight into projectsDir().
    m->projectnaam.clear();
    Tdosier_opties* d = forms().dosier_opties;
    d->Show();
    d->naambox->setText(QStringLiteral("X"));
    d->bewarenClick();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith(QStringLiteral("Er is geen project geopend")));
    // With an empty project name, a save would land at the root of the projects folder, so that
    // file must not appear.
    EXPECT_FALSE(QFile::exists(projectsDir() + QStringLiteral("dosgeg.ini")));
}

TEST_F(ToolsTest, LogBookOpensInTheTextEditorWithThePathAsOneArgument)
{
    // Spaces and quotes in the project name test that the path reaches the editor as a single list
    // element, unsplit and unquoted.
    startWithProject(QStringLiteral("Huis \"De Linde\" 2"));
    shell::setPlainTextEditor(QStringLiteral("/usr/bin/teksteditor"));
    forms().dosier_opties->logfileClick();
    // Resetting the editor keeps it from leaking into later tests.
    shell::setPlainTextEditor(QString());
    // shellRec records each request instead of running it, so the exact target and arguments can
    // be compared.
    ASSERT_EQ(shellRec.requests.size(), 1);
    const shell::Request& r = shellRec.requests[0];
    EXPECT_EQ(r.type, shell::Request::Run);
    EXPECT_EQ(r.target, QStringLiteral("/usr/bin/teksteditor"));
    EXPECT_EQ(r.args, QStringList{projectFile("logboek.doc")});
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(ToolsTest, AnEditorThatDoesNotStartIsReported)
{
    // A backend whose execute reports failure for every request, as when the editor cannot start.
    struct Refusing : shell::Backend {
        bool execute(const shell::Request&) override { return false; }
    } refusing;
    startWithProject();
    shell::setBackend(&refusing);
    shell::setPlainTextEditor(QStringLiteral("/usr/bin/teksteditor"));
    forms().dosier_opties->logfileClick();
    shell::setPlainTextEditor(QString());
    // Refusing is a local object. The recorder is put back before any ASSERT can return early, so
    // no dangling backend stays installed.
    shell::setBackend(&shellRec);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("kon niet gestart worden")));
}

// ---- version table ---------------------------------------------------------------------------

TEST_F(ToolsTest, VersionTableEditorPostsAndReopens)
{
    startWithProject();
    // The program folder becomes the working directory so that versie.dbf, which the reader below
    // looks for there, is the same file the editor writes.
    QDir::setCurrent(prog.path());
    Tversie_ref* v = forms().versie_ref;
    v->Table1->Open();
    v->Table1->First();
    // First then Next lands on the second record, the one that setRecNo(2) reads back below.
    v->Table1->Next();
    v->Table1->FieldByName(QStringLiteral("versienaam")).setAsString(QStringLiteral("Testmodule"));
    v->Button1Click();
    // A separate table object reads the file from disk, proving that Button1Click posted the
    // change rather than only holding it in memory.
    TTable reader(QStringLiteral("versie.dbf"));
    reader.DatabaseName = prog.path();
    reader.Open();
    reader.setRecNo(2);
    EXPECT_EQ(reader.FieldByName(QStringLiteral("versienaam")).AsString(), QStringLiteral("Testmodule"));
    v->Close();
    // Closing the window leaves its table open.
    EXPECT_TRUE(v->Table1->Active());
}

// ---- backup ----------------------------------------------------------------------------------

class BackupTest : public ToolsTest {
protected:
    // The source holds outputs.dbf and sub/foto.bmp. The target already has an older outputs.dbf,
    // so the first copy collides on that one name only.
    void SetUp() override
    {
        ToolsTest::SetUp();
        bron = root.file(QStringLiteral("bron"));
        doel = root.file(QStringLiteral("doel"));
        QDir().mkpath(bron + QStringLiteral("/sub"));
        QDir().mkpath(doel);
        testutil::writeFile(bron + QStringLiteral("/outputs.dbf"), "nieuw");
        testutil::writeFile(bron + QStringLiteral("/sub/foto.bmp"), QByteArray(300000, 'x'));
        testutil::writeFile(doel + QStringLiteral("/outputs.dbf"), "oud");
    }
    QStringList entries(const QString& dir) const
    {
        // Hidden entries are included and the list is sorted by name, so comparisons against
        // literal lists are deterministic.
        return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    testutil::TempDir root;
    QString bron, doel;
};

TEST_F(BackupTest, AnExistingFileIsKeptAndTheCopyGetsTheNextFreeName)
{
    startWithProject();
    Tbackup* b = forms().backup;
    b->bron->setText(bron);
    b->doel->setText(doel);
    b->startcopyClick();
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(u'|').toStdString();
    // The existing target file is never overwritten. The new copy goes beside it under the first
    // free name.
    EXPECT_EQ(testutil::readFile(doel + QStringLiteral("/outputs.dbf")), QByteArray("oud"));
    EXPECT_EQ(testutil::readFile(doel + QStringLiteral("/outputs - Kopie.dbf")), QByteArray("nieuw"));
    EXPECT_EQ(testutil::readFile(doel + QStringLiteral("/sub/foto.bmp")), QByteArray(300000, 'x'));
    // Once more: nothing of the first backup is overwritten.
    b->startcopyClick();
    // On the second run, outputs.dbf and "outputs - Kopie.dbf" are both taken, so "(2)" is added.
    // The existing folder sub is treated like a name without an extension and becomes "sub -
    // Kopie".
    EXPECT_EQ(entries(doel), (QStringList{"outputs - Kopie (2).dbf", "outputs - Kopie.dbf", "outputs.dbf", "sub",
                                          "sub - Kopie"}));
    EXPECT_EQ(testutil::readFile(doel + QStringLiteral("/sub - Kopie/foto.bmp")), QByteArray(300000, 'x'));
}

TEST_F(BackupTest, AFailedWriteSaysCopyFailedAndLeavesNoPartialFile)
{
    startWithProject();
    QDir(doel).removeRecursively();
    QDir().mkpath(doel);
    // At 3 << 20 = 3 MiB, the picture is larger than the 1 MiB limit set below, while outputs.dbf
    // stays far under it.
    testutil::writeFile(bron + QStringLiteral("/sub/foto.bmp"), QByteArray(3 << 20, 'y'));
    // Files may not grow beyond 1 MB while the copy runs: the big picture cannot be written.
    std::signal(SIGXFSZ, SIG_IGN);
    // The old limits are kept and only the soft limit rlim_cur is lowered, so setrlimit(&old) can
    // restore them right after the copy. Otherwise the fixture's later file writes would also be
    // capped.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1 << 20;
    setrlimit(RLIMIT_FSIZE, &small);
    Tbackup* b = forms().backup;
    b->bron->setText(bron);
    b->doel->setText(doel);
    b->startcopyClick();
    setrlimit(RLIMIT_FSIZE, &old);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith(QStringLiteral("Copy Failed\n")));
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("foto.bmp")));
    // The failed picture must be removed, leaving the target's sub folder empty.
    EXPECT_EQ(entries(doel + QStringLiteral("/sub")), QStringList());
}

TEST_F(BackupTest, ACancelLeavesNoPartialFile)
{
    testutil::writeFile(bron + QStringLiteral("/sub/foto.bmp"), QByteArray(3 << 20, 'y'));
    int calls = 0;
    // Run without starting the program. The callback returns true on its first call and false on
    // its second, since ++calls < 2 makes 1 < 2 true and 2 < 2 false. The copy therefore stops
    // during the second report and must name the file it was working on.
    const backup::Result r = backup::copyFolder(bron, doel, [&](qint64, qint64, const QString&) { return ++calls < 2; });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cancelled);
    EXPECT_TRUE(r.failedFile.endsWith(QStringLiteral("foto.bmp")));
    EXPECT_EQ(entries(doel + QStringLiteral("/sub")), QStringList());
}

TEST_F(BackupTest, ASourceChangedWhileCopiedIsCopiedAgainOrReported)
{
    const QString foto = bron + QStringLiteral("/sub/foto.bmp");
    // Changed once: the second copy is the new content.
    bool changed = false;
    // The source picture changes during its first progress report only. The copy notices the
    // change and tries again, and the second try carries the new content.
    backup::Result r = backup::copyFolder(bron, doel, [&](qint64, qint64, const QString& file) {
        if (file == foto && !changed) {
            changed = true;
            testutil::writeFile(foto, "anders");
        }
        return true;
    });
    EXPECT_TRUE(r.ok) << r.reason.toStdString();
    EXPECT_EQ(testutil::readFile(doel + QStringLiteral("/sub/foto.bmp")), QByteArray("anders"));
    // Changed at every try: reported, no file left behind.
    QDir(doel + QStringLiteral("/sub")).removeRecursively();
    int n = 0;
    // Every report for the picture writes a new number into it, so every try sees a change. The
    // copy gives up, gives a reason, and leaves no partial file.
    r = backup::copyFolder(bron, doel, [&](qint64, qint64, const QString& file) {
        if (file == foto)
            testutil::writeFile(foto, QByteArray::number(++n));
        return true;
    });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.reason.contains(QStringLiteral("veranderde")));
    EXPECT_EQ(entries(doel + QStringLiteral("/sub")), QStringList());
}

TEST_F(BackupTest, TargetInsideTheSourceOrNoSourceIsRefusedFirst)
{
    startWithProject();
    Tbackup* b = forms().backup;
    struct Case {
        QString bron, doel;
        const char* starts;
    };
    // Covers a target below the source, a target equal to the source, and a source path with ".."
    // that resolves to the same folder (so paths are compared after resolving). It also covers an
    // empty source and a source that does not exist. Each case must give exactly one message, with
    // the expected start.
    const QList<Case> cases = {
        {bron, bron + QStringLiteral("/sub/kopie"), "De doelmap"},
        {bron, bron, "De doelmap"},
        {bron + QStringLiteral("/../bron"), bron + QStringLiteral("/x"), "De doelmap"},
        {QString(), doel, "Er is geen bronmap"},
        {root.file(QStringLiteral("nergens")), doel, "De bronmap"},
    };
    for (const Case& c : cases) {
        ui->messages.clear();
        b->bron->setText(c.bron);
        b->doel->setText(c.doel);
        b->startcopyClick();
        ASSERT_EQ(ui->messages.size(), 1) << c.doel.toStdString();
        EXPECT_TRUE(ui->messages[0].text.startsWith(QLatin1String(c.starts))) << ui->messages[0].text.toStdString();
    }
    // None of the refused runs may have created a folder or copied anything.
    EXPECT_FALSE(QFileInfo::exists(bron + QStringLiteral("/sub/kopie")));
    EXPECT_FALSE(QFileInfo::exists(bron + QStringLiteral("/x")));
    EXPECT_EQ(entries(doel), QStringList{"outputs.dbf"});
}

TEST_F(BackupTest, ChoosersOpenAtTheSourceAndMakeATypedFolderAfterAQuestion)
{
    startWithProject();
    Tbackup* b = forms().backup;
    b->bron->setText(bron);
    const QString nieuw = root.file(QStringLiteral("nieuw/map"));
    // folderAnswers supplies the chooser's pick, a folder that does not exist yet. answers
    // supplies Yes to the question whether to make it.
    ui->folderAnswers = {nieuw};
    ui->answers = {ui::Yes};
    b->SpeedButton1Click();
    EXPECT_EQ(b->doel->text(), nieuw);
    EXPECT_TRUE(QFileInfo(nieuw).isDir());
    // The only message is that question.
    EXPECT_EQ(ui->messages.size(), 1);
    ui->folderAnswers = {root.file(QStringLiteral("ander"))};
    // Answering No keeps the old source text and makes no folder.
    ui->answers = {ui::No};
    b->SpeedButton3Click();
    EXPECT_EQ(b->bron->text(), bron);
    EXPECT_FALSE(QFileInfo::exists(root.file(QStringLiteral("ander"))));
}

TEST(BackupNames, NextFreeName)
{
    testutil::TempDir d;
    // A free name is returned unchanged. Otherwise " - Kopie" goes before the last extension, and
    // then " - Kopie (2)" once that is taken too. A name that starts with a dot, or has no dot,
    // gets the suffix at its end.
    EXPECT_EQ(backup::freeName(d.path(), QStringLiteral("a.txt")), QStringLiteral("a.txt"));
    testutil::writeFile(d.file(QStringLiteral("a.txt")), "1");
    EXPECT_EQ(backup::freeName(d.path(), QStringLiteral("a.txt")), QStringLiteral("a - Kopie.txt"));
    testutil::writeFile(d.file(QStringLiteral("a - Kopie.txt")), "1");
    EXPECT_EQ(backup::freeName(d.path(), QStringLiteral("a.txt")), QStringLiteral("a - Kopie (2).txt"));
    testutil::writeFile(d.file(QStringLiteral(".ini")), "1");
    EXPECT_EQ(backup::freeName(d.path(), QStringLiteral(".ini")), QStringLiteral(".ini - Kopie"));
    testutil::writeFile(d.file(QStringLiteral("README")), "1");
    EXPECT_EQ(backup::freeName(d.path(), QStringLiteral("README")), QStringLiteral("README - Kopie"));
}

// ---- menu bar ----------------------------------------------------------------------------------

TEST_F(ToolsTest, MenuBarColourChoiceChecksOneItemAndIsStored)
{
    startWithProject();
    Tmenu1* b = forms().menu1;
    b->te2Click();
    // The colour items act as a group: after te2 then te3, only te3 is checked and "3" is stored
    // under graphscreens/te.
    b->te3Click();
    EXPECT_FALSE(b->te1->isChecked());
    EXPECT_FALSE(b->te2->isChecked());
    EXPECT_TRUE(b->te3->isChecked());
    EXPECT_EQ(IniFile(vtlIni()).readString("graphscreens", "te"), QStringLiteral("3"));
    b->ac2Click();
    EXPECT_EQ(b->actiefKleur(), QColor(Qt::white));
    b->ag2Click();
    // The chosen background also becomes the Window colour of the main window's GroupBox7.
    EXPECT_EQ(b->achtergrondKleur(), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(m->GroupBox7->palette().color(QPalette::Window), QColor(0xA6, 0xCA, 0xF0));
}

TEST_F(ToolsTest, MenuBarSettingsAtActivation)
{
    startWithProject();
    Tmenu1* b = forms().menu1;
    // The screen's free area is read so the bar's edge can be compared against it after
    // positioning.
    const QRect area = b->screen()->availableGeometry();
    IniFile ini(vtlIni());
    ini.writeString("graphscreens", "pos", "2");
    ini.writeString("graphscreens", "te", "2");
    // pos 2 places the bar at the bottom with mo checked, and te 2 gives blue text. ag 7 matches
    // no colour, so the default stays.
    ini.writeString("graphscreens", "ag", "7");
    b->Show();
    EXPECT_TRUE(b->mo->isChecked());
    EXPECT_FALSE(b->mb->isChecked());
    EXPECT_EQ(b->geometry().bottom(), area.bottom());
    EXPECT_EQ(b->tekstKleur(), QColor(0, 0, 255));
    EXPECT_EQ(b->achtergrondKleur(), QColor(Qt::black));   // 7 keeps the default
    ini.writeString("graphscreens", "pos", "1");
    // Activation rereads pos, so switching the stored value to 1 moves the bar to the top and
    // checks mb.
    b->FormActivate();
    EXPECT_TRUE(b->mb->isChecked());
    EXPECT_EQ(b->geometry().top(), area.top());
    // startClick places GroupBox7 at the main window's origin and makes it visible.
    b->startClick();
    EXPECT_EQ(m->GroupBox7->pos(), QPoint(0, 0));
    EXPECT_TRUE(m->GroupBox7->isVisibleTo(m));
}

// ---- picture migration -----------------------------------------------------------------------

TEST_F(ToolsTest, MigrationReducesPictureNamesToBareFileNamesInAllFiveFields)
{
    startWithProject();
    Forms& f = forms();
    struct Row {
        TTable* table;
        QStringList fields;
    };
    // Four tables carry the five picture fields. grafoutputs' Table1 has two of them.
    const QList<Row> rows = {{f.conf_lamp->Table1, {"Rubriek8"}},
                             {f.grafoutputs->Table1, {"glyphon", "glyphoff"}},
                             {f.grafoutputs->Table2, {"tekening"}},
                             {f.toeg_scre_data->Table1, {"tekening"}}};
    for (const Row& r : rows) {
        m->tabelopenen(r.table);
        // The stored forms are a Windows path, a bare name, a drive-relative name and a Unix path.
        // Each must reduce to its last component.
        for (const QString& stored : {QStringLiteral("C:\\Vantrel\\Tekeningen\\klok.bmp"), QStringLiteral("dimmer.bmp"),
                                      QStringLiteral("D:fev.bmp"), QStringLiteral("/home/x/leeg.bmp")}) {
            r.table->Append();
            for (const QString& field : r.fields)
                r.table->FieldByName(field).setAsString(stored);
            r.table->Post();
        }
        r.table->Close();   // the migration opens what it needs
    }
    f.migratie->tekeningenClick();
    // The files are read back outside the program with dbfread in cp1252, in the field order
    // listed, and printed as one JSON list per field.
    const QString script = QStringLiteral(
        "import sys, json, dbfread\n"
        "out = []\n"
        "for name, field in [('outputs.dbf','RUBRIEK8'),('grafout.dbf','GLYPHON'),('grafout.dbf','GLYPHOFF'),"
        "('graftree.dbf','TEKENING'),('graf_touch.dbf','TEKENING')]:\n"
        "    out.append([r[field] for r in dbfread.DBF(sys.argv[1] + '/' + name, encoding='cp1252')])\n"
        "print(json.dumps(out))\n");
    int code = -1;
    // The project folder is passed as argv[1], and the exit code must be 0 for the output to
    // count.
    const QByteArray json = testutil::runPython(script, {projectsDir() + m->projectnaam}, &code);
    ASSERT_EQ(code, 0);
    const QByteArray expected = "[\"klok.bmp\", \"dimmer.bmp\", \"fev.bmp\", \"leeg.bmp\"]";
    // Five identical lists, one per field, each in the order of the appended records.
    EXPECT_EQ(json.trimmed(), "[" + expected + ", " + expected + ", " + expected + ", " + expected + ", " + expected + "]");
}

TEST_F(ToolsTest, StandardPicturesAreCopiedWithoutOverwriting)
{
    startWithProject();
    const QString schermen = projectFile("Schermen");
    QDir().mkpath(schermen);
    // The standard pictures go to the folder named in the configuration, and standtek shows it
    // with a trailing backslash.
    forms().Config->projpics->setText(schermen);
    // The program folder's Picture/afb holds the standard pictures, and Picture/Schermen holds a
    // screen picture that is also copied.
    QDir().mkpath(prog.file(QStringLiteral("Picture/afb")));
    QDir().mkpath(prog.file(QStringLiteral("Picture/Schermen")));
    testutil::writeFile(prog.file(QStringLiteral("Picture/afb/klok.bmp")), "standaard klok");
    testutil::writeFile(prog.file(QStringLiteral("Picture/afb/fev.bmp")), "standaard fev");
    testutil::writeFile(prog.file(QStringLiteral("Picture/Schermen/scherm1.bmp")), "scherm");
    testutil::writeFile(schermen + QStringLiteral("/klok.bmp"), "eigen klok");
    Tmigratie* w = forms().migratie;
    w->Show();
    EXPECT_EQ(w->standtek->text(), schermen + QStringLiteral("\\"));
    w->afbeeldingen[0]->setChecked(false);   // fev.bmp
    w->kopieerClick();
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(u'|').toStdString();
    // An existing file of the same name is left as it was.
    EXPECT_EQ(testutil::readFile(schermen + QStringLiteral("/klok.bmp")), QByteArray("eigen klok"));
    EXPECT_EQ(testutil::readFile(schermen + QStringLiteral("/scherm1.bmp")), QByteArray("scherm"));
    // The unchecked picture is not copied.
    EXPECT_FALSE(QFile::exists(schermen + QStringLiteral("/fev.bmp")));
    // Button3 clears every picture choice, and Button4 sets them all again.
    w->Button3Click();
    for (QCheckBox* c : w->afbeeldingen)
        EXPECT_FALSE(c->isChecked());
    w->Button4Click();
    for (QCheckBox* c : w->afbeeldingen)
        EXPECT_TRUE(c->isChecked());
}

TEST(MigrationNames, BareFileName)
{
    // Everything up to the last '/', '\' or drive colon is removed. A bare name stays as it is,
    // and an empty string stays empty.
    EXPECT_EQ(bareFileName(QStringLiteral("C:\\Vantrel\\Tekeningen\\klok.bmp")), QStringLiteral("klok.bmp"));
    EXPECT_EQ(bareFileName(QStringLiteral("C:klok.bmp")), QStringLiteral("klok.bmp"));
    EXPECT_EQ(bareFileName(QStringLiteral("a/b\\c.bmp")), QStringLiteral("c.bmp"));
    EXPECT_EQ(bareFileName(QStringLiteral("klok.bmp")), QStringLiteral("klok.bmp"));
    EXPECT_EQ(bareFileName(QString()), QString());
}

// ---- tips and contact --------------------------------------------------------------------------

TEST_F(ToolsTest, TipsChoiceDecidesWhetherTheConfirmShowsThemAgain)
{
    startWithProject();
    const QString ps = projectFile("ProjSett.ini");
    // Tips are not switched off (Trics=0) and the stored version is older than the program's.
    testutil::writeFile(ps, "[Pics]\r\nconvert=1\r\n[Tips]\r\nTrics=0\r\nVernr=3.1\r\n");
    TConfig* cfg = forms().Config;
    cfg->configstartClick();
    // Saving the configuration is what shows the tips window.
    cfg->bewarenClick();
    Treadme* r = forms().readme;
    ASSERT_TRUE(r->isVisible());
    r->CheckBox1->setChecked(true);
    // With the box checked, the OK button hides the window, writes Trics=1 and stores the
    // program's version.
    r->BitBtn1Click();
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(IniFile(ps).readString("Tips", "Trics"), QStringLiteral("1"));
    EXPECT_EQ(IniFile(ps).readString("Tips", "vernr"), QStringLiteral("3.2"));
    cfg->configstartClick();
    cfg->bewarenClick();
    // With Trics=1, saving again no longer shows the tips.
    EXPECT_FALSE(r->isVisible());

    // Even with the stored version now equal to the program's, Trics=0 alone brings the tips back.
    IniFile(ps).writeString("Tips", "Trics", "0");
    cfg->configstartClick();
    cfg->bewarenClick();
    EXPECT_TRUE(r->isVisible());
    r->CheckBox1->setChecked(false);
    r->BitBtn1Click();
    // An unchecked box leaves Trics at 0.
    EXPECT_EQ(IniFile(ps).readString("Tips", "Trics"), QStringLiteral("0"));
    // The picture opens the program folder's nieuwesoft.htm maximised.
    r->Image2Click();
    ASSERT_FALSE(shellRec.requests.isEmpty());
    EXPECT_EQ(shellRec.requests.last().target, m->programmamap + QStringLiteral("nieuwesoft.htm"));
    EXPECT_EQ(shellRec.requests.last().show, shell::Show::Maximized);
}

TEST_F(ToolsTest, ContactShowsTheVersionAndOpensTheMakersLinks)
{
    startWithProject();
    m->About1->trigger();
    TContact* c = forms().Contact;
    // The contact window is the only window shown modally.
    EXPECT_EQ(ui->modalShown, QList<QWidget*>{c});
    EXPECT_TRUE(c->versie->text().endsWith(QStringLiteral("3.2")));
    // Label2 gives a mail request and Label1 opens the website, in that order in the recorder.
    c->Label2Click();
    c->Label1Click();
    ASSERT_EQ(shellRec.requests.size(), 2);
    EXPECT_EQ(shellRec.requests[0].type, shell::Request::Mail);
    EXPECT_TRUE(shellRec.requests[0].target.startsWith(QStringLiteral("mailto:")));
    EXPECT_EQ(shellRec.requests[1].target, maker::kWebsite);
}

TEST_F(ToolsTest, EveryToolOpensFromItsMenuItemOrStartMenuLabel)
{
    startWithProject();
    Forms& f = forms();
    // Three menu actions and three start-menu labels must together open all six windows checked
    // below.
    m->Reservekopiemaken1->trigger();
    m->invullendosieropties1->trigger();
    m->estvenster1->trigger();
    for (QLabel* label : {m->Label10, m->Label11, m->Label13})
        QTest::mouseClick(label, Qt::LeftButton);
    for (QWidget* w : std::initializer_list<QWidget*>{f.backup, f.dosier_opties, f.testlijnen, f.mail, f.uitlees,
                                                      f.migratie})
        EXPECT_TRUE(w->isVisible()) << w->windowTitle().toStdString();
    EXPECT_EQ(f.mail->windowTitle(), QStringLiteral("Email"));
    // Opening the dossier window from the menu loads the current project's file.
    EXPECT_EQ(f.dosier_opties->Label1->text(), projectFile("dosgeg.ini"));
}

} // namespace
} // namespace apptest
