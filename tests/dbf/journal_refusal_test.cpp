// A journal or list of renames found in a project folder comes from elsewhere: recovery acts only
// on regular files of that folder, by plain name, and refuses the whole journal otherwise.
#include "dbf/journalformat.h"
#include "dbf/tablechange.h"
#include "dbf/transaction.h"
#include "dbf_fixture.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace vtl;

namespace {

// Each test gets a project folder holding a.dbf with three rows, and a separate victim folder with
// two files that no recovery may touch.
class JournalRefusalTest : public ::testing::Test {
public:
    // The main test calls this again for every case after removing both folders, so it must work
    // on a root that already exists.
    void SetUp() override
    {
        QDir().mkpath(project());
        QDir().mkpath(victim());
        dbftest::makeSmallTable(inProject(QStringLiteral("a.dbf")));
        TTable t(QStringLiteral("a.dbf"));
        t.DatabaseName = project();
        t.Open();
        for (int i = 1; i <= 3; ++i) {
            t.Append();
            t.FieldByName(QStringLiteral("Naam")).setAsString(QStringLiteral("rij %1").arg(i));
            t.Post();
        }
        t.Close();
        // Giving the two files contents lets the folderFiles comparisons catch any write or
        // removal outside the project.
        testutil::writeFile(inVictim(QStringLiteral("profile")), "echo hallo\n");
        testutil::writeFile(inVictim(QStringLiteral("gone")), "still here\n");
    }
    QString project() const { return root.file(QStringLiteral("project")); }
    QString victim() const { return root.file(QStringLiteral("victim")); }
    QString inProject(const QString& n) const { return project() + QLatin1Char('/') + n; }
    QString inVictim(const QString& n) const { return victim() + QLatin1Char('/') + n; }
    QString journalPath() const { return inProject(TableTransaction::journalName()); }

    // A journal in the format of this version: `files` as (name, existed, size), and per file
    // index the bytes saved at an offset.
    static QByteArray journalOf(const QList<std::tuple<QString, bool, qint64>>& files,
                                const QList<std::tuple<int, qint64, QByteArray>>& ranges = {},
                                QByteArray magic = journal::magic())
    {
        // The journal is the magic, then one file entry per file, numbered by its index, then the
        // saved byte ranges, which refer to those indexes. Every entry gets mode 0644.
        QByteArray out = magic;
        for (int i = 0; i < files.size(); ++i) {
            const auto& [name, existed, size] = files[i];
            journal::putFile(out, quint32(i), existed, size, 0644, name);
        }
        for (const auto& [index, offset, bytes] : ranges)
            journal::putRange(out, quint32(index), offset, bytes);
        return out;
    }

