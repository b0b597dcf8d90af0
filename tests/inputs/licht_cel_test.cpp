// The light cell window: a cell's block as the module creation writes it, "Bewaren" and the repeat
// settings down to the rows and the bytes at a loopback gateway, the parameter, the module
// commands and the measured value question with its time limit.
#include "loopback_gateway.h"
#include "testpaths.h"

#include "addresses/defaultlines.h"
#include "addresses/proout.h"
#include "app/allforms.h"
#include "inputs/licht_cel.h"
#include "logic/domo_logica.h"
#include "logic/programming_run.h"
#include "platform/shell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace inputstest {
namespace {

using namespace vtl;

// Turns a spaced hex string into bytes by dropping the spaces first, so "28 F1" gives the two
// bytes 0x28 and 0xF1.
QByteArray hex(const char* h)
{
    return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
}

// Sets up one light cell at group 1, address 40, with its created block in the logic table, and
// two output rows that become the window's targets. Messages, shell requests and programming
// pauses are captured so that tests can check them.
class LichtCel : public bustest::BusFixture {
protected:
    void SetUp() override
    {
        BusFixture::SetUp();
        // The scripted UI and the shell recorder take the place of the real backends, so messages
        // and opened help pages land in sui and shellRec. TearDown resets them in reverse order.
        ui::setBackend(&sui);
        shell::setBackend(&shellRec);
        ASSERT_TRUE(writeEmptyTable(schemaOutlogic(), projectFile(QStringLiteral("outlogic.dbf"))));
        logic = forms().Domo_logica->Table1;
        m->tabelopenen(logic);
        out = forms().conf_lamp->Table1;
        // Reads the first 306 version names (indices 0 through 305) into m->versienamen. Index 170
        // is the version given to every light cell made here.
        TTable v(testpaths::binary("/versie.dbf"));
        v.Open();
        v.First();
        for (int i = 0; i <= 305; ++i) {
            m->versienamen[size_t(i)] = v.FieldByName(QStringLiteral("versienaam")).AsString();
            v.Next();
        }
        // Each pause records its length and the number of link writes made so far. It then runs
        // duringPause, which lets a test act while the programming is held.
        clock::setPauseHandler([this](int ms) {
            pauses.append(ms);
            writesAtPause.append(int(link.writes.size()));
            if (duringPause)
                duringPause();
        });
        lc = forms().licht_cel;
        // firstOf140 is the record number of the first block line of the cell at group 1, address
        // 40. The tests address the other lines as offsets from it.
        firstOf140 = addCell(QStringLiteral("Lichtcel"), 1, 40);
        addRow(QStringLiteral("Relais 7"), 1, 7, QStringLiteral("Y_1.7"));
        addRow(QStringLiteral("Hulp"), 10, 3, QStringLiteral("Hulpadres"));
    }
    void TearDown() override
    {
        // The pause handler captures this fixture, so it must be cleared before the fixture goes
        // away.
        clock::setPauseHandler(nullptr);
        shell::setBackend(nullptr);
        ui::setBackend(nullptr);
        BusFixture::TearDown();
    }

