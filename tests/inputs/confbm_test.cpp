// The motion detector window: loading a detector, editing its lines with the picker, the timer and
// dim level dialogs, and "Programmeren" down to the rows and the bytes at the gateway.
#include "bm_fixture.h"

#include "inputs/confbm_lines.h"
#include "inputs/dim_percent.h"
#include "logic/tijden.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QToolButton>

namespace inputstest {
namespace {

// Two memory words of one board line of the detector at 2/30 (cell c and c + 1).
QByteArray word(int cell, const char* target, const char* flags)
{
    // Each message is six bytes: 1E F2, a four-hex-digit payload, the cell as two hex digits, then
    // 00. The second message carries the flags at cell + 1. For example, word(2, "0701", "C000")
    // gives 1E F2 07 01 02 00 1E F2 C0 00 03 00, twelve bytes in all. rightJustified pads but
    // never cuts, so a cell above 255 would make the message longer.
    return QByteArray::fromHex(QByteArray("1EF2") + target + QByteArray::number(cell, 16).rightJustified(2, '0') + "00"
                               + "1EF2" + flags + QByteArray::number(cell + 1, 16).rightJustified(2, '0') + "00");
}
QByteArray zeroWords(int fromCell, int toCell)
{
    QByteArray out;
    // Steps by two and includes toCell when its parity matches fromCell. zeroWords(4, 10) yields
    // cells 4, 6, 8 and 10, which is four zero words or 48 bytes. With fromCell > toCell the
    // result is empty.
    for (int c = fromCell; c <= toCell; c += 2)
        out += word(c, "0000", "0000");
    return out;
}

// Adds nothing to BmFixture. It only gives the detector tests their own suite name.
class Confbm : public BmFixture {};

TEST_F(Confbm, ProgrammingStoresTheLinesAndTimeAndWritesThemIntoTheDetector)
{
    useGateway();
    select();
    EXPECT_EQ(bm->naammodule->text(), QStringLiteral("ux_1"));
    EXPECT_EQ(bm->versie->text(), QStringLiteral("ux_1"));
    typeStartAndSt1();
    bm->tijd->setText(QStringLiteral("30"));
    bm->progrClick();
    EXPECT_TRUE(sui.messages.isEmpty()) << sui.texts().join(QLatin1Char('|')).toStdString();

    // Row r of the detector sits at cell 2r, so the start line (row 1) is at cell 2 and row 6 at
    // cell 12. The other thirteen rows go out as zero words. That makes 15 words of 12 bytes, or
    // 180 bytes.
    QByteArray want = word(2, "0701", "C000") + zeroWords(4, 10) + word(12, "0731", "8200") + zeroWords(14, 30);
    // The time closes the stream as one six-byte message at cell 0, carrying 30 as 001E. 180 + 6
    // gives the 186 bytes, 93 * 2, checked below.
    want += QByteArray::fromHex("1EF2001E0000");
    const QByteArray got = atGateway();
    EXPECT_EQ(got.size(), 93 * 2);
    EXPECT_EQ(got.toHex(' '), want.toHex(' '));

    // Row 1 keeps the "------" function text. Row 6 stores fcttext 4, the same code functieCode
    // gives for "Set".
    EXPECT_EQ(row(1), QStringLiteral("Relais 7 1/7 ------ 1"));
    EXPECT_EQ(text(1, "In_Out"), QStringLiteral("uitgang"));
    EXPECT_EQ(text(1, "Flank"), QStringLiteral("S/R inactief"));
    EXPECT_EQ(field(1, "flktext"), 4);
    EXPECT_EQ(field(1, "i_otext"), 2);
    EXPECT_EQ(row(6), QStringLiteral("Relais 7 1/7 Set 1"));
    EXPECT_EQ(text(6, "In_Out"), QStringLiteral("Ingang"));
    EXPECT_EQ(text(6, "Flank"), QStringLiteral("Sluiten contact"));
    EXPECT_EQ(field(6, "fcttext"), 4);
    EXPECT_EQ(field(6, "flktext"), 1);
    // Row 7 was never filled in, so programming stores it switched off with address 0.
    EXPECT_EQ(field(7, "Aan_Af"), 0);
    EXPECT_EQ(field(7, "adres"), 0);
    // The bits are in the same order as the field list of the Python script below, so they read
    // 01111000 there.
    const std::pair<const char*, int> bits[] = {{"and", 0}, {"or", 1},   {"inp", 1},  {"cyclus", 1},
                                                {"klok", 1}, {"res1", 0}, {"res2", 0}, {"res3", 0}};
    for (auto [f, want] : bits)
        EXPECT_EQ(flag(f), want) << f;
    // The busy indicator must be hidden again once programming has finished.
    EXPECT_FALSE(bm->bezig->isVisible());

    // Another dBASE reader sees the same lines and time.
    const QString script = QStringLiteral(
        "import sys, dbfread\n"
        "i = list(dbfread.DBF(sys.argv[1], encoding='cp1252'))\n"
        "o = [r for r in dbfread.DBF(sys.argv[2], encoding='cp1252') if r['NAAMMODULE'] == 'ux_1'][0]\n"
        "print(i[0]['UITGANG'], i[0]['IN_OUT'], i[0]['FLKTEXT'], i[5]['FUNCTIE'], i[5]['FCTTEXT'],"
        " ''.join(str(o[f]) for f in ['AND','OR','INP','CYCLUS','KLOK','RES1','RES2','RES3']))\n");
    // Starts at -1, so if runPython never sets the exit code the check for 0 fails.
    int code = -1;
    // Records 1 and 6 of inputs.dbf come back as list indices 0 and 5. The outputs file is
    // filtered down to the ux_1 row.
    const QByteArray read = testutil::runPython(
        script, {projectFile(QStringLiteral("inputs.dbf")), projectFile(QStringLiteral("outputs.dbf"))}, &code);
    EXPECT_EQ(code, 0);
    // trimmed drops the newline that print appends.
    EXPECT_EQ(read.trimmed(), QByteArray("Relais 7 uitgang 4 Set 4 01111000"));
}

TEST_F(Confbm, TheTimeRangeIsCheckedBeforeAnythingIsWrittenOrSent)
{
    select();
    typeStartAndSt1();
    // 254 is still accepted: it goes out as FE in the final six-byte message, the time word.
    bm->tijd->setText(QStringLiteral("254"));
    bm->progrClick();
    EXPECT_EQ(sent().right(6), hex("1E F2 00 FE 00 00"));
    // After an accepted programming every flag is on except "and".
    const char* all[] = {"and", "or", "inp", "cyclus", "klok", "res1", "res2", "res3"};
    for (const char* f : all)
        EXPECT_EQ(flag(f), QLatin1String(f) == QLatin1String("and") ? 0 : 1) << f;

    // A value that is too high, negative or not a number must stop programming before anything is
    // stored or sent.
    for (const char* bad : {"255", "-1", "dertig"}) {
        SCOPED_TRACE(bad);
        bm->grst[0]->setText(QStringLiteral("3"));   // a change that must not be stored
        bm->tijd->setText(QLatin1String(bad));
        // Snapshot the files and clear the writes and messages, so the checks see only what this
        // one click did.
        const QByteArray before = files();
        link.writes.clear();
        sui.messages.clear();
        bm->progrClick();
        // ASSERT, because the next lines read messages.first() and would fail on an empty list.
        ASSERT_EQ(sui.texts(), QStringList{bm::kTimeWarning});
        EXPECT_EQ(sui.messages.first().kind, ui::Kind::Warning);
        EXPECT_EQ(sui.messages.first().buttons, int(ui::Yes));
        EXPECT_TRUE(link.writes.isEmpty());
        EXPECT_EQ(files(), before);
    }
}

TEST_F(Confbm, ValuesThatDoNotFitAreRefusedWithTheLineNamed)
{
    select();
    typeStartAndSt1();
    // Covers the group and address of a timer line and of the start line: 16 as a group, 300 as an
    // address, "1,5" as a non-integer and -1 as a negative number.
    const struct {
        QLineEdit* edit;
        const char* value;
        const char* named;
    } cases[] = {
        {bm->grst[0], "16", "lijn 1 bij start timer"},
        {bm->adst[0], "300", "lijn 1 bij start timer"},
        {bm->grstart, "1,5", "de startlijn"},
        {bm->adstart, "-1", "de startlijn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The old text is put back after each case, so only one field is bad at a time.
        const QString keep = c.edit->text();
        c.edit->setText(QLatin1String(c.value));
        const QByteArray before = files();
        link.writes.clear();
        sui.messages.clear();
        bm->progrClick();
        // Exactly one message, and it must name the offending line.
        ASSERT_EQ(sui.messages.size(), 1);
        EXPECT_TRUE(sui.messages.first().text.contains(QLatin1String(c.named)));
        EXPECT_TRUE(link.writes.isEmpty());
        EXPECT_EQ(files(), before);
        c.edit->setText(keep);
    }
    // An inactive line is cleared when programmed: what stands in it is not checked.
    bm->stAct[1]->setChecked(false);
    // 99 would be refused as a group on an active line. Here no message may appear.
    bm->grst[1]->setText(QStringLiteral("99"));
    sui.messages.clear();
    bm->progrClick();
    EXPECT_TRUE(sui.messages.isEmpty());
}

TEST_F(Confbm, ADetectorWithoutItsLinesOrRowIsRefusedAndNothingOfAnotherModuleIsTouched)
{
    // A second module whose lines end the table: the walks must not fall on them.
    addBoard(40, 2, QStringLiteral("Hal"), QStringLiteral("zu_1.5"));
    addOutputsRow(31, 2, QStringLiteral("ux_2"), QStringLiteral("ux_2"));   // a row without lines
    // Loading refuses the row without lines and leaves the module name empty.
    select(QStringLiteral("31,ux_2"));
    EXPECT_EQ(sui.texts(), QStringList{QStringLiteral("De lijnen van deze bewegingsmelder staan niet in de ingangen database.")});
    EXPECT_TRUE(bm->naammodule->text().isEmpty());

    // Lines without a row.
    addBoard(32, 2, QStringLiteral("ux_3"), QStringLiteral("ux_3"), 2, false);
    sui.messages.clear();
    // Setting the search combo's edit text loads that module.
    bm->zoekprint->setEditText(QStringLiteral("32,ux_3"));
    EXPECT_EQ(sui.texts(), QStringList{QStringLiteral("Deze module staat niet in de adressendatabase.")});
    EXPECT_TRUE(bm->naammodule->text().isEmpty());

    // A detector loaded, then its row renamed: programming refuses before writing a line.
    sui.messages.clear();
    bm->zoekprint->setEditText(QStringLiteral("30,ux_1"));
    ASSERT_EQ(bm->naammodule->text(), QStringLiteral("ux_1"));
    typeStartAndSt1();
    // The check runs again when programming: the outputs row of the loaded detector is renamed
    // behind the window's back.
    TTable* o = forms().conf_lamp->Table1;
    o->setRecNo(detectorRow);
    o->Edit();
    o->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("ux_1b"));
    o->Post();
    const QByteArray before = files();
    bm->progrClick();
    EXPECT_EQ(sui.texts(), QStringList{QStringLiteral("Deze module staat niet in de adressendatabase.")});
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(link.writes.isEmpty());

    // Lines of the detector gone (one deleted): refused the same way.
    o->setRecNo(detectorRow);
    o->Edit();
    o->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("ux_1"));
    o->Post();
    // go moves the inputs table cursor t to that record, so Delete removes one of the detector's
    // lines.
    go(rec(0, 2, 3));
    t->Delete();
    sui.messages.clear();
    const QByteArray before2 = files();
    bm->progrClick();
    EXPECT_EQ(sui.texts(), QStringList{QStringLiteral("De lijnen van deze bewegingsmelder staan niet in de ingangen database.")});
    EXPECT_EQ(files(), before2);
    EXPECT_TRUE(link.writes.isEmpty());
}

TEST_F(Confbm, SwitchingTheStartLineOffStoresAnEmptyLine)
{
    setLine(1, {{"uitgang", "Relais 7"}, {"Groep", 1}, {"adres", 7}, {"Aan_Af", 1}});
    select();
    EXPECT_EQ(bm->nmstart->text(), QStringLiteral("Relais 7"));
    EXPECT_TRUE(bm->stact->isChecked());
    // Unchecking clears the start line on screen at once, before any programming.
    bm->stact->setChecked(false);
    EXPECT_EQ(bm->grstart->text(), QStringLiteral("0"));
    EXPECT_EQ(bm->adstart->text(), QStringLiteral("0"));
    EXPECT_TRUE(bm->nmstart->text().isEmpty());
    bm->progrClick();
    EXPECT_EQ(field(1, "Aan_Af"), 0);
    EXPECT_EQ(field(1, "Groep"), 0);
    EXPECT_EQ(field(1, "adres"), 0);
    EXPECT_TRUE(text(1, "uitgang").isEmpty());
    // The start line's pair at cells 2 and 3 now goes out as zeros.
    EXPECT_EQ(sent().left(12), word(2, "0000", "0000"));
}

TEST_F(Confbm, LoadingSetsTheBoxesAsTheUserDoes)
{
    // As the checks below show, the first record is the st2 line and the second the sp1 line.
    setLine(rec(0, 2, 2), {{"uitgang", "Relais 5"}, {"Groep", 1}, {"adres", 5}, {"Functie", "Toggle"}, {"Aan_Af", 1}});
    setLine(rec(0, 3, 1), {{"uitgang", "Oud"}, {"Groep", 4}, {"adres", 9}, {"Functie", "Set"}, {"Aan_Af", 0}});
    bm->spAct[0]->setChecked(true);   // left on by an earlier detector
    select();
    EXPECT_EQ(bm->nmst[1]->text(), QStringLiteral("Relais 5"));
    EXPECT_EQ(bm->fcst[1]->currentText(), QStringLiteral("Toggle"));
    EXPECT_TRUE(bm->stAct[1]->isChecked());
    // sp1 is off in the table: its box goes off and clears the line on screen.
    EXPECT_FALSE(bm->spAct[0]->isChecked());
    EXPECT_TRUE(bm->nmsp[0]->text().isEmpty());
    EXPECT_EQ(bm->grsp[0]->text(), QStringLiteral("0"));
    EXPECT_TRUE(sui.messages.isEmpty());
}

TEST_F(Confbm, ATimerPresetFillsTheLinePairThroughPickerAndTimerDialog)
{
    select();
    bm->lineClick(3);   // st2
    EXPECT_TRUE(bm->vptimer->isEnabled());
    // The preset asks the picker with code 95 and already gives the following line, st3, the
    // Sturing function.
    bm->vptimerClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 95);
    EXPECT_EQ(bm->fcst[2]->currentText(), QStringLiteral("Sturing"));
    // Answers the timer dialog that the pick opens: it checks that the dialog got code 12, picks
    // settings 8 and time 30, then confirms.
    sui.onModal = [](QWidget* w) {
        if (auto* d = qobject_cast<TTijden*>(w)) {
            EXPECT_EQ(d->timercode, 12);
            d->showSettings(8);
            d->Tijdwaarde->setText(QStringLiteral("30"));
            d->ok->click();
        }
        return 0;
    };
    // After the pick, st2 holds the timer data (group 8, address 30, Data) and st3 the chosen
    // output. Both lines are switched on.
    ASSERT_TRUE(choose(1, 5, "Relais 5", "Y_1.7"));
    EXPECT_EQ(bm->nmst[1]->text(), QStringLiteral("Timerwaarde"));
    EXPECT_EQ(bm->fcst[1]->currentText(), QStringLiteral("Data"));
    EXPECT_EQ(bm->grst[1]->text(), QStringLiteral("8"));
    EXPECT_EQ(bm->adst[1]->text(), QStringLiteral("30"));
    EXPECT_TRUE(bm->stAct[1]->isChecked());
    EXPECT_EQ(bm->nmst[2]->text(), QStringLiteral("Relais 5"));
    EXPECT_TRUE(bm->stAct[2]->isChecked());

