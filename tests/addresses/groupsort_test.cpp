// The group sort: outputs.dbf rewritten group by group without ever losing or splitting it.
#include "addresses/groupsort.h"
#include "dbf/transaction.h"
#include "proout_fixture.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace vtl;
using namespace proouttest;

// Works in the fixture's proj folder, where outputs.dbf lives alongside its backups, the spare
// outputs.bak and any batch file.
class GroupSortTest : public ProoutFixture {
protected:
    QString folder() const { return dir.file(QStringLiteral("proj")); }
    QString inProj(const QString& name) const { return dir.file(QStringLiteral("proj/") + name); }

    // Writes all sixteen group boxes g[0] to g[15]; value(k) leaves a box empty when texts is
    // shorter than sixteen.
    void fillBoxes(const QStringList& texts)
    {
        for (int k = 0; k < 16; ++k)
            forms().db_sort->g[size_t(k)]->setText(texts.value(k));
    }

    // Name, group and address of each row as an independent reader sees them.
    QStringList rows(const QString& path = {}) const
    {
        // The rows are read by Python's dbfread with cp1252 rather than by the code under test, so
        // the written file has to be valid to an outside reader.
        const QString script = QStringLiteral(
            "import sys, dbfread\n"
            "for r in dbfread.DBF(sys.argv[1], encoding='cp1252'):\n"
            "    print('%s/%s/%s' % (r['NAAMMODULE'], r['GROEP'], r['ADRES']))\n");
        int code = -1;
        // An empty path means outputs.dbf; a non-zero exit code fails the test even though the
        // lines are still returned.
        const QByteArray out = testutil::runPython(script, {path.isEmpty() ? outputsPath() : path}, &code);
        EXPECT_EQ(code, 0);
        return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // answers feeds the "Doorgaan met sorteren?" question; Yes by default so the sort goes ahead.
    void sortWith(const QStringList& boxes, QList<int> answers = {ui::Yes})
    {
        fillBoxes(boxes);
        ui->answers = answers;
        forms().db_sort->sorterenClick();
    }

    // The bytes of outputs.dbf before the sort, compared later with the backups and with the file
    // after a refused or failed sort.
    QByteArray original;
};

// Given unsorted, with groups 0, 1 and 10, an empty address, and two rows sharing group 1 address
// 7 to show the sort is stable.
const QList<Rec> kMixed = {
    {"nul-b", "0", "9", "", {}, "", "", ""},
    {"tien-a", "10", "4", "", {}, "", "", ""},
    {"een-c", "1", "200", "", {}, "", "", ""},
    {"een-a", "1", "3", "", {}, "", "", ""},
    {"nul-a", "0", "", "", {}, "", "", ""},      // empty address: with address 0
    {"een-b1", "1", "7", "", {}, "", "", ""},
    {"een-b2", "1", "7", "", {}, "", "", ""},    // same key: stays after een-b1
};

// In the expected order group 1 comes by address (3, 7, 7, 200), then groups 5 and 10, then group
// 0 with the empty address as 0 before 9.
TEST_F(GroupSortTest, StartingAtOneOrdersGroupsOneToFifteenThenZeroByAddressKeepingEqualKeysInOrder)
{
    fill(kMixed);
    // A row with every kind of field, to see each copied.
    t->Append();
    t->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("vol"));
    t->FieldByName(QStringLiteral("Groep")).setAsInteger(5);
    t->FieldByName(QStringLiteral("Adres")).setAsInteger(1);
    t->FieldByName(QStringLiteral("Versie")).setAsString(QStringLiteral("ulo_163"));
    t->FieldByName(QStringLiteral("rubriek10")).setAsString(QStringLiteral("caf\u00e9 & co"));
    t->FieldByName(QStringLiteral("cyclus")).setAsInteger(1);
    t->Post();
    original = testutil::readFile(outputsPath());

    // Opening the sort window ticks houdvenster, which the sort clears again when it finishes.
    forms().proout->dbClick();
    EXPECT_TRUE(forms().proout->houdvenster->isChecked());
    EXPECT_TRUE(forms().db_sort->isVisible());
    EXPECT_FALSE(forms().proout->isVisible());   // the sort window closes it on activation
    // sb1Click fills the boxes with the order starting at 1, so the first box holds 1 and the last
    // holds 0.
    forms().db_sort->sb1Click();
    EXPECT_EQ(forms().db_sort->g0->text(), QStringLiteral("1"));
    EXPECT_EQ(forms().db_sort->g15->text(), QStringLiteral("0"));
    ui->answers = {ui::Yes};
    forms().db_sort->sorterenClick();

