// The one-second timer: the status list's watchdog and the daily archive of adaptor.dbf.
#include "bus_fixture.h"

#include <QFile>
#include <QFileInfo>

namespace bustest {
namespace {

// warnings() counts only texts equal to this one, so other messages the timer may show do not
// count as watchdog warnings.
const QString kWarning = QStringLiteral(
    "De relaismodule antwoordt niet.\nKijk na of de module in de installatie aanwezig is.\n"
    "Voer de test bij twijfel opnieuw uit\nKlik op ja om door te gaan.");

class WatchdogTest : public BusFixture {
protected:
    // Day and hour are fixed, so each test varies only minute, second and millisecond.
    void at(int minute, int second, int msec = 0)
    {
        clock::setFakeNow(QDateTime(QDate(2024, 3, 3), QTime(10, minute, second, msec)));
    }
    void tick(int minute, int second, int msec = 0)
    {
        // One firing of the one-second timer: the fake clock is set before sturing runs, because
        // sturing reads the time.
        at(minute, second, msec);
        m->sturing();
    }
    // The status list asks a module: collection started, the PC's own Status comes back.
    void askAt(int minute, int second)
    {
        // The tick comes first so the timer has already seen this second when collection starts.
        // Mode 8 is the one these tests treat as the status list; mode 1 below is the clock
        // read-back.
        tick(minute, second);
        m->checkmodus = 8;
        m->StartcheckClick();
        receive({0x0C, 0x55});
    }
    int warnings() { return int(ui->texts().count(kWarning)); }
};

TEST_F(WatchdogTest, WarnsTwoSecondsAfterTheLastStatusTelegram)
{
    // The Status arrives at second 10. There is no warning at 11 and one at 12, so the deadline is
    // two seconds after the telegram.
    askAt(0, 10);
    tick(0, 11);
    EXPECT_EQ(warnings(), 0);
    // The answer is queued before the tick that raises the question, so the warning is answered
    // with OK.
    ui->answers = {ui::Ok};
    tick(0, 12);
    ASSERT_EQ(warnings(), 1);
    EXPECT_EQ(ui->messages.last().kind, ui::Kind::Warning);
    EXPECT_EQ(ui->messages.last().buttons, ui::Ok | ui::Cancel);
    // OK goes on with the status list, which ends here: outputs.dbf holds no further module.
    EXPECT_FALSE(m->checkfuncties->isChecked());
    EXPECT_EQ(m->checkmodus, 0);
    // A later tick raises no second warning for the same, already passed deadline.
    tick(0, 13);
    EXPECT_EQ(warnings(), 1);
}

TEST_F(WatchdogTest, CancelEndsTheCollection)
{
    askAt(0, 30);
    ui->answers = {ui::Cancel};
    // Even a whole minute later nothing warns again: Cancel stops the watch along with the
    // collection.
    tick(0, 32);
    EXPECT_EQ(warnings(), 1);
    EXPECT_FALSE(m->checkfuncties->isChecked());
    EXPECT_EQ(m->checkmodus, 0);
    tick(1, 32);
    EXPECT_EQ(warnings(), 1);
}

TEST_F(WatchdogTest, DeadlineWrapsRoundTheMinute)
{
    // 58 + 2 = 60 wraps to second 0 of minute 1, so the warning comes at 1:00 and not at a second
    // 60 that never occurs.
    askAt(0, 58);
    tick(0, 59);
    EXPECT_EQ(warnings(), 0);
    tick(1, 0);
    EXPECT_EQ(warnings(), 1);
}

TEST_F(WatchdogTest, ALateTickStillSeesTheSecondOnce)
{
    askAt(0, 10);
    tick(0, 11, 990);
    // No tick lands in second 12, yet exactly one warning comes. The deadline counts as passed,
    // not as hit exactly.
    tick(0, 13, 10);   // second 12 passed between two ticks
    EXPECT_EQ(warnings(), 1);
    tick(0, 14, 10);
    EXPECT_EQ(warnings(), 1);
}

TEST_F(WatchdogTest, AnAnsweredModuleGetsNoWarning)
{
    // One module at address 12 in outputs.dbf gives the status list something to ask. Its Set
    // answer must cancel the deadline.
    TTable* outputs = forms().conf_lamp->Table1;
    outputs->Append();
    outputs->FieldByName(QStringLiteral("Adres")).setAsInteger(12);
    outputs->Post();
    askAt(0, 10);
    receive({0x0C, 0x35});   // the module answers Set: the step ends the collection
    tick(0, 11);
    tick(0, 12);
    EXPECT_EQ(warnings(), 0);
}

TEST_F(WatchdogTest, OnlyTheStatusListIsWatched)
{
    // A clock read-back that gets no answer does not warn about a relay module.
    tick(0, 10);
    // Mode 1 also sends and gets the PC's Status back, yet neither the deadline nor a minute later
    // brings a warning.
    m->checkmodus = 1;
    m->StartcheckClick();
    receive({0x0C, 0x55});
    tick(0, 11);
    tick(0, 12);
    tick(1, 0);
    EXPECT_EQ(warnings(), 0);
}

// ---- daily archive ---------------------------------------------------------------------------

class RotationTest : public BusFixture {
protected:
    void SetUp() override
    {
        // The archive is switched on at 00:00, so each rotation below happens at 00:00:01 of the
        // tick's day.
        BusFixture::SetUp();
        cfg->monitor_on->setChecked(true);
        cfg->monhour->setText(QStringLiteral("0"));
        cfg->monmin->setText(QStringLiteral("0"));
    }
    void tick(const QDate& d, const QTime& t)
    {
        clock::setFakeNow(QDateTime(d, t));
        m->sturing();
    }
    // Lines of the day before midnight: some in the table, some still in the lists.
    void collect(int count)
    {
        // The lines are stamped on the day before the rotation. The archive still takes the
        // rotation day's date, 2024_3_5, written without leading zeros.
        clock::setFakeNow(QDateTime(QDate(2024, 3, 4), QTime(23, 59, 58)));
        for (int i = 0; i < count; ++i)
            receive({i, 0x23});
    }
    QString file(const QString& name) const { return projectFile(name); }
    const QDate day{2024, 3, 5};
    const QString archive = QStringLiteral("Busmonitor_2024_3_5.dbf");
};

TEST_F(RotationTest, AtSecondOneOfTheSetMinuteTheTableMovesToTheDatedArchive)
{
    collect(320);   // 301 written, 19 still collected
    // At second 0 of the set minute nothing happens: rotation waits for second 1.
    tick(day, QTime(0, 0, 0));
    EXPECT_FALSE(QFileInfo::exists(file(archive)));
    tick(day, QTime(0, 0, 1));
    ASSERT_TRUE(QFileInfo::exists(file(archive)));
    // 301 rows from the table plus 19 lines still collected make 320, so the collected lines are
    // written before the file moves.
    EXPECT_EQ(readMonitorRows(file(archive)).size(), 320);   // nothing collected is lost
    EXPECT_TRUE(mon->fct.isEmpty());
    EXPECT_TRUE(mon->BusMTable->Active());
    EXPECT_TRUE(readMonitorRows(file(QStringLiteral("adaptor.dbf"))).isEmpty());

    // The new table takes the next lines; a second tick in the same second does not rotate.
    receive({0x01, 0x23});
    // Half a second later is still the same second, so the archive keeps its 320 rows.
    tick(day, QTime(0, 0, 1, 500));
    // schrijfClick writes the line still in the list, so the new adaptor.dbf holds exactly that
    // one row.
    mon->schrijfClick();
    EXPECT_EQ(readMonitorRows(file(QStringLiteral("adaptor.dbf"))).size(), 1);
    EXPECT_EQ(readMonitorRows(file(archive)).size(), 320);
}

TEST_F(RotationTest, ASkippedSecondStillRotatesOnceThatDay)
{
    collect(1);
    // The ticks at 0.900 and 2.100 skip second 1 altogether, yet the archive appears.
    tick(day, QTime(0, 0, 0, 900));
    tick(day, QTime(0, 0, 2, 100));
    EXPECT_TRUE(QFileInfo::exists(file(archive)));
    tick(day, QTime(0, 0, 3));
    tick(day, QTime(12, 0, 1));
    // An A-prefixed file would only appear if rotation ran again that day (see the next tests), so
    // its absence shows a single rotation.
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("A") + archive)));
}