    // Appends a module row to the output table and returns its record number after Post.
    int addRow(const QString& naam, int g, int a, const QString& versie, int opstart = 0)
    {
        out->Append();
        out->FieldByName(QStringLiteral("Naammodule")).setAsString(naam);
        out->FieldByName(QStringLiteral("groep")).setAsInteger(g);
        out->FieldByName(QStringLiteral("adres")).setAsInteger(a);
        out->FieldByName(QStringLiteral("versie")).setAsString(versie);
        out->FieldByName(QStringLiteral("opstart")).setAsInteger(opstart);
        out->Post();
        return out->RecNo();
    }
    // A light cell's row and its block as the creation writes them; the block's first record.
    int addCell(const QString& naam, int g, int a, bool withBlock = true)
    {
        // The module row is written even without a block. With withBlock false the cell appears in
        // the list but has no lines, and 0 is returned in place of a record number.
        addRow(naam, g, a, m->versienamen[170]);
        if (!withBlock)
            return 0;
        defaultlines::ModuleRow row{naam, QString(), m->versienamen[170], g, a};
        // This is the record number the first appended line is expected to get, one past the
        // current physical count.
        const int first = logic->PhysicalCount() + 1;
        EXPECT_TRUE(defaultlines::appendAll(logic, defaultlines::blockLines(defaultlines::Block::LightSensor, row,
                                                                            m->versienamen)));
        return first;
    }
    // FormActivate fills the lists before the entry is picked by its text. If the text is missing,
    // findText yields -1 and nothing is selected.
    void select(const QString& entry = QStringLiteral("Lichtcel   1,40"))
    {
        lc->FormActivate();
        lc->zoekprint->setCurrentIndex(lc->zoekprint->findText(entry));
    }
    // This moves the logic table's current record to recno as a side effect. Callers that read
    // fields afterwards see that record.
    QString line(int recno)
    {
        logic->setRecNo(recno);
        auto f = [this](const char* n) { return logic->FieldByName(QLatin1String(n)).AsString(); };
        return QStringLiteral("%1 %2/%3 %4 %5 %6").arg(f("actienr"), f("actGroep"), f("actadres"), f("actuitgang"),
                                                       f("Functie"), f("fcttext"));
    }
    // Both database files are read as raw bytes, so a test can prove that a refused action changed
    // nothing on disk.
    QByteArray files() const
    {
        return testutil::readFile(projectFile(QStringLiteral("outlogic.dbf")))
            + testutil::readFile(projectFile(QStringLiteral("outputs.dbf")));
    }
    // All link writes are joined in the order they were made.
    QByteArray recorded() const
    {
        QByteArray all;
        for (const QByteArray& b : link.writes)
            all += b;
        return all;
    }
    // The darker target of point 2 := relay 1/7 "Set", as the installer chooses it.
    void darkerOfPoint2()
    {
        // Point 2 is addressed as 2 by oDblClick but as index 1 in fo. The double-click must open
        // the target list before a choice is accepted.
        lc->oDblClick(2);
        ASSERT_TRUE(lc->uitgangenlijst->isVisibleTo(lc));
        // The text must match a list entry exactly, in the format that lcel::targetEntry produces.
        // Picking it closes the list.
        lc->uitgangenlijstChange(QStringLiteral("1  ,7        ,Relais 7,Y_1.7"));
        EXPECT_FALSE(lc->uitgangenlijst->isVisibleTo(lc));
        lc->fo[1]->setEditText(QStringLiteral("Set"));
    }
    // The 267 telegrams of the block of a cell at address A, group G, as created, with line 11
    // the relay 1/7 "Set".
    static QByteArray createdBlock(int A, int G, const QByteArray& line2 = hex("02 02"))
    {
        QByteArray want;
        for (int n = 2; n <= 90; ++n) {
            QByteArray d;
            if (n == 2) d = line2;
            else if (n == 3) d = hex("0F 00");
            else if (n == 11) d = hex("07 31");
            else if (n % 4 == 0) d = hex("01 00");
            else if (n % 4 == 1) d = hex("28 00");
            else d = hex("00 00");
            want += char(A);
            want += char(0xF0 + G);
            want += d;
            want += char(n);
            want += char(0);
        }
        return want;
    }

    // The cell's telegrams are sent through the loopback gateway instead of only being recorded on
    // the link.
    void useGateway() { gateway.connect(m, cfg); }
    QByteArray atGateway() { return gateway.received(m); }
    // Feeds bytes to the monitor as if they came back from the bus.
    void answer(const QByteArray& bytes) { gateway.answer(mon, bytes); }

    ui::ScriptedUi sui;
    shell::Recorder shellRec;
    TTable* logic = nullptr;
    TTable* out = nullptr;
    Tlicht_cel* lc = nullptr;
    int firstOf140 = 0;
    QList<int> pauses, writesAtPause;
    // When set, this is called from inside each programming pause.
    std::function<void()> duringPause;
    LoopbackGateway gateway;
};

TEST_F(LichtCel, SelectingLoadsTheBlockAsCreated)
{
    // The loaded values come from the created block: repeat 2 and 2, jump 15, and each of the
    // eight points at 1 and 40.
    select();
    EXPECT_EQ(lc->sensor->text(), QStringLiteral("Lichtcel"));
    EXPECT_EQ(lc->adres->text(), QStringLiteral("40"));
    EXPECT_EQ(lc->groep->text(), QStringLiteral("1"));
    EXPECT_EQ(lc->versie->text(), m->versienamen[170]);
    EXPECT_EQ(lc->hhfreq->text(), QStringLiteral("2"));
    EXPECT_EQ(lc->hhfreqvv->text(), QStringLiteral("2"));
    EXPECT_EQ(lc->sprong->text(), QStringLiteral("15"));
    EXPECT_EQ(lc->hhfsec->text(), QStringLiteral("= +/- 10 sec"));
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(lc->v[size_t(k)]->text(), QStringLiteral("1"));
        EXPECT_EQ(lc->sa[size_t(k)]->text(), QStringLiteral("40"));
        // A created set point group 0 stays 0, below the arrows' range.
        EXPECT_EQ(lc->sg[size_t(k)]->text(), QStringLiteral("0"));
    }
    EXPECT_EQ(lc->tabs->currentIndex(), 0);
    // Both lists: the cell among the modules, the relay and the help address among the targets.
    EXPECT_EQ(lc->zoekprint->count(), 1);
    QStringList targets;
    for (int i = 0; i < lc->uitgangenlijst->count(); ++i)
        targets << lc->uitgangenlijst->item(i)->text();
    EXPECT_EQ(targets, (QStringList{QStringLiteral("1  ,7        ,Relais 7,Y_1.7"),
                                    QStringLiteral("10  ,3        ,Hulp,Hulpadres")}));
    EXPECT_EQ(lc->fn[0]->count(), 3);
    EXPECT_TRUE(sui.messages.isEmpty());
}

