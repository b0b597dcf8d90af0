// Actions of the input windows that write several lines or tables, refused as a whole: with a
// table made read-only or the disk full, the installer's click shows a Dutch message naming the
// reason, every table keeps its bytes and nothing reaches the bus; once the obstacle is gone the
// same click writes and sends. The kill tests stop the motion detector's programming and the
// push-button board's connection count at every file write: after the next opening each table is
// wholly before or wholly after.
#include "bm_fixture.h"
#include "killtest.h"

#include "addresses/defaultlines.h"
#include "dbf/fileops.h"
#include "inputs/conf_ir.h"
#include "inputs/ir_lines.h"
#include "inputs/kort_lang.h"
#include "inputs/licht_cel.h"
#include "logic/domo_logica.h"
#include "platform/clock.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <optional>

#include "obstacle.h"
#include "userinput.h"

namespace inputstest {
namespace {

using testutil::Block;
using testutil::Obstacle;

// The motion detector 2/30 (lines 1..40) of the fixture, the push-button board "Hal" 0/10 of the
// second method (lines 41..80), an infrared receiver (rc5.dbf) and a light cell's block
// (outlogic.dbf), each with its address row.
class OneChangeInputs : public BmFixture {
protected:
    void SetUp() override
    {
        BmFixture::SetUp();
        if (HasFatalFailure())
            return;
        clock::setPauseHandler([](int) {});
        addBoard(10, 0, QStringLiteral("Hal"), QStringLiteral("zu_1.25"));

        ASSERT_TRUE(writeEmptyTable(schemaRc5(), projectFile(QStringLiteral("rc5.dbf"))));
        ir = forms().Conf_ir->Table1;
        m->tabelopenen(ir);
        for (int i = 0; i < ir::kLinesPerReceiver; ++i) {
            const bool press = i < ir::kChannels;
            const int ch = i % ir::kChannels + 1;
            ir->Append();
            ir->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Living IR"));
            ir->FieldByName(QStringLiteral("Printnumme")).setAsString(QStringLiteral("60"));
            ir->FieldByName(QStringLiteral("Printgroep")).setAsInteger(2);
            ir->FieldByName(QStringLiteral("Naamkontak"))
                .setAsString((press ? QStringLiteral("Indrukken ") : QStringLiteral("Loslaten ")) + QString::number(ch));
            ir->FieldByName(QStringLiteral("KanNr")).setAsInteger(press ? ch + 2 : ch + 66);
            // Channel 1 pressed and released both switch the lamp.
            ir->FieldByName(QStringLiteral("Uitgang")).setAsString(ch == 1 ? QStringLiteral("Lamp") : QString());
            ir->FieldByName(QStringLiteral("Groep")).setAsInteger(ch == 1 ? 1 : 0);
            ir->FieldByName(QStringLiteral("Adres")).setAsInteger(ch == 1 ? 7 : 0);
            ir->FieldByName(QStringLiteral("Functie")).setAsString(ch == 1 ? QStringLiteral("Toggle") : QStringLiteral("Basis"));
            ir->Post();
        }
        addOutputsRow(60, 2, QStringLiteral("Living IR"), QStringLiteral("wu_1.0"));

        ASSERT_TRUE(writeEmptyTable(schemaOutlogic(), projectFile(QStringLiteral("outlogic.dbf"))));
        logic = forms().Domo_logica->Table1;
        m->tabelopenen(logic);
        addOutputsRow(40, 1, QStringLiteral("Lichtcel"), m->versienamen[170]);
        defaultlines::ModuleRow row{QStringLiteral("Lichtcel"), QString(), m->versienamen[170], 1, 40};
        cellFirst = logic->PhysicalCount() + 1;
        ASSERT_TRUE(defaultlines::appendAll(
            logic, defaultlines::blockLines(defaultlines::Block::LightSensor, row, m->versienamen)));
        useGateway();
    }
    void TearDown() override
    {
        clock::setPauseHandler(nullptr);
        BmFixture::TearDown();
    }

