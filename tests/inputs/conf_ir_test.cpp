// The infrared receiver window over rc5.dbf: line telegrams, the receiver's block, commands and
// target tests on the wire; press/release pairs, presets, clearing; refusals send nothing.
#include "../app/bus_fixture.h"

#include "addresses/kiesuitgang.h"
#include "app/allforms.h"
#include "inputs/conf_ir.h"
#include "inputs/ir_lines.h"
#include "modules/reprog_output.h"
#include "testutil.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

namespace inputstest {
namespace {

using namespace vtl;

class Infrared : public bustest::BusFixture {
protected:
    void SetUp() override
    {
        BusFixture::SetUp();
        ASSERT_TRUE(writeEmptyTable(schemaRc5(), projectFile(QStringLiteral("rc5.dbf"))));
        w = forms().Conf_ir;
        t = w->Table1;
        m->tabelopenen(t);
        // Each receiver adds 126 rows, so the first receiver holds rows 1 to 126 and the second
        // rows 127 to 252. Row r of a block is press channel r and row r + 63 is its release line.
        // Example: row 1 is KanNr 3 and row 64 is KanNr 67.
        addReceiver(QStringLiteral("Living IR"), 60, 2);
        addReceiver(QStringLiteral("Keuken IR"), 61, 3);
        // Channel 1 of the first receiver: Toggle 1/7 on press.
        setLine(1, {{"Uitgang", "Lamp"}, {"Groep", "1"}, {"Adres", "7"}, {"Functie", "Toggle"}});
        // Row 64 is the release line of channel 1. It shares target 1/7 with the press line, so
        // pair tests see both lines set.
        setLine(64, {{"Uitgang", "Lamp"}, {"Groep", "1"}, {"Adres", "7"}, {"Functie", "Reset"}});
    }

    // 63 press lines, then 63 release lines, as the module creation appends them.
    void addReceiver(const QString& name, int address, int group, const char* version = "wu_1.0")
    {
        // Channels are numbered 1 to 63. Press lines get KanNr ch + 2 (3 to 65) and release lines
        // get ch + 66 (67 to 129), which are the ranges ir::isPress and ir::isRelease accept
        // below.
        for (int i = 0; i < ir::kLinesPerReceiver; ++i) {
            const bool press = i < ir::kChannels;
            const int ch = i % ir::kChannels + 1;
            t->Append();
            t->FieldByName(QStringLiteral("Naammodule")).setAsString(name);
            t->FieldByName(QStringLiteral("Printnumme")).setAsString(QString::number(address));
            t->FieldByName(QStringLiteral("Printgroep")).setAsInteger(group);
            t->FieldByName(QStringLiteral("Naamkontak")).setAsString(
                (press ? QStringLiteral("Indrukken ") : QStringLiteral("Loslaten ")) + QString::number(ch));
            t->FieldByName(QStringLiteral("KanNr")).setAsInteger(press ? ch + 2 : ch + 66);
            t->FieldByName(QStringLiteral("Groep")).setAsInteger(0);
            t->FieldByName(QStringLiteral("Adres")).setAsInteger(0);
            t->FieldByName(QStringLiteral("Functie")).setAsString(QStringLiteral("Basis"));
            t->Post();
        }
        // The outputs row links the receiver's address and group to a version. The readdress test
        // reads "wu_1.0" back from this row.
        addOutputsRow(address, group, name, QLatin1String(version));
    }
    void addOutputsRow(int address, int group, const QString& name, const QString& version)
    {
        TTable* o = forms().conf_lamp->Table1;
        o->Append();
        o->FieldByName(QStringLiteral("Naammodule")).setAsString(name);
        o->FieldByName(QStringLiteral("adres")).setAsInteger(address);
        o->FieldByName(QStringLiteral("groep")).setAsInteger(group);
        o->FieldByName(QStringLiteral("versie")).setAsString(version);
        o->Post();
    }
    void setLine(int recno, const QList<QPair<QString, QString>>& values)
    {
        t->setRecNo(recno);
        t->Edit();
        for (const auto& [f, v] : values)
            t->FieldByName(f).setAsString(v);
        t->Post();
    }
    QString text(int recno, const char* f)
    {
        // The cursor is restored so that reading a field never moves the current line; tests that
        // check RecNo afterwards depend on this.
        const int keep = t->RecNo();
        t->setRecNo(recno);
        const QString v = t->FieldByName(QLatin1String(f)).AsString();
        t->setRecNo(keep);
        return v;
    }
    void go(int recno)
    {
        t->setRecNo(recno);
        // laadlijnClick loads the current line into the window, which sets huidigkanaal from its
        // KanNr and enables the press or release buttons.
        w->laadlijnClick();
    }
    QByteArray sent() const
    {
        QByteArray all;
        // Writes are joined without their boundaries; tests that care about telegram size look at
        // link.writes directly.
        for (const QByteArray& b : link.writes)
            all += b;
        return all;
    }
    static QByteArray hex(const char* h) { return testutil::hex(h); }
    QByteArray file() { return testutil::readFile(projectFile(QStringLiteral("rc5.dbf"))); }

