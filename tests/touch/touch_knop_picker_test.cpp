// The address picker's codes of the button window (146..155, 210) on the real window and its
// real follow-ups: the function check of code 148 opens the timer dialog, the others open the
// dim level dialog, the music chooser and the gateway picker.
#include "knop_lines_fixture.h"

#include "addresses/kiesmisc.h"
#include "addresses/kiesuitgang.h"
#include "audio/muz_keuze.h"
#include "inputs/dim_percent.h"
#include "logic/tijden.h"

#include <QPushButton>

using namespace touchtest;

namespace {

// One output module row that SetUp appends to out; r9 and r10 stay empty except for the shutter
// pair, where r9 holds the other one's address (21 or 20) and r10 their group 2.
struct Target {
    const char* name;
    int group, address;
    const char* version;
    const char* r9 = "";
    const char* r10 = "";
};

// Indexed by Case::chosen and pick(); the trailing comments give each index.
const Target kTargets[] = {
    {"Lamp", 1, 10, "XOT"},                    // 0
    {"Rolluik op", 2, 20, "XOT", "21", "2"},   // 1
    {"Rolluik neer", 2, 21, "XOT", "20", "2"}, // 2
    {"Dimmer", 3, 30, "HOL5T"},                // 3
    {"Sfeer hol", 4, 221, "Hol"},              // 4
    {"Nuvo", 6, 1, "OXL"},                     // 5
    {"Versterker", 7, 3, "vu_1"},              // 6
};

// Fields of a line relative to the request's line: offset -> field -> text.
using Expect = std::vector<std::tuple<int, const char*, QString>>;

} // namespace

class KnopPickerTest : public KnopLinesFixture {
protected:
    void SetUp() override
    {
        KnopLinesFixture::SetUp();
        // Every target is appended to out before the touch screen is added, so the picker's full
        // list holds it.
        for (const Target& t : kTargets) {
            out->Append();
            out->FieldByName(QStringLiteral("Naammodule")).setAsString(QString::fromLatin1(t.name));
            out->FieldByName(QStringLiteral("Groep")).setAsInteger(t.group);
            out->FieldByName(QStringLiteral("Adres")).setAsInteger(t.address);
            out->FieldByName(QStringLiteral("Versie")).setAsString(QString::fromLatin1(t.version));
            out->FieldByName(QStringLiteral("rubriek9")).setAsString(QString::fromLatin1(t.r9));
            out->FieldByName(QStringLiteral("rubriek10")).setAsString(QString::fromLatin1(t.r10));
            out->Post();
        }
        addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
        chooseButton(QStringLiteral("Scherm"), 1, 150, 5);   // button 7
        // Every modal the code opens is recorded and answered with 0; kiesmisc also gets
        // Button[15] clicked, so its answer is the text the last check of the picker test expects.
        ui->onModal = [this](QWidget* w) {
            modal << w;
            if (w == forms().kiesmisc)
                forms().kiesmisc->Button[15]->click();   // a command of a Nuvo gateway
            return 0;
        };
    }
    // Loads all outputs and chooses the row by its text, e.g. target 0 gives "1,  10,  Lamp,
    // XOT"; callers assert what choose returns.
    bool pick(int i)
    {
        const Target& t = kTargets[i];
        Tkiesuitgang* p = forms().kiesuitgang;
        p->alleuitgangenladenClick();
        return p->choose(QStringLiteral("%1,  %2,  %3,  %4")
                             .arg(t.group)
                             .arg(t.address)
                             .arg(QString::fromLatin1(t.name), QString::fromLatin1(t.version)));
    }
    // Widgets passed to onModal, in order; cleared before each request.
    QList<QWidget*> modal;
};

