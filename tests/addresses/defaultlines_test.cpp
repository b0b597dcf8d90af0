// Register blocks of new modules in outlogic.dbf: every line of every block kind, read back from
// the file; version tests; completing routines; "Viroruzuda aanvullen"; failures leave nothing.
#include "lines_fixture.h"
#include "addresses/defaultlines.h"

#include <QFileInfo>
#include <QTableView>

#include <optional>

namespace linestest {
namespace {

// Dash fillers of 5, 6 and 10 characters, used as expected FLANK and FUNCTIE texts.
const QString D5 = QStringLiteral("-----");
const QString D6 = QStringLiteral("------");
const QString D10 = QStringLiteral("----------");

// What one line should hold besides the fields every line carries.
struct Exp {
    // The default: empty texts with address, group and AAN_AF at 0. It is what expected.value
    // gives for a line no range covers.
    Exp() = default;
    // When left out, actadres and actgroep default to 0, not nullopt, so a blank field in the file
    // must be asked for explicitly.
    Exp(QString naam, QString flk, QString fct, std::optional<int> adres = 0, std::optional<int> groep = 0,
        QString uitgang = {}, int aanaf = 0)
        : actienaam(naam), flank(flk), functie(fct), actadres(adres), actgroep(groep), actuitgang(uitgang),
          aanAf(aanaf)
    {
    }
    QString actienaam;
    QString flank;
    QString functie;
    std::optional<int> actadres = 0;   // nullopt: blank in the file
    std::optional<int> actgroep = 0;
    QString actuitgang;
    int aanAf = 0;
};

// Lines from..to share what f gives for each.
struct Range {
    // Both bounds are inclusive: line numbers from `from` through `to`.
    int from, to;
    std::function<Exp(int)> f;
};

// Captures e by value, so every line in the range gets the same expectation.
Range same(int from, int to, Exp e)
{
    return {from, to, [e](int) { return e; }};
}

QString n_(int n)
{
    return QString::number(n);
}

using Layout = QList<Range>;

// The Part's tables, written out range by range.
Layout relayLayout()
{
    return {same(1, 1, {"inp sluiten", "Sluiten", ""}),
            same(2, 2, {"inp open", "Openen", ""}),
            same(3, 5, {"Ongebruikt", D10, D10}),
            same(6, 10, {"AND", D10, D6}),
            same(11, 11, {"AND Waar", D10, ""}),
            same(12, 12, {"AND Onwaar", D10, ""}),
            same(13, 17, {"OR", D10, D6}),
            same(18, 18, {"OR Waar", D10, ""}),
            same(19, 19, {"OR Onwaar", D10, ""}),
            same(20, 20, {"Start Cyclus", D10, ""}),
            {21, 52, [](int n) { return Exp{"Cyclus" + n_(n - 20), D10, ""}; }}};
}

Layout analogLayout()
{
    return {same(1, 1, {"kortdruk tijd", D10, D10, 20, 0, "<--- ADR = 15~30", 1}),
            {2, 9, [](int n) { return Exp{"Kanaal " + n_(n - 1), D10, ""}; }},
            same(10, 52, {"Niet gebruikt", D10, D10})};
}

// The shared sensor layout; `special` lists (line, actadres, actGroep).
Layout sensorLayout(const QString& name, QList<std::array<int, 3>> special)
{
    return {{2, 127, [=](int n) {
                 Exp e{name, n_(n), D5};
                 // When a line is listed twice in special, the last entry wins.
                 for (const auto& s : special)
                     if (s[0] == n) {
                         e.actadres = s[1];
                         e.actgroep = s[2];
                     }
                 return e;
             }}};
}

Layout tempSensorLayout()
{
    return {same(2, 2, {"Herh", D5, D5}),         same(3, 3, {"neutr", D5, D5}),
            same(4, 9, {"Verw aan", D10, D10}),   same(10, 15, {"Verw uit", D5, D5}),
            same(16, 16, {"Herh", D10, D10}),     same(17, 17, {"Neutr", D5, D5}),
            same(18, 23, {"Koelen", D10, D10}),   same(24, 29, {"Koelen uit", D5, D5}),
            {30, 127, [](int n) { return Exp{"Niet gebruikt" + n_(n - 29), D10, ""}; }}};
}

Layout lightSensorLayout()
{
    Layout l{same(2, 2, {"Herhalingsfrequentie", D5, D5, 2, 2}), same(3, 3, {"Sprong", D5, D5, 15, 0})};
    for (int k = 1; k <= 30; ++k) {
        l.append(same(4 * k, 4 * k, {"Vertr+Afwijk " + n_(k), D10, D10, 1, 0}));
        l.append(same(4 * k + 1, 4 * k + 1, {"Meetp " + n_(k), D5, D5, 40, 0}));
        l.append(same(4 * k + 2, 4 * k + 2, {"Neerflank " + n_(k), D10, D10, 0, 0}));
        l.append(same(4 * k + 3, 4 * k + 3, {"Opflank " + n_(k), D5, D5, 0, 0}));
    }
    l.append({124, 127, [](int n) { return Exp{"Reserve" + n_(n - 123), D10, ""}; }});
    return l;
}

Layout tempDisplay1Layout()
{
    Layout l{same(2, 2, {"Thermostaat", D5, D5}), same(3, 3, {"Afwijking", D5, D5}),
             same(4, 4, {"Niet gebruikt", D5, D5})};
    const int regimeStart[] = {5, 10, 15, 20, 25};
    for (int r = 1; r <= 5; ++r) {
        const int s = regimeStart[r - 1];
        l.append(same(s, s + 3, {"Regime" + n_(r), D10, D10}));
        l.append(same(s + 4, s + 4, {"Streefwaarde", D5, D5}));
    }
    l.append({30, 127, [](int n) { return Exp{"Niet gebruikt " + n_(n - 29), D10, ""}; }});
    return l;
}

Layout tempDisplay2Layout()
{
    Layout l{same(2, 2, {"-----", D5, D5, 3, 176}), same(3, 3, {"Afwijking", D5, D5, 0, 0}),
             same(4, 4, {"Reserve", D5, D5, 0, 0})};
    const int setpoint[] = {32, 44, 34, 34, 34};
    for (int r = 1; r <= 5; ++r) {
        const int s = 12 * r - 7;
        l.append(same(s, s, {"Ascii R1", D10, D10, 82, 69}));
        l.append(same(s + 1, s + 1, {"Ascii R1", D10, D10, 71, 73}));
        l.append(same(s + 2, s + 2, {"Ascii R1", D10, D10, 77, 69}));
        // The fourth line's actgroep is 48+r, running from 49 for regime 1 to 53 for regime 5.
        l.append(same(s + 3, s + 3, {"Ascii R1", D10, D10, 254, 48 + r}));
        l.append(same(s + 4, s + 4, {"Streefwaarde R" + n_(r), D5, D5, setpoint[r - 1], 0}));
        l.append(same(s + 5, s + 5, {"Sensor R" + n_(r), D5, D5, 3, 176}));
        l.append(same(s + 6, s + 6, {"Digit 5&6", D5, D5, 46, 254}));
        l.append(same(s + 7, s + 7, {"Digit 7&8", D5, D5, 39, 67}));
        l.append(same(s + 8, s + 8, {"Digit On-Off", D5, D5, 65, 85}));
        l.append(same(s + 9, s + 9, {"Dgt Setp.1", D5, D5, 73, 58}));
        l.append(same(s + 10, s + 11, {"Reserve", D5, D5, 0, 0}));
    }
    l.append(same(65, 127, {"Reserve", D5, D5, 0, 0}));
    return l;
}

Layout musicDisplayLayout()
{
    struct P {
        const char* t;
        int a, g;
    };
    // Makes four consecutive lines with the same name. Each line takes its ACTUITGANG text,
    // address and group from one entry of pairs, in order.
    auto four = [](int from, const char* name, QList<P> pairs) {
        Layout l;
        for (int i = 0; i < 4; ++i)
            l.append(same(from + i, from + i, {name, D10, D10, pairs[i].a, pairs[i].g, pairs[i].t}));
        return l;
    };
    const Exp unused{"Niet gebruikt", D5, D5, 0, 0, ""};
    Layout l{same(2, 2, {"Muziekmodule", D5, D5, 6, 176, ""})};
    for (int n : {3, 4, 9, 14, 19, 24, 29, 34, 39})
        l.append(same(n, n, unused));
    l += four(5, "Uit", {{"Mu", 77, 117}, {"z", 122, 254}, {" u", 254, 117}, {"it", 105, 116}});
    l += four(10, "Kan1", {{"Ka", 75, 97}, {"na", 110, 97}, {"al", 97, 108}, {" 1", 254, 49}});
    l += four(15, "Kan2", {{"Ka", 75, 97}, {"na", 110, 97}, {"al", 97, 108}, {" 2", 254, 50}});
    l += four(20, "Kan3", {{"Ka", 75, 97}, {"na", 110, 97}, {"al", 97, 108}, {" 3", 254, 51}});
    l += four(25, "Kan4", {{"Ka", 75, 97}, {"na", 110, 97}, {"al", 97, 108}, {" 4", 254, 52}});
    l += four(30, "Volop", {{"Vo", 86, 111}, {"l", 108, 254}, {"", 254, 254}, {"op", 111, 112}});
    l += four(35, "Volaf", {{"Vo", 86, 111}, {"l", 108, 254}, {"", 254, 254}, {"af", 97, 102}});
    l.append({40, 127, [](int n) { return Exp{"Niet gebruikt " + n_(n - 39), D10, ""}; }});
    return l;
}

Layout touchScreenLayout()
{
    Layout l{same(2, 2, {"Start", D5, D5, 1, 1, "Voorkeurschermen"}),
             same(3, 3, {"Refresh", D5, D5, 3, 2, "Wachttijden"})};
    for (int k = 1; k <= 16; ++k) {
        const int s = 6 * k - 2;
        l.append(same(s, s, {"Sensor " + n_(k), D5, D5, 0, 0, "Sensor  " + n_(k)}));
        l.append(same(s + 1, s + 1, {"Pos Temp " + n_(k), D5, D5, 0, 0, "Meetwaarde " + n_(k)}));
        l.append(same(s + 2, s + 2, {"Pos Setpoint " + n_(k), D5, D5, 0, 0, "Instelling " + n_(k)}));
        l.append(same(s + 3, s + 3, {"Char " + n_(k), D5, D5, 5, 14, "Char " + n_(k)}));
        l.append(same(s + 4, s + 4, {"Disp " + n_(k), D5, D5, 0, 0, "Display " + n_(k)}));
        if (k <= 15)
            l.append(same(s + 5, s + 5, {"", D5, D5, std::nullopt, std::nullopt, "Niet gebruikt"}));
    }
    l.append({99, 127, [](int n) { return Exp{"", D10, "", std::nullopt, std::nullopt, "Niet gebruikt" + n_(n)}; }});
    return l;
}

// versie gives the module's version from the fixture, and creator is the Tproout action under
// test. first and last bound the line numbers the block must write.
struct BlockCase {
    const char* what;
    std::function<QString(const LinesFixture*)> versie;
    bool (Tproout::*creator)();
    Layout layout;
    int first, last;
};

class BlockTest : public LinesFixture, public ::testing::WithParamInterface<int> {};

QList<BlockCase> blockCases()
{
    // entry defers the version lookup until a fixture exists, because verPublic is called on the
    // running fixture.
    auto entry = [](int e) { return [e](const LinesFixture* f) { return f->verPublic(e); }; };
    auto literal = [](const char* s) { return [s](const LinesFixture*) { return QString::fromLatin1(s); }; };
    // Fifteen entries, matching the 0 to 14 index range used to instantiate BlockTest.
    return {
        {"relay", entry(35), &Tproout::Aanmakendomologica1Click, relayLayout(), 1, 52},
        {"analogue dimmer", entry(62), &Tproout::Aanmakenanalooglogica1Click, analogLayout(), 1, 52},
        {"HAZ", literal("HAZ_191"), &Tproout::AanmakenHAZ1Click, sensorLayout("HAZ", {{2, 60, 0}}), 2, 127},
        {"FEV", literal("FEV_92"), &Tproout::AanmakenFEV1Click, sensorLayout("FEV", {{2, 50, 0}}), 2, 127},
        {"GUX", literal("GUX_31"), &Tproout::AanmakenGUX1Click, sensorLayout("GUX", {{2, 60, 0}}), 2, 127},
        {"QYD", literal("QYD_51"), &Tproout::AanmakenQYD1Click,
         sensorLayout("QYD", {{2, 40, 10}, {5, 0, 250}}), 2, 127},
        {"JOQ", literal("JOQ_111"), &Tproout::AanmakenJOQ1Click, sensorLayout("JOQ", {{2, 48, 3}, {3, 10, 2}}), 2,
         127},
        {"HOL5T", literal("HOL5T_11"), &Tproout::AanmakenHol5T1Click, sensorLayout("HOL5T", {}), 2, 127},
        {"Nuvo", literal("OXL_151"), &Tproout::AanmakenNuvo1Click, sensorLayout("NUVO", {{2, 1, 2}, {3, 3, 4}}), 2,
         127},
        {"temperature sensor", entry(72), &Tproout::aanmakentsensor1Click, tempSensorLayout(), 2, 127},
        {"light sensor", entry(175), &Tproout::aanmakenlichtsensor1Click, lightSensorLayout(), 2, 127},
        {"thermostat display, first layout", entry(82), &Tproout::aanmakentempdisplay1Click, tempDisplay1Layout(), 2,
         127},
        {"thermostat display, second layout", entry(84), &Tproout::aanmakentempdisplay2Click,
         tempDisplay2Layout(), 2, 127},
        {"music display", entry(145), &Tproout::aanmakenmuziekdisplay1Click, musicDisplayLayout(), 2, 127},
        {"touch screen", entry(185), &Tproout::aanmakentscreen1Click, touchScreenLayout(), 2, 127},
    };
}

TEST_P(BlockTest, EveryLineOfTheBlock)
{
    const BlockCase c = blockCases()[GetParam()];
    SCOPED_TRACE(c.what);
    // Group 7, address 123 and this version are checked on every written line. The name is "Module
    // " followed by at most 20 characters of the case text.
    const Module mod{"Module " + QString::fromLatin1(c.what).left(20).trimmed(), "kontakt", 7, 123, c.versie(this), "x.bmp"};
    ASSERT_FALSE(mod.versie.isEmpty());
    // Modules before and after the one under test make the creator work on the current row, not on
    // the first or last row.
    addModule({"ervoor", "", 1, 1, "", ""});
    const int recno = addModule(mod);
    addModule({"erna", "", 1, 2, "", ""});
    outputs->setRecNo(recno);

    ASSERT_TRUE((p->*c.creator)());
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(outputs->RecNo(), recno) << "the module row keeps its position";
    // The logic table is left on the block's last line, so its actienr equals last.
    EXPECT_EQ(logic->FieldByName("actienr").AsInteger(), c.last) << "outlogic.dbf ends on the last line";

    const QJsonArray lines = read("outlogic.dbf");
    ASSERT_EQ(lines.size(), c.last - c.first + 1);
    // Overlapping ranges overwrite earlier keys and shrink the map, so the size check below fails
    // on an overlap as well as on a gap.
    QMap<int, Exp> expected;
    for (const Range& r : c.layout)
        for (int n = r.from; n <= r.to; ++n)
            expected.insert(n, r.f(n));
    ASSERT_EQ(expected.size(), lines.size()) << "the layout covers every line once";
    for (int i = 0; i < lines.size(); ++i) {
        const int n = c.first + i;
        const QJsonObject o = lines[i].toObject();
        const Exp e = expected.value(n);
        SCOPED_TRACE(n);
        EXPECT_EQ(o["NAAMMODULE"].toString(), mod.name);
        EXPECT_EQ(o["NAAMKONTAK"].toString(), "kontakt");
        EXPECT_EQ(o["GROEP"].toInt(), 7);
        EXPECT_EQ(o["ADRES"].toInt(), 123);
        EXPECT_EQ(o["VERSIE"].toString(), mod.versie);
        EXPECT_EQ(o["ACTIENR"].toInt(), n);
        EXPECT_EQ(o["VOLGNUM"].toInt(), n);
        // toInt(-1) turns a missing or non-numeric field into -1, so only a stored 0 passes.
        EXPECT_EQ(o["REGISTER"].toInt(-1), 0);
        EXPECT_EQ(o["FCTTEXT"].toInt(-1), 0);
        EXPECT_EQ(o["FLKTEXT"].toInt(-1), 0);
        EXPECT_EQ(o["I_OTEXT"].toInt(-1), 0);
        EXPECT_EQ(o["IN_OUT"].toString(), "");
        EXPECT_EQ(o["RESERVE20"].toString(), "");
        EXPECT_EQ(o["ACTIENAAM"].toString(), e.actienaam);
        EXPECT_EQ(o["FLANK"].toString(), e.flank);
        EXPECT_EQ(o["FUNCTIE"].toString(), e.functie);
        EXPECT_EQ(o["ACTUITGANG"].toString(), e.actuitgang);
        EXPECT_EQ(o["AAN_AF"].toInt(-1), e.aanAf);
        // nullopt expects the field to read as null, the form a blank numeric field takes when
        // read back.
        if (e.actadres)
            EXPECT_EQ(o["ACTADRES"].toInt(-1), *e.actadres);
        else
            EXPECT_TRUE(o["ACTADRES"].isNull());
        if (e.actgroep)
            EXPECT_EQ(o["ACTGROEP"].toInt(-1), *e.actgroep);
        else
            EXPECT_TRUE(o["ACTGROEP"].isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlockTest, ::testing::Range(0, 15));

// Spot values named where the block kinds are specified, read straight from the file.
TEST_F(LinesFixture, SpotValuesOfTheBlocks)
{
    addModule({"Relais", "kontakt", 1, 1, ver(22), ""});
    ASSERT_TRUE(p->Aanmakendomologica1Click());
    QJsonArray l = read("outlogic.dbf");
    ASSERT_EQ(l.size(), 52);
    EXPECT_EQ(l[20].toObject()["ACTIENAAM"].toString(), "Cyclus1");
    EXPECT_EQ(l[51].toObject()["ACTIENAAM"].toString(), "Cyclus32");

    addModule({"Haz", "kontakt", 1, 2, "HAZ_191", ""});
    ASSERT_TRUE(p->AanmakenHAZ1Click());
    l = read("outlogic.dbf");
    ASSERT_EQ(l.size(), 52 + 126);
    EXPECT_EQ(l[52].toObject()["ACTADRES"].toInt(), 60);
    EXPECT_EQ(l[52 + 125].toObject()["FLANK"].toString(), "127");

    addModule({"Licht", "kontakt", 1, 3, ver(170), ""});
    ASSERT_TRUE(p->aanmakenlichtsensor1Click());
    l = read("outlogic.dbf");
    const int base = 52 + 126 - 2;   // line n of the light sensor block
    EXPECT_EQ(l[base + 2].toObject()["ACTIENAAM"].toString(), "Herhalingsfrequentie");
    EXPECT_EQ(l[base + 121].toObject()["ACTIENAAM"].toString(), "Meetp 30");
    EXPECT_EQ(l[base + 121].toObject()["ACTADRES"].toInt(), 40);
    EXPECT_EQ(l[base + 124].toObject()["ACTIENAAM"].toString(), "Reserve1");
}

// Version tests compare exactly and with case; a blank version never passes.
TEST_F(LinesFixture, VersionTests)
{
    struct Case {
        QString versie;
        bool (Tproout::*creator)();
        int lines;
    };
    // The expected line counts show which versions each creator accepts: lowercase "haz_1" writes
    // nothing, "HOL5T_1" and "HOL5T_21" write nothing while "_11" and "_20" write, and ver(87)
    // passes the first display layout but not the second.
    const Case cases[] = {
        {"haz_1", &Tproout::AanmakenHAZ1Click, 0},
        {"HAZ_1", &Tproout::AanmakenHAZ1Click, 126},
        {"HOL5T_21", &Tproout::AanmakenHol5T1Click, 0},
        {"HOL5T_1", &Tproout::AanmakenHol5T1Click, 0},
        {"HOL5T_11", &Tproout::AanmakenHol5T1Click, 126},
        {"HOL5T_20", &Tproout::AanmakenHol5T1Click, 126},
        {ver(21), &Tproout::Aanmakendomologica1Click, 0},
        {ver(48), &Tproout::Aanmakendomologica1Click, 52},
        {ver(57), &Tproout::Aanmakenanalooglogica1Click, 0},
        {ver(58), &Tproout::Aanmakenanalooglogica1Click, 52},
        {ver(87), &Tproout::aanmakentempdisplay2Click, 0},
        {ver(87), &Tproout::aanmakentempdisplay1Click, 126},
        {ver(190), &Tproout::aanmakentscreen1Click, 0},
    };
    int before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.versie.toStdString());
        addModule({"m", "k", 1, 1, c.versie, ""});
        ASSERT_TRUE((p->*c.creator)());
        // Counts only the lines this case added, measured against the total after the previous
        // case.
        EXPECT_EQ(logic->RecordCount() - before, c.lines);
        before = logic->RecordCount();
    }
    EXPECT_TRUE(ui->messages.isEmpty());

    // A blank version: none of the fifteen creators writes, even with entries left blank by a
    // short version table.
    m->versienamen[30].clear();
    addModule({"leeg", "k", 1, 1, "", ""});
    for (auto c : {&Tproout::Aanmakendomologica1Click, &Tproout::Aanmakenanalooglogica1Click,
                   &Tproout::AanmakenHAZ1Click, &Tproout::AanmakenFEV1Click, &Tproout::AanmakenGUX1Click,
                   &Tproout::AanmakenQYD1Click, &Tproout::AanmakenJOQ1Click, &Tproout::AanmakenHol5T1Click,
                   &Tproout::AanmakenNuvo1Click, &Tproout::aanmakentsensor1Click,
                   &Tproout::aanmakenlichtsensor1Click, &Tproout::aanmakentempdisplay1Click,
                   &Tproout::aanmakentempdisplay2Click, &Tproout::aanmakenmuziekdisplay1Click,
                   &Tproout::aanmakentscreen1Click})
        ASSERT_TRUE((p->*c)());
    // No creator added any line for the blank version.
    EXPECT_EQ(logic->RecordCount(), before);
}

// The relay creator first makes a block for the current row. The completion run then adds exactly
// two more blocks, for "Relais 22" at index 52 and "Dimmer 62" at index 104. "Dimmer 58" and
// "Relais 20" get none, as the total of three blocks shows.
TEST_F(LinesFixture, CompletingAProjectAddsOnlyMissingBlocks)
{
    addModule({"Relais 22", "kontakt", 1, 1, ver(22), ""});
    addModule({"Dimmer 62", "kontakt", 5, 1, ver(62), ""});
    addModule({"Dimmer 58", "kontakt", 6, 1, ver(58), ""});
    addModule({"Relais 20", "kontakt", 1, 2, ver(20), ""});
    const int hasBlock = addModule({"Relais 30", "kontakt", 1, 3, ver(30), ""});
    ASSERT_TRUE(p->Aanmakendomologica1Click());

    ASSERT_TRUE(p->dlogicaanvullenClick());
    QJsonArray l = read("outlogic.dbf");
    ASSERT_EQ(l.size(), 52 * 3);
    EXPECT_EQ(l[52].toObject()["NAAMMODULE"].toString(), "Relais 22");
    EXPECT_EQ(l[52].toObject()["ACTIENAAM"].toString(), "inp sluiten");
    EXPECT_EQ(l[104].toObject()["NAAMMODULE"].toString(), "Dimmer 62");
    EXPECT_EQ(l[104].toObject()["ACTIENAAM"].toString(), "kortdruk tijd");
    EXPECT_TRUE(forms().Domo_logica->domodata->isVisibleTo(forms().Domo_logica));

    ASSERT_TRUE(p->dlogicaanvullenClick());
    EXPECT_EQ(read("outlogic.dbf").size(), 52 * 3) << "a second run adds nothing";

    // A renamed module row no longer matches its lines and gets a second block.
    outputs->setRecNo(hasBlock);
    outputs->FieldByName("Naammodule").setAsString("Keuken");
    outputs->Post();
    ASSERT_TRUE(p->dlogicaanvullenClick());
    l = read("outlogic.dbf");
    ASSERT_EQ(l.size(), 52 * 4);
    EXPECT_EQ(l[156].toObject()["NAAMMODULE"].toString(), "Keuken");
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(LinesFixture, CompletingOneModuleLooksForItsName)
{
    // Temperature sensor: works on the last row, whatever row is current.
    addModule({"Sensor", "kontakt", 2, 1, ver(71), ""});
    const int other = addModule({"Ander", "kontakt", 2, 2, ver(22), ""});
    addModule({"Sensor 2", "kontakt", 2, 3, ver(73), ""});
    outputs->setRecNo(other);
    ASSERT_TRUE(p->tsensunsafeClick());
    QJsonArray l = read("outlogic.dbf");
    ASSERT_EQ(l.size(), 126);
    EXPECT_EQ(l[0].toObject()["NAAMMODULE"].toString(), "Sensor 2");
    ASSERT_TRUE(p->tsensunsafeClick());
    EXPECT_EQ(read("outlogic.dbf").size(), 126);

    // Analogue dimmer with a line of its name: nothing; without: its block.
    const int dim = addModule({"Dimmer", "kontakt", 5, 1, ver(60), ""});
    outputs->setRecNo(dim);
    ASSERT_TRUE(p->analoogunsafeClick());
    EXPECT_EQ(read("outlogic.dbf").size(), 126 + 52);
    outputs->setRecNo(dim);
    ASSERT_TRUE(p->analoogunsafeClick());
    EXPECT_EQ(read("outlogic.dbf").size(), 126 + 52);
}

// The name search stands on the first line of that name, as a walk from the first line does:
// deleted lines are passed over, a pending edit counts, and a name nobody has ends past the end.
TEST_F(LinesFixture, NameSearchStandsOnTheFirstLineOfThatName)
{
    // Appends and posts a line that carries only a module name, and returns its record number.
    auto line = [&](const char* naam) {
        logic->Append();
        logic->FieldByName(QStringLiteral("Naammodule")).setAsString(QString::fromLatin1(naam));
        logic->Post();
        return logic->RecNo();
    };
    const int gone = line("Keuken");
    line("Living");
    const int first = line("Keuken");
    line("Keuken");
    const int edited = line("Hal");
    // Deletes the first "Keuken" line and leaves "Hal" renamed to "Bureau" without posting it.
    logic->setRecNo(gone);
    logic->Delete();
    logic->setRecNo(edited);
    logic->Edit();
    logic->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Bureau"));

    EXPECT_TRUE(defaultlines::findByName(logic, QStringLiteral("Keuken")));
    // The deleted first line is skipped, so the search stops on the second "Keuken".
    EXPECT_EQ(logic->RecNo(), first);
    EXPECT_TRUE(defaultlines::findByName(logic, QStringLiteral("Bureau"))) << "the pending edit is stored first";
    EXPECT_EQ(logic->RecNo(), edited);
    // After the pending edit is stored, no line is named "Hal", so the search fails and ends at
    // Eof, just as it does for a name that never existed.
    EXPECT_FALSE(defaultlines::findByName(logic, QStringLiteral("Hal")));
    EXPECT_TRUE(logic->Eof());
    EXPECT_FALSE(defaultlines::findByName(logic, QStringLiteral("Kelder")));
    EXPECT_TRUE(logic->Eof());
}

TEST_F(LinesFixture, DisplayCompletionWorksOnTheLastRow)
{
    struct Case {
        int entry;
        int lines;
        const char* line2;
    };
    // Each case adds two display modules, makes the earlier one current, and expects the last row
    // to get the lines. Entries 87 and 88 get none. Modules pile up across cases, since the
    // fixture is not reset inside the loop.
    for (const Case& c : {Case{82, 126, "Thermostaat"}, Case{84, 126, "-----"}, Case{142, 126, "Muziekmodule"},
                          Case{87, 0, ""}, Case{88, 0, ""}}) {
        SCOPED_TRACE(c.entry);
        const int elsewhere = addModule({"Ander display", "kontakt", 3, 1, ver(84), ""});
        addModule({"Display " + QString::number(c.entry), "kontakt", 3, 2, ver(c.entry), ""});
        outputs->setRecNo(elsewhere);
        const int before = logic->RecordCount();
        ASSERT_TRUE(p->displayunsafeClick());
        EXPECT_EQ(logic->RecordCount() - before, c.lines);
        if (c.lines) {
            logic->setRecNo(before + 1);
            EXPECT_EQ(logic->FieldByName("Naammodule").AsString(), "Display " + QString::number(c.entry));
            EXPECT_EQ(logic->FieldByName("actienaam").AsString(), c.line2);
        }
        ASSERT_TRUE(p->displayunsafeClick());
        EXPECT_EQ(logic->RecordCount() - before, c.lines) << "a display with lines gets no second block";
    }
}

TEST_F(LinesFixture, TouchScreenCompletionMakesItsBlockAndDisplayLines)
{
    // Something else shown in the display window must not decide whose lines are made.
    addModule({"Tc", "kontakt", 2, 40, ver(186), ""});
    for (int k = 1; k <= 9; ++k)
        addModule({"Tc-help" + QString::number(k), "kontakt", 2, 40 + k, "ye_TDisp", ""});
    ASSERT_TRUE(p->tscreenunsafeClick());
    EXPECT_EQ(outputs->FieldByName("Naammodule").AsString(), "Tc") << "outputs.dbf left on the main row";

    const QJsonArray l = read("outlogic.dbf");
    ASSERT_EQ(l.size(), 126);
    EXPECT_EQ(l[0].toObject()["NAAMMODULE"].toString(), "Tc");
    const QJsonArray d = read("disptouch.dbf");
    ASSERT_EQ(d.size(), 128);
    for (int i = 0; i < 128; ++i) {
        const QJsonObject o = d[i].toObject();
        SCOPED_TRACE(i);
        EXPECT_EQ(o["NAAMMODULE"].toString(), "Tc");
        EXPECT_EQ(o["GROEP"].toInt(), 2);
        EXPECT_EQ(o["ADRES"].toInt(), 40);
        EXPECT_EQ(o["VERSIE"].toString(), ver(186));
        // The display lines are numbered from 128: index i holds ACTIENR, VOLGNUM and the
        // ACTIENAAM text 128+i, so index 127 holds 255.
        EXPECT_EQ(o["ACTIENR"].toInt(), 128 + i);
        EXPECT_EQ(o["VOLGNUM"].toInt(), 128 + i);
        EXPECT_EQ(o["ACTIENAAM"].toString(), QString::number(128 + i));
        EXPECT_EQ(o["NAAMKONTAK"].toString(), "0");
        EXPECT_EQ(o["ACTUITGANG"].toString(), "0");
        EXPECT_EQ(o["FUNCTIE"].toString(), "--");
        EXPECT_EQ(o["FLANK"].toString(), "--");
        EXPECT_EQ(o["IN_OUT"].toString(), "0");
        EXPECT_EQ(o["ACTADRES"].toInt(-1), 0);
        EXPECT_EQ(o["ACTGROEP"].toInt(-1), 0);
        EXPECT_EQ(o["AAN_AF"].toInt(-1), 0);
        EXPECT_EQ(o["REGISTER"].toInt(-1), 0);
        EXPECT_TRUE(o["RESERVE20"].toString().isEmpty());
    }
    EXPECT_TRUE(ui->messages.isEmpty());

    // The display window's own request for a name that has lines: a warning, nothing more.
    ASSERT_TRUE(forms().DispTouch->aanmakenClick("Tc", "2", "40", ver(186)));
    EXPECT_EQ(ui->texts(), QStringList{"Er zijn adressen uit deze database aangemaakt.\n"
                                       "Er wordt geen nieuwe database aangemaakt."});
    EXPECT_EQ(read("disptouch.dbf").size(), 128);
}

// A write that fails half-way (a full disk) leaves nothing of the block and says so.
TEST_F(LinesFixture, FailedWriteLeavesNoLine)
{
    addModule({"Relais", "kontakt", 1, 1, ver(22), ""});
    addModule({"Andere", "kontakt", 1, 2, ver(23), ""});
    ASSERT_TRUE(p->Aanmakendomologica1Click());
    const QByteArray before = testutil::readFile(file("outlogic.dbf"));
    const qint64 size = before.size();
    // The length of one outlogic.dbf record, as the sum of the field widths the test counts.
    const int recLen = 1 + 35 + 35 + 3 + 3 + 4 + 20 + 1 + 10 + 3 + 3 + 35 + 30 + 8 + 1 + 4 + 2 + 2 + 1 + 10 + 10;
    // The first limit leaves no room for a single new line. The second leaves room for 29 lines,
    // so the 52-line block fails part way. Both cases expect 0 back and the file bytes unchanged.
    for (qint64 limit : {size, size + 29 * qint64(recLen)}) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(withFileLimit(limit, [this] { return p->Aanmakendomologica1Click(); }), 0);
        EXPECT_EQ(testutil::readFile(file("outlogic.dbf")), before) << "not one line of the block remains";
    }
    // The same for "Viroruzuda aanvullen", which appends for the whole project at once.
    EXPECT_EQ(withFileLimit(size + 30 * qint64(recLen), [this] { return p->dlogicaanvullenClick(); }), 0);
    EXPECT_EQ(testutil::readFile(file("outlogic.dbf")), before);
    EXPECT_EQ(read("outlogic.dbf").size(), 52);
}

} // namespace
} // namespace linestest
