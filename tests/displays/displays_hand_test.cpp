// The display windows driven as the installer does: choices made in the opened lists, clicks at
// the drawn point of the shown windows, the character table shown modally through its own event
// loop, and the bytes checked at a loopback gateway and the rows read back from the files.
#include "displays_fixture.h"

#include "dbf/tablemodel.h"
#include "platform/updown.h"

#include <QApplication>
#include <functional>
#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTableView>
#include <QTimer>

#include "userinput.h"
#include <QAccessible>
#include <QAbstractButton>
#include <QLineEdit>
#include <QFrame>
#include <QComboBox>

namespace {

using namespace disptest;

class DispHandKlok : public DisplaysFixture {
public:
    void SetUp() override
    {
        DisplaysFixture::SetUp();
        k = forms().klok_disp;
        t = k->Table1;
    }
    void setRegister(int recno, const QList<std::pair<const char*, int>>& values)
    {
        t->setRecNo(recno);
        t->Edit();
        for (const auto& [f, v] : values)
            t->FieldByName(QString::fromLatin1(f)).setAsInteger(v);
        t->Post();
    }
    int shown() const
    {
        const QModelIndex cur = k->DBGrid1->currentIndex();
        return cur.isValid() ? k->gridModel->recNoOfRow(cur.row()) : 0;
    }
    Tklok_disp* k = nullptr;
    TTable* t = nullptr;
};

// "Register" programs the register the grid marks: after the chooser found a display, after a
// click on a line, and after "Module" moved the table on to the next display.
TEST_F(DispHandKlok, RegisterProgramsTheLineTheGridMarks)
{
    create(QStringLiteral("Klok 1"), 2, 50, 149);
    create(QStringLiteral("Klok zolder"), 2, 52, 150);
    const QList<std::pair<const char*, int>> values{{"sec", 30},        {"min", 5},         {"uur", 14},
                                                    {"weekdag", 2},     {"dag", 7},         {"maand", 3},
                                                    {"actieaan_af", 1}, {"actieadres", 12}, {"actiegroep", 1},
                                                    {"actiefct", 4}};
    setRegister(35, values);   // register 1 of "Klok zolder"
    setRegister(20, values);   // register 20 of "Klok 1"
    t->First();
    k->Show();
    ASSERT_TRUE(hand::activate(k));
    ASSERT_TRUE(hand::key(Qt::Key_F12));   // the programming keys show in expert mode
    ASSERT_TRUE(k->prog_actie->isVisible());

    ASSERT_TRUE(hand::pick(k->zoekklok, QStringLiteral("Klok zolder")));
    EXPECT_EQ(t->RecNo(), 35);
    EXPECT_EQ(shown(), 35);
    ASSERT_TRUE(hand::click(k->prog_actie));
    const QByteArray zolder1 = hex("34 F2 9E 85 06 00 34 F2 32 47 07 00 34 F2 0C 31 08 00");
    EXPECT_EQ(wire().toHex(' '), zolder1.toHex(' '));

    ASSERT_TRUE(hand::pick(k->zoekklok, QStringLiteral("Klok 1")));
    EXPECT_EQ(shown(), 1);
    ASSERT_TRUE(hand::clickCell(k->DBGrid1, k->gridModel->rowOfRecNo(20), 0));
    ASSERT_TRUE(hand::click(k->prog_actie));
    EXPECT_EQ(wire().toHex(' '), hex("32 F2 9E 85 3F 00 32 F2 32 47 40 00 32 F2 0C 31 41 00").toHex(' '));

    // "Module" sends the 34 registers of "Klok 1" and leaves the table on the next display.
    ASSERT_TRUE(hand::click(k->prog_mod));
    EXPECT_EQ(wire().size(), 34 * 3 * 6);
    EXPECT_EQ(t->RecNo(), 35);
    EXPECT_EQ(shown(), 35);
    ASSERT_TRUE(hand::click(k->prog_actie));
    EXPECT_EQ(wire().toHex(' '), zolder1.toHex(' '));
}

class DispHandThermo : public DisplaysFixture {
public:
    // Brings a page of the display's tabs forward by a click on its tab.
    ::testing::AssertionResult page(const QString& title)
    {
        QTabBar* bar = d->dispparam->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == title)
                return hand::clickAt(bar, bar->tabRect(i).center());
        return ::testing::AssertionFailure() << "no tab " << title.toStdString();
    }

    // A display linked to a sensor, picked in the shown window's list, its first regime's page in front.
    ::testing::AssertionResult openLinkedDisplayOnRegime1()
    {
        create(QStringLiteral("Sensor living"), 3, 40, 71);
        create(QStringLiteral("Display living"), 1, 21, 82);
        d->Show();
        if (auto ok = hand::activate(d); !ok)
            return ok;
        if (auto ok = hand::pick(d->zoekprint, QStringLiteral("Display living")); !ok)
            return ok;
        return page(QStringLiteral("R1"));
    }

