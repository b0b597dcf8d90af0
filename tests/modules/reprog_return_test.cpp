// After a change the re-address window returns to the window that asked for it: the caller's
// table on the changed module or line, or the caller's window showing the module under its new
// name, address and group.
#include "modules_fixture.h"

#include "addresses/proout.h"
#include "audio/artsnd.h"
#include "audio/nuvoconfig.h"
#include "displays/display_mod.h"
#include "inputs/proinp.h"
#include "logic/and_blok.h"
#include "logic/domo_logica.h"
#include "logic/or_blok.h"
#include "moduledialogs/dim_data.h"
#include "moduledialogs/fev_licht.h"
#include "moduledialogs/qor.h"
#include "moduledialogs/wind_sens.h"
#include "touch/schermaanmaak.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>

namespace modtest {
namespace {

// The module "Doel" at 1/5 becomes "Nieuw" at 2/9.
class ReturnTest : public ModulesFixture {
public:
    using ModulesFixture::outputsRow;
    using ModulesFixture::tables;

    // Changes the module in the tables only ("Reorg dbf"), asked for by `tag`.
    void readdress(const QString& versie, const QString& tag, int offset = 0)
    {
        // Runs the tables-only step with the given caller tag and return offset. A fatal assertion
        // here ends only this helper, not the calling test.
        request(QStringLiteral("Doel"), 1, 5, versie, tag);
        r->terugoffset = offset;
        r->omschrijving->setText(QStringLiteral("Nieuw"));
        r->New_groep->setText(QStringLiteral("2"));
        r->new_adres->setText(QStringLiteral("9"));
        ASSERT_TRUE(r->reorgClick());
        EXPECT_FALSE(r->isVisible());
    }
    // Lines of other modules and the module's own ones, `per` lines a block.
    void blocks(TTable* table, const char* naam, const char* groep, const char* adres, int per)
    {
        // Writes three blocks of per lines, all in group 1: "Ander" at 4, "Doel" at 5, then
        // "Derde" at 6. Doel's block therefore starts at line per + 1, for example 41 when per is
        // 40.
        for (const auto& [n, a] : {std::pair{"Ander", "4"}, {"Doel", "5"}, {"Derde", "6"}})
            for (int i = 0; i < per; ++i)
                add(table, {{naam, n}, {groep, "1"}, {adres, a}});
    }
    // Every window a return step may show. The tests check each one's visibility, so any window
    // shown that should not be fails.
    static QList<VtlForm*> windowsOfSteps()
    {
        QList<VtlForm*> out;
        Forms& f = forms();
        out << f.proout << f.dimdata << f.FEV << f.Windsens << f.QOR << f.ARTSND << f.nuvo << f.and_blok
            << f.or_blok << f.Domo_logica << f.display_mod << f.klok_disp << f.klok_dom << f.schermaanmaak
            << f.touch_screen_knop << f.display_muziek;
        return out;
    }
};

// Callers that go back to a table: the cursor ends on the module's row, its first line, or the
// very line the caller stood on.
struct TableCase {
    const char* tag;
    std::function<int(ReturnTest&)> arrange;   // the record the table must end on
    std::function<TTable*()> table;
    std::function<void()> expect;
};
// Lets gtest print a case by its tag instead of raw bytes.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.tag; }

class TableCallers : public ReturnTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TableCallers, EndOnTheModuleOrTheirLine)
{
    const TableCase& c = GetParam();
    // The record the table must end on is also passed as the return offset.
    const int expected = c.arrange(*this);
    TTable* table = c.table();
    // The cursor starts at the first record, so ending on the expected record shows the return
    // step moved it.
    table->First();
    readdress(QStringLiteral("Hulpadres"), QLatin1String(c.tag), expected);
    EXPECT_EQ(table->RecNo(), expected);
    c.expect();
}

INSTANTIATE_TEST_SUITE_P(
    Tags, TableCallers,
    ::testing::Values(
        TableCase{"outputs",
                  [](ReturnTest& f) {
                      // Twelve rows come before Doel, so its row is record 13; twelve more come
                      // after it.
                      for (int i = 0; i < 12; ++i)
                          f.outputsRow(QStringLiteral("Voor%1").arg(i), 3, i, QStringLiteral("Y_1.133"));
                      const int rec = f.outputsRow(QStringLiteral("Doel"), 1, 5, QStringLiteral("Hulpadres"));
                      for (int i = 0; i < 12; ++i)
                          f.outputsRow(QStringLiteral("Na%1").arg(i), 4, i, QStringLiteral("Y_1.133"));
                      return rec;
                  },
                  [] { return forms().conf_lamp->Table1; },
                  [] {
                      Tproout* p = forms().proout;
                      EXPECT_TRUE(p->isVisible());
                      EXPECT_EQ(p->terugrecord, 13);
                      EXPECT_EQ(p->Label1->text(), QStringLiteral("13")) << "the row is loaded";
                  }},
        TableCase{"inputs",
                  [](ReturnTest& f) {
                      f.outputsRow(QStringLiteral("Doel"), 1, 5, QStringLiteral("zu_1.5"));
                      // With 40 lines per block, Doel's first line is 41. The inputs window then
                      // shows the module as "9,Nieuw", address before name.
                      f.blocks(f.tables.inputs, "Naammodule", "Printgroep", "Printnumme", 40);
                      return 41;
                  },
                  [] { return forms().Proinp->Table1; },
                  [] { EXPECT_EQ(forms().Proinp->zoekprint->currentText(), QStringLiteral("9,Nieuw")); }},
        TableCase{"inputsactie",
                  [](ReturnTest& f) {
                      f.outputsRow(QStringLiteral("Doel"), 1, 5, QStringLiteral("Hulpadres"));
                      // Ten lines per block put the lines targeting Doel at 11 to 20.
                      f.blocks(f.tables.inputs, "uitgang", "Groep", "adres", 10);
                      return 14;   // a line that targets the module
                  },
                  [] { return forms().Proinp->Table1; }, [] {}},
        TableCase{"ir",
                  [](ReturnTest& f) {
                      f.outputsRow(QStringLiteral("Doel"), 1, 5, QStringLiteral("Y_1.133"));
                      // With 64 lines per block, Doel's first line is 65.
                      f.blocks(f.tables.rc5, "Naammodule", "Printgroep", "Printnumme", 64);
                      return 65;
                  },
                  [] { return forms().Conf_ir->Table1; },
                  [] { EXPECT_EQ(forms().Conf_ir->Zoek_ir->currentText(), QStringLiteral("Nieuw")); }},
        TableCase{"logicactie",
                  [](ReturnTest& f) {
                      f.outputsRow(QStringLiteral("Doel"), 1, 5, QStringLiteral("Hulpadres"));
                      // Target lines are 11 to 20 again; 17 is the caller's line within that
                      // block.
                      f.blocks(f.tables.outlogic, "actuitgang", "actGroep", "actadres", 10);
                      return 17;
                  },
                  [] { return forms().Domo_logica->Table1; }, [] {}}),
    [](const auto& info) { return std::string(info.param.tag); });

// A board or receiver that has no lines leaves the caller's table where it stood.
TEST_F(ReturnTest, NoLinesOfTheModuleLeavesTheTableWhereItWas)
{
    outputsRow(QStringLiteral("Doel"), 1, 5, QStringLiteral("Y_1.133"));
    for (const char* tag : {"ir", "inputs"}) {
        SCOPED_TRACE(tag);
        TTable* table = QLatin1String(tag) == QLatin1String("ir") ? tables.rc5 : tables.inputs;
        for (int i = 0; i < 8; ++i)
            add(table, {{"Naammodule", "Ander"}, {"Printgroep", "1"}, {"Printnumme", "4"}});
        table->setRecNo(6);
        request(QStringLiteral("Doel"), 1, 5, QStringLiteral("Y_1.133"), QLatin1String(tag));
        r->omschrijving->setText(QStringLiteral("Nieuw"));
        ASSERT_TRUE(r->reorgClick());
        EXPECT_EQ(table->RecNo(), 6);
        // Back, for the next tag.
        request(QStringLiteral("Nieuw"), 1, 5, QStringLiteral("Y_1.133"), QStringLiteral("haz"));
        r->omschrijving->setText(QStringLiteral("Doel"));
        ASSERT_TRUE(r->reorgClick());
    }
}

// Module windows select the module by its new name and load its row: address, group and version.
struct ModuleCase {
    const char* tag;
    const char* versie;
    std::function<VtlForm*()> window;
    std::function<QStringList()> shown;   // name, address, group, version as the window shows them
};
void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.tag; }

