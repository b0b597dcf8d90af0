// The Nuvo and Art Sound gateway windows: creation from the creation window, selection, zones,
// conversion table, test and factory telegrams.
#include "audio_fixture.h"
#include "../app/hand.h"

#include "audio/gateway.h"
#include "core/adrescache.h"
#include "core/shared.h"
#include "modules/reprog_output.h"
#include "modules/uitgang_soort.h"

#include <QProgressBar>

namespace audiotest {
namespace {

// Tests the Nuvo and Art Sound gateway windows as the creation window opens them. create() fills
// the creation window's fields and presses its create button, which must open the gateway window
// in creation mode; nothing is written until that window's own create action runs. Later tests
// select a gateway, program the channel conversion, send test, version, reset and factory
// telegrams, refuse zones above address 254, leave out rows that are not the gateway's zones, and
// fill the readdressing dialog. Table checks read the dbf files back, and telegrams come from the
// fixture's capture.
class GatewayWindow : public AudioFixture {
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        c = forms().uitgang_soort;
        c->FormActivate();
        nuvo = forms().nuvo;
        art = forms().ARTSND;
    }
    void create(const QString& name, int groep, int adres, const QString& versie)
    {
        c->naammodule->setText(name);
        c->groep_veld->setText(QString::number(groep));
        c->adres_veld->setText(QString::number(adres));
        c->versiebox->setCurrentText(versie);
        c->afbeelding->setText(QStringLiteral("audio.bmp"));
        // aanmakenClick either refuses the range with one message or opens the gateway window for
        // the chosen version.
        c->aanmakenClick();
    }
    Tuitgang_soort* c = nullptr;
    Tnuvo* nuvo = nullptr;
    TARTSND* art = nullptr;
};

TEST_F(GatewayWindow, NuvoCreationWritesRowsAndLinesAndSendsNothing)
{
    sent();
    create(QStringLiteral("Audio"), 3, 40, QStringLiteral("OXL_151"));
    ASSERT_TRUE(nuvo->isVisible());
    EXPECT_TRUE(nuvo->creating());
    EXPECT_TRUE(read("outputs.dbf").isEmpty()) << "nothing is written before Aanmaken";
    nuvo->Edit1->setText(QStringLiteral("Woonkamer"));
    nuvo->Edit20->setText(QStringLiteral("Garage"));
    // The creation window's edits change after the request: the request holds.
    c->groep_veld->setText("9");
    c->adres_veld->setText("200");
    // The rows are written only now, with the group and address the request held, not the edits
    // changed after it.
    nuvo->aanmaak->click();
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
    EXPECT_FALSE(nuvo->isVisible());
    EXPECT_FALSE(nuvo->creating());

    const QJsonArray rows = read("outputs.dbf");
    // A Nuvo gateway has 20 rows: the gateway row at address 40 and zones 2 to 20.
    ASSERT_EQ(rows.size(), 20);
    EXPECT_EQ(rows[0].toObject()["NAAMMODULE"].toString(), "Woonkamer");
    EXPECT_EQ(rows[0].toObject()["VERSIE"].toString(), "OXL_151");
    EXPECT_EQ(rows[0].toObject()["ADRES"].toInt(), 40);
    EXPECT_EQ(rows[0].toObject()["RUBRIEK8"].toString(), "audio.bmp");
    EXPECT_EQ(rows[0].toObject()["NAAMKONTAK"].toString(), "Vantrel Nuvo communicatie");
    for (int z = 2; z <= 20; ++z) {
        const QJsonObject r = rows[z - 1].toObject();
        EXPECT_EQ(r["GROEP"].toInt(), 3);
        // Zone z sits at address 39 + z, so zone 20 is at 59.
        EXPECT_EQ(r["ADRES"].toInt(), 39 + z);
        EXPECT_EQ(r["VERSIE"].toString(), "OXL");
        EXPECT_EQ(r["OPSTART"].toInt(-1), 0);
    }
    EXPECT_EQ(rows[19].toObject()["NAAMMODULE"].toString(), "Garage");
    // A zone whose edit was left alone keeps its generated "<name> - zone z" name.
    EXPECT_EQ(rows[1].toObject()["NAAMMODULE"].toString(), "Audio - zone 2");
    // The bus monitor names the gateway and its zones at once.
    EXPECT_EQ(adresNaam(shared(), 3, 40), QStringLiteral("Woonkamer"));
    EXPECT_EQ(adresNaam(shared(), 3, 59), QStringLiteral("Garage"));

    const QJsonArray lines = read("outlogic.dbf");
    // 126 lines, actienr 2 to 127.
    ASSERT_EQ(lines.size(), 126);
    for (int i = 2; i <= 127; ++i) {
        const QJsonObject l = lines[i - 2].toObject();
        EXPECT_EQ(l["ACTIENR"].toInt(), i);
        EXPECT_EQ(l["NAAMMODULE"].toString(), "Woonkamer");
        EXPECT_EQ(l["ACTIENAAM"].toString(), "Nuvo");
        const bool conv = i >= 3 && i <= 42;
        const int a = conv ? ((i - 3) % 2 == 0 ? 1 : 3) : 0;
        const int g = conv ? ((i - 3) % 2 == 0 ? 2 : 4) : 0;
        EXPECT_EQ(l["ACTADRES"].toInt(), a) << i;
        EXPECT_EQ(l["ACTGROEP"].toInt(), g) << i;
        EXPECT_EQ(l["FLANK"].toString(), QString::number(i));
        EXPECT_EQ(l["VERSIE"].toString(), "OXL_151");
    }
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(GatewayWindow, CreationRefusedWhenARowAppearsInTheRange)
{
    create(QStringLiteral("Audio"), 3, 40, QStringLiteral("OXL_151"));
    ASSERT_TRUE(nuvo->creating());
    // This row at 3.45 falls inside the 40 to 59 range and appears after the request was accepted,
    // so the gateway window must check the range again when its own create runs.
    addOutput(QStringLiteral("Bezet"), 3, 45, QStringLiteral("Y_1.133"));
    const auto before = snapshot();
    nuvo->aanmaakClick();
    EXPECT_EQ(ui->texts(), QStringList{"Voor de Nuvo communicatiemodule zijn 20 opeenvolgende adressen nodig.\n"
                                       "Een of meer adressen binnen de reeks, volgend op 3.40 zijn reeds in gebruik.\n"
                                       "Wijzig eerst het basisadres voor de nieuwe module.\n"
                                       "Deze bewerking wordt afgebroken. Voer deze later opnieuw uit"});
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(nuvo->creating()) << "creation mode is kept";
    EXPECT_TRUE(nuvo->Panel1->isVisibleTo(nuvo));
}

TEST_F(GatewayWindow, RangePastAddress254IsRefusedByTheCreationWindow)
{
    // 236 + 19 = 255 is refused by the creation window, while 235 + 19 = 254 is accepted.
    create(QStringLiteral("Audio"), 3, 236, QStringLiteral("OXL_151"));
    EXPECT_EQ(ui->messages.size(), 1) << "zone 20 would be 255, which reaches the whole group";
    EXPECT_FALSE(nuvo->isVisible());
    ui->messages.clear();
    create(QStringLiteral("Audio"), 3, 235, QStringLiteral("OXL_151"));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(nuvo->isVisible());
}

TEST_F(GatewayWindow, ArtSoundZonesConversionTestAndFactory)
{
    create(QStringLiteral("Art"), 3, 40, QStringLiteral("UFR_171"));
    ASSERT_TRUE(art->creating());
    art->aanmaakClick();
    // Art Sound has eight rows, one per zone.
    EXPECT_EQ(read("outputs.dbf").size(), 8);
    const QJsonArray lines = read("outlogic.dbf");
    ASSERT_EQ(lines.size(), 126);
    EXPECT_EQ(lines[16].toObject()["ACTGROEP"].toInt(), 4) << "line 18 is the last conversion line";
    EXPECT_EQ(lines[17].toObject()["ACTADRES"].toInt(), 0) << "line 19 keeps 0";
    EXPECT_EQ(lines[0].toObject()["ACTIENAAM"].toString(), "ArtSnd");

    art->Show();
    // Only the gateway row is listed, not its zones.
    EXPECT_EQ(art->zoekprint->count(), 1);
    art->zoekprint->setEditText(QStringLiteral("Art - zone 1"));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
    EXPECT_EQ(art->tc_adr->text(), "40");
    EXPECT_EQ(art->Edit8->text(), "Art - zone 8");
    // Every zone starts with the identity mapping 1, 2, 3, 4.
    for (int z = 0; z < 8; ++z) {
        art->zonesel->setCurrentIndex(z);
        EXPECT_EQ(QList<int>({art->kan1->value(), art->kan2->value(), art->kan3->value(), art->kan4->value()}),
                  QList<int>({1, 2, 3, 4}));
    }
    sent();
    // The menu item only reveals Progalles; the telegram goes out when Progalles is clicked.
    art->Fabrieksprogrammatie1Click();
    EXPECT_TRUE(art->Progalles->isVisibleTo(art));
    art->Progalles->click();
    EXPECT_EQ(sent().toHex(' '), hex("FFFF 19B0 0100").toHex(' '));
}

TEST_F(GatewayWindow, NuvoConversionTestAndKeys)
{
    create(QStringLiteral("Audio"), 3, 40, QStringLiteral("OXL_151"));
    nuvo->aanmaakClick();
    nuvo->Show();
    nuvo->zoekprint->setEditText(QStringLiteral("Audio - zone 1"));
    ASSERT_EQ(nuvo->tc_grp->text(), "3");
    EXPECT_EQ(nuvo->Edit5->text(), "Audio - zone 5");
    nuvo->zonesel->setCurrentIndex(4);
    nuvo->kan1->setValue(4);
    nuvo->kan2->setValue(1);
    nuvo->kan3->setValue(2);
    nuvo->kan4->setValue(3);
    sent();
    nuvo->progvertr->click();
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
    EXPECT_EQ(sent().toHex(' '), hex("28F3 0401 0B00 28F3 0203 0C00").toHex(' '));
    const QJsonArray lines = read("outlogic.dbf");
    // Lines start at actienr 2, so lines[9] is actienr 11 and lines[10] is actienr 12.
    EXPECT_EQ(lines[9].toObject()["ACTADRES"].toInt(), 4);
    EXPECT_EQ(lines[10].toObject()["ACTGROEP"].toInt(), 3);

    // Test stays disabled until both the command list and the zone list have a choice.
    EXPECT_FALSE(nuvo->Test->isEnabled());
    nuvo->ComboBox1->setCurrentIndex(9);
    EXPECT_FALSE(nuvo->Test->isEnabled());
    nuvo->ComboBox2->setCurrentIndex(2);
    ASSERT_TRUE(nuvo->Test->isEnabled());
    nuvo->Test->click();
    EXPECT_EQ(sent().toHex(' '), hex("0940 2AD3").toHex(' '));
    // versie and kreset each send one telegram; both are compared in one read.
    nuvo->versie->click();
    nuvo->kreset->click();
    EXPECT_EQ(sent().toHex(' '), hex("0FE0 28D3 10E0 28D3").toHex(' '));
    nuvo->ProgallesClick();
    EXPECT_EQ(sent().toHex(' '), hex("FFFF 0FB0 0100").toHex(' '));
}

// A gateway of an older project whose last zones lie past address 254 (the creation window now
// refuses such a range): the zones below 255 are still tested, those above are refused.
TEST_F(GatewayWindow, ZonesOfAGatewayNearTheTopOfTheAddressesAreTestedUpTo254)
{
    // An Art Sound gateway at 3.250 puts zones 1 to 8 at 250 to 257, so zones 6 to 8 lie above
    // 254.
    const audio::GatewayRequest r{3, 250, QStringLiteral("UFR_171"), QStringLiteral("audio.bmp")};
    QStringList names;
    for (int z = 1; z <= 8; ++z)
        names << QStringLiteral("Oud %1").arg(z);
    out->AppendRecords(audio::gatewayRows(audio::artSoundKind(), r, names));
    forms().Domo_logica->Table1->AppendRecords(audio::gatewayLines(audio::artSoundKind(), r, names[0]));
    art->Show();
    art->FormActivate();
    art->zoekprint->setEditText(QStringLiteral("Oud 1"));
    ASSERT_EQ(art->tc_adr->text(), "250");
    ui->messages.clear();
    sent();

    struct Case {
        int command, zone;   // item indexes of the two lists
        const char* wire;    // empty: refused
    };
    // The indexes are 0-based: zone index 4 is zone 5 at 254 and is sent, while index 5 (zone 6 at
    // 255) and index 7 (zone 8 at 257) are refused.
    for (const Case& k : {Case{1, 4, "0140 FED3"}, Case{9, 0, "0940 FAD3"}, Case{1, 5, ""}, Case{14, 7, ""}}) {
        SCOPED_TRACE(k.zone + 1);
        ui->messages.clear();
        art->ComboBox1->setCurrentIndex(k.command);
        art->ComboBox2->setCurrentIndex(k.zone);
        ASSERT_TRUE(handtest::clickAt(art->Test));
        EXPECT_EQ(sent().toHex(' '), hex(k.wire).toHex(' '));
        // An empty wire string marks a refused press: nothing is sent and the zone message names
        // the zone and its address.
        if (*k.wire)
            EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
        else
            EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("Zone %1 ligt op adres %2: een zone boven adres 254 kan "
                                                              "niet bereikt worden.")
                                                   .arg(k.zone + 1)
                                                   .arg(250 + k.zone)});
    }
    // The gateway's own keys reach it.
    ASSERT_TRUE(handtest::clickAt(art->versie));
    EXPECT_EQ(sent().toHex(' '), hex("0FE0 FAD3").toHex(' '));
}

