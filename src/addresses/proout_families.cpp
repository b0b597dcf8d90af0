/*
 * Works out, from a module's version string, which controls are enabled, which boxes are forced,
 * and what captions and hints boxes 1 to 16 carry. It also builds the search selections a module
 * record offers. A static table of rows, built once, pairs version tests with enable and disable
 * lists, forced states, an optional interlock rule for boxes 9, 10 and 12, and caption and hint
 * texts. applyFamilies applies every matching row in table order, so each hit builds on what
 * earlier hits set and can overwrite it. allCaptions collects the table's distinct captions, and
 * moduleSelections uses its own prefix table to build selection entries.
 */
#include "addresses/proout_families.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace vtl::families {

namespace {

// A version test: the first n characters equal the text (n = 0: the whole value equals it).
struct Test {
    // Number of leading characters compared; 0 means the whole value must be equal. QString::left
    // returns the whole string when n exceeds its length, so a value shorter than n must then
    // equal text exactly to match.
    int n;
    QString text;
};

// None leaves boxes 9, 10 and 12 as the enable and disable lists set them; A and B adjust them in
// applyFamilies from the caller's checked states.
enum class Rule { None, A, B };

// A row names what it sets; the lists it leaves out are empty.
struct Row {
    // Appended to FamilyView::matchedRows when the row matches; the table numbers its rows 1 to 37
    // in order.
    int number;
    std::vector<Test> tests{};     // the row matches when any test matches
    // Control ids set to enabled; applyFamilies runs this list before disable, so an id in both
    // lists ends up disabled.
    std::vector<int> enable{};
    std::vector<int> disable{};
    // Pairs of box number and state, written into FamilyView::forced.
    std::vector<std::pair<int, bool>> force{};
    Rule rule = Rule::None;
    // When true and box 1 is checked, boxes 4 to 8 are disabled after the rule step, overriding
    // any enable from this row.
    bool box1DisablesFourToEight = false;
    // Keyed by box number 1 to 16; each entry overwrites the "." default and any caption an
    // earlier matching row set for that box.
    std::vector<std::pair<int, QString>> captions{};
    std::vector<std::pair<int, QString>> hints{};
};

// Maps each number in from..to through box(); for example boxes(1, 3) gives {box(1), box(2),
// box(3)}. When from > to the result is empty.
std::vector<int> boxes(int from, int to)
{
    std::vector<int> out;
    for (int k = from; k <= to; ++k)
        out.push_back(box(k));
    return out;
}

// Concatenates the parts in the order given and keeps duplicates.
std::vector<int> join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Like boxes(), but for a list of box numbers that need not be contiguous.
std::vector<int> bx(std::initializer_list<int> ks)
{
    std::vector<int> out;
    for (int k : ks)
        out.push_back(box(k));
    return out;
}

// "prefix.from" .. "prefix.to", each compared on n characters (0 = whole value).
std::vector<Test> range(const QString& stem, int from, int to, int n)
{
    std::vector<Test> out;
    // For example range("vu_23", 3, 7, 6) yields tests for "vu_233" through "vu_237".
    for (int i = from; i <= to; ++i)
        out.push_back({n, stem + QString::number(i)});
    return out;
}

// Concatenates test lists in order, so one row can mix single tests and ranges.
std::vector<Test> tests(std::initializer_list<std::vector<Test>> parts)
{
    std::vector<Test> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

using Texts = std::vector<std::pair<int, QString>>;

// Gives every box in from..to the same text, for example a shared hint.
Texts same(int from, int to, const QString& text)
{
    Texts out;
    for (int k = from; k <= to; ++k)
        out.push_back({k, text});
    return out;
}

// Numbering restarts at 1 whatever from is; numbered(1, 5, "Kan ") gives "Kan 1" to "Kan 5".
Texts numbered(int from, int to, const QString& stem)
{
    Texts out;
    for (int k = from; k <= to; ++k)
        out.push_back({k, stem + QString::number(k - from + 1)});
    return out;
}

// Concatenates caption or hint lists in order; a later entry for the same box wins when applied.
Texts cat(std::initializer_list<Texts> parts)
{
    Texts out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// With all16 false only boxes 1 to 8 get captions; with true, boxes 9 to 16 are added.
Texts relayCaptions(bool all16)
{
    Texts t{{1, QStringLiteral("Uit bij opstart")}, {2, QStringLiteral("M/S_S/R")},
            {3, QStringLiteral("Refresh aan")},     {4, QStringLiteral("Niet invers")},
            {5, QStringLiteral("M/S_T off")},       {6, QStringLiteral("Reserve")},
            {7, QStringLiteral("GroepsSet")},       {8, QStringLiteral("GroepsReset")}};
    if (all16)
        t = cat({t, {{9, QStringLiteral("And actief")}, {10, QStringLiteral("Or actief")},
                     {11, QStringLiteral("Inp actief")}, {12, QStringLiteral("Cyclus actief")},
                     {13, QStringLiteral("Klok actief")}, {14, QStringLiteral("Verberg klok")},
                     {15, QStringLiteral("Input af")}, {16, QStringLiteral("Reserve")}}});
    return t;
}

// Box 6 never gets a hint here, and with all16 boxes 11 and 16 get none either, so they keep
// whatever hint an earlier matching row or the FamilyView default left.
Texts relayHints(bool all16)
{
    Texts t{{1, QStringLiteral("Aan: module is uitgeschakeld bij opstart")},
            {2, QStringLiteral("Aan: zendt de toestand 2x uit als master/slave")},
            {3, QStringLiteral("Aan: module zendt iedere 9 min zijn eigen toestand uit")},
            {4, QStringLiteral("Aan: toestand wordt niet invers weergegeven")},
            {5, QStringLiteral("Aan: module geeft zijn toestand niet meer weer")},
            {7, QStringLiteral("Aan: module reageert op een groepsSet")},
            {8, QStringLiteral("Aan: module reageert op een groepsReset")}};
    if (all16)
        t = cat({t,
                 {{9, QStringLiteral("Aan: de And functie wordt geactiveerd")},
                  {10, QStringLiteral("Aan: de Or functie wordt geactiveerd")},
                  {12, QStringLiteral("Aan: de cyclus functie wordt geactiveerd")},
                  {13, QStringLiteral("Aan: klok functie wordt actief gezet (Enkel bij modules waar deze "
                                      "functie aanwezig is)")},
                  {14, QStringLiteral("Aan: klok data wordt verborgen (Enkel bij modules waar de klok "
                                      "functie aanwezig is)")},
                  {15, QStringLiteral("Aan: input functie wordt uitgeschakeld. Deze parameter moet altijd "
                                      "aan staan")}}});
    return t;
}

// Hint and caption texts shared by several rows, so one edit changes every row that uses them.
const QString kAltijdSturen = QStringLiteral(
    "Bij iedere meting de gegevens op de bus zetten, \nook al moet er niet gestuurd worden");
const QString kTijdMinuten = QStringLiteral("Tijdseenheid wordt uitgedrukt in minuten");
const QString kKanaalSferen = QStringLiteral("Aan: kanaal niet gebruiken in sferen");
const QString kVersnellen = QStringLiteral("Aan: versnellen van op en af dimmen");
const QString kKanaalStatus = QStringLiteral("Status van het kanaal verzenden");
const QString kSfeerZelfde = QStringLiteral("Sferen in en uitschakelen met hetzelfde commando");
const QString kLaatsteWaarde = QStringLiteral(
    "Bij kort drukken gaat de module naar de laatst gebruikte waarde,\nen niet naar maximum.");
const QString kBacklightLanger = QStringLiteral("Backlighttijd verlengen");

// Shared by rows 34 and 35 so that both show the same captions.
Texts touchCaptionsA()
{
    return {{1, QStringLiteral("Terugmeld act")}, {3, QStringLiteral("Backlight act")},
            {4, QStringLiteral("Zoemer uit")},    {5, QStringLiteral("Klokact act")},
            {14, QStringLiteral("Backl x2")},     {15, QStringLiteral("Backl x3")},
            {16, QStringLiteral("Backl x4")}};
}

Texts touchHintsA()
{
    return cat({{{1, QStringLiteral("Terugmelding activeren")}, {3, QStringLiteral("Backlight continu aan")},
                 {4, QStringLiteral("Zoemer uitschakelen")}, {5, QStringLiteral("Klokacties inschakelen")}},
                same(14, 16, kBacklightLanger)});
}

// Caption for box k is 2^(k-9): box 9 gives "1", box 12 gives "8", box 16 gives "128".
Texts timerWeights()
{
    Texts t;
    for (int k = 9; k <= 16; ++k)
        t.push_back({k, QString::number(1 << (k - 9))});
    return t;
}

// The static local is built by the lambda on the first call only; C++11 makes that initialization
// thread-safe, and the returned reference stays valid for the rest of the program.
const std::vector<Row>& familyTable()
{
    static const std::vector<Row> rows = [] {
        // Builds a Test from a Latin-1 literal so that rows can be written compactly.
        const auto T = [](int n, const char* text) { return Test{n, QString::fromLatin1(text)}; };
        // Enable list shared by rows 28 and 29.
        const std::vector<int> relayEnable28 =
            join({{P}, boxes(1, 8), {St, Tg, S, Rs, Ti, I, V, R}});
        // Shared by rows 31 and 32; it leaves boxes 9, 10 and 12 out, so their state comes from
        // the row's rule.
        const std::vector<int> relayEnable31 =
            join({{P, I}, boxes(1, 5), bx({7, 8, 13, 14, 15}), {V, R, Tg, S, Rs, Ti, St}});
        std::vector<Row> r;
        // Rows that give only number, tests and enable rely on the default member initializers for
        // every other field.
        r.push_back({1, {T(6, "Y_20/6")}, {Tg, S, Rs}});
        r.push_back({2, {T(7, "Y_20/6T")}, {Tg, S, Rs, Ti}});
        r.push_back({3, {T(3, "FEV")}, join({{P}, bx({1}), {H, V, R}}), {}, {}, Rule::None, false,
                     {{1, QStringLiteral("Altijd sturen")}}, {{1, kAltijdSturen}}});
        r.push_back({4, {T(3, "QOR")}, {P, H, V, R}});
        r.push_back({5, {T(3, "GUX")}, join({{P}, boxes(1, 3), {Tg, S, Rs, H, V, R}}), {}, {}, Rule::None,
                     false,
                     {{1, QStringLiteral("And functie gebruiken")}, {2, QStringLiteral("Supergevoelig")},
                      {3, QStringLiteral("Tijd in minuten")}},
                     {{1, QStringLiteral("Beweging wordt enkel gedetecteerd\nals de and functie voldaan is.")},
                      {2, QStringLiteral("Selecteer enkel als supergevoelig gewenst is\nhou er rekening mee dat "
                                         "\"valse\" detectie mogelijk is.")},
                      {3, kTijdMinuten}}});
        r.push_back(
            {6, {T(3, "QYD")}, join({{P}, boxes(1, 4), {Tg, S, Rs, H, V, R}}), {}, {}, Rule::None, false,
             {{1, QStringLiteral("Alarm waardes gebruiken (min - max)")},
              {2, QStringLiteral("Extra vermogen inschakelen")},
              {3, QStringLiteral("Extra vermogen in minuten")},
              {4, QStringLiteral("Adres versturen bij negatieve temperatuur")}},
             {{1, QStringLiteral("Selecteer als alarmwaardes gebruikt moeten worden")},
              {2, QStringLiteral("Na het aflopen van een timer kan extra vermogen ingeschakeld worden")},
              {3, QStringLiteral("Tijdseenheid voor extra vermogen wordt uitgedrukt in minuten")},
              {4, QStringLiteral("Bij negatieve temperatuur een adres verzenden met de functie \"Set\"")}}});
        r.push_back(
            {7, {T(3, "HAZ")}, join({{P, I}, boxes(1, 4), {Tg, S, Rs, H, V, R}}), {}, {}, Rule::None, false,
             {{1, QStringLiteral("And functie gebruiken")}, {2, QStringLiteral("Ingang volgen")},
              {3, QStringLiteral("Tijd in minuten")}, {4, QStringLiteral("Contact inverteren")}},
             {{1, QStringLiteral("Het contact wordt enkel gelezen als de interne and functie voldaan is.")},
              {2, QStringLiteral("Selecteer als de module de ingang moet volgen\nDe interne timer wordt dan "
                                 "uitgeschakeld.\nDit wil zeggen dat de module wordt uitgestuurd als het "
                                 "ingangssignaal wegvalt")},
              {3, kTijdMinuten},
              {4, QStringLiteral("Selecteer als de module moet reageren als het contactgeopend wordt (NC)\n"
                                 "Deselecteer als de module moet reageren als het contact gesloten wordt "
                                 "(NO) = Standaard")}}});
        r.push_back({8, {T(3, "JOQ")}, join({{P}, bx({1, 2, 8}), {H, V, R}}), {}, {}, Rule::None, false,
                     {{1, QStringLiteral("Autom. Openen")}, {2, QStringLiteral("Controleadres")},
                      {8, QStringLiteral("Altijd sturen")}},
                     {{1, QStringLiteral("Automatisch openen toelaten.\nadhv max. 4 voorwaarden")},
                      {2, QStringLiteral("Een extra adres voor controle van de sturing uitzenden")},
                      {8, kAltijdSturen}}});
        r.push_back({9, {T(4, "OXL_")}, {P, V, R, Rs}});
        r.push_back({10, {T(4, "UFR_")}, {P, V, R, Rs}});
        r.push_back(
            {11, {T(5, "HOL5T")}, join({{P, I}, boxes(1, 6), {V, R, Tg, S, Rs, A, St}}), {}, {}, Rule::None,
             false,
             {{1, QStringLiteral("Status zenden")}, {2, QStringLiteral("Relais sturing activeren")},
              {3, QStringLiteral("Sfeer aan/uit")}, {4, QStringLiteral("Memofunctie gebruiken")},
              {5, QStringLiteral("Sferen uitschakelen")}, {6, QStringLiteral("Sfeeracties gebruiken")}},
             {{1, QStringLiteral("Status van de module zenden.\nSet bij hoger dan 2%\nReset bij lager dan 2%")},
              {2, QStringLiteral("Een extra adres voor een relaissturing uitzenden")},
              {3, QStringLiteral("Bij achtereenvolgende sfeersturingen schakelt de module in en uit\nAls de "
                                 "parameter uit staat, kan de sfeer alleen ingeschakeld worden")},
              {4, kLaatsteWaarde},
              {5, QStringLiteral("Gebruik van sferen voor deze module uitschakelen")},
              {6, QStringLiteral("Gebruik van extra sfeer actieadressen inschakelen")}}});
        // Whole-value test: only the exact value "Hol" matches. The compare is case-sensitive, so
        // "HOL5T" hits row 11 and not this one.
        r.push_back({12, {T(0, "Hol")}, {A}});
        const Texts uloHints =
            cat({same(1, 5, kKanaalSferen), same(6, 7, kVersnellen), {{8, kKanaalStatus}},
                 {{9, kSfeerZelfde}, {10, kLaatsteWaarde}}});
        // Captions 1 to 5 come out as "Kan 1" to "Kan 5"; the hints are shared with rows 14 and
        // 15.
        r.push_back({13, {T(7, "ulo_1.5")}, join({{P, I}, boxes(1, 8), {V, R}}), {}, {}, Rule::None, false,
                     cat({numbered(1, 5, QStringLiteral("Kan ")),
                          {{6, QStringLiteral("Stijglijn2")}, {7, QStringLiteral("Stijglijn3")},
                           {8, QStringLiteral("Set/Reset act")}, {9, QStringLiteral("Sfeer on/off")},
                           {10, QStringLiteral("Memo aan")}}}),
                     uloHints});
        // Four version prefixes share one row because any one test matching is enough.
        r.push_back({14, {T(7, "ulo_160"), T(7, "ulo_161"), T(7, "ulo_162"), T(7, "ulo_163")},
                     join({{P, I}, boxes(1, 10), {V, R}}), {}, {}, Rule::None, false,
                     cat({numbered(1, 5, QStringLiteral("Kanaal ")),
                          {{6, QStringLiteral("Stijglijn 2")}, {7, QStringLiteral("Stijglijn 3")},
                           {8, QStringLiteral("Set/Reset actief")}, {9, QStringLiteral("Sfeer aan/uit")},
                           {10, QStringLiteral("Memo aan")}}}),
                     uloHints});
        // Channel captions run 1 to 8 here, and the ramp and status captions move to boxes 14 to
        // 16.
        r.push_back({15, {T(7, "ulo_165"), T(7, "ulo_164")}, join({{P, I}, boxes(1, 10), bx({14, 15, 16}), {V, R}}),
                     {}, {}, Rule::None, false,
                     cat({numbered(1, 8, QStringLiteral("Kanaal ")),
                          {{9, QStringLiteral("Sfeer aan/uit")}, {10, QStringLiteral("Memo aan")},
                           {14, QStringLiteral("Stijglijn 2")}, {15, QStringLiteral("Stijglijn 3")},
                           {16, QStringLiteral("Set/Reset actief")}}}),
                     cat({same(1, 8, kKanaalSferen), {{9, kSfeerZelfde}, {10, kLaatsteWaarde}},
                          same(14, 15, kVersnellen), {{16, kKanaalStatus}}})});
        r.push_back({16, {T(5, "Analo")}, {A}});
        r.push_back({17, {T(3, "Hul")}, {Tg, S, Rs, Ti}});
        r.push_back({18, {T(3, "oq_")}, join({{P}, bx({1}), {V, R}}), {}, {}, Rule::None, false,
                     {{1, QStringLiteral("ActiesContinu")}}, {{1, QStringLiteral("Acties altijd verzenden")}}});
        r.push_back({19, {T(6, "vu_230"), T(6, "vu_231"), T(6, "vu_232")}, {V, R}});
        // Versions "vu_233" to "vu_237", compared on 6 characters.
        r.push_back({20, range(QStringLiteral("vu_23"), 3, 7, 6), join({{P}, boxes(1, 3), {V, R}}), {}, {},
                     Rule::None, false,
                     {{1, QStringLiteral("Preset vol")}, {2, QStringLiteral("Meetw vol")},
                      {3, QStringLiteral("Set/Reset")}}});
        // Mixes single tests and ranges; the "zu_1." range is split into 1..9 on 6 characters and
        // 10..21 on 7, so the compare length fits the number of digits.
        r.push_back({21,
                     tests({{T(6, "12 toe"), T(6, "14 toe"), T(6, "12 led"), T(6, "14 led")},
                            range(QStringLiteral("qa_1.1"), 75, 78, 8), range(QStringLiteral("zu_1."), 1, 9, 6),
                            range(QStringLiteral("zu_1."), 10, 21, 7)}),
                     {V, R}});
        r.push_back({22, {T(8, "qa_1.179"), T(8, "qa_1.180")}, join({{P}, bx({1, 2, 9, 10, 11}), {V, R}}), {}, {},
                     Rule::None, false,
                     {{1, QStringLiteral("Afwijking +")}, {2, QStringLiteral("Afwijking -")},
                      {9, QStringLiteral("Afwijking 0,5")}, {10, QStringLiteral("Afwijking 1")},
                      {11, QStringLiteral("Afwijking 2")}},
                     {{1, QStringLiteral("Positieve afwijking mogelijk maken")},
                      {2, QStringLiteral("Negatieve afwijking mogelijk maken")},
                      {9, QStringLiteral("Afwijking verhogen met 0.5 graad")},
                      {10, QStringLiteral("Afwijking verhogen met 1 graad")},
                      {11, QStringLiteral("Afwijking verhogen met 2 graden")}}});
        r.push_back({23, range(QStringLiteral("zu_1."), 22, 29, 7), join({{P}, boxes(1, 2), {V, R}}), {}, {},
                     Rule::None, false,
                     {{1, QStringLiteral("Herhaling")}, {2, QStringLiteral("Teller")}},
                     {{1, QStringLiteral("Herhaling activeren")}, {2, QStringLiteral("Teller activeren")}}});
        // Two tests of different lengths (6 and 4) in one row; either one matching applies the
        // row.
        r.push_back({24, {T(6, "gi_1.2"), T(4, "yo_2")}, {V, R}});
        const QString kTimerHint = QStringLiteral("Tel deze waarde bij de timer");
        // Captions for boxes 9 to 16 are the timer weights 1 to 128, and every one of those boxes
        // gets the same hint.
        r.push_back({25, {T(3, "ux_")}, join({{P, V, R}, boxes(9, 16)}), {}, {}, Rule::None, false,
                     timerWeights(), same(9, 16, kTimerHint)});
        // "ux_4" also matches row 25 through its "ux_" prefix, so both rows apply in order. Box 9
        // stays enabled and keeps caption "1" from row 25, while this row adds box 3 with its
        // caption and hint.
        r.push_back({26, {T(0, "ux_4")}, join({{P}, bx({3}), {V, R}, boxes(10, 16)}), {}, {}, Rule::None, false,
                     {{3, QStringLiteral("Soort contact")}},
                     cat({same(9, 16, kTimerHint),
                          {{3, QStringLiteral("Aan: reageert op openende contacten\nuit: reageert op sluitende "
                                              "contacten")}}})});
        // Exact versions "Y_1.2" to "Y_1.10"; the relay captions and hints cover boxes 1 to 8.
        r.push_back({27, range(QStringLiteral("Y_1."), 2, 10, 0),
                     join({{St, Tg, S, Rs, Ti, H}, boxes(1, 5), bx({7, 8})}), {}, {}, Rule::None, false,
                     relayCaptions(false), relayHints(false)});
        r.push_back({28, range(QStringLiteral("Y_1."), 11, 14, 0), relayEnable28, {}, {}, Rule::None, false,
                     relayCaptions(false), relayHints(false)});
        r.push_back({29, range(QStringLiteral("Y_1."), 15, 19, 0), relayEnable28, {}, {}, Rule::None, false,
                     relayCaptions(false), relayHints(false)});
        // Rule A then sets boxes 9, 10 and 12 and control C from the checked states.
        r.push_back({30, {T(0, "Y_1.20")},
                     join({{P, I}, boxes(1, 5), boxes(7, 10), boxes(12, 15), {V, R, Tg, S, Rs, Ti, A, St}}), {},
                     {}, Rule::A, false, relayCaptions(true), relayHints(true)});
        // Disables A and box 11 after enabling, forces box 11 off and box 15 on, and applies rule
        // A to boxes 9, 10 and 12.
        r.push_back({31, {T(0, "Y_1.21"), T(0, "Y_1.22"), T(0, "Y_1.23")}, relayEnable31, join({{A}, bx({11})}),
                     {{11, false}, {15, true}}, Rule::A, false, relayCaptions(true), relayHints(true)});
        // Like row 31, but it uses rule B, so at most one of boxes 9, 10 and 12 stays enabled once
        // any is checked.
        r.push_back({32, range(QStringLiteral("Y_1.1"), 24, 35, 0), relayEnable31, {A}, {{15, true}}, Rule::B,
                     false, relayCaptions(true), relayHints(true)});
        // Captions 12 to 16 are the binary weights 16 down to 1; with box 1 checked, boxes 4 to 8
        // are disabled.
        r.push_back({33, {T(3, "wu_")}, join({boxes(12, 16), {P}, boxes(1, 3), {V, R}}), {}, {}, Rule::None,
                     true,
                     {{12, QStringLiteral("16")}, {13, QStringLiteral("8")}, {14, QStringLiteral("4")},
                      {15, QStringLiteral("2")}, {16, QStringLiteral("1")}, {1, QStringLiteral("Indruk/los")},
                      {2, QStringLiteral("Groep RC5")}, {3, QStringLiteral("RC5 bus")}}});
        r.push_back({34, {T(0, "ye_1.40")}, join({{P}, boxes(1, 5), {V, R}, boxes(14, 16)}), {}, {}, Rule::None,
                     false, touchCaptionsA(), touchHintsA()});
        r.push_back({35, range(QStringLiteral("ye_1.4"), 1, 9, 0),
                     join({{P}, boxes(1, 6), bx({8}), {V, R}, boxes(14, 16)}), {}, {}, Rule::None, false,
                     touchCaptionsA(), touchHintsA()});
        r.push_back(
            {36, {T(6, "ye_1.5")}, join({{P}, bx({1}), boxes(3, 7), {V, R}, boxes(14, 16)}), {}, {}, Rule::None,
             false,
             {{1, QStringLiteral("Terugmelding actief")}, {2, QStringLiteral("Reserve")},
              {3, QStringLiteral("Backlight actief")}, {4, QStringLiteral("Zoemer uit")},
              {5, QStringLiteral("Klokacties actief")}, {6, QStringLiteral("Sensoren actief")},
              {7, QStringLiteral("Hoofdscherm")}, {14, QStringLiteral("Backl x2")},
              {15, QStringLiteral("Backl x3")}, {16, QStringLiteral("Backl x4")}},
             cat({{{1, QStringLiteral("Terugmelding activeren")},
                   {3, QStringLiteral("Backlight continu aan, ook na het verstrijken van de backlighttijd")},
                   {4, QStringLiteral("Zoemer uitschakelen")}, {5, QStringLiteral("Klokacties inschakelen")},
                   {6, QStringLiteral("Sensoren gebruiken")},
                   {7, QStringLiteral("Op het einde van de backlighttijd terugkeren naar het hoofdscherm")}},
                  same(14, 16, kBacklightLanger)})});
        r.push_back({37, {T(3, "jo_")}, join({{P}, bx({1}), {V, R}}), {}, {}, Rule::None, false,
                     {{1, QStringLiteral("Stop act")}}, {{1, QStringLiteral("Acties niet uitvoeren")}}});
        return r;
    }();
    return rows;
}

// A non-zero n compares only the first n characters; n = 0 needs an exact match.
bool matches(const Test& t, const QString& versie)
{
    if (t.n == 0)
        return versie == t.text;
    return versie.left(t.n) == t.text;
}

} // namespace

// checked is indexed by box number 1 to 16, and index 0 is not read. Every row whose tests match
// is applied in table order onto the same view, so a later row's enable, disable, forced values,
// captions and hints override an earlier row's. When no row matches, only the "." captions are
// set.
FamilyView applyFamilies(const QString& versie, const std::array<bool, 17>& checked)
{
    FamilyView v;
    // Every box starts with caption "." so boxes that no matching row names still show something.
    for (int k = 1; k <= 16; ++k)
        v.caption[size_t(k)] = QStringLiteral(".");
    // Writes one control id into the enabled array; used for boxes and for control C alike.
    auto en = [&v](int c, bool on) { v.enabled[size_t(c)] = on; };

    for (const Row& row : familyTable()) {
        bool hit = false;
        // The || short-circuits, so after the first hit the remaining tests are not evaluated.
        for (const Test& t : row.tests)
            hit = hit || matches(t, versie);
        if (!hit)
            continue;
        v.matchedRows.append(row.number);
        // Enable runs before disable, so within one row a disable wins.
        for (int c : row.enable)
            en(c, true);
        for (int c : row.disable)
            en(c, false);
        for (const auto& [k, on] : row.force)
            v.forced[size_t(k)] = on;
        // Rule A: each checked box among 9, 10 and 12 is enabled along with C; unchecked boxes are
        // left as the lists set them.
        if (row.rule == Rule::A) {
            bool any = false;
            for (int k : {9, 10, 12}) {
                if (checked[size_t(k)]) {
                    en(box(k), true);
                    en(C, true);
                    any = true;
                }
            }
            // With none of the three checked, all three are enabled so one can be chosen, and C is
            // disabled.
            if (!any) {
                for (int k : {9, 10, 12})
                    en(box(k), true);
                en(C, false);
            }
        } else if (row.rule == Rule::B) {
            // Each entry pairs a box with the two it excludes. Checks run in order 9, 10, 12, so
            // the last checked box wins: with 9 and 10 checked, 9's pass disables 10 and 12, then
            // 10's pass re-enables 10 and disables 9.
            const std::pair<int, std::array<int, 2>> order[] = {{9, {10, 12}}, {10, {9, 12}}, {12, {9, 10}}};
            bool any = false;
            for (const auto& [k, others] : order) {
                if (checked[size_t(k)]) {
                    en(box(k), true);
                    en(C, true);
                    en(box(others[0]), false);
                    en(box(others[1]), false);
                    any = true;
                }
            }
            // Same fallback as rule A: all three boxes enabled and C disabled.
            if (!any) {
                for (int k : {9, 10, 12})
                    en(box(k), true);
                en(C, false);
            }
        }
        // Runs after the rule step, so it overrides any enabling of boxes 4 to 8 done above.
        if (row.box1DisablesFourToEight && checked[1]) {
            for (int k = 4; k <= 8; ++k)
                en(box(k), false);
        }
        // Captions and hints are applied last, per box, so a later matching row replaces only the
        // boxes it names.
        for (const auto& [k, text] : row.captions)
            v.caption[size_t(k)] = text;
        for (const auto& [k, text] : row.hints)
            v.hint[size_t(k)] = text;
    }
    return v;
}

// Collects distinct captions in first-seen table order; the "." default is not included. For
// example "16" appears as a timer weight in row 25 and again in row 33, but it is listed once.
QStringList allCaptions()
{
    QStringList out;
    for (const Row& row : familyTable())
        for (const auto& [k, text] : row.captions)
            if (!out.contains(text))
                out << text;
    return out;
}

// ---- module selection ------------------------------------------------------------------------

QList<Selection> moduleSelections(const ModuleRecord& r)
{
    // Version prefix test (first n characters), the target it selects, whether the text gets the
    // address and a comma in front, and the value passed as the last Selection field.
    struct SelRow {
        int n;
        const char* text;
        Target target;
        bool addressComma;
        bool showFirst;
    };
    // Each row compares the first n characters of the record's version against text.
    static const SelRow rows[] = {
        {3, "FEV", Target::FEV, false, true},       {3, "QOR", Target::QOR, true, true},
        {4, "UFR_", Target::ARTSND, false, true},   {4, "OXL_", Target::Nuvo, false, true},
        {3, "JOQ", Target::Windsens, false, true},  {3, "GUX", Target::GUX, false, true},
        {3, "HAZ", Target::HAZ, false, true},       {3, "QYD", Target::QYD, false, true},
        {3, "Y_1", Target::DomoLogica, false, true}, {5, "HOL5T", Target::HOL5T, false, false},
        {3, "zu_", Target::Proinp, true, false},    {3, "ux_", Target::Confbm, true, false},
    };
    QList<Selection> out;
    // Every row whose prefix matches adds entries, so a version that matches no row gives an empty
    // list.
    for (const SelRow& row : rows) {
        if (r.versie.left(row.n) != QLatin1String(row.text))
            continue;
        // The "Y_1" row adds up to three entries, one for each of andOn, orOn and cyclusOn,
        // instead of the single generic one.
        if (row.target == Target::DomoLogica) {
            // Suffix of group and address: groep "3" and adres "12" give "   3,12".
            const QString where = QStringLiteral("   ") + r.groep + QLatin1Char(',') + r.adres;
            // A comment that is empty or only whitespace falls back to the record's naam.
            auto pick = [&r](const QString& comment) { return comment.trimmed().isEmpty() ? r.naam : comment; };
            if (r.andOn)
                out.append({row.target, QStringLiteral("zoekand"), QStringLiteral("zoekandChange"),
                            pick(r.rubriek2) + where, true});
            if (r.orOn)
                out.append({row.target, QStringLiteral("zoekor"), QStringLiteral("zoekorChange"),
                            pick(r.rubriek3) + where, true});
            if (r.cyclusOn)
                out.append({row.target, QStringLiteral("Zoekcyclus"), QStringLiteral("zoekcyclusChange"),
                            pick(r.rubriek4) + where, true});
            // Skips the generic entry, so the "Y_1" row yields only the entries above, possibly
            // none.
            continue;
        }
        // With addressComma, adres "12" and naam "Hal" give "12,Hal"; otherwise the text is just
        // the naam.
        const QString text = row.addressComma ? r.adres + QLatin1Char(',') + r.naam : r.naam;
        out.append({row.target, QStringLiteral("zoekprint"), QStringLiteral("zoekprintChange"), text,
                    row.showFirst});
    }
    return out;
}

} // namespace vtl::families
