// The infrared receiver window as the installer uses it: a receiver picked from its list, a
// channel clicked in the grid, its function chosen by a double-click and the function list, the
// channel programmed; the bytes are read at a loopback gateway.
#include "loopback_gateway.h"

#include "addresses/kiesuitgang.h"
#include "addresses/zoekadres.h"
#include "dbf/tablemodel.h"
#include "inputs/conf_ir.h"
#include "inputs/ir_lines.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include "userinput.h"
#include "testutil.h"

namespace inputstest {
namespace {

using namespace vtl;

class ConfIrHand : public bustest::BusFixture {
protected:
    void SetUp() override
    {
        BusFixture::SetUp();
        ASSERT_TRUE(writeEmptyTable(schemaRc5(), projectFile(QStringLiteral("rc5.dbf"))));
        w = forms().Conf_ir;
        t = w->Table1;
        m->tabelopenen(t);
        addReceiver(QStringLiteral("Living IR"), 60, 2);   // records 1..126
        addReceiver(QStringLiteral("Keuken IR"), 61, 3);   // records 127..252
        setLine(1, {{"Uitgang", "Lamp"}, {"Groep", "1"}, {"Adres", "7"}, {"Functie", "Toggle"}});
        setLine(128, {{"Uitgang", "Spot"}, {"Groep", "2"}, {"Adres", "9"}, {"Functie", "Basis"}});
        gateway.connect(m, cfg);
    }
    void addReceiver(const QString& name, int address, int group)
    {
        for (int i = 0; i < ir::kLinesPerReceiver; ++i) {
            const bool press = i < ir::kChannels;
            const int ch = i % ir::kChannels + 1;
            t->Append();
            t->FieldByName(QStringLiteral("Naammodule")).setAsString(name);
            t->FieldByName(QStringLiteral("Printnumme")).setAsString(QString::number(address));
            t->FieldByName(QStringLiteral("Printgroep")).setAsInteger(group);
            t->FieldByName(QStringLiteral("Naamkontak"))
                .setAsString((press ? QStringLiteral("Indrukken ") : QStringLiteral("Loslaten ")) + QString::number(ch));
            t->FieldByName(QStringLiteral("KanNr")).setAsInteger(press ? ch + 2 : ch + 66);
            t->FieldByName(QStringLiteral("Groep")).setAsInteger(0);
            t->FieldByName(QStringLiteral("Adres")).setAsInteger(0);
            t->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("Basis"));
            t->Post();
        }
        TTable* o = forms().conf_lamp->Table1;
        o->Append();
        o->FieldByName(QStringLiteral("Naammodule")).setAsString(name);
        o->FieldByName(QStringLiteral("adres")).setAsInteger(address);
        o->FieldByName(QStringLiteral("groep")).setAsInteger(group);
        o->FieldByName(QStringLiteral("versie")).setAsString(QStringLiteral("wu_1.0"));
        o->Post();
    }
    void setLine(int recno, const QList<QPair<QString, QString>>& values)
    {
        t->setRecNo(recno);
        t->Edit();
        for (const auto& [f, v] : values)
            t->FieldByName(f).setAsString(v);
        t->Post();
    }
    static QByteArray hex(const char* h) { return testutil::hex(h); }
    // The grid's row of a line, and the line the grid marks.
    int rowOf(int recno) const { return w->gridModel->rowOfRecNo(recno); }
    int marked() const { return w->gridModel->recNoOfRow(w->DBGrid1->currentIndex().row()); }