class ModuleWindows : public ReturnTest, public ::testing::WithParamInterface<ModuleCase> {};

TEST_P(ModuleWindows, ShowTheModuleUnderItsNewName)
{
    const ModuleCase& c = GetParam();
    // Rows come before and after Doel, so the window must find Doel's row by its new name, not by
    // its position.
    outputsRow(QStringLiteral("Eerder"), 2, 8, QLatin1String(c.versie));
    outputsRow(QStringLiteral("Doel"), 1, 5, QLatin1String(c.versie));
    outputsRow(QStringLiteral("Later"), 2, 10, QLatin1String(c.versie));
    // Any modal dialog the return step opens is answered with 0 at once instead of waiting.
    ui->onModal = [](QWidget*) { return 0; };
    readdress(QLatin1String(c.versie), QLatin1String(c.tag));
    EXPECT_TRUE(c.window()->isVisible());
    EXPECT_EQ(c.shown(), (QStringList{QStringLiteral("Nieuw"), QStringLiteral("9"), QStringLiteral("2"),
                                      QLatin1String(c.versie)}));
}

// Reads name, address, group and version, in the same order as ModuleCase::shown, from windows
// that share the zoekprint and tc_ field names.
template <typename W>
QStringList frameShows(W* w)
{
    return {w->zoekprint->currentText(), w->tc_adr->text(), w->tc_grp->text(), w->tc_versie->text()};
}

