// The overview, its button editor and the PC touch panel over a loopback gateway.
#include "app/confgrafoutput.h"
#include "testpaths.h"
#include "app/grafoutputs.h"
#include "app/pctouch.h"
#include "gateway_fixture.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "dbf/schemas.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "hand.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTreeWidget>

#include "userinput.h"

namespace bustest {
namespace {

using Row = QMap<QString, QString>;

class GrafTest : public GatewayFixture {
protected:
    void SetUp() override
    {
        GatewayFixture::SetUp();
        g = forms().grafoutputs;
        p = forms().PCTouch;
        // An empty graftree.dbf is opened as Table2, so each test starts with no floors or rooms
        // of its own.
        ASSERT_TRUE(writeEmptyTable(schemaGraftree(), projectFile(QStringLiteral("graftree.dbf"))));
        m->tabelopenen(g->Table2);
        m->programmamap = dir.path() + QStringLiteral("/prog/");
        m->tekeningenmap = projectFolder() + QStringLiteral("/Schermen");
        // leeg.bmp is an 8 × 8 all-blue image. Tests that show a broken or missing drawing expect
        // blue, that is, this picture.
        ASSERT_TRUE(QDir().mkpath(m->programmamap + QStringLiteral("picture/graf")));
        ASSERT_TRUE(QDir().mkpath(m->tekeningenmap));
        QImage leeg(8, 8, QImage::Format_RGB32);
        leeg.fill(QColor(0, 0, 255));
        ASSERT_TRUE(leeg.save(m->programmamap + QStringLiteral("picture/graf/leeg.bmp"), "BMP"));
        // The layout numbers checked below depend on these sizes, above all 1280 × 1024 for the
        // panel.
        g->resize(1000, 720);
        p->resize(1280, 1024);
    }

    void peerSend(const QByteArray& b)
    {
        // This does not wait. Callers wait on the state they expect instead.
        peer->write(b);
        peer->flush();
    }

    int addRec(const Row& r)
    {
        TTable* t = g->Table1;
        t->Append();
        // By default each record is a 40 × 30 Toggle at 10,10, switched off. Values in r override
        // the defaults, and every field is set from text.
        Row all{{"fct", "Toggle"}, {"width", "40"}, {"height", "30"}, {"left", "10"}, {"top", "10"}, {"onoff", "0"}};
        for (auto it = r.begin(); it != r.end(); ++it)
            all[it.key()] = it.value();
        for (auto it = all.begin(); it != all.end(); ++it)
            t->FieldByName(it.key()).setAsString(it.value());
        t->Post();
        // The record number of the posted row, which a test can later use to move to it and delete
        // it.
        return t->RecNo();
    }

    QTreeWidgetItem* node(const QString& text, QTreeWidgetItem* parent = nullptr)
    {
        // The item goes straight into the widget and nothing is written to tree.txt.
        auto* it = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(g->TreeView1);
        it->setText(0, text);
        return it;
    }

    void showRoom(const QString& room)
    {
        // An existing item with that text anywhere in the tree is reused, otherwise a top-level
        // one is added. The click handler then builds the room's buttons.
        QList<QTreeWidgetItem*> found = g->TreeView1->findItems(room, Qt::MatchExactly | Qt::MatchRecursive);
        QTreeWidgetItem* it = found.isEmpty() ? node(room) : found.first();
        g->TreeView1->setCurrentItem(it);
        g->TreeView1Click();
    }

    void panelRoom(const QString& room)
    {
        p->aanpassen->setText(room);
        p->zetstuurClick();
    }

    GrafKnop* panelKnop(const QString& naam)
    {
        // Returns null when the panel has no button of that name, which tests then check with
        // ASSERT.
        for (GrafKnop* b : p->controlButtons())
            if (b->objectName() == naam)
                return b;
        return nullptr;
    }

    QStringList dbfColumn(const QString& file, const QString& field)
    {
        // The file is read by Python's dbfread and not through TTable, so the check sees what is
        // on disk. Field names are lower-cased on both sides, every value becomes a string, and
        // the encoding is cp1252.
        const QString script = QStringLiteral(
            "import sys, json\nfrom dbfread import DBF\n"
            "f = sys.argv[2].lower()\n"
            "print(json.dumps([str({k.lower(): v for k, v in r.items()}[f]) for r in DBF(sys.argv[1], "
            "encoding='cp1252')]))\n");
        int code = -1;
        const QByteArray out = testutil::runPython(script, {file, field}, &code);
        EXPECT_EQ(code, 0);
        QStringList l;
        for (const QJsonValue& v : QJsonDocument::fromJson(out).array())
            l << v.toString();
        return l;
    }

    // A button counts as on only when its font is both bold and underlined.
    static bool bold(QWidget* b) { return b->font().bold() && b->font().underline(); }