    testutil::TempDir root;
};

// One refusal case. keptAs is the suffix added to the journal's or list's name when it is set
// aside.
struct Crafted {
    const char* what;
    // Puts the crafted journal or list (and whatever it needs) in the project folder.
    std::function<void(JournalRefusalTest&)> craft;
    const char* refusedEntry;   // a part of the message naming what was refused
    const char* keptAs;         // the name the journal or list is kept under
};

TEST_F(JournalRefusalTest, CraftedJournalsAndListsChangeNothingAndAreKeptAsideWithAMessage)
{
    using T = JournalRefusalTest;
    const QByteArray pwned("PWNED");
    const QString jnl = TableTransaction::journalName();
    const QString lst = TableChangeSet::listName();
    // In every case, the victim folder and a.dbf must stay as they were, and the journal or list
    // must be renamed with the suffix, with its path in the message.
    const QList<Crafted> cases = {
        {"outside by absolute path",
         [&](T& t) {
             // These are absolute paths to files outside the project: one would be overwritten by
             // the saved bytes, and one removed as a file that had not existed.
             testutil::writeFile(t.journalPath(), journalOf({{t.inVictim("profile"), true, 11}, {t.inVictim("gone"), false, 0}},
                                                            {{0, 0, pwned}}));
         },
         "victim/profile", ".geweigerd"},
        {"outside by ..",
         [&](T& t) {
             testutil::writeFile(t.journalPath(), journalOf({{"../victim/profile", true, 11}}, {{0, 0, pwned}}));
         },
         "../victim/profile", ".geweigerd"},
        {"outside by a Windows separator",
         [&](T& t) { testutil::writeFile(t.journalPath(), journalOf({{"..\\victim\\gone", false, 0}})); },
         "..\\victim\\gone", ".geweigerd"},
        {"through a symbolic link inside the project",
         [&](T& t) {
             // The link itself is in the project, but writing through it would change the file
             // outside, so a name that is a link is refused.
             ASSERT_EQ(::symlink(QFile::encodeName(t.inVictim("profile")).constData(),
                                 QFile::encodeName(t.inProject("link.dbf")).constData()), 0);
             testutil::writeFile(t.journalPath(), journalOf({{"link.dbf", true, 3}}, {{0, 0, pwned.left(3)}}));
         },
         "link.dbf", ".geweigerd"},
        {"a good entry before one outside: nothing of either",
         [&](T& t) {
             // The first entry would be accepted on its own, but one bad entry refuses the whole
             // journal before anything is applied.
             testutil::writeFile(t.journalPath(), journalOf({{"a.dbf", true, 0}, {t.inVictim("gone"), false, 0}}));
         },
         "victim/gone", ".geweigerd"},
        {"an earlier version's journal naming a file outside",
         [&](T& t) {
             // The older format named files by absolute path, so there an absolute path is
             // accepted only for files of this folder.
             testutil::writeFile(t.journalPath(), journalOf({{t.inVictim("gone"), false, 0}}, {}, "VTLJRNL1"));
         },
         "victim/gone", ".geweigerd"},
        {"an earlier version's journal of a project that was moved",
         [&](T& t) {
             // A file of the same name under a different folder does not belong to this project,
             // even though a.dbf exists here.
             testutil::writeFile(t.journalPath(),
                                 journalOf({{t.root.file("old/a.dbf"), true, 0}}, {}, "VTLJRNL1"));
         },
         "old/a.dbf", ".geweigerd"},
        {"a folder named as a file to remove",
         [&](T& t) {
             QDir().mkpath(t.inProject("Fotos"));
             testutil::writeFile(t.inProject("Fotos/foto.bmp"), "BM");
             // Removing an entry that had not existed must not remove a folder and what it holds.
             testutil::writeFile(t.journalPath(), journalOf({{"Fotos", false, 0}}));
         },
         "Fotos", ".geweigerd"},
        {"empty", [&](T& t) { testutil::writeFile(t.journalPath(), {}); }, "leeg", ".geweigerd"},
        {"cut short in its first entry",
         [&](T& t) { testutil::writeFile(t.journalPath(), journalOf({{"a.dbf", true, 0}}).left(20)); },
         "afgebroken", ".geweigerd"},
        {"a size past any table",
         [&](T& t) { testutil::writeFile(t.journalPath(), journalOf({{"a.dbf", true, qint64(1) << 40}})); },
         "1099511627776", ".geweigerd"},
        {"a negative size",
         [&](T& t) { testutil::writeFile(t.journalPath(), journalOf({{"a.dbf", true, -5}})); }, "-5", ".geweigerd"},
        {"saved bytes past the file's end",
         [&](T& t) {
             // The offset 1<<40 = 1099511627776 lies past the recorded size of 100, and the
             // message quotes it.
             testutil::writeFile(t.journalPath(), journalOf({{"a.dbf", true, 100}}, {{0, qint64(1) << 40, pwned}}));
         },
         "1099511627776", ".geweigerd"},
        {"saved bytes at a negative offset",
         [&](T& t) { testutil::writeFile(t.journalPath(), journalOf({{"a.dbf", true, 100}}, {{0, -4096, pwned}})); },
         "-4096", ".geweigerd"},
        {"a folder in the journal's place",
         [&](T& t) {
             // A folder has taken the journal's name, and only a regular file is read as a
             // journal.
             QDir().mkpath(t.journalPath());
             testutil::writeFile(t.journalPath() + "/x", "x");
         },
         "geen gewoon bestand", ".geweigerd"},
        {"a pipe in the journal's place",
         [&](T& t) { ASSERT_EQ(::mkfifo(QFile::encodeName(t.journalPath()).constData(), 0644), 0); },
         "geen gewoon bestand", ".geweigerd"},
        {"a link to a journal elsewhere",
         [&](T& t) {
             // The journal's name is a link to a file outside the project, and it is not followed.
             testutil::writeFile(t.inVictim("j"), journalOf({{"a.dbf", true, 0}}));
             ASSERT_EQ(::symlink(QFile::encodeName(t.inVictim("j")).constData(),
                                 QFile::encodeName(t.journalPath()).constData()), 0);
         },
         "geen gewoon bestand", ".geweigerd"},
        {"a list moving a project file over a file outside",
         [&](T& t) {
             testutil::writeFile(t.inProject("evil.txt"), "PWNED");
             // Each list line holds a source and a target, separated by a tab; here the target is
             // outside the project, given by absolute path.
             testutil::writeFile(t.inProject(lst), (t.inProject("evil.txt") + "\t" + t.inVictim("profile") + "\n").toUtf8());
         },
         "victim/profile", ".geweigerd"},
        {"a list naming a target by ..",
         [&](T& t) {
             testutil::writeFile(t.inProject("evil.txt"), "PWNED");
             testutil::writeFile(t.inProject(lst), "evil.txt\t../victim/profile\n");
         },
         "../victim/profile", ".geweigerd"},
        {"a list moving a link over a table",
         [&](T& t) {
             ASSERT_EQ(::symlink(QFile::encodeName(t.inVictim("profile")).constData(),
                                 QFile::encodeName(t.inProject("a.dbf.nieuw")).constData()), 0);
             // The source is a link to a file outside, so moving it over a.dbf would bring that
             // file into the table's place.
             testutil::writeFile(t.inProject(lst), "a.dbf.nieuw\ta.dbf\n");
         },
         "a.dbf.nieuw", ".geweigerd"},
        {"a folder in the list's place",
         [&](T& t) { QDir().mkpath(t.inProject(lst)); }, "geen gewoon bestand", ".geweigerd"},
    };

    for (const Crafted& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from fresh folders: both are removed and SetUp runs again. The bytes of
        // a.dbf are taken after that as the reference.
        QDir(project()).removeRecursively();
        QDir(victim()).removeRecursively();
        SetUp();
        const QByteArray table = testutil::readFile(inProject("a.dbf"));
        c.craft(*this);
        const auto outside = testutil::folderFiles(victim());
        // QFileInfo::exists follows links, so isSymLink catches a dangling link in the list's
        // place. Anything found under the list's name makes the case about the list; otherwise it
        // is about the journal.
        const bool isList = QFileInfo::exists(inProject(lst)) || QFileInfo(inProject(lst)).isSymLink();
        const QString found = isList ? lst : jnl;

        QString problem;
        // Refusing is not a failure: completePending still returns true, and the problem text
        // carries the refusal.
        EXPECT_TRUE(TableChangeSet::completePending(project(), &problem));
        EXPECT_EQ(testutil::folderFiles(victim()), outside);
        EXPECT_EQ(testutil::readFile(inProject("a.dbf")), table);
        EXPECT_TRUE(problem.contains(inProject(found))) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.refusedEntry))) << problem.toStdString();
        // Kept for inspection, out of the way of the next opening.
        const QString kept = inProject(found + QLatin1String(c.keptAs));
        EXPECT_TRUE(QFileInfo(kept).isSymLink() || QFileInfo::exists(kept)) << qPrintable(kept);
        EXPECT_TRUE(problem.contains(kept)) << problem.toStdString();
        // Nothing remains under the original name, so the next opening finds no journal or list
        // there.
        EXPECT_FALSE(QFileInfo(inProject(found)).isSymLink() || QFileInfo::exists(inProject(found)));
        problem.clear();
        // A second pass finds nothing left to refuse and reports nothing.
        TableChangeSet::completePending(project(), &problem);
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        EXPECT_EQ(testutil::folderFiles(victim()), outside);
    }
}

