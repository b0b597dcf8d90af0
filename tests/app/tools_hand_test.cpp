// The overview, the PC touch panel, the button editor, the module read-out and the dossier window
// as the installer's hand meets them: each opened the way its caller opens it (the start menu,
// the main window's menu, the overview's change mode), a room or a group chosen by a click, the
// main button pressed, and what reaches the gateway, the files or the screen checked.
#include "gateway_fixture.h"
#include "hand.h"

#include "app/backup.h"
#include "app/confgrafoutput.h"
#include "app/dosier_opties.h"
#include "app/graflogic.h"
#include "app/menu1.h"
#include "app/pctouch.h"
#include "app/testlijnen.h"
#include "app/uitlees.h"
#include "platform/inifile.h"
#include "testpaths.h"
#include "platform/screenfit.h"
#include "windowfit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QGuiApplication>
#include <QScreen>
#include <QTreeWidget>
#include <iostream>

namespace bustest {
namespace {

using ToolsHandRow = QMap<QString, QString>;

class ToolsHandTest : public GatewayFixture {
protected:
    // The PC touch panel's button of a room, by its caption; null when the panel shows none.
    static QPushButton* roomButton(TPCTouch* p, const QString& caption)
    {
        for (QPushButton* b : p->navButtons())
            if (b->property("caption").toString() == caption)
                return b;
        return nullptr;
    }

    void SetUp() override
    {
        GatewayFixture::SetUp();
        g = forms().grafoutputs;
        ASSERT_TRUE(writeEmptyTable(schemaGraftree(), projectFile(QStringLiteral("graftree.dbf"))));
        m->tabelopenen(g->Table2);
        // The program folder with its reference tables: the main window's activation reads them.
        // The project is opened already (its first activation has nothing left to do).
        cwd_ = QDir::currentPath();
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/prog")));
        for (const char* name : {"versie.dbf", "ascii.dbf"})
            ASSERT_TRUE(QFile::copy(testpaths::binary("/") + QLatin1String(name),
                                    dir.path() + QStringLiteral("/prog/") + QLatin1String(name)));
        Tmainform::setProgramFolderOverride(dir.path() + QStringLiteral("/prog"));
        m->eersteactivering = 0;
        m->programmamap = dir.path() + QStringLiteral("/prog/");
        m->tekeningenmap = projectFolder() + QStringLiteral("/Schermen");
        ASSERT_TRUE(QDir().mkpath(m->programmamap + QStringLiteral("picture/graf")));
        ASSERT_TRUE(QDir().mkpath(m->tekeningenmap));
        QImage leeg(8, 8, QImage::Format_RGB32);
        leeg.fill(QColor(0, 0, 255));
        ASSERT_TRUE(leeg.save(m->programmamap + QStringLiteral("picture/graf/leeg.bmp"), "BMP"));
    }

    void TearDown() override
    {
        GatewayFixture::TearDown();
        Tmainform::setProgramFolderOverride(QString());
        QDir::setCurrent(cwd_);
    }

    void addRoom(const char* room)
    {
        g->Table2->Append();
        g->Table2->FieldByName(QStringLiteral("Verdiep")).setAsString(QString::fromLatin1(room));
        g->Table2->Post();
    }

    void addButton(const ToolsHandRow& r)
    {
        TTable* t = g->Table1;
        t->Append();
        ToolsHandRow all{{"fct", "Toggle"}, {"width", "60"}, {"height", "50"}, {"left", "100"}, {"top", "100"},
                         {"onoff", "0"}};
        for (auto it = r.begin(); it != r.end(); ++it)
            all[it.key()] = it.value();
        for (auto it = all.begin(); it != all.end(); ++it)
            t->FieldByName(it.key()).setAsString(it.value());
        t->Post();
    }
    ::testing::AssertionResult openFromStartMenu(QLabel* subMenu, QLabel* entry)
    {
        return handtest::openFromStartMenu(m, subMenu, entry);
    }

    // A click on the main window's menu bar, then on the item in the menu that opened.
    ::testing::AssertionResult openFromMainMenu(QAction* item)
    {
        m->show();
        return hand::menuItem(m->menuBar(), item);
    }

