// The audio windows driven as the installer does: opened as the start screen opens them, the
// module picked from its list, values typed as keys, buttons clicked at their drawn point; the
// telegrams checked at a loopback gateway and the lines read back from the tables.
#include "audio_fixture.h"

#include "audio/gateway.h"
#include "userinput.h"

#include <QAbstractSpinBox>

namespace audiotest {
namespace {

// Drives the Nuvo, Art Sound and music display windows only through simulated input: each test
// seeds the tables, shows the window, picks list items by their text, retypes fields with the
// keyboard and clicks buttons, then compares the captured telegrams and the records read back from
// the dbf files. audioHandGateway builds a selectable gateway straight from the gateway library's
// row and line generators instead of going through the creation window. Each test calls sent()
// just before an action, so the sent() that follows holds only that action's telegrams.
class AudioByHand : public AudioFixture {
protected:
    // A gateway as the creation window leaves it: its zone rows and its register lines.
    void audioHandGateway(const audio::GatewayKind& kind, const QString& naam, int g, int a, const QString& versie)
    {
        // The request carries group g, address a, the version text and the picture name that the
        // rows and lines are generated from.
        const audio::GatewayRequest r{g, a, versie, QStringLiteral("audio.bmp")};
        QStringList names;
        // Zone z is named "<naam> - zone z", so a gateway named Audio gets "Audio - zone 1", the
        // text the tests later pick from the window's list.
        for (int z = 1; z <= kind.zones; ++z)
            names << QStringLiteral("%1 - zone %2").arg(naam).arg(z);
        out->AppendRecords(audio::gatewayRows(kind, r, names));
        // The register lines go to the logic table and are named after zone 1 only, while the rows
        // above go to the outputs table.
        forms().Domo_logica->Table1->AppendRecords(audio::gatewayLines(kind, r, names[0]));
    }
    // The field emptied with the keyboard, then the text typed.
    static ::testing::AssertionResult audioHandRetype(QWidget* field, const QString& text)
    {
        // The click focuses the field so the key presses land in it; a failed step is returned as
        // the helper's own result, so the caller's ASSERT reports it.
        if (auto r = hand::click(field); !r)
            return r;
        // Anything that is not a line edit is read as a spin box through an unchecked cast, so
        // only those two widget kinds may be passed.
        auto shown = [field] {
            if (auto* e = qobject_cast<QLineEdit*>(field))
                return e->text();
            return static_cast<QAbstractSpinBox*>(field)->text();
        };
        // End puts the cursor after the last character, so each Backspace removes one.
        if (auto r = hand::key(Qt::Key_End); !r)
            return r;
        // Backspace repeats until the field shows nothing, but at most 40 times, so a field that
        // never empties cannot keep the loop going.
        for (int guard = 0; !shown().isEmpty() && guard < 40; ++guard)
            if (auto r = hand::key(Qt::Key_Backspace); !r)
                return r;
        return hand::type(field, text);
    }
    static ::testing::AssertionResult audioHandPickIndex(QComboBox* box, int i)
    {
        // Picks by the item's text rather than setting the index, so the choice takes the same
        // path as a user choosing from the list.
        return hand::pick(box, box->itemText(i));
    }
};

TEST_F(AudioByHand, NuvoConversionOfAZoneAndATestTelegram)
{
    // The gateway sits at group 3, address 40, which is why the group field must read 3 once zone
    // 1 is picked.
    audioHandGateway(audio::nuvoKind(), QStringLiteral("Audio"), 3, 40, QStringLiteral("OXL_151"));
    Tnuvo* nuvo = forms().nuvo;
    nuvo->Show();
    ASSERT_TRUE(hand::pick(nuvo->zoekprint, QStringLiteral("Audio - zone 1")));
    ASSERT_EQ(nuvo->tc_grp->text(), QStringLiteral("3"));
    // Item index 4 is the fifth zone; its four channel boxes are retyped below.
    ASSERT_TRUE(audioHandPickIndex(nuvo->zonesel, 4));
    const std::pair<QSpinBox*, const char*> channels[] = {
        {nuvo->kan1, "4"}, {nuvo->kan2, "1"}, {nuvo->kan3, "2"}, {nuvo->kan4, "3"}};
    for (const auto& [box, v] : channels)
        ASSERT_TRUE(audioHandRetype(box, QString::fromLatin1(v)));
    sent();
    ASSERT_TRUE(hand::click(nuvo->progvertr));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
    EXPECT_EQ(sent().toHex(' '), hex("28F3 0401 0B00 28F3 0203 0C00").toHex(' '));
    const QJsonArray lines = read("outlogic.dbf");
    // Lines start at actienr 2, so lines[9] is actienr 11 and lines[10] is actienr 12.
    EXPECT_EQ(lines[9].toObject()["ACTADRES"].toInt(), 4);
    EXPECT_EQ(lines[10].toObject()["ACTGROEP"].toInt(), 3);

    // A command and a zone must both be chosen before Test is enabled; the conversion traffic was
    // already read, so only the test telegram is compared.
    ASSERT_TRUE(audioHandPickIndex(nuvo->ComboBox1, 9));
    ASSERT_TRUE(audioHandPickIndex(nuvo->ComboBox2, 2));
    ASSERT_TRUE(hand::click(nuvo->Test));
    EXPECT_EQ(sent().toHex(' '), hex("0940 2AD3").toHex(' '));
}

TEST_F(AudioByHand, ArtSoundFactoryProgrammingByItsKey)
{
    audioHandGateway(audio::artSoundKind(), QStringLiteral("Art"), 3, 40, QStringLiteral("UFR_171"));
    TARTSND* art = forms().ARTSND;
    art->Show();
    ASSERT_TRUE(hand::pick(art->zoekprint, QStringLiteral("Art - zone 1")));
    ASSERT_EQ(art->tc_adr->text(), QStringLiteral("40"));
    sent();
    // The factory programming is reached through its keyboard shortcut; the button it reveals must
    // be visible before it can be clicked at its drawn point.
    ASSERT_TRUE(hand::key(Qt::Key_Q, Qt::ControlModifier));   // "Fabrieks programmatie"
    ASSERT_TRUE(art->Progalles->isVisible());
    ASSERT_TRUE(hand::click(art->Progalles));
    EXPECT_EQ(sent().toHex(' '), hex("FFFF 19B0 0100").toHex(' '));
}

TEST_F(AudioByHand, MusicDisplayTextsTypedAndProgrammed)
{
    addOutput(QStringLiteral("Versterker oud"), 2, 30, ver(131));
    addOutput(QStringLiteral("Display woonkamer"), 3, 50, ver(142));   // yo_241
    ASSERT_TRUE(forms().proout->aanmakenmuziekdisplay1Click());
    w->Show();
    // The queued Yes answers the question asked when the amplifier is first chosen.
    ui->answers = {ui::Yes};
    ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Display woonkamer")));
    ASSERT_TRUE(hand::pick(w->zoekversterker, QStringLiteral("Versterker oud")));
    // Messages raised while selecting are dropped, so the check after programming sees only what
    // prog_disp produced.
    ui->messages.clear();
    ASSERT_TRUE(audioHandRetype(w->tuit, QStringLiteral("Uit")));
    sent();
    ASSERT_TRUE(hand::click(w->prog_disp));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
    const QByteArray got = sent();
    ASSERT_EQ(got.size(), 588);
    EXPECT_EQ(got.left(12).toHex(' '), hex("32F3 1EB2 0200 32F3 0000 0300").toHex(' '));
    const QJsonArray lines = read("outlogic.dbf");
    ASSERT_EQ(lines.size(), 126);
    EXPECT_EQ(lines[0].toObject()["ACTUITGANG"].toString(), "Versterker oud");
    // "Uit" is spread two characters per line: lines[3] (actienr 5) holds "Ui" and lines[4] holds
    // "t".
    EXPECT_EQ(lines[3].toObject()["ACTUITGANG"].toString(), "Ui");
    EXPECT_EQ(lines[4].toObject()["ACTUITGANG"].toString(), "t");
}

} // namespace
} // namespace audiotest