TEST_F(JournalRefusalTest, KeepingAsideReplacesNothingThatIsThere)
{
    // An earlier refusal's copy, and a link named as the next one would be.
    testutil::writeFile(journalPath() + ".geweigerd", "earlier");
    // .geweigerd is taken by a file and .geweigerd2 by a link to a file outside. Neither may be
    // replaced or written through, so the refused journal goes to .geweigerd3.
    ASSERT_EQ(::symlink(QFile::encodeName(inVictim("profile")).constData(),
                        QFile::encodeName(journalPath() + ".geweigerd2").constData()), 0);
    const auto outside = testutil::folderFiles(victim());
    const QByteArray bad = journalOf({{inVictim("gone"), false, 0}});
    testutil::writeFile(journalPath(), bad);
    QString problem;
    TableChangeSet::completePending(project(), &problem);
    EXPECT_EQ(testutil::readFile(journalPath() + ".geweigerd"), "earlier");
    EXPECT_TRUE(QFileInfo(journalPath() + ".geweigerd2").isSymLink());
    EXPECT_EQ(testutil::readFile(journalPath() + ".geweigerd3"), bad);
    EXPECT_TRUE(problem.contains(journalPath() + ".geweigerd3")) << problem.toStdString();
    EXPECT_EQ(testutil::folderFiles(victim()), outside);
}

