// The input module window's editing: the module list and selection, switches, the grid's
// choosers, clearing, and the guided fill-in patterns completed through the shared dialogs.
#include "qor_fixture.h"

#include "addresses/kiesuitgang.h"
#include "audio/muz_keuze.h"
#include "inputs/proinp.h"
#include "logic/tijden.h"

namespace qortest {
namespace {

// Adds the outputs the picker cases choose from. Bord (group 0) is the board the list test hands
// over to the push-button window.
class QorWindow : public QorFixture {
protected:
    void SetUp() override
    {
        QorFixture::SetUp();
        outputsRow(QStringLiteral("Lamp"), 3, 40, QStringLiteral("XOT_1"));
        outputsRow(QStringLiteral("Dimmer"), 4, 60, QStringLiteral("HOL5T_11"));
        outputsRow(QStringLiteral("Oude dimmer"), 5, 15, QStringLiteral("Ulo_1"));
        outputsRow(QStringLiteral("Versterker"), 6, 70, QStringLiteral("vu_1"));
        outputsRow(QStringLiteral("Bord"), 0, 12, QStringLiteral("zu_1.5"));
        outputsRow(QStringLiteral("Muziek"), 7, 80, QStringLiteral("yo_1"));
    }
    // Loads every output into the picker first, then chooses the entry whose text joins group,
    // address, name and version with a comma and two spaces. The tests assert the result of
    // choose.
    bool pick(const char* name, int g, int a, const char* version)
    {
        Tkiesuitgang* k = forms().kiesuitgang;
        k->alleuitgangenladenClick();
        return k->choose(QStringLiteral("%1,  %2,  %3,  %4").arg(g).arg(a).arg(QLatin1String(name), QLatin1String(version)));
    }
    // Column order matters: each expected QStringList below reads function, flank, On_Off, LED,
    // output name, group, address.
    QStringList lineOf(int recno)
    {
        return {qf(recno, "Functie"), qf(recno, "Flank"), qf(recno, "On_Off"), qf(recno, "LED"), qf(recno, "uitgang"),
                qf(recno, "Groep"), qf(recno, "adres")};
    }
};

TEST_F(QorWindow, ListSelectionAndSwitches)
{
    q->Show();
    QStringList items;
    for (int i = 0; i < q->zoekprint->count(); ++i)
        items << q->zoekprint->itemText(i);
    // Only these four rows reach the list, in this order. The other outputs rows added in SetUp
    // are left out.
    EXPECT_EQ(items, (QStringList{"9,Ingang hal", "10,Ingang keuken", "30,Leeg", "12,Bord"}));
    EXPECT_EQ(q->windowTitle(), QStringLiteral("Ingangsmodule 2 - 4 - 6 QOR"));

    // Entering the key selects the module and moves the table to switch 1 register 1, whose switch
    // button is drawn bold and underlined.
    q->zoekprint->setEditText(QStringLiteral("9,Ingang hal"));
    EXPECT_EQ(t->RecNo(), rec(hal, 1, 1));
    EXPECT_TRUE(q->sch1->font().bold());
    EXPECT_TRUE(q->sch1->font().underline());
    EXPECT_FALSE(q->grid->isHidden());
    // hal was made with 4 connections: p4 is checked, switch 4 stays enabled and switches 5 and 6
    // are disabled.
    EXPECT_TRUE(q->p4->isChecked());
    EXPECT_FALSE(q->sch5->isEnabled());
    EXPECT_FALSE(q->sch6->isEnabled());
    EXPECT_TRUE(q->sch4->isEnabled());
    EXPECT_EQ(q->Label9->text(), QStringLiteral("1  9  Ingang hal"));

    // Switch 7 jumps to its register 1 and shows the output box instead of the pattern box.
    q->hs7Click();
    EXPECT_EQ(t->RecNo(), rec(hal, 7, 1));
    EXPECT_FALSE(q->sch1->font().bold());
    EXPECT_TRUE(q->uitbox->isVisibleTo(q));
    EXPECT_FALSE(q->vpbox->isVisibleTo(q));

    // A push-button board goes to its own window.
    q->selectModule(QStringLiteral("12,Bord"));
    // The board module is passed to the push-button window, whose own list then shows the key.
    EXPECT_EQ(forms().Proinp->zoekprint->currentText(), QStringLiteral("12,Bord"));
}

TEST_F(QorWindow, AModuleWithoutLinesShowsThePanelOnly)
{
    // "Leeg" has no QOR lines, so only the error panel shows. Its text is the missing-board
    // message, not the other-module one.
    open(QStringLiteral("30,Leeg"));
    EXPECT_FALSE(q->fout->isHidden());
    EXPECT_FALSE(q->foutTekst->text().contains(QStringLiteral("andere module")));
    EXPECT_TRUE(q->foutTekst->text().contains(QStringLiteral("De print die je zoekt is niet aanwezig.")));
    for (QWidget* w : std::initializer_list<QWidget*>{q->grid, q->schakbox, q->wisbox, q->progschak, q->GroupBox2,
                                                      q->GroupBox3, q->blokgroup, q->vpbox})
        EXPECT_TRUE(w->isHidden());
    // Each action below must stop on the empty module: nothing is sent and qor.dbf stays byte for
    // byte the same.
    const QByteArray before = mdtest::fileBytes(qorFile());
    q->progschakClick();
    q->vpsetClick();
    q->SpeedButton3Click();
    q->checkioClick();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(mdtest::fileBytes(qorFile()), before);
    // Button2 closes the error panel again.
    q->Button2Click();
    EXPECT_TRUE(q->fout->isHidden());
}

TEST_F(QorWindow, ChoosersSetTheRoleOfTheSwitch)
{
    open();
    q->sch2Click();
    const int r1 = rec(hal, 2, 1);
    ASSERT_EQ(t->RecNo(), r1);
    // Double-clicking the flank column opens the flank list for the current line. Register 1
    // offers seven entries.
    q->gridDblClick(TQOR::ColFlank);
    ASSERT_EQ(q->flankbox->count(), 7);
    // Row 6 makes register 1 a pulse counter with function "---" and an output text saying no
    // address is needed. LED 2 is copied to registers 2–4 of this switch only, switch 3 keeps 0,
    // and the current record returns to register 1.
    q->flankbox->setCurrentRow(6);
    q->flankboxClick();
    EXPECT_EQ(lineOf(r1), (QStringList{"---", "Pulsteller", "0", "2", "<--- Geen adres nodig --->", "0", "0"}));
    for (int r = 2; r <= 4; ++r)
        EXPECT_EQ(qf(rec(hal, 2, r), "LED"), "2");
    EXPECT_EQ(qf(rec(hal, 3, 1), "LED"), "0");
    EXPECT_EQ(t->RecNo(), r1);

    t->setRecNo(rec(hal, 2, 3));
    q->gridDblClick(TQOR::ColFlank);
    // With LED 2 set, register 3 offers only the pulse reaction.
    EXPECT_EQ(q->flankbox->count(), 1);
    q->flankbox->setCurrentRow(0);
    q->flankboxClick();
    EXPECT_EQ(qf(rec(hal, 2, 3), "Flank"), "Reactie pulsteller");
    q->gridDblClick(TQOR::ColFunctie);
    // Row 3 of the function list is "Set".
    q->functbox->setCurrentRow(3);
    q->functboxClick();
    EXPECT_EQ(qf(rec(hal, 2, 3), "Functie"), "Set");
    // Double-clicking the On_Off column turns the stored 0 into 1.
    q->gridDblClick(TQOR::ColOnOff);
    EXPECT_EQ(qf(rec(hal, 2, 3), "On_Off"), "1");

    // Clearing register 2..4 keeps the role; clearing register 1 resets it.
    ui->answers = {ui::Yes};
    q->wisregisterClick();
    // The register's fields are emptied and On_Off goes to 0, but LED stays 2.
    EXPECT_EQ(lineOf(rec(hal, 2, 3)), (QStringList{"", "", "0", "2", "", "0", "0"}));
    t->setRecNo(r1);
    ui->answers = {ui::Yes};
    q->wisregisterClick();
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(qf(rec(hal, 2, r), "LED"), "0");

    // No to the switch question changes nothing.
    q->sch1Click();
    // The file bytes are the proof that the No left every record untouched.
    const QByteArray before = mdtest::fileBytes(qorFile());
    ui->answers = {ui::No};
    q->wisschakelaarClick();
    EXPECT_EQ(mdtest::fileBytes(qorFile()), before);
    ui->answers = {ui::Yes};
    // Started from register 3, clearing the switch still empties all four registers and leaves the
    // table on register 1.
    t->setRecNo(rec(hal, 1, 3));
    q->wisschakelaarClick();
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(lineOf(rec(hal, 1, r)), (QStringList{"", "", "0", "0", "", "0", "0"}));
    EXPECT_EQ(t->RecNo(), rec(hal, 1, 1));
}

TEST_F(QorWindow, UitgangOfADataLineOpensTheTimerDialog)
{
    open();
    // A Data line in register 2 makes the output column open a different dialog than the Set line
    // in register 1.
    setQor(rec(hal, 1, 2), {{"Functie", "Data"}, {"Groep", 1}, {"adres", 30}});
    QList<QWidget*> shown;
    // The hook records every modal widget and answers each with 0.
    ui->onModal = [&shown](QWidget* w) {
        shown << w;
        return 0;
    };
    t->setRecNo(rec(hal, 1, 2));
    q->gridDblClick(TQOR::ColUitgang);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], forms().Tijden);
    // The timer dialog is given code 46 for this line, and no request is left with the output
    // picker.
    EXPECT_EQ(forms().Tijden->timercode, 46);
    EXPECT_FALSE(forms().kiesuitgang->hasRequest());