    EXPECT_EQ(rows(), (QStringList{"een-a/1/3", "een-b1/1/7", "een-b2/1/7", "een-c/1/200", "vol/5/1",
                                    "tien-a/10/4", "nul-a/0/0", "nul-b/0/9"}));
    // Index 4 is "vol", the fifth row in the new order.
    const QJsonObject vol = fileRows().at(4).toObject();
    EXPECT_EQ(vol.value(QStringLiteral("VERSIE")).toString(), QStringLiteral("ulo_163"));
    EXPECT_EQ(vol.value(QStringLiteral("RUBRIEK10")).toString(), QStringLiteral("caf\u00e9 & co"));
    EXPECT_EQ(vol.value(QStringLiteral("CYCLUS")).toInt(), 1);
    // toInt(-1) would give -1 for a missing key, so a 0 here shows the blank field was written as
    // 0.
    EXPECT_EQ(vol.value(QStringLiteral("AND")).toInt(-1), 0);      // blank numbers arrive as 0
    EXPECT_EQ(vol.value(QStringLiteral("SOORT")).toInt(-1), 0);

    // The spare is the old table; no batch file is left; the window is back in its rest state.
    EXPECT_EQ(testutil::readFile(inProj(QStringLiteral("outputs.bak"))), original);
    EXPECT_FALSE(QFileInfo::exists(inProj(QStringLiteral("outputs.bat"))));
    // The numbered backup and the spare both hold exactly the pre-sort bytes.
    EXPECT_EQ(testutil::readFile(inProj(QStringLiteral("outputsold1.dbf"))), original);
    EXPECT_FALSE(forms().db_sort->isVisible());
    EXPECT_FALSE(forms().db_sort->wachten->isVisible());
    EXPECT_FALSE(forms().proout->houdvenster->isChecked());
    EXPECT_FALSE(forms().proout->DBGrid1->isHidden());
    // The table component and the address cache follow the new order.
    ASSERT_TRUE(t->Active());
    t->First();
    EXPECT_EQ(t->FieldByName(QStringLiteral("Naammodule")).AsString(), QStringLiteral("een-a"));
    // The address cache is 1-based: entry 1 is een-a and entry 7 is nul-a, the seventh of the
    // eight sorted rows.
    ASSERT_EQ(m->adresgeheugenaantal, 8);
    EXPECT_EQ(m->adresgeheugen[1].naammodule, QStringLiteral("een-a"));
    EXPECT_EQ(m->adresgeheugen[7].naammodule, QStringLiteral("nul-a"));
    // Exactly one question is asked during a successful sort.
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("Doorgaan met sorteren?")});
}

// Existing outputsold1.dbf and OUTPUTSOLD2.DBF are counted regardless of case, so the next backup
// is number 3; a No answer and a refused box set still each make a backup.
TEST_F(GroupSortTest, BackupIsNumberedAfterTheExistingOnesAndMadeAlsoOnRefusalOrNo)
{
    fill(kMixed);
    original = testutil::readFile(outputsPath());
    testutil::writeFile(inProj(QStringLiteral("outputsold1.dbf")), "een");
    testutil::writeFile(inProj(QStringLiteral("OUTPUTSOLD2.DBF")), "twee");

    // Answering No leaves outputs.dbf as it was but still leaves outputsold3.dbf behind.
    sortWith(groupsort::fillOrder(0), {ui::No});
    EXPECT_EQ(testutil::readFile(inProj(QStringLiteral("outputsold3.dbf"))), original);
    // Sixteen boxes all set to 7 are refused, yet outputsold4.dbf is still made.
    sortWith(QStringList(16, QStringLiteral("7")));
    EXPECT_EQ(testutil::readFile(inProj(QStringLiteral("outputsold4.dbf"))), original);
    EXPECT_EQ(testutil::readFile(inProj(QStringLiteral("outputsold1.dbf"))), "een");
    EXPECT_EQ(testutil::readFile(outputsPath()), original);
    EXPECT_FALSE(QFileInfo::exists(inProj(QStringLiteral("outputs1.dbf"))));
}