TEST_F(JournalRefusalTest, AChangeLeftInACopiedProjectIsRolledBackInTheCopyAndTheOriginalIsLeftAlone)
{
    const QByteArray before = testutil::readFile(inProject("a.dbf"));
    const QString copy = root.file(QStringLiteral("copy"));
    {
        TTable t(QStringLiteral("a.dbf"));
        t.DatabaseName = project();
        t.Open();
        TableTransaction change;
        change.add(&t);
        // The edit of row 2 and the appended row are posted while the change is open, so the files
        // copied below hold the half-changed table and its journal.
        change.begin();
        t.setRecNo(2);
        t.Edit();
        t.FieldByName(QStringLiteral("Naam")).setAsString(QStringLiteral("half"));
        t.Post();
        t.Append();
        t.FieldByName(QStringLiteral("Naam")).setAsString(QStringLiteral("nieuw"));
        t.Post();
        // The project copied as a crash left it: the change half done, its journal beside it.
        QDir().mkpath(copy);
        // The journal is among the copied files, and the copy's recovery depends on it.
        for (const QString& f : QDir(project()).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(inProject(f), copy + QLatin1Char('/') + f));
        // The original is committed only after the copy is made, so the original keeps the change
        // while the copy holds it half done.
        change.commit();
        t.Close();
    }
    const auto original = testutil::folderFiles(project());
    ASSERT_NE(original.value("a.dbf"), before);
    ASSERT_NE(testutil::readFile(copy + "/a.dbf"), before);

    QString problem;
    // Recovery in the copy restores a.dbf to its state before begin and removes the journal.
    // QDir::Hidden below also catches any hidden leftover.
    EXPECT_TRUE(TableChangeSet::completePending(copy, &problem));
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_EQ(testutil::readFile(copy + "/a.dbf"), before);
    EXPECT_EQ(QDir(copy).entryList(QDir::Files | QDir::Hidden), QStringList{"a.dbf"});
    // The original folder is unchanged, so the copy's journal did not reach into it.
    EXPECT_EQ(testutil::folderFiles(project()), original);
}