    bm->progrClick();
    EXPECT_EQ(row(7), QStringLiteral("Timerwaarde 8/30 Data 1"));
    EXPECT_EQ(field(7, "fcttext"), 15);
    EXPECT_EQ(row(8), QStringLiteral("Relais 5 1/5 Sturing 1"));
    EXPECT_EQ(field(8, "fcttext"), 7);
    const QByteArray s = sent();
    // Offset 12 * 6 = 72 skips six words (cells 2 to 12), so the 24 bytes are the pairs of rows 7
    // and 8 at cells 14 and 16.
    EXPECT_EQ(s.mid(12 * 6, 24), word(14, "1EE8", "8200") + word(16, "0561", "8200"));

    // A double click on the timer line opens the dialog again with its own code.
    int shown = 0;
    // The second handler only records the code the timer dialog was opened with.
    sui.onModal = [&shown](QWidget* w) {
        if (auto* d = qobject_cast<TTijden*>(w))
            shown = d->timercode;
        return 0;
    };
    bm->nmstDblClick(2);
    EXPECT_EQ(shown, 12);
}

TEST_F(Confbm, ADimPresetOnAStopLineWritesTheDataPairAndTheLevel)
{
    select();
    bm->lineClick(7);   // sp1
    bm->vpdimpercentClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 106);
    EXPECT_EQ(forms().kiesuitgang->kiessoort, QStringLiteral("DIM"));
    // Answers the dim dialog: it checks the request code 5, puts the scale on position 16 and
    // confirms.
    sui.onModal = [](QWidget* w) {
        if (auto* d = qobject_cast<Tdim_percent*>(w)) {
            EXPECT_EQ(d->dimcode, 5);
            d->percent->setValue(16);
            d->ok->click();
        }
        return 0;
    };
    // sp1 receives the chosen channel, with 51 as its address, which is the scale's level for
    // position 16. sp2 becomes the level line "Data niveau". Both boxes end up ticked.
    ASSERT_TRUE(choose(3, 16, "Kanaal 3", "Ulo_hulp"));
    EXPECT_EQ(bm->nmsp[0]->text(), QStringLiteral("Kanaal 3"));
    EXPECT_EQ(bm->grsp[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(bm->fcsp[0]->currentText(), QStringLiteral("Data"));
    EXPECT_EQ(bm->adsp[0]->text(), QStringLiteral("51"));
    EXPECT_EQ(bm->nmsp[1]->text(), QStringLiteral("Data niveau"));
    EXPECT_EQ(bm->grsp[1]->text(), QStringLiteral("3"));
    EXPECT_EQ(bm->adsp[1]->text(), QStringLiteral("28"));
    EXPECT_EQ(bm->fcsp[1]->currentText(), QStringLiteral("Analoog"));
    EXPECT_TRUE(bm->spAct[0]->isChecked() && bm->spAct[1]->isChecked());
}

TEST_F(Confbm, SenselessFunctionsOnTheFifthLinesWarnAndLeadNowhere)
{
    select();
    // Data on st5 brings a warning, but the combo keeps the text.
    bm->fcst[4]->setEditText(QStringLiteral("Data"));
    EXPECT_EQ(sui.texts(), QStringList{QStringLiteral("Opgepast! Deze functie heeft hier geen zin.")});
    EXPECT_EQ(bm->fcst[4]->currentText(), QStringLiteral("Data"));
    sui.messages.clear();
    bm->nmstDblClick(5);
    // The texts are compared exactly: the double-click warning has no full stop, and the stop-line
    // warning reads "Opgelet".
    EXPECT_EQ(sui.texts(), QStringList{QStringLiteral("Opgepast! Deze functie heeft hier geen zin")});
    // Neither a dialog nor a picker request may follow the warning.
    EXPECT_TRUE(sui.modalShown.isEmpty());
    EXPECT_FALSE(forms().kiesuitgang->hasRequest());

    bm->fcsp[4]->setEditText(QStringLiteral("Data"));
    sui.messages.clear();
    bm->nmspDblClick(5);
    EXPECT_EQ(sui.texts(), QStringList{QStringLiteral("Opgelet! Deze functie heeft hier geen zin")});

    // The timer and dim presets have no next line on st5.
    bm->lineClick(6);
    EXPECT_FALSE(bm->vptimer->isEnabled());
    EXPECT_FALSE(bm->vpdimpercent->isEnabled());
    // Snapshot, to show that clicks on the disabled presets leave the function untouched.
    const QString before = bm->fcst[4]->currentText();
    bm->vptimerClick();
    bm->vpdimpercentClick();
    EXPECT_FALSE(forms().kiesuitgang->hasRequest());
    EXPECT_EQ(bm->fcst[4]->currentText(), before);
}

TEST_F(Confbm, PresetsAndNameDoubleClicksAskThePickerForTheirLine)
{
    select();
    const struct {
        int line;
        void (Tconfbm::*preset)();
        int code;
        const char* functie;
    } cases[] = {{2, &Tconfbm::vpsetClick, 84, "Set"},
                 {6, &Tconfbm::vpresetClick, 88, "Reset"},
                 {7, &Tconfbm::vptoggleClick, 89, "Toggle"},
                 {11, &Tconfbm::vpsetClick, 93, "Set"},
                 {4, &Tconfbm::vptimerClick, 96, nullptr},
                 {10, &Tconfbm::vptimerClick, 101, nullptr},
                 {5, &Tconfbm::vpdimpercentClick, 105, nullptr},
                 {8, &Tconfbm::vpdimpercentClick, 107, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Reset to 0 so that a preset which never reaches the picker fails the code check.
        forms().kiesuitgang->kiescode = 0;
        bm->lineClick(c.line);
        (bm->*c.preset)();
        EXPECT_EQ(forms().kiesuitgang->kiescode, c.code);
        if (c.functie) {
            EXPECT_EQ((c.line <= 6 ? bm->fcst : bm->fcsp)[size_t((c.line - 2) % 5)]->currentText(), QLatin1String(c.functie));
        }
    }
    bm->nmstartDblClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 83);
    bm->nmspDblClick(3);
    EXPECT_EQ(forms().kiesuitgang->kiescode, 91);
    EXPECT_EQ(bm->huidigelijn, 9);
    ASSERT_TRUE(choose(1, 7, "Relais 7", "Y_1.7"));
    EXPECT_EQ(bm->nmsp[2]->text(), QStringLiteral("Relais 7"));
    EXPECT_TRUE(bm->spAct[2]->isChecked());
    // The start line with no current line: presets do nothing.
    forms().kiesuitgang->kiescode = 0;
    bm->lineClick(1);
    bm->vpsetClick();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 0);
}

