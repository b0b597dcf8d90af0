// The thermostat window: selection by version, the display and sensor tests on the wire, and the
// saves of the push-button displays (gi_1.201-204) and of gi_1.205 into the tables and the module.
#include "displays_fixture.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

using namespace disptest;

class ThermostatTest : public DisplaysFixture {
public:
    // Display 1/21 (gi_1.205) linked to sensor 3/40 (qa_1.178, kept in outlogic.dbf).
    void twoModules()
    {
        create(QStringLiteral("Sensor living"), 3, 40, 71);
        create(QStringLiteral("Display living"), 1, 21, 82);
    }
    // Collects a combo box's item texts in order, so a whole list can be compared at once.
    QStringList items(QComboBox* c) const
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
};

TEST_F(ThermostatTest, TestsReachTheGateway)
{
    // Before any selection: address 0 of group 0.
    d->d_instelling->click();
    // With no module selected, the test goes to group 0, address 0.
    EXPECT_EQ(wire(), hex("03 E0 00 D0"));

    twoModules();
    selectDisplay(QStringLiteral("Display living"));
    selectSensor(QStringLiteral("Sensor living"));
    ui->messages.clear();
    // Each case acts on a button of the display or sensor tests. In the expected bytes, 0x15 is
    // the display's address 21 and 0x28 is the sensor's address 40. An empty byte string marks a
    // refused input.
    struct Case { const char* name; std::function<void(Tdisplay_mod*)> act; const char* bytes; };
    const QList<Case> cases{
        {"Regime 3", [](Tdisplay_mod* w) { w->str[3]->click(); }, "11 E0 15 D1"},
        {"Test Regime 5", [](Tdisplay_mod* w) { w->activeer[5]->click(); }, "13 E0 15 D1"},
        {"Test streefwaarde 21", [](Tdisplay_mod* w) { w->d_startw->setText("21"); w->d_setstart->click(); }, "2A 70 0C E0 15 D1"},
        {"Koude reset", [](Tdisplay_mod* w) { w->dkr->click(); }, "10 E0 15 D1"},
        {"Versie", [](Tdisplay_mod* w) { w->dver->click(); }, "0F E0 15 D1"},
        {"+1", [](Tdisplay_mod* w) { w->Een_hoger->click(); }, "05 E0 15 D1"},
        {"Status", [](Tdisplay_mod* w) { w->stat->click(); }, "28 53"},
        {"Sensor streefwaarde 20", [](Tdisplay_mod* w) { w->streef_start->setText("20"); w->streef->click(); }, "28 E0 28 B3"},
        {"Sensor koude reset", [](Tdisplay_mod* w) { w->skr->click(); }, "10 E0 28 D3"},
        {"d_startw 46", [](Tdisplay_mod* w) { w->d_startw->setText("46"); w->d_setstart->click(); }, ""},
        {"streef_start 0", [](Tdisplay_mod* w) { w->streef_start->setText("0"); w->streef->click(); }, ""},
        {"group 16", [](Tdisplay_mod* w) { w->d_grp->setText("16"); w->dver->click(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui->messages.clear();
        c.act(d);
        // Comparing hex text instead of raw bytes makes a failure print readable bytes.
        EXPECT_EQ(wire().toHex(' '), hex(c.bytes).toHex(' '));
        // A refusal sends nothing and shows one message; a sent test shows none.
        EXPECT_EQ(ui->messages.size(), QByteArray(c.bytes).isEmpty() ? 1 : 0);
    }
}

// Four sensors (versions 68..72), three displays (78, 82, 83) and one relay. Only the sensors and
// the displays may appear in the window's lists.
TEST_F(ThermostatTest, SelectionByVersion)
{
    create(QStringLiteral("S68"), 3, 1, 68);
    create(QStringLiteral("S69"), 3, 2, 69);
    create(QStringLiteral("S70"), 3, 3, 70);
    create(QStringLiteral("S72"), 3, 4, 72);
    create(QStringLiteral("D78"), 1, 1, 78);
    create(QStringLiteral("D82"), 1, 2, 82);
    create(QStringLiteral("D83"), 1, 3, 83);
    create(QStringLiteral("Relais"), 2, 2, 35);
    d->FormActivate();
    const QStringList sensors{"S68", "S69", "S70", "S72"};
    // The relay of version 35 is left out, and the sensors keep their creation order in all three
    // sensor lists.
    EXPECT_EQ(items(d->zoekthermo), sensors);
    EXPECT_EQ(items(d->zoeklink), sensors);
    EXPECT_EQ(items(d->rl[3]), sensors);
    EXPECT_EQ(items(d->zoekprint), (QStringList{"D78", "D82", "D83"}));
    EXPECT_EQ(items(d->afw).size(), 13);
    EXPECT_EQ(d->dispparam->currentIndex(), 1) << "opens on \"Link\"";

    // Version 82 disables rdec[2] and rl[5], and version 83 enables them. Version 78, a
    // push-button display, keeps only tabs 0 and 1.
    d->zoekprint->setEditText(QStringLiteral("D82"));
    EXPECT_EQ(d->d_versie->text(), ver(82));
    EXPECT_FALSE(d->rdec[2]->isEnabled());
    EXPECT_FALSE(d->rl[5]->isEnabled());
    d->zoekprint->setEditText(QStringLiteral("D83"));
    EXPECT_TRUE(d->rdec[2]->isEnabled());
    EXPECT_TRUE(d->rl[5]->isEnabled());
    d->zoekprint->setEditText(QStringLiteral("D78"));
    EXPECT_FALSE(d->Panel3->isHidden());
    EXPECT_TRUE(d->dispparam->isTabVisible(0));
    EXPECT_TRUE(d->dispparam->isTabVisible(1)) << "the link, which Bewaren stores, stays reachable";
    for (int i = 2; i < 7; ++i)
        EXPECT_FALSE(d->dispparam->isTabVisible(i)) << i;

    // Typing letter by letter asks nothing and loads nothing.
    ui->messages.clear();
    // The edit is emptied first so that "D", "D8" and "D82" arrive as three separate changes. The
    // prefixes ask nothing. The complete "D82" loads D82, whose address 2 is what d_adr shows.
    d->zoekprint->setEditText(QString());
    for (const char* s : {"D", "D8", "D82"})
        d->zoekprint->setEditText(QString::fromLatin1(s));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(d->d_adr->text(), "2");

    // Panels by sensor version.
    d->zoekthermo->setEditText(QStringLiteral("S68"));
    EXPECT_FALSE(d->Panel4->isHidden());
    EXPECT_FALSE(d->Panel6->isHidden());
    EXPECT_FALSE(d->verwarmentabs->isTabVisible(1));
    d->zoekthermo->setEditText(QStringLiteral("S69"));
    EXPECT_TRUE(d->Panel4->isHidden());
    EXPECT_FALSE(d->Panel6->isHidden());
    EXPECT_FALSE(d->lact[2][2]->isEnabled());
    d->zoekthermo->setEditText(QStringLiteral("S70"));
    EXPECT_TRUE(d->Panel4->isHidden());
    EXPECT_TRUE(d->Panel5->isHidden());
    EXPECT_TRUE(d->Panel6->isHidden());
    EXPECT_TRUE(d->lact[2][2]->isEnabled());
}

TEST_F(ThermostatTest, NameOnTwoRowsTakesTheLater)
{
    // A second row named "Dubbel" is appended at 2/31. Selecting by name must take that later row,
    // not the one at 1/30.
    create(QStringLiteral("Dubbel"), 1, 30, 82);
    TTable* o = forms().conf_lamp->Table1;
    o->Append();
    o->FieldByName("Naammodule").setAsString("Dubbel");
    o->FieldByName("Groep").setAsInteger(2);
    o->FieldByName("Adres").setAsInteger(31);
    o->FieldByName("Versie").setAsString(ver(82));
    o->Post();
    selectDisplay(QStringLiteral("Dubbel"));
    EXPECT_EQ(d->d_adr->text(), "31");
    EXPECT_EQ(d->d_grp->text(), "2");
    EXPECT_EQ(d->dispnaam, "Dubbel");
    EXPECT_EQ(d->dispadres, "31");
}

// A push-button display (version 78 at 1/20) is linked to sensor "Temp" at 40. "Temp2" is chosen
// as the window's sensor, and its 41/3 ends up in outputs.dbf.
TEST_F(ThermostatTest, PushButtonDisplaySave)
{
    create(QStringLiteral("Temp"), 3, 40, 70);
    create(QStringLiteral("Temp2"), 3, 41, 70);
    create(QStringLiteral("Gang"), 1, 20, 78);
    selectDisplay(QStringLiteral("Gang"));
    EXPECT_EQ(d->afw->currentText(), "0");
    d->zoeklink->setEditText(QStringLiteral("Temp"));
    EXPECT_EQ(d->linkadr->text(), "40");
    // The deviation is typed with a decimal comma, as the installer does.
    d->afw->setEditText(QStringLiteral("-1,5"));
    selectSensor(QStringLiteral("Temp2"));
    ui->messages.clear();
    d->dprog->click();
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    // Five frames, each starting 14 F0 (0x14 is the display's address 20) and ending 80 10 .. 80
    // 14. The first frame carries the link to 0x28 = 40. The second frame carries the deviation
    // -1,5 as 03 02, which matches GROEP 2 and ADRES 3 in inputs.dbf.
    EXPECT_EQ(wire().toHex(' '),
              hex("14 F0 28 B3 82 10 14 F0 03 02 80 11 14 F0 00 00 80 12 14 F0 00 00 80 13 14 F0 00 00 80 14").toHex(' '));
    const QList<QJsonObject> lines = rowsOf("inputs.dbf", "Gang");
    ASSERT_EQ(lines.size(), 40);
    EXPECT_EQ(lines[0]["FUNCTIE"].toString(), "Techniek");
    EXPECT_EQ(lines[0]["FCTTEXT"].toInt(), 12);
    EXPECT_EQ(lines[0]["FLANK"].toString(), "Sluiten contact");
    EXPECT_EQ(lines[0]["IN_OUT"].toString(), "Ingang");
    EXPECT_EQ(lines[0]["UITGANG"].toString(), "Temp");
    EXPECT_EQ(lines[1]["GROEP"].toInt(), 2);
    EXPECT_EQ(lines[1]["ADRES"].toInt(), 3);
    // The stored text uses a decimal point, while the window uses a comma.
    EXPECT_EQ(lines[1]["UITGANG"].toString(), "afwijking -1.5");
    EXPECT_EQ(lines[1]["AAN_AF"].toInt(), 1);
    const QList<QJsonObject> row = rowsOf("outputs.dbf", "Gang");
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0]["RUBRIEK9"].toString(), "41");
    EXPECT_EQ(row[0]["RUBRIEK10"].toString(), "3");

    // A plus deviation loads with its sign and saves as it was.
    d->afw->setEditText(QStringLiteral("1,5"));
    d->dprog->click();
    (void)wire();
    selectDisplay(QStringLiteral("Temp"));
    selectDisplay(QStringLiteral("Gang"));
    EXPECT_EQ(d->afw->currentText(), "+1,5");
    EXPECT_EQ(d->zoeklink->currentText(), "Temp");
    d->dprog->click();
    EXPECT_EQ(wire().mid(6, 6), hex("14 F0 03 01 80 11"));
}

// A gi_1.205 display linked to the sensor: regime texts, set points and heating or cooling flags
// are sent as one block of 588 bytes, 98 frames of 6.
TEST_F(ThermostatTest, Gi205SaveProgramsTheBlockInThreeBursts)
{
    twoModules();
    selectDisplay(QStringLiteral("Display living"));
    // A block as created still shows the raw link group -176 and set point 0.
    EXPECT_EQ(d->linkgrp->text(), "-176") << "a block as created";
    EXPECT_EQ(d->rs[1]->text(), "0");
    d->zoeklink->setEditText(QStringLiteral("Sensor living"));
    d->afw->setEditText(QStringLiteral("-1,5"));
    // The character window that the double-click opens is scripted: it is cleared, N A C H T are
    // clicked and the text is sent.
    ui->onModal = [&](QWidget*) {
        Tasci* a = forms().asci;
        a->wisClick();
        for (const char* k : {"N", "A", "C", "H", "T"})
            a->findChild<QPushButton*>(k)->click();
        a->zendClick();
        return 0;
    };
    d->rtDblClick(1);
    // The script is cleared again so that no later modal dialog runs it.
    ui->onModal = nullptr;
    d->rs[1]->setText(QStringLiteral("16,5"));
    d->rverw[1]->setChecked(true);
    d->rt[2]->setText(QStringLiteral("DAG"));
    d->rs[2]->setText(QStringLiteral("20"));
    d->rkoel[2]->setChecked(true);
    // The euro sign has no row in the character set, so it must be sent as FE and dropped on
    // reload.
    d->rt[3]->setText(QStringLiteral("A\u20AC"));
    ui->messages.clear();
    pausedAfter.clear();
    d->dprog->click();
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    const QByteArray w = wire();
    ASSERT_EQ(w.size(), 588);
    // pausedAfter records where the fixture saw the sending pause. The two entries split the block
    // into three bursts.
    EXPECT_EQ(pausedAfter, (QList<int>{93 * 2, 192 * 2}));
    const char* lines2to9[] = {"15 F1 28 B3 02 00", "15 F1 03 02 03 00", "15 F1 00 00 04 00", "15 F1 4E 41 05 00",
                               "15 F1 43 48 06 00", "15 F1 54 FE 07 00", "15 F1 FE FE 08 00", "15 F1 21 00 09 00"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w.mid(6 * i, 6).toHex(' '), hex(lines2to9[i]).toHex(' ')) << "line " << i + 2;
    EXPECT_EQ(w.mid(6 * 12, 6), hex("15 F1 28 01 0E 00"));
    EXPECT_EQ(w.mid(6 * 13 + 2, 2), hex("41 FE")) << "A and a character without a row";
    EXPECT_TRUE(d->bezig->isHidden());

    const QList<QJsonObject> lines = rowsOf("outlogic.dbf", "Display living");
    EXPECT_EQ(lines[1]["ACTUITGANG"].toString(), QString::fromUtf8("Afwijking -1,5 \u00B0C"));
    EXPECT_EQ(lines[27]["ACTUITGANG"].toString(), "Verwarmen0");
    // Ticking cooling on regime 5 changes row 27 from "Verwarmen0" to "Koelen0".
    d->rkoel[5]->setChecked(true);
    d->dprog->click();
    (void)wire();
    EXPECT_EQ(rowsOf("outlogic.dbf", "Display living")[27]["ACTUITGANG"].toString(), "Koelen0");

    // Selected again it shows what was saved.
    selectDisplay(QStringLiteral("Sensor living"));
    for (int n = 1; n <= 5; ++n)
        d->rt[n]->clear();
    selectDisplay(QStringLiteral("Display living"));
    EXPECT_EQ(d->zoeklink->currentText(), "Sensor living");
    EXPECT_EQ(d->linkgrp->text(), "3");
    EXPECT_EQ(d->linkadr->text(), "40");
    EXPECT_EQ(d->afw->currentText(), "-1,5");
    EXPECT_EQ(d->rt[1]->text(), "NACHT   ");
    EXPECT_EQ(d->rs[1]->text(), "16,5");
    EXPECT_TRUE(d->rverw[1]->isChecked());
    EXPECT_EQ(d->rt[2]->text(), "DAG     ");
    EXPECT_TRUE(d->rkoel[2]->isChecked());
    EXPECT_FALSE(d->rverw[2]->isChecked());
    EXPECT_EQ(d->rt[3]->text(), "A       ");
}

// Each case reselects the display and relinks the sensor, then sets one out-of-range value. Save
// must write nothing, send nothing and give one message naming the field.
TEST_F(ThermostatTest, RefusalsLeaveFilesAndGatewayUntouched)
{
    twoModules();
    selectDisplay(QStringLiteral("Display living"));
    d->zoeklink->setEditText(QStringLiteral("Sensor living"));
    struct Case { const char* name; std::function<void(Tdisplay_mod*)> set; const char* says; };
    const QList<Case> cases{
        {"deviation 3,5", [](Tdisplay_mod* w) { w->afw->setEditText("3,5"); }, "Afwijking"},
        {"set point 40,3", [](Tdisplay_mod* w) { w->rs[4]->setText("40,3"); }, "Streefwaarde regime 4"},
        {"set point 41", [](Tdisplay_mod* w) { w->rs[3]->setText("41"); }, "Streefwaarde regime 3"},
        {"link group 16", [](Tdisplay_mod* w) { w->linkgrp->setText("16"); }, "Groep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectDisplay(QStringLiteral("Display living"));
        d->zoeklink->setEditText(QStringLiteral("Sensor living"));
        c.set(d);
        const auto before = files();
        ui->messages.clear();
        d->dprog->click();
        EXPECT_EQ(files(), before);
        EXPECT_TRUE(wire().isEmpty());
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].text.contains(QString::fromLatin1(c.says))) << ui->messages[0].text.toStdString();
    }

    // A block cut at 60 lines.
    TTable* t = forms().Domo_logica->Table1;
    // The index of the display's first row in outlogic, or 0 if no row carries the name.
    const int first = [&] {
        for (int r = 1; r <= t->PhysicalCount(); ++r)
            if (t->valueAtRecNo(r, t->FieldByName("Naammodule").index()).trimmed() == "Display living")
                return r;
        return 0;
    }();
    // The table is cut after the display's first row plus 58, so the block is short. Saving it
    // must be refused as well.
    t->CutBack(first + 58);
    selectDisplay(QStringLiteral("Display living"));
    const auto before = files();
    ui->messages.clear();
    d->dprog->click();
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(wire().isEmpty());
    EXPECT_EQ(ui->messages.size(), 1);
}

