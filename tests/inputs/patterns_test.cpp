// The switch patterns over registers 1..5 of a switch: the lines written, cleared and kept, the
// cursor, the picker request; refusals leave the file as it was.
#include "proinp_fixture.h"

#include "addresses/kiesuitgang.h"
#include "app/allforms.h"
#include "inputs/kort_lang.h"
#include "inputs/patterns.h"
#include "inputs/uitgang_volg.h"

#include <QToolButton>

namespace inputstest {
namespace {

// The pattern tests work on switch 3 of the first board, with two boards and a scripted message
// backend around it; later fixtures derive from this one.
class Patterns : public ProinpFixture {
protected:
    void SetUp() override
    {
        ProinpFixture::SetUp();
        // Set right after the base setup so every message the window raises lands in sui.messages,
        // which the tests count.
        ui::setBackend(&sui);
        addBoard(10, 0, QStringLiteral("Hal"), QStringLiteral("zu_1.5"));
        // The second board gives lines outside the first board, rec(1, ...), to move the cursor
        // to.
        addBoard(12, 2, QStringLiteral("Keuken"), QStringLiteral("zu_1.5"));
        fillSwitch();
    }
    void TearDown() override
    {
        // Removed before the base teardown so no later test sends messages to this fixture's sui.
        ui::setBackend(nullptr);
        ProinpFixture::TearDown();
    }
    // Switch 3 of the first board: every line a long-press line with a name, data and a target;
    // switches 2 and 4 hold a line each that no pattern on switch 3 may touch.
    void fillSwitch()
    {
        // Register r gets address 40 + r and data 20 + r, so state() can tell what a pattern kept:
        // register 2 holds adres 42 and Ndata 22.
        for (int r = 1; r <= 5; ++r)
            setLine(rec(0, 3, r), {{"Naamkontak", QStringLiteral("Kontak %1").arg(r)}, {"Functie", "Toggle"},
                                   {"fcttext", 3}, {"adres", 40 + r}, {"Groep", 3}, {"uitgang", "Oud"},
                                   {"Flank", "Lang drukken"}, {"flktext", 13}, {"In_Out", "Ingang"}, {"i_otext", 1},
                                   {"Aan_Af", 1}, {"Ndata", 20 + r}, {"Ntijd", 7}});
        // The neighbours of switch 3 on both sides: register 5 of switch 2 and register 1 of
        // switch 4, with addresses 9 and 8 that every case checks afterwards.
        setToggleLine(rec(0, 2, 5), 9);
        setToggleLine(rec(0, 4, 1), 8);
    }
    // The raw bytes of inputs.dbf, compared before and after an action to show that a refusal
    // wrote nothing.
    QByteArray file() { return testutil::readFile(projectFile(QStringLiteral("inputs.dbf"))); }

    // The state of register r of switch 3: "-" cleared, "=" as filled, or "Functie/Flank/fct/flk/io".
    QString state(int r)
    {
        // A cleared line has an empty name and both fcttext and Aan_Af at 0; an untouched line
        // still holds the "Lang drukken" edge from fillSwitch.
        const int recno = rec(0, 3, r);
        if (text(recno, "Naamkontak").isEmpty() && field(recno, "fcttext") == 0 && field(recno, "Aan_Af") == 0)
            return QStringLiteral("-");
        if (text(recno, "Flank") == QLatin1String("Lang drukken"))
            return QStringLiteral("=");
        // A rewritten line must keep its name, data and target, have Ntijd reset to 0 and Aan_Af
        // at 1; a miss fails here rather than in the returned string.
        EXPECT_EQ(text(recno, "Naamkontak"), QStringLiteral("Kontak %1").arg(r));   // kept
        EXPECT_EQ(field(recno, "Ndata"), 20 + r);                                    // kept
        EXPECT_EQ(field(recno, "adres"), 40 + r);                                     // target kept
        EXPECT_EQ(field(recno, "Ntijd"), 0);
        EXPECT_EQ(field(recno, "Aan_Af"), 1);
        // A toggle line gives "Toggle/Sluiten contact/3/1/Ingang", the TOG string below.
        return QStringLiteral("%1/%2/%3/%4/%5")
            .arg(text(recno, "Functie"), text(recno, "Flank"))
            .arg(field(recno, "fcttext"))
            .arg(field(recno, "flktext"))
            .arg(text(recno, "In_Out"));
    }