    Tgrafoutputs* g = nullptr;
    TPCTouch* p = nullptr;
};

// ---- sending -------------------------------------------------------------------------------------

TEST_F(GrafTest, ButtonsOfBothWindowsSendTheirFunctionAndTheirStop)
{
    // Each case gets its own room, Kamer 1 to Kamer 12, so buttons from earlier cases never share
    // the room being pressed. Both windows must send the same press and release bytes.
    struct Case {
        Row rec;
        QByteArray press, release;
    } cases[] = {
        {{{"fct", "Toggle"}, {"adres", "5"}, {"groep", "3"}}, QByteArray("\x05\x23", 2), {}},
        {{{"fct", "Reset"}, {"adres", "200"}, {"groep", "15"}}, QByteArray("\xC8\x1F", 2), {}},
        {{{"fct", "Timer"}, {"val", "30"}, {"vals", "sec"}, {"adres", "12"}, {"groep", "2"}},
         QByteArray("\x1E\xE8\x0C\x62", 4), {}},
        {{{"fct", "Timer"}, {"val", "30"}, {"vals", "min"}, {"adres", "12"}, {"groep", "2"}},
         QByteArray("\x1E\xE9\x0C\x62", 4), {}},
        {{{"fct", "Timer"}, {"val", "30"}, {"vals", "uur"}, {"adres", "12"}, {"groep", "2"}},
         QByteArray("\x1E\xE8\x0C\x62", 4), {}},
        {{{"fct", "Analoog"}, {"adres", "16"}, {"groep", "4"}, {"type", "Ulo1"}}, QByteArray("\x10\x84", 2),
         QByteArray("\x16\x84", 2)},
        {{{"fct", "Analoog"}, {"adres", "13"}, {"groep", "4"}, {"type", "Ulo1"}}, QByteArray("\x0D\x84", 2), {}},
        {{{"fct", "Analoog"}, {"adres", "19"}, {"groep", "4"}, {"type", "Ulo1"}}, QByteArray("\x13\x84", 2), {}},
        {{{"fct", "Analoog"}, {"adres", "14"}, {"groep", "4"}, {"type", "Ulo1"}}, QByteArray("\x0E\x84", 2),
         QByteArray("\x16\x84", 2)},
        {{{"fct", "Analoog"}, {"adres", "18"}, {"groep", "4"}, {"type", "Ulo1"}}, QByteArray("\x12\x84", 2),
         QByteArray("\x16\x84", 2)},
        {{{"fct", "Toggle"}, {"adres", "7"}, {"groep", "2"}, {"type", "HOL5T"}}, QByteArray("\x07\x22", 2),
         QByteArray("\xDC\x82", 2)},
        {{{"fct", "Misc"}, {"adres", "7"}, {"groep", "2"}}, {}, {}},
    };
    int i = 0;
    for (Case& c : cases) {
        const QString room = QStringLiteral("Kamer %1").arg(++i);
        c.rec["naam"] = QStringLiteral("x%1").arg(i);
        c.rec["kamer"] = room;
        addRec(c.rec);
        showRoom(room);
        GrafKnop* b = g->knop(c.rec["naam"]);
        ASSERT_TRUE(b) << i;
        g->zendMouseDown(b);
        // sent() strips its marker, so an empty expectation checks that nothing else went out.
        EXPECT_EQ(sent(), c.press) << "overview press, case " << i;
        g->zendstopMouseUp(b);
        EXPECT_EQ(sent(), c.release) << "overview release, case " << i;

        panelRoom(room);
        GrafKnop* k = panelKnop(c.rec["naam"]);
        ASSERT_TRUE(k) << i;
        p->Button1MouseDown(k);
        EXPECT_EQ(sent(), c.press) << "panel press, case " << i;
        p->Button1MouseUp(k);
        EXPECT_EQ(sent(), c.release) << "panel release, case " << i;
    }
}

TEST_F(GrafTest, APressSendsThePressedButtonNotTheLastHover)
{
    addRec({{"naam", "xa"}, {"kamer", "K"}, {"adres", "1"}, {"groep", "1"}});
    addRec({{"naam", "xb"}, {"kamer", "K"}, {"adres", "2"}, {"groep", "1"}, {"fct", "Set"}});
    showRoom("K");
    // The pointer rested on xa last, but the press on xb must send xb's Set on address 2.
    g->welkeMouseMove(g->knop("xa"));
    g->zendMouseDown(g->knop("xb"));
    EXPECT_EQ(sent(), QByteArray("\x02\x31", 2));
}

TEST_F(GrafTest, AButtonWhoseRecordIsGoneSendsNothing)
{
    addRec({{"naam", "xa"}, {"kamer", "K"}, {"adres", "1"}, {"groep", "1"}});
    const int rec = addRec({{"naam", "xb"}, {"kamer", "K"}, {"adres", "2"}, {"groep", "1"}});
    showRoom("K");
    panelRoom("K");
    g->welkeMouseMove(g->knop("xa"));
    p->Button1MouseMove(panelKnop("xa"));
    GrafKnop* b = g->knop("xb");
    GrafKnop* k = panelKnop("xb");
    // The record behind xb is deleted after both windows built their buttons. The press in either
    // window must send nothing and leave the name field empty.
    g->Table1->setRecNo(rec);   // deleted in the grid meanwhile
    g->Table1->Delete();
    g->zendMouseDown(b);
    p->Button1MouseDown(k);
    EXPECT_EQ(sent(), QByteArray());
    EXPECT_TRUE(g->inaam->text().isEmpty());
}

TEST_F(GrafTest, AGroupOutOfRangeIsRefusedWithAMessage)
{
    addRec({{"naam", "x16"}, {"kamer", "K"}, {"adres", "5"}, {"groep", "16"}});
    showRoom("K");
    // With group 16 neither press nor release sends anything, and the last message names the
    // group.
    g->zendMouseDown(g->knop("x16"));
    g->zendstopMouseUp(g->knop("x16"));
    EXPECT_EQ(sent(), QByteArray());
    ASSERT_FALSE(ui->texts().isEmpty());
    EXPECT_TRUE(ui->texts().last().contains(QStringLiteral("Groep")));
}

TEST_F(GrafTest, ThePanelSendsTheFunctionOfTheChosenRoom)
{
    // Both records are named x317 with the same address. Room B's Reset must go out, not room A's
    // Set.
    addRec({{"naam", "x317"}, {"kamer", "A"}, {"adres", "17"}, {"groep", "3"}, {"fct", "Set"}});
    addRec({{"naam", "x317"}, {"kamer", "B"}, {"adres", "17"}, {"groep", "3"}, {"fct", "Reset"}});
    panelRoom("B");
    p->Button1MouseDown(panelKnop("x317"));
    EXPECT_EQ(sent(), QByteArray("\x11\x13", 2));
}

TEST_F(GrafTest, DeletingAButtonSendsNothingAndTouchesOnlyItsRecord)
{
    addRec({{"naam", "xa"}, {"kamer", "K"}, {"adres", "5"}, {"groep", "2"}});
    addRec({{"naam", "xb"}, {"kamer", "K"}, {"adres", "6"}, {"groep", "2"}});
    addRec({{"naam", "xc"}, {"kamer", "L"}, {"adres", "5"}, {"groep", "2"}});
    showRoom("K");
    // Edit mode with the delete tool, so the press on xa asks to delete it instead of sending.
    g->change->setChecked(true);
    g->changeClick();
    g->verwijderknop->setChecked(true);
    // While the question is open a Set for address 5/2 is decoded: the decoder walks the table.
    ui->onMessage = [&](const QString& text) {
        if (text == QStringLiteral("Bent u zeker om te wissen?")) {
            m->zendbuffer.clear();
            receive({0x05, 0x32});
        }
    };
    g->zendMouseDown(g->knop("xa"));
    g->zendstopMouseUp(g->knop("xa"));
    EXPECT_EQ(sent(), QByteArray());
    // Queued events run before the file is read from outside.
    QCoreApplication::processEvents();
    // Only xa's row is gone. xc, with the same address in room L, stays.
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "naam"), (QStringList{"xb", "xc"}));
    EXPECT_FALSE(g->knop("xa"));
    EXPECT_TRUE(g->knop("xb"));
}

