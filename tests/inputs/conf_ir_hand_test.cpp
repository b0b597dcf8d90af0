// The infrared receiver window as the installer uses it: a receiver picked from its list, a
// channel clicked in the grid, its function chosen by a double-click and the function list, the
// channel programmed; the bytes are read at a loopback gateway.
#include "loopback_gateway.h"

#include "addresses/zoekadres.h"
#include "dbf/tablemodel.h"
#include "inputs/conf_ir.h"
#include "inputs/ir_lines.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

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
    const int shown = w->DBGrid1->viewport()->height() / w->DBGrid1->verticalHeader()->defaultSectionSize();
    ASSERT_GE(shown, 9);
    auto rowOf = [this](int recno) { return w->gridModel->rowOfRecNo(recno); };
    auto marked = [this] { return w->gridModel->recNoOfRow(w->DBGrid1->currentIndex().row()); };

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

} // namespace
} // namespace inputstest
