// The bus monitor names what the installer has just created or moved, without a restart: the
// creation, re-address, help-address and touch-screen copy windows driven by hand, then a
// telegram of the loopback gateway read back from the monitor's line.
#include "modules_fixture.h"

#include "app/testadaptor.h"
#include "core/adrescache.h"
#include "modules/uitgang_soort.h"
#include "touch/copytouch.h"
#include "userinput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace modtest {
namespace {

class CacheReloadByHand : public ModulesFixture {
protected:
    void SetUp() override
    {
        ModulesFixture::SetUp();
        if (HasFatalFailure())
            return;
        connectGateway();
        mon = forms().Testadaptor;
        c = forms().uitgang_soort;
        // A project as the settings leave it: the cache holds outputs.dbf.
        p->opstart1Click();
    }

    // The gateway sends a Toggle to that group and address; the name on the monitor's new line.
    std::string monitorName(int groep, int adres)
    {
        const qsizetype before = mon->fct.size();
        QByteArray toggle;
        toggle.append(char(adres)).append(char(0x20 | groep));
        gatewaySends(toggle);
        if (!hand::waitFor([&] { return mon->fct.size() > before; }))
            return "<no line in the monitor>";
        const QString name = mon->tekstref.last();
        const QString line = mon->asciicodes->item(mon->asciicodes->count() - 1)->text();
        EXPECT_TRUE(line.startsWith(QStringLiteral("Toggle   %1   %2   %3   ").arg(groep).arg(adres).arg(name)))
            << line.toStdString();
        return name.toStdString();
    }

    // "Nieuw" of the address database opens the creation window; there the kind picked (a kind of
    // help addresses in expert mode), the typed fields (a null text leaves a field as the kind
    // set it), the version and "Aanmaken".
    void createByHand(const QString& kind, const QString& naam, const QString& groep, const QString& adres,
                      const QString& versie, bool helpKind = false)
    {
        p->Show();
        ASSERT_TRUE(hand::activate(p));
        bool created = false;
        ui->onModal = [&](QWidget* dialog) {
            if (dialog != c)
                return 0;
            EXPECT_TRUE(hand::activate(c));
            if (helpKind) {
                EXPECT_TRUE(hand::key(Qt::Key_F12));
                EXPECT_TRUE(hand::pick(c->Hulpstuur, kind));
            } else {
                EXPECT_TRUE(hand::pick(c->selectmodule, kind));
            }
            for (auto [edit, text] : {std::pair{c->naammodule, naam}, {c->groep_veld, groep}, {c->adres_veld, adres}}) {
                if (!text.isNull()) {
                    EXPECT_TRUE(hand::retype(edit, text));
                }
            }
            if (!versie.isEmpty()) {
                EXPECT_TRUE(hand::pick(c->versiebox, versie));
            }
            EXPECT_TRUE(hand::click(c->aanmaken));
            if (helpKind) {
                EXPECT_TRUE(hand::key(Qt::Key_F12));
            }
            created = true;
            return 0;
        };
        ASSERT_TRUE(hand::click(p->create));
        ui->onModal = nullptr;
        ASSERT_TRUE(created) << "the creation window was not shown";
    }

    int gridRow(const QString& naam)
    {
        for (int row = 0; row < p->DBGrid1->model()->rowCount(); ++row)
            if (p->DBGrid1->model()->index(row, 0).data().toString().trimmed() == naam)
                return row;
        return -1;
    }

    TTestadaptor* mon = nullptr;
    Tuitgang_soort* c = nullptr;
};

// The relay module of the report: created with "Aanmaken", it is named on the next telegram;
// moved with "Voer de wijziging uit", its new place is named and its old place no longer.
TEST_F(CacheReloadByHand, ACreatedAndThenMovedModuleIsNamedAtOnce)
{
    outputsRow(QStringLiteral("Gang"), 1, 4, QStringLiteral("Y_1.133"));
    p->opstart1Click();
    ASSERT_EQ(monitorName(1, 4), "Gang");
    ASSERT_EQ(monitorName(1, 10), "");

    createByHand(QStringLiteral("Trivomaxel"), QStringLiteral("Relais keuken"), QStringLiteral("1"), QStringLiteral("10"),
                 QStringLiteral("Y_1.133"));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    EXPECT_EQ(monitorName(1, 10), "Relais keuken");
    EXPECT_EQ(monitorName(1, 4), "Gang");

    ASSERT_TRUE(hand::activate(p));
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, gridRow(QStringLiteral("Relais keuken"))));
    ui->onModal = [&](QWidget* dialog) {
        EXPECT_TRUE(hand::activate(dialog));
        EXPECT_TRUE(hand::retype(r->New_groep, QStringLiteral("2")));
        EXPECT_TRUE(hand::retype(r->new_adres, QStringLiteral("11")));
        EXPECT_TRUE(hand::click(r->reprog));
        return 0;
    };
    ASSERT_TRUE(hand::click(p->reprog));
    ui->onModal = nullptr;
    ASSERT_EQ(atGateway(6).toHex(' '), hex("0A F1 0B B2 01 00").toHex(' ')) << "the module was moved on the bus";
    EXPECT_EQ(monitorName(2, 11), "Relais keuken");
    EXPECT_EQ(monitorName(1, 10), "") << "the old place keeps no name";
    EXPECT_EQ(monitorName(1, 4), "Gang");
}