TEST_F(LichtCel, BewarenStoresThePointsAndProgramsTheBlockAtTheGateway)
{
    // The gateway must be connected before selecting, so the Bewaren telegrams reach it.
    useGateway();
    select();
    darkerOfPoint2();
    lc->bewarenClick();
    EXPECT_TRUE(sui.messages.isEmpty()) << sui.texts().join(QLatin1Char('|')).toStdString();
    const QByteArray got = atGateway();
    // 267 * 2 = 534, the size of the 89 six-byte telegrams that createdBlock builds.
    EXPECT_EQ(got.size(), 267 * 2);
    EXPECT_EQ(got.toHex(' '), createdBlock(0x28, 1).toHex(' '));
    // The whole block is sent with exactly one pause in the middle.
    ASSERT_EQ(pauses.size(), 1);
    EXPECT_EQ(line(firstOf140 + 9), QStringLiteral("11 1/7 Relais 7 Set 4"));
    // Target lines still holding dashes store no function.
    EXPECT_EQ(line(firstOf140 + 12), QStringLiteral("14 0/0  ---------- 0"));
    EXPECT_EQ(line(firstOf140 + 3), QStringLiteral("5 0/40  ----- 0"));
    EXPECT_FALSE(lc->bezig->isVisible());
}

TEST_F(LichtCel, TheProgrammingPausesAfterLine32AndTheWindowCannotBeUsedMeanwhile)
{
    select();
    darkerOfPoint2();
    bool checked = false;
    // While paused, every control is expected to be disabled. The test also calls each handler
    // directly and expects them to add no writes.
    duringPause = [&] {
        checked = true;
        EXPECT_TRUE(lc->busy());
        EXPECT_FALSE(lc->bewaren->isEnabled());
        EXPECT_FALSE(lc->zoekprint->isEnabled());
        EXPECT_FALSE(lc->verlaten->isEnabled());
        const int before = int(link.writes.size());
        lc->bewarenClick();
        lc->GroupBox12Click();
        lc->zoekprint->setCurrentIndex(-1);
        lc->verlatenClick();
        EXPECT_EQ(int(link.writes.size()), before);
    };
    lc->Show();
    lc->bewarenClick();
    EXPECT_TRUE(checked);
    ASSERT_EQ(writesAtPause.size(), 1);
    EXPECT_EQ(writesAtPause.first(), 31 * 3);
    // The pause does not change the outcome: the full created block is still sent.
    EXPECT_EQ(recorded(), createdBlock(0x28, 1));
    EXPECT_TRUE(lc->bewaren->isEnabled());
    EXPECT_FALSE(lc->busy());
    lc->Close();
}

TEST_F(LichtCel, TheCellOfTheSameNameElsewhereIsNotTouched)
{
    // A second cell with the same name, at group 2, address 41, gets its own block after the
    // first.
    const int firstOf241 = addCell(QStringLiteral("Lichtcel"), 2, 41);
    // Snapshots 126 records from the first cell's block, to prove that storing the second cell
    // leaves them unchanged.
    QStringList before;
    for (int r = firstOf140; r < firstOf140 + 126; ++r)
        before << line(r);
    select(QStringLiteral("Lichtcel   2,41"));
    ASSERT_EQ(lc->groep->text(), QStringLiteral("2"));
    darkerOfPoint2();
    lc->hhfreq->setText(QStringLiteral("4"));
    lc->hhfreqvv->setText(QStringLiteral("3"));
    lc->bewarenClick();
    EXPECT_EQ(recorded(), createdBlock(0x29, 2, hex("04 03")));
    // The first block line keeps the frequency in actadres and the multiple in actGroep.
    logic->setRecNo(firstOf241);
    EXPECT_EQ(logic->FieldByName(QStringLiteral("actadres")).AsInteger(), 4);
    EXPECT_EQ(logic->FieldByName(QStringLiteral("actGroep")).AsInteger(), 3);
    EXPECT_EQ(line(firstOf241 + 9), QStringLiteral("11 1/7 Relais 7 Set 4"));
    QStringList after;
    for (int r = firstOf140; r < firstOf140 + 126; ++r)
        after << line(r);
    EXPECT_EQ(after, before);
}