// ---- states --------------------------------------------------------------------------------------

TEST_F(GrafTest, StatesFromTheBusShowInBothWindows)
{
    addRec({{"naam", "x25"}, {"kamer", "K"}, {"adres", "5"}, {"groep", "2"}});
    addRec({{"naam", "x25"}, {"kamer", "L"}, {"adres", "5"}, {"groep", "2"}});
    addRec({{"naam", "x26"}, {"kamer", "K"}, {"adres", "6"}, {"groep", "2"}});
    showRoom("K");
    panelRoom("K");
    // The state also reaches x25's row in room L, which is not shown: the file column below has 1
    // for both rows of address 5/2.
    peerSend(QByteArray("\x05\x32", 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bold(g->knop("x25")); }, kWaitMs));
    EXPECT_TRUE(bold(panelKnop("x25")));
    EXPECT_FALSE(bold(g->knop("x26")));
    // The table is closed and reopened before dbfread reads the file.
    g->Table1->Close();
    g->Table1->Open();
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "onoff"), (QStringList{"1", "1", "0"}));
    // As the previous telegram shows, 0x32 for address 5 turned it on; 0x12 for the same address
    // must turn it off again.
    peerSend(QByteArray("\x05\x12", 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bold(g->knop("x25")); }, kWaitMs));
    EXPECT_FALSE(bold(panelKnop("x25")));
}

// Telegrams read together are all decoded; each button ends in the state of its last one, and a
// button of another address that holds the same digits (5 and 15, group 2 and 12) keeps its own.
TEST_F(GrafTest, ABurstOfStatesEndsInEachButtonsLastState)
{
    addRec({{"naam", "x25"}, {"kamer", "K"}, {"adres", "5"}, {"groep", "2"}});
    addRec({{"naam", "x215"}, {"kamer", "K"}, {"adres", "15"}, {"groep", "2"}});
    addRec({{"naam", "x125"}, {"kamer", "K"}, {"adres", "5"}, {"groep", "12"}});
    addRec({{"naam", "x25"}, {"kamer", "Keuken é"}, {"adres", "5"}, {"groep", "2"}});
    addRec({{"naam", "x26"}, {"kamer", "K"}, {"adres", "6"}, {"groep", "2"}});
    showRoom("K");
    panelRoom("Keuken é");
    ASSERT_TRUE(g->knop("x215") && g->knop("x125") && panelKnop("x25"));
    // In order: 5/2 on, 6/2 on, 5/2 off, 5/2 on, 6/2 off, 15/2 on. Last states: 5/2 on, 6/2 off,
    // 15/2 on, and 5/12 was never sent.
    peerSend(QByteArray("\x05\x32\x06\x32\x05\x12\x05\x32\x06\x12\x0F\x32", 12));
    // The wait is on x215, whose telegram comes last, so every earlier telegram has been decoded
    // by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bold(g->knop("x215")); }, kWaitMs));
    EXPECT_TRUE(bold(g->knop("x25")));
    EXPECT_TRUE(bold(panelKnop("x25")));
    EXPECT_FALSE(bold(g->knop("x26")));
    EXPECT_FALSE(bold(g->knop("x125")));
    // In record order: x25 in K, x215, x125, x25 in "Keuken é", x26. Only 15/2 and both 5/2 rows
    // are on.
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "onoff"), (QStringList{"1", "1", "0", "1", "0"}));
}