INSTANTIATE_TEST_SUITE_P(
    Tags, ModuleWindows,
    ::testing::Values(
        ModuleCase{"dimmer", "Y_1.133", [] { return forms().dimdata; },
                   [] {
                       // The dimmer and QOR windows use their own field names, so they are read by
                       // hand.
                       Tdimdata* w = forms().dimdata;
                       return QStringList{w->zoekprint->currentText(), w->adnr->text(), w->grnr->text(),
                                          w->versie->text()};
                   }},
        ModuleCase{"fev", "FEV_91", [] { return forms().FEV; }, [] { return frameShows(forms().FEV); }},
        ModuleCase{"joq", "JOQ_111", [] { return forms().Windsens; }, [] { return frameShows(forms().Windsens); }},
        ModuleCase{"qor", "QOR_21", [] { return forms().QOR; },
                   [] {
                       TQOR* w = forms().QOR;
                       return QStringList{w->naam->text(), w->adres->text(), w->groep->text(), w->versie->text()};
                   }},
        ModuleCase{"ufr1", "UFR_171", [] { return forms().ARTSND; }, [] { return frameShows(forms().ARTSND); }},
        ModuleCase{"oxl1", "OXL_151", [] { return forms().nuvo; }, [] { return frameShows(forms().nuvo); }}),
    [](const auto& info) { return std::string(info.param.tag); });

// A zone of an audio gateway: the gateway stays selected and shows the zone under its new name.
TEST_F(ReturnTest, GatewayZonesShowTheZonesNewName)
{
    // Each gateway uses its own group (ufr 1, oxl 2), so the rows of the two iterations never
    // share a place.
    for (const auto& [tag, versie] : {std::pair{"ufr", "UFR_171"}, {"oxl", "OXL_151"}}) {
        SCOPED_TRACE(tag);
        // Both are cast to TAudioGateway so the two branches of the conditional have one type.
        TAudioGateway* w = QLatin1String(tag) == QLatin1String("ufr") ? static_cast<TAudioGateway*>(forms().ARTSND)
                                                                      : forms().nuvo;
        const int g = tag[0] == 'u' ? 1 : 2;
        outputsRow(QStringLiteral("Audio%1").arg(g), g, 4, QLatin1String(versie));
        outputsRow(QStringLiteral("Zone%1").arg(g), g, 5, QStringLiteral("Hulpadres"));
        w->zoekprint->setEditText(QStringLiteral("Audio%1").arg(g));
        // Selecting the gateway must show the zone's name in zoneEdits[1]. The window is then
        // hidden, so it can only become visible again through the return step.
        ASSERT_EQ(w->zoneEdits[1]->text(), QStringLiteral("Zone%1").arg(g));
        w->hide();
        request(QStringLiteral("Zone%1").arg(g), g, 5, QStringLiteral("Hulpadres"), QLatin1String(tag));
        r->omschrijving->setText(QStringLiteral("Keuken%1").arg(g));
        ASSERT_TRUE(r->reorgClick());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->zoekprint->currentText(), QStringLiteral("Audio%1").arg(g));
        EXPECT_EQ(w->zoneEdits[1]->text(), QStringLiteral("Keuken%1").arg(g));
    }
}

// Callers that only want their window back; tags of windows that need no step show none.
struct WindowCase {
    const char* tag;
    std::function<VtlForm*()> window;   // nullptr: no window is shown
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.tag; }