TEST_F(Confbm, ModuleCommandsAndTests)
{
    useGateway();
    select();
    typeStartAndSt1();
    bm->startClick();
    bm->stopClick();
    bm->vversieClick();
    bm->coldresetClick();
    // All four commands reach the gateway, twelve bytes in all.
    EXPECT_EQ(atGateway(), hex("07 31 07 11 0F E0 1E D2 10 E0 1E D2"));
    // An address of 256 on the start line stops the start command with one message, and nothing is
    // sent.
    bm->adstart->setText(QStringLiteral("256"));
    bm->startClick();
    EXPECT_EQ(sui.messages.size(), 1);
    EXPECT_TRUE(atGateway().isEmpty());
}

TEST_F(Confbm, TheAddressDatabaseOpensADetectorByADoubleClick)
{
    setLine(rec(0, 2, 1), {{"uitgang", "Relais 7"}, {"Groep", 1}, {"adres", 7}, {"Functie", "Set"}, {"Aan_Af", 1}});
    TTable* o = forms().conf_lamp->Table1;
    o->setRecNo(detectorRow);
    o->Edit();
    // klok is set on the detector's outputs row before it is opened from the address database.
    o->FieldByName(QStringLiteral("klok")).setAsInteger(1);
    o->Post();
    // The grid double-click shows the detector window and loads the detector of that row.
    forms().proout->DBGrid1DblClick();
    EXPECT_TRUE(bm->isVisible());
    EXPECT_EQ(bm->zoekprint->currentText(), QStringLiteral("30,ux_1"));
    EXPECT_EQ(bm->naammodule->text(), QStringLiteral("ux_1"));
    EXPECT_EQ(bm->groep->text(), QStringLiteral("2"));
    EXPECT_EQ(bm->nmst[0]->text(), QStringLiteral("Relais 7"));
    EXPECT_EQ(bm->tijd->text(), QStringLiteral("16"));
    // The entry must also be in the combo's list, not only in its edit text.
    EXPECT_TRUE(bm->zoekprint->findText(QStringLiteral("30,ux_1")) >= 0);
}