// "Zonder blok" exists only in the address database, with no block of lines. Selecting it asks a
// question, and the question is asked again after each No and after a close.
TEST_F(ThermostatTest, NoBlockAsksUntilAnsweredAndLoadsNothing)
{
    create(QStringLiteral("Los"), 1, 50, 82);
    TTable* o = forms().conf_lamp->Table1;
    o->Append();
    o->FieldByName("Naammodule").setAsString("Zonder blok");
    o->FieldByName("Groep").setAsInteger(1);
    o->FieldByName("Adres").setAsInteger(51);
    o->FieldByName("Versie").setAsString(ver(82));
    o->Post();
    selectDisplay(QStringLiteral("Los"));
    // A text typed beforehand that must survive, which proves nothing of another module is loaded.
    d->rt[1]->setText(QStringLiteral("EIGEN"));
    const auto before = files();
    // No, No, then the close button.
    ui->answers = {ui::No, ui::No, ui::Closed};
    ui->messages.clear();
    d->zoekprint->setEditText(QStringLiteral("Zonder blok"));
    EXPECT_EQ(ui->messages.size(), 3);
    EXPECT_TRUE(ui->messages[0].text.startsWith("De database is niet voorzien"));
    EXPECT_EQ(d->rt[1]->text(), "EIGEN") << "nothing of another module is loaded";
    ui->messages.clear();
    d->dprog->click();
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(wire().isEmpty());
    EXPECT_FALSE(forms().proout->isVisible());

    // Yes goes to the address database on the display's row.
    ui->answers = {ui::Yes};
    ui->messages.clear();
    // The edit is emptied so that choosing the same name again counts as a new selection.
    d->zoekprint->setEditText(QString());
    d->zoekprint->setEditText(QStringLiteral("Zonder blok"));
    EXPECT_EQ(ui->messages.size(), 1);
    // Yes moves the address database to record 2, the row appended here for "Zonder blok".
    EXPECT_EQ(o->RecNo(), 2);
}

