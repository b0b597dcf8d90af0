// The installation status list over a loopback gateway that returns the PC's own telegrams and
// answers for the modules, with the fake clock driving the watchdog.
#include "proout_fixture.h"

#include "dbf/tablemodel.h"

#include <QCheckBox>
#include <QTableView>

namespace proouttest {
namespace {

const QString kWarning = QStringLiteral(
    "De relaismodule antwoordt niet.\nKijk na of de module in de installatie aanwezig is.\n"
    "Voer de test bij twijfel opnieuw uit\nKlik op ja om door te gaan.");

class StatusList : public ProoutFixture {
protected:
    void SetUp() override
    {
        ProoutFixture::SetUp();
        connectGateway();
        // Every telegram comes back; a Status question gets the module's scripted answer.
        respond = [this](const QByteArray& telegram) {
            QByteArray reply = telegram;
            if ((uint8_t(telegram[1]) >> 4) == 5)
                reply += answers.value(telegram);
            return reply;
        };
    }
    bool waitUntilEnded()
    {
        return QTest::qWaitFor([&] { return m->checkmodus == 0 && !m->checkfuncties->isChecked(); }, kWaitMs);
    }
    // The list waits for the module of record n; its own Status came back.
    bool waitAsked(int recno)
    {
        return QTest::qWaitFor(
            [&] { return p->statuslijstRecord() == recno && m->chkf1->text() == QLatin1String("Status"); }, kWaitMs);
    }
    bool waitForSlotOne()
    {
        return QTest::qWaitFor([&] { return m->chkf1->text() == QLatin1String("Status"); }, kWaitMs);
    }
    QList<int> res1InFile()
    {
        QList<int> out;
        for (const QJsonValue& r : fileRows())
            out << r.toObject().value(QStringLiteral("RES1")).toInt(-1);
        return out;
    }
    void tick(int second)
    {
        clock::setFakeNow(QDateTime(QDate(2024, 3, 3), QTime(10, 0, second)));
        m->sturing();
    }
    // The module answers for each Status question (key: the question's two bytes).
    QHash<QByteArray, QByteArray> answers;
};

TEST_F(StatusList, AsksRelaysAndDimmersOnlyAndWritesTheirAnswers)
{
    fill({{"Relais", "2", "17", "Y_1.20", {14}},
          {"Leeg", "4", "4", "", {14}},
          {"Dimmer", "3", "40", "HOL5T_1", {14}},
          {"Oud", "5", "5", "Y_2", {14}}});
    answers[hex("11 52")] = hex("11 32");   // Set
    answers[hex("28 53")] = hex("28 13");   // Reset
    p->statuslijstClick();
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_EQ(seen.toHex(' '), hex("11 52 28 53").toHex(' '));
    EXPECT_EQ(res1InFile(), (QList<int>{1, 0, 0, 0}));
    EXPECT_EQ(t->RecNo(), 4);   // the table stays on the last record
    EXPECT_TRUE(ui->messages.isEmpty());
    // Box 14 shows the answer.
    select(1);
    EXPECT_TRUE(p->parameter14->isChecked());
}

TEST_F(StatusList, AForeignSetBeforeTheAnswerIsIgnored)
{
    fill({{"Relais", "2", "17", "Y_1.20", {14}}});
    answers[hex("11 52")] = hex("63 32 11 12");   // another module's Set, then the asked one's Reset
    p->statuslijstClick();
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_EQ(res1InFile(), QList<int>{0});
    // The foreign Set is still listed in the monitor.
    EXPECT_TRUE(forms().Testadaptor->adr.contains(QStringLiteral("99")));
}

TEST_F(StatusList, NoAnswerWarnsTwoSecondsAfterTheQuestionAndOkGoesOn)
{
    fill({{"Eerste", "2", "18", "Y_1.20", {}},
          {"Stil", "2", "17", "Y_1.20", {14}},
          {"Laatste", "2", "19", "Y_1.20", {14}}});
    answers[hex("12 52")] = hex("12 32");
    answers[hex("13 52")] = hex("13 12");
    tick(0);
    p->statuslijstClick();   // the silent module is asked at second 0
    ASSERT_TRUE(waitAsked(2));
    // Other modules' Status telegrams do not put the warning off.
    tick(1);
    gatewaySends(hex("63 52"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return forms().Testadaptor->adr.contains(QStringLiteral("99")); }, kWaitMs));
    EXPECT_EQ(ui->texts().count(kWarning), 0);
    ui->answers = {ui::Ok};
    tick(2);
    EXPECT_EQ(ui->texts().count(kWarning), 1);
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_EQ(seen.toHex(' '), hex("12 52 11 52 13 52").toHex(' '));
    EXPECT_EQ(res1InFile(), (QList<int>{1, 1, 0}));   // the silent module keeps its earlier answer
    // A late answer of the silent module changes nothing.
    gatewaySends(hex("11 12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return forms().Testadaptor->fct.count(QStringLiteral("Reset")) == 2; }, kWaitMs));
    EXPECT_EQ(res1InFile(), (QList<int>{1, 1, 0}));
}

TEST_F(StatusList, CancelAfterTheWarningStopsTheList)
{
    fill({{"Stil", "2", "17", "Y_1.20", {14}}, {"Relais", "2", "18", "Y_1.20", {14}}});
    tick(10);
    p->statuslijstClick();
    ASSERT_TRUE(waitForSlotOne());
    ui->answers = {ui::Cancel};
    tick(11);
    tick(12);
    EXPECT_EQ(ui->texts().count(kWarning), 1);
    EXPECT_FALSE(m->checkfuncties->isChecked());
    EXPECT_EQ(m->checkmodus, 0);
    EXPECT_EQ(p->statuslijstRecord(), 0);
    // The first record's res1 was reset and is stored; the second was never asked.
    EXPECT_EQ(res1InFile(), (QList<int>{0, 1}));
    EXPECT_EQ(seen.toHex(' '), hex("11 52").toHex(' '));
}

TEST_F(StatusList, AGridClickWhileWaitingLeavesTheAnswerInTheAskedRecord)
{
    fill({{"Relais", "2", "17", "Y_1.20", {}}, {"Ander", "2", "18", "XYZ", {}}, {"Derde", "2", "19", "XYZ", {}}});
    p->statuslijstClick();
    ASSERT_TRUE(waitForSlotOne());
    // The installer clicks the third row meanwhile.
    p->DBGrid1->setCurrentIndex(p->DBGrid1->model()->index(2, 0));
    p->DBGrid1Click();
    ASSERT_EQ(t->RecNo(), 3);
    gatewaySends(hex("11 32"));
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_EQ(res1InFile(), (QList<int>{1, 0, 0}));
}

TEST_F(StatusList, AnAskedRecordDeletedWhileWaitingTakesNoAnswerAndTheListGoesOn)
{
    fill({{"Weg", "2", "17", "Y_1.20", {}}, {"Ander", "2", "18", "XYZ", {14}}, {"Relais", "2", "19", "Y_1.20", {}}});
    answers[hex("13 52")] = hex("13 32");
    p->statuslijstClick();
    ASSERT_TRUE(waitAsked(1));
    t->setRecNo(1);   // another window deletes the asked module meanwhile
    t->Delete();
    gatewaySends(hex("11 32"));
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_EQ(res1InFile(), (QList<int>{0, 1}));   // "Ander" is not asked: 0, not the Set of "Weg"
    EXPECT_EQ(seen.toHex(' '), hex("11 52 13 52").toHex(' '));
}

TEST_F(StatusList, ALastAskedRecordKeepsItsAnswerAfterTheWindowCloses)
{
    fill({{"Oud", "5", "5", "Y_2", {}}, {"Relais", "2", "17", "Y_1.20", {}}});
    answers[hex("11 52")] = hex("11 32");
    p->statuslijstClick();
    ASSERT_TRUE(waitUntilEnded());
    p->Close();
    EXPECT_EQ(res1InFile(), (QList<int>{0, 1}));
}

TEST_F(StatusList, AnEmptyTableSendsNothingAndEndsTheCollection)
{
    m->checkmodus = 8;
    m->StartcheckClick();
    p->statuslijstClick();
    EXPECT_EQ(m->checkmodus, 0);
    EXPECT_FALSE(m->checkfuncties->isChecked());
    EXPECT_EQ(t->RecordCount(), 0);
    respond = nullptr;
    expectNothingSent();
}

TEST_F(StatusList, ThousandsOfRowsThatAreNotAskedAreSteppedOver)
{
    QList<Rec> rows;
    for (int i = 0; i < 5000; ++i)
        rows.append({QStringLiteral("L%1").arg(i), QStringLiteral("1"), QString::number(i % 256), QStringLiteral("XYZ"), {14}});
    rows.append({QStringLiteral("Relais"), QStringLiteral("2"), QStringLiteral("17"), QStringLiteral("Y_1.20"), {}});
    fill(rows);
    answers[hex("11 52")] = hex("11 32");
    p->statuslijstClick();
    ASSERT_TRUE(waitUntilEnded());
    const QList<int> res1 = res1InFile();
    EXPECT_EQ(res1.count(0), 5000);
    EXPECT_EQ(res1.last(), 1);
}

} // namespace
} // namespace proouttest