TEST_F(GrafTest, AHeldDimmerButtonStillStopsWhenAStateArrives)
{
    addRec({{"naam", "x27"}, {"kamer", "K"}, {"adres", "7"}, {"groep", "2"}, {"type", "HOL5T"}});
    panelRoom("K");
    GrafKnop* k = panelKnop("x27");
    // A real mouse press through QTest, so the release below reaches the widget the way a user's
    // release would.
    QTest::mousePress(k, Qt::LeftButton);
    EXPECT_EQ(sent(), QByteArray("\x07\x22", 2));
    m->zendbuffer.clear();
    peerSend(QByteArray("\x07\x32", 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bold(k); }, kWaitMs));
    // The state update must not rebuild the panel's buttons, or the held button's release would go
    // to a deleted widget.
    ASSERT_EQ(panelKnop("x27"), k);
    QTest::mouseRelease(k, Qt::LeftButton);
    // After the state arrives, the release still sends the dimmer's stop.
    EXPECT_EQ(sent(), QByteArray("\xDC\x82", 2));
}

// ---- tree ------------------------------------------------------------------------------------------

TEST_F(GrafTest, TreeEditsWriteTheWholeFile)
{
    // verdiepokClick adds a floor at the top level, and kamerokClick adds a room under the
    // selected floor. tree.txt is rewritten as a whole after each one.
    g->FormActivate();
    g->verdiep->setText("Gelijkvloers");
    g->verdiepokClick();
    g->verdiep->setText("Verdieping");
    g->verdiepokClick();
    g->TreeView1->setCurrentItem(g->TreeView1->topLevelItem(0));
    g->kamer->setText("Keuken");
    g->kamerokClick();
    EXPECT_EQ(testutil::readFile(projectFile("tree.txt")), QByteArray("Gelijkvloers\r\n\tKeuken\r\nVerdieping\r\n"));
    g->TreeView1->setCurrentItem(g->TreeView1->topLevelItem(1));
    g->kamer->setText(QStringLiteral("Bureau \u00e9"));
    g->kamerokClick();
    EXPECT_TRUE(testutil::readFile(projectFile("tree.txt")).endsWith("\tBureau \xE9\r\n"));
    // graftree.dbf gets a row for each node in the order they were made, floors and rooms alike,
    // all in the Verdiep field.
    EXPECT_EQ(dbfColumn(projectFile("graftree.dbf"), "Verdiep"),
              (QStringList{"Gelijkvloers", "Verdieping", "Keuken", QStringLiteral("Bureau \u00e9")}));

    // Texts that would break the file or the key are refused.
    for (const QString& bad : {QStringLiteral("a\tb"), QString(31, 'k'), QString()}) {
        // A tab, 31 characters, and an empty text are each refused, so the count stays at 4.
        g->kamer->setText(bad);
        g->kamerokClick();
    }
    EXPECT_EQ(dbfColumn(projectFile("graftree.dbf"), "Verdiep").size(), 4);
}

TEST_F(GrafTest, AHandMadeTreeKeepsEveryNodeAfterAnEdit)
{
    // A two-level jump with LF endings, as someone might type it by hand.
    testutil::writeFile(projectFile("tree.txt"), "Kelder\n\t\tWasplaats\nZolder\n");
    g->FormActivate();
    g->TreeView1->setCurrentItem(g->TreeView1->topLevelItem(1));
    g->kamer->setText("Bureau");
    g->kamerokClick();
    // The edit writes the jump back as level 1 with CRLF endings and puts Bureau under Zolder, the
    // second top-level node.
    EXPECT_EQ(testutil::readFile(projectFile("tree.txt")), QByteArray("Kelder\r\n\tWasplaats\r\nZolder\r\n\tBureau\r\n"));
}

TEST_F(GrafTest, DeletingAFloorKeepsItsRoomsRowsAndRenamesHideButtons)
{
    g->FormActivate();
    g->verdiep->setText("Gelijkvloers");
    g->verdiepokClick();
    g->TreeView1->setCurrentItem(g->TreeView1->topLevelItem(0));
    g->kamer->setText("Keuken");
    g->kamerokClick();
    addRec({{"naam", "xf"}, {"kamer", "Gelijkvloers"}, {"adres", "1"}, {"groep", "1"}});
    addRec({{"naam", "xk"}, {"kamer", "Keuken"}, {"adres", "2"}, {"groep", "1"}});

    // Rename hides the buttons, renaming back shows them.
    showRoom("Keuken");
    EXPECT_TRUE(g->knop("xk"));
    // The buttons keep the room text Keuken, so after the rename the room Eetkamer shows none, and
    // renaming back shows them again.
    g->Aanpassen1Click();
    g->aanpassentekst->setText("Eetkamer");
    g->aanpassenokClick();
    showRoom("Eetkamer");
    EXPECT_FALSE(g->knop("xk"));
    g->Aanpassen1Click();
    g->aanpassentekst->setText("Keuken");
    g->aanpassenokClick();
    showRoom("Keuken");
    EXPECT_TRUE(g->knop("xk"));

    g->TreeView1->setCurrentItem(g->TreeView1->topLevelItem(0));
    // Deleting the floor removes it and its room from tree.txt, the floor's graftree row and the
    // floor's button xf. Keuken's graftree row and its button xk stay.
    g->verwijderenClick();
    EXPECT_EQ(testutil::readFile(projectFile("tree.txt")), QByteArray());
    EXPECT_EQ(dbfColumn(projectFile("graftree.dbf"), "Verdiep"), (QStringList{"Keuken"}));
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "naam"), (QStringList{"xk"}));

    // Adding the room again brings its buttons back.
    g->TreeView1->setCurrentItem(nullptr);
    g->kamer->setText("Keuken");
    g->kamerokClick();
    showRoom("Keuken");
    EXPECT_TRUE(g->knop("xk"));

    // A renamed node without a record of its own deletes no graftree.dbf row.
    g->Aanpassen1Click();
    g->aanpassentekst->setText("Nieuw");
    g->aanpassenokClick();
    g->verwijderenClick();
    // No row is named Nieuw, so both Keuken rows stay: the earlier one and the one added by the
    // re-add above.
    EXPECT_EQ(dbfColumn(projectFile("graftree.dbf"), "Verdiep"), (QStringList{"Keuken", "Keuken"}));
}

