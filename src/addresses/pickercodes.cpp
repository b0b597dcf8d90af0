/*
 * Builds, once, a map from caller code to PickCode, the description of where a picked address
 * goes: either onto the current line of an owner table, with a variant saying which lines are
 * written, or into a named window's controls, given as PickSlot control names. The helpers
 * table(), window() and sensorWindow() fill the entries; registry() creates the map on first use,
 * and pickCode() and assignedPickCodes() read it. tableSpec() gives, per owner table, its file and
 * the field names of the output name, group and address and of the module. A code that is not
 * registered makes pickCode() return nullptr.
 */
#include "addresses/pickercodes.h"

#include <QHash>

#include <map>

namespace vtl {

// Lists the slot's control names in the order name, group, address, check, function, skipping
// empty ones; code 211, which has no name control, yields only softgr and softad.
QStringList PickSlot::controls() const
{
    QStringList out;
    for (const QString& n : {name, group, address, check, function})
        if (!n.isEmpty())
            out << n;
    return out;
}

// first holds the value for the HOL5T case and second the other one; sensorWindow stores its
// dimHol argument as first, so TFEV's dim pairs give 15 or 14.
int PickCode::dimValue(bool hol5t) const
{
    return hol5t ? first : second;
}

QStringList PickCode::controls() const
{
    // Both slots contribute, next being empty for single-slot codes; code 110 is a table code with
    // empty slots, so its list is only kiescyclusadres.
    QStringList out = slot.controls() + next.controls();
    switch (variant) {
    case PickVariant::CycleLine:
        out << QStringLiteral("kiescyclusadres");
        break;
    case PickVariant::OverviewButton:
        // On the overview and on its button editor (see overviewControls()).
        break;
    default:
        break;
    }
    return out;
}

namespace {

using Map = std::map<int, PickCode>;

// Appends the decimal index to a control name stem: n("s1g", 3) is "s1g3".
QString n(const char* base, int i)
{
    return QString::fromLatin1(base) + QString::number(i);
}

PickSlot slot(const QString& name, const QString& group, const QString& address, const QString& check = {},
              const QString& function = {})
{
    return PickSlot{name, group, address, check, function};
}

// The eight output slots of the sensor-like module windows.
PickSlot outSlot(int i)
{
    // Slot 3 becomes s1n3, s1g3, s1a3, with check s1act3 and function s1f3.
    return slot(n("s1n", i), n("s1g", i), n("s1a", i), n("s1act", i), n("s1f", i));
}

void table(Map& m, int code, OwnerTable t, PickVariant v, FollowUpKind f = FollowUpKind::None, int first = 0,
           int second = 0)
{
    PickCode c;
    c.code = code;
    c.variant = v;
    c.table = t;
    c.followUp = f;
    c.first = first;
    c.second = second;
    // Assignment rather than insert, so a later registration of the same code replaces an earlier
    // one.
    m[code] = c;
}

void window(Map& m, int code, const char* w, PickVariant v, const PickSlot& s, const PickSlot& next = {},
            FollowUpKind f = FollowUpKind::None, int first = 0, int second = 0)
{
    PickCode c;
    c.code = code;
    c.variant = v;
    c.window = QString::fromLatin1(w);
    c.slot = s;
    c.next = next;
    c.followUp = f;
    c.first = first;
    c.second = second;
    m[code] = c;
}

// Slot pairs (n, n+1) of the eight-slot windows for the timer and dim-percentage codes.
constexpr int kPairStart[6] = {1, 2, 3, 5, 6, 7};

// A module window with eight output slots.
void sensorWindow(Map& m, const char* w, const QList<int>& slotCodeStarts, int timerCode, int timerValue,
                  int dimCode, int dimOld, int dimHol)
{
    // Each start gives eight consecutive codes, one per slot; TGUX has two starts, so both
    // 212..219 and 244..251 fill its slots 1..8.
    for (int start : slotCodeStarts)
        for (int i = 1; i <= 8; ++i)
            window(m, start + i - 1, w, PickVariant::Slot, outSlot(i));
    // kPairStart skips 4, so the six pairs are 1-2, 2-3, 3-4, 5-6, 6-7 and 7-8, and no timer or
    // dim code spans slots 4 and 5.
    for (int k = 0; k < 6; ++k) {
        const int s = kPairStart[k];
        // A timer code fills the second slot of its pair: for TFEV, k=2 gives s=3, so code 171
        // writes slot 4 and carries follow-up value 30.
        window(m, timerCode + k, w, PickVariant::TimerSlot, outSlot(s + 1), {}, FollowUpKind::Timer,
               timerValue + k);
        // A dim code fills both slots of the pair and passes dimHol as first and dimOld as second:
        // TFEV code 185 covers slots 3 and 4 with 15 and 14.
        window(m, dimCode + k, w, PickVariant::DimPair, outSlot(s), outSlot(s + 1), FollowUpKind::DimPercent,
               dimHol, dimOld);
    }
}

Map build()
{
    Map m;
    using V = PickVariant;
    using F = FollowUpKind;
    using T = OwnerTable;

    // Display module: four rows of six slots.
    const char* dispRows[4][4] = {{"vat", "vagrp", "vaadr", "va"},
                                  {"vut", "vugrp", "vuadr", "vu"},
                                  {"kat", "kagrp", "kaadr", "ka"},
                                  {"kut", "kugrp", "kuadr", "ku"}};
    // Rows of six: code = 15 + 6*r + i - 1, so r=2, i=3 gives 29, with controls kat3, kagrp3,
    // kaadr3 and check ka3act; the four rows cover 15..38.
    for (int r = 0; r < 4; ++r)
        for (int i = 1; i <= 6; ++i)
            window(m, 15 + 6 * r + i - 1, "Tdisplay_mod", V::Slot,
                   slot(n(dispRows[r][0], i), n(dispRows[r][1], i), n(dispRows[r][2], i),
                        QString::fromLatin1(dispRows[r][3]) + QString::number(i) + QStringLiteral("act")));
    // Follow outputs.
    for (int i = 1; i <= 5; ++i)
        window(m, 38 + i, "Tuitgang_volg", V::Fields, slot(n("dr", i), n("gr", i), n("ad", i)));
    // The follow-output codes 39..43 and these 44..46 are Fields codes with a name, group and
    // address but no check control.
    window(m, 44, "Toutput4_scr", V::Fields, slot(QStringLiteral("start"), QStringLiteral("stgr"), QStringLiteral("stad")));
    window(m, 45, "Toutput4_scr", V::Fields, slot(QStringLiteral("domo1"), QStringLiteral("d1gr"), QStringLiteral("d1ad")));
    window(m, 46, "Toutput4_scr", V::Fields, slot(QStringLiteral("domo2"), QStringLiteral("d2gr"), QStringLiteral("d2ad")));
    // AND and OR blocks.
    for (const auto& [base, w] : {std::pair{47, "Tand_blok"}, std::pair{54, "Tor_blok"}}) {
        // AND takes codes 47..53 and OR 54..60: five inputs, then the true output at base+5 and
        // the false output at base+6.
        for (int i = 1; i <= 5; ++i)
            window(m, base + i - 1, w, V::Slot,
                   slot(n("ingang", i), n("i", i) + QStringLiteral("g"), n("i", i) + QStringLiteral("a"),
                        n("i", i) + QStringLiteral("act")));
        window(m, base + 5, w, V::Slot,
               slot(QStringLiteral("waar"), QStringLiteral("wg"), QStringLiteral("wa"), QStringLiteral("uwact")));
        window(m, base + 6, w, V::Slot,
               slot(QStringLiteral("onwaar"), QStringLiteral("og"), QStringLiteral("oa"), QStringLiteral("uoact")));
    }

    // Push-button database (inputs.dbf).
    table(m, 61, T::Inputs, V::OneLine);
    // Table codes carry no control names: the owner table and the variant stand for the line to
    // write, and first and second are the follow-up values, 0 when not given.
    table(m, 62, T::Inputs, V::TimerPair, F::FunctionButton);
    table(m, 63, T::Inputs, V::RollerPair);
    table(m, 64, T::Inputs, V::TwoForward);
    table(m, 65, T::Inputs, V::DimStop);
    table(m, 66, T::Inputs, V::Scene);
    table(m, 67, T::Inputs, V::DimPercent, F::DimPercent, 7, 1);
    table(m, 68, T::Inputs, V::ThreeLines);
    table(m, 69, T::Inputs, V::Display, F::Music, 3);
    table(m, 70, T::Inputs, V::Display, F::Music, 2);
    table(m, 71, T::Inputs, V::Amplifier, F::Music, 0);
    table(m, 208, T::Inputs, V::Gateway, F::Gateway, 1, 3);
    table(m, 72, T::Outputs, V::Position);
    table(m, 73, T::Axis, V::OneLine);
    // Infrared receiver (rc5.dbf).
    table(m, 74, T::Rc5, V::OneLine);
    table(m, 75, T::Rc5, V::IrSwitch);
    table(m, 76, T::Rc5, V::IrDim);
    table(m, 77, T::Rc5, V::IrDimPercent, F::DimPercent, 9, 10);
    for (int c : {78, 79, 80})
        table(m, c, T::Rc5, V::IrRoller);
    table(m, 81, T::Rc5, V::IrDisplay, F::Music, 11);
    table(m, 82, T::Rc5, V::IrDisplay, F::Music, 12);

    // Motion detector of the older line.
    window(m, 83, "Tconfbm", V::Slot,
           slot(QStringLiteral("nmstart"), QStringLiteral("grstart"), QStringLiteral("adstart"), QStringLiteral("stact")));
    // bm("sp", 2) gives nmsp2, grsp2, adsp2, check sp2act and function fcsp2.
    auto bm = [](const char* kind, int i) {
        const QString k = QString::fromLatin1(kind);
        return slot(QStringLiteral("nm") + k + QString::number(i), QStringLiteral("gr") + k + QString::number(i),
                    QStringLiteral("ad") + k + QString::number(i), k + QString::number(i) + QStringLiteral("act"),
                    QStringLiteral("fc") + k + QString::number(i));
    };
    for (int i = 1; i <= 5; ++i) {
        window(m, 83 + i, "Tconfbm", V::Slot, bm("st", i));
        window(m, 88 + i, "Tconfbm", V::Slot, bm("sp", i));
    }
    // Timer codes start at slot 2: the st slots give codes 94..97 with values 11..14, the sp slots
    // 98..101 with values 16..19.
    for (int i = 2; i <= 5; ++i) {
        window(m, 92 + i, "Tconfbm", V::TimerSlot, bm("st", i), {}, F::Timer, 9 + i);
        window(m, 96 + i, "Tconfbm", V::TimerSlot, bm("sp", i), {}, F::Timer, 14 + i);
    }
    // Each dim pair joins slot i with slot i+1 of the same kind, codes 102..105 for st and
    // 106..109 for sp, all with 11 and 5.
    for (int i = 1; i <= 4; ++i) {
        window(m, 101 + i, "Tconfbm", V::DimPair, bm("st", i), bm("st", i + 1), F::DimPercent, 11, 5);
        window(m, 105 + i, "Tconfbm", V::DimPair, bm("sp", i), bm("sp", i + 1), F::DimPercent, 11, 5);
    }

    // A cycle line on the logic table; its only control is kiescyclusadres, added by
    // PickCode::controls().
    table(m, 110, T::Outlogic, V::CycleLine);
    window(m, 111, "THOL5T", V::Fields, slot(QStringLiteral("tekst1"), QStringLiteral("gr1"), QStringLiteral("ad1")));
    window(m, 112, "THOL5T", V::Fields, slot(QStringLiteral("tekst2"), QStringLiteral("gr2"), QStringLiteral("ad2")));
    for (int i = 1; i <= 4; ++i)
        window(m, 112 + i, "Tdisplay_muziek", V::Fields, slot(n("vk", i), n("gk", i), n("ak", i)));
    window(m, 117, "Tmail", V::Fields,
           slot(QStringLiteral("naammodule"), QStringLiteral("groep"), QStringLiteral("adres")));
    window(m, 119, "Tinp_fct", V::Fields, slot(QStringLiteral("tl1"), QStringLiteral("gl1"), QStringLiteral("al1")));
    for (int i = 2; i <= 5; ++i)
        window(m, 118 + i, "Tinp_fct", V::Slot, slot(n("tl", i), n("gl", i), n("al", i), n("a", i)));
    // Code keypad.
    auto kl = [](int row, int i) {
        const QString r = QStringLiteral("r") + QString::number(row);
        return slot(r + QStringLiteral("t") + QString::number(i), r + QStringLiteral("g") + QString::number(i),
                    r + QStringLiteral("a") + QString::number(i), r + QStringLiteral("c") + QString::number(i));
    };
    // kl(2, 4) gives r2t4, r2g4, r2a4 and check r2c4; rows 1 and 2 take codes 124..128 and
    // 129..133.
    for (int i = 1; i <= 5; ++i) {
        window(m, 123 + i, "TKlavier", V::Slot, kl(1, i));
        window(m, 128 + i, "TKlavier", V::Slot, kl(2, i));
    }
    // Keypad timers skip slot 1: codes 134..137 with values 36..39 and 139..142 with values
    // 41..44.
    for (int i = 2; i <= 5; ++i) {
        window(m, 132 + i, "TKlavier", V::TimerSlot, kl(1, i), {}, F::Timer, 34 + i);
        window(m, 137 + i, "TKlavier", V::TimerSlot, kl(2, i), {}, F::Timer, 39 + i);
    }

    table(m, 143, T::Klokdisp, V::OneLine);
    window(m, 144, "Tklok_dom", V::Slot,
           slot(QStringLiteral("uitgang2"), QStringLiteral("gr2"), QStringLiteral("ad2"), QStringLiteral("aan")));
    table(m, 145, T::Klok, V::OneLine);
    // Touch-screen buttons (knop_touch.dbf).
    table(m, 146, T::KnopTouch, V::OneLine);
    table(m, 147, T::KnopTouch, V::TwoForward);
    table(m, 148, T::KnopTouch, V::TimerPair, F::FunctionButton);
    table(m, 149, T::KnopTouch, V::DimStop);
    table(m, 150, T::KnopTouch, V::Scene);
    table(m, 151, T::KnopTouch, V::DimPercent, F::DimPercent, 13, 4);
    table(m, 152, T::KnopTouch, V::Amplifier, F::Music, 1);
    table(m, 153, T::KnopTouch, V::Display, F::Music, 8);
    table(m, 154, T::KnopTouch, V::Display, F::Music, 9);
    table(m, 155, T::KnopTouch, V::RollerPair);
    table(m, 210, T::KnopTouch, V::Gateway, F::Gateway, 5, 6);
    table(m, 156, T::Toets, V::OneLine);
    window(m, 157, "Tzoekadres", V::Search,
           slot(QStringLiteral("znaam"), QStringLiteral("zgroep"), QStringLiteral("zadres")));
    // Logic lines (outlogic.dbf).
    table(m, 158, T::Outlogic, V::OneLine);
    table(m, 159, T::Outlogic, V::DimPercentLogic, F::DimPercent, 8, 2);
    table(m, 160, T::Outlogic, V::OneLine, F::Music, 4);
    table(m, 161, T::Outlogic, V::OneLine, F::Music, 5);
    table(m, 162, T::Outlogic, V::OneLine, F::Music, 6);
    table(m, 209, T::Outlogic, V::GatewayBack, F::Gateway, 2, 4);

    window(m, 168, "THOL5T", V::Fields, slot(QStringLiteral("relnm"), QStringLiteral("relgrp"), QStringLiteral("reladr")));
    // Arguments per window: slot code starts, first timer code and value, first dim code, then the
    // old and HOL5T dim values; TWindsens thus takes slots 189..196, timers 326..331 and dim pairs
    // 320..325.
    sensorWindow(m, "TFEV", {175}, 169, 28, 183, 14, 15);
    sensorWindow(m, "TWindsens", {189}, 326, 66, 320, 24, 25);
    sensorWindow(m, "TGUX", {212, 244}, 296, 48, 272, 18, 19);
    sensorWindow(m, "THAZ", {224, 236}, 302, 54, 314, 20, 21);
    sensorWindow(m, "TQYD", {281}, 308, 60, 290, 22, 23);
    // Four extra slots at, ag, aa with check aact: TWindsens codes 197..200, TGUX 220..223, THAZ
    // 232..235.
    auto extra = [](int i) { return slot(n("at", i), n("ag", i), n("aa", i), n("aact", i)); };
    for (int i = 1; i <= 4; ++i) {
        window(m, 196 + i, "TWindsens", V::Slot, extra(i));
        window(m, 219 + i, "TGUX", V::Slot, extra(i));
        window(m, 231 + i, "THAZ", V::Slot, extra(i));
    }
    window(m, 201, "TWindsens", V::Slot,
           slot(QStringLiteral("ct"), QStringLiteral("cg"), QStringLiteral("ca"), QStringLiteral("cact")));
    // Roller codes 202..207 use the same six slot pairs as the timer and dim codes, taking both
    // slots of each pair.
    for (int k = 0; k < 6; ++k)
        window(m, 202 + k, "TWindsens", V::RollerPairSlots, outSlot(kPairStart[k]), outSlot(kPairStart[k] + 1));
    window(m, 289, "TQYD", V::Slot,
           slot(QStringLiteral("negtxt"), QStringLiteral("neggrp"), QStringLiteral("negadr"), QStringLiteral("negact")));

    window(m, 211, "Tuitlees", V::Fields, slot({}, QStringLiteral("softgr"), QStringLiteral("softad")));

    // Input module (qor.dbf and its window).
    table(m, 252, T::Qor, V::OneLine);
    table(m, 253, T::Qor, V::TwoBackward);
    // The one table code with a timer follow-up, value 46.
    table(m, 254, T::Qor, V::TimerBack, F::Timer, 46);
    table(m, 255, T::Qor, V::DimStop);
    table(m, 256, T::Qor, V::Scene);
    table(m, 257, T::Qor, V::DimPercent, F::DimPercent, 17, 16);
    table(m, 261, T::Qor, V::RollerPair);
    table(m, 262, T::Qor, V::Gateway, F::Gateway, 7, 8);
    table(m, 263, T::Qor, V::Display, F::Music, 13);
    table(m, 264, T::Qor, V::Display, F::Music, 14);
    table(m, 265, T::Qor, V::Amplifier, F::Music, 15);
    table(m, 266, T::Qor, V::ThreeLines);
    // TQOR window codes fall between its table codes: 258..260 are Slots, 267..270 Fields, then
    // 271, 279 and 280.
    for (int i = 1; i <= 3; ++i)
        window(m, 257 + i, "TQOR", V::Slot, slot(n("pt", i), n("pg", i), n("pa", i), n("pc", i)));
    for (int i = 1; i <= 2; ++i) {
        window(m, 266 + i, "TQOR", V::Fields, slot(n("vbt", i), n("vbg", i), n("vba", i)));
        window(m, 268 + i, "TQOR", V::Fields, slot(n("vtt", i), n("vtg", i), n("vta", i)));
    }
    window(m, 271, "TQOR", V::Fields, slot(QStringLiteral("klt1"), QStringLiteral("klg1"), QStringLiteral("kla1")));
    window(m, 279, "TQOR", V::Fields, slot(QStringLiteral("rolt1"), QStringLiteral("rolg1"), QStringLiteral("rola1")));
    window(m, 280, "TQOR", V::Fields,
           slot(QStringLiteral("bloktxt"), QStringLiteral("blokgrp"), QStringLiteral("blokadr")));

    // No slot here, so PickCode::controls() returns an empty list for code 278.
    window(m, 278, "Tgrafoutputs", V::OverviewButton, {});
    return m;
}

const Map& registry()
{
    // Function-local static: built on the first call, once even with concurrent callers, and never
    // changed afterwards.
    static const Map m = build();
    return m;
}

} // namespace

// The pointer refers into the static map and stays valid for the rest of the program.
const PickCode* pickCode(int code)
{
    const auto it = registry().find(code);
    return it == registry().end() ? nullptr : &it->second;
}

// std::map keeps its keys sorted, so the codes come out in ascending order.
QList<int> assignedPickCodes()
{
    QList<int> out;
    for (const auto& [code, c] : registry())
        out << code;
    return out;
}

const TableSpec& tableSpec(OwnerTable t)
{
    // Specs are positional: file, output name field, group field, address field, two flags, then
    // the module fields; inputs, knop_touch, rc5, axis and toets share Naammodule, Printnumme,
    // Printgroep.
    static const QStringList inpModule{QStringLiteral("Naammodule"), QStringLiteral("Printnumme"),
                                       QStringLiteral("Printgroep")};
    static const TableSpec inputs{"inputs.dbf", QStringLiteral("uitgang"), QStringLiteral("Groep"),
                                  QStringLiteral("adres"), true, true, inpModule};
    static const TableSpec knop{"knop_touch.dbf", QStringLiteral("uitgang"), QStringLiteral("Groep"),
                                QStringLiteral("adres"), true, true, inpModule};
    static const TableSpec qor{"qor.dbf", QStringLiteral("uitgang"), QStringLiteral("Groep"),
                               QStringLiteral("adres"), true, false,
                               {QStringLiteral("Naammodule"), QStringLiteral("Printgr"), QStringLiteral("Printad")}};
    static const TableSpec logic{"outlogic.dbf", QStringLiteral("actuitgang"), QStringLiteral("actGroep"),
                                 QStringLiteral("actadres"), true, true,
                                 {QStringLiteral("Naammodule"), QStringLiteral("groep"), QStringLiteral("adres")}};
    static const TableSpec rc5{"rc5.dbf", QStringLiteral("Uitgang"), QStringLiteral("Groep"),
                               QStringLiteral("Adres"), true, false, inpModule};
    static const TableSpec axis{"axis.dbf", QStringLiteral("Uitgang"), QStringLiteral("Groep"),
                                QStringLiteral("Adres"), false, false, inpModule};
    static const TableSpec toets{"toets.dbf", QStringLiteral("uitgang"), QStringLiteral("Groep"),
                                 QStringLiteral("adres"), false, false, inpModule};
    static const QStringList klokModule{QStringLiteral("domonaam"), QStringLiteral("domogroep"),
                                        QStringLiteral("domoadres")};
    static const TableSpec klok{"klok.dbf", QStringLiteral("actienaam"), QStringLiteral("actiegroep"),
                                QStringLiteral("actieadres"), false, false, klokModule};
    static const TableSpec klokdisp{"klokdisp.dbf", QStringLiteral("actienaam"), QStringLiteral("actiegroep"),
                                    QStringLiteral("actieadres"), false, false, klokModule};
    static const TableSpec outputs{"outputs.dbf", QStringLiteral("Naammodule"), QStringLiteral("Groep"),
                                   QStringLiteral("Adres"), false, false, {}};
    switch (t) {
    case OwnerTable::Inputs: return inputs;
    case OwnerTable::KnopTouch: return knop;
    case OwnerTable::Qor: return qor;
    case OwnerTable::Outlogic: return logic;
    case OwnerTable::Rc5: return rc5;
    case OwnerTable::Axis: return axis;
    case OwnerTable::Toets: return toets;
    case OwnerTable::Klok: return klok;
    case OwnerTable::Klokdisp: return klokdisp;
    // Outputs and None both get the outputs spec, whose module field list is empty and whose name
    // field is Naammodule itself.
    case OwnerTable::Outputs:
    case OwnerTable::None: break;
    }
    return outputs;
}

} // namespace vtl
