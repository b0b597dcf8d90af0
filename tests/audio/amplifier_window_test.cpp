// The amplifier half of "Audio": selection, records, programming and test keys, with the bytes
// as the loopback gateway receives them and muziek.dbf as python3-dbfread reads it.
#include "audio_fixture.h"

#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "app/sdimain.h"

#include <QLabel>

#include <QPushButton>
#include <QRadioButton>

namespace audiotest {
namespace {

class AmplifierWindow : public AudioFixture {
protected:
    // SetUp runs the base first because ver() reads the versienamen list that AudioFixture::SetUp
    // fills. It then adds four output rows: three amplifiers in group 2 at addresses 30, 31 and
    // 32, with the version names of rows 131, 134 and 133, and one row in group 3 at address 40
    // with version text "OXL_151". Later tests expect exactly these four names and addresses.
    void SetUp() override
    {
        AudioFixture::SetUp();
        addOutput(QStringLiteral("Versterker oud"), 2, 30, ver(131));     // vu_230
        addOutput(QStringLiteral("Versterker nieuw"), 2, 31, ver(134));   // vu_233
        addOutput(QStringLiteral("Versterker 133"), 2, 32, ver(133));
        addOutput(QStringLiteral("Nuvo"), 3, 40, QStringLiteral("OXL_151"));
        w->Show();
    }
    // Selects an amplifier that has no record and lets the window create it.
    void selectNew(const QString& naam)
    {
        // The Yes answer is queued before the name is typed, so the question about creating the
        // missing record is answered with Yes.
        ui->answers = {ui::Yes};
        selectAmplifier(naam);
        // An ASSERT inside a void helper returns from the helper only, so a failure here is
        // reported but the calling test carries on.
        ASSERT_EQ(read("muziek.dbf").size() > 0, true);
        // Clearing the messages leaves later checks with only the messages that their own steps
        // produce.
        ui->messages.clear();
    }
};

TEST_F(AmplifierWindow, OlderAmplifierWithDefaultsSendsSixteenWords)
{
    selectNew(QStringLiteral("Versterker oud"));
    EXPECT_TRUE(w->prog_muziek->isVisibleTo(w));
    EXPECT_FALSE(w->vk1->isVisibleTo(w->Kanaal1)) << "rows 131, 132 hide the relay fields";
    sent();
    w->prog_muziekClick();
    const QByteArray got = sent();
    // 96 bytes is 4 groups of 24 bytes, and each group is four 6-byte words, which makes 16 words
    // in all.
    ASSERT_EQ(got.size(), 96);
    for (int n = 0; n < 4; ++n) {
        // l is the fifth byte of a group's first word and rises by one in each following word. For
        // n = 0 the words carry 2, 3, 4 and 5, and for n = 3 they carry 14 to 17, so the 16 words
        // cover 2 to 17.
        const int l = 2 + 4 * n;
        QByteArray want = hex("1EF2 2D0A") + char(l) + '\0' + hex("1EF2 1880") + char(l + 1) + '\0' +
                          hex("1EF2 A067") + char(l + 2) + '\0' + hex("1EF2 7700") + char(l + 3) + '\0';
        // Comparing one 24-byte group at a time lets a failure point to its group. The spaced hex
        // keeps the difference readable.
        EXPECT_EQ(got.mid(24 * n, 24).toHex(' '), want.toHex(' '));
    }
    // The failure text joins all message texts, so any unexpected message is shown.
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
}

TEST_F(AmplifierWindow, NewerAmplifierProgramsItsRelayWords)
{
    selectNew(QStringLiteral("Versterker nieuw"));
    const QJsonObject rec = read("muziek.dbf")[0].toObject();
    EXPECT_EQ(rec["GV1"].toString(), "0") << "a newer amplifier's record carries its relay fields";
    EXPECT_EQ(rec["TV4"].toString(), "0");
    EXPECT_TRUE(w->vk1->isVisibleTo(w->Kanaal1));
    w->gk1->setText("3");
    w->ak1->setText("12");
    sent();
    w->prog_muziekClick();
    const QByteArray got = sent();
    // 144 bytes is 24 words of 6 bytes, eight more than the 96 an older amplifier sends.
    ASSERT_EQ(got.size(), 144);
    // The offset 24 and length 12 take the first two words of the second group.
    EXPECT_EQ(got.mid(24, 12).toHex(' '), hex("1FF2 0C03 0600 1FF2 0000 0700").toHex(' '));
    rec.isEmpty();
    EXPECT_EQ(read("muziek.dbf")[0].toObject()["AV1"].toString(), "12") << "programming saves first";

    // Row 133 shows the relay fields but is programmed the older way.
    selectNew(QStringLiteral("Versterker 133"));
    EXPECT_TRUE(w->vk1->isVisibleTo(w->Kanaal1));
    w->prog_muziekClick();
    EXPECT_EQ(sent().size(), 96);
}

TEST_F(AmplifierWindow, RefusedSettingsSendAndStoreNothing)
{
    selectNew(QStringLiteral("Versterker nieuw"));
    const auto before = snapshot();
    struct Case { QLineEdit* edit; QString text; QString message; };
    // The cases cover a value above its range, an empty field, non-numeric text and an address
    // above 255, one case on each channel.
    const Case cases[] = {
        {w->Edit6, "70", "Kanaal 2, Max volume: een waarde van 0 tot 63."},
        {w->Edit31, "", "Kanaal 4, Start treble: een waarde van 112 tot 127."},
        {w->Edit4, "abc", "Kanaal 1, Uitgang Links: een waarde van 128 tot 159."},
        {w->ak3, "300", "Kanaal 3, Set/Reset actie: het adres moet een getal van 0 tot 255 zijn."},
    };
    sent();
    for (const Case& c : cases) {
        // The original text is put back at the end of each pass, so each case has exactly one
        // invalid field.
        const QString keep = c.edit->text();
        c.edit->setText(c.text);
        // An edit that moved its track bar is rewritten; set the refused text without the bar.
        if (c.edit == w->Edit6) {
            w->vm2->blockSignals(true);
            // Position 0 is the end that stands for 63. In EditAndTrackBarFollowEachOther, typing
            // 70 moved vi1 to 0 and rewrote the edit to 63. With vm2 already at 0 and its signals
            // blocked, the second setText keeps "70".
            w->vm2->setValue(0);
            w->vm2->blockSignals(false);
            c.edit->setText(c.text);
        }
        ui->messages.clear();
        w->prog_muziekClick();
        w->bewarenClick();
        // Programming and saving each refuse with the same text, so the list holds that message
        // twice.
        EXPECT_EQ(ui->texts(), (QStringList{c.message, c.message}));
        c.edit->setText(keep);
    }
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(AmplifierWindow, EditAndTrackBarFollowEachOther)
{
    selectNew(QStringLiteral("Versterker oud"));
    // Track bar position 18 shows 45 in the edit.
    w->vi1->setValue(18);
    EXPECT_EQ(w->Edit1->text(), "45");
    // The edit 8 puts vin1 at position 2.
    w->Edit3->setText("8");
    EXPECT_EQ(w->vin1->value(), 2);
    // A value with no position leaves the bar where it was and keeps the typed text.
    w->Edit3->setText("12");
    EXPECT_EQ(w->vin1->value(), 2) << "IV 12 has no position";
    EXPECT_EQ(w->Edit3->text(), "12");
    // The edit 104 puts sb1 at position 15.
    w->Edit21->setText("104");
    EXPECT_EQ(w->sb1->value(), 15);
    w->Edit21->setText("");
    EXPECT_EQ(w->sb1->value(), 15) << "no number: the track bar stays";
    w->vi1->setValue(5);
    w->Edit1->setText("70");
    EXPECT_EQ(w->vi1->value(), 0);
    EXPECT_EQ(w->Edit1->text(), "63") << "the track bar at its end rewrites the edit";
    // With vi1 now at its end, setting 70 again moves nothing, so nothing rewrites the edit.
    w->Edit1->setText("70");
    EXPECT_EQ(w->Edit1->text(), "70") << "the track bar already at its end";

    // Copy, paste, and paste before anything was copied on a fresh run.
    w->basisClick();
    w->Kopierenversterkerparameters1Click();
    w->Edit1->setText("1");
    w->Edit31->setText("113");
    // The pasted 45 and 119 match the defaults VH1 and TS4 checked in Selections. The copy
    // therefore held the values that basisClick left, not the 1 and 113 typed afterwards.
    w->Plakkenversterkerparameters1Click();
    EXPECT_EQ(w->Edit1->text(), "45");
    EXPECT_EQ(w->Edit31->text(), "119");
}

TEST_F(AmplifierWindow, PasteWithNothingCopiedDoesNothing)
{
    selectNew(QStringLiteral("Versterker oud"));
    w->Edit5->setText("33");
    w->Plakkenversterkerparameters1Click();
    EXPECT_EQ(w->Edit5->text(), "33");
}

TEST_F(AmplifierWindow, Selections)
{
    // None: Yes appends the record with its defaults.
    ui->answers = {ui::Yes};
    selectAmplifier(QStringLiteral("Versterker oud"));
    // The question joins its two sentences with "\r".
    EXPECT_EQ(ui->texts(), QStringList{"De versterker zit niet in de database.\rMag de software hem aanmaken??"});
    QJsonArray recs = read("muziek.dbf");
    ASSERT_EQ(recs.size(), 1);
    QJsonObject r = recs[0].toObject();
    // Name, group and address come from the output row. Channel names default to "Kanaal n", and
    // DNAAM stays empty.
    EXPECT_EQ(r["PRINTNAAM"].toString(), "Versterker oud");
    EXPECT_EQ(r["GR"].toString(), "2");
    EXPECT_EQ(r["AD"].toString(), "30");
    EXPECT_EQ(r["VH1"].toInt(), 45);
    EXPECT_EQ(r["TS4"].toInt(), 119);
    EXPECT_EQ(r["TK3"].toString(), "Kanaal 3");
    EXPECT_EQ(r["DNAAM"].toString(), "");

    // One record: loaded, asked nothing.
    ui->messages.clear();
    // The Nuvo row carries "OXL_151", not an amplifier version. Selecting it asks nothing and
    // hides the programming button.
    selectAmplifier(QStringLiteral("Nuvo"));
    EXPECT_TRUE(ui->messages.isEmpty()) << "a gateway is never offered a record";
    EXPECT_FALSE(w->prog_muziek->isVisibleTo(w));
    selectAmplifier(QStringLiteral("Versterker oud"));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(w->Edit2->text(), "10");

    // Two records: the second shows, saving overwrites both.
    TTable* t = w->Table1;
    // The second record has the same name, VH1 20 and no VM1. Once it is shown, Edit1 reads 20 and
    // Edit2 reads 0.
    t->AppendRecords({{{QStringLiteral("Printnaam"), QStringLiteral("Versterker oud")},
                       {QStringLiteral("GR"), QStringLiteral("2")},
                       {QStringLiteral("AD"), QStringLiteral("30")},
                       {QStringLiteral("VH1"), 20}}});
    selectAmplifier(QStringLiteral("Nuvo"));
    selectAmplifier(QStringLiteral("Versterker oud"));
    EXPECT_EQ(w->Edit1->text(), "20");
    EXPECT_EQ(w->Edit2->text(), "0");
    w->basisClick();
    w->Edit1->setText("50");
    // After basisClick and Edit1 set to 50, saving writes the same values to both records. The
    // second record's missing VM1 becomes 10 as well.
    EXPECT_TRUE(w->bewarenClick());
    recs = read("muziek.dbf");
    ASSERT_EQ(recs.size(), 2);
    for (const auto& v : recs) {
        EXPECT_EQ(v.toObject()["VH1"].toInt(), 50);
        EXPECT_EQ(v.toObject()["VM1"].toInt(), 10);
    }

    // An unknown name: nothing of the previous amplifier stays to be saved or programmed.
    ui->messages.clear();
    const auto before = snapshot();
    // An unknown name clears the group, address and version fields and hides the channel settings.
    selectAmplifier(QStringLiteral("Bestaat niet"));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(w->groepverst->text().isEmpty());
    EXPECT_TRUE(w->adresverst->text().isEmpty());
    EXPECT_TRUE(w->v_verst->text().isEmpty());
    EXPECT_FALSE(w->kanaalinstellingen->isVisibleTo(w));
    w->bewarenClick();
    w->prog_muziekClick();
    w->Button21Click();
    // Saving, programming and the Button21 test key each refuse with the same message, so it
    // appears three times. Nothing is sent and no file changes.
    EXPECT_EQ(ui->texts(), QStringList(3, QStringLiteral("Kies eerst een versterker uit de lijst.")));
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(AmplifierWindow, LongNameIsOneRecord)
{
    const QString longName = QStringLiteral("Versterker met een heel lange n");   // 31 characters
    ASSERT_EQ(longName.size(), 31);
    addOutput(longName, 2, 40, ver(131));
    // Two Yes answers are queued, but only one question may be asked. The reselection must find
    // the record that the first selection created.
    ui->answers = {ui::Yes, ui::Yes};
    selectAmplifier(longName);
    selectAmplifier(QStringLiteral("Nuvo"));
    selectAmplifier(longName);
    EXPECT_EQ(ui->texts().size(), 1) << "the second selection finds the record";
    EXPECT_EQ(read("muziek.dbf").size(), 1);
    EXPECT_EQ(w->adresverst->text(), "40");
}

TEST_F(AmplifierWindow, SavingWithoutRecordSaysSo)
{
    // With No, the record is never made. Saving then reports its absence, and muziek.dbf stays
    // empty.
    ui->answers = {ui::No};
    selectAmplifier(QStringLiteral("Versterker oud"));
    ui->messages.clear();
    w->basisClick();
    w->bewarenClick();
    EXPECT_EQ(ui->texts(), QStringList{"De versterker zit niet in de database."});
    EXPECT_TRUE(read("muziek.dbf").isEmpty());
}

TEST_F(AmplifierWindow, TestKeys)
{
    selectNew(QStringLiteral("Versterker oud"));
    sent();
    w->Button21->click();
    EXPECT_EQ(sent().toHex(' '), hex("3F45 1ED2").toHex(' '));
    // A press and release on Button24 produce two identical 4-byte words.
    QTest::mousePress(w->Button24, Qt::LeftButton);
    QTest::mouseRelease(w->Button24, Qt::LeftButton);
    EXPECT_EQ(sent().toHex(' '), hex("1044 1ED2 1044 1ED2").toHex(' '));
    w->versiem->click();
    EXPECT_EQ(sent().toHex(' '), hex("0FE0 1ED2").toHex(' '));
    w->cold_resClick();
    w->Button4Click();
    EXPECT_EQ(sent().toHex(' '), hex("10E0 1ED2 1844 1ED2").toHex(' '));

    // Group out of range: refused, nothing sent.
    w->groepverst->setText("16");
    ui->messages.clear();
    w->Button18Click();
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(AmplifierWindow, RelayTargetThroughThePicker)
{
    selectNew(QStringLiteral("Versterker nieuw"));
    addOutput(QStringLiteral("Lamp keuken"), 3, 12, QStringLiteral("Y_1.1"));
    // The picker is activated once before the double click opens it with kiescode 114 for channel
    // 2.
    forms().kiesuitgang->FormActivate();
    w->vk2DblClick();
    Tkiesuitgang* k = forms().kiesuitgang;
    EXPECT_EQ(k->kiescode, 114);
    EXPECT_TRUE(k->isVisible());
    k->alleuitgangenladenClick();
    // The line names the output as group, address, name and version, separated by a comma and two
    // spaces, as the picker lists it.
    ASSERT_TRUE(k->choose(QStringLiteral("3,  12,  Lamp keuken,  Y_1.1")));
    EXPECT_EQ(w->vk2->text(), "Lamp keuken");
    EXPECT_EQ(w->gk2->text(), "3");
    EXPECT_EQ(w->ak2->text(), "12");
    EXPECT_TRUE(w->vk1->text() == "0" || w->vk1->text().isEmpty());

    // Codes 113..116 each fill their own channel; a request made for another amplifier is refused.
    for (int c = 0; c < 4; ++c) {
        QLineEdit* vk[] = {w->vk1, w->vk2, w->vk3, w->vk4};
        vk[c]->clear();
        // Member-function pointers let one loop body drive all four double clicks, with codes 113
        // to 116 in channel order.
        const QList<void (Tdisplay_muziek::*)()> picks{&Tdisplay_muziek::vk1DblClick, &Tdisplay_muziek::vk2DblClick,
                                                       &Tdisplay_muziek::vk3DblClick, &Tdisplay_muziek::vk4DblClick};
        (w->*picks[c])();
        EXPECT_EQ(k->kiescode, 113 + c);
        k->alleuitgangenladenClick();
        ASSERT_TRUE(k->choose(QStringLiteral("3,  12,  Lamp keuken,  Y_1.1")));
        EXPECT_EQ(vk[c]->text(), "Lamp keuken");
    }
    // A request is opened for channel 3 of the newer amplifier. Another amplifier is then selected
    // before the choice, so the choice must not land in vk3.
    w->vk3->clear();
    w->vk3DblClick();
    ui->answers = {ui::Yes};
    selectAmplifier(QStringLiteral("Versterker oud"));
    ui->messages.clear();
    k->alleuitgangenladenClick();
    k->choose(QStringLiteral("3,  12,  Lamp keuken,  Y_1.1"));
    EXPECT_TRUE(w->vk3->text().isEmpty() || w->vk3->text() == "0") << "the window shows another amplifier now";
}

TEST_F(AmplifierWindow, StartMenuAndAddressDatabaseOpenTheWindows)
{
    w->hide();
    QTest::mouseClick(m->Label27, Qt::LeftButton);
    QTest::mouseClick(m->Label19, Qt::LeftButton);
    QTest::mouseClick(m->Label33, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(forms().nuvo->isVisible());
    EXPECT_TRUE(forms().ARTSND->isVisible());
    // Only the Nuvo output exists when the window activates. "Nuvo zone 2" is added afterwards.
    EXPECT_EQ(forms().nuvo->zoekprint->count(), 1) << "activation lists the gateways";
    forms().nuvo->hide();
    addOutput(QStringLiteral("Nuvo zone 2"), 3, 41, QStringLiteral("OXL"));
    // A double click on a gateway row of the address database selects it in its window.
    Tproout* p = forms().proout;
    p->Show();
    out->setRecNo(4);
    ui->messages.clear();
    p->DBGrid1DblClick();
    EXPECT_TRUE(forms().nuvo->isVisible());
    EXPECT_EQ(forms().nuvo->zoekprint->currentText(), "Nuvo");
    // 40 is the address of the Nuvo output added in SetUp.
    EXPECT_EQ(forms().nuvo->tc_adr->text(), "40");
    EXPECT_EQ(forms().nuvo->Edit2->text(), "Nuvo zone 2");
}

TEST_F(AmplifierWindow, ExpertModeAndViews)
{
    // The parameter panel starts hidden. Each expertmodeClick toggles it together with the
    // database view.
    EXPECT_FALSE(w->param->isVisibleTo(w));
    w->expertmodeClick();
    EXPECT_TRUE(w->param->isVisibleTo(w));
    EXPECT_TRUE(w->database->isVisibleTo(w));
    w->expertmodeClick();
    EXPECT_FALSE(w->param->isVisibleTo(w));
    selectNew(QStringLiteral("Versterker oud"));
    w->kan3->click();
    EXPECT_TRUE(w->kanaal3->isVisibleTo(w));
    EXPECT_FALSE(w->Kanaal1->isVisibleTo(w));
    // Choosing from the amplifier list hides the channel panel and GroupBox1.
    w->zoekversterkerClick();
    EXPECT_FALSE(w->kanaal3->isVisibleTo(w));
    EXPECT_FALSE(w->GroupBox1->isVisibleTo(w));

    // Two activations list every name once.
    w->FormActivate();
    w->FormActivate();
    // Four is the number of outputs added in SetUp. A second activation must not list them again.
    EXPECT_EQ(w->zoekversterker->count(), 4);
}

} // namespace
} // namespace audiotest

namespace audiotest {
namespace {

TEST_F(AmplifierWindow, TheModuleRowDecidesGroupAndAddress)
{
    // A record left with an old address (the module was moved without its record).
    w->Table1->AppendRecords({{{QStringLiteral("Printnaam"), QStringLiteral("Versterker oud")},
                               {QStringLiteral("GR"), QStringLiteral("5")},
                               {QStringLiteral("AD"), QStringLiteral("99")},
                               {QStringLiteral("VH1"), 45}}});
    selectAmplifier(QStringLiteral("Versterker oud"));
    EXPECT_EQ(w->groepverst->text(), "2");
    EXPECT_EQ(w->adresverst->text(), "30");
    // Group and address follow the output row, while VH1 still comes from the record.
    EXPECT_EQ(w->Edit1->text(), "45");
}

} // namespace
} // namespace audiotest

#include "modules/reprog_output.h"
#include "modules/verwijderadres.h"

namespace audiotest {
namespace {

TEST_F(AmplifierWindow, ReaddressAndDeleteRequests)
{
    selectNew(QStringLiteral("Versterker oud"));
    Treprog_output* r = forms().reprog_output;
    QString shownTag;
    // The callback records the tag that the readdressing dialog holds when it is shown modally,
    // and returns 0 without running the dialog.
    ui->onModal = [&](QWidget* wdg) {
        if (wdg == r)
            shownTag = r->terugsoort;
        return 0;
    };
    w->Wijzigversterker2->trigger();
    // The readdressing request carries the tag "mmod" along with the amplifier's name, address and
    // version.
    EXPECT_EQ(shownTag, "mmod");
    EXPECT_EQ(r->oudenaam, "Versterker oud");
    EXPECT_EQ(r->oudadres, "30");
    EXPECT_EQ(r->oudeversie, ver(131));
    Tverwijderadres* v = forms().verwijderadres;
    // Deleting passes the name and group to the delete window and hides this window.
    w->Wisversterker1Click();
    EXPECT_EQ(v->wisnaam, "Versterker oud");
    EXPECT_EQ(v->wisgroep, "2");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(v->isVisible());
}

} // namespace
} // namespace audiotest