TEST_F(GrafTest, ActivationWithoutTreeFileWritesAnEmptyOne)
{
    // A node left in the widget from elsewhere must go: with no tree.txt, activation writes an
    // empty file and clears the tree.
    node("Ander project");
    g->FormActivate();
    EXPECT_TRUE(QFile::exists(projectFile("tree.txt")));
    EXPECT_EQ(testutil::readFile(projectFile("tree.txt")), QByteArray());
    EXPECT_EQ(g->TreeView1->topLevelItemCount(), 0);
}

TEST_F(GrafTest, DropsFollowTheHitTest)
{
    testutil::writeFile(projectFile("tree.txt"), "A\r\n\tA1\r\nB\r\nC\r\n");
    // Shown, so that the item rectangles used as drop points have real geometry.
    g->show();
    g->FormActivate();
    QTreeWidget* t = g->TreeView1;
    QTreeWidgetItem* c = t->topLevelItem(2);
    QTreeWidgetItem* a1 = t->topLevelItem(0)->child(0);
    // On B's text: C becomes B's last child.
    const QRect rb = t->visualItemRect(t->topLevelItem(1));
    // A drop on B's text makes C B's last child.
    g->TreeView1DragDrop(c, rb.center());
    EXPECT_EQ(testutil::readFile(projectFile("tree.txt")), QByteArray("A\r\n\tA1\r\nB\r\n\tC\r\n"));
    // On A1's indent: C becomes A1's sibling before it.
    const QRect ra1 = t->visualItemRect(a1);
    // Five pixels left of A1's rectangle, on its indent, C goes in as A1's sibling before it.
    g->TreeView1DragDrop(c, QPoint(ra1.left() - 5, ra1.center().y()));
    EXPECT_EQ(testutil::readFile(projectFile("tree.txt")), QByteArray("A\r\n\tC\r\n\tA1\r\nB\r\n"));
    // Below every node: the last top-level node.
    g->TreeView1DragDrop(c, QPoint(10, t->viewport()->height() - 2));
    EXPECT_EQ(testutil::readFile(projectFile("tree.txt")), QByteArray("A\r\n\tA1\r\nB\r\nC\r\n"));
}

// ---- drawings --------------------------------------------------------------------------------------

TEST_F(GrafTest, DrawingsAreStretchedAndBadFilesShowTheEmptyPicture)
{
    // The JPEG case needs the reader plugin. Without it, that case would show the empty picture
    // and be misread.
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("jpeg"));
    // Left half red, right half green.
    QImage img(100, 50, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 0));
    for (int y = 0; y < 50; ++y)
        for (int x = 50; x < 100; ++x)
            img.setPixelColor(x, y, QColor(0, 255, 0));
    ASSERT_TRUE(img.save(m->tekeningenmap + "/plan.bmp", "BMP"));
    ASSERT_TRUE(img.save(m->tekeningenmap + "/plan.jpg", "JPEG", 95));
    testutil::writeFile(m->tekeningenmap + "/kapot.bmp", "BM this is no picture");
    struct Case {
        const char* file;
        QColor at600;
    } cases[] = {{"plan.bmp", QColor(0, 255, 0)}, {"plan.jpg", QColor(0, 255, 0)}, {"kapot.bmp", QColor(0, 0, 255)},
                 {"weg.bmp", QColor(0, 0, 255)}};
    for (const Case& c : cases) {
        g->Table2->Append();
        // Each room is named after its own drawing file, so showRoom(c.file) loads that drawing.
        g->Table2->FieldByName("Verdiep").setAsString(c.file);
        g->Table2->FieldByName("Tekening").setAsString(c.file);
        g->Table2->Post();
        showRoom(c.file);
        const QImage& shown = g->maakscherm->image;
        // The drawing is stretched to 753 × 601. x 600 of 753 falls at about x 80 of the 100-pixel
        // source, in the green half. The margin of 40 leaves room for JPEG loss.
        ASSERT_EQ(shown.size(), QSize(753, 601)) << c.file;
        const QColor px = shown.pixelColor(600, 300);
        EXPECT_NEAR(px.red(), c.at600.red(), 40) << c.file;
        EXPECT_NEAR(px.green(), c.at600.green(), 40) << c.file;
        EXPECT_NEAR(px.blue(), c.at600.blue(), 40) << c.file;
        // The field shows the stored file name even when loading failed.
        EXPECT_EQ(g->afbeelding->text(), QString::fromLatin1(c.file));
    }
    // x 100 of 753 falls at about x 13 of the source, in the red half.
    EXPECT_NEAR(g->loadDrawing(m->tekeningenmap + "/plan.jpg").pixelColor(100, 300).red(), 255, 40);
}