TEST_F(RotationTest, AnExistingArchiveMovesAsideAndNeverIsOverwritten)
{
    // Both the dated archive and its A copy exist beforehand, so the old archive must move to B.
    ASSERT_TRUE(writeEmptyTable(schemaAdaptor(), file(archive)));
    ASSERT_TRUE(writeEmptyTable(schemaAdaptor(), file(QStringLiteral("A") + archive)));
    const QByteArray oldArchive = testutil::readFile(file(archive));
    testutil::writeFile(file(QStringLiteral("A") + archive), "earlier A archive");
    collect(2);
    tick(day, QTime(0, 0, 1));
    // The A file keeps its text byte for byte: the free letter is searched for and nothing is
    // overwritten.
    EXPECT_EQ(testutil::readFile(file(QStringLiteral("A") + archive)), QByteArray("earlier A archive"));
    EXPECT_EQ(testutil::readFile(file(QStringLiteral("B") + archive)), oldArchive);
    EXPECT_EQ(readMonitorRows(file(archive)).size(), 2);
    // Moving the old file aside is silent: no message is shown.
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(RotationTest, OnlyTheArchiveOfTheSameNameMovesToA)
{
    ASSERT_TRUE(writeEmptyTable(schemaAdaptor(), file(archive)));
    const QByteArray oldArchive = testutil::readFile(file(archive));
    collect(1);
    tick(day, QTime(0, 0, 1));
    // With no A file yet, the existing archive moves to A, and its bytes are unchanged.
    EXPECT_EQ(testutil::readFile(file(QStringLiteral("A") + archive)), oldArchive);
    EXPECT_EQ(readMonitorRows(file(archive)).size(), 1);
}

TEST_F(RotationTest, LinesCollectedAfterTheMonitorWasClosedGoIntoTheArchive)
{
    // The monitor window is closed, but lines are still collected. They reach the archive, and the
    // table is open again afterwards.
    mon->Close();
    collect(3);
    tick(day, QTime(0, 0, 1));
    EXPECT_EQ(readMonitorRows(file(archive)).size(), 3);
    EXPECT_TRUE(mon->fct.isEmpty());
    EXPECT_TRUE(mon->BusMTable->Active());
}

TEST_F(RotationTest, NothingIsCreatedWithoutAdaptorTable)
{
    mon->Close();
    QFile::remove(file(QStringLiteral("adaptor.dbf")));
    // Without adaptor.dbf there is nothing to archive. No archive is made, no new table is
    // created, and the table stays inactive.
    tick(day, QTime(0, 0, 1));
    EXPECT_FALSE(QFileInfo::exists(file(archive)));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("adaptor.dbf"))));
    EXPECT_FALSE(mon->BusMTable->Active());
}

TEST_F(RotationTest, OnlyAtTheSetTimeAndWhenSwitchedOn)
{
    cfg->monhour->setText(QStringLiteral("14"));
    cfg->monmin->setText(QStringLiteral("30"));
    collect(1);
    // Second 1 at a different hour, and the set hour one minute early, both leave everything
    // alone.
    tick(day, QTime(0, 0, 1));
    tick(day, QTime(14, 29, 1));
    EXPECT_FALSE(QFileInfo::exists(file(archive)));
    cfg->monitor_on->setChecked(false);
    // The set time itself does nothing while monitor_on is off.
    tick(day, QTime(14, 30, 1));
    EXPECT_FALSE(QFileInfo::exists(file(archive)));
    cfg->monitor_on->setChecked(true);
    // On the next day the rotation again waits for second 1 of 14:30, and the archive carries that
    // day's date.
    tick(day.addDays(1), QTime(14, 30, 0));
    tick(day.addDays(1), QTime(14, 30, 1));
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("Busmonitor_2024_3_6.dbf"))));
}

} // namespace
} // namespace bustest
