// Module families of the address database: what a version offers, and which module window a
// double click selects. The tables themselves, then the window applying them to a record.
#include "addresses/proout_families.h"
#include "inputs/proinp.h"
#include "moduledialogs/hol_5t.h"
#include "moduledialogs/qor.h"
#include "proout_fixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

namespace proouttest {
namespace {

using families::applyFamilies;
using families::FamilyView;

// Control names as the family table abbreviates them; boxes are "1" .. "16".
QStringList enabledNames(const FamilyView& v)
{
    // Each enabled button slot c is printed as names[c], so this list has to stay in the family
    // table's button order and cover every index below families::kButtons; a shift here would
    // produce wrong names rather than a failure.
    static const char* names[] = {"P", "I", "H", "V", "R", "C", "Tg", "S", "Rs", "Ti", "St", "A"};
    QStringList out;
    for (int c = 0; c < families::kButtons; ++c)
        if (v.enabled[size_t(c)])
            out << QLatin1String(names[c]);
    // Boxes share the same enabled array as the buttons and are reached through families::box(k),
    // so the list comes out as buttons first and then box numbers 1 to 16 in ascending order, the
    // order every FamilyCase::enabled uses.
    for (int k = 1; k <= 16; ++k)
        if (v.enabled[size_t(families::box(k))])
            out << QString::number(k);
    return out;
}

// Builds the inclusive run of box numbers as text; boxes(9, 16) gives "9" to "16", and from
// greater than to gives an empty list.
QStringList boxes(int from, int to)
{
    QStringList out;
    for (int k = from; k <= to; ++k)
        out << QString::number(k);
    return out;
}

// One version's expectations: checked holds the box numbers ticked on the record, captions and
// forced are (box, value) pairs, and only the boxes listed in captions are compared.
struct FamilyCase {
    const char* name;
    QString versie;
    QList<int> checked;
    QList<int> rows;                        // matching rows
    QStringList enabled;                    // buttons first, then boxes
    QList<std::pair<int, QString>> captions;
    QList<std::pair<int, bool>> forced;
};

// The suite is value-parameterised, so each FamilyCase runs through
// EnablesLabelsAndForcesPerVersion as its own named test.
class Families : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(Families, EnablesLabelsAndForcesPerVersion)
{
    // The checks run in a fixed order: matched table rows first, then enabled controls, then
    // captions, then forced box values.
    const FamilyCase& c = GetParam();
    // Seventeen entries so box numbers 1 to 16 index directly and slot 0 stays unused and false.
    std::array<bool, 17> checked{};
    for (int k : c.checked)
        checked[size_t(k)] = true;
    // applyFamilies works from the version text and the ticked boxes alone and returns a
    // FamilyView that holds no widget state.
    const FamilyView v = applyFamilies(c.versie, checked);
    EXPECT_EQ(v.matchedRows, c.rows);
    EXPECT_EQ(enabledNames(v), c.enabled);
    // Captions not listed in the case are not checked at all, so a case with an empty captions
    // list asserts nothing about labels.
    for (const auto& [k, text] : c.captions)
        EXPECT_EQ(v.caption[size_t(k)], text) << "box " << k;
    // Collected in box order 1 to 16, so the comparison is order-sensitive; for Y_1.21 with box 11
    // ticked this gives {(11, false), (15, true)}.
    QList<std::pair<int, bool>> forced;
    for (int k = 1; k <= 16; ++k)
        if (v.forced[size_t(k)])
            forced.append({k, *v.forced[size_t(k)]});
    // An empty expected list means no box may carry a forced value; UnknownVersionStaysNeutral and
    // Y_1.20 both rely on that.
    EXPECT_EQ(forced, c.forced);
}

// The lambda turns each case's name into the test suffix, so names must be unique and usable as
// identifiers; Y_1.124 with box 9 ticked enables C and drops 10 and 12, while with nothing ticked
// 9, 10 and 12 stay enabled but C does not.
INSTANTIATE_TEST_SUITE_P(
    Versions, Families,
    ::testing::Values(
        FamilyCase{"Y20_6T_BothRelayRows", "Y_20/6T", {}, {1, 2}, {"Tg", "S", "Rs", "Ti"}, {{1, "."}}, {}},
        FamilyCase{"Ux4_TimerWeightsAndContactKind", "ux_4", {}, {25, 26},
                   QStringList{"P", "V", "R", "3"} + boxes(9, 16),
                   {{3, "Soort contact"}, {9, "1"}, {12, "8"}, {16, "128"}}, {}},
        FamilyCase{"Zu125_VersionRowAndCounterRow", "zu_1.25", {}, {21, 23}, {"P", "V", "R", "1", "2"},
                   {{1, "Herhaling"}, {2, "Teller"}}, {}},
        FamilyCase{"Y12_BoxesWithoutProgramming", "Y_1.2", {}, {27},
                   QStringList{"H", "Tg", "S", "Rs", "Ti", "St"} + boxes(1, 5) + QStringList{"7", "8"},
                   {{1, "Uit bij opstart"}, {8, "GroepsReset"}, {9, "."}}, {}},
        FamilyCase{"Y121_InputOffForcedRuleA", "Y_1.21", {11}, {31},
                   QStringList{"P", "I", "V", "R", "Tg", "S", "Rs", "Ti", "St"} + boxes(1, 5) +
                       QStringList{"7", "8", "9", "10", "12", "13", "14", "15"},
                   {{9, "And actief"}, {15, "Input af"}}, {{11, false}, {15, true}}},
        FamilyCase{"Y1124_AndExcludesOrAndCyclus", "Y_1.124", {9}, {32},
                   QStringList{"P", "I", "V", "R", "C", "Tg", "S", "Rs", "Ti", "St"} + boxes(1, 5) +
                       QStringList{"7", "8", "9", "13", "14", "15"},
                   {}, {{15, true}}},
        FamilyCase{"Y1124_NoneCheckedOffersAllThree", "Y_1.124", {}, {32},
                   QStringList{"P", "I", "V", "R", "Tg", "S", "Rs", "Ti", "St"} + boxes(1, 5) +
                       QStringList{"7", "8", "9", "10", "12", "13", "14", "15"},
                   {}, {{15, true}}},
        FamilyCase{"Y120_OrKeepsAllThreeAndComment", "Y_1.20", {10}, {30},
                   QStringList{"P", "I", "V", "R", "C", "Tg", "S", "Rs", "Ti", "St", "A"} + boxes(1, 5) +
                       boxes(7, 10) + boxes(12, 15),
                   {{16, "Reserve"}}, {}},
        FamilyCase{"Wu_BoxOneDisablesFourToEight", "wu_1.3", {1, 4}, {33},
                   QStringList{"P", "V", "R", "1", "2", "3"} + boxes(12, 16),
                   {{12, "16"}, {16, "1"}, {1, "Indruk/los"}}, {}},
        FamilyCase{"UnknownVersionStaysNeutral", "XYZ_9", {1, 9}, {}, {}, {{1, "."}, {16, "."}}, {}},
        FamilyCase{"EqualTestIsExact", "Hol", {}, {12}, {"A"}, {}, {}},
        FamilyCase{"HOL5TDimmer", "HOL5T_2", {}, {11},
                   QStringList{"P", "I", "V", "R", "Tg", "S", "Rs", "St", "A"} + boxes(1, 6),
                   {{1, "Status zenden"}, {6, "Sfeeracties gebruiken"}}, {}}),
    [](const auto& i) { return std::string(i.param.name); });

// Hints are indexed by box number like captions, and the line break inside the first GUX_1 hint is
// kept as a literal newline.
TEST(FamilyHints, CarryLineBreaksAndFollowTheirRows)
{
    const FamilyView gux = applyFamilies(QStringLiteral("GUX_1"), {});
    EXPECT_EQ(gux.hint[1], QStringLiteral("Beweging wordt enkel gedetecteerd\nals de and functie voldaan is."));
    EXPECT_EQ(gux.hint[3], QStringLiteral("Tijdseenheid wordt uitgedrukt in minuten"));
    const FamilyView relay = applyFamilies(QStringLiteral("Y_1.20"), {});
    EXPECT_EQ(relay.hint[7], QStringLiteral("Aan: module reageert op een groepsSet"));
    // Row 7 of Y_1.20 has a hint but row 6 does not, so hints follow their own rows rather than
    // filling every box.
    EXPECT_TRUE(relay.hint[6].isEmpty());
    // Rows with captions but no hints.
    EXPECT_TRUE(applyFamilies(QStringLiteral("wu_1"), {}).hint[1].isEmpty());
}

// ---- module selection ------------------------------------------------------------------------

struct SelectionCase {
    // The test name and the record that moduleSelections turns into selections.
    const char* name;
    families::ModuleRecord record;
    // An empty expected list means a double click on such a record must select nothing.
    QList<std::tuple<families::Target, QString, QString, bool>> expected;   // target, selector, text, showFirst
};

class Selections : public ::testing::TestWithParam<SelectionCase> {};

// The selections are compared in the order returned, so for a logic relay the And selector has to
// come before the Cyclus one.
TEST_P(Selections, TargetSelectorTextAndOrder)
{
    QList<std::tuple<families::Target, QString, QString, bool>> got;
    // Each Selection is flattened into a tuple so the whole list compares with one EXPECT_EQ.
    for (const families::Selection& s : families::moduleSelections(GetParam().record))
        got.append({s.target, s.selector, s.text, s.showFirst});
    EXPECT_EQ(got, GetParam().expected);
}

// Fills only version, name, address and group; the logic flags and rubriek4 keep their defaults,
// so these records never select a logic function.
families::ModuleRecord rec(const char* versie, const char* naam, const char* adres, const char* groep)
{
    families::ModuleRecord r;
    r.versie = QLatin1String(versie);
    r.naam = QLatin1String(naam);
    r.adres = QLatin1String(adres);
    r.groep = QLatin1String(groep);
    return r;
}

// A Y_1.20 relay named Keuken in group 2 at address 17; the selector text becomes the name or
// rubriek4, then three spaces, then group,address, as in "Keuken   2,17".
families::ModuleRecord logic(bool a, bool o, bool c, const char* rub4)
{
    // Every logic record shares this version, name, group and address, so only the flags and
    // rubriek4 vary between cases.
    families::ModuleRecord r = rec("Y_1.20", "Keuken", "17", "2");
    r.andOn = a;
    r.orOn = o;
    r.cyclusOn = c;
    r.rubriek4 = QLatin1String(rub4);
    return r;
}

// QOR is selected by "address,name" with the window shown first, zu_1.25 goes to the push-button
// window with the text set before showing, and HOL5T and FEV are selected by name alone.
INSTANTIATE_TEST_SUITE_P(
    Versions, Selections,
    ::testing::Values(
        SelectionCase{"QorAddressCommaNameShowFirst", rec("QOR_21", "Ingang", "9", "1"),
                      {{families::Target::QOR, "zoekprint", "9,Ingang", true}}},
        SelectionCase{"ZuPushButtonsChangeFirst", rec("zu_1.25", "Hal", "40", "3"),
                      {{families::Target::Proinp, "zoekprint", "40,Hal", false}}},
        SelectionCase{"HOL5TByNameChangeFirst", rec("HOL5T_1", "Dim", "4", "1"),
                      {{families::Target::HOL5T, "zoekprint", "Dim", false}}},
        SelectionCase{"FevByName", rec("FEV_1", "Licht", "4", "1"),
                      {{families::Target::FEV, "zoekprint", "Licht", true}}},
        SelectionCase{"LogicAndThenCyclusWithItsComment", logic(true, false, true, "Nacht"),
                      {{families::Target::DomoLogica, "zoekand", "Keuken   2,17", true},
                       {families::Target::DomoLogica, "Zoekcyclus", "Nacht   2,17", true}}},
        SelectionCase{"RelayWithoutLogicSelectsNothing", logic(false, false, false, ""), {}},
        SelectionCase{"UnknownVersionSelectsNothing", rec("XYZ", "X", "1", "1"), {}}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- the window applying the tables -----------------------------------------------------------

using FamilyWindow = ProoutFixture;

// Box 11 is INP and box 15 is RES2 in the file; the values forced on load show in the controls at
// once but are written only when the table leaves the record.
TEST_F(FamilyWindow, LoadingAY121RecordWritesInputOffAndInputUnusedWhenTheTableMoves)
{
    // The second row gives t a record to move to, so Next() leaves the Y_1.21 record and posts
    // what was forced on it.
    fill({{"Relais", "2", "17", "Y_1.21", {11}}, {"Ander", "2", "18", "Y_1.7", {}}});
    // Selecting the row applies the Y_1.21 table to the loaded record, which is where the forcing
    // of boxes 11 and 15 happens.
    select(1);
    EXPECT_FALSE(p->parameter11->isChecked());
    EXPECT_TRUE(p->parameter15->isChecked());
    EXPECT_FALSE(p->parameter11->isEnabled());
    EXPECT_FALSE(p->analoogknop->isEnabled());
    EXPECT_EQ(p->parameter15->text(), QStringLiteral("Input af"));
    // Pending until the table moves.
    EXPECT_EQ(fileField(0, "INP").toInt(), 1);
    // Still 0 because the forced value is only pending in the window and has not been posted yet.
    EXPECT_EQ(fileField(0, "RES2").toInt(), 0);
    t->Next();
    EXPECT_EQ(fileField(0, "INP").toInt(), 0);
    EXPECT_EQ(fileField(0, "RES2").toInt(), 1);
}

// On Y_1.124 the And, Or and Cyclus boxes (9, 10, 12) exclude one another, and unticking the
// ticked one enables the other two again.
TEST_F(FamilyWindow, AndOnASingleFunctionRelayExcludesOrAndCyclusUntilUnchecked)
{
    // The record starts with box 9 ticked, so And is the active function when the window loads it.
    fill({{"Relais", "2", "17", "Y_1.124", {9}}});
    select(1);
    EXPECT_TRUE(p->parameter9->isEnabled());
    EXPECT_TRUE(p->coment->isEnabled());
    EXPECT_FALSE(p->parameter10->isEnabled());
    EXPECT_FALSE(p->parameter12->isEnabled());

    p->parameter9->setChecked(false);   // the installer unticks And
    EXPECT_TRUE(p->parameter10->isEnabled());
    EXPECT_TRUE(p->parameter12->isEnabled());
    p->parameter10->setChecked(true);   // Or now excludes the other two
    EXPECT_FALSE(p->parameter9->isEnabled());
    EXPECT_FALSE(p->parameter12->isEnabled());
    // Posting writes the current box states, so AND is stored as 0 and OR as 1 after the switch.
    t->Post();
    EXPECT_EQ(fileField(0, "AND").toInt(), 0);
    EXPECT_EQ(fileField(0, "OR").toInt(), 1);
}

// On a board with no logic family, ticking box 9 neither puts the table into edit state nor
// disables box 10, so the stored AND stays 0.
TEST_F(FamilyWindow, AndOnAnInputBoardWritesNothing)
{
    fill({{"Print", "1", "5", "inpmod", {}}});
    select(1);
    // Box 10 is enabled by hand first so the check below shows that ticking box 9 did not disable
    // it again.
    p->parameter10->setEnabled(true);
    p->parameter9->setChecked(true);
    EXPECT_EQ(t->state(), TTable::dsBrowse);
    EXPECT_TRUE(p->parameter10->isEnabled());
    t->Post();
    EXPECT_EQ(fileField(0, "AND").toInt(), 0);
}

// Moving from a Y_1.20 record to an unknown version must clear what the earlier table enabled and
// reset every caption to ".".
TEST_F(FamilyWindow, AVersionWithoutFamilyKeepsEverythingDisabled)
{
    fill({{"Relais", "2", "17", "Y_1.20", {1, 2, 9}}, {"Vreemd", "2", "18", "XYZ", {1}}});
    select(1);
    EXPECT_TRUE(p->prog_param15->isEnabled());
    // Row 2 carries the unknown version XYZ, so nothing in the family tables applies to it.
    select(2);
    for (int k = 1; k <= 16; ++k) {
        EXPECT_FALSE(p->parameter[size_t(k)]->isEnabled()) << k;
        EXPECT_EQ(p->parameter[size_t(k)]->text(), QStringLiteral(".")) << k;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{p->prog_param15, p->init, p->versie, p->cold_reset,
                                                      p->toggleknop, p->statusknop, p->coment})
        EXPECT_FALSE(w->isEnabled());
    // Only the record's own ticked box 1 is left checked; the earlier row's boxes 2 and 9 do not
    // carry over.
    EXPECT_EQ(checkedBoxes(), QList<int>{1});
    // Label1 still shows the record's group, 2, even though no family matched.
    EXPECT_EQ(p->Label1->text(), QStringLiteral("2"));
}

// Selector controls standing in for the module windows' own, recording what they saw.
class SelectionWindow : public ProoutFixture {
protected:
    // Adds a line edit with the given object name to window and logs "name=text shown=visible" on
    // every text change, visibility printed as 1 or 0, to reveal whether text was set before or
    // after the window was shown.
    QLineEdit* selector(QWidget* window, const char* name)
    {
        auto* e = new QLineEdit(window);
        e->setObjectName(QLatin1String(name));
        // The connection uses e as context, so it goes away together with the line edit.
        QObject::connect(e, &QLineEdit::textChanged, e, [this, window, e](const QString& text) {
            log << QStringLiteral("%1=%2 shown=%3").arg(e->objectName(), text).arg(window->isVisible());
        });
        return e;
    }
    // Filled in signal order by every connected control, which lets one comparison check both the
    // texts and their sequence.
    QStringList log;
};

// QOR is filled after being shown (shown=1), the push-button window before being shown (shown=0)
// but visible afterwards, the Keuken relay with boxes 9 and 12 gives And then Cyclus, and XYZ adds
// nothing.
TEST_F(SelectionWindow, DoubleClickFillsTheModuleWindowsSelectorInItsOrder)
{
    // The input module window's own module list.
    QComboBox* modules = forms().QOR->zoekprint;
    // The QOR list is watched through editTextChanged and the Proinp list through
    // currentTextChanged, each matching how that window's selector receives the text.
    QObject::connect(modules, &QComboBox::editTextChanged, modules, [this, modules](const QString& text) {
        log << QStringLiteral("%1=%2 shown=%3").arg(modules->objectName(), text).arg(forms().QOR->isVisible());
    });
    // The push-button window's own board list.
    QComboBox* boards = forms().Proinp->zoekprint;
    QObject::connect(boards, &QComboBox::currentTextChanged, boards, [this, boards](const QString& text) {
        log << QStringLiteral("%1=%2 shown=%3").arg(boards->objectName(), text).arg(forms().Proinp->isVisible());
    });
    QWidget* logicWindow = forms().Domo_logica;
    // Each name has to match exactly, Zoekcyclus's capital included, for the selector to be found.
    selector(logicWindow, "zoekand");
    selector(logicWindow, "zoekor");
    selector(logicWindow, "Zoekcyclus");
    // The third row's extra fields end with "Nacht", the text that appears in the Cyclus selector.
    fill({{"Ingang", "1", "9", "QOR_21", {}},
          {"Hal", "3", "40", "zu_1.25", {}},
          {"Keuken", "2", "17", "Y_1.20", {9, 12}, "", "", "Nacht"},
          {"Geen", "2", "18", "XYZ", {}}});
    // Each of the four rows is selected and double-clicked in turn, so the log is in row order.
    for (int r = 1; r <= 4; ++r) {
        select(r);
        p->DBGrid1DblClick();
    }
    // The XYZ row contributes no entry, and the zoekor selector is never filled because the Keuken
    // row has no Or.
    EXPECT_EQ(log, (QStringList{"zoekprint=9,Ingang shown=1", "zoekprint=40,Hal shown=0",
                                "zoekand=Keuken   2,17 shown=1", "Zoekcyclus=Nacht   2,17 shown=1"}));
    EXPECT_TRUE(forms().Proinp->isVisible());
}

// The dimmer window gets its name while still hidden (shown=0) and is visible once the double
// click returns.
TEST_F(SelectionWindow, TheDimmerWindowIsChangedThenShown)
{
    QComboBox* dimmers = forms().HOL5T->zoekprint;
    QObject::connect(dimmers, &QComboBox::editTextChanged, dimmers, [this, dimmers](const QString& text) {
        log << QStringLiteral("%1=%2 shown=%3").arg(dimmers->objectName(), text).arg(forms().HOL5T->isVisible());
    });
    fill({{"Dim", "1", "4", "HOL5T_1", {}}});
    select(1);
    p->DBGrid1DblClick();
    // A single entry, so the dimmer's name is set exactly once, with the window hidden.
    EXPECT_EQ(log, QStringList{"zoekprint=Dim shown=0"});
    EXPECT_TRUE(forms().HOL5T->isVisible());
}

} // namespace
} // namespace proouttest
