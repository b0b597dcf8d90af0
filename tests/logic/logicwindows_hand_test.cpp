// The windows the logic window opens, driven as the installer does: the AND and OR editors from
// its search box, the series entry from "Serie invullen", the cycle start window and the timer
// dialog from a double-click in its grid, and the wipe from its menu. Clicks and keys go to the
// shown windows, message boxes and modal windows run their own event loops and are answered by
// hand, bytes are checked at a loopback gateway and lines are read back from the file.
#include "logic_fixture.h"

#include "addresses/kiesuitgang.h"
#include "dbf/tablemodel.h"
#include "logic/and_blok.h"
#include "logic/cyclus_info.h"
#include "logic/kies_lijst.h"
#include "logic/or_blok.h"
#include "logic/startcyclusscreen.h"
#include "logic/tijden.h"
#include "logic/wislogica.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include "userinput.h"

#include <memory>

namespace logictest {
namespace {

// Counts the message boxes shown while it lives.
class LwBoxCounter : public QObject {
public:
    LwBoxCounter() { qApp->installEventFilter(this); }
    ~LwBoxCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<QMessageBox*>(o))
            ++shown;
        return false;
    }
    int shown = 0;
};

class LogicWindowsHand : public OverGateway<LogicFixture> {
protected:
    void SetUp() override
    {
        OverGateway<LogicFixture>::SetUp();
        keuken = relayBlock(QStringLiteral("Keuken"), 1, 3);
        deur = relayBlock(QStringLiteral("Deur"), 2, 17);
        outputsRow(QStringLiteral("Leeg"), 5, 5, QStringLiteral("Y_1.15"), {{"and", 1}});   // no block
        outputsRow(QStringLiteral("Keuken"), 1, 3, QStringLiteral("Y_1.15"), {{"and", 1}});
        outputsRow(QStringLiteral("Deur"), 2, 17, QStringLiteral("Y_1.15"), {{"and", 1}, {"or", 1}, {"cyclus", 1}});
        outputsRow(QStringLiteral("Lamp"), 1, 10, QStringLiteral("XOT2"));
        // Line 9 of "Deur" (an AND input): set 3/40.
        set(deur + 8, {{"actadres", 40}, {"actGroep", 3}, {"fcttext", 4}, {"Aan_Af", 1}, {"actuitgang", QStringLiteral("Hal")}});
        t->First();
        // Every message box and modal window of these tests runs through its real event loop.
        scripted_ = ui::setBackend(nullptr);
    }
    void TearDown() override
    {
        ui::setBackend(scripted_);
        OverGateway<LogicFixture>::TearDown();
    }

    QByteArray atGateway(int bytes) { return testutil::receive(*peer, bytes); }

    // Fields of a line of outlogic.dbf as an independent reader sees them, joined by "|".
    QString onDisk(int recno, const QStringList& fields)
    {
        int code = -1;
        const QByteArray out = testutil::runPython(
            QStringLiteral("import sys, dbfread\n"
                           "r = list(dbfread.DBF(sys.argv[1], encoding='cp1252'))[int(sys.argv[2]) - 1]\n"
                           "print('|'.join(str(r[f]).strip() for f in sys.argv[3:]))\n"),
            QStringList{projectFile(QStringLiteral("outlogic.dbf")), QString::number(recno)} + fields, &code);
        EXPECT_EQ(code, 0);
        return QString::fromLatin1(out).trimmed();
    }

    // Types into an edit of a gate editor's row.
    ::testing::AssertionResult enter(QLineEdit* e, const QString& text) { return hand::retype(e, text); }

    int keuken = 0;
    int deur = 0;
    ui::Backend* scripted_ = nullptr;
};