    // Opens the character table by a double-click on `field` and plays `keys` in the table's own
    // modal event loop once it is the active window; `keys` ends with the click that closes it.
    ::testing::AssertionResult inCharacterTable(QWidget* field, const std::function<void(Tasci*)>& keys)
    {
        Tasci* a = forms().asci;
        ui::Backend* scripted = ui::setBackend(nullptr);   // the character table's own event loop
        auto restore = qScopeGuard([&] { ui::setBackend(scripted); });
        bool ran = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, a, [&] {
            if (ran || QApplication::activeModalWidget() != a || QApplication::activeWindow() != a)
                return;
            ran = true;
            poll.stop();
            auto end = qScopeGuard([&] {
                if (a->isVisible())
                    a->close();
            });
            keys(a);
        });
        poll.start();
        if (auto ok = hand::doubleClick(field); !ok)
            return ok;
        if (!hand::waitFor([&] { return ran && !a->isVisible(); }))
            return ::testing::AssertionFailure() << "the character table did not open and close";
        return ::testing::AssertionSuccess();
    }
};

// A push-button display linked to a sensor: chosen in the lists, stored with "Bewaren"; the
// lines reach the module and inputs.dbf, the link reaches outputs.dbf.
TEST_F(DispHandThermo, ChosenInTheListsAndStored)
{
    create(QStringLiteral("Temp"), 3, 40, 70);
    create(QStringLiteral("Gang"), 1, 20, 78);
    d->Show();
    ASSERT_TRUE(hand::activate(d));
    ASSERT_TRUE(hand::pick(d->zoekprint, QStringLiteral("Gang")));
    EXPECT_EQ(d->d_adr->text(), QStringLiteral("20"));
    ASSERT_TRUE(page(QStringLiteral("Link")));
    ASSERT_TRUE(hand::pick(d->zoeklink, QStringLiteral("Temp")));
    EXPECT_EQ(d->linkadr->text(), QStringLiteral("40"));
    ASSERT_TRUE(hand::pick(d->afw, QStringLiteral("-1,5")));
    ASSERT_TRUE(hand::click(d->dprog));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    const QByteArray w = wire();
    ASSERT_EQ(w.size(), 30);
    EXPECT_EQ(w.left(12).toHex(' '), hex("14 F0 28 B3 82 10 14 F0 03 02 80 11").toHex(' '));
    const QList<QJsonObject> lines = rowsOf("inputs.dbf", "Gang");
    ASSERT_EQ(lines.size(), 40);
    EXPECT_EQ(lines[0]["UITGANG"].toString(), "Temp");
    EXPECT_EQ(lines[1]["UITGANG"].toString(), "afwijking -1.5");

    // The display's own tests go to the chosen display.
    ASSERT_TRUE(hand::click(d->dver));
    EXPECT_EQ(wire().toHex(' '), hex("0F E0 14 D1").toHex(' '));
}

// A regime's name typed on the character table: a double-click on the name opens the table
// modally, its keys are clicked, "Zend door naar Regime 1" writes the name back; "Bewaren"
// sends it to the display.
TEST_F(DispHandThermo, RegimeNameTypedOnTheCharacterTable)
{
    ASSERT_TRUE(openLinkedDisplayOnRegime1());

    ASSERT_TRUE(inCharacterTable(d->rt[1], [&](Tasci* a) {
        ASSERT_TRUE(hand::click(a->wis));
        for (const char* key : {"N", "A", "C", "H", "T"})
            ASSERT_TRUE(hand::click(a->findChild<QPushButton*>(QString::fromLatin1(key)))) << key;
        EXPECT_EQ(a->zend->text(), QStringLiteral("Zend door naar Regime 1"));
        ASSERT_TRUE(hand::click(a->zend));
    }));
    EXPECT_EQ(d->rt[1]->text().trimmed(), QStringLiteral("NACHT"));

    ASSERT_TRUE(hand::click(d->dprog));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    const QByteArray w = wire();
    ASSERT_EQ(w.size(), 588);
    EXPECT_EQ(w.mid(6 * 3, 6 * 3).toHex(' '), hex("15 F1 4E 41 05 00 15 F1 43 48 06 00 15 F1 54 FE 07 00").toHex(' '));
}