TEST_F(ThermostatTest, GaNaarOutputsWithoutAMatchMovesNothing)
{
    create(QStringLiteral("Los"), 1, 50, 82);
    TTable* o = forms().conf_lamp->Table1;
    o->First();
    // A name, address and group that match no row. The search must report this once and leave the
    // address database where it was.
    d->dispnaam = QStringLiteral("Niemand");
    d->dispadres = QStringLiteral("9");
    d->dispgroep = QStringLiteral("9");
    ui->messages.clear();
    d->ganaaroutputsClick();
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(o->RecNo(), 1);
    EXPECT_FALSE(forms().proout->isVisible());
}

TEST_F(ThermostatTest, CloseStoresAnotherWindowsEditAndEmptiesTheChoosers)
{
    twoModules();
    selectDisplay(QStringLiteral("Display living"));
    TTable* t = forms().Domo_logica->Table1;
    // An edit left open on outlogic from outside this window. It is not posted, so only Close can
    // store it.
    t->First();
    t->Edit();
    t->FieldByName("actuitgang").setAsString("bewaard");
    d->Close();
    EXPECT_EQ(d->zoekprint->currentText(), "");
    EXPECT_EQ(d->zoekprint->count(), 0);
    // The first row of outlogic belongs to "Sensor living", which was created first, so the edit
    // is found there.
    EXPECT_EQ(rowsOf("outlogic.dbf", "Sensor living")[0]["ACTUITGANG"].toString(), "bewaard");
}

} // namespace