// A function search that the AND editor refuses, with the real message box: the warning is the
// one window the installer answers (one box, not a second one opened when the first took the
// focus from the editor's chooser), and afterwards the logic window still marks the line the
// installer had chosen and acts on it.
TEST_F(LogicWindowsHand, ARefusedSearchShowsOneRealBoxAndKeepsTheMarkedLine)
{
    open();
    ASSERT_TRUE(hand::click(d->RadioButton7));   // "Andfunctie"
    ASSERT_TRUE(hand::clickCell(d->domodata, rowOf(deur + 8), 3));
    ASSERT_EQ(marked(), deur + 8);
    ASSERT_EQ(d->zoekand->itemText(0), QStringLiteral("Leeg   5,5"));
    LwBoxCounter boxes;
    QString said;
    // A box that never becomes the active window cannot be answered; at the deadline it is closed
    // so that the test fails instead of hanging.
    bool leftOpen = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w) && w->isVisible()) {
                leftOpen = true;
                w->close();
            }
    });
    guard.start(hand::kDeadlineMs);
    {
        hand::Answer ok(QStringLiteral("OK"));
        ASSERT_TRUE(hand::click(d->zoekand));
        ASSERT_TRUE(hand::key(Qt::Key_Down));   // the first entry, "Leeg   5,5"
        ASSERT_TRUE(hand::waitFor([&] { return ok.answered(); }));
        EXPECT_TRUE(ok.failure().isEmpty()) << ok.failure().toStdString();
        said = ok.text();
    }
    EXPECT_FALSE(leftOpen) << "a message box was left open that never became the active window";
    EXPECT_EQ(boxes.shown, 1);
    EXPECT_TRUE(said.contains(QStringLiteral("niet gevonden"))) << said.toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Leaving the editor's chooser (a click on a row of the editor) loads nothing again.
    Tand_blok* a = forms().and_blok;
    ASSERT_TRUE(a->isVisible());
    {
        hand::Answer again(QStringLiteral("OK"));
        ASSERT_TRUE(hand::click(a->kiesfct));
        ASSERT_TRUE(hand::click(a->ingang1));
        QCoreApplication::processEvents();
        EXPECT_FALSE(again.answered()) << again.text().toStdString();
    }
    // The installer comes back to the logic window: the same line is marked and acted on.
    ASSERT_TRUE(hand::activate(d));
    EXPECT_EQ(t->RecNo(), deur + 8);
    EXPECT_EQ(marked(), deur + 8);
    ASSERT_TRUE(hand::click(d->setten));
    EXPECT_EQ(atGateway(2).toHex(' '), hex("28 33").toHex(' '));
}

// The same refusal without "Grafisch", where the logic window itself looks for the function, and
// a module search that finds no block: after the real message box is answered, the line the
// installer had clicked is still the current, marked and selected line, in the grid's view
// where it was, and the grid keeps its size and is drawn.
TEST_F(LogicWindowsHand, ARefusedSearchWithoutTheEditorKeepsTheClickedLineShown)
{
    outputsRow(QStringLiteral("Zonder blok"), 2, 31, QStringLiteral("Y_1.15"), {{"and", 1}});   // no block
    outputsRow(QStringLiteral("Dimmer zonder blok"), 2, 32, QStringLiteral("HOL5T"));           // no block
    open();
    ASSERT_TRUE(hand::click(d->andgraf));   // "Grafisch" off
    ASSERT_FALSE(d->andgraf->isChecked());
    struct Search {
        QRadioButton* kind;
        QComboBox* list;
        const char* entry;
        int line;
    };
    const Search searches[] = {{d->RadioButton7, d->zoekand, "Zonder blok   2,31", 30},   // "Andfunctie"
                               {d->Radiobutton6, d->zoekdimmer, "Dimmer zonder blok   2,32", 12}};
    for (const Search& s : searches) {
        SCOPED_TRACE(s.entry);
        ASSERT_TRUE(hand::click(s.kind));
        ASSERT_TRUE(hand::clickCell(d->domodata, rowOf(s.line), 3));
        ASSERT_EQ(marked(), s.line);
        const QRect before = d->domodata->visualRect(d->domodata->currentIndex());
        const QRect gridBefore = d->domodata->geometry();
        {
            hand::Answer ok(QStringLiteral("OK"));
            ASSERT_TRUE(hand::pick(s.list, QString::fromLatin1(s.entry)));
            ASSERT_TRUE(hand::waitFor([&] { return ok.answered(); }));
            EXPECT_TRUE(ok.failure().isEmpty()) << ok.failure().toStdString();
            EXPECT_TRUE(ok.text().contains(QStringLiteral("niet gevonden"))) << ok.text().toStdString();
        }
        ASSERT_TRUE(hand::activate(d));
        QCoreApplication::processEvents();
        EXPECT_EQ(t->RecNo(), s.line);
        EXPECT_EQ(marked(), s.line);
        const QModelIndexList sel = d->domodata->selectionModel()->selectedIndexes();
        EXPECT_FALSE(sel.isEmpty());
        for (const QModelIndex& i : sel)
            EXPECT_EQ(d->gridModel->recNoOfRow(i.row()), s.line);
        ASSERT_TRUE(d->domodata->isVisible());
        EXPECT_EQ(d->domodata->geometry(), gridBefore);
        const QRect now = d->domodata->visualRect(d->domodata->currentIndex());
        EXPECT_TRUE(d->domodata->viewport()->rect().contains(now)) << now.y() << " in " << d->domodata->viewport()->height();
        EXPECT_EQ(now, before);
        // The grid is drawn: its area holds more than one colour.
        const QImage drawn = d->domodata->viewport()->grab().toImage();
        bool twoColours = false;
        for (int y = 0; y < drawn.height() && !twoColours; y += 2)
            for (int x = 0; x < drawn.width() && !twoColours; x += 2)
                twoColours = drawn.pixel(x, y) != drawn.pixel(0, 0);
        EXPECT_TRUE(twoColours) << "the grid's area is blank";
        // The keys act on that line.
        ASSERT_TRUE(hand::click(d->setten));
        EXPECT_EQ(atGateway(2).size(), 2);
        EXPECT_EQ(t->RecNo(), s.line);
    }
}

