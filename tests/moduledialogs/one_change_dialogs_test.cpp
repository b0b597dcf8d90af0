// Saves of the module windows that write several lines (or lines and the module's row), refused as
// a whole: with a table made read-only or the disk full, the installer's click shows a Dutch
// message naming the reason, every table keeps its bytes and nothing that depends on the write
// reaches the gateway; once the obstacle is gone the same click writes and sends. The kill tests
// stop the dimmer's factory programming and the input module's timer save at every file write:
// after the next opening each table is wholly before or wholly after.
#include "qor_fixture.h"
#include "killtest.h"

#include "dbf/fileops.h"
#include "dbf/tablemodel.h"
#include "moduledialogs/fev_licht.h"
#include "moduledialogs/hol_5t.h"
#include "moduledialogs/temp_qyd.h"
#include "moduledialogs/wind_sens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "obstacle.h"
#include "userinput.h"

namespace {

using namespace vtl;

using testutil::Block;
using testutil::Obstacle;

// The input module fixture (qor.dbf, outputs.dbf, outlogic.dbf) with a dimmer, a wind sensor and a
// temperature sensor and their blocks.
class OneChangeDialogs : public qortest::QorFixture {
protected:
    void SetUp() override
    {
        QorFixture::SetUp();
        if (HasFatalFailure())
            return;
        outputsRow(QStringLiteral("Dimmer living"), 2, 40, QStringLiteral("HOL5T_12"), {{"opstart", 1}, {"master", 1}});
        dimmer = block(QStringLiteral("Dimmer living"), 2, 40, QStringLiteral("HOL5T"), QStringLiteral("HOL5T_12"),
                       {{2, {20, 7}}, {3, {5, 0}}, {8, {12, 1}}, {10, {30, 2}}});
        outputsRow(QStringLiteral("Wind dak"), 3, 48, QStringLiteral("JOQ_11"));
        wind = block(QStringLiteral("Wind dak"), 3, 48, QStringLiteral("JOQ"), QStringLiteral("JOQ_11"),
                     {{2, {48, 3}}, {3, {10, 2}}});
        outputsRow(QStringLiteral("Temp bureau"), 4, 30, QStringLiteral("QYD_1"));
        temp = block(QStringLiteral("Temp bureau"), 4, 30, QStringLiteral("QYD"), QStringLiteral("QYD_1"),
                     {{2, {41, 15}}, {3, {0, 3}}, {4, {2, 5}}, {5, {10, 61}}});
    }

    QByteArray bytesOf(const QStringList& tables) const
    {
        QByteArray all;
        for (const QString& f : tables)
            all += mdtest::fileBytes(projectFile(f));
        return all;
    }

    // `act` (the installer's hand) under each obstacle in turn: refused with a Dutch message that
    // says why, every table of `tables` as it was, nothing on the bus but `first` (a telegram that
    // goes before the writes). Then without an obstacle: the same action stands, with no message
    // but the questions `asked`.
    void refusedWholeThenDone(const QString& blocked, const QStringList& tables, const std::function<void()>& act,
                              const QByteArray& first = {}, const QStringList& asked = {})
    {
        const QByteArray before = bytesOf(tables);
        sent();
        for (Block kind : {Block::ReadOnly, Block::FullDisk}) {
            const bool readOnly = kind == Block::ReadOnly;
            SCOPED_TRACE(readOnly ? "read-only " + blocked.toStdString() : std::string("disk full"));
            ui->messages.clear();
            {
                Obstacle obstacle(kind, projectFile(blocked));
                act();
            }
            ASSERT_FALSE(ui->messages.isEmpty()) << "no message";
            const QString said = ui->messages.last().text;
            EXPECT_TRUE(said.endsWith(QStringLiteral("Er werd niets gewijzigd."))) << said.toStdString();
            if (readOnly)
                EXPECT_TRUE(said.contains(QStringLiteral("alleen lezen")) && said.contains(blocked, Qt::CaseInsensitive))
                    << said.toStdString();
            else
                EXPECT_TRUE(said.contains(QStringLiteral("schijfruimte"))) << said.toStdString();
            EXPECT_EQ(bytesOf(tables), before);
            EXPECT_EQ(sent().toHex(' '), first.toHex(' '));
        }
        ui->messages.clear();
        act();
        EXPECT_EQ(messages(), asked);
        EXPECT_NE(bytesOf(tables), before) << "the action wrote nothing without an obstacle";
    }