TEST_F(LichtCel, TheRepeatSettingsAloneAreStoredAndProgrammed)
{
    select();
    lc->hhfreq->setText(QStringLiteral("4"));
    lc->hhfreqvv->setText(QStringLiteral("3"));
    lc->sprong->setText(QStringLiteral("9"));
    lc->v[0]->setText(QStringLiteral("7"));   // not stored by this one
    lc->GroupBox12Click();
    EXPECT_EQ(recorded(), hex("28 F1 04 03 02 00 28 F1 09 00 03 00"));
    logic->setRecNo(firstOf140);
    EXPECT_EQ(logic->FieldByName(QStringLiteral("actadres")).AsInteger(), 4);
    EXPECT_EQ(logic->FieldByName(QStringLiteral("actGroep")).AsInteger(), 3);
    logic->setRecNo(firstOf140 + 1);
    EXPECT_EQ(logic->FieldByName(QStringLiteral("actadres")).AsInteger(), 9);
    logic->setRecNo(firstOf140 + 2);
    EXPECT_EQ(logic->FieldByName(QStringLiteral("actadres")).AsInteger(), 1);
}

TEST_F(LichtCel, TheApproximateRepeatTimeUsesTheDutchComma)
{
    const struct {
        const char *f, *vv, *want;
    } cases[] = {{"4", "3", "= +/- 30 sec"}, {"1", "3", "= +/- 7,5 sec"}, {"1", "1", "= 1"},
                 {"1", "2", "= +/- 5 sec"},  {"255", "15", "= +/- 9562,5 sec"}};
    for (const auto& c : cases) {
        // Setting the text alone updates hhfsec; no click is needed.
        lc->hhfreq->setText(QLatin1String(c.f));
        lc->hhfreqvv->setText(QLatin1String(c.vv));
        EXPECT_EQ(lc->hhfsec->text(), QLatin1String(c.want)) << c.f << "/" << c.vv;
    }
    EXPECT_EQ(lcel::repeatText(QStringLiteral("x"), QStringLiteral("1")), std::nullopt);
    // A non-number in a point field raises a message as soon as it is set.
    lc->v[3]->setText(QStringLiteral("twee"));
    EXPECT_EQ(sui.texts(), QStringList{QStringLiteral("'twee' is geen geldig geheel getal.")});
}

TEST_F(LichtCel, ValuesThatDoNotFitAreRefusedBeforeAnyLineOrTelegram)
{
    select();
    const struct {
        QLineEdit* edit;
        const char* value;
        const char* named;
    } cases[] = {{lc->ao[1], "300", "Als het donkerder wordt"},
                 {lc->gn[7], "16", "meetpunt 8"},
                 {lc->sa[2], "veertig", "setpunt"},
                 {lc->hhfreqvv, "16", "veelvoud"},
                 {lc->sprong, "-1", "sprong"}};
    // Each case starts from cleared messages and writes, and the field is restored at the end. The
    // checks then show that one bad value alone blocks the store: a message naming the field, no
    // telegram, no pause and unchanged files.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const QString keep = c.edit->text();
        c.edit->setText(QLatin1String(c.value));
        sui.messages.clear();
        link.writes.clear();
        const QByteArray before = files();
        lc->bewarenClick();
        ASSERT_FALSE(sui.messages.isEmpty());
        EXPECT_TRUE(sui.messages.last().text.contains(QLatin1String(c.named), Qt::CaseInsensitive))
            << sui.messages.last().text.toStdString();
        EXPECT_TRUE(link.writes.isEmpty());
        EXPECT_TRUE(pauses.isEmpty());
        EXPECT_EQ(files(), before);
        c.edit->setText(keep);
    }
}

