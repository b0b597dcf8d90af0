// The display format of gi_1.206-208, its editing tools and the two-line sensors.
#include "displays_fixture.h"

#include "modules/reprog_output.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace disptest;

// Creates two sensors in group 3, at addresses 40 and 12, and the display "Format" at group 1,
// address 22, version 83. It then selects that display, so each test starts with the display's
// created lines loaded into the regime controls.
class FormatTest : public DisplaysFixture {
public:
    void SetUp() override
    {
        DisplaysFixture::SetUp();
        create(QStringLiteral("Sensor living"), 3, 40, 71);
        create(QStringLiteral("Sensor hal"), 3, 12, 71);
        create(QStringLiteral("Format"), 1, 22, 83);
        selectDisplay(QStringLiteral("Format"));
    }
    // Cuts one six-byte telegram out of the captured wire bytes. The first telegram carries
    // actienr 2, so actienr 17 sits at bytes 6*(17-2)=90 to 95.
    QByteArray line(const QByteArray& w, int actienr) const { return w.mid(6 * (actienr - 2), 6); }
};

// A display made by create() comes with default lines, and selecting it fills the controls from
// them. The index of rt, rs, rdec, rinfo, rsch and r4d is the regime number.
TEST_F(FormatTest, NewDisplayLoadsItsCreatedLines)
{
    EXPECT_EQ(d->linkadr->text(), "3");
    EXPECT_EQ(d->linkgrp->text(), "0");
    EXPECT_EQ(d->zoeklink->currentText(), "");
    EXPECT_EQ(d->rt[3]->text(), "REGIME 3");
    EXPECT_EQ(d->rs[2]->text(), "22");
    EXPECT_EQ(d->rdec[1]->text(), ".");
    EXPECT_EQ(d->rinfo[1]->text(), "\u00B0C");
    EXPECT_EQ(d->rsch[4]->text(), ":");
    EXPECT_TRUE(d->r4d[5]->isChecked());
}

