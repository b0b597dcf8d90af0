// The clock actions of several owners in one klok.dbf: whichever way the installer reaches an
// owner (its name chosen in the clock window by a click, the keys or typed, or "Klok acties" of
// the designer and the button window), the table stands on the owner's first action and the grid
// shows that line with the owner's lines after it, not the lines of the owner before it.
#include "knop_lines_fixture.h"

#include "addresses/defaultlines.h"
#include "dbf/tablemodel.h"
#include "platform/updown.h"
#include "touch/klok_dom.h"
#include "userinput.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace touchtest;

namespace {

class ClockLinesInView : public ScreenWithButtonsFixture {
protected:
    void SetUp() override
    {
        ScreenWithButtonsFixture::SetUp();
        ASSERT_TRUE(QFile::copy(testpaths::binary("/ascii.dbf"), m->programmamap + QStringLiteral("ascii.dbf")));
        m->versienamen[30] = QStringLiteral("XOT_K");
        c = forms().klok_dom;
        klok = c->Table1;
        // In klok.dbf the owners follow one another in another order than in outputs.dbf.
        addTouch(QStringLiteral("Voor"), 3, 60);
        addTouch(QStringLiteral("Achter"), 3, 80);
        for (const char* naam : {"Voor", "Scherm", "Achter"}) {
            creation::Request r;
            r.naam = QString::fromLatin1(naam);
            r.groep = 3;
            r.adres = r.naam == QLatin1String("Voor") ? 60 : r.naam == QLatin1String("Scherm") ? 40 : 80;
            klok->AppendRecords(creation::touchClock(r));
        }
        out->Append();
        out->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Relais"));
        out->FieldByName(QStringLiteral("Groep")).setAsInteger(2);
        out->FieldByName(QStringLiteral("Adres")).setAsInteger(20);
        out->FieldByName(QStringLiteral("Versie")).setAsString(QStringLiteral("XOT_K"));
        out->FieldByName(QStringLiteral("klok")).setAsInteger(1);
        out->Post();
        defaultlines::ModuleRow relay{QStringLiteral("Relais"), QStringLiteral("kontakt"), QStringLiteral("XOT_K"), 2,
                                      20};
        klok->AppendRecords(defaultlines::clockActions(relay, m->versienamen));
        klok->First();
    }

    int firstAction(const QString& naam)
    {
        for (int r = 1; r <= klok->PhysicalCount(); ++r)
            if (value(klok, r, "domonaam") == naam && value(klok, r, "actienr").toInt() == 1)
                return r;
        return 0;
    }
    int linesOf(const QString& naam)
    {
        int n = 0;
        for (int r = 1; r <= klok->PhysicalCount(); ++r)
            n += value(klok, r, "domonaam") == naam ? 1 : 0;
        return n;
    }
    // The table on the owner's first action, the grid's current line on it, and that line with
    // the owner's next eight lines wholly in the grid's view.
    void expectOwnerInView(const QString& naam)
    {
        SCOPED_TRACE(naam.toStdString());
        const int first = firstAction(naam);
        ASSERT_GT(first, 0);
        EXPECT_EQ(klok->RecNo(), first);
        QTableView* grid = c->DBGrid1;
        const int row = c->gridModel->rowOfRecNo(first);
        EXPECT_EQ(grid->currentIndex().row(), row);
        ASSERT_GE(linesOf(naam), 9);
        EXPECT_TRUE(hand::linesInView(grid, row, 9));
    }

    // "Venster" > "Databaseweergave": the grid of the clock lines instead of the action view.
    ::testing::AssertionResult databaseView()
    {
        if (auto ok = hand::menuItem(c->MainMenu1, c->Databaseweergave1); !ok)
            return ok;
        if (!hand::waitFor([this] { return c->DBGrid1->isVisible(); }))
            return ::testing::AssertionFailure() << "the grid did not show";
        return ::testing::AssertionSuccess();
    }
    // The chooser's text erased with the keys and the name typed.
    ::testing::AssertionResult typeOwner(const QString& naam)
    {
        if (auto ok = hand::click(c->zoekklok); !ok)
            return ok;
        if (auto ok = hand::key(Qt::Key_End); !ok)
            return ok;
        for (int n = 0; n < 40 && !c->zoekklok->currentText().isEmpty(); ++n)
            if (auto ok = hand::key(Qt::Key_Backspace); !ok)
                return ok;
        return hand::type(c->zoekklok, naam);
    }

