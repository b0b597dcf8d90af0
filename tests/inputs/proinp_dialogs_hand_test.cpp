// The dialogs of the push-button database as the installer reaches them: a board picked, a line
// clicked, a preset button or an edge of the edge list chosen; the dialog's names filled through
// the address picker, its boxes typed, its button pressed; the lines read back from the table and
// the switch's bytes read at a loopback gateway.
#include "loopback_gateway.h"
#include "proinp_fixture.h"

#include "addresses/kiesuitgang.h"
#include "inputs/dim_percent.h"
#include "inputs/inp_fct.h"
#include "inputs/kort_lang.h"
#include "inputs/output4_scr.h"
#include "inputs/uitgang_volg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QToolButton>

#include "userinput.h"

namespace inputstest {
namespace {

class ProinpDialogsHand : public ProinpFixture {
protected:
    void SetUp() override
    {
        ProinpFixture::SetUp();
        addBoard(10, 0, QStringLiteral("Hal"), QStringLiteral("zu_1.5"));
        addBoard(20, 1, QStringLiteral("Living"), QStringLiteral("zu_1.25"));
        addOutputsRow(5, 1, QStringLiteral("Lamp 1"), QStringLiteral("Y_1.7"));
        addOutputsRow(12, 2, QStringLiteral("Gang"), QStringLiteral("Y_1.7"));
        addOutputsRow(9, 2, QStringLiteral("Lamp 2"), QStringLiteral("Y_1.7"));
        addOutputsRow(7, 10, QStringLiteral("Hulp 7"), QStringLiteral("Y_1.7"));
        addOutputsRow(30, 1, QStringLiteral("Dimmer keuken"), QStringLiteral("HOL5T_1"));
        addOutputsRow(16, 3, QStringLiteral("Kanaal 3"), QStringLiteral("Ulo_hulp"));
        gateway.connect(m, cfg);
    }
    // The database shown on the board, the line clicked.
    ::testing::AssertionResult onLine(const char* board, int recno, int column = TProinp::ColS)
    {
        w->Show();
        if (auto r = hand::activate(w); !r)
            return r;
        if (w->zoekprint->currentText() != QLatin1String(board))
            if (auto r = pickBoard(QLatin1String(board)); !r)
                return r;
        if (auto r = hand::clickCell(w->dbgrid1, recno - 1, column); !r)
            return r;
        if (t->RecNo() != recno)
            return ::testing::AssertionFailure() << "the click left the table on " << t->RecNo();
        return ::testing::AssertionSuccess();
    }
    // An edge chosen in the edge list that a double-click on the line's "Moment" opens.
    ::testing::AssertionResult edge(int recno, const QString& item)
    {
        if (auto r = hand::clickCell(w->dbgrid1, recno - 1, TProinp::ColMoment, true); !r)
            return r;
        if (!w->Uitgangfct->isVisible())
            return ::testing::AssertionFailure() << "no edge list";
        const auto found = w->Uitgangfct->findItems(item, Qt::MatchExactly);
        if (found.size() != 1)
            return ::testing::AssertionFailure() << item.toStdString() << " not in the edge list";
        return hand::clickCell(w->Uitgangfct, w->Uitgangfct->row(found.first()));
    }
    // A double-click on a name box opens the picker; the installer clicks the target's row.
    ::testing::AssertionResult pickInto(QLineEdit* name, const QString& start)
    {
        QWidget* dialog = name->window();
        if (auto r = hand::doubleClick(name); !r)
            return r;
        Tkiesuitgang* p = forms().kiesuitgang;
        if (!hand::waitFor([p] { return p->isVisible(); }))
            return ::testing::AssertionFailure() << "the address picker did not open";
        for (int i = 0; i < p->uitgangenlijst->count(); ++i)
            if (p->uitgangenlijst->item(i)->text().startsWith(start)) {
                if (auto r = hand::clickCell(p->uitgangenlijst, i); !r)
                    return r;
                if (!hand::waitFor([p] { return !p->isVisible(); }))
                    return ::testing::AssertionFailure() << "the picker stayed open";
                return hand::activate(dialog);
            }
        return ::testing::AssertionFailure() << start.toStdString() << " not in the picker";
    }
    static ::testing::AssertionResult replace(QLineEdit* e, const QString& text) { return hand::retype(e, text); }
    QString line(int recno)
    {
        return QStringLiteral("%1 %2/%3 %4/%5 %6/%7 %8")
            .arg(text(recno, "uitgang")).arg(field(recno, "Groep")).arg(field(recno, "adres"))
            .arg(text(recno, "Functie")).arg(field(recno, "fcttext")).arg(text(recno, "Flank"))
            .arg(field(recno, "flktext")).arg(text(recno, "In_Out"));
    }