    QByteArray bytesOf(const QStringList& tables) const
    {
        QByteArray all;
        for (const QString& f : tables)
            all += testutil::readFile(projectFile(f));
        return all;
    }

    // The obstacle of the run in progress, set up when the action reaches its writing step.
    void arm()
    {
        if (armed_)
            obstacle_.emplace(*armed_, projectFile(blocked_));
    }

    // `act` (the installer's hand) under each obstacle in turn: refused with a Dutch message that
    // says why, every table of `tables` as it was, nothing on the bus. Then without an obstacle:
    // the same action stands. `armsItself`: the action sets the obstacle up itself (arm()) once its
    // dialog is open.
    void refusedWholeThenDone(const QString& blocked, const QStringList& tables, const std::function<void()>& act,
                              const QString& nothing = QStringLiteral("Er werd niets gewijzigd."),
                              bool armsItself = false)
    {
        blocked_ = blocked;
        const QByteArray before = bytesOf(tables);
        atGateway();
        for (Block kind : {Block::ReadOnly, Block::FullDisk}) {
            const bool readOnly = kind == Block::ReadOnly;
            SCOPED_TRACE(readOnly ? "read-only " + blocked.toStdString() : std::string("disk full"));
            sui.messages.clear();
            armed_ = kind;
            if (!armsItself)
                arm();
            act();
            obstacle_.reset();
            armed_.reset();
            ASSERT_FALSE(sui.messages.isEmpty()) << "no message";
            const QString said = sui.messages.last().text;
            EXPECT_TRUE(said.endsWith(nothing)) << said.toStdString();
            if (readOnly)
                EXPECT_TRUE(said.contains(QStringLiteral("alleen lezen")) && said.contains(blocked, Qt::CaseInsensitive))
                    << said.toStdString();
            else
                EXPECT_TRUE(said.contains(QStringLiteral("schijfruimte"))) << said.toStdString();
            EXPECT_EQ(bytesOf(tables), before);
            EXPECT_EQ(atGateway().toHex(' '), QByteArray());
        }
        sui.messages.clear();
        act();
        for (const auto& s : sui.messages)
            EXPECT_FALSE(s.text.contains(QStringLiteral("niets"))) << s.text.toStdString();
        EXPECT_NE(bytesOf(tables), before) << "the action wrote nothing without an obstacle";
    }

    // The push-button database on board "Hal", the line clicked.
    ::testing::AssertionResult onHalLine(int recno, int column = TProinp::ColS)
    {
        w->Show();
        if (auto r = hand::activate(w); !r)
            return r;
        if (w->zoekprint->currentText() != QLatin1String("10,Hal"))
            if (auto r = pickBoard(QStringLiteral("10,Hal")); !r)
                return r;
        if (auto r = hand::clickCell(w->dbgrid1, recno - 1, column); !r)
            return r;
        if (t->RecNo() != recno)
            return ::testing::AssertionFailure() << "the click left the table on " << t->RecNo();
        return ::testing::AssertionSuccess();
    }
    // An item of the edge list that a double-click on the line's "Moment" opens.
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