// A rename alone (no telegram) is named at once too.
TEST_F(CacheReloadByHand, ARenamedModuleIsNamedByItsNewName)
{
    outputsRow(QStringLiteral("Keuken"), 3, 7, QStringLiteral("Y_1.133"));
    p->opstart1Click();
    p->Show();
    ASSERT_TRUE(hand::activate(p));
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, gridRow(QStringLiteral("Keuken"))));
    ui->onModal = [&](QWidget* dialog) {
        EXPECT_TRUE(hand::activate(dialog));
        EXPECT_TRUE(hand::retype(r->omschrijving, QStringLiteral("Bijkeuken")));
        EXPECT_TRUE(hand::click(r->reprog));
        return 0;
    };
    ASSERT_TRUE(hand::click(p->reprog));
    ui->onModal = nullptr;
    EXPECT_EQ(monitorName(3, 7), "Bijkeuken");
}

struct CreatedCase {
    const char* what;
    const char* kind;          // picked in the creation window
    bool helpKind;             // a kind of help addresses (expert mode)
    const char* naam;          // typed; nullptr: as the kind sets it
    const char* groep;
    const char* adres;
    const char* versie;        // picked; nullptr: as the kind sets it
    int groepOnBus, adresOnBus;
    const char* named;
};

void PrintTo(const CreatedCase& k, std::ostream* os)
{
    *os << k.what;
}

class CreatedIsNamed : public CacheReloadByHand, public ::testing::WithParamInterface<CreatedCase> {};

TEST_P(CreatedIsNamed, OnTheNextTelegram)
{
    const CreatedCase& k = GetParam();
    auto text = [](const char* s) { return s ? QString::fromLatin1(s) : QString(); };
    ASSERT_EQ(monitorName(k.groepOnBus, k.adresOnBus), "");
    createByHand(text(k.kind), text(k.naam), text(k.groep), text(k.adres), text(k.versie), k.helpKind);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    EXPECT_EQ(monitorName(k.groepOnBus, k.adresOnBus), k.named);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CreatedIsNamed,
    ::testing::Values(
        CreatedCase{"touch screen", "Touchscreen", false, "Kelder", "12", "40", "ye_1.55", 12, 40, "Kelder"},
        CreatedCase{"help address", "Hulpadres", false, "Scene hal", nullptr, "77", nullptr, 10, 77, "Scene hal"},
        CreatedCase{"thermostat display help addresses", "Temp Display", true, nullptr, nullptr, nullptr, nullptr,
                    0, 8, "Regime 1"}),
    [](const ::testing::TestParamInfo<CreatedCase>& i) {
        QString n = QString::fromLatin1(i.param.what);
        n.replace(QLatin1Char(' '), QLatin1Char('_'));
        return n.toStdString();
    });

// "Hulpadressen dimmer aanmaken" of the address database's menu "Conversie", on a HOL5T dimmer.
TEST_F(CacheReloadByHand, DimmerHelpAddressesFromTheConversionMenuAreNamed)
{
    outputsRow(QStringLiteral("Dimmer salon"), 4, 1, QStringLiteral("HOL5T_12"));
    p->opstart1Click();
    p->Show();
    ASSERT_TRUE(hand::activate(p));
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, gridRow(QStringLiteral("Dimmer salon"))));
    ASSERT_TRUE(hand::menuItem(p->MainMenu1, p->Hulpadressendimmeraanmaken1));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    EXPECT_EQ(monitorName(4, 220), "Stop Dim");
    EXPECT_EQ(monitorName(4, 229), "Sfeer Rec Dim");
}

// A touch screen created by hand and copied in the copy window: the copy is named at once.
TEST_F(CacheReloadByHand, ACopiedTouchScreenIsNamedAtOnce)
{
    createByHand(QStringLiteral("Touchscreen"), QStringLiteral("Kelder"), QStringLiteral("12"), QStringLiteral("40"),
                 QStringLiteral("ye_1.55"));
    ASSERT_EQ(monitorName(12, 40), "Kelder");
    ASSERT_EQ(monitorName(3, 60), "");

    Tcopytouch* k = forms().copytouch;
    k->Show();
    ASSERT_TRUE(hand::activate(k));
    ASSERT_TRUE(hand::pick(k->zoekprint, QStringLiteral("Kelder")));
    ASSERT_TRUE(hand::retype(k->naammodule, QStringLiteral("Zolder")));
    ASSERT_TRUE(hand::retype(k->groep, QStringLiteral("3")));
    ASSERT_TRUE(hand::retype(k->adres, QStringLiteral("60")));
    ASSERT_TRUE(hand::click(k->Button1));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    EXPECT_FALSE(k->isVisible());
    EXPECT_EQ(monitorName(3, 60), "Zolder");
    EXPECT_EQ(monitorName(12, 40), "Kelder");
}

} // namespace
} // namespace modtest
