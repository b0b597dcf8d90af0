// The character table: the two lookups over ascii.dbf and the on-screen keyboard of the
// regime text request.
#include "userinput.h"
#include "displays_fixture.h"
#include "../app/hand.h"

#include "displays/charcodes.h"

#include <QPushButton>

namespace {

using namespace disptest;

// Fixture that writes an empty ascii.dbf with four character columns into a temporary folder,
// opens it, and appends seven rows, each chosen for one edge case of the lookups.
class LookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The codes are stored as text of up to three characters, which is what lets rows hold
        // "065", "abc" and "300".
        const TableSchema s{"ascii.dbf", {{"teken", 'C', 1}, {"pc", 'C', 3}, {"disp", 'C', 3}, {"tc", 'C', 3}}};
        ASSERT_TRUE(writeEmptyTable(s, dir.file(QStringLiteral("ascii.dbf"))));
        t.TableName = QStringLiteral("ascii.dbf");
        t.DatabaseName = dir.path();
        t.Open();
        // Two "A" rows (disp 40, then 65) test which duplicate wins; the blank teken with disp 254
        // is the blank row; "065", "abc" and "300" are the odd and bad codes.
        const QList<QStringList> rows{{" ", "32", "254", "0"}, {"A", "65", "40", "1"}, {"A", "65", "65", "2"},
                                      {"a", "97", "97", "3"},  {"B", "66", "065", "4"}, {"Z", "90", "abc", "5"},
                                      {"C", "67", "300", "6"}};
        for (const QStringList& r : rows) {
            t.Append();
            t.FieldByName(QStringLiteral("teken")).setAsString(r[0]);
            t.FieldByName(QStringLiteral("pc")).setAsString(r[1]);
            t.FieldByName(QStringLiteral("disp")).setAsString(r[2]);
            t.FieldByName(QStringLiteral("tc")).setAsString(r[3]);
            t.Post();
        }
    }
    testutil::TempDir dir;
    TTable t;
};

TEST_F(LookupTest, CodeOfACharacter)
{
    // An empty code means no result, and the caller keeps its own default; error says whether a
    // non-empty message is expected.
    struct Case { const char* ch; const char* column; std::optional<int> code; bool error; };
    const Case cases[] = {
        {"A", "disp", 65, false},           // the later of two rows wins
        {"a", "disp", 97, false},           // case counts
        {"A", "tc", 2, false},
        {"x", "disp", std::nullopt, false}, // no row: the caller's default stands
        {" ", "disp", std::nullopt, false}, // a blank teken never matches
        {"Z", "disp", std::nullopt, true},  // "abc" is no code
        {"C", "disp", std::nullopt, true},  // 300 does not fit a byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        // Looks the character up in the named column, read straight from the open table.
        const chars::CodeLookup r = chars::codeOfChar(&t, QString::fromUtf8(c.ch), QString::fromLatin1(c.column));
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(!r.error.isEmpty(), c.error);
        if (c.error) {
            // A failure message must name both the table file and the character, so the installer
            // can find the row.
            EXPECT_TRUE(r.error.contains(QStringLiteral("ascii.dbf")) && r.error.contains(QString::fromUtf8(c.ch)));
        }
        // The in-memory table answers the same for the display column.
        if (QByteArray(c.column) == "disp") {
            // CharTable is built from the same table and must give the same code and the same
            // error text, compared only for the disp column.
            const chars::CodeLookup m = chars::CharTable(&t).code(QString::fromUtf8(c.ch));
            EXPECT_EQ(m.code, r.code);
            EXPECT_EQ(m.error, r.error);
        }
    }
}