// The AND editor opened from the logic window's search on "Grafisch": the rows filled by hand,
// "Bewaren" stores the seven lines, programs them, warns about the reboot and reboots.
TEST_F(LogicWindowsHand, AndEditorFromTheSearchStoresProgramsAndReboots)
{
    open();
    ASSERT_TRUE(d->andgraf->isChecked());
    ASSERT_TRUE(hand::click(d->RadioButton7));   // "Andfunctie"
    ASSERT_TRUE(hand::pick(d->zoekand, QStringLiteral("Deur   2,17")));
    Tand_blok* a = forms().and_blok;
    ASSERT_TRUE(a->isVisible());
    EXPECT_EQ(a->zoekand->text(), QStringLiteral("Deur"));
    EXPECT_EQ(a->ingang4->text(), QStringLiteral("Hal"));   // line 9 is the fourth input
    ASSERT_TRUE(a->i4act->isChecked());

    // Input 1 from the address picker: a double-click on its name, a click on the target.
    Tkiesuitgang* picker = forms().kiesuitgang;
    ASSERT_TRUE(hand::doubleClick(a->ingang1));
    ASSERT_TRUE(hand::waitFor([picker] { return picker->isVisible(); }));
    const auto found = picker->uitgangenlijst->findItems(QStringLiteral("Keuken"), Qt::MatchContains);
    ASSERT_EQ(found.size(), 1);
    ASSERT_TRUE(hand::clickCell(picker->uitgangenlijst, picker->uitgangenlijst->row(found.first())));
    ASSERT_TRUE(hand::waitFor([picker] { return !picker->isVisible(); }));
    EXPECT_EQ(a->ingang1->text(), QStringLiteral("Keuken"));
    EXPECT_TRUE(a->i1act->isChecked());
    // Input 2 typed by hand.
    ASSERT_TRUE(hand::click(a->i2act));
    ASSERT_TRUE(enter(a->ingang2, QStringLiteral("Lamp")));
    ASSERT_TRUE(enter(a->i2g, QStringLiteral("1")));
    ASSERT_TRUE(enter(a->i2a, QStringLiteral("12")));
    ASSERT_TRUE(hand::click(a->i4act));   // unticked: the fourth input is cleared
    EXPECT_EQ(a->ingang4->text(), QString());
    ASSERT_TRUE(hand::pick(a->functwaar, QStringLiteral("Toggle")));
    ASSERT_TRUE(hand::click(a->uwact));
    ASSERT_TRUE(enter(a->waar, QStringLiteral("Licht")));
    ASSERT_TRUE(enter(a->wg, QStringLiteral("10")));
    ASSERT_TRUE(enter(a->wa, QStringLiteral("3")));

    QString said;
    {
        hand::Answer ok(QStringLiteral("OK"));
        ASSERT_TRUE(hand::click(a->bewaren));
        ASSERT_TRUE(hand::waitFor([&] { return ok.answered(); }));
        said = ok.text();
    }
    EXPECT_TRUE(said.contains(QStringLiteral("Wacht daarom 20 seconden"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("met de waarde Techniek 2 17 alvorens"))) << said.toStdString();
    QByteArray want = hex("11 F2 03 81 08 00 11 F2 0C 81 09 00");
    for (int n = 10; n <= 12; ++n)
        want += hex("11 F2 00 00") + char(n) + char(0);
    want += hex("11 F2 03 2A 0D 00 11 F2 00 00 0E 00 10 E0 11 D2");
    EXPECT_EQ(atGateway(int(want.size())).toHex(' '), want.toHex(' '));
    const QStringList f{QStringLiteral("ACTUITGANG"), QStringLiteral("ACTGROEP"), QStringLiteral("ACTADRES"),
                        QStringLiteral("AAN_AF"), QStringLiteral("FUNCTIE"), QStringLiteral("FCTTEXT")};
    EXPECT_EQ(onDisk(deur + 5, f), QStringLiteral("Keuken|1|3|1|------|0"));
    EXPECT_EQ(onDisk(deur + 6, f), QStringLiteral("Lamp|1|12|1|------|0"));
    EXPECT_EQ(onDisk(deur + 8, f), QStringLiteral("|0|0|0|-----|0"));
    EXPECT_EQ(onDisk(deur + 10, f), QStringLiteral("Licht|10|3|1|Toggle|3"));
    EXPECT_EQ(onDisk(keuken + 5, f), QStringLiteral("|0|0|0|------|0")) << "another module's lines stay";
}

// The OR editor from the search: the status question goes to the module and its answer at the
// gateway lights the inputs; "Bewaren" programs the OR cells.
TEST_F(LogicWindowsHand, OrEditorAsksTheStatusAndProgramsItsCells)
{
    open();
    ASSERT_TRUE(hand::click(d->RadioButton8));   // "Orfunctie"
    ASSERT_TRUE(hand::pick(d->zoekor, QStringLiteral("Deur   2,17")));
    Tor_blok* r = forms().or_blok;
    ASSERT_TRUE(r->isVisible());
    EXPECT_EQ(r->zoekor->text(), QStringLiteral("Deur"));
    ASSERT_TRUE(hand::click(r->i1act));
    ASSERT_TRUE(enter(r->ingang1, QStringLiteral("Lamp")));
    ASSERT_TRUE(enter(r->i1g, QStringLiteral("3")));
    ASSERT_TRUE(enter(r->i1a, QStringLiteral("20")));

    ASSERT_TRUE(hand::click(r->Image1));   // the gate: "Klik op de tekening voor een update"
    EXPECT_EQ(atGateway(4).toHex(' '), hex("04 E0 11 D2").toHex(' '));
    peer->write(hex("01 B2"));   // Techniek: input 1 on
    peer->flush();
    ASSERT_TRUE(hand::waitFor([&] { return !r->vraag->isChecked(); }));
    EXPECT_FALSE(r->edit1->isHidden());
    EXPECT_FALSE(r->edit6->isHidden());
    EXPECT_TRUE(r->edit7->isHidden());

    {
        hand::Answer ok(QStringLiteral("OK"));
        ASSERT_TRUE(hand::click(r->bewaren));
        ASSERT_TRUE(hand::waitFor([&] { return ok.answered(); }));
    }
    QByteArray want = hex("11 F2 14 83 0F 00");
    for (int n = 0x10; n <= 0x15; ++n)
        want += hex("11 F2 00 00") + char(n) + char(0);
    want += hex("10 E0 11 D2");
    EXPECT_EQ(atGateway(int(want.size())).toHex(' '), want.toHex(' '));
    EXPECT_EQ(onDisk(deur + 12, {QStringLiteral("ACTUITGANG"), QStringLiteral("ACTGROEP"), QStringLiteral("ACTADRES"),
                                 QStringLiteral("AAN_AF")}),
              QStringLiteral("Lamp|3|20|1"));
}

// "Serie invullen" on the first cycle step: each click in the series list fills one step with
// the chosen function and moves on; the logic window's grid follows the table.
TEST_F(LogicWindowsHand, SeriesEntryFillsOneStepPerClick)
{
    open();
    ASSERT_TRUE(hand::clickCell(d->domodata, rowOf(deur + 20), 0));   // "Cyclus1"
    ASSERT_TRUE(d->cyclijst->isEnabled());
    ASSERT_TRUE(hand::click(d->cyclijst));
    Tkies_lijst* k = forms().kies_lijst;
    ASSERT_TRUE(k->isVisible());
    auto item = [k](const QString& naam) {
        for (int i = 0; i < k->uitgangenlijst->count(); ++i)
            if (k->uitgangenlijst->item(i)->text().contains(naam))
                return i;
        return -1;
    };
    ASSERT_GE(item(QStringLiteral("Lamp")), 0);
    ASSERT_TRUE(hand::click(k->setfct));
    ASSERT_TRUE(hand::clickCell(k->uitgangenlijst, item(QStringLiteral("Lamp"))));
    ASSERT_TRUE(hand::click(k->togglefct));
    ASSERT_TRUE(hand::clickCell(k->uitgangenlijst, item(QStringLiteral("Keuken"))));
    ASSERT_TRUE(hand::click(k->legelijn));
    ASSERT_TRUE(hand::clickCell(k->uitgangenlijst, item(QStringLiteral("Lamp"))));

    const QStringList f{QStringLiteral("ACTUITGANG"), QStringLiteral("ACTGROEP"), QStringLiteral("ACTADRES"),
                        QStringLiteral("AAN_AF"), QStringLiteral("FUNCTIE"), QStringLiteral("FCTTEXT")};
    EXPECT_EQ(onDisk(deur + 20, f), QStringLiteral("Lamp|1|10|1|Set|4"));
    EXPECT_EQ(onDisk(deur + 21, f), QStringLiteral("Keuken|1|3|1|Toggle|3"));
    EXPECT_EQ(onDisk(deur + 22, f), QStringLiteral("|0|0|0||0")) << "\"Lege lijn\" leaves a step as it was";
    EXPECT_EQ(onDisk(deur + 23, f), QStringLiteral("Lamp|1|10|1|Toggle|3"));
    EXPECT_EQ(t->RecNo(), deur + 24);
    ASSERT_TRUE(hand::activate(d));
    EXPECT_EQ(marked(), deur + 24);
}

// The series started on the start line: the click writes the start address there, the question
// "Hier hoort het startadres!" answered "Ja" hands that same line to the cycle start window.
TEST_F(LogicWindowsHand, SeriesOnTheStartLineHandsItToTheStartWindow)
{
    open();
    ASSERT_TRUE(hand::clickCell(d->domodata, rowOf(deur + 19), 0));   // "Start Cyclus"
    ASSERT_TRUE(hand::click(d->cyclijst));
    Tkies_lijst* k = forms().kies_lijst;
    ASSERT_TRUE(k->isVisible());
    const auto lamp = k->uitgangenlijst->findItems(QStringLiteral("Lamp"), Qt::MatchContains);
    ASSERT_EQ(lamp.size(), 1);
    QString asked;
    {
        hand::Answer ja(QStringLiteral("Ja"));
        ASSERT_TRUE(hand::clickCell(k->uitgangenlijst, k->uitgangenlijst->row(lamp.first())));
        ASSERT_TRUE(hand::waitFor([&] { return ja.answered(); }));
        asked = ja.text();
    }
    EXPECT_EQ(asked, QStringLiteral("Hier hoort het startadres!\nWil u dit nu invoeren?"));
    Tstartcyclusscreen* s = forms().startcyclusscreen;
    ASSERT_TRUE(s->isVisible());
    EXPECT_FALSE(k->isVisible());
    EXPECT_EQ(s->boundLine(), deur + 19);
    ASSERT_TRUE(hand::click(s->enkel_cyclus));
    ASSERT_TRUE(hand::click(s->verlaten));
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(onDisk(deur + 19, {QStringLiteral("ACTUITGANG"), QStringLiteral("ACTGROEP"), QStringLiteral("ACTADRES"),
                                 QStringLiteral("FUNCTIE"), QStringLiteral("FCTTEXT"), QStringLiteral("AAN_AF")}),
              QStringLiteral("Lamp|1|10|Enkel|1|1"));
    EXPECT_EQ(onDisk(deur + 20, {QStringLiteral("ACTUITGANG"), QStringLiteral("AAN_AF")}), QStringLiteral("|0"));
}

// A double-click on "Uitgang naam" of the start line opens the cycle start window modally; a
// click in its address field opens the picker of help addresses over it, and the address chosen
// there, the mode and OK write the start line.
TEST_F(LogicWindowsHand, StartLineWindowFromTheGridWritesAddressAndMode)
{
    outputsRow(QStringLiteral("Hulp trap"), 10, 3, QStringLiteral("Hul_1"));
    open();
    Tstartcyclusscreen* s = forms().startcyclusscreen;
    Tkiesuitgang* picker = forms().kiesuitgang;
    bool modal = false;
    {
        hand::Answer ok(QStringLiteral("OK"));
        ok.whileOpen = [&](QWidget* w) {
            modal = w == s;
            EXPECT_TRUE(hand::click(s->kiescyclusadres));
            ASSERT_TRUE(hand::waitFor([picker] { return picker->isVisible(); }));
            const auto found = picker->uitgangenlijst->findItems(QStringLiteral("Hulp trap"), Qt::MatchContains);
            ASSERT_EQ(found.size(), 1) << "the picker offers the help address only";
            EXPECT_EQ(picker->uitgangenlijst->count(), 1);
            EXPECT_TRUE(hand::clickCell(picker->uitgangenlijst, picker->uitgangenlijst->row(found.first())));
            EXPECT_TRUE(hand::waitFor([picker] { return !picker->isVisible(); }));
            EXPECT_EQ(s->kiescyclusadres->text(), QStringLiteral("Hulp trap"));
            EXPECT_TRUE(hand::click(s->continu_cyclus));
        };
        ASSERT_TRUE(hand::clickCell(d->domodata, rowOf(deur + 19), 3, true));   // "Start Cyclus"
        ASSERT_TRUE(hand::waitFor([&] { return ok.answered(); }));
        EXPECT_TRUE(ok.failure().isEmpty()) << ok.failure().toStdString();
    }
    EXPECT_TRUE(modal);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(onDisk(deur + 19, {QStringLiteral("ACTIENAAM"), QStringLiteral("ACTUITGANG"), QStringLiteral("ACTGROEP"),
                                 QStringLiteral("ACTADRES"), QStringLiteral("FUNCTIE"), QStringLiteral("FCTTEXT"),
                                 QStringLiteral("AAN_AF")}),
              QStringLiteral("Start Cyclus|Hulp trap|10|3|Continu|2|1"));
    EXPECT_EQ(onDisk(deur + 20, {QStringLiteral("FUNCTIE"), QStringLiteral("AAN_AF")}), QStringLiteral("|0"));
}

// A double-click on "Uitgang naam" of a cycle's data line opens "Cyclus_info"; its option
// "Tijdwaarde verzenden" hands the line to the timer dialog, which writes settings and value.
TEST_F(LogicWindowsHand, TimerDialogFromTheCycleDataWindowWritesTheLine)
{
    set(deur + 24, {{"Functie", "Data"}, {"fcttext", 15}, {"Aan_Af", 1}, {"actuitgang", "Interne wachttijd"},
                    {"actGroep", 8}, {"actadres", 5}});
    open();
    ASSERT_TRUE(hand::clickCell(d->domodata, rowOf(deur + 24), 3, true));
    TCyclus_info* c = forms().Cyclus_info;
    ASSERT_TRUE(c->isVisible());
    TTijden* tijden = forms().Tijden;
    bool reloadOff = false;
    {
        hand::Answer ok(QStringLiteral("OK"));
        ok.whileOpen = [&](QWidget* w) {
            EXPECT_EQ(w, tijden);
            reloadOff = !tijden->T_HER->isEnabled() && !tijden->T_NIET->isEnabled();
            EXPECT_TRUE(hand::click(tijden->T_MIN));
            EXPECT_TRUE(hand::click(tijden->T_TIME));
            EXPECT_TRUE(hand::retype(tijden->Tijdwaarde, QStringLiteral("12")));
        };
        ASSERT_TRUE(hand::click(c->extern_tijd));
        ASSERT_TRUE(hand::waitFor([&] { return ok.answered(); }));
        EXPECT_TRUE(ok.failure().isEmpty()) << ok.failure().toStdString();
    }
    EXPECT_TRUE(reloadOff) << "a cycle line has no reload choice";
    EXPECT_FALSE(c->isVisible());
    EXPECT_FALSE(tijden->isVisible());
    ASSERT_TRUE(hand::activate(d));
    ASSERT_TRUE(hand::clickCell(d->domodata, rowOf(deur + 30), 0));   // moving on stores the line
    EXPECT_EQ(onDisk(deur + 24, {QStringLiteral("ACTUITGANG"), QStringLiteral("ACTGROEP"), QStringLiteral("ACTADRES"),
                                 QStringLiteral("FUNCTIE")}),
              QStringLiteral("Tijd in minuten|3|12|Data"));
}

// "Opties" / "Module leegmaken" on a line of a module: both questions answered "Ja", the module's
// memory wiped over the bus, its parameters programmed, its lines and flags cleared, and the
// reboot asked for because its block held an AND input.
TEST_F(LogicWindowsHand, ModuleLeegmakenFromTheMenuWipesTheLinesModule)
{
    set(keuken + 5, {{"actuitgang", "Lamp"}, {"actadres", 12}, {"actGroep", 1}, {"Aan_Af", 1}});
    open();
    ASSERT_TRUE(hand::clickCell(d->domodata, rowOf(keuken + 30), 0));
    QMenu* opties = nullptr;
    for (QAction* m : d->MainMenu1->actions())
        if (m->text() == QStringLiteral("Opties"))
            opties = m->menu();
    ASSERT_NE(opties, nullptr);

    QStringList said;
    std::unique_ptr<hand::Answer> sure, wipe, reboot;
    sure = std::make_unique<hand::Answer>(QStringLiteral("Ja"));
    sure->whileOpen = [&](QWidget*) {
        wipe = std::make_unique<hand::Answer>(QStringLiteral("Ja"));
        wipe->whileOpen = [&](QWidget*) { reboot = std::make_unique<hand::Answer>(QStringLiteral("Ja")); };
    };
    ASSERT_TRUE(hand::clickAt(d->MainMenu1, d->MainMenu1->actionGeometry(opties->menuAction()).center()));
    ASSERT_TRUE(hand::waitFor([opties] { return opties->isVisible(); }));
    ASSERT_TRUE(hand::clickAt(opties, opties->actionGeometry(d->Moduleleegmaken1).center()));
    ASSERT_TRUE(hand::waitFor([&] { return reboot && reboot->answered(); }));
    said << sure->text() << wipe->text() << reboot->text();
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("Bent u zeker om te wissen?"))) << said[0].toStdString();
    EXPECT_TRUE(said[1].contains(QStringLiteral("module 1, 3, Keuken worden leeggemaakt!"))) << said[1].toStdString();
    EXPECT_TRUE(said[2].startsWith(QStringLiteral("In de module die net gewist werd"))) << said[2].toStdString();

    QByteArray want;
    for (int cell = 2; cell <= 127; ++cell)
        want += hex("03 F1 00 00") + char(cell) + char(0);
    want += hex("03 F1 00 40 00 00");   // parameters: only res2 set
    want += hex("10 E0 03 D1");         // the reboot
    EXPECT_EQ(atGateway(int(want.size())).toHex(' '), want.toHex(' '));
    EXPECT_EQ(onDisk(keuken + 5, {QStringLiteral("ACTUITGANG"), QStringLiteral("ACTADRES"), QStringLiteral("AAN_AF")}),
              QStringLiteral("|0|0"));
    EXPECT_EQ(onDisk(deur + 8, {QStringLiteral("ACTUITGANG"), QStringLiteral("ACTADRES")}), QStringLiteral("Hal|40"));
    bool found = false;
    EXPECT_EQ(o->valueAtRecNo(2, o->FindField(QStringLiteral("and"), &found).index()).trimmed(), QStringLiteral("0"));
    EXPECT_EQ(o->valueAtRecNo(2, o->FindField(QStringLiteral("rubriek2"), &found).index()).trimmed(), QStringLiteral("-"));
    EXPECT_FALSE(d->isVisible()) << "the wipe window closes the logic window";
}