TEST_F(LichtCel, ACellWithoutItsBlockIsRefusedAndNothingIsLoaded)
{
    addCell(QStringLiteral("Zonder"), 1, 41, false);
    // Before any cell is chosen, both store commands refuse with the same message.
    lc->bewarenClick();
    lc->GroupBox12Click();
    EXPECT_EQ(sui.texts(), (QStringList{QStringLiteral("Kies eerst een lichtcel."), QStringLiteral("Kies eerst een lichtcel.")}));
    sui.messages.clear();
    // A cell whose lines are missing is refused when selected, and none of its fields are filled.
    select(QStringLiteral("Zonder   1,41"));
    EXPECT_EQ(sui.texts(), QStringList{QStringLiteral("De lijnen van deze lichtcel staan niet in de logische database.")});
    EXPECT_TRUE(lc->sensor->text().isEmpty());
    EXPECT_TRUE(lc->adres->text().isEmpty());
    EXPECT_TRUE(link.writes.isEmpty());

    // A loaded block that loses a line later is refused by "Bewaren".
    select();
    ASSERT_EQ(lc->sensor->text(), QStringLiteral("Lichtcel"));
    // Deleting one block line after loading makes Bewaren refuse without touching the files or the
    // link.
    logic->setRecNo(firstOf140 + 40);
    logic->Delete();
    sui.messages.clear();
    const QByteArray before = files();
    lc->bewarenClick();
    EXPECT_EQ(sui.texts(), QStringList{QStringLiteral("De lijnen van deze lichtcel staan niet in de logische database.")});
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(link.writes.isEmpty());
}

TEST_F(LichtCel, ATargetTextThatNamesNoRowIsIgnored)
{
    select();
    lc->nDblClick(3);
    // No row has group 1, address 8, so the text is ignored and the list stays open for a valid
    // choice.
    lc->uitgangenlijstChange(QStringLiteral("1  ,8        ,Relais 8,Y_1.7"));
    EXPECT_TRUE(lc->uitgangenlijst->isVisibleTo(lc));
    EXPECT_TRUE(lc->n[2]->text().isEmpty() || lc->n[2]->text() == QStringLiteral("0"));
    EXPECT_EQ(lc->an[2]->text(), QStringLiteral("0"));
    // nDblClick(3) fills index 2 of n, gn and an from the chosen row.
    lc->uitgangenlijstChange(QStringLiteral("10  ,3        ,Hulp,Hulpadres"));
    EXPECT_EQ(lc->n[2]->text(), QStringLiteral("Hulp"));
    EXPECT_EQ(lc->gn[2]->text(), QStringLiteral("10"));
    EXPECT_EQ(lc->an[2]->text(), QStringLiteral("3"));
    lc->oDblClick(1);
    // Escape closes the list that oDblClick(1) opened.
    lc->escapeClick();
    EXPECT_FALSE(lc->uitgangenlijst->isVisibleTo(lc));
}

TEST_F(LichtCel, TheParameterIsSentForEveryMatchingRowAndNotStored)
{
    // A second row at the same group and address makes the parameter go out twice, once per
    // matching row.
    addRow(QStringLiteral("Lichtcel hulp"), 1, 40, QStringLiteral("Hulpadres"));
    select();
    lc->Metenuit->setChecked(true);
    lc->p_pClick();
    // The third byte is 01 with Metenuit checked and 00 without. The opstart fields of all rows
    // stay 0, so nothing is stored.
    EXPECT_EQ(recorded(), hex("28 F1 01 00 00 00 28 F1 01 00 00 00"));
    for (int r = 1; r <= out->PhysicalCount(); ++r) {
        out->setRecNo(r);
        EXPECT_EQ(out->FieldByName(QStringLiteral("opstart")).AsInteger(), 0);
    }
    link.writes.clear();
    lc->Metenuit->setChecked(false);
    lc->p_pClick();
    EXPECT_EQ(recorded(), hex("28 F1 00 00 00 00 28 F1 00 00 00 00"));

    link.writes.clear();
    // No row sits at address 41, so a message is shown and nothing is sent.
    lc->adres->setText(QStringLiteral("41"));
    lc->p_pClick();
    EXPECT_EQ(sui.texts(), QStringList{QStringLiteral("Opgepast! Er zit een fout in de naam\nadres of printnummer")});
    // An address of 300 is also refused with a message, giving two messages in total and still no
    // writes.
    lc->adres->setText(QStringLiteral("300"));
    lc->p_pClick();
    EXPECT_TRUE(link.writes.isEmpty());
    EXPECT_EQ(sui.messages.size(), 2);
}

