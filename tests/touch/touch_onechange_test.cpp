// The button window's actions that write a button's five lines (wipe, paste, presets, the screen
// chooser's navigation) and the designer's settings save are each one change: a table that cannot be written refuses the action with a Dutch message naming it, every
// table byte for byte as before; a kill at any file write leaves the table wholly before or after.
#include "knop_lines_fixture.h"

#include "addresses/kiesuitgang.h"
#include "killtest.h"
#include "platform/ui.h"
#include "touch/touch_radiogroup.h"
#include "touch/touchkeuze.h"
#include "userinput.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QTableView>

using namespace touchtest;

namespace {

class TouchOneChangeTest : public KnopLinesFixture {
protected:
    void SetUp() override
    {
        KnopLinesFixture::SetUp();
        addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
        for (int b : {7, 8})
            for (int r = 1; r <= 5; ++r)
                fill(line(1, 1, b, r), b * 10 + r);
        graf->First();
        k->Show();
        k->zoekprint->setEditText(QStringLiteral("Scherm"));
        k->zoekprintChange();
        k->grClick(1);
        ASSERT_TRUE(hand::clickAt(k->Image1, QPoint(150, 5)));   // button 7
        ASSERT_EQ(knop->RecNo(), line(1, 1, 7, 1));
    }
    QMap<QString, QByteArray> oneChangeFiles() const
    {
        QMap<QString, QByteArray> all;
        for (const char* f : {"knop_touch.dbf", "outlogic.dbf", "graf_touch.dbf", "disptouch.dbf", "outputs.dbf"})
            all.insert(QString::fromLatin1(f), testutil::readFile(projectFile(QString::fromLatin1(f))));
        return all;
    }
    void setOneChangeReadOnly(const QString& file, bool on)
    {
        ASSERT_TRUE(QFile::setPermissions(projectFile(file), on ? QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther
                                                                 : QFile::ReadOwner | QFile::WriteOwner));
    }
    ::testing::AssertionResult oneChangeClickLine(int recno)
    {
        const int row = k->gridModel->rowOfRecNo(recno);
        k->DBGrid1->scrollTo(k->gridModel->index(row, 0), QAbstractItemView::PositionAtTop);
        return hand::clickCell(k->DBGrid1, row, 0);
    }
};

// Each action by hand on a read-only knop_touch.dbf: one message naming the table, no line of
// any table changed, and no edit left behind that a later move would store.
TEST_F(TouchOneChangeTest, ReadOnlyButtonTableRefusesEveryButtonAction)
{
    Ttouchkeuze* c = forms().touchkeuze;
    struct Case {
        const char* what;
        std::function<::testing::AssertionResult()> act;
    };
    const Case cases[] = {
        {"wis schakelaar", [this] { return hand::click(k->wisschakelaar); }},
        {"plakken schakelaar", [] { return hand::key(Qt::Key_V, Qt::ControlModifier); }},
        {"preset toggle", [this] { return hand::click(k->vptoggle); }},
        {"navigatie",
         [this, c] {
             if (auto r = hand::click(k->Button1); !r)
                 return r;
             if (auto r = hand::click(c->graf->item(2)); !r)
                 return r;
             if (auto r = hand::click(c->text->item(1)); !r)
                 return r;
             return hand::click(c->BitBtn1);
         }},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        ASSERT_TRUE(hand::activate(k));
        ASSERT_TRUE(oneChangeClickLine(line(1, 1, 8, 1)));
        ASSERT_TRUE(hand::key(Qt::Key_C, Qt::ControlModifier));   // button 8 into the switch buffer
        ASSERT_TRUE(oneChangeClickLine(line(1, 1, 7, 2)));
        const auto before = oneChangeFiles();
        ui->messages.clear();
        ui->answers = {ui::Yes};
        setOneChangeReadOnly(QStringLiteral("knop_touch.dbf"), true);
        ASSERT_TRUE(cs.act());
        ASSERT_TRUE(hand::waitFor([&] { return !ui->messages.isEmpty(); }));
        setOneChangeReadOnly(QStringLiteral("knop_touch.dbf"), false);
        QStringList shown = ui->texts();
        if (!shown.isEmpty() && shown.first().startsWith(QStringLiteral("Bent u zeker")))
            shown.removeFirst();   // the wipe's question
        ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
        EXPECT_TRUE(shown[0].contains(QStringLiteral("alleen lezen")) && shown[0].contains(QStringLiteral("knop_touch.dbf")) &&
                    shown[0].endsWith(QStringLiteral("Er werd niets gewijzigd.")))
            << shown[0].toStdString();
        EXPECT_EQ(oneChangeFiles(), before);
        EXPECT_EQ(forms().kiesuitgang->kiescode, 0) << "no picker asked for a refused preset";
        c->Close();
        knop->setRecNo(line(1, 1, 9, 1));
        EXPECT_EQ(oneChangeFiles(), before);
    }
    // Writable again, the wipe clears the five lines.
    ASSERT_TRUE(hand::activate(k));
    ASSERT_TRUE(oneChangeClickLine(line(1, 1, 7, 2)));
    ui->answers = {ui::Yes};
    ASSERT_TRUE(hand::click(k->wisschakelaar));
    const QList<FileLine> lines = fileLines();
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(lines[line(1, 1, 7, r) - 1][QStringLiteral("UITGANG")], QString()) << r;
    EXPECT_EQ(lines[line(1, 1, 8, 1) - 1][QStringLiteral("UITGANG")], QStringLiteral("Doel 81"));
}

// The designer's settings save with outlogic.dbf read-only: refused after "Program ??", nothing
// stored and nothing sent.
TEST_F(TouchOneChangeTest, DesignerSettingsOnAReadOnlyLogicTableStoreAndSendNothing)
{
    choose(QStringLiteral("Scherm"));
    ASSERT_TRUE(hand::activate(d));
    ASSERT_TRUE(hand::pick(d->starttekst, QStringLiteral("Tx 8")));
    sent();
    const auto before = oneChangeFiles();
    ui->messages.clear();
    ui->answers = {ui::Yes};
    setOneChangeReadOnly(QStringLiteral("outlogic.dbf"), true);
    ASSERT_TRUE(hand::click(d->bewarensens));
    setOneChangeReadOnly(QStringLiteral("outlogic.dbf"), false);
    ASSERT_EQ(ui->messages.size(), 2) << ui->texts().join('|').toStdString();
    const QString text = ui->messages[1].text;
    EXPECT_TRUE(text.contains(QStringLiteral("alleen lezen")) && text.contains(QStringLiteral("outlogic.dbf")) &&
                text.endsWith(QStringLiteral("Er werd niets bewaard of verzonden.")))
        << text.toStdString();
    EXPECT_EQ(oneChangeFiles(), before);
    EXPECT_EQ(sent().toHex(' '), QByteArray());
    logic->First();
    EXPECT_EQ(oneChangeFiles(), before);

    // Writable again, the same click stores the block and sends it.
    ui->messages.clear();
    ui->answers = {ui::Yes};
    ASSERT_TRUE(hand::click(d->bewarensens));
    EXPECT_EQ(ui->messages.size(), 1) << ui->texts().join('|').toStdString();
    EXPECT_NE(oneChangeFiles().value(QStringLiteral("outlogic.dbf")), before.value(QStringLiteral("outlogic.dbf")));
    EXPECT_FALSE(sent().isEmpty());
}

// Wiping a button and a preset, stopped at every file write: knop_touch.dbf wholly before or after.
TEST_F(TouchOneChangeTest, ButtonWipeAndPresetAreWholeAtEveryKill)
{
    auto change = [this](std::function<void()> run) {
        return killtest::Change{[this](const QString& folder) {
                                    m->projectenmap = QFileInfo(folder).absolutePath() + QLatin1Char('/');
                                    m->projectnaam = QFileInfo(folder).fileName();
                                    for (TTable* t : {knop, logic, graf, disp, out})
                                        m->tabelopenen(t);
                                    knop->setRecNo(line(1, 1, 7, 2));
                                },
                                std::move(run)};
    };
    const QString work = dir.path() + QStringLiteral("/runs");
    const auto wis = change([this] {
        ui->answers = {ui::Yes};
        k->wisschakelaarClick();
    });
    killtest::expectWholeBeforeOrAfter("wis schakelaar",
                                       killtest::stopAtEveryStep(projectFolder(), work + QStringLiteral("/a"), wis));
    killtest::expectWholeBeforeOrAfter("preset", killtest::stopAtEveryStep(projectFolder(), work + QStringLiteral("/b"),
                                                                           change([this] { k->vpdimmerClick(); })));
}

} // namespace