    ui::ScriptedUi sui;
};

// One row: the handler passed to applyPattern, the register the cursor starts on, the expected
// state() of R1..R5, the register the cursor ends on, and the picker's code and kind.
struct Case {
    const char* handler;
    int selected;              // register L
    const char* rows[5];       // R1..R5 after the pattern
    int cursor;                // register under the cursor
    int kiescode;
    const char* kiessoort;
};

// Expected state() strings of single-line functions; the numbers are fcttext and flktext as
// state() prints them.
#define TOG "Toggle/Sluiten contact/3/1/Ingang"
#define SET "Set/Sluiten contact/4/1/Ingang"
#define RES "Reset/Sluiten contact/2/1/Ingang"
#define DATA "Data/Sluiten contact/15/1/Ingang"
#define SEL "Select/Sluiten contact/14/1/Ingang"

TEST_F(Patterns, EveryPatternWritesClearsAndKeepsItsLines)
{
    // The first row: vptoggle on R3 keeps R1 and R2, writes R3 and clears R4 and R5. vptimer from
    // R2 writes R2 and R3 and leaves the cursor on R3.
    const Case cases[] = {
        {"vptoggleClick", 3, {"=", "=", TOG, "-", "-"}, 3, 61, "REL"},
        {"vptoggleClick", 5, {"=", "=", "=", "=", TOG}, 5, 61, "REL"},
        {"vpsetClick", 1, {SET, "-", "-", "-", "-"}, 1, 61, "REL"},
        {"vpresetClick", 2, {"=", RES, "-", "-", "-"}, 2, 61, "REL"},
        {"SpeedButton1Click", 4, {"=", "=", "=", "Analoog/Sluiten contact/9/1/Ingang", "-"}, 4, 61, "ANALOOG"},
        {"vpschakelaarClick", 1, {SET, "Reset/Openen contact/2/2/Ingang", "-", "-", "-"}, 1, 64, "REL"},
        {"vpschakelaarClick", 4, {"=", "=", "=", SET, "Reset/Openen contact/2/2/Ingang"}, 4, 64, "REL"},
        {"vptimerClick", 2, {"=", DATA, "Sturing/Sluiten contact/7/1/Ingang", "-", "-"}, 3, 62, "REL"},
        {"vpdimmerClick", 1, {"Analoog/Sluiten contact/9/1/Ingang", "Analoog/Openen contact/9/2/Ingang", "-", "-", "-"}, 1, 65, "DIM"},
        {"vpdimpercentClick", 1, {DATA, "Analoog/Sluiten contact/9/1/Ingang", "-", "-", "-"}, 1, 67, "DIM"},
        {"vprolluikClick", 1, {RES, "Toggle/Openen contact/3/2/Ingang", "-", "-", "-"}, 2, 63, "REL"},
        {"rolgelijkafClick", 3, {"=", "=", RES, "Toggle/Openen contact/3/2/Ingang", "-"}, 4, 63, "REL"},
        {"rolgelijkopClick", 1, {SET, "Toggle/Openen contact/3/2/Ingang", "-", "-", "-"}, 2, 63, "REL"},
        {"vpsfeerClick", 1, {DATA, SEL, "Analoog/Openen contact/9/2/Ingang", "-", "-"}, 3, 66, "SFEER"},
        {"vpsfeerClick", 3, {"=", "=", DATA, SEL, "Analoog/Openen contact/9/2/Ingang"}, 5, 66, "SFEER"},
        {"vpdisptempClick", 2, {"=", DATA, SEL, "-", "-"}, 2, 69, "TDISP"},
        {"vpdispmuziekClick", 1, {DATA, SEL, "-", "-", "-"}, 1, 70, "MDISP"},
        {"miscrsClick", 1, {"Misc/Sluiten contact/5/1/Ingang", SEL, "-", "-", "-"}, 1, 208, "MISC"},
        {"vpuitgangClick", 3, {"------/S/R inactief/0/4/Uitgang", "-", "-", "-", "-"}, 1, 61, "REL"},
        {"vpmasterslaveClick", 5,
         {"------/S/R inactief/3/1/Uitgang", "Set/Openen contact/4/2/Ingang", RES, "-", "-"}, 1, 68, "REL"},
        {"vpmuziekClick", 2,
         {"Misc/Sluiten contact/5/1/Ingang", SEL, "Misc/Openen contact/5/2/Ingang", "Select/Openen contact/14/2/Ingang", "="},
         1, 71, "VERST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler + std::string(" on R") + std::to_string(c.selected));
        // Each case starts from the same switch 3, a zero picker code and a disabled undo, so
        // every check shows only this pattern's effect.
        fillSwitch();
        forms().kiesuitgang->kiescode = 0;
        w->ongedaanmaken->setEnabled(false);
        go(rec(0, 3, c.selected));
        ASSERT_TRUE(w->applyPattern(QString::fromLatin1(c.handler)));
        EXPECT_EQ(t->RecNo(), rec(0, 3, c.cursor));
        for (int r = 1; r <= 5; ++r)
            EXPECT_EQ(state(r), QString::fromLatin1(c.rows[r - 1])) << "R" << r;
        // The neighbouring switches keep their lines under every pattern.
        EXPECT_EQ(field(rec(0, 2, 5), "adres"), 9);
        EXPECT_EQ(field(rec(0, 4, 1), "adres"), 8);
        EXPECT_EQ(forms().kiesuitgang->kiescode, c.kiescode);
        EXPECT_EQ(forms().kiesuitgang->kiessoort, QString::fromLatin1(c.kiessoort));
        // Only line-based patterns offer the undo, and they store the register the cursor started
        // on in terugrecord.
        const bool lineBased = proinp::pattern(QString::fromLatin1(c.handler))->kind == proinp::PatternKind::LineBased;
        EXPECT_EQ(w->ongedaanmaken->isEnabled(), lineBased);
        if (lineBased) {
            EXPECT_EQ(w->terugrecord, rec(0, 3, c.selected));
        }
        // The undo brings the switch back as it was.
        w->ongedaanmakenClick();
        for (int r = 1; r <= 5; ++r)
            EXPECT_EQ(state(r), QStringLiteral("=")) << "undo R" << r;
    }
    // No pattern in the table may raise a message.
    EXPECT_TRUE(sui.messages.isEmpty());
}

TEST_F(Patterns, APatternThatDoesNotFitIsRefusedBeforeAnything)
{
    // Patterns that need more registers than remain from the chosen one: vpschakelaar writes two
    // lines, so it fits on R4 but not on R5; vpsfeer writes three, so R4 is already too late.
    const std::pair<const char*, int> misfits[] = {
        {"vpschakelaarClick", 5}, {"vptimerClick", 5}, {"vpsfeerClick", 4}, {"vpsfeerClick", 5},
        {"miscrsClick", 5}, {"vpdimpercentClick", 5}};
    go(rec(0, 3, 1));
    // The undo copy is taken on R1 first; every refusal below must leave it, and onthoudrecord, as
    // they were.
    ASSERT_TRUE(w->takeUndoCopy());
    const proinp::SwitchValues copy = w->onthoudbuffer;
    for (const auto& [handler, reg] : misfits) {
        SCOPED_TRACE(handler);
        sui.messages.clear();
        go(rec(0, 3, reg));
        const QByteArray before = file();
        // Zeroed so a refused pattern that still asked for the picker would show up.
        forms().kiesuitgang->kiescode = 0;
        EXPECT_FALSE(w->applyPattern(QString::fromLatin1(handler)));
        EXPECT_EQ(file(), before);
        ASSERT_EQ(sui.messages.size(), 1);
        EXPECT_EQ(sui.messages[0].text, QStringLiteral("Deze functie past niet in de rest van de schakelaar."));
        EXPECT_EQ(forms().kiesuitgang->kiescode, 0);
        EXPECT_EQ(w->onthoudrecord, rec(0, 3, 1));
    }
    // The undo copy is the one taken before.
    setLine(rec(0, 3, 2), {{"adres", 1}});
    w->ongedaanmakenClick();
    EXPECT_EQ(field(rec(0, 3, 2), "adres"), 42);
    (void)copy;
}

// The 21 buttons each need a distinct, non-empty accessible name.
TEST_F(Patterns, TheButtonsRunTheirPatternsAndNameThemselves)
{
    const QList<QToolButton*> order{w->vptoggle, w->vpschakelaar, w->vptimer, w->vpdimmer, w->vpuitgang,
                                    w->vpmasterslave, w->vprolluik, w->vpmuziek, w->vpsfeer, w->vpdimpercent,
                                    w->vpset, w->vpreset, w->vpdisptemp, w->vpdispmuziek, w->vpuit4,
                                    w->vpvolguitgang, w->vptimervolguitgang, w->rolgelijkop, w->rolgelijkaf,
                                    w->SpeedButton1, w->miscrs};
    QStringList names;
    for (QToolButton* b : order) {
        EXPECT_FALSE(b->accessibleName().isEmpty());
        EXPECT_FALSE(names.contains(b->accessibleName())) << b->accessibleName().toStdString();
        names << b->accessibleName();
    }
    // miscrs shares vpdisptemp's tooltip.
    EXPECT_EQ(w->miscrs->toolTip(), w->vpdisptemp->toolTip());
    EXPECT_EQ(w->vpuit4->toolTip(), QStringLiteral("2 uitgangen samen met 1 hulpadres"));
    // A real click runs the same pattern as applyPattern: toggle on R5 gives TOG, and vpmuziek
    // from R2 asks for picker code 71, as in the table.
    go(rec(0, 3, 5));
    w->vptoggle->click();
    EXPECT_EQ(state(5), QStringLiteral(TOG));
    go(rec(0, 3, 2));
    w->vpmuziek->click();
    EXPECT_EQ(forms().kiesuitgang->kiescode, 71);
}

// The follow patterns open a dialog instead of writing lines: volgcode 2 for the timed follow, 1
// for the plain one. The remembered record is R1 although the cursor is on R4, and the undo stays
// off.
TEST_F(Patterns, TheFollowPatternsPrepareTheirDialog)
{
    go(rec(0, 3, 4));
    w->vptimervolguitgangClick();
    EXPECT_EQ(forms().uitgang_volg->volgcode, 2);
    EXPECT_TRUE(forms().uitgang_volg->isVisible());
    EXPECT_EQ(w->onthoudrecord, rec(0, 3, 1));
    EXPECT_FALSE(w->ongedaanmaken->isEnabled());
    forms().uitgang_volg->Close();
    w->vpvolguitgangClick();
    EXPECT_EQ(forms().uitgang_volg->volgcode, 1);
    w->vpuit4Click();
    EXPECT_TRUE(forms().output4_scr->isVisible());
    EXPECT_FALSE(w->ongedaanmaken->isEnabled());
}

} // namespace
} // namespace inputstest

namespace inputstest {
namespace {

// The press-time dialog on the same filled boards.
class PressTime : public Patterns {};

TEST_F(PressTime, TheTimeGoesIntoAllFiveLinesAndTheCursorReturns)
{
    Tkort_lang* d = forms().kort_lang;
    go(rec(0, 4, 3));
    setLine(rec(0, 4, 3), {{"Ntijd", 0}});
    // On switch 4 R3, with Ntijd 0, the dialog is titled "Sturing" and shows 2; on switch 3,
    // filled with Ntijd 7, it shows 7.
    d->FormActivate();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Sturing"));
    EXPECT_EQ(d->tijd->text(), QStringLiteral("2"));
    go(rec(0, 3, 1));
    d->FormActivate();
    EXPECT_EQ(d->tijd->text(), QStringLiteral("7"));
    // 0, 256, a letter and an empty box are each refused with one message, no change to the file,
    // and the dialog left open.
    for (const char* bad : {"0", "256", "x", ""}) {
        SCOPED_TRACE(bad);
        const QByteArray before = file();
        sui.messages.clear();
        d->Show();
        d->tijd->setText(QString::fromLatin1(bad));
        d->ok->click();
        EXPECT_EQ(file(), before);
        EXPECT_EQ(sui.messages.size(), 1);
        EXPECT_TRUE(d->isVisible());
        d->Close();
    }
    // Accepting 7 from R2 of switch 4 writes Ntijd 7 and clears Ndata in all five registers of
    // switch 4 only, then puts the cursor back on R2.
    go(rec(0, 4, 2));
    d->tijd->setText(QStringLiteral("7"));
    d->okClick();
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(field(rec(0, 4, r), "Ntijd"), 7) << r;
        EXPECT_EQ(field(rec(0, 4, r), "Ndata"), 0) << r;
    }
    EXPECT_EQ(field(rec(0, 3, 5), "Ntijd"), 7);   // the switch before: as it was
    EXPECT_EQ(field(rec(0, 5, 1), "Ntijd"), 0);
    EXPECT_EQ(t->RecNo(), rec(0, 4, 2));
}

TEST_F(PressTime, ChoosingLongPressOpensTheDialog)
{
    bool shown = false;
    // Records whether the modal asked for is the press-time dialog; returning 0 closes it without
    // input.
    sui.onModal = [&](QWidget* win) {
        shown = win == forms().kort_lang;
        return 0;
    };
    ASSERT_TRUE(w->pressTimeHook);
    w->pressTimeHook();
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace inputstest

#include "inputs/output4_scr.h"

#include <QComboBox>

namespace inputstest {
namespace {

// Tests of the follow and two-output dialogs. setFollow fills the source Hal 1/5 and the follower
// Gang 2/12.
class FollowDialogs : public Patterns {
protected:
    Tuitgang_volg* v() { return forms().uitgang_volg; }
    Toutput4_scr* o() { return forms().output4_scr; }
    void setFollow(const char* unit, const char* function, const char* time)
    {
        v()->dr[0]->setText(QStringLiteral("Hal"));
        v()->gr[0]->setText(QStringLiteral("1"));
        v()->ad[0]->setText(QStringLiteral("5"));
        v()->dr[1]->setText(QStringLiteral("Gang"));
        v()->gr[1]->setText(QStringLiteral("2"));
        v()->ad[1]->setText(QStringLiteral("12"));
        v()->tijdeenh->setEditText(QLatin1String(unit));
        v()->tijdfunctie->setEditText(QLatin1String(function));
        v()->tijd->setText(QLatin1String(time));
    }
    QString line(int recno)
    {
        // A line renders as "uitgang Groep/adres Functie/fcttext Flank/flktext In_Out".
        return QStringLiteral("%1 %2/%3 %4/%5 %6/%7 %8")
            .arg(text(recno, "uitgang")).arg(field(recno, "Groep")).arg(field(recno, "adres"))
            .arg(text(recno, "Functie")).arg(field(recno, "fcttext")).arg(text(recno, "Flank"))
            .arg(field(recno, "flktext")).arg(text(recno, "In_Out"));
    }
};

TEST_F(FollowDialogs, FollowingAfterATimeWritesTheTimerLineAndProgramsTheSwitch)
{
    // The dialog writes to the switch it was opened from, switch 4, even though the cursor moved
    // to the other board before the click.
    go(rec(0, 4, 3));
    w->vptimervolguitgangClick();
    setFollow("m", "Vertraagd op", "30");
    go(rec(1, 2, 2));   // the cursor went elsewhere before the click
    v()->sturen->click();
    EXPECT_FALSE(v()->isVisible());
    EXPECT_EQ(line(rec(0, 4, 1)), QStringLiteral("Hal 1/5 ------/3 S/R inactief/1 Uitgang"));
    EXPECT_EQ(line(rec(0, 4, 2)), QStringLiteral("Gang 2/12 Set/4 Openen contact/2 Ingang"));
    // The timer line holds the settings byte in Groep, 13 for minutes with "Vertraagd op", and the
    // time 30 in adres.
    EXPECT_EQ(line(rec(0, 4, 3)), QStringLiteral("Minuten 13/30 Data/15 Sluiten contact/1 Ingang"));
    EXPECT_EQ(line(rec(0, 4, 4)), QStringLiteral("Gang 2/12 Sturing/7 Sluiten contact/1 Ingang"));
    EXPECT_EQ(field(rec(0, 4, 5), "Aan_Af"), 0);
    // The cursor ends on R1, and the other board's line stays off.
    EXPECT_EQ(t->RecNo(), rec(0, 4, 1));
    EXPECT_EQ(field(rec(1, 2, 2), "Aan_Af"), 0);
    link.writes.clear();
    // One telegram per register, ending in 0 to 4; the third byte is each line's adres, 5, 12, 30,
    // 12 and 0 for the cleared R5.
    w->Prog_schakClick();
    EXPECT_EQ(sent(), hex("0A F3 05 21 C2 00 0A F3 0C 32 81 01 0A F3 1E ED 82 02 0A F3 0C 62 82 03 0A F3 00 00 80 04"));
}

TEST_F(FollowDialogs, TheSettingsByteFollowsUnitAndFunction)
{
    // Unit and function give the settings byte: seconds with "Vertraagd af" 8, minutes with
    // "tijdfunctie" 9, seconds with "Vertraagd op" 12; the unit's name goes into uitgang.
    const std::tuple<const char*, const char*, int, const char*> cases[] = {
        {"s", "Vertraagd af", 8, "Seconden"}, {"m", "tijdfunctie", 9, "Minuten"}, {"s", "Vertraagd op", 12, "Seconden"}};
    for (const auto& [unit, function, settings, name] : cases) {
        SCOPED_TRACE(function);
        go(rec(0, 3, 1));
        w->vptimervolguitgangClick();
        setFollow(unit, function, "30");
        v()->sturenClick();
        EXPECT_EQ(field(rec(0, 3, 3), "Groep"), settings);
        EXPECT_EQ(text(rec(0, 3, 3), "uitgang"), QLatin1String(name));
    }
    // Code 1: the follower resets on closing; lines 4 and 5 cleared.
    go(rec(0, 3, 2));
    // Code 1 has no time, so an unknown unit "x" and an empty time are still accepted and raise no
    // message.
    w->vpvolguitgangClick();
    setFollow("x", "", "");
    v()->sturenClick();
    EXPECT_EQ(line(rec(0, 3, 3)), QStringLiteral("Gang 2/12 Reset/2 Sluiten contact/1 Ingang"));
    EXPECT_EQ(field(rec(0, 3, 4), "fcttext"), 0);
    EXPECT_TRUE(sui.messages.isEmpty());
}

TEST_F(FollowDialogs, BadBoxesAndAGoneSwitchAreRefusedWithNothingWritten)
{
    struct Bad {
        const char* unit;
        const char* time;
        const char* group1;
        const char* address2;
    };
    // Each row breaks one box: time 0, 256 or a letter, unit "u", group 16 or a letter, address
    // 300.
    const Bad bad[] = {{"m", "0", "1", "12"},   {"m", "256", "1", "12"}, {"u", "30", "1", "12"},
                       {"m", "30", "16", "12"}, {"m", "30", "1", "300"}, {"m", "x", "1", "12"},
                       {"m", "30", "a", "12"}};
    go(rec(0, 4, 1));
    w->vptimervolguitgangClick();
    for (const Bad& b : bad) {
        setFollow(b.unit, "Vertraagd op", b.time);
        v()->gr[0]->setText(QLatin1String(b.group1));
        v()->ad[1]->setText(QLatin1String(b.address2));
        sui.messages.clear();
        const QByteArray before = file();
        v()->sturenClick();
        EXPECT_EQ(file(), before) << b.unit << b.time << b.group1 << b.address2;
        EXPECT_EQ(sui.messages.size(), 1);
        EXPECT_TRUE(v()->isVisible());
    }
    // The switch was deleted in the meantime.
    setFollow("m", "Vertraagd op", "30");
    go(rec(0, 4, 1));
    t->Delete();
    sui.messages.clear();
    const QByteArray before = file();
    v()->sturenClick();
    EXPECT_EQ(file(), before);
    EXPECT_EQ(sui.messages.size(), 1);
}

TEST_F(FollowDialogs, TwoOutputsEndOnTheSecondLineOfTheirSwitch)
{
    // vpuit4 opened on R4 of switch 6 writes that whole switch although the cursor moved to the
    // other board, and leaves the cursor on R2.
    go(rec(0, 6, 4));
    w->vpuit4Click();
    o()->start->setText(QStringLiteral("Hulp 7"));
    o()->stgr->setText(QStringLiteral("10"));
    o()->stad->setText(QStringLiteral("7"));
    o()->domo1->setText(QStringLiteral("Lamp 1"));
    o()->d1gr->setText(QStringLiteral("1"));
    o()->d1ad->setText(QStringLiteral("5"));
    o()->domo2->setText(QStringLiteral("Lamp 2"));
    o()->d2gr->setText(QStringLiteral("2"));
    o()->d2ad->setText(QStringLiteral("9"));
    go(rec(1, 1, 1));
    o()->sturen->click();
    EXPECT_EQ(line(rec(0, 6, 1)), QStringLiteral("Hulp 7 10/7 ------/3 S/R inactief/1 Uitgang"));
    EXPECT_EQ(line(rec(0, 6, 2)), QStringLiteral("Lamp 1 1/5 Set/4 Openen contact/2 Ingang"));
    EXPECT_EQ(line(rec(0, 6, 3)), QStringLiteral("Lamp 1 1/5 Reset/2 Sluiten contact/1 Ingang"));
    EXPECT_EQ(line(rec(0, 6, 4)), QStringLiteral("Lamp 2 2/9 Set/4 Openen contact/2 Ingang"));
    EXPECT_EQ(line(rec(0, 6, 5)), QStringLiteral("Lamp 2 2/9 Reset/2 Sluiten contact/1 Ingang"));
    EXPECT_EQ(t->RecNo(), rec(0, 6, 2));
    EXPECT_FALSE(o()->isVisible());
    // Shown without a binding (the re-address return): the current switch.
    go(rec(0, 7, 3));
    o()->Show();
    o()->sturenClick();
    EXPECT_EQ(line(rec(0, 7, 1)), QStringLiteral("Hulp 7 10/7 ------/3 S/R inactief/1 Uitgang"));
}

} // namespace
} // namespace inputstest