TEST_F(FormatTest, RegimeTwoInExpertMode)
{
    // The regime fields are edited in expert mode, so every change below depends on this click.
    d->ExpertmodeaanClick();
    ASSERT_TRUE(d->expertMode());
    d->rt[2]->setText("DAG");
    d->rs[2]->setText("20");
    d->rverw[2]->setChecked(true);
    d->r2d[2]->setChecked(true);
    // Checking "2 Digits" clears "4 Digits", and it also shows the Info(2) field.
    EXPECT_FALSE(d->r4d[2]->isChecked());
    EXPECT_FALSE(d->rinfo2[2]->isHidden());
    d->rinfo2[2]->setText("C");
    d->rl[2]->setEditText("Sensor living");
    // Choosing a sensor by name fills in that sensor's address from its created row, 40 for
    // "Sensor living".
    EXPECT_EQ(d->ra[2]->text(), "40");
    d->rt[1]->setText("REGIME 3");
    d->afw->setEditText("-1,5");
    d->rs[1]->setText("16,5");
    d->rl[3]->setEditText("Sensor hal");
    d->rt[4]->clear();
    ui->messages.clear();
    d->dprog->click();
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    QByteArray w = wire();
    // 588 bytes are 98 six-byte telegrams, so line() covers actienr 2 through 99 of this one save.
    ASSERT_EQ(w.size(), 588);
    // Regime 2 is written at actienr 17 to 28. The fifth byte of each telegram is its actienr,
    // 0x11 = 17 up to 0x1C = 28.
    const char* regime2[] = {"16 F1 44 41 11 00", "16 F1 47 FE 12 00", "16 F1 FE FE 13 00", "16 F1 FE FE 14 00",
                             "16 F1 28 02 15 00", "16 F1 28 B3 16 00", "16 F1 2E 43 17 00", "16 F1 27 43 18 00",
                             "16 F1 41 55 19 00", "16 F1 49 3A 1A 00", "16 F1 00 00 1B 00", "16 F1 00 00 1C 00"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(line(w, 17 + i).toHex(' '), hex(regime2[i]).toHex(' ')) << "line " << 17 + i;
    EXPECT_EQ(line(w, 2), hex("16 F1 03 B0 02 00")) << "the link is not saved by this format";
    EXPECT_EQ(line(w, 3).mid(2, 2), hex("03 02"));
    EXPECT_EQ(line(w, 8).mid(2, 2), hex("FE 33")) << "a blank of regime 1 is the display's blank";
    EXPECT_EQ(line(w, 9).mid(2, 2), hex("21 00"));
    EXPECT_EQ(line(w, 34).mid(2, 2), hex("0C B3"));
    for (int l = 41; l <= 44; ++l)
        EXPECT_EQ(line(w, l).mid(2, 2), hex("FE FE")) << "an empty name";
    // The same save also writes the display's rows in outlogic.dbf. Here the fourteenth row's
    // ACTUITGANG is checked.
    EXPECT_EQ(rowsOf("outlogic.dbf", "Format")[13]["ACTUITGANG"].toString(), "Res 1.1");

    // Info(2) emptied: the blank, never the old code.
    d->rinfo2[2]->clear();
    d->afw->setEditText("2");
    d->dprog->click();
    w = wire();
    EXPECT_EQ(line(w, 23).mid(2, 2), hex("2E FE"));
    EXPECT_EQ(line(w, 3).mid(2, 2), hex("04 01"));

    // Selecting another display and then coming back reloads the controls from the stored rows.
    // The checks below therefore read what the saves wrote, not what was typed.
    selectDisplay(QStringLiteral("Sensor living"));
    selectDisplay(QStringLiteral("Format"));
    // The offset comes back with its sign, "+2".
    EXPECT_EQ(d->afw->currentText(), "+2");
    // The regime name is stored padded to eight characters.
    EXPECT_EQ(d->rt[2]->text(), "DAG     ");
    EXPECT_TRUE(d->r2d[2]->isChecked());
    EXPECT_FALSE(d->rinfo2[2]->isHidden());
    EXPECT_EQ(d->rs[1]->text(), "16,5");
    // Regime 3's sensor, "Sensor hal", comes back as group 3, address 12.
    EXPECT_EQ(d->rg[3]->text(), "3");
    EXPECT_EQ(d->ra[3]->text(), "12");
}

// Each case puts one value out of range. The save must then leave every file byte for byte as it
// was, send nothing, and show one message that names the field.
TEST_F(FormatTest, RefusalsWriteAndSendNothing)
{
    d->ExpertmodeaanClick();
    struct Case { const char* name; std::function<void(Tdisplay_mod*)> set; const char* says; };
    const QList<Case> cases{
        {"sensor group 16", [](Tdisplay_mod* w) { w->rg[2]->setText("16"); }, "Groep sensor regime 2"},
        {"sensor address 256", [](Tdisplay_mod* w) { w->ra[5]->setText("256"); }, "Adres sensor regime 5"},
        {"set point", [](Tdisplay_mod* w) { w->rs[1]->setText("abc"); }, "Streefwaarde regime 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reselecting reloads the stored lines, so each case starts with only its own bad value.
        selectDisplay(QStringLiteral("Format"));
        c.set(d);
        const auto before = files();
        ui->messages.clear();
        d->dprog->click();
        EXPECT_EQ(files(), before);
        EXPECT_TRUE(wire().isEmpty());
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].text.contains(QString::fromLatin1(c.says))) << ui->messages[0].text.toStdString();
    }
}