TEST_F(KnopPickerTest, CodesOfTheButtonWindowWriteItsLinesAndOpenTheRealFollowUps)
{
    // One request: code and soort go to request(), reg is the line L in button 7, chosen indexes
    // kTargets, and lines lists expected fields by offset from L.
    struct Case {
        int code;
        const char* soort;
        int reg;           // the request's line L in button 7
        int chosen;
        Expect lines;
    };
    // The three fields the pick itself writes on line L + at: name, group and address of target i.
    auto T = [](int i, int at) {
        const Target& t = kTargets[i];
        return Expect{{at, "uitgang", QString::fromLatin1(t.name)},
                      {at, "Groep", QString::number(t.group)},
                      {at, "adres", QString::number(t.address)}};
    };
    auto join = [](Expect a, const Expect& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {146, "REL", 2, 0, T(0, 0)},
        {147, "REL", 2, 0, join(T(0, 0), T(0, 1))},
        {149, "DIM", 2, 3, join(T(3, 0), {{1, "uitgang", "Stop Hol5t"}, {1, "Groep", "3"}, {1, "adres", "220"}})},
        {150, "SFEER", 3, 4,
         join(T(4, 0), {{-1, "uitgang", "Groepssfeer 4"}, {-1, "adres", "254"}, {-2, "uitgang", "Kortdruk tijd"},
                        {-2, "Groep", "0"}, {-2, "adres", "5"}})},
        {155, "REL", 2, 1, join(T(1, 0), {{-1, "uitgang", "Rolluik neer"}, {-1, "Groep", "2"}, {-1, "adres", "21"}})},
        {151, "DIM", 1, 3, join(T(3, 1), {{1, "Functie", "Sturing"}, {1, "fcttext", "7"}})},
        {152, "VERST", 1, 6, join(T(6, 1), T(6, 3))},
        {153, "MDISP", 2, 6, T(6, 1)},
        {210, "MISC", 1, 5, join(T(5, 1), {{0, "adres", "15"}, {0, "Groep", "0"}, {0, "progf0", "1"}})},
    };
    // Follow-up per case by the same index i: none for the first five, dim_percent for 151,
    // muz_keuze for 152 and 153, kiesmisc for 210; code 148 has its own test.
    QWidget* const follow[] = {nullptr, nullptr, nullptr, nullptr, nullptr, forms().dim_percent, forms().muz_keuze,
                               forms().muz_keuze, forms().kiesmisc};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const int L = line(1, 1, 7, c.reg);
        modal.clear();
        knop->setRecNo(L);
        // Sets the picker's code and soort, then pick() answers the request.
        forms().kiesuitgang->request(c.code, QString::fromLatin1(c.soort));
        ASSERT_TRUE(pick(c.chosen)) << messages().join(QLatin1Char('|')).toStdString();
        for (const auto& [at, f, v] : c.lines)
            EXPECT_EQ(value(knop, L + at, f), v) << "line " << c.reg + at << " " << f;
        // Closing the picker activates the button window at once: it chooses its button again,
        // whatever line the code left current, so the table and the grid stand on line 1.
        EXPECT_EQ(knop->RecNo(), line(1, 1, 7, 1));
        // The grid's current row must map to the same record as the table.
        EXPECT_EQ(k->gridModel->recNoOfRow(k->DBGrid1->currentIndex().row()), line(1, 1, 7, 1));
        if (follow[i]) {
            ASSERT_EQ(modal.size(), 1);
            EXPECT_EQ(modal[0], follow[i]);
        } else {
            EXPECT_TRUE(modal.isEmpty());
        }
        ++i;
    }
    // Codes the follow-up dialogs hold after the last request each of them got in the loop.
    EXPECT_EQ(forms().dim_percent->dimcode, 13);
    EXPECT_EQ(forms().muz_keuze->muzcode, 8);
    EXPECT_EQ(forms().kiesmisc->misccode, 5);
    EXPECT_EQ(value(knop, line(1, 1, 7, 1), "uitgang"), forms().kiesmisc->Button[15]->text());
}

// Code 148 puts the target on line L + 1 and leaves L current; only with fcttext 15 on L does the
// window's function check open Tijden.
TEST_F(KnopPickerTest, TimerLineAfterCode148OpensTheTimerDialogThroughTheWindowsFunctionCheck)
{
    // As the timer preset leaves them: L a Data line, L + 1 the Sturing line that gets the target.
    for (int fct : {15, 3}) {
        SCOPED_TRACE(fct);
        const int L = line(1, 1, 7, 1);
        knop->setRecNo(L);
        knop->Edit();
        knop->FieldByName(QStringLiteral("fcttext")).setAsInteger(fct);
        knop->Post();
        // Shown by hand, so the test can see the dialog path hide it again.
        k->fctkeuze->setVisible(true);
        modal.clear();
        knop->setRecNo(L + 1);
        forms().kiesuitgang->request(148, QStringLiteral("REL"));
        ASSERT_TRUE(pick(0));
        EXPECT_EQ(value(knop, L + 1, "uitgang"), QStringLiteral("Lamp"));
        // The table is back on L, one line above the one that got the target.
        EXPECT_EQ(knop->RecNo(), L);
        if (fct == 15) {
            ASSERT_EQ(modal.size(), 1);
            EXPECT_EQ(modal[0], forms().Tijden);
            EXPECT_EQ(forms().Tijden->timercode, 10);
            EXPECT_FALSE(k->fctkeuze->isVisibleTo(k));   // the choice lists are hidden first
        } else {
            EXPECT_TRUE(modal.isEmpty());
        }
    }
}