TEST_F(LookupTest, CharacterOfACode)
{
    EXPECT_EQ(chars::charOfCode(&t, 65), QStringLiteral("A"));
    EXPECT_EQ(chars::charOfCode(&t, 97), QStringLiteral("a"));
    // 40 is the disp of the earlier "A" row, so this lookup still reaches a row that codeOfChar
    // passes over.
    EXPECT_EQ(chars::charOfCode(&t, 40), QStringLiteral("A"));
    // 66 appears only in the pc column of "B", so this lookup does not search pc.
    EXPECT_EQ(chars::charOfCode(&t, 66), std::nullopt) << "\"065\" is not 65";
    EXPECT_EQ(chars::charOfCode(&t, 7), std::nullopt);
    // Decoding a text: no row and the blank row both show a space, never the character before.
    EXPECT_EQ(chars::CharTable(&t).decode({65, 7, 254, 97}), QStringLiteral("A  a"));
}

TEST_F(LookupTest, EncodePadsWithBlanksAndRefusesABadCode)
{
    const chars::CharTable table(&t);
    QList<int> codes;
    QString err;
    // Trace for width 6: "A"=65, "a"=97, the space hits the blank row (254), "x" has no row and
    // also becomes 254, and the two missing places are padded with 254.
    ASSERT_TRUE(table.encode(QStringLiteral("Aa x"), 6, &codes, &err));
    EXPECT_EQ(codes, (QList<int>{65, 97, 254, 254, 254, 254}));
    // "Z" has disp "abc", so encode fails; the message quotes the offending character.
    EXPECT_FALSE(table.encode(QStringLiteral("AZ"), 2, &codes, &err));
    EXPECT_TRUE(err.contains(QStringLiteral("\"Z\"")));
}

// ---- keyboard -------------------------------------------------------------------------------------

class KeyboardTest : public DisplaysFixture {
public:
    Tasci* a() { return forms().asci; }
    QPushButton* key(const char* name) { return a()->findChild<QPushButton*>(QString::fromLatin1(name)); }
    // A regime text request for regime 1 played with the given keys; returns rt1.
    QString play(const QString& start, const std::function<void()>& keys)
    {
        // The scripted backend calls onModal where the keyboard would run modally; the keys are
        // played, zendClick writes the text back, and 0 is the modal result.
        ui->onModal = [&](QWidget*) {
            keys();
            a()->zendClick();
            return 0;
        };
        // rt[1] is seeded before the double-click so the keyboard opens on that text.
        d->rt[1]->setText(start);
        d->rtDblClick(1);
        // Cleared so that later modal windows in the same test do not replay these keys.
        ui->onModal = nullptr;
        return d->rt[1]->text();
    }
};