TEST_F(GatewayWindow, ZonesAndLinesThatDoNotBelongAreNotShown)
{
    // A gateway row followed by a zone row at the right place and one at a wrong address.
    addOutput(QStringLiteral("Gw"), 3, 40, QStringLiteral("OXL_151"));
    // Zone 2 at 41 follows the gateway at 40 and is shown; the row at 99 is not one of its zones.
    addOutput(QStringLiteral("Zone 2"), 3, 41, QStringLiteral("OXL"));
    addOutput(QStringLiteral("Vreemd"), 3, 99, QStringLiteral("Y_1.133"));
    nuvo->Show();
    sent();
    nuvo->zoekprint->setEditText(QStringLiteral("Gw"));
    // The gateway has rows but no logic lines, so selecting it reports not found while its zone
    // fields are still filled.
    EXPECT_EQ(ui->texts(), QStringList{Tnuvo::notFoundMessage()}) << "no outlogic.dbf lines";
    EXPECT_EQ(nuvo->Edit2->text(), "Zone 2");
    EXPECT_TRUE(nuvo->Edit3->text().isEmpty());
    // zoneButtons[2] is zone 3, which has no row, so its button is disabled while zone 2's is
    // enabled.
    EXPECT_FALSE(nuvo->zoneButtons[2]->isEnabled());
    EXPECT_TRUE(nuvo->zoneButtons[1]->isEnabled());
    ui->messages.clear();
    const auto before = snapshot();
    // Programming without lines is refused with the same message and changes nothing.
    nuvo->progvertrClick();
    EXPECT_EQ(ui->texts(), QStringList{Tnuvo::notFoundMessage()});
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(GatewayWindow, ReaddressRequestsAndReturn)
{
    create(QStringLiteral("Audio"), 3, 40, QStringLiteral("OXL_151"));
    nuvo->aanmaakClick();
    nuvo->Show();
    nuvo->zoekprint->setEditText(QStringLiteral("Audio - zone 1"));
    Treprog_output* r = forms().reprog_output;
    // The hook returns at once, so the readdress dialog is filled but not run.
    ui->onModal = [](QWidget*) { return 0; };
    nuvo->zoneButtons[0]->click();
    // Button 0 is the gateway row and passes the gateway kind and full version; other buttons pass
    // the zone kind, the zone's version and address 40 + index, so index 3 gives 43.
    EXPECT_EQ(r->terugsoort, "oxl1");
    EXPECT_EQ(r->oudeversie, "OXL_151");
    EXPECT_EQ(r->oudadres, "40");
    nuvo->zoneButtons[3]->click();
    EXPECT_EQ(r->terugsoort, "oxl");
    EXPECT_EQ(r->oudeversie, "OXL");
    EXPECT_EQ(r->oudadres, "43");
    EXPECT_EQ(r->oudenaam, "Audio - zone 4");

    // The dialog's return for the gateway row reselects it under its new name.
    out->First();
    // The gateway row is renamed first, and the new name, address and group are then reported back
    // as the dialog's return.
    out->Edit();
    out->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Nieuw"));
    out->Post();
    nuvo->readdressReturn(true, QStringLiteral("Nieuw"), QStringLiteral("40"), QStringLiteral("3"));
    EXPECT_EQ(nuvo->zoekprint->currentText(), "Nieuw");
    EXPECT_EQ(nuvo->Edit1->text(), "Nieuw");
    // Reselecting under the new name adds no second list entry.
    EXPECT_EQ(nuvo->zoekprint->count(), 1);
}

TEST_F(GatewayWindow, SelectionFromOutsideEndsAPendingCreation)
{
    // An existing gateway at 40 and a pending creation at 100.
    addOutput(QStringLiteral("Gw"), 3, 40, QStringLiteral("OXL_151"));
    create(QStringLiteral("Audio"), 3, 100, QStringLiteral("OXL_151"));
    ASSERT_TRUE(nuvo->creating());
    // Selecting another gateway ends creation mode and hides the creation panel.
    nuvo->zoekprint->setEditText(QStringLiteral("Gw"));
    EXPECT_FALSE(nuvo->creating());
    EXPECT_FALSE(nuvo->Panel1->isVisibleTo(nuvo));
    nuvo->aanmaakClick();
    EXPECT_EQ(read("outputs.dbf").size(), 1) << "Aanmaken outside creation writes nothing";
}

} // namespace
} // namespace audiotest