TEST(BmLines, FunctionCodesOfTheLookupAndNoneForOtherTexts)
{
    // The lookup is case-sensitive ("set" gives 0). "Tijd" and "Sturing" share 7, and "Select" and
    // "Logic" share 14. Unknown texts, "------" and the empty text all give 0.
    const std::pair<const char*, int> cases[] = {{"Basis", 1},    {"Reset", 2},   {"Toggle", 3},  {"Set", 4},
                                                 {"Misc", 5},     {"Status", 6},  {"Tijd", 7},    {"Sturing", 7},
                                                 {"Meetwaarde", 8}, {"Analoog", 9}, {"Klok", 10},  {"Teller", 11},
                                                 {"Techniek", 12}, {"Pager", 13}, {"Select", 14}, {"Logic", 14},
                                                 {"Data", 15},    {"Program", 16}, {"------", 0}, {"set", 0},
                                                 {"", 0}};
    for (auto [t, c] : cases)
        EXPECT_EQ(bm::functieCode(QLatin1String(t)), c) << t;
    // No memory of the previous lookup.
    EXPECT_EQ(bm::functieCode(QStringLiteral("Set")), 4);
    // A text that merely starts with a known one still gives 0: only whole texts match.
    EXPECT_EQ(bm::functieCode(QStringLiteral("Tijdje")), 0);
}

} // namespace
} // namespace inputstest