TEST_F(KeyboardTest, KeysOfARegimeTextRequest)
{
    struct Case { const char* name; QString start; std::function<void(KeyboardTest*)> keys; QString rt1; };
    const QString pad(8, QLatin1Char(' '));
    // In ShiftOffDigitAddsNothing, "een" types "1", the second "een" after Shift adds nothing, and
    // "A" then types "a".
    const QList<Case> cases{
        {"NachtZend", QString(), [](KeyboardTest* t) { for (char c : QByteArray("NACHT")) t->key(QByteArray(1, c).constData())->click(); },
         QStringLiteral("NACHT") + pad},
        {"DeeltekenBeforeAndAfterShiftTwice", QString(),
         [](KeyboardTest* t) { t->key("deelteken")->click(); t->key("shift")->click(); t->key("shift")->click(); t->key("deelteken")->click(); },
         QStringLiteral(":/") + pad},
        {"ShiftOffDigitAddsNothing", QString(),
         [](KeyboardTest* t) { t->key("een")->click(); t->key("shift")->click(); t->key("een")->click(); t->key("A")->click(); t->key("shift")->click(); },
         QStringLiteral("1a") + pad},
        {"BackspaceOnEmpty", QString(), [](KeyboardTest* t) { t->key("backspace")->click(); }, pad},
        {"BackspaceOnAB", QStringLiteral("AB"), [](KeyboardTest* t) { t->key("backspace")->click(); }, QStringLiteral("A") + pad},
        {"SpaceAndPadPoint", QStringLiteral("X"), [](KeyboardTest* t) { t->key("space1")->click(); t->key("punt2")->click(); t->key("Button8")->click(); },
         QStringLiteral("X .+") + pad},
        {"WisScherm", QStringLiteral("DAG"), [](KeyboardTest* t) { t->key("wis")->click(); t->key("B")->click(); }, QStringLiteral("B") + pad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString got = play(c.start, [&] { c.keys(this); });
        EXPECT_EQ(got, c.rt1);
        // After each request from regime 1, the keyboard's mode stays 3.
        EXPECT_EQ(a()->ascicode, 3);
        EXPECT_TRUE(a()->shiftOn()) << "every case leaves Shift on";
    }
    EXPECT_EQ((QStringLiteral("NACHT") + pad).size(), 13);
}

// The keyboard played with the mouse on the shown window: every key lies where it is drawn, the
// keys without an action included, so no key hides another.
TEST_F(KeyboardTest, NachtTypedWithTheMouse)
{
    QStringList typed;
    ui->onModal = [&](QWidget* w) {
        w->show();
        // inertKeys are drawn but have no action; each must be on top and disabled.
        for (QPushButton* inert : a()->inertKeys) {
            // Drawn where nothing else lies, and disabled: a click on it does nothing.
            EXPECT_TRUE(hand::onTop(inert)) << inert->text().toStdString();
            EXPECT_FALSE(inert->isEnabled());
        }
        for (const char* k : {"N", "A", "C", "H", "T"}) {
            // clickAt presses the point where the key is drawn, so a key covered by another would
            // fail this click.
            EXPECT_TRUE(handtest::clickAt(key(k))) << k;
            typed << a()->edit1->text();
        }
        EXPECT_TRUE(handtest::clickAt(key("zend")));
        return 0;
    };
    d->rt[1]->setText(QString());
    d->rtDblClick(1);
    ui->onModal = nullptr;
    EXPECT_EQ(typed, (QStringList{"N", "NA", "NAC", "NACH", "NACHT"}));
    EXPECT_EQ(d->rt[1]->text(), QStringLiteral("NACHT") + QString(8, QLatin1Char(' ')));
    // Zend closes the keyboard window as well as writing the text back.
    EXPECT_FALSE(a()->isVisible());
}

TEST_F(KeyboardTest, VerlatenWritesNothingAndLengteFollowsTheText)
{
    ui->onModal = [&](QWidget*) {
        // Zend's caption names the regime the double-click came from; lengte shows the text's
        // length, 8 for "REGIME 4".
        EXPECT_EQ(a()->zend->text(), QStringLiteral("Zend door naar Regime 4"));
        EXPECT_EQ(a()->lengte->text(), QStringLiteral("8"));
        key("X")->click();
        EXPECT_EQ(a()->lengte->text(), QStringLiteral("9"));
        key("verlaten")->click();
        return 0;
    };
    d->rtDblClick(4);
    EXPECT_EQ(a()->ascicode, 6);
    // Verlaten closes without writing, so rt[4] keeps its text.
    EXPECT_EQ(d->rt[4]->text(), QStringLiteral("REGIME 4"));
    EXPECT_EQ(a()->height(), 266);
}

TEST_F(KeyboardTest, EditorOpensInertAfterARegimeRequest)
{
    // A regime request first, with no keys, so that the editor opens right after one.
    play(QStringLiteral("DAG"), [] {});
    const QString before = d->rt[1]->text();
    ui->onModal = [&](QWidget*) {
        EXPECT_FALSE(a()->scherm->isVisibleTo(a()));
        EXPECT_FALSE(key("shift")->isEnabled());
        key("A")->click();
        key("een")->click();
        a()->zendClick();
        key("verlaten")->click();
        return 0;
    };
    // The character table opened from Config as an editor rather than for a regime.
    forms().Config->asciiClick();
    EXPECT_EQ(d->rt[1]->text(), before) << "Zend of the editor writes into no regime";
    EXPECT_FALSE(a()->DBGrid1->isVisibleTo(a()));
    // The editor does not change ascicode; it keeps the 3 set by the request from regime 1.
    EXPECT_EQ(a()->ascicode, 3) << "the mode stays the last request's";
}

} // namespace