    // Empties a field by keys and types the text.
    static ::testing::AssertionResult retype(QLineEdit* e, const QString& text)
    {
        if (auto ok = hand::type(e, QString()); !ok)
            return ok;
        if (auto ok = hand::key(Qt::Key_End); !ok)
            return ok;
        for (int i = 0; i < 80 && !e->text().isEmpty(); ++i)
            if (auto ok = hand::key(Qt::Key_Backspace); !ok)
                return ok;
        return hand::type(e, text);
    }

    // A window's frame on a laptop's work area: 1280x800 less a 40 px task bar, with room for
    // the title bar and borders that a window manager adds.
    static bool fitsTheWorkArea(QWidget* w)
    {
        // A maximized window fills the work area of its screen, frame included.
        if (w->isMaximized() && w->screen()) {
            const QRect area = w->screen()->availableGeometry();
            return area.width() <= 1280 && area.height() <= 760 && area.contains(w->frameGeometry());
        }
        const QSize area = (w->screen() ? w->screen() : QGuiApplication::primaryScreen())->availableGeometry().size();
        return w->width() + 8 <= area.width() && w->height() + 36 <= area.height();
    }

    QStringList dbfColumn(const QString& file, const QString& field)
    {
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

    // The overview opened from the start menu ("Softwarefuncties ..." > "Supervisiescherm") with
    // the room chosen by a click on its line in the tree.
    ::testing::AssertionResult overviewOnRoom(const QString& room)
    {
        QFile tree(projectFile(QStringLiteral("tree.txt")));
        if (!tree.open(QIODevice::WriteOnly) || tree.write(graf::writeTree({{0, room}})) < 0)
            return ::testing::AssertionFailure() << "tree.txt not written";
        tree.close();
        if (auto ok = openFromStartMenu(m->Label2, m->Label8); !ok)
            return ok;
        if (!g->isVisible())
            return ::testing::AssertionFailure() << "the overview did not open";
        const QList<QTreeWidgetItem*> found = g->TreeView1->findItems(room, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty())
            return ::testing::AssertionFailure() << "no line " << room.toStdString() << " in the tree";
        const QRect line = g->TreeView1->visualItemRect(found.first());
        if (auto ok = hand::clickAt(g->TreeView1->viewport(), line.center()); !ok)
            return ok;
        if (g->aanpassen->text() != room)
            return ::testing::AssertionFailure() << "the overview shows \"" << g->aanpassen->text().toStdString()
                                                 << "\" after a click on " << room.toStdString();
        return ::testing::AssertionSuccess();
    }

    Tgrafoutputs* g = nullptr;
    QString cwd_;
};

// The PC touch panel opens from the start menu inside a laptop's work area (not over the task
// bar); the installer chooses a room by a click on its button and drives a lamp with the room's
// button: the telegram reaches the gateway.
TEST_F(ToolsHandTest, PcTouchPanelFitsAndARoomIsChosenByHand)
{
    addRoom("Keuken");
    addRoom("Bureau");
    addButton({{"naam", "x1"}, {"kamer", "Bureau"}, {"adres", "1"}, {"groep", "1"}, {"labl", "Plafond"}});
    TPCTouch* p = forms().PCTouch;
    ASSERT_TRUE(openFromStartMenu(m->Label2, m->Label1));
    ASSERT_TRUE(hand::waitFor([p] { return p->isVisible(); }));
    // (On a laptop's screen: the panel's size on a larger one is the desktop run's to check.)
    if (QGuiApplication::primaryScreen()->availableGeometry().size() == QSize(1280, 760)) {
        EXPECT_TRUE(fitsTheWorkArea(p)) << p->width() << "x" << p->height();
    }
    // The chosen room's field scrolls with the rest of the panel; nothing lies over it.
    EXPECT_TRUE(hand::onTop(p->aanpassen));
    QPushButton* bureau = roomButton(p, QStringLiteral("Bureau"));
    ASSERT_NE(bureau, nullptr);
    ASSERT_TRUE(hand::click(bureau));
    EXPECT_EQ(p->aanpassen->text(), QStringLiteral("Bureau"));
    ASSERT_EQ(p->controlButtons().size(), 1);
    ASSERT_TRUE(hand::click(p->controlButtons().first()));
    EXPECT_EQ(sent(), QByteArray("\x01\x21", 2));
}

// The PC touch panel takes the room of the screen where no window manager maximises it at once,
// and its room and lamp buttons lie inside the window, on a laptop screen and on a 1280x1024 one;
// when a window manager then sizes the window anew, the buttons follow.
TEST_F(ToolsHandTest, PcTouchPanelTakesTheRoomAndKeepsItsButtonsInside)
{
    if (!windowfit::screenIs(1280, 984)) {
        EXPECT_TRUE(windowfit::runOnScreen(1280, 984));
    }
    for (int i = 1; i <= 14; ++i)
        addRoom(QStringLiteral("Kamer %1").arg(i).toLatin1().constData());
    for (int i = 1; i <= 30; ++i)
        addButton({{"naam", QStringLiteral("x%1").arg(i)}, {"kamer", "Kamer 3"}, {"adres", QString::number(i)},
                   {"groep", "1"}, {"labl", QStringLiteral("Lamp %1").arg(i)}});
    TPCTouch* p = forms().PCTouch;
    ASSERT_TRUE(openFromStartMenu(m->Label2, m->Label1));
    ASSERT_TRUE(hand::waitFor([p] { return p->isVisible() && p->navButtons().size() == 14; }));
    windowfit::settled(p);
    const auto allInside = [p](const char* state) {
        EXPECT_TRUE(p->isMaximized() || windowfit::frameFits(p)) << state;
        EXPECT_TRUE(windowfit::noSidewaysBar(p)) << state;
        for (QPushButton* b : p->navButtons()) {
            EXPECT_TRUE(windowfit::inViewUnscrolled(b)) << state;
        }
        for (GrafKnop* b : p->controlButtons()) {
            EXPECT_TRUE(windowfit::inViewUnscrolled(b)) << state;
        }
    };
    // Maximised, or as large as the room a maximised window would have.
    const QSize full = windowfit::workArea(p) - QSize(2 * windowfit::kFrameWidth, 2 * windowfit::kFrameHeight);
    EXPECT_TRUE(p->isMaximized() || (p->width() >= full.width() && p->height() >= full.height()))
        << p->width() << "x" << p->height();
    windowfit::report(p, QStringLiteral("geopend"));
    allInside("opened");
    QPushButton* kamer3 = roomButton(p, QStringLiteral("Kamer 3"));
    ASSERT_NE(kamer3, nullptr);
    ASSERT_TRUE(hand::click(kamer3));
    ASSERT_EQ(p->controlButtons().size(), 30);
    allInside("room chosen");
    windowfit::report(p, QStringLiteral("kamer gekozen"));
    // A window manager gives the window another size: the buttons are placed for it.
    p->showNormal();
    p->resize(900, 600);
    ASSERT_TRUE(hand::waitFor([p] { return p->size() == QSize(900, 600); }));
    QCoreApplication::processEvents();   // what the new size set going is drawn
    allInside("made smaller");
    ASSERT_EQ(p->controlButtons().size(), 30);
    EXPECT_EQ(p->aanpassen->text(), QStringLiteral("Kamer 3"));
    ASSERT_TRUE(hand::click(p->controlButtons().last()));
    EXPECT_FALSE(sent().isEmpty());
}

// A button with a caption label: a click in its middle reaches it (the label lies over part of
// the face but lets the pointer through), and the caption shows once.
TEST_F(ToolsHandTest, OverviewButtonWithACaptionLabelTakesItsClickAndShowsItsCaptionOnce)
{
    addButton({{"naam", "x1"}, {"kamer", "Keuken"}, {"adres", "1"}, {"groep", "1"}, {"labl", "Tafel"},
               {"lablz", "1"}});
    ASSERT_TRUE(overviewOnRoom(QStringLiteral("Keuken")));
    QWidget* b = g->knop(QStringLiteral("x1"));
    ASSERT_NE(b, nullptr);
    int captions = 0;
    for (QLabel* l : g->maakscherm->findChildren<QLabel*>())
        if (l->isVisible() && l->text() == QLatin1String("Tafel"))
            ++captions;
    EXPECT_EQ(captions, 1);
    ASSERT_TRUE(hand::click(b));
    EXPECT_EQ(sent(), QByteArray("\x01\x21", 2));
}

// A button with a caption label shows its state: the gateway's Set of its address makes the
// caption bold and underlined on the drawing, also after the room is chosen again by hand, and
// its Reset makes it plain again.
TEST_F(ToolsHandTest, OverviewButtonWithACaptionLabelShowsTheStateFromTheBus)
{
    addButton({{"naam", "x35"}, {"kamer", "Keuken"}, {"adres", "5"}, {"groep", "3"}, {"labl", "Tafel"},
               {"lablz", "1"}, {"width", "60"}, {"height", "50"}});
    addButton({{"naam", "x35"}, {"kamer", "Bureau"}, {"adres", "5"}, {"groep", "3"}, {"labl", "Tafel"}});
    ASSERT_TRUE(overviewOnRoom(QStringLiteral("Keuken")));
    // What the drawing shows of the button and its label.
    auto shot = [this] {
        QWidget* b = g->knop(QStringLiteral("x35"));
        auto* l = g->maakscherm->findChild<QLabel*>(QStringLiteral("x35l"));
        if (!b || !l)
            return QImage();
        return g->maakscherm->grab(b->geometry().united(l->geometry())).toImage();
    };
    auto chooseKeuken = [this] {
        const QList<QTreeWidgetItem*> found = g->TreeView1->findItems(QStringLiteral("Keuken"), Qt::MatchExactly);
        return found.isEmpty() ? ::testing::AssertionFailure() << "no line Keuken"
                               : hand::clickAt(g->TreeView1->viewport(), g->TreeView1->visualItemRect(found.first()).center());
    };
    const QImage off = shot();
    ASSERT_FALSE(off.isNull());

    answer(hex("05 33"));   // Set, group 3, address 5
    EXPECT_EQ(dbfColumn(projectFile(QStringLiteral("grafout.dbf")), QStringLiteral("onoff")), (QStringList{"1", "1"}));
    const QImage on = shot();
    EXPECT_NE(on, off) << "the button and its label look the same after the Set";
    auto* label = g->maakscherm->findChild<QLabel*>(QStringLiteral("x35l"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->font().bold() && label->font().underline());

    ASSERT_TRUE(chooseKeuken());
    EXPECT_EQ(shot(), on) << "the room chosen again shows the button as before";

    answer(hex("05 13"));   // Reset
    EXPECT_EQ(shot(), off);
}

// The drawing's pop-up menu ("Aanmaken" ...) opens from the keyboard, by the Menu key and by
// Shift+F10, at the current point of the drawing; that point is where a new button would go.
TEST_F(ToolsHandTest, OverviewDrawingMenuOpensFromTheKeyboardAtTheCurrentPoint)
{
    ASSERT_TRUE(overviewOnRoom(QStringLiteral("Keuken")));
    GrafTekening* drawing = g->maakscherm;
    ASSERT_TRUE(hand::clickAt(drawing, QPoint(300, 200)));   // the drawing takes the focus
    ASSERT_TRUE(hand::waitFor([drawing] { return drawing->hasFocus(); }));
    for (const auto& [key, mods] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                    std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(hand::key(key, mods));
        QMenu* menu = g->PopupMenu2;
        ASSERT_TRUE(hand::waitFor([menu] { return menu->isVisible(); }));
        const QPoint point = drawing->currentPoint();
        // At the drawing, not at the window's centre or the screen's corner.
        EXPECT_TRUE(QRect(drawing->mapToGlobal(QPoint(0, 0)), drawing->size()).contains(menu->geometry().topLeft()));
        EXPECT_EQ(g->xpos->text(), QString::number(point.x()));
        EXPECT_EQ(g->ypos->text(), QString::number(point.y()));
        EXPECT_TRUE(g->Aanmaken1->isVisible() && g->Aanmaken1->isEnabled());
        menu->hide();
        ASSERT_TRUE(hand::waitFor([menu] { return !menu->isVisible(); }));
        ASSERT_TRUE(hand::activate(g));
        drawing->setFocus(Qt::OtherFocusReason);
    }
}

// The button editor as the overview's change mode opens it: "Aanpassen", "Pas functie aan", a
// press on the button, Yes; the installer types a new caption and saves: grafout.dbf holds it.
TEST_F(ToolsHandTest, ButtonEditorOpenedByTheOverviewStoresTheTypedCaption)
{
    addButton({{"naam", "x1"}, {"kamer", "Keuken"}, {"adres", "1"}, {"groep", "1"}, {"labl", "Tafel"}});
    ASSERT_TRUE(overviewOnRoom(QStringLiteral("Keuken")));
    ASSERT_TRUE(hand::click(g->change));
    ASSERT_TRUE(hand::click(g->functie));
    Tconfgrafoutput* e = forms().confgrafoutput;
    bool edited = false;
    ui->onModal = [&](QWidget* w) {
        if (w != e)
            return 0;
        EXPECT_TRUE(hand::activate(e));
        EXPECT_TRUE(e->pasaan->isVisible());
        EXPECT_FALSE(e->opslaan->isVisible());
        // The old caption out by keys, the new one typed.
        EXPECT_TRUE(hand::type(e->labl, QString()));
        EXPECT_TRUE(hand::key(Qt::Key_End));
        for (int i = 0; i < 40 && !e->labl->text().isEmpty(); ++i)
            EXPECT_TRUE(hand::key(Qt::Key_Backspace));
        EXPECT_TRUE(hand::type(e->labl, QStringLiteral("Eettafel")));
        EXPECT_TRUE(hand::click(e->pasaan));
        edited = true;
        return 0;
    };
    ASSERT_TRUE(hand::click(g->knop(QStringLiteral("x1"))));
    ASSERT_TRUE(edited);
    EXPECT_TRUE(ui->texts().contains(QStringLiteral("Wilt u de functie van de knop aanpassen?")));
    EXPECT_EQ(dbfColumn(projectFile(QStringLiteral("grafout.dbf")), QStringLiteral("labl")),
              QStringList{QStringLiteral("Eettafel")});
}

// "Uitlezen van modules" from the start menu: the installer picks a group from the list and
// presses "Check hardware modules"; the scan question for that group reaches the gateway.
TEST_F(ToolsHandTest, ModuleReadOutScansTheGroupPickedByHand)
{
    Tuitlees* u = forms().uitlees;
    ASSERT_TRUE(openFromStartMenu(m->Label2, m->Label11));
    ASSERT_TRUE(u->isVisible());
    ASSERT_TRUE(hand::pick(u->Groepselectie, QStringLiteral("Groep 3")));
    ASSERT_TRUE(u->Opvragenmodules->isVisible());
    ASSERT_TRUE(hand::click(u->Opvragenmodules));
    EXPECT_EQ(sent(), QByteArray("\x10\xE0\xFF\xD3", 4));
    ASSERT_FALSE(ui->texts().isEmpty());
    EXPECT_TRUE(ui->texts().last().startsWith(QStringLiteral("De installatie wordt nu onderzocht op modules uit groep 3")))
        << ui->texts().last().toStdString();
    // The module in hand takes digits only.
    ASSERT_TRUE(hand::type(u->softad, QStringLiteral("1a7")));
    EXPECT_FALSE(u->softad->text().contains(QLatin1Char('a')));
}

// "Logboek Project" in the main window's menu opens the dossier; the installer types the
// customer's name and stores it by Ctrl+S: the project's dosgeg.ini holds it.
TEST_F(ToolsHandTest, DossierOpenedFromTheMainMenuStoresWhatIsTyped)
{
    ASSERT_TRUE(openFromMainMenu(m->invullendosieropties1));
    Tdosier_opties* d = forms().dosier_opties;
    ASSERT_TRUE(hand::waitFor([d] { return d->isVisible(); }));
    ASSERT_TRUE(hand::activate(d));
    ASSERT_TRUE(hand::type(d->naambox, QStringLiteral("Janssens")));
    ASSERT_TRUE(hand::type(d->instnaambox, QStringLiteral("Elektro Peeters")));
    ASSERT_TRUE(hand::key(Qt::Key_S, Qt::ControlModifier));
    const IniFile ini(projectFile(QStringLiteral("dosgeg.ini")));
    EXPECT_EQ(ini.readString(QStringLiteral("Klant"), QStringLiteral("naam")), QStringLiteral("Janssens"));
    EXPECT_EQ(ini.readString(QStringLiteral("Inst"), QStringLiteral("inaam")), QStringLiteral("Elektro Peeters"));
}

// "Extra > Testvenster": the installer composes one test line by hand (function, group, address,
// only that line ticked) and sends it; its telegram, and only it, reaches the gateway. Letters
// never come into the number fields.
TEST_F(ToolsHandTest, TestLinesSendTheLineComposedByHand)
{
    ASSERT_TRUE(openFromMainMenu(m->estvenster1));
    Ttestlijnen* t = forms().testlijnen;
    ASSERT_TRUE(hand::waitFor([t] { return t->isVisible(); }));
    for (QCheckBox* z : {t->zend1, t->zend2, t->zend3, t->zend4, t->zend5, t->zend6, t->zend7, t->zend8})
        if (z->isChecked()) {
            ASSERT_TRUE(hand::click(z));
        }
    ASSERT_TRUE(hand::click(t->zend1));
    ASSERT_TRUE(hand::pick(t->l1, QStringLiteral("Set")));
    ASSERT_TRUE(retype(t->gr1, QStringLiteral("x2")));
    ASSERT_TRUE(retype(t->ad1, QStringLiteral("17")));
    EXPECT_EQ(t->gr1->text(), QStringLiteral("2"));
    QPushButton* zend = nullptr;
    for (QPushButton* b : t->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("Zend geselecteerde lijnen"))
            zend = b;
    ASSERT_NE(zend, nullptr);
    ASSERT_TRUE(hand::click(zend));
    EXPECT_EQ(sent(), QByteArray("\x11\x32", 2));
}

// "Bestand > Configuratiescherm": the installer chooses the TCP link, types another gateway's
// host and port, allows sending and presses OK; the link goes to that gateway, and the test lines sent by hand
// reach it.
TEST_F(ToolsHandTest, SettingsChosenByHandMoveTheLinkToAnotherGateway)
{
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    cfg->rsnieuw->setChecked(true);   // the window opens on the serial link
    bool confirmed = false;
    ui->onModal = [&](QWidget* w) {
        if (w != cfg)
            return 0;
        EXPECT_TRUE(hand::activate(cfg));
        EXPECT_TRUE(hand::click(cfg->tcpip));
        if (!cfg->Com_on->isChecked()) {
            EXPECT_TRUE(hand::click(cfg->Com_on));   // sending allowed
        }
        EXPECT_TRUE(retype(cfg->tcphost, QStringLiteral("127.0.0.1")));
        EXPECT_TRUE(retype(cfg->tcpport, QString::number(other.serverPort())));
        EXPECT_TRUE(hand::click(cfg->bewaren));
        confirmed = true;
        return 0;
    };
    ASSERT_TRUE(openFromMainMenu(m->Configuratiescherm));
    ASSERT_TRUE(confirmed);
    ASSERT_TRUE(hand::waitFor([&] { return other.hasPendingConnections(); }));
    QTcpSocket* gateway = other.nextPendingConnection();

    ASSERT_TRUE(openFromMainMenu(m->estvenster1));
    Ttestlijnen* t = forms().testlijnen;
    QPushButton* zend = nullptr;
    for (QPushButton* b : t->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("Zend geselecteerde lijnen"))
            zend = b;
    ASSERT_NE(zend, nullptr);
    ASSERT_TRUE(hand::click(zend));   // the start lines: module 1 of group 0 asked its version
    const QByteArray want("\x0F\xE0\x01\xD0", 4);
    QByteArray got;
    ASSERT_TRUE(hand::waitFor([&] {
        got += gateway->readAll();
        return got.size() >= want.size();
    }));
    EXPECT_EQ(got, want);
}

// The settings window's number fields, typed into by keys: letters and numbers past a field's
// range never come in, a field left empty where its value is needed is refused with a message
// and nothing is written, and OK stores what the fields show. Wrong values found in vtl.ini are
// not shown as settings: a time takes the nearest end of its range, a port that is no port number
// leaves the field empty and a TCP link is refused naming the stored text.
TEST_F(ToolsHandTest, SettingsNumberFieldsTakeDigitsWithinTheirRanges)
{
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    const QString ini = m->programmamap + QStringLiteral("vtl.ini");
    const QString port = QString::number(other.serverPort());

    // Typed by hand.
    struct Typed {
        QLineEdit* TConfig::*field;
        const char* keys;
        const char* shown;
    };
    const Typed typed[] = {
        {&TConfig::tcpport, "10a02", "1002"},
        {&TConfig::tcpport, "70000", "7000"},
        {&TConfig::monhour, "25", "2"},
        {&TConfig::monhour, "x7", "7"},
        {&TConfig::monmin, "60", "6"},
        {&TConfig::monmin, "59", "59"},
    };
    QStringList refusals;
    bool confirmed = false;
    ui->onModal = [&](QWidget* w) {
        if (w != cfg)
            return 0;
        EXPECT_TRUE(hand::activate(cfg));
        EXPECT_TRUE(hand::click(cfg->tcpip));
        if (!cfg->monitor_on->isChecked()) {
            EXPECT_TRUE(hand::click(cfg->monitor_on));
        }
        for (const Typed& t : typed) {
            EXPECT_TRUE(retype(cfg->*t.field, QLatin1String(t.keys)));
            EXPECT_EQ((cfg->*t.field)->text().toStdString(), t.shown) << t.keys;
        }
        // The hour emptied while the daily file is on: refused, nothing stored.
        EXPECT_TRUE(retype(cfg->monhour, QString()));
        EXPECT_TRUE(retype(cfg->tcphost, QStringLiteral("127.0.0.1")));
        EXPECT_TRUE(retype(cfg->tcpport, port));
        ui->messages.clear();
        EXPECT_TRUE(hand::click(cfg->bewaren));
        refusals = ui->texts();
        EXPECT_EQ(IniFile(ini).readString(QStringLiteral("monitor"), QStringLiteral("hour")), QString());
        EXPECT_TRUE(retype(cfg->monhour, QStringLiteral("7")));
        EXPECT_TRUE(hand::click(cfg->bewaren));
        confirmed = true;
        return 0;
    };
    ASSERT_TRUE(openFromMainMenu(m->Configuratiescherm));
    ASSERT_TRUE(confirmed);
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals[0].contains(QStringLiteral("uur (u): geef een getal van 0 tot 23"))) << refusals[0].toStdString();
    IniFile stored(ini);
    EXPECT_EQ(stored.readString(QStringLiteral("com"), QStringLiteral("tcpport")), port);
    EXPECT_EQ(stored.readString(QStringLiteral("monitor"), QStringLiteral("hour")), QStringLiteral("7"));
    EXPECT_EQ(stored.readString(QStringLiteral("monitor"), QStringLiteral("min")), QStringLiteral("59"));
    EXPECT_EQ(stored.readString(QStringLiteral("monitor"), QStringLiteral("daily")), QStringLiteral("1"));
    ASSERT_TRUE(hand::waitFor([&] { return other.hasPendingConnections(); }));

    // Wrong values in vtl.ini.
    stored.writeString(QStringLiteral("com"), QStringLiteral("tcpport"), QStringLiteral("70000"));
    stored.writeString(QStringLiteral("monitor"), QStringLiteral("hour"), QStringLiteral("25"));
    stored.writeString(QStringLiteral("monitor"), QStringLiteral("min"), QStringLiteral("abc"));
    QStringList shown;
    refusals.clear();
    confirmed = false;
    ui->onModal = [&](QWidget* w) {
        if (w != cfg)
            return 0;
        EXPECT_TRUE(hand::activate(cfg));
        shown = QStringList{cfg->tcpport->text(), cfg->monhour->text(), cfg->monmin->text()};
        ui->messages.clear();
        EXPECT_TRUE(hand::click(cfg->bewaren));
        refusals = ui->texts();
        EXPECT_EQ(IniFile(ini).readString(QStringLiteral("com"), QStringLiteral("tcpport")), QStringLiteral("70000"));
        EXPECT_TRUE(retype(cfg->tcpport, port));
        EXPECT_TRUE(hand::click(cfg->bewaren));
        confirmed = true;
        return 0;
    };
    ASSERT_TRUE(openFromMainMenu(m->Configuratiescherm));
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(shown, (QStringList{QString(), QStringLiteral("23"), QStringLiteral("0")}));
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals[0].contains(QStringLiteral("Poort van de module: geef een getal van 1 tot 65535")))
        << refusals[0].toStdString();
    EXPECT_TRUE(refusals[0].contains(QStringLiteral("\"70000\""))) << refusals[0].toStdString();
    IniFile again(ini);
    EXPECT_EQ(again.readString(QStringLiteral("com"), QStringLiteral("tcpport")), port);
    EXPECT_EQ(again.readString(QStringLiteral("monitor"), QStringLiteral("hour")), QStringLiteral("23"));
    EXPECT_EQ(again.readString(QStringLiteral("monitor"), QStringLiteral("min")), QStringLiteral("0"));
}

// The bus monitor, open from the start: what the gateway sends is listed as it arrives, named by
// the address cache, and "Wis Lijst" pressed by hand empties the list.
TEST_F(ToolsHandTest, BusMonitorListsWhatTheGatewaySendsAndClearsByHand)
{
    AdresRij keuken;
    keuken.naammodule = QStringLiteral("Keuken");
    keuken.groep = 1;
    keuken.adres = 12;
    setCache({keuken});
    ASSERT_TRUE(mon->isVisible());
    answer(QByteArray("\x0C\x21", 2));
    ASSERT_GE(mon->asciicodes->count(), 1);
    const QString line = mon->asciicodes->item(mon->asciicodes->count() - 1)->text();
    EXPECT_TRUE(line.contains(QStringLiteral("Keuken"))) << line.toStdString();
    ASSERT_TRUE(hand::click(mon->BitBtn1));
    EXPECT_EQ(mon->asciicodes->count(), 0);
}

// "Bestand > Reservekopie maken": the installer chooses the project folder as source and a new
// folder as target through the folder dialogs and starts the copy: the target holds the project's
// tables byte for byte.
TEST_F(ToolsHandTest, BackupCopiesTheChosenProjectFolder)
{
    const QString target = dir.path() + QStringLiteral("/kopie");
    ui->folderAnswers << projectFolder() << target;
    ASSERT_TRUE(openFromMainMenu(m->Reservekopiemaken1));
    Tbackup* b = forms().backup;
    ASSERT_TRUE(hand::waitFor([b] { return b->isVisible(); }));
    ASSERT_TRUE(hand::click(b->SpeedButton3));
    ASSERT_TRUE(hand::click(b->SpeedButton1));   // a new folder: Yes, make it
    ASSERT_TRUE(hand::click(b->startcopy));
    for (const char* name : {"outputs.dbf", "grafout.dbf"}) {
        QFile from(projectFile(QString::fromLatin1(name)));
        QFile to(target + QLatin1Char('/') + QString::fromLatin1(name));
        ASSERT_TRUE(from.open(QIODevice::ReadOnly) && to.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(to.readAll(), from.readAll()) << name;
    }
}

} // namespace
} // namespace bustest