// Each bad box set gives one warning and leaves outputs.dbf byte-identical; five attempts leave
// outputsold1 to 5, so the backup comes before the check, while outputs.bak is never made.
TEST_F(GroupSortTest, BoxesThatAreNotEachGroupOnceAreRefusedAndNothingChanges)
{
    fill(kMixed);
    original = testutil::readFile(outputsPath());
    // fillOrder(0) is a valid order; each copy below breaks it in one way: a repeat, an empty box,
    // a word, 16, and -1.
    QStringList dup = groupsort::fillOrder(0);
    dup[7] = QStringLiteral("6");   // sum still 120
    dup[8] = QStringLiteral("9");
    QStringList empty = groupsort::fillOrder(0);
    empty[3].clear();
    QStringList word = groupsort::fillOrder(0);
    word[0] = QStringLiteral("nul");
    QStringList high = groupsort::fillOrder(0);
    high[0] = QStringLiteral("16");
    QStringList negative = groupsort::fillOrder(0);
    negative[0] = QStringLiteral("-1");
    for (const QStringList& boxes : {dup, empty, word, high, negative}) {
        SCOPED_TRACE(boxes.join(QLatin1Char(',')).toStdString());
        ui->messages.clear();
        sortWith(boxes);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].text, QStringLiteral("Groepnummers kloppen niet!\nGebruik eventueel de sneltoetsen."));
        EXPECT_EQ(ui->messages[0].kind, ui::Kind::Warning);
        EXPECT_EQ(testutil::readFile(outputsPath()), original);
    }
    EXPECT_FALSE(QFileInfo::exists(inProj(QStringLiteral("outputs.bak"))));
    EXPECT_TRUE(QFileInfo::exists(inProj(QStringLiteral("outputsold5.dbf"))));
}

// An empty table still sorts to an empty table and produces the first numbered backup.
TEST_F(GroupSortTest, EmptyTableGivesAnEmptyTableAndTheFirstBackup)
{
    sortWith(groupsort::fillOrder(2));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(inProj(QStringLiteral("outputsold1.dbf"))));
    EXPECT_EQ(fileRows().size(), 0);
}

// Address 300, address -4 and group 20 are left out of the sort and follow the sorted rows in
// their original order.
TEST_F(GroupSortTest, RowsOutOfRangeFollowTheSortedRowsInTheirOldOrder)
{
    fill({{"ver", "3", "300", "", {}, "", "", ""},
          {"a", "2", "5", "", {}, "", "", ""},
          {"neg", "1", "-4", "", {}, "", "", ""},
          {"groep", "20", "1", "", {}, "", "", ""},
          {"b", "2", "1", "", {}, "", "", ""}});
    sortWith(groupsort::fillOrder(0));
    // b and a are sorted within group 2 by address, and the three out-of-range rows keep their
    // original relative order at the end.
    EXPECT_EQ(rows(), (QStringList{"b/2/1", "a/2/5", "ver/3/300", "neg/1/-4", "groep/20/1"}));
}

// A table stored as OUTPUTS.DBF is replaced under that name, and a batch file from before is gone
// afterwards, leaving only the listed files.
TEST_F(GroupSortTest, UpperCaseTableIsReplacedUnderItsOwnName)
{
    fill(kMixed);
    // The table is closed before the rename and reopened after it, so t works on the upper-case
    // file.
    m->tabelsluiten(t);
    ASSERT_TRUE(QFile::rename(outputsPath(), inProj(QStringLiteral("OUTPUTS.DBF"))));
    // Written beforehand so its absence afterwards shows the sort removes it.
    testutil::writeFile(inProj(QStringLiteral("outputs.bat")), "@echo off\r\n");
    m->tabelopenen(t);
    sortWith(groupsort::fillOrder(1));
    QStringList names = QDir(folder()).entryList(QDir::Files);
    names.sort();
    EXPECT_EQ(names, (QStringList{"OUTPUTS.DBF", "adaptor.dbf", "grafout.dbf", "outputs.bak", "outputsold1.dbf"}))
        << names.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(rows(inProj(QStringLiteral("OUTPUTS.DBF"))).first(), QStringLiteral("een-a/1/3"));
}