TEST_F(GrafTest, TheProgramsOwnPicturesComeWithTheBuild)
{
    // The build writes them into the program folder; the overview finds Picture/graf in any case.
    m->programmamap = testpaths::binary("/");
    for (const char* name : {"geen", "leeg", "selecteer", "lampaan", "lampuit"}) {
        const QString file = resolveCase(m->programmamap + QStringLiteral("picture/graf/%1.bmp").arg(name));
        QImageReader r(file);
        EXPECT_EQ(r.format(), QByteArray("bmp")) << name;
        EXPECT_FALSE(r.read().isNull()) << name;
    }
    // A grey pixel has three equal channels, all below 200, so white does not count.
    auto grey = [](const QColor& c) { return c.red() < 200 && c.red() == c.green() && c.green() == c.blue(); };

    // Before a room is chosen: the arrow towards the tree, on white.
    testutil::writeFile(projectFile("tree.txt"), "Keuken\r\n");
    g->FormActivate();
    EXPECT_TRUE(grey(g->maakscherm->image.pixelColor(300, 300)));
    EXPECT_EQ(g->maakscherm->image.pixelColor(700, 50), QColor(Qt::white));
    // A room without a drawing: the empty picture.
    showRoom(QStringLiteral("Keuken"));
    EXPECT_EQ(g->maakscherm->image.pixelColor(300, 300), QColor(Qt::white));
    // A new floor's record names the program's "no drawing" picture: a grey frame.
    g->verdiep->setText(QStringLiteral("Zolder"));
    g->verdiepokClick();
    const QString geen = dbfColumn(projectFile("graftree.dbf"), "Tekening").last();
    // The file name's case is not checked, only that it ends in geen.bmp.
    EXPECT_TRUE(geen.endsWith(QStringLiteral("geen.bmp"), Qt::CaseInsensitive)) << geen.toStdString();
    EXPECT_TRUE(grey(g->loadDrawing(geen).pixelColor(40, 300)));

    // The editor's previews start from the lamp symbols.
    Tconfgrafoutput* e = forms().confgrafoutput;
    // The image field is cleared, yet activation must still show a preview, and VerwijderClik
    // resets it to lampaan.bmp.
    e->afbeelding->clear();
    e->FormActivate();
    EXPECT_FALSE(e->Image1->pixmap().isNull());
    e->VerwijderClik();
    EXPECT_TRUE(e->afbeelding->text().endsWith(QStringLiteral("lampaan.bmp")));
    EXPECT_FALSE(e->Image1->pixmap().isNull());
}

// ---- editor --------------------------------------------------------------------------------------

TEST_F(GrafTest, TheEditorMakesAndChangesButtons)
{
    Tconfgrafoutput* e = forms().confgrafoutput;
    showRoom("K");
    // Every editor field is filled for a new 40 × 30 Set button in room K, typed at 200,100.
    auto fillNew = [&](const char* g_, const char* a) {
        e->FormActivate();
        e->groep->setText(g_);
        e->adres->setText(a);
        e->kamer->setText("K");
        e->typ->setText("REL8");
        e->breedte->setText("40");
        e->hoogte->setText("30");
        e->links->setText("200");
        e->boven->setText("100");
        e->fct->setEditText("Set");
    };
    fillNew("3", "17");
    e->opslaanClick();
    fillNew("3", "17");
    e->opslaanClick();
    fillNew("1", "17");
    e->opslaanClick();
    fillNew("11", "7");
    e->opslaanClick();
    // Group 11 address 7 joins to the same "117" as group 1 address 17, so the fourth button is
    // named x1_117.
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "naam"), (QStringList{"x317", "x1_317", "x117", "x1_117"}));
    // The stored numbers are the typed position minus half the size: 200 − 40/2 = 180 and 100 −
    // 30/2 = 85.
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "left").first(), "180");
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "top").first(), "85");
    EXPECT_TRUE(g->knop("x1_117"));

    // "abc" as width writes nothing.
    fillNew("3", "17");
    e->breedte->setText("abc");
    e->opslaanClick();
    // A non-numeric width writes nothing, so there are still four records.
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "naam").size(), 4);

    // A function change keeps size and position.
    g->change->setChecked(true);
    g->changeClick();
    g->functie->setChecked(true);
    // The hook stands in for the user in the modal editor: it picks Reset, applies, and returns 1.
    ui->onModal = [&](QWidget*) {
        e->fct->setEditText("Reset");
        e->pasaanClick();
        return 1;
    };
    g->zendMouseDown(g->knop("x317"));
    EXPECT_EQ(sent(), QByteArray());   // the press opened the editor: nothing goes out
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "fct").first(), "Reset");
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "width").first(), "40");
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "left").first(), "180");

    // A position change stores the dialog's size, 16 x 16.
    g->positie->setChecked(true);
    g->functie->setChecked(false);
    // With the position tool the press only shows Wijzigpositie1, so the editor is not wanted yet.
    ui->onModal = [&](QWidget*) { return 0; };
    g->zendMouseDown(g->knop("x1_317"));
    EXPECT_TRUE(g->Wijzigpositie1->isVisible());
    g->xpos->setText("300");
    g->ypos->setText("200");
    ui->onModal = [&](QWidget*) {
        e->FormActivate();
        e->pasaanClick();
        return 1;
    };
    g->Wijzigpositie1Click();
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "width")[1], "16");
    // 300 − 16/2 = 292 and 200 − 16/2 = 192, the same rule as before, now with the 16 × 16 size.
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "left")[1], "292");
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "top")[1], "192");
    EXPECT_FALSE(g->Wijzigpositie1->isVisible());
}