TEST_F(FormatTest, CopyPasteAndBaseValues)
{
    d->ExpertmodeaanClick();
    // Paste before any copy empties the fields and leaves the boxes.
    d->pageClick(2);
    // Page n shows regime n-1 and page 1 is the link, so pasting on page 2 acts on index 1.
    d->plakClick();
    EXPECT_EQ(d->rdec[1]->text(), "");
    EXPECT_EQ(d->rl[1]->currentText(), "");
    EXPECT_TRUE(d->r4d[1]->isChecked());

    d->rdec[1]->setText("1");
    // "Kopie" copies the regime on the shown page. A later copy replaces the earlier one.
    d->KopieClick();                                  // R1 with 4 digits
    d->pageClick(4);
    d->rdec[3]->setText("3");
    d->r2d[3]->setChecked(true);
    d->KopieClick();                                  // R3 with 2 digits
    d->pageClick(3);
    // Page 3, regime 2, receives the latest copy: regime 3 with decimal "3" and 2 digits.
    d->plakClick();
    EXPECT_EQ(d->rdec[2]->text(), "3");
    EXPECT_TRUE(d->r2d[2]->isChecked());
    d->pageClick(2);
    d->KopieClick();
    d->pageClick(5);
    d->r2d[4]->setChecked(true);
    // Regime 1's copy carries "4 Digits", so the paste clears the "2 Digits" box that was set on
    // regime 4.
    d->plakClick();
    EXPECT_TRUE(d->r4d[4]->isChecked());
    EXPECT_FALSE(d->r2d[4]->isChecked());

    // Base values on R2 only; nothing on "Link".
    d->pageClick(3);
    // Base values reset only the shown regime, here regime 2: decimal ".", 4 digits and Info(2)
    // hidden. Regime 3 keeps its "3".
    d->basisClick();
    EXPECT_EQ(d->rdec[2]->text(), ".");
    EXPECT_TRUE(d->r4d[2]->isChecked());
    EXPECT_TRUE(d->rinfo2[2]->isHidden());
    EXPECT_EQ(d->rdec[3]->text(), "3");
    d->pageClick(1);
    d->rdec[1]->setText("x");
    d->basisClick();
    EXPECT_EQ(d->rdec[1]->text(), "x");

    // "2 Digits" of regime 1 shows its own Info(2) only.
    d->r2d[1]->setChecked(true);
    EXPECT_FALSE(d->info2[1]->isHidden());
    EXPECT_EQ(d->info2[1]->objectName(), "info12");
    // Every other regime's Info(2) is shown or hidden by that regime's own "2 Digits" box.
    for (int n = 2; n <= 5; ++n)
        EXPECT_EQ(d->info2[n]->isHidden(), !d->r2d[n]->isChecked()) << n;
}

// Outside expert mode, regimes 2 and 3 get the same decimal value. After the save, only the regime
// on the shown page, page 3 or regime 2, is sent with a reset value. Regime 3 goes out as typed.
TEST_F(FormatTest, SaveOutsideExpertModeResetsThePageOnDisplayOnly)
{
    d->rdec[2]->setText(",");
    d->rdec[3]->setText(",");
    d->pageClick(3);
    d->dprog->click();
    const QByteArray w = wire();
    EXPECT_EQ(line(w, 23).mid(2, 1), hex("2E")) << "R2 was on display";
    EXPECT_EQ(line(w, 35).mid(2, 1), hex("2C"));
}

TEST_F(FormatTest, RegimeSensorNameOnTwoRowsTakesTheLater)
{
    // create() gives "Tweemaal" a conf_lamp row at group 4, address 60. A second row with the same
    // name is then appended at group 5, address 61. Choosing the name must take the values of the
    // later row.
    create(QStringLiteral("Tweemaal"), 4, 60, 71);
    TTable* o = forms().conf_lamp->Table1;
    o->Append();
    o->FieldByName("Naammodule").setAsString("Tweemaal");
    o->FieldByName("Groep").setAsInteger(5);
    o->FieldByName("Adres").setAsInteger(61);
    o->Post();
    d->rl[3]->setEditText("Tweemaal");
    EXPECT_EQ(d->rg[3]->text(), "5");
    EXPECT_EQ(d->ra[3]->text(), "61");
}