    LoopbackGateway gateway;
};

// "Volgen timer": two outputs chosen in the picker, unit, function and time typed; the switch
// holds the follow lines and "Schakelaar" programs them.
TEST_F(ProinpDialogsHand, FollowingAfterATimeIsWrittenAndProgrammed)
{
    ASSERT_TRUE(onLine("10,Hal", rec(0, 4, 3)));
    ASSERT_TRUE(hand::click(w->vptimervolguitgang));
    Tuitgang_volg* v = forms().uitgang_volg;
    ASSERT_TRUE(v->isVisible());
    ASSERT_TRUE(hand::activate(v));
    ASSERT_TRUE(pickInto(v->dr[0], QStringLiteral("1,  5,  Lamp 1")));
    ASSERT_TRUE(pickInto(v->dr[1], QStringLiteral("2,  12,  Gang")));
    EXPECT_EQ(v->ad[1]->text(), QStringLiteral("12"));
    ASSERT_TRUE(hand::pick(v->tijdeenh, QStringLiteral("m")));
    ASSERT_TRUE(hand::pick(v->tijdfunctie, QStringLiteral("Vertraagd op")));
    ASSERT_TRUE(replace(v->tijd, QStringLiteral("30")));
    ASSERT_TRUE(hand::click(v->sturen));
    EXPECT_FALSE(v->isVisible());
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(line(rec(0, 4, 1)), QStringLiteral("Lamp 1 1/5 ------/3 S/R inactief/1 Uitgang"));
    EXPECT_EQ(line(rec(0, 4, 3)), QStringLiteral("Minuten 13/30 Data/15 Sluiten contact/1 Ingang"));

    ASSERT_TRUE(hand::activate(w));
    ASSERT_TRUE(hand::click(w->Prog_schak));
    EXPECT_EQ(gateway.received(m).toHex(' '),
              hex("0A F3 05 21 C2 00 0A F3 0C 32 81 01 0A F3 1E ED 82 02 0A F3 0C 62 82 03 0A F3 00 00 80 04")
                  .toHex(' '));
}

// "2 uitgangen": the auxiliary address and the two outputs chosen in the picker.
TEST_F(ProinpDialogsHand, TwoOutputsAreWrittenIntoTheClickedSwitch)
{
    ASSERT_TRUE(onLine("10,Hal", rec(0, 6, 4)));
    ASSERT_TRUE(hand::click(w->vpuit4));
    Toutput4_scr* o = forms().output4_scr;
    ASSERT_TRUE(o->isVisible());
    ASSERT_TRUE(hand::activate(o));
    ASSERT_TRUE(pickInto(o->start, QStringLiteral("10,  7,  Hulp 7")));
    ASSERT_TRUE(pickInto(o->domo1, QStringLiteral("1,  5,  Lamp 1")));
    ASSERT_TRUE(pickInto(o->domo2, QStringLiteral("2,  9,  Lamp 2")));
    ASSERT_TRUE(hand::click(o->sturen));
    EXPECT_FALSE(o->isVisible());
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(line(rec(0, 6, 1)), QStringLiteral("Hulp 7 10/7 ------/3 S/R inactief/1 Uitgang"));
    EXPECT_EQ(line(rec(0, 6, 2)), QStringLiteral("Lamp 1 1/5 Set/4 Openen contact/2 Ingang"));
    EXPECT_EQ(line(rec(0, 6, 5)), QStringLiteral("Lamp 2 2/9 Reset/2 Sluiten contact/1 Ingang"));
    EXPECT_EQ(line(rec(0, 5, 5)), QStringLiteral(" 0/0 /0 /0 "));
}

// "Lang drukken" in the edge list asks the press time; the time goes into the whole switch.
TEST_F(ProinpDialogsHand, ALongPressAsksItsTimeForTheSwitch)
{
    setLine(rec(1, 6, 2), {{"In_Out", "Ingang"}, {"i_otext", 1}});
    ASSERT_TRUE(onLine("20,Living", rec(1, 6, 2)));
    Tkort_lang* d = forms().kort_lang;
    bool asked = false;
    ui->onModal = [&](QWidget* win) {
        if (win != d)
            return 0;
        asked = true;
        EXPECT_TRUE(hand::activate(d));
        EXPECT_TRUE(replace(d->tijd, QStringLiteral("12")));
        EXPECT_TRUE(hand::click(d->ok));
        return 0;
    };
    ASSERT_TRUE(edge(rec(1, 6, 2), QStringLiteral("Lang drukken")));
    EXPECT_TRUE(asked);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(text(rec(1, 6, 2), "Flank"), QStringLiteral("Lang drukken"));
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(field(rec(1, 6, r), "Ntijd"), 12) << r;
    EXPECT_EQ(field(rec(1, 7, 1), "Ntijd"), 0);
}

// "Herhaling" in the edge list of an output line opens the extended functions for the switch.
TEST_F(ProinpDialogsHand, ARepetitionIsWrittenAndItsLineProgrammed)
{
    for (int r = 1; r <= 5; ++r)
        setLine(rec(1, 3, r), {{"In_Out", "Uitgang"}, {"i_otext", 2}, {"fcttext", 9}, {"flktext", 3}});
    ASSERT_TRUE(onLine("20,Living", rec(1, 3, 1)));
    ASSERT_TRUE(edge(rec(1, 3, 1), QStringLiteral("Herhaling")));
    Tinp_fct* d = forms().inp_fct;
    ASSERT_TRUE(d->isVisible());
    ASSERT_TRUE(hand::activate(d));
    ASSERT_TRUE(pickInto(d->tl[0], QStringLiteral("10,  7,  Hulp 7")));
    ASSERT_TRUE(pickInto(d->tl[1], QStringLiteral("1,  5,  Lamp 1")));
    ASSERT_TRUE(hand::pick(d->ful[0], QStringLiteral("Set")));
    ASSERT_TRUE(hand::pick(d->fll[0], QStringLiteral("Uitgang waar")));
    if (!d->a[0]->isChecked()) {
        ASSERT_TRUE(hand::click(d->a[0]));
    }
    ASSERT_TRUE(replace(d->tijd, QStringLiteral("10")));
    ASSERT_TRUE(hand::click(d->sturen));
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(line(rec(1, 3, 2)), QStringLiteral("Lamp 1 1/5 Set/4 Uitgang waar/2 Ingang"));

    ASSERT_TRUE(onLine("20,Living", rec(1, 3, 2)));
    ASSERT_TRUE(hand::click(w->prd));
    EXPECT_EQ(gateway.received(m).toHex(' '), hex("14 F1 05 31 18 00 14 F1 A1 0A 19 00").toHex(' '));
}

// "Dim %": the dimmer chosen in the picker, then the percentage set on the level dialog's scale.
TEST_F(ProinpDialogsHand, ADimLevelGoesIntoThePresetsDataLine)
{
    ASSERT_TRUE(onLine("10,Hal", rec(0, 2, 1)));
    Tdim_percent* d = forms().dim_percent;
    bool asked = false;
    ui->onModal = [&](QWidget* win) {
        if (win != d)
            return 0;
        asked = true;
        EXPECT_TRUE(hand::activate(d));
        // The scale by the keyboard: to its start, then 16 steps of 5 %.
        EXPECT_TRUE(hand::click(d->percent));
        EXPECT_TRUE(hand::key(Qt::Key_Home));
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(hand::key(Qt::Key_Right));
        EXPECT_EQ(d->percent->value(), 16);
        EXPECT_TRUE(hand::click(d->ok));
        return 0;
    };
    ASSERT_TRUE(hand::click(w->vpdimpercent));
    Tkiesuitgang* p = forms().kiesuitgang;
    ASSERT_TRUE(hand::waitFor([p] { return p->isVisible(); }));
    const auto found = p->uitgangenlijst->findItems(QStringLiteral("1,  30,  Dimmer keuken"), Qt::MatchStartsWith);
    ASSERT_EQ(found.size(), 1);
    ASSERT_TRUE(hand::clickCell(p->uitgangenlijst, p->uitgangenlijst->row(found.first())));
    EXPECT_TRUE(asked);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(line(rec(0, 2, 1)), QStringLiteral("Directe Sturing 0/80 Data/15 Sluiten contact/1 Ingang"));
    EXPECT_EQ(line(rec(0, 2, 2)), QStringLiteral("Dimmer keuken 1/30 Sturing/7 Sluiten contact/1 Ingang"));
}

// "Percentage selector" and "Sturing" have no close button of their own: "ok" ends them. A close
// request (a close button the window manager draws all the same, Alt+F4) finishes them as "ok"
// does, so that the line pair the picker prepared never keeps a level the installer did not choose.
struct CloseRequestCase {
    const char* dimmer;       // the picker's entry
    const char* dataLine;     // uitgang groep/adres of the pair's data line afterwards
};

class ProinpCloseRequest : public ProinpDialogsHand, public ::testing::WithParamInterface<CloseRequestCase> {};

TEST_P(ProinpCloseRequest, ACloseRequestOnTheLevelDialogWritesTheLevelShown)
{
    const CloseRequestCase c = GetParam();
    ASSERT_TRUE(onLine("10,Hal", rec(0, 2, 1)));
    Tdim_percent* d = forms().dim_percent;
    bool asked = false;
    QStringList said;
    ui->onModal = [&](QWidget* win) {
        if (win != d)
            return 0;
        asked = true;
        EXPECT_TRUE(hand::activate(d));
        // A level that is no number is refused: the dialog stays, with its message.
        EXPECT_TRUE(replace(d->dimwaarde, QStringLiteral("5x")));
        EXPECT_TRUE(hand::closeRequest(d));
        EXPECT_TRUE(d->isVisible());
        said = ui->texts();
        // The scale to 80 % (level 51), then the close request.
        EXPECT_TRUE(hand::click(d->percent));
        EXPECT_TRUE(hand::key(Qt::Key_Home));
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(hand::key(Qt::Key_Right));
        EXPECT_EQ(d->dimwaarde->text(), QStringLiteral("51"));
        EXPECT_TRUE(hand::closeRequest(d));
        EXPECT_FALSE(d->isVisible());
        return 0;
    };
    ASSERT_TRUE(hand::click(w->vpdimpercent));
    Tkiesuitgang* p = forms().kiesuitgang;
    ASSERT_TRUE(hand::waitFor([p] { return p->isVisible(); }));
    const auto found = p->uitgangenlijst->findItems(QLatin1String(c.dimmer), Qt::MatchStartsWith);
    ASSERT_EQ(found.size(), 1);
    ASSERT_TRUE(hand::clickCell(p->uitgangenlijst, p->uitgangenlijst->row(found.first())));
    ASSERT_TRUE(asked);
    EXPECT_EQ(said, QStringList{QStringLiteral("'5x' is geen geldig geheel getal.")});
    EXPECT_EQ(QStringLiteral("%1 %2/%3").arg(text(rec(0, 2, 1), "uitgang")).arg(field(rec(0, 2, 1), "Groep"))
                  .arg(field(rec(0, 2, 1), "adres")),
              QLatin1String(c.dataLine));
}

INSTANTIATE_TEST_SUITE_P(Dimmers, ProinpCloseRequest,
                         ::testing::Values(CloseRequestCase{"3,  16,  Kanaal 3", "Kanaal 3 2/51"},
                                           CloseRequestCase{"1,  30,  Dimmer keuken", "Directe Sturing 0/80"}));

TEST_F(ProinpDialogsHand, ACloseRequestOnTheTimeDialogWritesTheTimeShown)
{
    setLine(rec(1, 6, 2), {{"In_Out", "Ingang"}, {"i_otext", 1}});
    ASSERT_TRUE(onLine("20,Living", rec(1, 6, 2)));
    Tkort_lang* d = forms().kort_lang;
    bool asked = false;
    QStringList said;
    ui->onModal = [&](QWidget* win) {
        if (win != d)
            return 0;
        asked = true;
        EXPECT_TRUE(hand::activate(d));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Sturing"));
        // A time of 0 s is refused: the dialog stays, with its message, and nothing is written.
        EXPECT_TRUE(replace(d->tijd, QStringLiteral("0")));
        EXPECT_TRUE(hand::closeRequest(d));
        EXPECT_TRUE(d->isVisible());
        said = ui->texts();
        EXPECT_EQ(field(rec(1, 6, 1), "Ntijd"), 0);
        EXPECT_TRUE(replace(d->tijd, QStringLiteral("7")));
        EXPECT_TRUE(hand::closeRequest(d));
        EXPECT_FALSE(d->isVisible());
        return 0;
    };
    ASSERT_TRUE(edge(rec(1, 6, 2), QStringLiteral("Kort drukken")));
    ASSERT_TRUE(asked);
    EXPECT_EQ(said, QStringList{QStringLiteral("De tijd moet een geheel getal van 1 tot 255 seconden zijn.")});
    EXPECT_EQ(text(rec(1, 6, 2), "Flank"), QStringLiteral("Kort drukken"));
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(field(rec(1, 6, r), "Ntijd"), 7) << r;
    EXPECT_EQ(t->RecNo(), rec(1, 6, 2));
}

} // namespace
} // namespace inputstest