    int actionOf(const QString& naam, int n)
    {
        for (int r = 1; r <= klok->PhysicalCount(); ++r)
            if (value(klok, r, "domonaam") == naam && value(klok, r, "actienr").toInt() == n)
                return r;
        return 0;
    }
    // Each action of these owners names itself in its target ("Scherm actie 7").
    void nameActions(const QStringList& owners)
    {
        for (int r = 1; r <= klok->PhysicalCount(); ++r)
            if (const QString owner = value(klok, r, "domonaam"); owners.contains(owner)) {
                klok->setRecNo(r);
                klok->Edit();
                klok->FieldByName(QStringLiteral("actienaam")).setAsString(owner + QStringLiteral(" actie ") +
                                                                           value(klok, r, "actienr"));
                klok->Post();
            }
        klok->First();
    }
    // The action view shows action n of the owner: its number in the field, its target loaded,
    // the table on its line.
    ::testing::AssertionResult showsAction(const QString& naam, int n)
    {
        const QString want = naam + QStringLiteral(" actie ") + QString::number(n);
        if (c->zoekactie->text() != QString::number(n) || c->uitgang2->text() != want || klok->RecNo() != actionOf(naam, n))
            return ::testing::AssertionFailure()
                   << "the view shows action \"" << c->zoekactie->text().toStdString() << "\" with \""
                   << c->uitgang2->text().toStdString() << "\" on line " << klok->RecNo() << ", not " << want.toStdString()
                   << " on line " << actionOf(naam, n);
        return ::testing::AssertionSuccess();
    }