TEST_F(GroupSortTest, ReadOnlyTableIsRefusedWithItsNameBeforeAnythingChangesAndStaysReadOnly)
{
    fill(kMixed);
    original = testutil::readFile(outputsPath());
    // Owner and group may only read, so replacing the file is refused.
    ASSERT_TRUE(QFile::setPermissions(outputsPath(), QFile::ReadOwner | QFile::ReadGroup));
    sortWith(groupsort::fillOrder(0));
    const QFile::Permissions after = QFile::permissions(outputsPath());
    QStringList names = QDir(folder()).entryList(QDir::Files);
    names.sort();
    // Write permission is restored before any ASSERT can end the test early, so the fixture can
    // clean up the folder.
    ASSERT_TRUE(QFile::setPermissions(outputsPath(), QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_FALSE(ui->messages.isEmpty());
    // The message names the full path of the read-only table.
    EXPECT_EQ(ui->messages.last().text, QStringLiteral("Er is een fout voorgekomen!\nTabel kan niet worden gewijzigd "
                                                       "(alleen lezen): ") + outputsPath());
    EXPECT_EQ(testutil::readFile(outputsPath()), original);
    // The file's own bits (the *User ones say what the running user may do).
    const QFile::Permissions userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    // The *User bits are masked out and only the permission bits of the file itself are compared.
    EXPECT_EQ(after & ~userBits, QFile::ReadOwner | QFile::ReadGroup);
    // Only the numbered backup, made before the question, is new.
    EXPECT_EQ(names, (QStringList{"adaptor.dbf", "grafout.dbf", "outputs.dbf", "outputsold1.dbf"}))
        << names.join(QLatin1Char(' ')).toStdString();
    // The table stays open with all seven rows after the refusal.
    EXPECT_TRUE(t->Active());
    EXPECT_EQ(t->RecordCount(), kMixed.size());
}

// Runs fn in a forked child; returns its exit status.
int inChild(const std::function<void()>& fn)
{
    // A zero pid means this is the child process, which runs fn while the parent goes on to wait.
    const pid_t pid = testutil::forkAlone();
    if (pid == 0) {
        fn();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// Each file is limited to 4096 bytes in the child, so the numbered backup cannot be written; exit
// code 3 means the messages were not the single error naming outputsold1.dbf.
TEST_F(GroupSortTest, FailedBackupStopsBeforeAnyQuestion)
{
    for (int i = 0; i < 200; ++i)
        fill({{QStringLiteral("m%1").arg(i), "1", QString::number(i % 256), "", {}, "", "", ""}});
    original = testutil::readFile(outputsPath());
    fillBoxes(groupsort::fillOrder(0));
    // setrlimit and the ignored signal apply only in the forked child, so the test process keeps
    // its normal file limit.
    const int status = inChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit lim{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        forms().db_sort->sorterenClick();
        const auto& msgs = ui->messages;
        const bool ok = msgs.size() == 1 && msgs[0].text.startsWith(QStringLiteral("Er is een fout voorgekomen!\n")) &&
                        msgs[0].text.endsWith(QStringLiteral("outputsold1.dbf"));
        ::_exit(ok ? 0 : 3);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(testutil::readFile(outputsPath()), original);
    // No partial backup is left behind after the write fails.
    EXPECT_FALSE(QFileInfo::exists(inProj(QStringLiteral("outputsold1.dbf"))));
    EXPECT_FALSE(QFileInfo::exists(inProj(QStringLiteral("outputs1.dbf"))));
}

// Addresses 255 down to 56 are stored in reverse so the sort has to rewrite every row; any error
// message is accepted, but every file must stay byte-identical and no stray file may remain.
TEST_F(GroupSortTest, FullDiskWhileSortingLeavesEveryFileAsItWasAndNoOtherFile)
{
    for (int i = 0; i < 200; ++i)
        fill({{QStringLiteral("m%1").arg(i), "1", QString::number(255 - i), "", {}, "", "", ""}});
    original = testutil::readFile(outputsPath());
    fillBoxes(groupsort::fillOrder(0));
    // Room for the backup and the spare, not for the journal that must hold the old table too.
    const qint64 limit = original.size() + 64;
    const int status = inChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit lim{rlim_t(limit), rlim_t(limit)};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        ui->answers = {ui::Yes};
        forms().db_sort->sorterenClick();
        const auto& msgs = ui->messages;
        const bool ok = !msgs.isEmpty() && msgs.last().text.startsWith(QStringLiteral("Er is een fout voorgekomen!\n"));
        ::_exit(ok ? 0 : 3);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(testutil::readFile(outputsPath()), original);
    QStringList names = QDir(folder()).entryList(QDir::Files);
    names.sort();
    EXPECT_EQ(names, (QStringList{"adaptor.dbf", "grafout.dbf", "outputs.dbf", "outputsold1.dbf"}))
        << names.join(QLatin1Char(' ')).toStdString();
}

} // namespace