    TConf_ir* w = nullptr;
    TTable* t = nullptr;
};

TEST_F(Infrared, ALineIsThreeTelegramsOfItsFunctionGroupAndAddress)
{
    go(1);
    w->prog_kanClick();
    // The bytes are read in pairs: 3C F2 is address 60 with group 2, 07 21 is address 7 with
    // Toggle (0x20) or'ed with group 1, and 03 00 is KanNr 3.
    EXPECT_EQ(sent(), hex("3C F2 07 21 03 00"));
    link.writes.clear();
    setLine(2, {{"Groep", "2"}, {"Adres", "100"}, {"Functie", "Data"}});
    go(2);
    w->prog_kanClick();
    EXPECT_EQ(sent(), hex("3C F2 64 E2 04 00"));
    for (const QByteArray& b : link.writes)
        EXPECT_EQ(b.size(), 2);

    const struct {
        const char* name;
        int byte;
    } functions[] = {{"Basis", 0x00}, {"Reset", 0x10}, {"Toggle", 0x20}, {"Set", 0x30}, {"Misc", 0x40},
                     {"Status", 0x50}, {"Sturing", 0x60}, {"Meetwaarde", 0x70}, {"Analoog", 0x80}, {"Klok", 0x90},
                     {"Teller", 0xA0}, {"Techniek", 0xB0}, {"Pager", 0xC0}, {"Select", 0xD0}, {"Data", 0xE0},
                     {"Program", 0xF0}, {"toggle", 0x00}, {"", 0x00}, {"Iets", 0x00}};
    // Function names must match exactly. A lowercase, empty or unknown name maps to 0x00, the same
    // as Basis.
    for (const auto& f : functions)
        EXPECT_EQ(TConf_ir::fctprocedureClick(QLatin1String(f.name)), f.byte) << f.name;
}

TEST_F(Infrared, ProgModuleSendsAllLinesOfThisReceiverOnly)
{
    go(100);
    w->Prog_modClick();
    const QByteArray all = sent();
    ASSERT_EQ(all.size(), 126 * 6);
    EXPECT_EQ(all.left(6), hex("3C F2 07 21 03 00"));
    EXPECT_EQ(all.mid(63 * 6, 6), hex("3C F2 07 11 43 00"));
    // The last line is release channel 63 with KanNr 129 (0x81) and is still Basis 0/0.
    EXPECT_EQ(all.right(6), hex("3C F2 00 00 81 00"));
    EXPECT_FALSE(all.contains(hex("3D F3")));
    // After the block is sent, the cursor sits on the receiver's first line, not on the line it
    // started from.
    EXPECT_EQ(t->RecNo(), 1);

    link.writes.clear();
    go(200);
    w->Prog_modClick();
    EXPECT_EQ(sent().size(), 126 * 6);
    // The second receiver is address 61 in group 3 (3D F3), and its block starts at row 127.
    EXPECT_EQ(sent().left(6), hex("3D F3 00 00 03 00"));
    EXPECT_EQ(t->RecNo(), 127);
}

TEST_F(Infrared, GroupFifteenCommandsAndTargetTests)
{
    go(1);
    w->P_K15Click();
    ASSERT_EQ(link.writes.size(), 2);
    // This command goes out as two 3-byte writes rather than 2-byte telegrams.
    EXPECT_EQ(link.writes[0], hex("3C F0 07"));
    EXPECT_EQ(link.writes[1], hex("21 03 F0"));

    const struct {
        void (TConf_ir::*fn)();
        const char* bytes;
    } cases[] = {{&TConf_ir::versieClick, "0F E0 3C D2"}, {&TConf_ir::koud_resClick, "10 E0 3C D2"},
                 {&TConf_ir::param1Click, "01 E0 3C D2"}, {&TConf_ir::param2Click, "02 E0 3C D2"},
                 {&TConf_ir::tsetClick, "07 31"},         {&TConf_ir::tresetClick, "07 11"},
                 {&TConf_ir::ttoggleClick, "07 21"}};
    for (const auto& c : cases) {
        link.writes.clear();
        (w->*c.fn)();
        // The target tests send only the line's address 7 and its function byte or'ed with group 1
        // (Set 31, Reset 11, Toggle 21). The module commands end with the receiver's 3C.
        EXPECT_EQ(sent(), hex(c.bytes)) << c.bytes;
    }
}

TEST_F(Infrared, ValuesOutOfRangeAreRefusedBeforeAnyTelegram)
{
    const struct {
        int recno;
        const char* field;
        const char* value;
        void (TConf_ir::*fn)();
    } cases[] = {
        {1, "Printnumme", "x", &TConf_ir::prog_kanClick},   {1, "Printgroep", "16", &TConf_ir::prog_kanClick},
        {1, "Groep", "16", &TConf_ir::prog_kanClick},       {1, "Adres", "256", &TConf_ir::P_K15Click},
        {1, "KanNr", "66", &TConf_ir::prog_kanClick},       {1, "Printnumme", "300", &TConf_ir::versieClick},
        {1, "Groep", "16", &TConf_ir::ttoggleClick},        {100, "Groep", "16", &TConf_ir::Prog_modClick},
        {1, "Adres", "256", &TConf_ir::prog_kan_ilClick},   {64, "Groep", "16", &TConf_ir::prog_kan_ilClick},
    };
    for (const auto& c : cases) {
        // Each case breaks one field, checks that no byte is written and that exactly one message
        // is shown, then puts the old value back so the next case starts clean.
        SCOPED_TRACE(std::string(c.field) + "=" + c.value);
        const QString keep = text(c.recno, c.field);
        setLine(c.recno, {{QLatin1String(c.field), QLatin1String(c.value)}});
        link.writes.clear();
        ui->messages.clear();
        go(c.recno == 64 ? 1 : c.recno);
        (w->*c.fn)();
        EXPECT_TRUE(link.writes.isEmpty());
        EXPECT_EQ(ui->messages.size(), 1);
        setLine(c.recno, {{QLatin1String(c.field), keep}});
    }
}

TEST_F(Infrared, PressAndReleaseLinesAreFoundByTheirChannel)
{
    go(1);
    // huidigkanaal is the KanNr of the loaded line, not the row number.
    EXPECT_EQ(w->huidigkanaal, 3);
    EXPECT_TRUE(w->loslaten->isEnabled());
    EXPECT_FALSE(w->indrukken->isEnabled());
    w->loslatenClick();
    // Releasing moves 63 rows on, to the release line of the same channel.
    EXPECT_EQ(t->RecNo(), 64);
    EXPECT_EQ(w->huidigkanaal, 67);
    EXPECT_TRUE(w->indrukken->isEnabled());
    for (QToolButton* b : {w->vpschak, w->vptimer, w->vpdim, w->vppct, w->vprol, w->rolgelijkop, w->rolgelijkaf,
                           w->vptdisp, w->vpmdisp})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w->vptoggle->isEnabled());
    go(126);
    // Row 126 is channel 63's release line, with KanNr 129. Pressing moves back 63 rows to KanNr
    // 65.
    EXPECT_EQ(w->huidigkanaal, 129);
    w->indrukkenClick();
    EXPECT_EQ(t->RecNo(), 63);
    EXPECT_EQ(w->huidigkanaal, 65);

