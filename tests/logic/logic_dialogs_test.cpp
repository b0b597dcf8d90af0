// The timer value dialog and the cycle data window.
#include "logic_fixture.h"

#include "inputs/proinp.h"
#include "inputs/toetsenpaneel.h"
#include "logic/cyclus_info.h"
#include "logic/tijden.h"
#include "platform/updown.h"
#include "moduledialogs/fev_licht.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "userinput.h"
#include <QTableView>

namespace logictest {
namespace {

class TimerTest : public LogicFixture {
protected:
    void SetUp() override
    {
        LogicFixture::SetUp();
        td = forms().Tijden;
        for (const TableSchema* s : {&schemaInputs(), &schemaToets()})
            ASSERT_TRUE(writeEmptyTable(*s, projectFile(QString::fromLatin1(s->fileName))));
        in = forms().Proinp->Table1;
        // Both tables are opened with tabelopenen, so the dialog finds them open when a test
        // activates it.
        m->tabelopenen(in);
        m->tabelopenen(forms().Toetsenpaneel->Table1);
    }
    // Appends and posts one inputs record. The timercode 0 tests then activate the dialog on that
    // record and expect its Groep and adres.
    void inputLine(const QString& functie, int groep, int adres)
    {
        in->Append();
        in->FieldByName(QStringLiteral("Functie")).setAsString(functie);
        in->FieldByName(QStringLiteral("Groep")).setAsInteger(groep);
        in->FieldByName(QStringLiteral("adres")).setAsInteger(adres);
        in->Post();
    }
    // Joins the first twelve characters of each checked radio button's text with '|'. This gives
    // the whole button state as one string, in the fixed order of the list.
    QString checked() const
    {
        QStringList on;
        for (QRadioButton* r : {td->T_SEC, td->T_MIN, td->T_ALLE, td->T_TIME, td->T_AF, td->T_OP, td->T_NIET, td->T_HER})
            if (r->isChecked())
                on << r->text().left(12);
        return on.join(QLatin1Char('|'));
    }
    // A modalResult of 1 counts as closed with OK. The range test resets it to 2 before each
    // attempt, so an earlier success can't be read as a pass.
    bool closedWithOk() const { return td->property("modalResult").toInt() == 1; }
    TTijden* td = nullptr;
    TTable* in = nullptr;
};

// An inputs line with Groep 13 and adres 20 opens with those settings and that value, and OK
// writes them back unchanged.
TEST_F(TimerTest, InputLineRoundTripsItsSettings)
{
    inputLine(QStringLiteral("Data"), 13, 20);
    // timercode 0 makes the dialog work on the current inputs line, here the one inputLine just
    // posted.
    td->timercode = 0;
    td->FormActivate();
    EXPECT_TRUE(td->T_MIN->isChecked() && td->T_OP->isChecked() && td->T_HER->isChecked() && td->T_ALLE->isChecked());
    EXPECT_EQ(td->settings(), 13);
    EXPECT_EQ(td->Tijdwaarde->text(), QStringLiteral("20"));
    td->okClick();
    // Posting after OK commits whatever the dialog wrote, before the fields are read back.
    in->Post();
    EXPECT_EQ(in->FieldByName(QStringLiteral("Groep")).AsInteger(), 13);
    EXPECT_EQ(in->FieldByName(QStringLiteral("adres")).AsInteger(), 20);
    EXPECT_EQ(in->FieldByName(QStringLiteral("uitgang")).AsString(), QStringLiteral("Tijd in minuten"));
    EXPECT_TRUE(closedWithOk());
    // volgtot keeps the last settings written (13 here), which the control-row test later relies
    // on.
    EXPECT_EQ(td->volgtot->text(), QStringLiteral("13"));
}

// A relay cycle line with actGroep 9 opens with T_MIN and T_NIET checked, and with the
// T_HER/T_NIET pair disabled. Yet OK writes actGroep 1.
TEST_F(TimerTest, CycleLineHidesTheReloadPair)
{
    relayBlock(QStringLiteral("R"), 1, 1);
    set(30, {{"Functie", "Data"}, {"actGroep", 9}, {"actadres", 5}});
    t->setRecNo(30);
    td->timercode = 9;
    td->FormActivate();
    EXPECT_TRUE(td->T_MIN->isChecked());
    EXPECT_TRUE(td->T_NIET->isChecked());
    EXPECT_FALSE(td->T_HER->isEnabled() || td->T_NIET->isEnabled());
    td->okClick();
    EXPECT_EQ(field(30, "actGroep"), QStringLiteral("1"));
    EXPECT_EQ(field(30, "actuitgang"), QStringLiteral("Tijd in minuten"));
    // After OK the pair is enabled again, so the next activation for another kind of line starts
    // with it usable.
    EXPECT_TRUE(td->T_HER->isEnabled() && td->T_NIET->isEnabled());
    // Each preset button is pressed on a fresh activation before OK. Button3Click leads to
    // actGroep 9 and Button2Click to 8.
    const std::pair<void (TTijden::*)(), int> standards[] = {{&TTijden::Button3Click, 9}, {&TTijden::Button2Click, 8}};
    for (const auto& [button, expect] : standards) {
        td->FormActivate();
        (td->*button)();
        td->okClick();
        EXPECT_EQ(field(30, "actGroep"), QString::number(expect));
    }
}

// Each rejected value (above 255, zero, not a number, empty or fractional) shows one message,
// keeps the dialog open and leaves the line untouched.
TEST_F(TimerTest, AValueOutsideOneTo255WritesNothing)
{
    inputLine(QStringLiteral("Data"), 3, 20);
    td->timercode = 0;
    td->FormActivate();
    td->T_MIN->setChecked(true);
    for (const char* bad : {"300", "0", "abc", "", "1.5"}) {
        // Reset before every attempt, so a failed attempt can't inherit an OK result.
        td->setProperty("modalResult", 2);
        td->Tijdwaarde->setText(QString::fromLatin1(bad));
        td->okClick();
        EXPECT_FALSE(closedWithOk()) << bad;
    }
    // Five bad inputs give exactly five messages, one per refused OK.
    EXPECT_EQ(ui->messages.size(), 5);
    // No edit is left open on the inputs table after the refused writes.
    EXPECT_EQ(in->state(), TTable::dsBrowse);
    EXPECT_EQ(in->FieldByName(QStringLiteral("Groep")).AsInteger(), 3);
    // Refused attempts don't change the last used settings, which stay at 0.
    EXPECT_EQ(td->volgtot->text(), QStringLiteral("0"));
    // The up-down control clamps its position, so 400 shows as 255 in Tijdwaarde.
    td->UpDown1->setPosition(400);
    EXPECT_EQ(td->Tijdwaarde->text(), QStringLiteral("255"));
}

// On a keypad line whose Functie isn't "Data", OK leaves Groep 2 and adres 0 as they were. It
// still records 2 and 44 as the last used settings and value.
TEST_F(TimerTest, NonDataLineKeepsItsFieldsButTheLastUsedChange)
{
    TTable* toets = forms().Toetsenpaneel->Table1;
    toets->Append();
    toets->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("Set"));
    toets->FieldByName(QStringLiteral("Groep")).setAsInteger(2);
    toets->Post();
    td->timercode = 7;
    td->FormActivate();
    td->Tijdwaarde->setText(QStringLiteral("44"));
    td->okClick();
    toets->Post();
    EXPECT_EQ(toets->FieldByName(QStringLiteral("Groep")).AsInteger(), 2);
    EXPECT_EQ(toets->FieldByName(QStringLiteral("adres")).AsInteger(), 0);
    EXPECT_EQ(td->volgtot->text(), QStringLiteral("2"));
    EXPECT_EQ(td->volgtijd->text(), QStringLiteral("44"));
}

// Code 31 writes into the FEV window's row 5 controls, which are found by object name. The
// combination minutes + T_TIME + T_HER writes 11 to the group edit.
TEST_F(TimerTest, ControlRowsByTheirNamesAndLastUsedSettings)
{
    // The light sensor window's row 5 (code 31), by the names of its controls.
    QWidget* fev = forms().FEV;
    // Finds a line edit by object name and seeds it with 7, so any value the dialog writes differs
    // from the seed.
    auto edit = [&](const char* name) {
        auto* e = fev->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(e, nullptr) << name;
        e->setText(QStringLiteral("7"));
        return e;
    };
    QLineEdit *g = edit("s1g5"), *a = edit("s1a5"), *n = edit("s1n5");
    auto* f = fev->findChild<QComboBox*>(QStringLiteral("s1f5"));
    ASSERT_NE(f, nullptr);
    f->setEditText(QStringLiteral("7"));
    auto* act = fev->findChild<QCheckBox*>(QStringLiteral("s1act5"));
    ASSERT_NE(act, nullptr);
    // The checkbox starts unchecked, so the later check shows that OK set it.
    act->setChecked(false);
    td->Tijdwaarde->setText(QStringLiteral("17"));
    td->timercode = 31;
    td->FormActivate();
    // Control rows ignore the row's current contents and open with settings 0 and the value left
    // in Tijdwaarde.
    EXPECT_EQ(td->settings(), 0) << "control rows open with the default buttons";
    EXPECT_EQ(td->Tijdwaarde->text(), QStringLiteral("17")) << "and the previous value";
    td->T_MIN->setChecked(true);
    td->T_TIME->setChecked(true);
    td->T_HER->setChecked(true);
    td->okClick();
    EXPECT_EQ(g->text(), QStringLiteral("11"));
    EXPECT_EQ(a->text(), QStringLiteral("17"));
    EXPECT_EQ(n->text(), QStringLiteral("Datawaarde"));
    EXPECT_EQ(f->currentText(), QStringLiteral("Data"));
    EXPECT_TRUE(act->isChecked());
    // Closing without OK writes nothing and keeps the last used settings.
    td->FormActivate();
    // A preset followed by Afsluiten1Click closes without OK. Neither the row nor the last used
    // settings (still 11) change.
    td->Button2Click();
    td->Tijdwaarde->setText(QStringLiteral("99"));
    td->Afsluiten1Click();
    EXPECT_EQ(a->text(), QStringLiteral("17"));
    EXPECT_EQ(td->volgtot->text(), QStringLiteral("11"));
    // Button1Click brings back the last used pair: settings 11 and value 17.
    td->Button1Click();
    EXPECT_EQ(td->settings(), 11);
    EXPECT_EQ(td->Tijdwaarde->text(), QStringLiteral("17"));
    // Expertmodeaan1Click makes GroupBox6 visible inside the dialog.
    td->Expertmodeaan1Click();
    EXPECT_TRUE(td->GroupBox6->isVisibleTo(td));
}

class CycleDataTest : public LogicFixture {
protected:
    void SetUp() override
    {
        LogicFixture::SetUp();
        ci = forms().Cyclus_info;
        first = relayBlock(QStringLiteral("R"), 1, 1);
        line = first + 29;
        set(line, {{"Functie", "Data"}});
    }
    TCyclus_info* ci = nullptr;
    int first = 0, line = 0;
};

// An internal wait with group 9 and address 5 opens as intern with value 5 and min checked. OK
// writes the same two numbers.
TEST_F(CycleDataTest, InternalWaitReopensAndWritesTheSame)
{
    set(line, {{"actuitgang", "Interne wachttijd"}, {"actGroep", 9}, {"actadres", 5}});
    t->setRecNo(line);
    ci->Show();
    EXPECT_TRUE(ci->intern->isChecked());
    EXPECT_EQ(ci->Waarde_veld->text(), QStringLiteral("5"));
    EXPECT_TRUE(ci->min->isChecked());
    // With intern chosen, the address field is disabled.
    EXPECT_FALSE(ci->Waarde_adres->isEnabled());
    ci->OKClick();
    EXPECT_EQ(field(line, "actGroep"), QStringLiteral("9"));
    EXPECT_EQ(field(line, "actadres"), QStringLiteral("5"));
    // OK hides the window and moves the table to the next line, so consecutive lines can be filled
    // in one after another.
    EXPECT_EQ(t->RecNo(), line + 1);
    EXPECT_FALSE(ci->isVisible());
}

// Both an external-info line and a timer line open as extern with their group's radio checked.
// Choosing group 4 rewrites either one as "Extern verzonden info".
TEST_F(CycleDataTest, DataAndTimerLinesOpenAsDataWithTheirGroup)
{
    const std::pair<const char*, int> cases[] = {{"Extern verzonden info", 3}, {"Tijd in minuten", 1}};
    for (const auto& [uitgang, groep] : cases) {
        set(line, {{"actuitgang", uitgang}, {"actGroep", groep}, {"actadres", 77}});
        t->setRecNo(line);
        ci->Show();
        EXPECT_TRUE(ci->extern_->isChecked()) << uitgang;
        // groep is indexed by the group number itself, so group 3 is groep[3].
        EXPECT_TRUE(ci->groep[size_t(groep)]->isChecked()) << uitgang;
        EXPECT_EQ(ci->Waarde_adres->text(), QStringLiteral("77"));
        ci->groep[4]->setChecked(true);
        ci->OKClick();
        EXPECT_EQ(field(line, "actGroep"), QStringLiteral("4"));
        EXPECT_EQ(field(line, "actuitgang"), QStringLiteral("Extern verzonden info"));
    }
}

// OK writes the record that was current at Show, not the one current at OK. It also moves on from
// that record.
TEST_F(CycleDataTest, OkWritesTheLineLoadedAtActivation)
{
    t->setRecNo(line);
    ci->Show();
    ci->internClick();
    ci->Waarde_veld->setText(QStringLiteral("12"));
    t->setRecNo(first + 40);   // the installer clicked another line meanwhile
    ci->OKClick();
    EXPECT_EQ(field(line, "actadres"), QStringLiteral("12"));
    // Intern with the buttons internClick leaves gives group 8. The hand test, which also clicks
    // min, gets 9.
    EXPECT_EQ(field(line, "actGroep"), QStringLiteral("8"));
    EXPECT_EQ(field(first + 40, "actadres"), QStringLiteral("0"));
    // The next record is taken from the bound line (line + 1), not from first + 40.
    EXPECT_EQ(t->RecNo(), line + 1);
}

// Opened by a double-click on the line's "Uitgang naam"; the installer types, looks at another
// line in the logic window and comes back: the window still holds what was typed and writes the
// line it was opened for.
TEST_F(CycleDataTest, StaysBoundToItsLineWhenTheInstallerComesBack)
{
    TDomo_logica* d = forms().Domo_logica;
    d->Show();
    // The window on screen, its grid's columns fitted to the lines, before the installer aims.
    ASSERT_TRUE(hand::activate(d));
    // Double-clicks column 3 of the bound line's grid row, which opens the cycle data window.
    ASSERT_TRUE(hand::clickCell(d->domodata, d->gridModel->rowOfRecNo(line), 3, true));
    ASSERT_TRUE(ci->isVisible());
    ASSERT_TRUE(hand::click(ci->intern));
    ASSERT_TRUE(hand::click(ci->Waarde_veld));
    // Selects the proposed value so the typed digits replace it instead of being appended.
    ASSERT_TRUE(hand::key(Qt::Key_A, Qt::ControlModifier));   // replaces the proposed 1
    ASSERT_TRUE(hand::key(Qt::Key_1));
    ASSERT_TRUE(hand::key(Qt::Key_2));
    ASSERT_TRUE(hand::click(ci->min));
    // A single click on another row moves the table's current record there while the window stays
    // open.
    ASSERT_TRUE(hand::clickCell(d->domodata, d->gridModel->rowOfRecNo(first + 40), 0));
    EXPECT_EQ(t->RecNo(), first + 40);
    ASSERT_TRUE(hand::activate(ci));
    // Coming back to the window shows the typed text still there.
    EXPECT_EQ(ci->Waarde_veld->text(), QStringLiteral("12"));
    ASSERT_TRUE(hand::click(ci->ok));
    EXPECT_EQ(field(line, "actadres"), QStringLiteral("12"));
    EXPECT_EQ(field(line, "actGroep"), QStringLiteral("9"));
    EXPECT_EQ(field(first + 40, "actadres"), QStringLiteral("0"));
}

// Intern values 254, 0 and "abc", and extern address 256, are each refused with a message. The
// window stays open on the same line.
TEST_F(CycleDataTest, ValuesOutOfRangeWriteNothingAndStay)
{
    t->setRecNo(line);
    ci->Show();
    ci->internClick();
    for (const char* bad : {"254", "0", "abc"}) {
        ci->Waarde_veld->setText(QString::fromLatin1(bad));
        ci->OKClick();
    }
    ci->externClick();
    ci->Waarde_adres->setText(QStringLiteral("256"));
    ci->OKClick();
    EXPECT_EQ(ui->messages.size(), 4);
    EXPECT_EQ(t->RecNo(), line);
    // Nothing was written, so actuitgang is still empty.
    EXPECT_EQ(field(line, "actuitgang"), QString());
    EXPECT_TRUE(ci->isVisible());
}

// With neither option checked, OK warns with No and Ok buttons and writes nothing. It still
// advances to the next line.
TEST_F(CycleDataTest, NoOptionWarnsAndStillMovesOn)
{
    set(line, {{"actadres", 33}});
    t->setRecNo(line);
    ci->Show();
    ci->extern_->setChecked(false);
    ci->intern->setChecked(false);
    ci->OKClick();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, QStringLiteral("U heeft geen keuze gmaakst"));
    EXPECT_EQ(ui->messages[0].buttons, ui::No | ui::Ok);
    EXPECT_EQ(field(line, "actadres"), QStringLiteral("33"));
    EXPECT_EQ(t->RecNo(), line + 1);
}

// The timer option hands the bound line to the timer dialog with timercode 9, even after the
// current record has moved away.
TEST_F(CycleDataTest, TimerOptionHandsTheLineToTheTimerDialog)
{
    set(line, {{"actadres", 5}});
    t->setRecNo(line);
    ci->Show();
    t->setRecNo(first + 3);
    // The modal hook checks that the timer dialog is shown with the table back on the bound line.
    // It then confirms with OK and returns 1.
    ui.get().onModal = [&](QWidget* w) {
        EXPECT_EQ(w, forms().Tijden);
        EXPECT_EQ(t->RecNo(), line);
        forms().Tijden->okClick();
        return 1;
    };
    ci->extern_tijd->click();
    EXPECT_EQ(forms().Tijden->timercode, 9);
    // After the timer dialog closes with OK, the cycle data window hides and the line holds the
    // seconds timer text.
    EXPECT_FALSE(ci->isVisible());
    EXPECT_EQ(field(line, "actuitgang"), QStringLiteral("Tijd in seconden"));
}

} // namespace
} // namespace logictest