class WindowCallers : public ReturnTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowCallers, AreShownAgain)
{
    const WindowCase& c = GetParam();
    outputsRow(QStringLiteral("Doel"), 1, 5, QStringLiteral("Hulpadres"));
    ui->onModal = [](QWidget*) { return 0; };
    readdress(QStringLiteral("Hulpadres"), QLatin1String(c.tag));
    // A null window means no window may be visible after the step.
    VtlForm* expected = c.window ? c.window() : nullptr;
    for (VtlForm* w : windowsOfSteps())
        EXPECT_EQ(w->isVisible(), w == expected) << w->metaObject()->className();
}

INSTANTIATE_TEST_SUITE_P(Tags, WindowCallers,
                         ::testing::Values(WindowCase{"andfct", [] { return forms().and_blok; }},
                                           WindowCase{"orfct", [] { return forms().or_blok; }},
                                           WindowCase{"logic", [] { return forms().Domo_logica; }},
                                           WindowCase{"t_disp", [] { return forms().display_mod; }},
                                           WindowCase{"t_sens", [] { return forms().display_mod; }},
                                           WindowCase{"kdisp", [] { return forms().klok_disp; }},
                                           WindowCase{"kdom", [] { return forms().klok_dom; }},
                                           WindowCase{"schermaanm", [] { return forms().schermaanmaak; }},
                                           WindowCase{"tsknop", [] { return forms().touch_screen_knop; }},
                                           WindowCase{"mdisp", [] { return forms().display_muziek; }},
                                           WindowCase{"mmod", [] { return forms().display_muziek; }},
                                           WindowCase{"haz", nullptr}, WindowCase{"gux", nullptr},
                                           WindowCase{"bm", nullptr}, WindowCase{"tschermen", nullptr}),
                         [](const auto& info) { return std::string(info.param.tag); });

// "15-program1"/"15-program2" only send: their short step goes back for a few callers only.
class ShortStep : public ReturnTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    // progClick sends a telegram, so this fixture connects the gateway like ReprogTest does.
    void SetUp() override
    {
        ReturnTest::SetUp();
        if (!HasFatalFailure())
            connectGateway();
    }
};

TEST_P(ShortStep, ReturnsToAFewCallersOnly)
{
    const WindowCase& c = GetParam();
    outputsRow(QStringLiteral("Voor"), 1, 4, QStringLiteral("Y_1.133"));
    const int rec = outputsRow(QStringLiteral("Doel"), 1, 5, QStringLiteral("Y_1.133"));
    outputsRow(QStringLiteral("Na"), 1, 6, QStringLiteral("Y_1.133"));
    t->First();
    add(tables.outlogic, {{"Naammodule", "x"}});
    add(tables.outlogic, {{"Naammodule", "y"}});
    tables.outlogic->setRecNo(1);
    request(QStringLiteral("Doel"), 1, 5, QStringLiteral("Y_1.133"), QLatin1String(c.tag));
    r->terugoffset = 2;
    ASSERT_TRUE(r->progClick());   // the new values equal the old ones
    // Byte 2 0x05 is the unchanged address 5.
    EXPECT_EQ(atGateway(6).toHex(' '), hex("05 F1 05 B1 01 00").toHex(' '));
    EXPECT_FALSE(r->isVisible());
    VtlForm* expected = c.window ? c.window() : nullptr;
    for (VtlForm* w : windowsOfSteps())
        EXPECT_EQ(w->isVisible(), w == expected) << w->metaObject()->className();
    // Only the outputs caller returns to a row, Doel's own, and hands it to proout as terugrecord.
    if (QLatin1String(c.tag) == QLatin1String("outputs")) {
        EXPECT_EQ(t->RecNo(), rec) << "on the module's row";
        EXPECT_EQ(forms().proout->terugrecord, rec);
    }
    EXPECT_EQ(tables.outlogic->RecNo(), 1) << "a caller's line is not returned to";
}

INSTANTIATE_TEST_SUITE_P(Tags, ShortStep,
                         ::testing::Values(WindowCase{"outputs", [] { return forms().proout; }},
                                           WindowCase{"logic", [] { return forms().Domo_logica; }},
                                           WindowCase{"t_disp", [] { return forms().display_mod; }},
                                           WindowCase{"mdisp", [] { return forms().display_muziek; }},
                                           WindowCase{"mmod", [] { return forms().display_muziek; }},
                                           WindowCase{"t_sens", nullptr}, WindowCase{"kdisp", nullptr},
                                           WindowCase{"dimmer", nullptr}, WindowCase{"qor", nullptr},
                                           WindowCase{"andfct", nullptr}, WindowCase{"logicactie", nullptr}),
                         [](const auto& info) { return std::string(info.param.tag); });

} // namespace
} // namespace modtest