    // A stale channel from another window's move does not matter: the current line counts.
    w->huidigkanaal = 10;
    t->setRecNo(5);
    w->loslatenClick();
    // The release line is found from the cursor row 5 (KanNr 7), giving row 68 (KanNr 71); the
    // leftover huidigkanaal 10 is ignored.
    EXPECT_EQ(t->RecNo(), 68);
    EXPECT_EQ(text(68, "KanNr"), QStringLiteral("71"));
}

TEST_F(Infrared, TheNextReceiverAndItsPairAreProgrammed)
{
    go(20);
    w->Volg_modClick();
    // The next receiver's block starts at its first press line.
    EXPECT_EQ(t->RecNo(), 127);
    setLine(127, {{"Groep", "4"}, {"Adres", "9"}, {"Functie", "Set"}});
    setLine(190, {{"Groep", "4"}, {"Adres", "9"}, {"Functie", "Reset"}});
    go(127);
    w->prog_kan_ilClick();
    // The pair sends the press line (Set 34) followed by its release line (Reset 14, KanNr 43),
    // both at 3D F3, while the cursor stays on the press line.
    EXPECT_EQ(sent(), hex("3D F3 09 34 03 00 3D F3 09 14 43 00"));
    EXPECT_EQ(t->RecNo(), 127);
    EXPECT_EQ(w->startkanaal, 3);
    w->Vorig_modClick();
    EXPECT_EQ(t->RecNo(), 1);
    w->Vorig_modClick();
    // On the first receiver there is no earlier one, so the cursor stays on row 1.
    EXPECT_EQ(t->RecNo(), 1);
}

TEST_F(Infrared, AMissingReleaseLineIsRefusedForProgrammingAndClearing)
{
    // The last receiver loses its release lines: channel 1's release line is not 63 rows on.
    for (int r = 127 + 63; r <= 252; ++r) {
        t->setRecNo(r);
        t->Delete();
    }
    // After the deletions, the row 63 on from 127 is no longer channel 1's release line. Every
    // pair action that looks it up must therefore refuse.
    setLine(127, {{"Uitgang", "Gang"}, {"Groep", "1"}, {"Adres", "9"}, {"Functie", "Set"}});
    const QByteArray before = file();
    go(127);
    w->prog_kan_ilClick();
    EXPECT_TRUE(link.writes.isEmpty());
    EXPECT_EQ(ui->messages.size(), 1);
    ui->messages.clear();
    w->leegmakenClick();
    // The refusal comes before the confirmation question, so no answer is consumed and the file
    // stays byte for byte the same.
    EXPECT_EQ(ui->messages.size(), 1);   // the refusal, no question
    EXPECT_EQ(file(), before);
    w->loslatenClick();
    // With no matching release line, releasing leaves the cursor where it was.
    EXPECT_EQ(t->RecNo(), 127);
}

TEST_F(Infrared, ClearingAPressLineClearsItsReleaseLineToo)
{
    ui->answers = {ui::No};
    go(1);
    QByteArray before = file();
    w->leegmakenClick();
    // Answering No leaves the table file unchanged on disk.
    EXPECT_EQ(file(), before);
    EXPECT_EQ(ui->messages.first().text, QStringLiteral("Bent u zeker om te wissen?"));

    ui->answers = {ui::Yes};
    w->leegmakenClick();
    for (int r : {1, 64}) {
        EXPECT_EQ(text(r, "Uitgang"), QString()) << r;
        EXPECT_EQ(text(r, "Adres"), QStringLiteral("0")) << r;
        EXPECT_EQ(text(r, "Groep"), QStringLiteral("0")) << r;
        EXPECT_EQ(text(r, "Functie"), QStringLiteral("Basis")) << r;
    }
    EXPECT_EQ(t->RecNo(), 1);

    setLine(1, {{"Uitgang", "Lamp"}, {"Adres", "7"}});
    setLine(64, {{"Uitgang", "Lamp"}, {"Adres", "7"}});
    ui->answers = {ui::Yes};
    go(64);
    w->leegmakenClick();
    EXPECT_EQ(text(64, "Adres"), QStringLiteral("0"));
    EXPECT_EQ(text(1, "Adres"), QStringLiteral("7"));
}

TEST_F(Infrared, PresetsWriteTheFunctionAndAskThePicker)
{
    const struct {
        void (TConf_ir::*fn)();
        const char* functie;
        int code;
        const char* soort;
        bool pair;
    } cases[] = {
        {&TConf_ir::vptoggleClick, "Toggle", 74, "REL", false},    {&TConf_ir::vpsetClick, "Set", 74, "REL", false},
        {&TConf_ir::vpresetClick, "Reset", 74, "REL", false},      {&TConf_ir::vpsfeerClick, "Analoog", 74, "SFEER", false},
        {&TConf_ir::SpeedButton1Click, "Analoog", 74, "ANALOOG", false},
        {&TConf_ir::vpschakClick, "Set", 75, "REL", true},         {&TConf_ir::vpdimClick, "Analoog", 76, "DIM", true},
        {&TConf_ir::vppctClick, "Data", 77, "DIM", true},          {&TConf_ir::vprolClick, "Reset", 78, "REL", true},
        {&TConf_ir::rolgelijkopClick, "Set", 79, "REL", true},     {&TConf_ir::rolgelijkafClick, "Reset", 80, "REL", true},
        {&TConf_ir::vpmdispClick, "Data", 81, "MDISP", true},      {&TConf_ir::vptdispClick, "Data", 82, "TDISP", true},
    };
    Tkiesuitgang* p = forms().kiesuitgang;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // startkanaal is reset before each case so that a pair case cannot leave a value that a
        // single case would then appear to set.
        w->startkanaal = 0;
        go(10);
        (w->*c.fn)();
        EXPECT_EQ(text(10, "Functie"), QLatin1String(c.functie));
        // Each preset writes its function to the line and hands the picker a code and a kind;
        // single presets share code 74.
        EXPECT_EQ(p->kiescode, c.code);
        EXPECT_EQ(p->kiessoort, QLatin1String(c.soort));
        EXPECT_EQ(w->huidigkanaal, 12);
        // Pair presets remember the press channel (KanNr 12 on row 10) in startkanaal so the
        // picker can fill the release line afterwards.
        EXPECT_EQ(w->startkanaal, c.pair ? 12 : 0);
        // The picker is closed between cases so each preset opens it anew.
        p->Close();
    }
    // A pair preset on a release line is refused.
    ui->messages.clear();
    go(80);
    w->vpschakClick();
    EXPECT_EQ(ui->messages.size(), 1);
    // Row 80 is a release line, so the pair preset is refused and Functie keeps Basis.
    EXPECT_EQ(text(80, "Functie"), QStringLiteral("Basis"));
}