    t->setRecNo(rec(hal, 1, 1));
    q->gridDblClick(TQOR::ColUitgang);
    // On the Set line the same double-click leaves a request with the picker. pick completes it
    // and writes the output's name, group and address into the line.
    EXPECT_TRUE(forms().kiesuitgang->hasRequest());
    ASSERT_TRUE(pick("Lamp", 3, 40, "XOT_1"));
    EXPECT_EQ(lineOf(rec(hal, 1, 1)).mid(4), (QStringList{"Lamp", "3", "40"}));
}

TEST_F(QorWindow, FillInPatterns)
{
    struct Case {
        const char* name;
        int reg;
        void (TQOR::*button)();
        std::function<void()> complete;
        QList<QStringList> lines;   // registers 1..4 of switch 1 afterwards
    };
    // r1 is register 1 as reset below. cleared is an empty line with On_Off and LED at 0.
    const QStringList r1{"Set", "Sluiten", "1", "0", "Lamp", "2", "20"};
    const QStringList cleared{"", "", "0", "0", "", "0", "0"};
    // Patterns write one, two or four registers, and registers they do not reach keep the reset
    // values. miscrs sets function, flank and On_Off but keeps both lines' targets. vpdimmer's
    // second target depends on the dimmer version: "Stop Hol5t" for the HOL5T, "Stop Dim"
    // otherwise.
    const Case cases[] = {
        {"vpset on register 2", 2, &TQOR::vpsetClick,
         [this] { ASSERT_TRUE(pick("Lamp", 3, 40, "XOT_1")); },
         {r1, {"Set", "Sluiten", "1", "0", "Lamp", "3", "40"}, cleared, cleared}},
        {"miscrs on register 1", 1, &TQOR::miscrsClick, nullptr,
         {{"Misc", "Sluiten", "1", "0", "Lamp", "2", "20"}, {"Select", "Sluiten", "1", "0", "", "0", "0"}, cleared,
          cleared}},
        {"miscrs on register 3", 3, &TQOR::miscrsClick, nullptr,
         {r1, cleared, {"Misc", "Sluiten", "1", "0", "Spots", "3", "200"},
          {"Select", "Sluiten", "1", "0", "Meting", "3", "7"}}},
        {"vpdimmer with a HOL5T", 1, &TQOR::vpdimmerClick,
         [this] { ASSERT_TRUE(pick("Dimmer", 4, 60, "HOL5T_11")); },
         {{"Analoog", "Sluiten", "1", "0", "Dimmer", "4", "60"}, {"Analoog", "Openen", "1", "0", "Stop Hol5t", "4", "220"},
          cleared, cleared}},
        {"vpdimmer with another dimmer", 1, &TQOR::vpdimmerClick,
         [this] { ASSERT_TRUE(pick("Oude dimmer", 5, 15, "Ulo_1")); },
         {{"Analoog", "Sluiten", "1", "0", "Oude dimmer", "5", "15"},
          {"Analoog", "Openen", "1", "0", "Stop Dim", "5", "22"}, cleared, cleared}},
        {"pulse counter with only the first address", 1, &TQOR::SpeedButton4Click,
         [this] {
             // Only the first reaction row stays checked, so only register 2 receives a reaction.
             q->pt[0]->setText(QStringLiteral("Lamp"));
             q->pg[0]->setText(QStringLiteral("3"));
             q->pa[0]->setText(QStringLiteral("40"));
             q->pf[0]->setCurrentText(QStringLiteral("Toggle"));
             q->pc[0]->setChecked(true);
             q->pc[1]->setChecked(false);
             q->pc[2]->setChecked(false);
             q->Button3Click();
         },
         {{"---", "Pulsteller", "1", "2", "<--- Geen adres nodig --->", "0", "0"},
          {"Toggle", "Reactie pulsteller", "1", "2", "Lamp", "3", "40"},
          {"", "", "0", "2", "", "0", "0"},
          {"", "", "0", "2", "", "0", "0"}}},
        {"fan control with Reset", 1, &TQOR::SpeedButton5Click,
         [this] {
             // The time 120, in seconds, ends up as the address of the Timerwaarde line in
             // register 3.
             q->vtt1->setText(QStringLiteral("Licht"));
             q->vtg1->setText(QStringLiteral("3"));
             q->vta1->setText(QStringLiteral("41"));
             q->vtt2->setText(QStringLiteral("Fan"));
             q->vtg2->setText(QStringLiteral("3"));
             q->vta2->setText(QStringLiteral("42"));
             q->vttim->setText(QStringLiteral("120"));
             q->vttimw->setCurrentText(QStringLiteral("Tijd in seconden"));
             q->Button5Click();
         },
         {{"Volgen", "Uitgang", "1", "1", "Licht", "3", "41"},
          {"Reset", "Reactie bij set", "1", "1", "Fan", "3", "42"},
          {"Data", "Reactie bij reset", "1", "1", "Timerwaarde", "8", "120"},
          {"Sturing", "Reactie bij reset", "1", "1", "Fan", "3", "42"}}},
        {"follow panel", 2, &TQOR::vpvolguitgangClick,
         [this] {
             // Although started on register 2, this pattern writes registers 1–3 and leaves
             // register 4 empty with LED 1.
             q->vbt1->setText(QStringLiteral("Licht"));
             q->vbg1->setText(QStringLiteral("3"));
             q->vba1->setText(QStringLiteral("41"));
             q->vbt2->setText(QStringLiteral("Led"));
             q->vbg2->setText(QStringLiteral("3"));
             q->vba2->setText(QStringLiteral("43"));
             q->Button4Click();
         },
         {{"Volgen", "Uitgang", "1", "1", "Licht", "3", "41"},
          {"Set", "Reactie bij set", "1", "1", "Led", "3", "43"},
          {"Reset", "Reactie bij reset", "1", "1", "Led", "3", "43"},
          {"", "", "0", "1", "", "0", "0"}}},
        {"music display channel 2", 1, &TQOR::vpdispmuziekClick,
         [this] {
             // The hook chooses channel 2 when the music chooser comes up. The first line then
             // gets "Kanaal 2" with group 0 and address 6.
             ui->onModal = [](QWidget* w) {
                 if (w == forms().muz_keuze)
                     forms().muz_keuze->kan2Click();
                 return 0;
             };
             ASSERT_TRUE(pick("Muziek", 7, 80, "yo_1"));
         },
         {{"Data", "Sluiten", "1", "0", "Kanaal 2", "0", "6"},
          {"Select", "Sluiten", "1", "0", "Muziek", "7", "80"}, cleared, cleared}},
        {"amplifier volume down", 1, &TQOR::vpmuziekClick,
         [this] {
             // Volume down fills all four registers: Misc and Select on closing, then the same
             // pair on opening.
             ui->onModal = [](QWidget* w) {
                 if (w == forms().muz_keuze)
                     forms().muz_keuze->volafClick();
                 return 0;
             };
             ASSERT_TRUE(pick("Versterker", 6, 70, "vu_1"));
         },
         {{"Misc", "Sluiten", "1", "0", "Volume af", "4", "17"},
          {"Select", "Sluiten", "1", "0", "Versterker", "6", "70"},
          {"Misc", "Openen", "1", "0", "Volume af", "4", "17"},
          {"Select", "Openen", "1", "0", "Versterker", "6", "70"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reopens the module and resets switch 1, so no case sees the lines of the one
        // before.
        open();
        setQor(rec(hal, 1, 1), {{"Functie", "Set"}, {"Flank", "Sluiten"}, {"Groep", 2}, {"adres", 20},
                                {"uitgang", "Lamp"}, {"On_Off", 1}, {"LED", 0}});
        setQor(rec(hal, 1, 2), {{"Functie", ""}, {"Flank", ""}, {"Groep", 0}, {"adres", 0}, {"uitgang", ""},
                                {"On_Off", 0}, {"LED", 0}});
        setQor(rec(hal, 1, 3), {{"Functie", "Toggle"}, {"Flank", "Openen"}, {"Groep", 3}, {"adres", 200},
                                {"uitgang", "Spots"}, {"On_Off", 1}, {"LED", 0}});
        setQor(rec(hal, 1, 4), {{"Functie", "Meetwaarde"}, {"Flank", "Kort drukken"}, {"Groep", 3}, {"adres", 7},
                                {"uitgang", "Meting"}, {"On_Off", 1}, {"LED", 0}});
        // Switch 2 is captured as joined text, to check afterwards that no pattern writes past
        // switch 1.
        const QByteArray nextSwitch = [&] {
            QByteArray b;
            for (int r = 1; r <= 4; ++r)
                b += lineOf(rec(hal, 2, r)).join(QLatin1Char('|')).toUtf8();
            return b;
        }();
        t->setRecNo(rec(hal, 1, c.reg));
        // zoekversieClick updates which pattern buttons are enabled for the current register, as
        // the register-four test shows.
        q->zoekversieClick();
        (q->*c.button)();
        if (c.complete)
            c.complete();
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(lineOf(rec(hal, 1, r)), c.lines[r - 1]) << "register " << r;
        QByteArray after;
        for (int r = 1; r <= 4; ++r)
            after += lineOf(rec(hal, 2, r)).join(QLatin1Char('|')).toUtf8();
        EXPECT_EQ(after, nextSwitch);
        // Clears the hook so a later case's dialogs are not answered by this one.
        ui->onModal = nullptr;
    }
    // No pattern may raise a message.
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(QorWindow, PanelValuesAreCheckedBeforeTheFirstLine)
{
    open();
    q->vptimervolguitgangClick();
    // 300 is above the 255 that the message names.
    q->vttim->setText(QStringLiteral("300"));
    const QByteArray before = mdtest::fileBytes(qorFile());
    // The check runs before any line is written: exactly one message, qor.dbf unchanged, and the
    // panel still open for correction.
    q->Button5Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("De tijdwaarde (max 255) moet een geheel getal van 0 tot 255 zijn.")));
    EXPECT_EQ(mdtest::fileBytes(qorFile()), before);
    EXPECT_FALSE(q->vtbox->isHidden());
}

TEST_F(QorWindow, NothingIsWrittenOnLinesOfAnotherModule)
{
    // A module whose block ends in switch 2, followed by another module's lines.
    outputsRow(QStringLiteral("Kort"), 1, 11, QStringLiteral("QOR_21"));
    // Six lines give all of switch 1 and registers 1–2 of switch 2, and Daarna's lines follow
    // directly after them.
    const int kort = module(QStringLiteral("Kort"), 1, 11, 6, 6);
    module(QStringLiteral("Daarna"), 1, 12, 6);
    open(QStringLiteral("11,Kort"));
    ASSERT_EQ(t->RecNo(), kort);
    const QByteArray before = mdtest::fileBytes(qorFile());
    // Switch 3 lies wholly in Daarna's lines and gives the first message.
    q->sch3Click();
    EXPECT_EQ(messages().size(), 1);
    // On switch 2 each of the four actions is refused with the outside-module message, for five
    // messages in all.
    t->setRecNo(rec(kort, 2, 1));
    q->vpsetClick();
    q->SpeedButton4Click();
    q->progschakClick();
    q->leesClick(2);
    EXPECT_EQ(messages().size(), 5);
    for (const QString& m : messages())
        EXPECT_EQ(m, qor::outsideModuleMessage());
    // Nothing was written to qor.dbf and nothing was sent over the gateway.
    EXPECT_EQ(mdtest::fileBytes(qorFile()), before);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(QorWindow, RegisterFourDisablesTheTwoLinePatterns)
{
    open();
    // On register 4 the two-line patterns are disabled while vptoggle stays enabled.
    t->setRecNo(rec(hal, 1, 4));
    q->zoekversieClick();
    EXPECT_FALSE(q->vpschakelaar->isEnabled());
    EXPECT_FALSE(q->SpeedButton8->isEnabled());
    EXPECT_TRUE(q->vptoggle->isEnabled());
    EXPECT_TRUE(q->vpsfeer->isEnabled());
    // vpsfeer is enabled on register 4 but not on register 3, and vpschakelaar the other way
    // round.
    t->setRecNo(rec(hal, 1, 3));
    q->zoekversieClick();
    EXPECT_FALSE(q->vpsfeer->isEnabled());
    EXPECT_TRUE(q->vpschakelaar->isEnabled());
}

} // namespace
} // namespace qortest