TEST_F(JournalRefusalTest, AnEarlierVersionsJournalOfTheFolderItselfIsRolledBack)
{
    // Journals written before names were plain named the files by absolute path.
    const QByteArray before = testutil::readFile(inProject("a.dbf"));
    // The last record and the end mark take the final 27 bytes. The first five bytes of that
    // record are overwritten, and 26 spaces, one record's length, are appended.
    QByteArray changed = before;
    changed.replace(changed.size() - 27, 5, "XXXXX");
    changed.append(QByteArray(26, ' '));
    testutil::writeFile(inProject("a.dbf"), changed);
    testutil::writeFile(inProject("new.txt"), "made by the change");
    // The journal says a.dbf existed at its old size, so the file is cut back to that size, and
    // that new.txt had not existed, so it is removed. The saved ranges give back the first 32
    // bytes and the final 27.
    testutil::writeFile(journalPath(), journalOf({{inProject("a.dbf"), true, before.size()}, {inProject("new.txt"), false, 0}},
                                                 {{0, 0, before.left(32)}, {0, before.size() - 27, before.right(27)}},
                                                 "VTLJRNL1"));
    QString problem;
    EXPECT_TRUE(TableChangeSet::completePending(project(), &problem));
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_EQ(testutil::readFile(inProject("a.dbf")), before);
    // Only a.dbf remains, because both new.txt and the journal are removed.
    EXPECT_EQ(QDir(project()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.dbf"});
}

TEST_F(JournalRefusalTest, AChangeWritesInItsOwnFolderOnly)
{
    TTable t(QStringLiteral("a.dbf"));
    t.DatabaseName = project();
    t.Open();
    const auto outside = testutil::folderFiles(victim());
    const QByteArray before = testutil::readFile(inProject("a.dbf"));
    TableTransaction change;
    change.add(&t);
    // A file outside the project is added to the change, and run must refuse it.
    change.addFile(inVictim("profile"));
    // run returns the failure message, which here names the outside file.
    const QString failed = change.run([&](TableTransaction& c) {
        t.setRecNo(1);
        t.Edit();
        t.FieldByName(QStringLiteral("Naam")).setAsString(QStringLiteral("anders"));
        t.Post();
        c.writeFile(inVictim("profile"), "PWNED");
    });
    EXPECT_TRUE(failed.contains(inVictim("profile"))) << failed.toStdString();
    EXPECT_EQ(testutil::folderFiles(victim()), outside);
    // The posted edit of row 1 is rolled back too, and no journal is left behind.
    EXPECT_EQ(testutil::readFile(inProject("a.dbf")), before);
    EXPECT_FALSE(QFileInfo::exists(journalPath()));
}

TEST_F(JournalRefusalTest, AChangeBegunOverARefusedJournalIsStoppedWithTheMessage)
{
    TTable t(QStringLiteral("a.dbf"));
    t.DatabaseName = project();
    t.Open();
    const QByteArray before = testutil::readFile(inProject("a.dbf"));
    // A journal that will be refused is already waiting when the change begins.
    testutil::writeFile(journalPath(), journalOf({{"../victim/gone", false, 0}}));
    const auto outside = testutil::folderFiles(victim());
    TableTransaction change;
    change.add(&t);
    const QString failed = change.run([&](TableTransaction&) {
        t.setRecNo(1);
        t.Edit();
        t.FieldByName(QStringLiteral("Naam")).setAsString(QStringLiteral("anders"));
        t.Post();
    });
    // The change is stopped with the refusal's message before its edit reaches the table.
    EXPECT_TRUE(failed.contains(QStringLiteral("../victim/gone"))) << failed.toStdString();
    EXPECT_EQ(testutil::readFile(inProject("a.dbf")), before);
    EXPECT_EQ(testutil::folderFiles(victim()), outside);
    // The journal is set aside under the refusal suffix.
    EXPECT_TRUE(QFileInfo::exists(journalPath() + ".geweigerd"));
}

} // namespace
