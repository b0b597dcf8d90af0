// The address database as the installer reads it, with the desktop's usual font: each module's
// parameter captions are whole in their boxes, a box without a use says which box it is, the
// grid shows its first five columns whole, and choosing or adding modules leaves the window's
// size as it is.
#include "proout_fixture.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

namespace proouttest {
namespace {

class ProoutPlaces : public ProoutFixture {
protected:
    void SetUp() override
    {
        ProoutFixture::SetUp();
        // One module of each family whose boxes carry long captions.
        fill({{"Verlichting", "2", "17", "Y_1.133", {}},
              {"Rolluiken", "3", "121", "HOL5T1.0", {}},
              {"Touch", "1", "4", "ye_1.5", {}},
              {"Buitentemperatuur", "1", "30", "QYD1.0", {}},
              {"Ingangen", "1", "40", "GUX1.0", {}}});
        p->Show();
        ASSERT_TRUE(hand::activate(p));
    }
    static QString spoken(QWidget* w)
    {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        return i ? i->text(QAccessible::Name) : QString();
    }

    std::string size() const { return QStringLiteral("%1x%2").arg(p->width()).arg(p->height()).toStdString(); }

    // Where each shown button and field lies in the window (but those left out).
    std::string controlPlaces(std::initializer_list<const QWidget*> leftOut = {}) const
    {
        QStringList out;
        for (QWidget* w : p->findChildren<QWidget*>())
            if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)) && w->isVisible() &&
                std::find(leftOut.begin(), leftOut.end(), w) == leftOut.end())
                out << QStringLiteral("%1@%2,%3 %4x%5")
                           .arg(hand::describe(w))
                           .arg(w->mapTo(p, QPoint(0, 0)).x())
                           .arg(w->mapTo(p, QPoint(0, 0)).y())
                           .arg(w->width())
                           .arg(w->height());
        return out.join(QLatin1Char('\n')).toStdString();
    }

    testutil::DesktopFont font_;   // before SetUp, until after TearDown
};

TEST_F(ProoutPlaces, EveryModulesCaptionsAreWholeAndEveryBoxIsNamed)
{
    for (int row = 0; row < 5; ++row) {
        ASSERT_TRUE(hand::clickCell(p->DBGrid1, row));
        const QString versie = t->FieldByName(QStringLiteral("Versie")).AsString();
        SCOPED_TRACE(versie.toStdString());
        QStringList unused;
        for (int k = 1; k <= 16; ++k) {
            QCheckBox* b = p->parameter[size_t(k)];
            // The box needs its indicator and its caption in its font: no less than its size hint.
            EXPECT_LE(b->sizeHint().width(), b->width()) << "\"" << b->text().toStdString() << "\" is cut";
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->contentsRect().width());
            const QString name = spoken(b);
            EXPECT_FALSE(name.isEmpty() || name == QLatin1String(".")) << "box " << k << " is called \""
                                                                       << name.toStdString() << "\"";
            if (b->text() != QLatin1String("."))
                EXPECT_EQ(name, b->text());
            else
                unused << name;
        }
        // The boxes without a use are told apart.
        EXPECT_EQ(QSet<QString>(unused.begin(), unused.end()).size(), unused.size())
            << unused.join(QLatin1String(", ")).toStdString();
    }
}

TEST_F(ProoutPlaces, TheFirstColumnsShowWholeAndTheWindowKeepsItsSize)
{
    const std::string opened = size();
    auto columnsWhole = [this] {
        QHeaderView* h = p->DBGrid1->horizontalHeader();
        for (int c = 0; c < 5; ++c) {
            // The column as wide as its widest text and its title, and all of it in view.
            const QAbstractItemView* view = p->DBGrid1;
            EXPECT_GE(p->DBGrid1->columnWidth(c), view->sizeHintForColumn(c)) << "column " << c;
            EXPECT_GE(p->DBGrid1->columnWidth(c), h->sectionSizeHint(c)) << "column " << c;
            EXPECT_LE(p->DBGrid1->columnViewportPosition(c) + p->DBGrid1->columnWidth(c),
                      p->DBGrid1->viewport()->width())
                << "column " << c;
        }
    };
    columnsWhole();
    for (int row : {1, 2, 0, 3, 4}) {
        ASSERT_TRUE(hand::clickCell(p->DBGrid1, row));
        QApplication::processEvents();
        EXPECT_EQ(size(), opened) << "after row " << row;
    }
    // New modules with names that fill their fields.
    fill({{"Verlichting keuken en eetplaats zuid", "12", "117", "HOL5T1.125", {}},
          {"Rolluiken living zuidgevel en terras", "13", "221", "ulo_1.5", {}}});
    QApplication::processEvents();
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, 6));
    QApplication::processEvents();
    EXPECT_EQ(size(), opened) << "after two new modules";
    columnsWhole();
}

