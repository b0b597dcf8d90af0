// Projects: creating, opening, the tables of a project, the recent projects and saving.
#include "app_fixture.h"

#include <QAction>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimer>

namespace apptest {
namespace {

using ProjectTest = AppFixture;

struct TableLayout {
    const char* file;
    int fields;
    int recordLength;
};

// The tables of a new project: field count and record length (deletion flag included).
const TableLayout kNewProjectTables[] = {
    {"inputs.dbf", 29, 316},    {"qor.dbf", 17, 188},       {"outlogic.dbf", 20, 221},
    {"disptouch.dbf", 20, 221}, {"outputs.dbf", 32, 505},   {"graftree.dbf", 2, 126},
    {"mail.dbf", 9, 410},       {"axisout.dbf", 13, 94},    {"Inpmod.dbf", 6, 64},
    {"adaptor.dbf", 6, 79},     {"rc5.dbf", 10, 140},       {"axis.dbf", 12, 144},
    {"toets.dbf", 14, 179},     {"klok.dbf", 25, 166},      {"graf_touch.dbf", 30, 651},
    {"knop_touch.dbf", 32, 205}, {"muziek.dbf", 60, 465},   {"klokdisp.dbf", 31, 206},
    {"zoekadres.dbf", 12, 134}, {"grafout.dbf", 17, 254},
};

uint16_t le16(const QByteArray& b, int at)
{
    return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}

// Creating a project runs entirely from one FormActivate. The named project "Oud" has no folder,
// so the file dialog takes the queued answer Villa.vtl, and the program then asks for its end
// instead of going on.
TEST_F(ProjectTest, CreatingVillaWritesFolderProjectFileAllTablesAndEndsTheProgram)
{
    namesProject(QStringLiteral("Oud"));  // its folder does not exist: the dialog opens
    Tmainform* m = start();
    // Counts the end requests, so the test can check that creating the project emits exactly one.
    QSignalSpy ended(m, &Tmainform::programEndRequested);
    ui->fileAnswers << projectsDir() + QStringLiteral("Villa.vtl");
    m->FormActivate();

    const QString folder = projectsDir() + QStringLiteral("Villa");
    ASSERT_TRUE(QDir(folder).exists());
    // The project file beside the folder holds the projects folder, without a line end.
    EXPECT_EQ(testutil::readFile(projectsDir() + QStringLiteral("Villa.vtl")), projectsDir().toUtf8());
    IniFile ini(vtlIni());
    EXPECT_EQ(ini.readString("path", "files"), projectsDir());
    EXPECT_EQ(ini.readString("path", "project"), QStringLiteral("Villa"));
    // The only question is the one of qor.dbf.
    EXPECT_EQ(ui->texts(), QStringList{folder + QStringLiteral("/qor.dbf   Aanmaken nieuwe database?")});
    EXPECT_TRUE(m->closeRequested());
    EXPECT_EQ(ended.count(), 1);
    // The settings window is not shown: the program is ending.
    EXPECT_TRUE(ui->modalShown.isEmpty());

    // Exactly the 20 tables, each an empty dBASE III table of its layout.
    QStringList files = QDir(folder).entryList(QDir::Files);
    // Exactly 20 files, one per entry of kNewProjectTables; a stray extra file would fail here
    // before the per-table checks.
    EXPECT_EQ(files.size(), 20) << files.join(",").toStdString();
    for (const TableLayout& t : kNewProjectTables) {
        SCOPED_TRACE(t.file);
        const QByteArray b = testutil::readFile(folder + QStringLiteral("/") + QLatin1String(t.file));
        // An empty dBASE III table is a 32-byte file header, one 32-byte descriptor per field and
        // one terminator byte. For adaptor.dbf that is 32 * 6 + 33 = 225 bytes, with no records
        // after it.
        const int header = 32 * t.fields + 33;
        // The size is exactly the header, so no record and no trailing byte may follow; the ASSERT
        // stops this table's checks early, because the offset reads below need the bytes to exist.
        ASSERT_EQ(b.size(), header);
        // The first eight bytes must match a fixed prefix, so every new table carries the same
        // leading header bytes.
        EXPECT_EQ(b.left(8), QByteArray("\x03\x5F\x0C\x1C\x00\x00\x00\x00", 8));
        // Bytes 8 to 9 hold the header length and must agree with the size computed above.
        EXPECT_EQ(le16(b, 8), header);
        // Bytes 10 to 11 hold the record length. For inputs.dbf this is 316: the field lengths
        // plus one deletion-flag byte.
        EXPECT_EQ(le16(b, 10), t.recordLength);
        // The 20 bytes that close the 32-byte file header must all be zero.
        EXPECT_EQ(b.mid(12, 20), QByteArray(20, '\0'));
        // The last byte is the header terminator; with zero fields this would still be the 33rd
        // byte.
        EXPECT_EQ(b.back(), '\x0D');
    }

    // An independent reader sees every layout.
    const QString script = QStringLiteral(
        "import sys, json, dbfread\n"
        "out = {}\n"
        "for p in sys.argv[1:]:\n"
        "    t = dbfread.DBF(p, load=True)\n"
        "    out[p.split('/')[-1]] = [len(t.fields), 1 + sum(f.length for f in t.fields), len(t.records),"
        " [f.name for f in t.fields]]\n"
        "print(json.dumps(out))\n");
    // All 20 paths go to one Python run, which prints a single JSON object keyed by file name.
    QStringList args;
    for (const TableLayout& t : kNewProjectTables)
        args << folder + QStringLiteral("/") + QLatin1String(t.file);
    // Starts at -1 so that a run that never sets the exit code still fails the assert on the next
    // line but one.
    int code = -1;
    const QJsonObject seen = QJsonDocument::fromJson(testutil::runPython(script, args, &code)).object();
    ASSERT_EQ(code, 0);
    for (const TableLayout& t : kNewProjectTables) {
        // Each value holds [field count, 1 + sum of field lengths, record count, field names],
        // matching the list the script builds.
        const QJsonArray a = seen.value(QLatin1String(t.file)).toArray();
        EXPECT_EQ(a.at(0).toInt(), t.fields) << t.file;
        EXPECT_EQ(a.at(1).toInt(), t.recordLength) << t.file;
        EXPECT_EQ(a.at(2).toInt(), 0) << t.file;
    }
    // ACTIEAAN_AF has eleven characters; the reader must see the name whole, not cut to ten.
    EXPECT_TRUE(seen.value("klok.dbf").toArray().at(3).toArray().contains(QStringLiteral("ACTIEAAN_AF")));

    // The next start opens the new project.
    restart();
    // Answers are taken in queue order; this single No answers the one question the second start
    // asks.
    ui->answers << ui::No;  // picture migration
    forms().mainform->FormActivate();
    EXPECT_EQ(forms().mainform->windowTitle(),
              QStringLiteral("Vantrel Configuratie 3.2  -  ") + projectsDir() + QStringLiteral("Villa"));
    EXPECT_EQ(forms().mainform->eersteactivering, 0);
    // Every table the forms open must be active once the new project is loaded.
    for (TTable* t : openedTables())
        EXPECT_TRUE(t->Active()) << t->TableName.toStdString();
    EXPECT_FALSE(forms().mainform->closeRequested());
}

// Choosing an existing project must not create tables or a project file. The project named in
// vtl.ini, "Weg", does not exist, so the open dialog is shown and takes the queued file name.
TEST_F(ProjectTest, ChoosingAnExistingProjectOpensItWithoutCreatingAnything)
{
    makeProject(QStringLiteral("Huis"));
    // Records the table files before opening, so the only difference allowed afterwards is
    // ProjSett.ini.
    const QStringList before = QDir(projectsDir() + "Huis").entryList(QDir::Files);
    namesProject(QStringLiteral("Weg"));
    Tmainform* m = start();
    // The chosen file need not exist; its content is never read. ".ppr" works alike.
    ui->fileAnswers << projectsDir() + QStringLiteral("Huis.ppr");
    ui->answers << ui::No;  // picture migration
    m->FormActivate();
    EXPECT_EQ(m->projectnaam, QStringLiteral("Huis"));
    EXPECT_EQ(m->projectenmap, projectsDir());
    EXPECT_EQ(m->eersteactivering, 0);
    // The .vtl file is not written when opening an existing folder.
    EXPECT_FALSE(QFile::exists(projectsDir() + QStringLiteral("Huis.vtl")));
    QStringList expected = before + QStringList{QStringLiteral("ProjSett.ini")};
    // Both lists are sorted because entryList order alone does not make the comparison stable.
    expected.sort();
    QStringList after = QDir(projectsDir() + "Huis").entryList(QDir::Files);
    after.sort();
    EXPECT_EQ(after, expected);
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Vantrel Configuratie 3.2  -  ") + projectsDir() + "Huis");
    // The settings window follows, modally.
    ASSERT_EQ(ui->modalShown.size(), 1);
    EXPECT_EQ(ui->modalShown[0], forms().Config);
    for (TTable* t : openedTables())
        EXPECT_TRUE(t->Active()) << t->TableName.toStdString();
    IniFile ini(vtlIni());
    EXPECT_EQ(ini.readString("path", "project"), QStringLiteral("Huis"));
    // The filter is checked in the pipe-separated form the program passes to the file request.
    EXPECT_EQ(ui->fileRequests.at(0).filter, QStringLiteral("VTL Files|*.vtl|Other Files|*.ppr"));
}

TEST_F(ProjectTest, DialogTitlesOfNewAndOpen)
{
    namesProject(QStringLiteral("Weg"));
    Tmainform* m = start();
    m->NieuwProject1Click();
    m->OpenItemClick();
    ASSERT_EQ(ui->fileRequests.size(), 2);
    EXPECT_EQ(ui->fileRequests[0].title, QStringLiteral("Maak een nieuw project aan."));
    EXPECT_EQ(ui->fileRequests[1].title, QStringLiteral("Open een bestaand project."));
    // Only the first (new project) request has its initial folder checked; it is the projects
    // folder.
    EXPECT_EQ(ui->fileRequests[0].initialDir, projectsDir());
}

TEST_F(ProjectTest, MissingMailTableIsAskedAndCreatedMissingInputsPassedOver)
{
    // The list names the tables that makeProject leaves out, so this project lacks mail.dbf and
    // inputs.dbf.
    makeProject(QStringLiteral("Villa"), {QStringLiteral("mail.dbf"), QStringLiteral("inputs.dbf")});
    namesProject(QStringLiteral("Villa"));
    Tmainform* m = start();
    // Yes answers the mail.dbf question and No the picture migration, in that order.
    ui->answers << ui::Yes << ui::No;  // mail.dbf, picture migration
    m->FormActivate();
    const QString folder = projectsDir() + QStringLiteral("Villa");
    ASSERT_GE(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, folder + QStringLiteral("/mail.dbf   Aanmaken nieuwe database?"));
    EXPECT_EQ(ui->messages[0].kind, ui::Kind::Warning);
    EXPECT_EQ(ui->messages[0].buttons, ui::Yes | ui::No);
    EXPECT_EQ(countContaining(ui->texts(), QStringLiteral("Aanmaken nieuwe database?")), 1);
    // The created mail table is the empty nine-field layout: 32 * 9 + 33 = 321 bytes.
    EXPECT_EQ(testutil::readFile(folder + QStringLiteral("/mail.dbf")).size(), 32 * 9 + 33);
    EXPECT_TRUE(forms().mail->Table1->Active());
    // inputs.dbf is never asked about. Its table stays closed and no file is created, yet
    // activation still completes.
    EXPECT_FALSE(forms().Proinp->Table1->Active());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/inputs.dbf")));
    EXPECT_EQ(m->eersteactivering, 0);
}

// Creators of tables without which the program cannot go on end it whatever the answer; the
// others open their table, which fails after No.
TEST_F(ProjectTest, PerTableCreatorsAfterNo)
{
    // creator is the Tmainform click handler under test. asked is the file name as the question
    // spells it, and ends tells whether No must end the program.
    struct Case {
        void (Tmainform::*creator)();
        const char* asked;
        bool ends;
    };
    const Case cases[] = {
        {&Tmainform::outputs1Click, "outputs.dbf", true},
        {&Tmainform::axis1Click, "axis.dbf", true},
        {&Tmainform::outlogic1Click, "outlogic.dbf", true},
        {&Tmainform::klok1Click, "Klok.dbf", false},
        {&Tmainform::infrarood1Click, "rc5.dbf", false},
        {&Tmainform::graftreeaanmakenClick, "graftree.dbf", false},
    };
    // All six tables are left out, so every creator finds its table missing and asks.
    makeProject(QStringLiteral("P"), {"outputs.dbf", "axis.dbf", "outlogic.dbf", "klok.dbf",
                                      "rc5.dbf", "graftree.dbf"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        Tmainform* m = start();
        // The project is set directly on the form, so the creators run without FormActivate.
        m->projectenmap = projectsDir();
        m->projectnaam = QStringLiteral("P");
        ui->messages.clear();
        ui->answers = {ui::No};
        // guarded reports whether the handler ran to its end without failing; a failed table open
        // returns false.
        const bool ok = ui::guarded([&] { (m->*c.creator)(); });
        ASSERT_FALSE(ui->messages.isEmpty());
        EXPECT_EQ(ui->messages[0].text,
                  projectsDir() + QStringLiteral("P/") + QLatin1String(c.asked) + QStringLiteral("   Aanmaken nieuwe database?"));
        EXPECT_EQ(m->closeRequested(), c.ends);
        // Ending is not a failure; opening the missing table is.
        EXPECT_EQ(ok, c.ends);
        // The question may use another case ("Klok.dbf"), so the file check lowers it to the name
        // on disk.
        EXPECT_FALSE(QFile::exists(projectsDir() + QStringLiteral("P/") + QString::fromLatin1(c.asked).toLower()));
        // Each case needs fresh forms, because an ending case leaves the main form with its close
        // requested.
        Forms::destroy();
    }
}

TEST_F(ProjectTest, CreatorsWriteTheirOwnLayoutsAndOpenTheTable)
{
    makeProject(QStringLiteral("P"), {"axis.dbf", "klok.dbf", "grafout.dbf"});
    Tmainform* m = start();
    m->projectenmap = projectsDir();
    m->projectnaam = QStringLiteral("P");
    m->klok1Click();
    m->grafdbaanmakenClick();
    EXPECT_TRUE(forms().klok_dom->Table1->Active());
    EXPECT_TRUE(forms().grafoutputs->Table1->Active());
    const QByteArray klok = testutil::readFile(projectsDir() + "P/klok.dbf");
    // The klok creator writes 24 fields with record length 160, not the 25 fields and 166 bytes of
    // a new project.
    EXPECT_EQ(klok.size(), 32 * 24 + 33);
    EXPECT_EQ(le16(klok, 10), 160);
    const QByteArray grafout = testutil::readFile(projectsDir() + "P/grafout.dbf");
    // "type" before "onoff": the 14th and 15th fields change places.
    EXPECT_EQ(grafout.mid(32 + 32 * 13, 4), QByteArray("TYPE"));
    EXPECT_EQ(grafout.mid(32 + 32 * 14, 5), QByteArray("ONOFF"));
    EXPECT_EQ(le16(grafout, 10), 254);
    m->axis1Click();
    // The axis creator writes record length 143, where a new project gets 144.
    EXPECT_EQ(le16(testutil::readFile(projectsDir() + "P/axis.dbf"), 10), 143);
    // Even after writing its table, the axis creator leaves the program asking for its end.
    EXPECT_TRUE(m->closeRequested());
}

TEST_F(ProjectTest, GroupSortTargetIsWrittenByFullPathWithoutQuestion)
{
    makeProject(QStringLiteral("P"));
    Tmainform* m = start();
    m->projectenmap = projectsDir();
    m->projectnaam = QStringLiteral("P");
    // Moves the current folder to the program folder, so a relative outputs1.dbf would land there.
    // The compare below only passes if the file in the project folder was written.
    QDir::setCurrent(prog.path());
    // An existing target is overwritten without a question, which the empty message list confirms.
    testutil::writeFile(projectsDir() + "P/outputs1.dbf", "old");
    m->outputs2Click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(testutil::readFile(projectsDir() + "P/outputs1.dbf"),
              testutil::readFile(projectsDir() + "P/outputs.dbf"));
}

TEST_F(ProjectTest, SavingTwiceLeavesAllTablesOpenAndClosingLeavesGraftreeOpen)
{
    makeProject(QStringLiteral("Villa"));
    namesProject(QStringLiteral("Villa"));
    Tmainform* m = start();
    ui->answers << ui::No;
    m->FormActivate();
    m->SaveItemClick();
    m->SaveItemClick();
    for (TTable* t : openedTables())
        EXPECT_TRUE(t->Active()) << t->TableName.toStdString();
    m->DBsluitenClick();
    for (TTable* t : openedTables())
        EXPECT_EQ(t->Active(), t == forms().grafoutputs->Table2) << t->TableName.toStdString();
}

TEST_F(ProjectTest, ClosingTheMainWindowClosesTheProjectTablesAndRequestsTheEnd)
{
    makeProject(QStringLiteral("Villa"));
    namesProject(QStringLiteral("Villa"));
    Tmainform* m = start();
    ui->answers << ui::No;
    m->FormActivate();
    ASSERT_TRUE(forms().conf_lamp->Table1->Active());
    QSignalSpy ended(m, &Tmainform::programEndRequested);
    m->ExitItemClick();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(m->closeRequested());
    // Ending also stops the main form's Timer2 and the grafoutputs timer.
    EXPECT_FALSE(m->Timer2->isActive());
    EXPECT_FALSE(forms().grafoutputs->Timer1->isActive());
    EXPECT_FALSE(forms().conf_lamp->Table1->Active());
    EXPECT_FALSE(forms().mail->Table1->Active());
    // A second close does nothing more.
    m->close();
    // A second close must not emit the end request again.
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(ProjectTest, RecentProjects)
{
    makeProject(QStringLiteral("A"));
    makeProject(QStringLiteral("B"));
    namesProject(QStringLiteral("A"));
    IniFile ini(vtlIni());
    ini.writeString("Recent", "dir1", projectsDir());
    ini.writeString("Recent", "pro1", "B");
    ini.writeString("Recent", "dir2", projectsDir());
    ini.writeString("Recent", "pro2", "Weg");
    Tmainform* m = start();
    // Two queued No answers cover the questions this start may ask.
    ui->answers << ui::No << ui::No;
    m->FormActivate();
    ASSERT_EQ(m->projectnaam, QStringLiteral("A"));
    // The captions show the list as it was read.
    EXPECT_EQ(m->Dossier[0]->text(), projectsDir() + QStringLiteral("B"));
    EXPECT_EQ(m->Dossier[1]->text(), projectsDir() + QStringLiteral("Weg"));
    EXPECT_EQ(m->Dossier[2]->text(), QString());

    // A missing project: a warning, the open project stays.
    ui->messages.clear();
    // Weg has no folder, so the click only warns and leaves project A open.
    m->Dossier2Click();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("Het geselecteerde project wordt niet teruggevonden.\n"
                                                   "Selecteer een project via \"Openen project\"."));
    EXPECT_EQ(ui->messages[0].buttons, ui::Ok);
    EXPECT_EQ(m->projectnaam, QStringLiteral("A"));
    // An empty place does nothing.
    ui->messages.clear();
    m->Dossier3Click();
    EXPECT_TRUE(ui->messages.isEmpty());

    // Switching to B: the settings window is shown and confirmed.
    ui->onModal = [](QWidget*) {
        forms().Config->bewarenClick();
        return 0;
    };
    m->Dossier1Click();
    EXPECT_EQ(m->projectnaam, QStringLiteral("B"));
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Vantrel Configuratie 3.2  -  ") + projectsDir() + "B");
    // Switching projects points the tables at B's folder and reopens them.
    EXPECT_EQ(forms().conf_lamp->Table1->DatabaseName, projectsDir() + QStringLiteral("B"));
    EXPECT_TRUE(forms().conf_lamp->Table1->Active());
    IniFile after(vtlIni());
    // The stored list after the switch keeps B twice (first and third), with A second and Weg
    // fourth, so duplicates are not removed.
    EXPECT_EQ(after.readString("Recent", "pro1"), QStringLiteral("B"));
    EXPECT_EQ(after.readString("Recent", "pro2"), QStringLiteral("A"));
    EXPECT_EQ(after.readString("Recent", "pro3"), QStringLiteral("B"));
    EXPECT_EQ(after.readString("Recent", "pro4"), QStringLiteral("Weg"));
}

TEST_F(ProjectTest, RecentItemWithDesignCaptionDoesNothing)
{
    Tmainform* m = start();
    // A recent entry is filled, yet the third item still has its design caption. The click must
    // then show nothing and open nothing.
    forms().Config->recentproject[3] = QStringLiteral("X");
    forms().Config->recentmap[3] = projectsDir();
    ASSERT_EQ(m->Dossier[2]->text(), QStringLiteral("Dossier3"));
    m->Dossier3Click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(ui->modalShown.isEmpty());
    EXPECT_TRUE(m->projectnaam.isEmpty());
}

// A project written by another dBASE tool (python3-dbf; the two tables with eleven-character
// field names by a small writer of the test's own) opens without any question.
TEST_F(ProjectTest, ProjectWrittenByAnotherToolOpensWithoutQuestion)
{
    const QString folder = projectsDir() + QStringLiteral("Ander");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Field layouts in python3-dbf's notation, from the table layouts.
    QJsonObject layouts;
    // Builds one layout string per schema in python3-dbf notation. A field ADRES of type 'c' with
    // length 10 becomes "ADRES C(10)"; numeric fields get ",0" decimals, as in "N(5,0)".
    for (const TableSchema* s : allSchemas()) {
        QStringList parts;
        for (const FieldDef& f : s->fields)
            parts << QStringLiteral("%1 %2(%3%4)")
                         .arg(QLatin1String(f.name))
                         .arg(QChar(QChar::toUpper(char16_t(f.type))))
                         .arg(f.length)
                         .arg(QChar::toUpper(char16_t(f.type)) == u'N' ? QStringLiteral(",0") : QString());
        layouts.insert(QLatin1String(s->fileName), parts.join(QStringLiteral("; ")));
    }
    // Any table with a field name longer than ten characters is written by own_writer. It packs
    // the header and the descriptors by hand, with a record length of 1 plus the field lengths.
    const QString script = QStringLiteral(R"(
import sys, json, struct, dbf
folder, layouts = sys.argv[1], json.loads(sys.argv[2])
def own_writer(path, layout):
    fields = []
    for part in layout.split('; '):
        name, rest = part.split(' ')
        typ, size = rest[0], int(rest[2:-1].split(',')[0])
        fields.append((name.upper().encode('ascii'), typ.encode('ascii'), size))
    header = 32 + 32 * len(fields) + 1
    reclen = 1 + sum(f[2] for f in fields)
    out = struct.pack('<BBBBIHH20x', 3, 124, 1, 15, 0, header, reclen)
    for name, typ, size in fields:
        out += struct.pack('<11sc4xBB14x', name, typ, size, 0)
    out += b'\r\x1a'
    open(path, 'wb').write(out)
for name, layout in layouts.items():
    path = folder + '/' + name
    if any(len(p.split(' ')[0]) > 10 for p in layout.split('; ')):
        own_writer(path, layout)
    else:
        t = dbf.Table(path, layout, dbf_type='db3')
        t.open(dbf.READ_WRITE)
        t.close()
)");
    int code = -1;
    // The layouts travel as compact JSON in the second argument, which the script reads back with
    // json.loads.
    testutil::runPython(script, {folder, QString::fromUtf8(QJsonDocument(layouts).toJson(QJsonDocument::Compact))},
                        &code);
    ASSERT_EQ(code, 0);
    // Spot-checks two tables, one from each writer path, before the program opens them.
    ASSERT_TRUE(QFile::exists(folder + "/klok.dbf"));
    ASSERT_TRUE(QFile::exists(folder + "/outputs.dbf"));

    namesProject(QStringLiteral("Ander"));
    Tmainform* m = start();
    ui->answers << ui::No;  // picture migration
    m->FormActivate();
    // Opening must not ask to create any table, and no message may contain "fout".
    EXPECT_EQ(countContaining(ui->texts(), QStringLiteral("Aanmaken nieuwe database?")), 0)
        << ui->texts().join("\n").toStdString();
    EXPECT_EQ(countContaining(ui->texts(), QStringLiteral("fout")), 0) << ui->texts().join("\n").toStdString();
    for (TTable* t : openedTables())
        EXPECT_TRUE(t->Active()) << t->TableName.toStdString();
    EXPECT_EQ(m->eersteactivering, 0);
}

} // namespace
} // namespace apptest