    TTable* ir = nullptr;
    TTable* logic = nullptr;
    int cellFirst = 0;
    std::optional<Block> armed_;
    std::optional<Obstacle> obstacle_;
    QString blocked_;
};

// A pattern ("Toggle") that cannot be written is refused whole, and "Knop ongedaan maken" stays
// disabled: there is nothing to undo. Once the pattern stands the undo is offered; a later
// refused pattern leaves that undo as it was, and it puts the switch back.
TEST_F(OneChangeInputs, ARefusedPatternOffersNoUndo)
{
    const int line = rec(1, 3, 2);
    auto switchLines = [&](int s) {
        QStringList l;
        for (int r = rec(1, s, 1); r <= rec(1, s, 5); ++r)
            l << text(r, "Functie") + QLatin1Char('/') + text(r, "Flank") + QLatin1Char('/') + text(r, "In_Out");
        return l;
    };
    const QStringList before = switchLines(3);
    ASSERT_FALSE(w->ongedaanmaken->isEnabled());
    refusedWholeThenDone(QStringLiteral("inputs.dbf"), {QStringLiteral("inputs.dbf")}, [&] {
        const bool blocked = armed_.has_value();
        ASSERT_TRUE(onHalLine(line));
        ASSERT_TRUE(hand::click(w->vptoggle));
        forms().kiesuitgang->hide();   // the picker that a written pattern opens
        EXPECT_EQ(w->ongedaanmaken->isEnabled(), !blocked);
    }, QString());   // the table's own message says why
    const QStringList toggled = switchLines(3);
    EXPECT_NE(toggled, before);
    // A pattern refused on the next switch leaves the offered undo as it was: it still puts
    // switch 3 back, and switch 4 keeps its lines.
    const QStringList fourth = switchLines(4);
    {
        Obstacle readOnly(Block::ReadOnly, projectFile(QStringLiteral("inputs.dbf")));
        sui.messages.clear();
        ASSERT_TRUE(onHalLine(rec(1, 4, 2)));
        ASSERT_TRUE(hand::click(w->vptoggle));
        ASSERT_EQ(sui.messages.size(), 1);
        EXPECT_TRUE(sui.messages[0].text.contains(QStringLiteral("alleen lezen"))) << sui.messages[0].text.toStdString();
    }
    EXPECT_TRUE(w->ongedaanmaken->isEnabled());
    EXPECT_EQ(switchLines(3), toggled);
    ASSERT_TRUE(hand::activate(w));
    ASSERT_TRUE(hand::click(w->ongedaanmaken));
    EXPECT_EQ(switchLines(3), before);
    EXPECT_EQ(switchLines(4), fourth);
    EXPECT_FALSE(w->ongedaanmaken->isEnabled());
}

// The push-button window: the connection count of the board's 40 lines, an output edge with the
// switch's data and time bytes, the long-press time of a switch, the parameters of the board's
// address row.
TEST_F(OneChangeInputs, PushButtonBoardWritesAreRefusedWhole)
{
    const QStringList inputs{QStringLiteral("inputs.dbf")};
    {
        SCOPED_TRACE("connection count");
        refusedWholeThenDone(QStringLiteral("inputs.dbf"), inputs, [&] {
            ASSERT_TRUE(onHalLine(rec(1, 3, 2)));
            if (!w->p4->isChecked()) {
                ASSERT_TRUE(hand::click(w->p4));
            }
            ASSERT_TRUE(hand::click(w->wijzig));
        });
        for (int s = 1; s <= 8; ++s)
            EXPECT_EQ(field(rec(1, s, 5), "progf1"), 4) << s;
    }
    {
        SCOPED_TRACE("output edge");
        for (int r = 1; r <= 5; ++r)
            setLine(rec(1, 4, r), {{"Ntijd", 9}, {"Ndata", 3}});
        setLine(rec(1, 4, 1), {{"In_Out", "Uitgang"}, {"i_otext", 2}});
        refusedWholeThenDone(QStringLiteral("inputs.dbf"), inputs, [&] {
            ASSERT_TRUE(onHalLine(rec(1, 4, 1)));
            ASSERT_TRUE(edge(rec(1, 4, 1), QStringLiteral("Set actief")));
        });
        EXPECT_EQ(text(rec(1, 4, 1), "Flank"), QStringLiteral("Set actief"));
        for (int r = 1; r <= 5; ++r)
            EXPECT_EQ(field(rec(1, 4, r), "Ntijd") + field(rec(1, 4, r), "Ndata"), 0) << r;
    }
    {
        SCOPED_TRACE("long-press time");
        // The line already holds the edge: only the time dialog writes.
        setLine(rec(1, 6, 2), {{"In_Out", "Ingang"}, {"i_otext", 1}, {"Flank", "Lang drukken"}, {"flktext", 13}});
        Tkort_lang* d = forms().kort_lang;
        bool asked = false;
        sui.onModal = [&](QWidget* win) {
            if (win != d)
                return 0;
            asked = true;
            EXPECT_TRUE(hand::activate(d));
            EXPECT_TRUE(hand::retype(d->tijd, QStringLiteral("12")));
            arm();
            EXPECT_TRUE(hand::click(d->ok));
            EXPECT_FALSE(d->isVisible()) << "the dialog, which has no other way out, stays open";
            return 0;
        };
        refusedWholeThenDone(
            QStringLiteral("inputs.dbf"), inputs,
            [&] {
                ASSERT_TRUE(onHalLine(rec(1, 6, 2)));
                ASSERT_TRUE(edge(rec(1, 6, 2), QStringLiteral("Lang drukken")));
            },
            QStringLiteral("Er werd niets gewijzigd."), true);
        sui.onModal = nullptr;
        EXPECT_TRUE(asked);
        for (int r = 1; r <= 5; ++r)
            EXPECT_EQ(field(rec(1, 6, r), "Ntijd"), 12) << r;
    }
    {
        SCOPED_TRACE("parameters");
        // "Herhaling" ticked: the row's start-up bit changes with the parameters sent.
        refusedWholeThenDone(QStringLiteral("outputs.dbf"), {QStringLiteral("outputs.dbf")}, [&] {
            ASSERT_TRUE(onHalLine(rec(1, 1, 1)));
            if (!w->pherh->isChecked()) {
                ASSERT_TRUE(hand::click(w->pherh));
            }
            ASSERT_TRUE(hand::click(w->pp));
        });
        EXPECT_EQ(atGateway().toHex(' '), QByteArray::fromHex("0AF001000000").toHex(' '));
    }
}

// The motion detector's "Programmeren" writes the board's lines and the detector's row: either
// table refusing leaves both as they were.
TEST_F(OneChangeInputs, MotionDetectorProgrammingIsRefusedWhole)
{
    bm->Show();
    ASSERT_TRUE(hand::activate(bm));
    ASSERT_TRUE(hand::pick(bm->zoekprint, QStringLiteral("30,ux_1")));
    typeStartAndSt1();
    ASSERT_TRUE(hand::retype(bm->tijd, QStringLiteral("30")));
    const QStringList both{QStringLiteral("inputs.dbf"), QStringLiteral("outputs.dbf")};
    auto program = [&] {
        ASSERT_TRUE(hand::activate(bm));
        ASSERT_TRUE(hand::click(bm->progr));
        EXPECT_FALSE(bm->bezig->isVisible());
    };
    {
        SCOPED_TRACE("the address row refuses");
        refusedWholeThenDone(QStringLiteral("outputs.dbf"), both, program);
        EXPECT_EQ(row(6), QStringLiteral("Relais 7 1/7 Set 1"));
        EXPECT_EQ(flag("or"), 1);   // 30: bits 1 to 4
    }
    {
        SCOPED_TRACE("the lines refuse");
        bm->stAct[0]->setChecked(false);
        refusedWholeThenDone(QStringLiteral("inputs.dbf"), both, program);
        EXPECT_EQ(field(6, "Aan_Af"), 0);
        EXPECT_EQ(field(6, "adres"), 0);
    }
}

// Clearing an infrared channel clears its press and its release line, or neither.
TEST_F(OneChangeInputs, InfraredClearingIsRefusedWhole)
{
    TConf_ir* c = forms().Conf_ir;
    refusedWholeThenDone(
        QStringLiteral("rc5.dbf"), {QStringLiteral("rc5.dbf")},
        [&] {
            c->Show();
            ASSERT_TRUE(hand::activate(c));
            ASSERT_TRUE(hand::clickCell(c->DBGrid1, 0, TConf_ir::ColNaamkontak));
            ASSERT_TRUE(hand::click(c->leegmaken));   // the question is answered Yes
        },
        QStringLiteral("Er werd niets gewist."));
    for (int r : {1, 64}) {
        ir->setRecNo(r);
        EXPECT_EQ(ir->FieldByName(QStringLiteral("Adres")).AsInteger(), 0) << r;
        EXPECT_EQ(ir->FieldByName(QStringLiteral("Functie")).AsString().trimmed(), QStringLiteral("Basis")) << r;
    }
}

// A click on the light cell's repeat time stores its first two lines and programs them.
TEST_F(OneChangeInputs, LightCellRepeatSettingsAreRefusedWhole)
{
    Tlicht_cel* lc = forms().licht_cel;
    lc->Show();
    ASSERT_TRUE(hand::activate(lc));
    ASSERT_TRUE(hand::pick(lc->zoekprint, QStringLiteral("Lichtcel   1,40")));
    ASSERT_TRUE(hand::retype(lc->hhfreq, QStringLiteral("4")));
    ASSERT_TRUE(hand::retype(lc->hhfreqvv, QStringLiteral("3")));
    ASSERT_TRUE(hand::retype(lc->sprong, QStringLiteral("9")));
    refusedWholeThenDone(QStringLiteral("outlogic.dbf"), {QStringLiteral("outlogic.dbf")}, [&] {
        ASSERT_TRUE(hand::activate(lc));
        ASSERT_TRUE(hand::click(lc->GroupBox12));
    });
    logic->setRecNo(cellFirst);
    EXPECT_EQ(logic->FieldByName(QStringLiteral("actadres")).AsInteger(), 4);
    EXPECT_EQ(logic->FieldByName(QStringLiteral("actGroep")).AsInteger(), 3);
    logic->setRecNo(cellFirst + 1);
    EXPECT_EQ(logic->FieldByName(QStringLiteral("actadres")).AsInteger(), 9);
}

// ---- kills ---------------------------------------------------------------------------------------

class OneChangeInputsKill : public BmFixture {
protected:
    void SetUp() override
    {
        BmFixture::SetUp();
        if (HasFatalFailure())
            return;
        addBoard(10, 0, QStringLiteral("Hal"), QStringLiteral("zu_1.25"));
        pristine = projectFolder();
        work = dir.file(QStringLiteral("runs"));
        QDir().mkpath(work);
    }
    // In the child: the project in `folder` opened as the program opens it, the window ready.
    killtest::Change change(std::function<void()> ready, std::function<void()> run)
    {
        return {[this, ready](const QString& folder) {
                    m->projectenmap = QFileInfo(folder).absolutePath() + QLatin1Char('/');
                    m->projectnaam = QFileInfo(folder).fileName();
                    m->tabelopenen(t);
                    m->tabelopenen(forms().conf_lamp->Table1);
                    ready();
                },
                std::move(run)};
    }
    QString pristine, work;
};

TEST_F(OneChangeInputsKill, MotionDetectorProgramming)
{
    const auto o = killtest::stopAtEveryStep(pristine, work,
                                             change(
                                                 [this] {
                                                     select();
                                                     typeStartAndSt1();
                                                     bm->tijd->setText(QStringLiteral("30"));
                                                 },
                                                 [this] { bm->progrClick(); }));
    killtest::expectWholeBeforeOrAfter("motion detector programming", o);
}

TEST_F(OneChangeInputsKill, PushButtonConnectionCount)
{
    const auto o = killtest::stopAtEveryStep(pristine, work,
                                             change(
                                                 [this] {
                                                     go(rec(1, 2, 3));
                                                     w->p6->setChecked(true);
                                                 },
                                                 [this] { w->wijzigClick(); }));
    killtest::expectWholeBeforeOrAfter("push-button connection count", o);
}

} // namespace
} // namespace inputstest