TEST_F(Infrared, ADimmerPairStopsTheDimmerOnRelease)
{
    addOutputsRow(30, 4, QStringLiteral("Bureau"), QStringLiteral("HOL5T_12"));
    go(2);
    w->vpdimClick();
    Tkiesuitgang* p = forms().kiesuitgang;
    p->alleuitgangenladenClick();
    // The picker row text is "group,  address,  name,  version", with two spaces after each comma.
    ASSERT_TRUE(p->choose(QStringLiteral("4,  30,  Bureau,  HOL5T_12")));
    EXPECT_EQ(text(2, "Uitgang"), QStringLiteral("Bureau"));
    EXPECT_EQ(text(2, "Adres"), QStringLiteral("30"));
    EXPECT_EQ(text(2, "Functie"), QStringLiteral("Analoog"));
    EXPECT_EQ(text(65, "Uitgang"), QStringLiteral("Stop dimmer"));
    EXPECT_EQ(text(65, "Adres"), QStringLiteral("220"));
    EXPECT_EQ(text(65, "Groep"), QStringLiteral("4"));
    EXPECT_EQ(text(65, "Functie"), QStringLiteral("Analoog"));
}

TEST_F(Infrared, TheFunctionListWritesTheLineItWasOpenedFor)
{
    go(3);
    w->DBGrid1DblClick(TConf_ir::ColFunctie);
    ASSERT_TRUE(w->fct_box->isVisibleTo(w));
    // The list holds the 16 named functions of the table above; row 13 is Select.
    ASSERT_EQ(w->fct_box->count(), 16);
    t->setRecNo(9);
    w->fct_box->setCurrentRow(13);
    w->fct_boxClick();
    EXPECT_EQ(text(3, "Functie"), QStringLiteral("Select"));
    EXPECT_EQ(text(9, "Functie"), QStringLiteral("Basis"));
    EXPECT_FALSE(w->fct_box->isVisibleTo(w));
    w->DBGrid1DblClick(TConf_ir::ColUitgang);
    // A double-click on the output column opens the picker with the same code 74 as the single
    // presets.
    EXPECT_EQ(forms().kiesuitgang->kiescode, 74);
}

