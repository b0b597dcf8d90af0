// Opening a project whose folder holds a journal or list of an unfinished change: one that names
// files outside the project is shown to the installer and not carried out; one of the project
// itself, also of a project that was copied elsewhere, is rolled back in the folder opened.
#include "app_fixture.h"

#include "dbf/journalformat.h"
#include "dbf/transaction.h"
#include "userinput.h"

#include <QDirIterator>

#include <unistd.h>

namespace apptest {
namespace {

using JournalOpenTest = AppFixture;

// Every file under a folder with its bytes (links by their target).
QMap<QString, QByteArray> filesUnderFolder(const QString& folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        out.insert(p, QFileInfo(p).isSymLink() ? QFile::encodeName(QFileInfo(p).symLinkTarget()) : testutil::readFile(p));
    }
    return out;
}

TEST_F(JournalOpenTest, AJournalAndListNamingFilesOutsideTheProjectAreShownAndChangeNothingOutsideIt)
{
    makeProject(QStringLiteral("Huis"));
    const QString folder = projectsDir() + QStringLiteral("Huis");
    testutil::TempDir victim;
    testutil::writeFile(victim.file(QStringLiteral(".profile")), "echo hallo\n");
    testutil::writeFile(victim.file(QStringLiteral("notities.txt")), "blijft\n");
    // A journal that would write over one file and remove another, and a list that would move
    // a file of the project over a third.
    QByteArray jnl = journal::magic();
    journal::putFile(jnl, 0, true, 11, 0644, victim.file(QStringLiteral(".profile")));
    journal::putFile(jnl, 1, false, 0, 0644, QStringLiteral("../../") + QDir(victim.path()).dirName() + "/notities.txt");
    journal::putRange(jnl, 0, 0, "PWNED");
    testutil::writeFile(folder + "/vtl_wijz.jnl", jnl);
    testutil::writeFile(folder + "/evil.txt", "PWNED");
    testutil::writeFile(folder + "/vtl_wijz.lst", (folder + "/evil.txt\t" + victim.file(".profile") + "\n").toUtf8());
    const auto outside = filesUnderFolder(victim.path());
    const auto tablesBefore = testutil::folderFiles(folder);

    namesProject(QStringLiteral("Huis"));
    Tmainform* m = start();
    ui->answers << ui::Ok << ui::No;   // the refusal, the picture migration
    m->FormActivate();

    EXPECT_EQ(filesUnderFolder(victim.path()), outside);
    ASSERT_FALSE(ui->messages.isEmpty());
    const QString shown = ui->messages.first().text;
    EXPECT_EQ(ui->messages.first().kind, ui::Kind::Warning);
    EXPECT_TRUE(shown.contains(folder + "/vtl_wijz.jnl")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(victim.file(".profile"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(folder + "/vtl_wijz.lst")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(folder + "/vtl_wijz.jnl.geweigerd")) << shown.toStdString();
    // The project opens as it is: every table as it was, the journal and list kept aside.
    for (TTable* t : openedTables())
        EXPECT_TRUE(t->Active()) << t->TableName.toStdString();
    auto after = testutil::folderFiles(folder);
    EXPECT_EQ(after.take("vtl_wijz.jnl.geweigerd"), tablesBefore.value("vtl_wijz.jnl"));
    EXPECT_EQ(after.take("vtl_wijz.lst.geweigerd"), tablesBefore.value("vtl_wijz.lst"));
    after.remove("ProjSett.ini");
    auto before = tablesBefore;
    before.remove("vtl_wijz.jnl");
    before.remove("vtl_wijz.lst");
    EXPECT_EQ(after, before);
}

// A project copied while a change was half done (a copy after a crash, a USB stick) is put back
// in its new place when the installer opens it there; the original stays as it is.
TEST_F(JournalOpenTest, ACopiedProjectWithAChangeLeftIsRolledBackWhereItIsOpened)
{
    makeProject(QStringLiteral("Huis"));
    const QString original = projectsDir() + QStringLiteral("Huis");
    const QString copy = projectsDir() + QStringLiteral("Kopie");
    const QByteArray outputsBefore = testutil::readFile(original + "/outputs.dbf");
    {
        TTable t(QStringLiteral("outputs.dbf"));
        t.DatabaseName = original;
        t.Open();
        TableTransaction change;
        change.add(&t);
        change.begin();
        t.Append();
        t.FieldByName(QStringLiteral("Groep")).setAsString(QStringLiteral("7"));
        t.Post();
        ASSERT_TRUE(QDir().mkpath(copy));
        for (const QString& f : QDir(original).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(original + "/" + f, copy + "/" + f));
        change.commit();
    }
    ASSERT_TRUE(QFile::exists(copy + "/vtl_wijz.jnl"));
    const auto originalAfter = testutil::folderFiles(original);

    namesProject(QStringLiteral("Huis"));
    Tmainform* m = start();
    ui->answers << ui::No;   // the picture migration
    m->FormActivate();
    ui->messages.clear();
    // Open Project, from the keyboard, on the shown main window: the copy.
    m->show();
    ASSERT_TRUE(hand::activate(m));
    ui->fileAnswers << projectsDir() + QStringLiteral("Kopie.vtl");
    ui->answers << ui::No;
    ASSERT_TRUE(hand::key(Qt::Key_O, Qt::ControlModifier));
    ASSERT_TRUE(hand::waitFor([m] { return m->projectnaam == QStringLiteral("Kopie"); }));

    for (const auto& msg : ui->messages)
        EXPECT_FALSE(msg.text.contains(QStringLiteral("vtl_wijz"))) << msg.text.toStdString();
    EXPECT_EQ(testutil::readFile(copy + "/outputs.dbf"), outputsBefore);
    EXPECT_FALSE(QFile::exists(copy + "/vtl_wijz.jnl"));
    auto stillOriginal = testutil::folderFiles(original);
    stillOriginal.remove("ProjSett.ini");
    auto expected = originalAfter;
    expected.remove("ProjSett.ini");
    EXPECT_EQ(stillOriginal, expected);
    m->hide();
}

} // namespace
} // namespace apptest
