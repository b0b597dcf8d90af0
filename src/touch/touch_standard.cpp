/*
 * Builds plans of line edits for the standard display keys and the clock screen of a touch screen,
 * and supplies the 64 module key captions. Each plan looks up every line it touches by its
 * position from the touch screen's first line, through lineOrRefuse. Any line that is not in place
 * throws RunError while the plan is still being built, so the caller never gets a partial list. A
 * plan only describes clears and field values; applying them is left to the caller. ownerOf and
 * firstLineChecked give the owner and the first line that these plans need, taken from a line the
 * installer stands on.
 */
#include "touch/touch_standard.h"

#include "dbf/table.h"
#include "touch/touch_memory.h"

namespace vtl::touch {

namespace {

using Fields = std::vector<std::pair<QString, QVariant>>;

// Line r of button b, or a refusal naming it.
int lineOrRefuse(const TTable& t, int first, const TouchOwner& o, int screen, int button, int reg)
{
    const int rec = lineRecNo(t, first, o, screen, button, reg);
    // A zero record number means no line sits at that position for this owner. The throw abandons
    // the local plan being built, so the edits gathered for earlier buttons are discarded with it.
    if (!rec)
        throw RunError(QStringLiteral("Lijn %3 van knop %2 op scherm %1 van touchscreen \"%4\" staat niet op haar "
                                      "plaats in knop_touch.dbf.\nEr werd niets gewijzigd.")
                           .arg(screen)
                           .arg(button)
                           .arg(reg)
                           .arg(o.naam));
    return rec;
}

} // namespace

QString displayFlank(int dispnummer)
{
    // For example, 4 gives "Display1" and 11 gives "Display8", while 3 or 12 give an empty string.
    return dispnummer >= 4 && dispnummer <= 11 ? QStringLiteral("Display%1").arg(dispnummer - 3) : QString();
}

std::vector<std::pair<QString, QVariant>> displayKeyFields(int dispnummer)
{
    Fields f{{QStringLiteral("progf3"), 1},
             {QStringLiteral("Aan_Af"), 1},
             {QStringLiteral("Functie"), QStringLiteral("----")},
             {QStringLiteral("In_Out"), QStringLiteral("----")},
             {QStringLiteral("flktext"), dispnummer}};
    const QString flank = displayFlank(dispnummer);
    // A display number outside 4..11 adds no Flank pair, so Flank keeps whatever the clear left in
    // it.
    if (!flank.isEmpty())
        f.emplace_back(QStringLiteral("Flank"), flank);
    return f;
}

std::vector<std::pair<QString, QVariant>> moduleKeyFields(int keyCode)
{
    // Every text and number field of the key is written explicitly: progf3 and Aan_Af are 1, adres
    // carries the key code, and all the rest are empty or 0.
    return {{QStringLiteral("In_Out"), QString()},   {QStringLiteral("i_otext"), 0},
            {QStringLiteral("Functie"), QString()},  {QStringLiteral("fcttext"), 0},
            {QStringLiteral("Flank"), QString()},    {QStringLiteral("flktext"), 0},
            {QStringLiteral("progf0"), 0},           {QStringLiteral("progf1"), 0},
            {QStringLiteral("progf2"), 0},           {QStringLiteral("progf3"), 1},
            {QStringLiteral("progf4"), 0},           {QStringLiteral("Aan_Af"), 1},
            {QStringLiteral("adres"), keyCode},      {QStringLiteral("Groep"), 0},
            {QStringLiteral("uitgang"), QStringLiteral("Modulknop")}};
}

DisplaySet displaySet(int saveButton)
{
    // The numbered keys fill the row below the save key: columns 1..4 for a left set (save key
    // in column 4), columns 7..10 for a right set (save key in column 10).
    const int firstKey = saveButton + 10 - 3;
    // For example, save key 14 gives firstKey 21 and keys 21..24, and save key 50 gives keys
    // 57..60.
    return {saveButton, {firstKey, firstKey + 1, firstKey + 2, firstKey + 3}};
}

std::vector<LineEdit> standardDisplayPlan(const TTable& t, const TouchOwner& owner, int first, int screen,
                                          int saveButton, int dispnummer)
{
    const DisplaySet set = displaySet(saveButton);
    std::vector<LineEdit> plan;
    auto add = [&](int button, int code, const QString& text) {
        LineEdit e;
        e.recno = lineOrRefuse(t, first, owner, screen, button, 1);
        e.clear = true;
        e.fields = displayKeyFields(dispnummer);
        e.fields.emplace_back(QStringLiteral("adres"), code);
        e.fields.emplace_back(QStringLiteral("uitgang"), text);
        plan.push_back(std::move(e));
    };
    // The save key comes first with code 17, then the numbered keys with codes 60..63, labelled
    // "Dispk:1".."Dispk:4".
    add(set.save, kDispSaveCode, QStringLiteral("Dispk: save"));
    for (int i = 0; i < 4; ++i)
        add(set.keys[size_t(i)], kDispFirstKeyCode + i, QStringLiteral("Dispk:%1").arg(i + 1));
    return plan;
}

const std::vector<ClockKey>& clockKeys()
{
    // Built once on first use. Buttons that have no entry here are emptied by standardClockPlan.
    // Entries without the last two numbers keep blokw at -1, so their header words get no edit.
    static const std::vector<ClockKey> keys{
        {21, 1, "asci waarde 1"},
        {22, 2, "asci waarde 2"},
        {23, 3, "asci waarde 3"},
        {31, 4, "asci waarde 4"},
        {32, 5, "asci waarde 5"},
        {33, 6, "asci waarde 6"},
        {36, 57, "asci waarde 57 _ ACT", 6, 4},
        {37, 54, "asci waarde 54 _ scroll op"},
        {38, 55, "asci waarde 55 _ scroll af"},
        {39, 58, "asci waarde 58 _ refresh"},
        {41, 7, "asci waarde 7"},
        {42, 8, "asci waarde 8"},
        {43, 9, "asci waarde 9"},
        {46, 50, "asci waarde 50 _ setactie", 6, 2},
        {47, 51, "asci waarde 51 _ resetactie", 6, 2},
        {48, 52, "asci waarde 52 _ toggleactie", 6, 2},
        {49, 59, "asci waarde 59 _ actie aan"},
        {51, 10, "asci waarde 10"},
        {52, 0, "asci waarde 0"},
        {56, 49, "asci waarde 49 _ klok", 6, 0},
        {59, 56, "asci waarde 56 _ actie uit"},
    };
    return keys;
}

std::vector<LineEdit> standardClockPlan(const TTable& t, const TouchOwner& owner, int first, int screen)
{
    const std::vector<ClockKey>& keys = clockKeys();
    std::vector<LineEdit> plan;
    // All lines of every button are looked up before the kept-button check, so a misplaced line in
    // button 44 also refuses the whole plan.
    for (int b = 1; b <= kButtons; ++b) {
        std::array<int, kButtonLines> rec{};
        for (int r = 1; r <= kButtonLines; ++r)
            rec[size_t(r - 1)] = lineOrRefuse(t, first, owner, screen, b, r);
        if (b == kClockKeptButton)
            continue;
        const ClockKey* key = nullptr;
        // The search keeps the last matching entry; the table lists each button at most once.
        for (const ClockKey& k : keys)
            if (k.button == b)
                key = &k;
        // A button that has no clock key has every one of its lines cleared, with no fields set
        // afterwards.
        if (!key) {
            for (int r = 0; r < kButtonLines; ++r)
                plan.push_back({rec[size_t(r)], true, {}});
            continue;
        }
        LineEdit l1{rec[0], true, moduleKeyFields(key->code)};
        l1.fields.emplace_back(QStringLiteral("uitgang"), QString::fromLatin1(key->uitgang));
        if (key->blokw >= 0) {
            l1.fields.emplace_back(QStringLiteral("blokw"), key->blokw);
            l1.fields.emplace_back(QStringLiteral("blokx"), key->blokx);
        }
        plan.push_back(std::move(l1));
        for (int r = 1; r <= 3; ++r)
            plan.push_back({rec[size_t(r)], true, {}});
    }
    return plan;
}

TouchOwner ownerOf(const ButtonLine& l)
{
    return {l.naammodule, l.printgroep, l.printnumme};
}

int firstLineChecked(const TTable& t, const ButtonLine& l)
{
    const TouchOwner o = ownerOf(l);
    // firstLineFrom returns 0 when no first line is found, and the check below then returns 0 as
    // well.
    const int first = firstLineFrom(t, o, l);
    // The line itself must sit where its numbers say, in its own touch screen.
    if (!first || lineRecNo(t, first, o, l.schermnr, l.schakelaar, l.reg) != l.recno)
        return 0;
    return first;
}

} // namespace vtl::touch

namespace vtl::touch {

const QStringList& asciCaptions()
{
    // The captions are built once by the immediately run lambda. Codes without a caption stay as
    // empty strings.
    static const QStringList captions = [] {
        QStringList c;
        for (int i = 0; i < 64; ++i)
            c << QString();
        for (int i = 0; i <= 9; ++i)
            c[i] = QString::number(i);
        c[10] = QStringLiteral(":");
        // Code 17 is the same as kDispSaveCode.
        c[17] = QStringLiteral("save");
        const char* high[] = {"Pijl op", "Pijl neer", "Pijl links", "Pijl rechts", "Ok ",      "Klok",
                              "Set act", "Reset act", "Toggle act", "Space",       "Scroll op", "Naar act 1",
                              "Act uit", "Act",       "ESC",        "Act aan",     "Disp laag", "Disp hoog",
                              "Disp - ", "Disp +"};
        // This fills codes 44..63; for example high[16], "Disp laag", lands at code 60, which is
        // kDispFirstKeyCode.
        for (int i = 0; i < 20; ++i)
            c[44 + i] = QString::fromLatin1(high[i]);
        return c;
    }();
    return captions;
}

} // namespace vtl::touch