TEST_F(Infrared, TheReceiverListAndItsSearch)
{
    addOutputsRow(5, 1, QStringLiteral("Lamp"), QStringLiteral("XOT1.0"));
    w->FormActivate();
    // Only the two receivers are listed; the "Lamp" outputs row does not appear.
    ASSERT_EQ(w->Zoek_ir->count(), 2);
    EXPECT_EQ(w->Zoek_ir->itemText(1), QStringLiteral("Keuken IR"));
    go(30);
    w->Zoek_ir->setEditText(QStringLiteral("Keuken IR"));
    w->Zoek_irChange();
    EXPECT_EQ(t->RecNo(), 127);
    w->Zoek_ir->setEditText(QStringLiteral("Zolder IR"));
    w->Zoek_irChange();
    // A name with no match leaves the cursor on the last found receiver.
    EXPECT_EQ(t->RecNo(), 127);
}

TEST_F(Infrared, AReaddressRequestTakesTheVersionOfItsAddressRowOrIsRefused)
{
    QString version;
    // The modal readdress window is never shown; the hook records what it was given and returns 0.
    ui->onModal = [&](QWidget* win) {
        if (auto* r = qobject_cast<Treprog_output*>(win))
            version = r->oudeversie + QLatin1Char('|') + r->terugsoort + QLatin1Char('|') + r->oudadres;
        return 0;
    };
    go(1);
    w->Wijzigprintnummer1Click();
    // The version comes from the outputs row that addReceiver added for address 60 in group 2.
    EXPECT_EQ(version, QStringLiteral("wu_1.0|ir|60"));
    version.clear();
    ui->messages.clear();
    w->Wijzigactieadres1Click();   // "Lamp" 1/7 has no address row
    EXPECT_TRUE(version.isEmpty());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages.first().text, QStringLiteral("Deze module staat niet in de adressendatabase."));
}