    // The input module window on "Ingang hal", the line of switch s, register r clicked.
    ::testing::AssertionResult qorLine(int s, int r)
    {
        q->Show();
        if (auto ok = hand::activate(q); !ok)
            return ok;
        if (q->zoekprint->currentText() != QLatin1String("9,Ingang hal"))
            if (auto ok = hand::pick(q->zoekprint, QStringLiteral("9,Ingang hal")); !ok)
                return ok;
        auto* model = qobject_cast<TableModel*>(q->grid->model());
        if (!model)
            return ::testing::AssertionFailure() << "no grid model";
        const int row = model->rowOfRecNo(rec(hal, s, r));
        if (auto ok = hand::clickCell(q->grid, row, 0); !ok)
            return ok;
        if (t->RecNo() != rec(hal, s, r))
            return ::testing::AssertionFailure() << "the click left the table on " << t->RecNo();
        return ::testing::AssertionSuccess();
    }

    static ::testing::AssertionResult retype(QLineEdit* e, const QString& text) { return hand::retype(e, text); }

    int dimmer = 0, wind = 0, temp = 0;
};

// The dimmer: its general settings (two cells), and the factory programming that writes every
// cell and the module's parameters after the factory address went out.
TEST_F(OneChangeDialogs, DimmerSavesAreRefusedWhole)
{
    THOL5T* w = forms().HOL5T;
    w->Show();
    ASSERT_TRUE(hand::activate(w));
    ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Dimmer living")));
    ASSERT_TRUE(retype(w->dsnel, QStringLiteral("6")));
    {
        SCOPED_TRACE("general settings");
        refusedWholeThenDone(QStringLiteral("outlogic.dbf"), {QStringLiteral("outlogic.dbf")}, [&] {
            ASSERT_TRUE(hand::activate(w));
            ASSERT_TRUE(hand::click(w->bewaaralginst));
        });
        EXPECT_EQ(sent().toHex(' '), mdtest::hx("28 F2 14 06 02 00 28 F2 05 00 03 00").toHex(' '));
        EXPECT_EQ(lineField(dimmer, "actgroep"), QStringLiteral("6"));
    }
    {
        SCOPED_TRACE("factory programming");
        w->Fabrieksprogrammatie1->trigger();
        ASSERT_TRUE(hand::click(w->param4));   // a parameter the row does not hold yet
        const QStringList both{QStringLiteral("outlogic.dbf"), QStringLiteral("outputs.dbf")};
        auto program = [&] {
            ASSERT_TRUE(hand::activate(w));
            ASSERT_TRUE(hand::click(w->Progalles));
        };
        const QByteArray factory = mdtest::hx("FF FF 01 B0 01 00");
        refusedWholeThenDone(QStringLiteral("outputs.dbf"), both, program, factory);
        EXPECT_TRUE(sent().startsWith(factory));
        ASSERT_TRUE(retype(w->dsnel, QStringLiteral("5")));   // the lines change once more
        refusedWholeThenDone(QStringLiteral("outlogic.dbf"), both, program, factory);
        EXPECT_TRUE(sent().startsWith(factory));
        EXPECT_EQ(lineField(dimmer + 6, "aan_af"), QStringLiteral("1"));
    }
}

// The wind sensor's settings (two cells) and its first group of lines.
TEST_F(OneChangeDialogs, WindSensorSavesAreRefusedWhole)
{
    TWindsens* w = forms().Windsens;
    w->Show();
    ASSERT_TRUE(hand::activate(w));
    ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Wind dak")));
    ASSERT_TRUE(retype(w->pulsaantal, QStringLiteral("50")));
    ASSERT_TRUE(retype(w->opentol, QStringLiteral("12")));
    const QStringList logic{QStringLiteral("outlogic.dbf")};
    refusedWholeThenDone(QStringLiteral("outlogic.dbf"), logic, [&] {
        ASSERT_TRUE(hand::activate(w));
        ASSERT_TRUE(hand::click(w->bewaaralginst));
    });
    EXPECT_EQ(lineField(wind, "actadres"), QStringLiteral("50"));
    EXPECT_EQ(lineField(wind + 1, "actadres"), QStringLiteral("12"));

    if (!w->s1act[1]->isChecked()) {
        ASSERT_TRUE(hand::click(w->s1act[1]));
    }
    ASSERT_TRUE(retype(w->s1g[1], QStringLiteral("2")));
    ASSERT_TRUE(retype(w->s1a[1], QStringLiteral("7")));
    ASSERT_TRUE(hand::pick(w->s1f[1], QStringLiteral("Misc")));
    refusedWholeThenDone(QStringLiteral("outlogic.dbf"), logic, [&] {
        ASSERT_TRUE(hand::activate(w));
        ASSERT_TRUE(hand::click(w->bewaaractieadr));
    });
    EXPECT_FALSE(sent().isEmpty());
    EXPECT_EQ(lineField(wind + 2, "actadres"), QStringLiteral("7"));
}

// The temperature sensor's general settings: three cells.
TEST_F(OneChangeDialogs, TemperatureSettingsAreRefusedWhole)
{
    TQYD* w = forms().QYD;
    w->Show();
    ASSERT_TRUE(hand::activate(w));
    ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Temp bureau")));
    ASSERT_TRUE(retype(w->setp, QStringLiteral("21,5")));
    refusedWholeThenDone(QStringLiteral("outlogic.dbf"), {QStringLiteral("outlogic.dbf")}, [&] {
        ASSERT_TRUE(hand::activate(w));
        ASSERT_TRUE(hand::click(w->bewaaralginst));
    });
    EXPECT_EQ(sent().toHex(' '), mdtest::hx("1E F4 2B 0F 02 00 1E F4 00 03 03 00 1E F4 02 05 04 00").toHex(' '));
    EXPECT_EQ(lineField(temp, "actadres"), QStringLiteral("43"));
}

// The light sensor's set point: its own line and the eight target lines of the point.
TEST_F(OneChangeDialogs, LightSensorSetPointIsRefusedWhole)
{
    outputsRow(QStringLiteral("Licht tuin"), 0, 9, QStringLiteral("FEV_21"));
    const int first = block(QStringLiteral("Licht tuin"), 0, 9, QStringLiteral("FEV"), QStringLiteral("FEV_21"),
                            {{2, {50, 0}}, {26, {43, 1}}});
    setLine(first + 29, {{"actadres", 5}, {"actgroep", 1}, {"actuitgang", "Lamp"}, {"functie", "Set"}, {"fcttext", 4}});
    TFEV* w = forms().FEV;
    w->Show();
    ASSERT_TRUE(hand::activate(w));
    ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Licht tuin")));
    ASSERT_TRUE(hand::click(w->set3));
    ASSERT_EQ(w->setp1adr->text(), QStringLiteral("43"));
    refusedWholeThenDone(QStringLiteral("outlogic.dbf"), {QStringLiteral("outlogic.dbf")}, [&] {
        ASSERT_TRUE(hand::activate(w));
        ASSERT_TRUE(hand::click(w->bewaren));
    });
    EXPECT_EQ(sent().left(12).toHex(' '), mdtest::hx("09 F0 2B 01 1A 00 09 F0 00 00 1B 00").toHex(' '));
    EXPECT_EQ(lineField(first + 24, "actuitgang"), QStringLiteral("setp"));
    EXPECT_EQ(lineField(first + 29, "aan_af"), QStringLiteral("1"));
}

// The input module: the pulse counter's four lines of a switch, and the timer values of every
// line of the module.
TEST_F(OneChangeDialogs, InputModuleWritesAreRefusedWhole)
{
    const QStringList qor{QStringLiteral("qor.dbf")};
    {
        SCOPED_TRACE("pulse counter");
        refusedWholeThenDone(QStringLiteral("qor.dbf"), qor, [&] {
            ASSERT_TRUE(qorLine(2, 1));
            ASSERT_TRUE(hand::click(q->SpeedButton4));
        });
        EXPECT_TRUE(q->pulsbox->isVisible());
        EXPECT_EQ(qf(rec(hal, 2, 1), "Flank"), QStringLiteral("Pulsteller"));
        EXPECT_EQ(qf(rec(hal, 2, 4), "Flank"), QStringLiteral("Reactie pulsteller"));
        q->pulsbox->setVisible(false);
    }
    {
        SCOPED_TRACE("timer values");
        ASSERT_TRUE(qorLine(1, 1));
        ASSERT_TRUE(retype(q->T1, QStringLiteral("7")));
        ASSERT_TRUE(retype(q->T2, QStringLiteral("2")));
        refusedWholeThenDone(QStringLiteral("qor.dbf"), qor, [&] {
            ASSERT_TRUE(hand::activate(q));
            ASSERT_TRUE(hand::click(q->SpeedButton3));
        });
        EXPECT_FALSE(sent().isEmpty());
        for (int s : {1, 14})
            EXPECT_EQ(qf(rec(hal, s, 4), "T1"), QStringLiteral("7")) << s;
        EXPECT_EQ(qf(rec(keuken, 1, 1), "T1"), QStringLiteral("3"));
    }
    {
        SCOPED_TRACE("switch wiped");
        refusedWholeThenDone(QStringLiteral("qor.dbf"), qor, [&] {
            ASSERT_TRUE(qorLine(2, 1));
            ui->answers = {ui::Yes};
            ASSERT_TRUE(hand::click(q->wisschakelaar));
        }, {}, {QStringLiteral("Wil u ALLE registers in deze schakerlaar wissen?")});
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(qf(rec(hal, 2, r), "Flank"), QString()) << r;
    }
}

// ---- kills ---------------------------------------------------------------------------------------

class OneChangeDialogsKill : public OneChangeDialogs {
protected:
    void SetUp() override
    {
        OneChangeDialogs::SetUp();
        if (HasFatalFailure())
            return;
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
                    for (TTable* x : {lt, ot, t})
                        m->tabelopenen(x);
                    ready();
                },
                std::move(run)};
    }
    QString pristine, work;
};

TEST_F(OneChangeDialogsKill, DimmerFactoryProgramming)
{
    THOL5T* w = forms().HOL5T;
    const auto o = killtest::stopAtEveryStep(pristine, work,
                                             change(
                                                 [w] {
                                                     w->Show();
                                                     w->zoekprint->setEditText(QStringLiteral("Dimmer living"));
                                                     w->Fabrieksprogrammatie1->trigger();
                                                     w->param4->setChecked(true);
                                                 },
                                                 [w] { w->ProgallesClick(); }));
    killtest::expectWholeBeforeOrAfter("dimmer factory programming", o);
}

TEST_F(OneChangeDialogsKill, InputModuleTimerValues)
{
    const auto o = killtest::stopAtEveryStep(pristine, work,
                                             change(
                                                 [this] {
                                                     q->Show();
                                                     q->selectModule(QStringLiteral("9,Ingang hal"));
                                                     q->T1->setText(QStringLiteral("7"));
                                                 },
                                                 [this] { q->SpeedButton3Click(); }));
    killtest::expectWholeBeforeOrAfter("input module timer values", o);
}

} // namespace