// A regime's set point in half degrees: typed with a decimal comma (or point) it stays as typed,
// the arrows and the Up and Down keys step whole degrees and keep the half, and "Bewaren" sends
// and stores the set point in half degrees.
TEST_F(DispHandThermo, SetPointsTakeHalfDegrees)
{
    ASSERT_TRUE(openLinkedDisplayOnRegime1());
    struct Case {
        const char* typed;
        const char* shown;
        int half;
    };
    const Case cases[] = {{"16,5", "16,5", 33}, {"21.5", "21.5", 43}, {"1x8,5", "18,5", 37}, {"19,55", "19,5", 39}, {"22", "22", 44}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(hand::retype(d->rs[1], QString::fromLatin1(c.typed)));
        EXPECT_EQ(d->rs[1]->text(), QString::fromLatin1(c.shown));
        ASSERT_TRUE(hand::click(d->dprog));
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
        ui->messages.clear();
        // Line 9 of the display (regime 1's set point) is the eighth line sent.
        const QByteArray w = wire();
        ASSERT_EQ(w.size(), 588);
        EXPECT_EQ(w.mid(7 * 6, 6).toHex(' '), (QByteArray("\x15\xF1", 2) + char(c.half) + QByteArray("\x00\x09\x00", 3)).toHex(' '));
    }

    ASSERT_TRUE(hand::retype(d->rs[1], QStringLiteral("16,5")));
    ASSERT_TRUE(hand::click(d->rsUpDown[1]->upButton));
    EXPECT_EQ(d->rs[1]->text(), QStringLiteral("17,5"));
    ASSERT_TRUE(hand::click(d->rs[1]));
    ASSERT_TRUE(hand::key(Qt::Key_Down));
    ASSERT_TRUE(hand::key(Qt::Key_Down));
    EXPECT_EQ(d->rs[1]->text(), QStringLiteral("15,5"));
    // The arrows keep to 5..35 degrees.
    ASSERT_TRUE(hand::retype(d->rs[1], QStringLiteral("34,5")));
    ASSERT_TRUE(hand::click(d->rsUpDown[1]->upButton));
    EXPECT_EQ(d->rs[1]->text(), QStringLiteral("35"));
    ASSERT_TRUE(hand::click(d->dprog));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    int stored = -1;
    for (const QJsonObject& l : rowsOf("outlogic.dbf", "Display living"))
        if (l["ACTIENR"].toInt() == 9)
            stored = l["ACTADRES"].toInt();
    EXPECT_EQ(stored, 70);
}

// The sign keys beside the letters: what a screen reader calls a key is the sign it types, in
// either Shift state.
TEST_F(DispHandThermo, TheSignKeysAreCalledWhatTheyType)
{
    ASSERT_TRUE(openLinkedDisplayOnRegime1());

    const QMap<QString, QString> spokenSign{{"Vraagteken", "?"},
                                            {"Komma", ","},
                                            {"Punt", "."},
                                            {"Puntkomma", ";"},
                                            {"Dubbelpunt", ":"},
                                            {"Schuine streep (bij de letters)", "/"},
                                            {"Gelijkteken", "="},
                                            {"Plus (bij de letters)", "+"}};
    QStringList heard;
    ASSERT_TRUE(inCharacterTable(d->rt[1], [&](Tasci* a) {
        for (int shiftState = 0; shiftState < 3; ++shiftState) {
            if (shiftState > 0) {
                ASSERT_TRUE(hand::click(a->shift));
            }
            for (QPushButton* key : {a->komma, a->punt, a->deelteken, a->gelijk}) {
                const QString name = QAccessible::queryAccessibleInterface(key)->text(QAccessible::Name);
                heard << name;
                ASSERT_TRUE(hand::click(a->wis));
                ASSERT_TRUE(hand::click(key));
                EXPECT_TRUE(spokenSign.contains(name)) << name.toStdString();
                EXPECT_EQ(a->edit1->text(), spokenSign.value(name))
                    << "the key called \"" << name.toStdString() << "\" typed \"" << a->edit1->text().toStdString()
                    << "\"";
            }
        }
        ASSERT_TRUE(hand::click(a->verlaten));
    }));
    EXPECT_EQ(heard.size(), 12);
    // The pad's own keys keep names of their own.
    for (QPushButton* key : {forms().asci->slash, forms().asci->plus})
        EXPECT_FALSE(heard.contains(QAccessible::queryAccessibleInterface(key)->text(QAccessible::Name)));
}

// The panels that mark a display's kind are no controls: shown for a display of the first
// generation (and for a sensor with its own lines) they lie over nothing the installer clicks.
TEST_F(DispHandThermo, TheKindPanelsCoverNoControl)
{
    create(QStringLiteral("Gang oud"), 1, 22, 78);
    d->Show();
    ASSERT_TRUE(hand::activate(d));
    ASSERT_TRUE(hand::pick(d->zoekprint, QStringLiteral("Gang oud")));
    ASSERT_FALSE(d->Panel3->isHidden());
    for (QFrame* panel : {d->Panel3, d->Panel4, d->Panel5, d->Panel6}) {
        if (panel->isHidden())
            continue;
        const QRect at(panel->mapTo(d, QPoint(0, 0)), panel->size());
        for (QWidget* w : d->findChildren<QWidget*>()) {
            if (w == panel || !w->isVisible() || w->isAncestorOf(panel) || panel->isAncestorOf(w))
                continue;
            if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QTabBar*>(w) && !qobject_cast<QLineEdit*>(w) &&
                !qobject_cast<QComboBox*>(w))
                continue;
            EXPECT_FALSE(QRect(w->mapTo(d, QPoint(0, 0)), w->size()).intersects(at))
                << panel->objectName().toStdString() << " lies over " << hand::describe(w).toStdString();
        }
    }
    for (const QString& title : {QStringLiteral("Link"), QStringLiteral("Sturing")})
        EXPECT_TRUE(page(title)) << title.toStdString();
}

} // namespace