// The AND editor's "Opties" / "Logische functie wissen" fills the wipe window with the loaded
// function's module and closes the editors and the logic window; the wipe window's own button
// starts the wipe.
TEST_F(LogicWindowsHand, WipeWindowFromTheAndEditorMenuWipesByItsStartButton)
{
    open();
    ASSERT_TRUE(hand::click(d->RadioButton7));   // "Andfunctie"
    ASSERT_TRUE(hand::pick(d->zoekand, QStringLiteral("Deur   2,17")));
    Tand_blok* a = forms().and_blok;
    ASSERT_TRUE(a->isVisible());
    QMenu* opties = nullptr;
    for (QAction* m : a->MainMenu1->actions())
        if (m->text() == QStringLiteral("Opties"))
            opties = m->menu();
    ASSERT_NE(opties, nullptr);
    ASSERT_TRUE(hand::clickAt(a->MainMenu1, a->MainMenu1->actionGeometry(opties->menuAction()).center()));
    ASSERT_TRUE(hand::waitFor([opties] { return opties->isVisible(); }));
    ASSERT_TRUE(hand::clickAt(opties, opties->actionGeometry(a->Logischefunctiewissen1).center()));
    Twislogica* w = forms().wislogica;
    ASSERT_TRUE(hand::waitFor([w] { return w->isVisible(); }));
    EXPECT_EQ(w->groep->text(), QStringLiteral("2"));
    EXPECT_EQ(w->adres->text(), QStringLiteral("17"));
    EXPECT_EQ(w->naam->text(), QStringLiteral("Deur"));
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(d->isVisible());

    std::unique_ptr<hand::Answer> sure, wipe, reboot;
    sure = std::make_unique<hand::Answer>(QStringLiteral("Ja"));
    sure->whileOpen = [&](QWidget*) {
        wipe = std::make_unique<hand::Answer>(QStringLiteral("Ja"));
        wipe->whileOpen = [&](QWidget*) { reboot = std::make_unique<hand::Answer>(QStringLiteral("Ja")); };
    };
    ASSERT_TRUE(hand::click(w->Start));   // "Start het wissen van de module"
    ASSERT_TRUE(hand::waitFor([&] { return reboot && reboot->answered(); }));
    EXPECT_TRUE(wipe->text().contains(QStringLiteral("module 2, 17, Deur worden leeggemaakt!"))) << wipe->text().toStdString();
    QByteArray want;
    for (int cell = 2; cell <= 127; ++cell)
        want += hex("11 F2 00 00") + char(cell) + char(0);
    want += hex("11 F2 00 40 00 00 10 E0 11 D2");
    EXPECT_EQ(atGateway(int(want.size())).toHex(' '), want.toHex(' '));
    EXPECT_EQ(onDisk(deur + 8, {QStringLiteral("ACTUITGANG"), QStringLiteral("ACTADRES"), QStringLiteral("AAN_AF")}),
              QStringLiteral("|0|0"));
    EXPECT_FALSE(w->Gauge1->isVisible());
}