namespace inputstest {
namespace {

TEST_F(Confbm, PopupHandOversCarryTheDetectorAndTheCurrentLine)
{
    select();
    typeStartAndSt1();
    // The renumbering dialog is shown modally with the detector's old address, group, name and
    // version, and "bm" as the return kind.
    bm->Wijzigprintnummer1Click();
    Treprog_output* r = forms().reprog_output;
    ASSERT_FALSE(sui.modalShown.isEmpty());
    EXPECT_EQ(sui.modalShown.last(), r);
    EXPECT_EQ(r->oudadres, QStringLiteral("30"));
    EXPECT_EQ(r->oudgroep, QStringLiteral("2"));
    EXPECT_EQ(r->oudenaam, QStringLiteral("ux_1"));
    EXPECT_EQ(r->oudeversie, QStringLiteral("ux_1"));
    EXPECT_EQ(r->terugsoort, QStringLiteral("bm"));

    bm->lineClick(2);
    bm->Zoekadres1Click();
    Tzoekadres* z = forms().zoekadres;
    EXPECT_EQ(z->znaam->text(), QStringLiteral("Relais 7"));
    EXPECT_EQ(z->zgroep->text(), QStringLiteral("1"));
    EXPECT_EQ(z->zadres->text(), QStringLiteral("7"));

    // Shown first, so that hiding the window on delete can be observed.
    bm->Show();
    bm->Wismodule1Click();
    Tverwijderadres* v = forms().verwijderadres;
    EXPECT_EQ(v->wisnaam, QStringLiteral("ux_1"));
    EXPECT_EQ(v->wisadres, QStringLiteral("30"));
    EXPECT_EQ(v->wisgroep, QStringLiteral("2"));
    EXPECT_FALSE(bm->isVisible());
    EXPECT_TRUE(v->isVisible());
    v->Close();
}

} // namespace
} // namespace inputstest