TEST_F(LichtCel, TheMeasuredValueComesFromTheAnswerToTheQuestionWithinItsTime)
{
    useGateway();
    select();
    // Asking sends 06 E0 28 D1 for address 40, marks vraag and starts a 3000 ms timer.
    lc->opvragenClick();
    EXPECT_TRUE(lc->vraag->isChecked());
    EXPECT_TRUE(lc->vraagTimer->isActive());
    EXPECT_EQ(lc->vraagTimer->interval(), 3000);
    EXPECT_EQ(atGateway(), hex("06 E0 28 D1"));
    // The answer 55 73 shows 85 (0x55) as the address value and 3 as the group value. It ends the
    // question and stops the timer.
    answer(hex("55 73"));
    EXPECT_EQ(lc->actueeladres->text(), QStringLiteral("85"));
    EXPECT_EQ(lc->actueelgroep->text(), QStringLiteral("3"));
    EXPECT_FALSE(lc->vraag->isChecked());
    EXPECT_FALSE(lc->vraagTimer->isActive());

    // No answer: the question ends with a message, and a later Meetwaarde is no answer.
    lc->opvragenClick();
    (void)atGateway();
    ASSERT_TRUE(lc->vraagTimer->isActive());
    // The timeout is called directly instead of waiting three seconds.
    lc->vraagTimeout();
    EXPECT_FALSE(lc->vraag->isChecked());
    EXPECT_EQ(sui.texts(), QStringList{QStringLiteral("Geen antwoord van de lichtcel.")});
    // Once the question has ended, a late reply leaves the shown value at 85.
    answer(hex("10 72"));
    EXPECT_EQ(lc->actueeladres->text(), QStringLiteral("85"));

    // An answer after another cell was chosen does not count for it.
    lc->opvragenClick();
    // Changing the address while waiting makes the reply count for no question. The value stays
    // and the question ends.
    lc->adres->setText(QStringLiteral("41"));
    answer(hex("20 74"));
    EXPECT_EQ(lc->actueeladres->text(), QStringLiteral("85"));
    EXPECT_FALSE(lc->vraag->isChecked());
}

TEST_F(LichtCel, ModuleCommandsAndHelp)
{
    lc->SpeedButton1Click();
    EXPECT_EQ(sui.texts(), QStringList{QStringLiteral("Kies eerst een lichtcel.")});
    select();
    lc->SpeedButton1Click();
    lc->kouderesetClick();
    // The first command sends 0F E0 28 D1 and the cold reset sends 10 E0 28 D1, both for address
    // 40.
    EXPECT_EQ(recorded(), hex("0F E0 28 D1 10 E0 28 D1"));
    // Group 16 is refused without a message. Neither the reset nor the question writes anything or
    // starts waiting.
    lc->groep->setText(QStringLiteral("16"));
    link.writes.clear();
    lc->kouderesetClick();
    lc->opvragenClick();
    EXPECT_TRUE(link.writes.isEmpty());
    EXPECT_FALSE(lc->vraag->isChecked());
    m->handleidingmap = QStringLiteral("/handleiding");
    // The help page path is built under m->handleidingmap.
    lc->Help2Click();
    ASSERT_EQ(shellRec.requests.size(), 1);
    EXPECT_EQ(shellRec.requests.first().target, QStringLiteral("/handleiding/hoofdstuk14/14.1_algemeen.htm"));
}

TEST(LichtCelLines, EntriesAndFunctionCodes)
{
    // A target entry puts two spaces after the group and pads the address to nine characters
    // before the name and version.
    EXPECT_EQ(lcel::targetEntry(QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("Relais"), QStringLiteral("Y_1.7")),
              QStringLiteral("1  ,7        ,Relais,Y_1.7"));
    EXPECT_EQ(lcel::moduleEntry(QStringLiteral("Cel"), QStringLiteral("1"), QStringLiteral("40")),
              QStringLiteral("Cel   1,40"));
    // Reset, Toggle and Set map to 2, 3 and 4. Dashes and any other text give 0, the code stored
    // for lines with no function.
    EXPECT_EQ(lcel::functionCode(QStringLiteral("Reset")), 2);
    EXPECT_EQ(lcel::functionCode(QStringLiteral("Toggle")), 3);
    EXPECT_EQ(lcel::functionCode(QStringLiteral("Set")), 4);
    EXPECT_EQ(lcel::functionCode(QStringLiteral("----------")), 0);
    EXPECT_EQ(lcel::functionCode(QStringLiteral("Data")), 0);
}

} // namespace
} // namespace inputstest