// The wipe window opened for the AND editor's module offers every module in its list: the one
// chosen there replaces the fields, and its button wipes that module and no other.
TEST_F(LogicWindowsHand, WipeWindowWipesTheModuleChosenInItsList)
{
    set(keuken + 5, {{"actuitgang", "Lamp"}, {"actadres", 12}, {"actGroep", 1}, {"Aan_Af", 1}});
    open();
    ASSERT_TRUE(hand::click(d->RadioButton7));   // "Andfunctie"
    ASSERT_TRUE(hand::pick(d->zoekand, QStringLiteral("Deur   2,17")));
    Tand_blok* a = forms().and_blok;
    QMenu* opties = nullptr;
    for (QAction* x : a->MainMenu1->actions())
        if (x->text() == QStringLiteral("Opties"))
            opties = x->menu();
    ASSERT_NE(opties, nullptr);
    ASSERT_TRUE(hand::clickAt(a->MainMenu1, a->MainMenu1->actionGeometry(opties->menuAction()).center()));
    ASSERT_TRUE(hand::waitFor([opties] { return opties->isVisible(); }));
    ASSERT_TRUE(hand::clickAt(opties, opties->actionGeometry(a->Logischefunctiewissen1).center()));
    Twislogica* w = forms().wislogica;
    ASSERT_TRUE(hand::waitFor([w] { return w->isVisible(); }));
    ASSERT_TRUE(hand::pick(w->nm, QStringLiteral("1,  3,  Keuken,  Y_1.15")));
    EXPECT_EQ(w->groep->text(), QStringLiteral("1"));
    EXPECT_EQ(w->adres->text(), QStringLiteral("3"));
    EXPECT_EQ(w->naam->text(), QStringLiteral("Keuken"));
    EXPECT_EQ(w->versie->text(), QStringLiteral("Y_1.15"));

    std::unique_ptr<hand::Answer> sure, wipe, reboot;
    sure = std::make_unique<hand::Answer>(QStringLiteral("Ja"));
    sure->whileOpen = [&](QWidget*) {
        wipe = std::make_unique<hand::Answer>(QStringLiteral("Ja"));
        wipe->whileOpen = [&](QWidget*) { reboot = std::make_unique<hand::Answer>(QStringLiteral("Ja")); };
    };
    ASSERT_TRUE(hand::click(w->Start));
    ASSERT_TRUE(hand::waitFor([&] { return reboot && reboot->answered(); }));
    QByteArray want;
    for (int cell = 2; cell <= 127; ++cell)
        want += hex("03 F1 00 00") + char(cell) + char(0);
    want += hex("03 F1 00 40 00 00 10 E0 03 D1");
    EXPECT_EQ(atGateway(int(want.size())).toHex(' '), want.toHex(' '));
    EXPECT_EQ(onDisk(keuken + 5, {QStringLiteral("ACTUITGANG"), QStringLiteral("ACTADRES")}), QStringLiteral("|0"));
    EXPECT_EQ(onDisk(deur + 8, {QStringLiteral("ACTUITGANG"), QStringLiteral("ACTADRES")}), QStringLiteral("Hal|40"));
}

} // namespace
} // namespace logictest