// ---- dimmers ---------------------------------------------------------------------------------------

TEST_F(GrafTest, DimmerButtonsOfAGroup)
{
    TTable* out = forms().conf_lamp->Table1;
    auto outRow = [&](const char* v, const char* gr, const char* a, const char* n) {
        out->Append();
        out->FieldByName("versie").setAsString(v);
        out->FieldByName("GROEP").setAsString(gr);
        out->FieldByName("ADRES").setAsString(a);
        out->FieldByName("NAAMMODULE").setAsString(n);
        out->Post();
    };
    // Group 2 holds HOL5T, Hol2 and ulo1, which qualify, and hol5t and Y_1R4, which do not. The
    // HOL5T in group 3 belongs to another group.
    outRow("HOL5T", "2", "7", "Dim 7");
    outRow("Hol2", "2", "8", "Dim 8");
    outRow("ulo1", "2", "9", "Dim 9");
    outRow("hol5t", "2", "10", "niet");
    outRow("Y_1R4", "2", "11", "niet");
    outRow("HOL5T", "3", "12", "andere groep");
    g->FormActivate();
    g->dimselgroep->setEditText("2");
    g->Button2Click();
    // A second run adds the same three again under x1_ names instead of skipping them.
    g->Button2Click();
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "naam"),
              (QStringList{"x27", "x28", "x29", "x1_27", "x1_28", "x1_29"}));
    // 50, 110 and 170 are the first three dimmerPosition places.
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "left").mid(0, 3), (QStringList{"50", "110", "170"}));
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "kamer").first(), "Dimmers 2");
    // The label is taken from the module's NAAMMODULE.
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "labl").first(), "Dim 7");

    g->dimselgroep->setEditText("16");
    // Group 16 adds nothing.
    g->Button2Click();
    EXPECT_EQ(dbfColumn(projectFile("grafout.dbf"), "naam").size(), 6);
}

// A button with a caption label takes a click in its middle: the label lies behind it.
TEST_F(GrafTest, AButtonWithACaptionLabelTakesAClickInItsMiddle)
{
    addRec({{"naam", "x1"}, {"kamer", "Keuken"}, {"adres", "1"}, {"groep", "1"}, {"labl", "Tafel"}, {"lablz", "1"},
            {"width", "60"}, {"height", "50"}});
    g->Show();
    showRoom(QStringLiteral("Keuken"));
    QWidget* b = g->knop("x1");
    ASSERT_NE(b, nullptr);
    // onTop checks that the button, not its label, is the topmost widget at its place before the
    // real click.
    ASSERT_TRUE(hand::onTop(b));
    ASSERT_TRUE(hand::click(b));
    EXPECT_EQ(sent(), QByteArray("\x01\x21", 2));
}

// ---- panel -----------------------------------------------------------------------------------------

TEST_F(GrafTest, PanelSizesNavigationAndAutoclear)
{
    for (int i = 1; i <= 13; ++i) {
        g->Table2->Append();
        g->Table2->FieldByName("Verdiep").setAsString(QStringLiteral("Kamer %1").arg(i));
        g->Table2->Post();
    }
    p->resize(1280, 1024);   // the panel's touch screen
    p->FormActivate();
    EXPECT_EQ(p->sizes.navw, 50);   // no [PCTouch] keys: 50
    QList<QPushButton*> nav = p->navButtons();
    ASSERT_EQ(nav.size(), 13);
    // The buttons are ordered by the number after the two-character name prefix, so the positions
    // are checked per index.
    std::sort(nav.begin(), nav.end(), [](QPushButton* a, QPushButton* b) {
        return a->objectName().mid(2).toInt() < b->objectName().mid(2).toInt();
    });
    // These match navPlaces: twelve in the first column, with the thirteenth at x 56.
    EXPECT_EQ(nav[11]->pos(), QPoint(1, 655));
    EXPECT_EQ(nav[12]->pos(), QPoint(56, 105));

    p->sw->setValue(75);
    p->bewinstClick();
    const QByteArray ini = testutil::readFile(projectFile("ProjSett.ini"));
    EXPECT_TRUE(ini.contains("[PCTouch]\r\n")) << ini.toStdString();
    // Saving writes a [PCTouch] section with CRLF lines into ProjSett.ini.
    EXPECT_TRUE(ini.contains("stuurw=75\r\n"));

    addRec({{"naam", "x1"}, {"kamer", "Kamer 1"}, {"adres", "1"}, {"groep", "1"}});
    mon->Autoclear->setChecked(true);
    // With Autoclear on, a press must empty the monitor's list before sending.
    mon->asciicodes->addItem("oude lijn");
    p->navbutClick(nav[0]);
    ASSERT_EQ(p->controlButtons().size(), 1);
    // The second navigation column moved the control start to 176, and the first button sits 5
    // past it.
    EXPECT_EQ(p->controlButtons().first()->pos(), QPoint(176 + 5, 101));
    p->Button1MouseDown(p->controlButtons().first());
    EXPECT_EQ(mon->asciicodes->count(), 0);
    EXPECT_EQ(sent(), QByteArray("\x01\x21", 2));
}