    LoopbackGateway gateway;
    TConf_ir* w = nullptr;
    TTable* t = nullptr;
};

TEST_F(ConfIrHand, TheClickedChannelWithItsChosenFunctionIsProgrammed)
{
    w->Show();
    ASSERT_TRUE(hand::activate(w));
    ASSERT_TRUE(hand::clickCell(w->DBGrid1, 0, TConf_ir::ColNaamkontak));
    ASSERT_TRUE(hand::click(w->prog_kan));
    EXPECT_EQ(gateway.received(m).toHex(' '), hex("3C F2 07 21 03 00").toHex(' '));

    ASSERT_TRUE(hand::pick(w->Zoek_ir, QStringLiteral("Keuken IR")));
    EXPECT_EQ(t->RecNo(), 127);
    ASSERT_TRUE(hand::clickCell(w->DBGrid1, 127, TConf_ir::ColFunctie, true));   // channel 2: the function list
    ASSERT_TRUE(w->fct_box->isVisible());
    const auto set = w->fct_box->findItems(QStringLiteral("Set"), Qt::MatchExactly);
    ASSERT_EQ(set.size(), 1);
    ASSERT_TRUE(hand::clickCell(w->fct_box, w->fct_box->row(set.first())));
    EXPECT_FALSE(w->fct_box->isVisible());
    ASSERT_TRUE(hand::click(w->prog_kan));
    EXPECT_EQ(gateway.received(m).toHex(' '), hex("3D F3 09 32 04 00").toHex(' '));
    t->setRecNo(128);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Functie")).AsString().trimmed(), QStringLiteral("Set"));
}

// A receiver chosen in "Zoek Ir print" and a hit of the address search double-clicked: the table
// on the line named, marked in the grid, and that line with the receiver's lines after it wholly
// in view, not on the grid's bottom row under the receiver before it.
TEST_F(ConfIrHand, AChosenReceiverOrAFoundLineShowsWithTheLinesBelowIt)
{
    setLine(166, {{"Uitgang", "Keuken"}, {"Groep", "3"}, {"Adres", "10"}, {"Functie", "Toggle"}});   // channel 40
    w->Show();
    ASSERT_TRUE(hand::activate(w));
    const int shown = hand::linesRoom(w->DBGrid1);
    ASSERT_GE(shown, 9);

    // The receiver's first line at the top: its channels fill the grid below it.
    ASSERT_TRUE(hand::pick(w->Zoek_ir, QStringLiteral("Keuken IR")));
    EXPECT_EQ(t->RecNo(), 127);
    EXPECT_EQ(marked(), 127);
    EXPECT_TRUE(hand::linesInView(w->DBGrid1, rowOf(127), shown));

    // Back from the search on channel 40 of that receiver: it and twenty lines after it.
    ASSERT_TRUE(hand::clickCell(w->DBGrid1, 0, TConf_ir::ColNaamkontak));
    ASSERT_EQ(t->RecNo(), 1);
    Tzoekadres* z = forms().zoekadres;
    z->request(QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("Keuken"));
    ASSERT_TRUE(hand::activate(z));
    ASSERT_TRUE(hand::clickCell(z->zoekadrgrid, 0, 2, true));
    ASSERT_TRUE(hand::waitFor([&] { return w->isVisible() && t->RecNo() == 166; }));
    ASSERT_TRUE(hand::activate(w));
    EXPECT_EQ(t->RecNo(), 166);
    EXPECT_EQ(marked(), 166);
    EXPECT_TRUE(hand::linesInView(w->DBGrid1, rowOf(166), std::min(21, shown)));
}

// Each preset says in words what it makes of the line: its face is never the control's own name,
// its hint is the tool tip and what a screen reader says. A click where it is drawn writes the
// function of the clicked press line and asks the address picker for its target; "Lijn wissen"
// clears the line and its release line once the installer says yes.
TEST_F(ConfIrHand, EachPresetSaysWhatItDoesAndFillsTheClickedLine)
{
    struct Case {
        QToolButton* TConf_ir::*button;
        const char* face;
        const char* functie;   // none: the preset asks no target
        int code;
        const char* soort;
    };
    const Case cases[] = {
        {&TConf_ir::vptoggle, "Toggle", "Toggle", 74, "REL"},
        {&TConf_ir::vpset, "Set", "Set", 74, "REL"},
        {&TConf_ir::vpreset, "Reset", "Reset", 74, "REL"},
        {&TConf_ir::vpsfeer, "Sfeer", "Analoog", 74, "SFEER"},
        {&TConf_ir::SpeedButton1, "Dimfunctie", "Analoog", 74, "ANALOOG"},
        {&TConf_ir::vpschak, "Schakelaar", "Set", 75, "REL"},
        {&TConf_ir::vptimer, "Timer", nullptr, 0, ""},
        {&TConf_ir::vpdim, "Dimmer", "Analoog", 76, "DIM"},
        {&TConf_ir::vppct, "Dim %", "Data", 77, "DIM"},
        {&TConf_ir::vprol, "Rolluik", "Reset", 78, "REL"},
        {&TConf_ir::rolgelijkop, "Rol DC op", "Set", 79, "REL"},
        {&TConf_ir::rolgelijkaf, "Rol DC neer", "Reset", 80, "REL"},
        {&TConf_ir::vpmdisp, "Muz. display", "Data", 81, "MDISP"},
        {&TConf_ir::vptdisp, "Temp. display", "Data", 82, "TDISP"},
    };
    w->Show();
    ASSERT_TRUE(hand::activate(w));
    Tkiesuitgang* picker = forms().kiesuitgang;
    const int line = 10;   // the press line of channel 10
    for (const Case& c : cases) {
        QToolButton* b = w->*c.button;
        SCOPED_TRACE(b->objectName().toStdString());
        setLine(line, {{"Functie", "Basis"}});
        ASSERT_TRUE(hand::clickCell(w->DBGrid1, rowOf(line), TConf_ir::ColNaamkontak));
        EXPECT_EQ(b->text(), QString::fromUtf8(c.face));
        EXPECT_NE(b->text(), b->objectName());
        EXPECT_FALSE(b->toolTip().isEmpty());
        EXPECT_EQ(b->accessibleName(), b->toolTip());
        ASSERT_TRUE(hand::click(b));
        EXPECT_EQ(w->huidigkanaal, 12);
        t->setRecNo(line);
        if (!c.functie) {
            EXPECT_EQ(t->FieldByName(QStringLiteral("Functie")).AsString().trimmed(), QStringLiteral("Basis"));
            EXPECT_FALSE(picker->isVisible());
            continue;
        }
        EXPECT_EQ(t->FieldByName(QStringLiteral("Functie")).AsString().trimmed(), QLatin1String(c.functie));
        EXPECT_TRUE(picker->isVisible());
        EXPECT_EQ(picker->kiescode, c.code);
        EXPECT_EQ(picker->kiessoort, QLatin1String(c.soort));
        picker->Close();
    }

    QToolButton* wis = w->leegmaken;
    EXPECT_EQ(wis->text(), QStringLiteral("Lijn wissen"));
    EXPECT_EQ(wis->accessibleName(), wis->toolTip());
    setLine(1, {{"Uitgang", "Lamp"}, {"Groep", "1"}, {"Adres", "7"}, {"Functie", "Toggle"}});
    setLine(64, {{"Uitgang", "Lamp"}, {"Groep", "1"}, {"Adres", "7"}, {"Functie", "Reset"}});
    ASSERT_TRUE(hand::clickCell(w->DBGrid1, rowOf(1), TConf_ir::ColNaamkontak));
    ui->answers = {ui::Yes};
    ASSERT_TRUE(hand::click(wis));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages.last().text, QStringLiteral("Bent u zeker om te wissen?"));
    for (const int r : {1, 64}) {
        t->setRecNo(r);
        EXPECT_EQ(t->FieldByName(QStringLiteral("Functie")).AsString().trimmed(), QStringLiteral("Basis")) << r;
        EXPECT_EQ(t->FieldByName(QStringLiteral("Adres")).AsString().trimmed(), QStringLiteral("0")) << r;
    }
}