TEST_F(FormatTest, WijzigDisplayHandsOverTheDisplay)
{
    Treprog_output* r = forms().reprog_output;
    int shown = 0;
    // Catches modal windows without running them and counts how often the reprogram window is one
    // of them.
    ui->onModal = [&](QWidget* w) {
        shown += w == r;
        return 0;
    };
    // The display's name, address, group and version string are handed to the reprogram window,
    // with "t_disp" as the kind to return to.
    d->WijzigdispClick();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(r->oudenaam, "Format");
    EXPECT_EQ(r->oudadres, "22");
    EXPECT_EQ(r->oudgroep, "1");
    EXPECT_EQ(r->oudeversie, ver(83));
    EXPECT_EQ(r->terugsoort, "t_disp");
    // No sensor selected: a message, no dialog.
    ui->messages.clear();
    d->WijzigsensClick();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ui->messages.size(), 1);
}

TEST_F(FormatTest, TwoLineSensor)
{
    // A version-68 sensor, group 2, address 40, whose save sends two six-byte telegrams.
    create(QStringLiteral("Twee"), 2, 40, 68);
    selectSensor(QStringLiteral("Twee"));
    d->lgrp[0][1]->setText("3");
    d->ladr[0][1]->setText("12");
    d->lfct[0][1]->setEditText("Toggle");
    d->v_herh->setEditText("100");
    d->v_delta->setText("2");
    ui->messages.clear();
    d->bewaren->click();
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    EXPECT_EQ(wire().toHex(' '), hex("28 F0 0C 03 80 20 28 F0 64 02 80 21").toHex(' '));
    EXPECT_EQ(rowsOf("inputs.dbf", "Twee")[0]["FUNCTIE"].toString(), "") << "vaf1 is not stored";
    d->v_herh->setEditText("0");
    d->v_delta->setText("0");
    d->bewaren->click();
    // Bytes 8 and 9 are the data bytes of the second telegram. With a repeat of 100 and a delta of
    // 2 they were 64 02.
    EXPECT_EQ(wire().mid(8, 2), hex("C8 01"));
    d->v_herh->setEditText("100");
    d->v_delta->setText("2");
    d->bewaren->click();
    (void)wire();
    // The repeat is changed to 7 but not saved. Reselecting restores the stored 100.
    d->v_herh->setEditText("7");
    selectSensor(QStringLiteral("Twee"));
    EXPECT_EQ(d->v_herh->currentText(), "100");
    EXPECT_EQ(d->v_delta->text(), "2");
    // A delta beyond the N2 field is refused.
    d->v_delta->setText("100");
    const auto before = files();
    ui->messages.clear();
    d->bewaren->click();
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(wire().isEmpty());
    EXPECT_EQ(ui->messages.size(), 1);
}

} // namespace

namespace {

using namespace disptest;

// findChild searches the whole window by object name. Each of the five regimes must have all
// fifteen names.
TEST_F(DisplaysFixture, RegimeControlsCarryTheirNames)
{
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const QString k = QString::number(n);
        for (const QString& name : {"rt" + k, "rs" + k, "r" + k + "verw", "r" + k + "koel", "r" + k + "2d", "r" + k + "4d",
                                    "r" + k + "dec", "r" + k + "info", "r" + k + "info2", "info" + k + "1", "info" + k + "2",
                                    "rl" + k, "rg" + k, "ra" + k, "str" + k})
            EXPECT_NE(d->findChild<QWidget*>(name), nullptr) << name.toStdString();
    }
    // These five controls are checked by their exact object names as they stand.
    EXPECT_NE(d->findChild<QWidget*>("avtiveer1"), nullptr);
    EXPECT_NE(d->findChild<QWidget*>("Reg3"), nullptr);
    EXPECT_NE(d->findChild<QWidget*>("ku6act"), nullptr);
    EXPECT_NE(d->findChild<QWidget*>("vat1"), nullptr);
    EXPECT_NE(d->findChild<QWidget*>("kuf6"), nullptr);
}

} // namespace