// Sizes past the settings' range in ProjSett.ini (by hand, or a damaged file) are taken within
// it: the panel's buttons lie on the window and the settings show what the panel uses.
TEST_F(GrafTest, PanelSizesFromTheFileStayWithinTheSettingsRange)
{
    testutil::writeFile(projectFile("ProjSett.ini"),
                        "[PCTouch]\r\nnavw=2000000000\r\nnavh=abc\r\nstuurw=0x7FFFFFFF\r\nstuurh=-40\r\n");
    for (int i = 1; i <= 13; ++i) {
        g->Table2->Append();
        g->Table2->FieldByName("Verdiep").setAsString(QStringLiteral("Kamer %1").arg(i));
        g->Table2->Post();
    }
    addRec({{"naam", "x1"}, {"kamer", "Kamer 13"}, {"adres", "1"}, {"groep", "1"}});
    p->Show();
    p->FormActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    EXPECT_EQ(QList<int>({p->sizes.navw, p->sizes.navh, p->sizes.stuurw, p->sizes.stuurh}), QList<int>({100, 50, 100, 0}));
    EXPECT_EQ(QList<int>({p->nw->value(), p->nh->value(), p->sw->value(), p->sh->value()}),
              QList<int>({100, 50, 100, 0}));
    QList<QPushButton*> nav = p->navButtons();
    ASSERT_EQ(nav.size(), 13);
    for (QPushButton* b : nav)
        EXPECT_TRUE(p->rect().contains(b->mapTo(p, b->rect().center()))) << b->objectName().toStdString();
    QPushButton* last = nullptr;
    // Buttons are found by the caption property, the room text, rather than by object name.
    for (QPushButton* b : nav)
        if (b->property("caption").toString() == QStringLiteral("Kamer 13"))
            last = b;
    ASSERT_TRUE(last);
    EXPECT_GT(last->x(), nav.first()->x()) << "the second column";
    // Kamer 13 lies in the second column and is chosen by a real click, and its single button lies
    // within the panel.
    ASSERT_TRUE(handtest::clickAt(last));
    ASSERT_EQ(p->controlButtons().size(), 1);
    QPushButton* control = p->controlButtons().first();
    EXPECT_TRUE(p->rect().contains(control->mapTo(p, QPoint(0, 0))));
    EXPECT_LE(control->x() + control->width(), p->width());
}

// The installer picks a room on the panel by mouse or touch and presses a lamp's button: nothing
// of the panel lies over the room buttons or the lamp's button.
TEST_F(GrafTest, PanelRoomChosenByHandShowsAndDrivesItsButtons)
{
    for (const char* room : {"Keuken", "Bureau"}) {
        g->Table2->Append();
        g->Table2->FieldByName("Verdiep").setAsString(QString::fromLatin1(room));
        g->Table2->Post();
    }
    addRec({{"naam", "x1"}, {"kamer", "Bureau"}, {"adres", "1"}, {"groep", "1"}});
    p->Show();
    // The panel opens maximised: the window system sizes it after the show, and the installer
    // meets it once it fills the work area.
    ASSERT_TRUE(hand::waitFor([this] { return p->frameGeometry().size() == p->screen()->availableGeometry().size(); }));
    QPushButton* bureau = nullptr;
    for (QPushButton* b : p->navButtons())
        if (b->property("caption").toString() == QLatin1String("Bureau"))
            bureau = b;
    ASSERT_NE(bureau, nullptr);
    ASSERT_TRUE(hand::click(bureau));
    EXPECT_EQ(p->aanpassen->text(), QStringLiteral("Bureau"));
    ASSERT_EQ(p->controlButtons().size(), 1);
    ASSERT_TRUE(hand::click(p->controlButtons().first()));
    EXPECT_EQ(sent(), QByteArray("\x01\x21", 2));
}

// ---- locks -------------------------------------------------------------------------------------------

TEST_F(GrafTest, ClosingTheSettingsUnderThePanelLockShowsThePanel)
{
    mon->Show();
    p->hide();
    cfg->PCTouchsc->setChecked(true);
    // With the panel lock on, closing the settings shows the panel and hides the monitor and the
    // overview.
    cfg->FormClose();
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(mon->isVisible());
    EXPECT_FALSE(g->isVisible());
    p->hide();
    cfg->PCTouchsc->setChecked(false);
    // With the lock off, the panel stays hidden.
    cfg->FormClose();
    EXPECT_FALSE(p->isVisible());
}

TEST_F(GrafTest, LocksHoldTheUserInTheirScreens)
{
    cfg->Supervision->setChecked(true);
    g->FormActivate();
    // Under Supervision the edit switch is hidden, the five menu actions and the function box are
    // disabled, and closing announces that the program ends.
    EXPECT_TRUE(g->change->isHidden());
    for (QAction* a : {g->dbopen, g->dbclose, g->Treeopenen1, g->Treesluiten1, g->Editoropenen1})
        EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(g->fct->isEnabled());
    g->FormClose();
    EXPECT_TRUE(ui->texts().contains(QStringLiteral("Het programma wordt afgesloten.\rAlle instellingen worden bewaard.")));

    cfg->Supervision->setChecked(false);
    // Once Supervision is off, activation restores the edit switch and the actions.
    g->FormActivate();
    EXPECT_FALSE(g->change->isHidden());
    EXPECT_TRUE(g->dbopen->isEnabled());

    cfg->PCTouchsc->setChecked(true);
    p->FormActivate();
    // The panel lock hides the panel's settings menu, and turning the lock off shows it again.
    EXPECT_FALSE(p->Instellingen->menuAction()->isVisible());
    cfg->PCTouchsc->setChecked(false);
    p->FormActivate();
    EXPECT_TRUE(p->Instellingen->menuAction()->isVisible());
}

} // namespace
} // namespace bustest