// The receiver's block at a loopback TCP gateway.
class InfraredGateway : public Infrared {
protected:
    void SetUp() override
    {
        Infrared::SetUp();
        // Clearing the test link makes the window send through the real TCP client.
        m->testLink = nullptr;
        // Port 0 lets the system pick a free loopback port, which is then typed into the settings.
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        cfg->rsnieuw->setChecked(false);
        cfg->tcpip->setChecked(true);
        cfg->tcphost->setText(QStringLiteral("127.0.0.1"));
        cfg->tcpport->setText(QString::number(server.serverPort()));
        cfg->tcpSetup();
        ASSERT_TRUE(m->tcpclient && m->tcpclient->connected());
        // The client counts as connected before the server has accepted it, so the test waits for
        // the pending connection.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, bustest::kWaitMs));
        peer = server.nextPendingConnection();
    }
    void TearDown() override
    {
        // The QPointer is null if the socket was already deleted, so abort is only called on a
        // live peer.
        if (peer)
            peer->abort();
        Infrared::TearDown();
    }
    QTcpServer server;
    QPointer<QTcpSocket> peer;
};

TEST_F(InfraredGateway, ProgModuleAndAPairReachTheGateway)
{
    go(40);
    w->Prog_modClick();
    // The block reaches the gateway as one stream of the same 756 bytes that the test link
    // records.
    const QByteArray all = testutil::receive(*peer, 126 * 6);
    ASSERT_EQ(all.size(), 126 * 6);
    EXPECT_EQ(all.left(6), hex("3C F2 07 21 03 00"));
    EXPECT_EQ(all.right(6), hex("3C F2 00 00 81 00"));
    go(1);
    w->prog_kan_ilClick();
    EXPECT_EQ(testutil::receive(*peer, 12), hex("3C F2 07 21 03 00 3C F2 07 11 43 00"));
    m->zendbuffer = hex("EE EE");
    // SendrClick sends the raw buffer as it stands, with no framing added around it.
    m->SendrClick();
    EXPECT_EQ(testutil::receive(*peer, 2), hex("EE EE"));
}

TEST(IrLines, PairsStayWithinTheirReceiver)
{
    EXPECT_TRUE(ir::isPress(3));
    EXPECT_TRUE(ir::isPress(65));
    // KanNr 66 falls between the press and release ranges and counts as neither.
    EXPECT_FALSE(ir::isPress(66));
    EXPECT_TRUE(ir::isRelease(67));
    EXPECT_TRUE(ir::isRelease(129));
    EXPECT_FALSE(ir::isRelease(130));
    ir::IrLine l;
    l.printnumme = 60;
    l.printgroep = 2;
    l.adres = 7;
    l.groep = 1;
    l.kannr = 3;
    l.functie = QStringLiteral("Toggle");
    // One line is always three 2-byte telegrams: receiver, target with function, and channel.
    EXPECT_EQ(ir::lineTelegrams(l), (QList<QByteArray>{QByteArray::fromHex("3CF2"), QByteArray::fromHex("0721"),
                                                        QByteArray::fromHex("0300")}));
}

} // namespace
} // namespace inputstest