// F5 ("431-volgende print") and F4 ("732-vorige print") make the first line of the next or the
// previous receiver the current one and show it with that receiver's lines after it, not on the
// grid's bottom row under the lines of the receiver before it. On the last receiver F5 stays.
TEST_F(ConfIrHand, F5AndF4ShowTheNextOrPreviousReceiverFromItsFirstLine)
{
    addReceiver(QStringLiteral("Bureau IR"), 62, 4);   // records 253..378
    w->Show();
    ASSERT_TRUE(hand::activate(w));
    const int shown = hand::linesRoom(w->DBGrid1);
    ASSERT_GE(shown, 9);

    struct Step {
        const char* what;
        int from;   // the line clicked first; 0: where the previous step left it
        Qt::Key key;
        int first;  // the receiver's first line, current afterwards
    };
    const Step steps[] = {
        {"F5 from channel 40 of the first receiver", 40, Qt::Key_F5, 127},
        {"F5 again", 0, Qt::Key_F5, 253},
        {"F5 on the last receiver", 0, Qt::Key_F5, 253},
        {"F4 from a release line of the last receiver", 300, Qt::Key_F4, 127},
        {"F4 again", 0, Qt::Key_F4, 1},
        {"F4 on the first receiver", 0, Qt::Key_F4, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.from) {
            ASSERT_TRUE(hand::clickCell(w->DBGrid1, rowOf(s.from), TConf_ir::ColNaamkontak));
        }
        ASSERT_TRUE(hand::key(s.key));
        EXPECT_EQ(t->RecNo(), s.first);
        EXPECT_EQ(marked(), s.first);
        EXPECT_TRUE(hand::linesInView(w->DBGrid1, rowOf(s.first), shown));
    }
}

// Long names of the lines' outputs show whole in the "Uitgang" column where the grid has room
// for them beside its last column, with no sideways scroll bar: the column takes that room.
TEST_F(ConfIrHand, ALongOutputNameShowsWholeWhereTheGridHasRoom)
{
    const QString names[] = {QStringLiteral("Rolluik living zuidgevel"), QStringLiteral("Muziekdisplay keuken en eetplaats")};
    setLine(2, {{"Uitgang", names[0]}, {"Groep", "1"}, {"Adres", "8"}, {"Functie", "Set"}});
    setLine(3, {{"Uitgang", names[1]}, {"Groep", "1"}, {"Adres", "9"}, {"Functie", "Data"}});
    w->Show();
    ASSERT_TRUE(hand::activate(w));
    ASSERT_TRUE(hand::pick(w->Zoek_ir, QStringLiteral("Living IR")));
    QTableView* g = w->DBGrid1;
    const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    for (int recno : {2, 3}) {
        const QModelIndex i = g->model()->index(rowOf(recno), TConf_ir::ColUitgang);
        const QString name = i.data().toString();
        ASSERT_TRUE(name == names[0] || name == names[1]) << name.toStdString();
        const QRect cell = g->visualRect(i);
        EXPECT_GE(cell.width(), g->fontMetrics().horizontalAdvance(name) + 2 * margin) << name.toStdString();
        EXPECT_TRUE(g->viewport()->rect().contains(cell)) << name.toStdString();
    }
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    // The click on the line reads it as before.
    ASSERT_TRUE(hand::clickCell(g, rowOf(2), TConf_ir::ColUitgang));
    EXPECT_EQ(t->RecNo(), 2);
}

} // namespace
} // namespace inputstest