// A record whose name and contact fill their fields with the widest letters: the grid shows
// them in the room it opened with, scrolling sideways, and neither it nor a control beside it
// moves or changes its size.
TEST_F(ProoutPlaces, NamesThatFillTheirFieldsMoveNeitherTheGridNorTheButtons)
{
    auto rect = [this](const QWidget* w) {
        const QPoint at = w->mapTo(p, QPoint(0, 0));
        return QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(w->width()).arg(w->height()).toStdString();
    };
    // Where each shown control lies (their captions follow the record clicked).
    auto places = [this, &rect] {
        QStringList out;
        for (QWidget* w : p->findChildren<QWidget*>())
            if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)) && w->isVisible())
                out << QString::fromStdString(rect(w));
        return out.join(QLatin1Char(' ')).toStdString();
    };
    const std::string grid = rect(p->DBGrid1);
    const std::string before = places();
    const QString wide(35, QLatin1Char('W'));
    fill({{wide, "4", "200", "HOL5T1.125", {}}});
    t->Edit();
    t->FieldByName(QStringLiteral("Naamkontak")).setAsString(wide);
    t->Post();
    QApplication::processEvents();
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, 5));
    QApplication::processEvents();
    EXPECT_EQ(rect(p->DBGrid1), grid);
    EXPECT_EQ(places(), before);
    // The names stay readable: their columns are as wide as they may be, and the grid scrolls.
    const QAbstractItemView* view = p->DBGrid1;
    for (int c : {0, 1})
        EXPECT_GE(p->DBGrid1->columnWidth(c), std::min(320, view->sizeHintForColumn(c))) << "column " << c;
    EXPECT_GT(p->DBGrid1->horizontalScrollBar()->maximum(), 0);
}

// The pointer over the groups changes colours and hides the registers' captions, never the
// place of a button.
TEST_F(ProoutPlaces, HoveringMovesNoButton)
{
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, 0));
    auto places = [this] {
        QStringList out;
        for (QAbstractButton* b : p->findChildren<QAbstractButton*>())
            if (b->isVisible())
                out << QStringLiteral("%1@%2,%3").arg(b->text()).arg(b->mapTo(p, QPoint(0, 0)).x()).arg(b->mapTo(p, QPoint(0, 0)).y());
        return out.join(QLatin1Char(' ')).toStdString();
    };
    const std::string before = places();
    for (QWidget* over : std::initializer_list<QWidget*>{p->Testknoppen, p->param_domo, p->Programmeren, p->DBGrid1,
                                                         p->Registers}) {
        ASSERT_TRUE(hand::hover(over));
        QApplication::processEvents();
        EXPECT_EQ(places(), before) << "with the pointer on " << hand::describe(over).toStdString();
    }
}


// F12 shows the installer's own controls (the second "Initial", the programming flag and the
// reload of the registers) in room the window already has: the window keeps the size it opened
// with, so it still fits a laptop's screen, and no control the installer sees moves.
TEST_F(ProoutPlaces, F12ShowsTheInstallersControlsInTheRoomTheWindowHas)
{
    ASSERT_TRUE(hand::clickCell(p->DBGrid1, 0));
    QApplication::processEvents();
    const std::string opened = size();
    const std::string before = controlPlaces();
    ASSERT_FALSE(p->initial->isVisible());
    ASSERT_TRUE(hand::key(Qt::Key_F12));
    QApplication::processEvents();
    for (QWidget* shown : std::initializer_list<QWidget*>{p->initial, p->progvlag, p->opstart1}) {
        EXPECT_TRUE(shown->isVisible()) << hand::describe(shown).toStdString();
        EXPECT_TRUE(hand::onTop(shown));
    }
    EXPECT_EQ(size(), opened);
    EXPECT_EQ(controlPlaces({p->initial, p->progvlag, p->opstart1}), before);
}

} // namespace
} // namespace proouttest