    Tklok_dom* c = nullptr;
    TTable* klok = nullptr;
};

// The owner chosen in the clock window's list: the list holds Scherm, Voor, Achter, Relais (the
// order of outputs.dbf), klok.dbf holds Voor, Scherm, Achter, Relais; each choice comes from an
// owner above or below it.
TEST_F(ClockLinesInView, OwnerChosenByClickKeysOrTypingShowsItsLines)
{
    c->Show();
    ASSERT_TRUE(hand::activate(c));
    ASSERT_TRUE(databaseView());
    ASSERT_TRUE(hand::pick(c->zoekklok, QStringLiteral("Scherm")));
    expectOwnerInView(QStringLiteral("Scherm"));
    ASSERT_TRUE(hand::key(Qt::Key_Down));   // the next name of the list, further up in klok.dbf
    ASSERT_EQ(c->zoekklok->currentText(), QStringLiteral("Voor"));
    expectOwnerInView(QStringLiteral("Voor"));
    ASSERT_TRUE(hand::key(Qt::Key_Down));   // two owners further down
    ASSERT_EQ(c->zoekklok->currentText(), QStringLiteral("Achter"));
    expectOwnerInView(QStringLiteral("Achter"));
    ASSERT_TRUE(typeOwner(QStringLiteral("Relais")));
    ASSERT_TRUE(hand::key(Qt::Key_Return));
    expectOwnerInView(QStringLiteral("Relais"));
    ASSERT_TRUE(hand::pick(c->zoekklok, QStringLiteral("Scherm")));   // from the end back up
    expectOwnerInView(QStringLiteral("Scherm"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

// "Klok acties" of the designer and of the button window open the clock window on the chosen
// touch screen's lines, below another touch screen's.
TEST_F(ClockLinesInView, ClockActionsOfTheDesignerAndTheButtonWindowShowTheTouchScreensLines)
{
    openDesignerByHand();
    ASSERT_TRUE(hand::click(d->klokdbf));
    ASSERT_TRUE(hand::waitFor([this] { return c->isVisible(); }));
    ASSERT_TRUE(databaseView());
    expectOwnerInView(QStringLiteral("Scherm"));
    c->Close();
    klok->Last();   // the clock window was left on another owner's lines

    ASSERT_TRUE(hand::activate(d));
    ASSERT_TRUE(hand::click(d->knoppenscherm));
    ASSERT_TRUE(k->isVisible());
    ASSERT_TRUE(hand::click(k->klokdbf));
    ASSERT_TRUE(hand::waitFor([this] { return c->isVisible(); }));
    expectOwnerInView(QStringLiteral("Scherm"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

// The arrows on the action number step the field itself, which loads that action of the chosen
// owner, from a typed number too, and stop at the owner's first and last action; "Actieweergave"
// on a line of the grid puts that line's action into the field and loads it.
TEST_F(ClockLinesInView, ActionArrowsStepTheFieldAndLoadThatAction)
{
    nameActions({QStringLiteral("Scherm"), QStringLiteral("Relais")});
    c->Show();
    ASSERT_TRUE(hand::activate(c));
    ASSERT_TRUE(hand::pick(c->zoekklok, QStringLiteral("Scherm")));
    ASSERT_TRUE(hand::waitFor([this] { return c->zoekactie->isVisible(); }));
    EXPECT_TRUE(c->findChildren<QAbstractSpinBox*>().isEmpty()) << "a number of the arrows' own";
    const QRect field(c->zoekactie->mapTo(c, QPoint()), c->zoekactie->size());
    const QRect arrows(c->UpDown1->mapTo(c, QPoint()), c->UpDown1->size());
    EXPECT_GE(arrows.left(), field.right());
    EXPECT_LE(arrows.left() - field.right(), 12);
    EXPECT_TRUE(arrows.top() < field.bottom() && field.top() < arrows.bottom());
    EXPECT_EQ(c->UpDown1->upButton->accessibleName(), QStringLiteral("Actie hoger"));
    EXPECT_EQ(c->UpDown1->downButton->accessibleName(), QStringLiteral("Actie lager"));
    EXPECT_TRUE(showsAction(QStringLiteral("Scherm"), 1));

    struct Step {
        bool up;
        int shows;
    };
    struct Case {
        const char* owner;
        const char* typed;   // nullptr: the number the owner's choice left
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"Scherm", nullptr, {{true, 2}, {true, 3}, {false, 2}, {false, 1}, {false, 1}}},
        {"Scherm", "83", {{true, 84}, {true, 84}, {false, 83}}},
        {"Relais", "11", {{true, 12}, {true, 12}, {false, 11}}},
    };
    for (const Case& cs : cases) {
        const QString owner = QString::fromLatin1(cs.owner);
        SCOPED_TRACE(cs.owner);
        if (c->zoekklok->currentText() != owner) {
            ASSERT_TRUE(hand::pick(c->zoekklok, owner));
        }
        if (cs.typed) {
            ASSERT_TRUE(hand::retype(c->zoekactie, QString::fromLatin1(cs.typed)));
            ASSERT_TRUE(showsAction(owner, QString::fromLatin1(cs.typed).toInt()));
        }
        for (const Step& st : cs.steps) {
            ASSERT_TRUE(hand::click(st.up ? c->UpDown1->upButton : c->UpDown1->downButton));
            EXPECT_TRUE(showsAction(owner, st.shows)) << (st.up ? "up" : "down");
        }
    }

    // "Actieweergave" on the grid's line of an action.
    const std::pair<const char*, int> lines[] = {{"Relais", 7}, {"Scherm", 84}, {"Scherm", 30}};
    for (const auto& [owner, n] : lines) {
        SCOPED_TRACE(std::string(owner) + " " + std::to_string(n));
        if (c->zoekklok->currentText() != QLatin1String(owner)) {
            ASSERT_TRUE(hand::pick(c->zoekklok, QString::fromLatin1(owner)));
        }
        ASSERT_TRUE(databaseView());
        ASSERT_TRUE(hand::clickCell(c->DBGrid1, c->gridModel->rowOfRecNo(actionOf(QString::fromLatin1(owner), n)), 1));
        ASSERT_TRUE(hand::menuItem(c->MainMenu1, c->Actieweergave1));
        ASSERT_TRUE(hand::waitFor([this] { return c->zoekactie->isVisible(); }));
        EXPECT_TRUE(showsAction(QString::fromLatin1(owner), n));
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

} // namespace
