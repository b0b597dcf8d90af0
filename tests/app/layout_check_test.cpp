// Every window is usable in each state it meets the installer in, on a laptop (1280x800 less a
// 40 px task bar) and, with VTL_TEST_SCREEN=1280x1024, on a desktop's screen, with the desktop's
// usual font: as it opens, after a module is chosen from its list, after F12 or expert mode, while
// an address list is open and after a choice from it. In each state it fits the screen, nothing is
// cut off or covered (a list's own lines read whole, a grid cuts no cell's text while blank room
// stands beside its last column), nothing scrolls that the screen has room for, the buttons that store,
// program or close are in view, grids show their first columns, every control says to a screen
// reader what it is, and no control moves while the installer works with it (a list opened and
// closed, the pointer on a control, another module chosen). The check walks all windows of the
// registry with a small project loaded; each fault is one line: window, state, control, reason.
//
// VTL_LAYOUT_SHOTS=<folder> also saves a picture of every window in every state and prints the
// windows' sizes. The same check runs under a real X server with a window manager
// (scripts/xcheck.sh, VTL_TEST_ON_DISPLAY).
#include "app_fixture.h"
#include "core/vtlform.h"
#include "fitcheck.h"
#include "userinput.h"

#include "modules/creation.h"
#include "addresses/defaultlines.h"
#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "app/grafoutputs.h"
#include "app/mail.h"
#include "inputs/licht_cel.h"
#include "inputs/output4_scr.h"
#include "inputs/proinp.h"
#include "platform/combo.h"
#include "platform/screenfit.h"
#include "inputs/uitgang_volg.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <set>

namespace apptest::layoutcheck {
namespace {

// The frame a window manager draws around a window (title bar and borders) where the platform
// reports none, and the task bar a desktop keeps below the work area.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 36;
constexpr int kTaskBar = 40;

// The screen a window is shown on: its work area, and its name as an installer knows it.
struct Desk {
    QSize area;
    QString name;
};

Desk deskOf(const QWidget* w)
{
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const QRect whole = s->geometry();
    const QRect area = s->availableGeometry();
    // The headless screen is the work area itself; a window manager reserves its task bar.
    const QSize screen = area == whole ? whole.size() + QSize(0, kTaskBar) : whole.size();
    return {area.size(), QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height())};
}

QSize frameOf(const QWidget* window)
{
    QSize margins = window->frameGeometry().size() - window->geometry().size();
    // A maximized window has the frame the window manager gives it; a frameless one none.
    if (!window->isMaximized() && !(window->windowFlags() & Qt::FramelessWindowHint))
        margins = margins.expandedTo(QSize(kFrameWidth, kFrameHeight));
    return margins;
}

// The largest client area the window can have on its screen.
QSize roomOf(const QWidget* window)
{
    return deskOf(window).area - frameOf(window);
}

bool headless()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// Where a window's client area lies on the desktop. (Its frame is left out: what a window
// manager reports for it can lag behind a maximise, and a window shown again may keep a place
// whose title bar the manager lets stick out at the top.)
QRect placedOf(const QWidget* window)
{
    return window->geometry();
}

QRect workAreaOf(const QWidget* window)
{
    const QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return s->availableGeometry();
}
bool isOperable(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

// Parts of a composite control (the edit of a spin box, a grid's header and scroll bars, the
// buttons of a tab bar or menu bar): the composite is checked instead.
bool isPart(const QWidget* w, const QWidget* window)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QMenuBar*>(p) || qobject_cast<const QLineEdit*>(p) ||
            qobject_cast<const QTextEdit*>(p) || qobject_cast<const QPlainTextEdit*>(p))
            return true;
    return qobject_cast<const QScrollBar*>(w) != nullptr || qobject_cast<const QMenuBar*>(w) != nullptr;
}

// The scroll area whose content holds w (its viewport clips w), or null.
const QScrollArea* scrolledBy(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* a = qobject_cast<const QScrollArea*>(p); a && !qobject_cast<const QAbstractItemView*>(p))
            return a;
    return nullptr;
}

QString accessibleName(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

QString withoutMnemonic(QString s)
{
    return s.remove(QLatin1Char('&')).trimmed();
}

QString nameOf(const QWidget* w)
{
    QString n = w->objectName();
    if (n.isEmpty())
        n = QStringLiteral("(%1)").arg(QString::fromLatin1(w->metaObject()->className()));
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
        n += QStringLiteral(" \"%1\"").arg(withoutMnemonic(b->text()));
    else if (auto* l = qobject_cast<const QLabel*>(w); l && !l->text().isEmpty())
        n += QStringLiteral(" \"%1\"").arg(l->text().left(40));
    return n;
}

// The text of the label whose buddy the control is (what a screen reader says a drop-down box
// is), or an empty text.
QString labelOf(const QWidget* control, const QWidget* window)
{
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (l->buddy() == control)
            return withoutMnemonic(l->text());
    return {};
}

// Shows with its window: nothing between it and the window is hidden, except the pages of a
// stacked or tab widget, which the user brings forward.
bool showsWithItsWindow(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        const bool page = qobject_cast<const QStackedWidget*>(p->parentWidget()) != nullptr;
        if (p->isHidden() && !page)
            return false;
    }
    return true;
}

// The buttons (by their role: a push button, whatever its caption says) must be in view without
// scrolling.
bool isMainButton(QAbstractButton* b)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
    return iface && iface->role() == QAccessible::Button;
}

// The area the shown child widgets of a widget placed by coordinates take.
QRect childrenExtent(const QWidget* w)
{
    QRect r;
    for (const QObject* o : w->children())
        if (auto* c = qobject_cast<const QWidget*>(o); c && !c->isWindow() && !c->isHidden())
            r |= c->geometry();
    return r;
}

// Where a control lies on what moves it: the content of its scroll area (scrolling moves the
// content, not the control on it), else the window.
QRect placeOf(const QWidget* w, const QWidget* window)
{
    if (const QScrollArea* a = scrolledBy(w, window); a && a->widget() && a->widget()->isAncestorOf(w))
        return {w->mapTo(a->widget(), QPoint(0, 0)), w->size()};
    return {w->mapTo(window, QPoint(0, 0)), w->size()};
}

// The place of every shown operable control of a window.
struct Spot {
    QPointer<QWidget> control;
    QRect at;
};
using Places = std::vector<Spot>;

Places placesOf(QWidget* window)
{
    Places places;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!isPart(w, window) && isOperable(w) && w->isVisible() && w->window() == window)
            places.push_back({w, placeOf(w, window)});
    return places;
}

// The controls that moved since `before` (and are still shown), one fault each.
QStringList movedSince(const Places& before, QWidget* window, const QString& when)
{
    QStringList faults;
    for (const Spot& s : before) {
        if (!s.control || !s.control->isVisible() || s.control->window() != window)
            continue;
        const QRect now = placeOf(s.control, window);
        if (now.topLeft() != s.at.topLeft())
            faults << QStringLiteral("  %1: verschuift %2 van %3,%4 naar %5,%6")
                          .arg(nameOf(s.control), when)
                          .arg(s.at.x()).arg(s.at.y()).arg(now.x()).arg(now.y());
    }
    return faults;
}

class LayoutCheck {
public:
    explicit LayoutCheck(QWidget* window) : window_(window), room_(roomOf(window)) {}

    QStringList run()
    {
        frame();
        for (const QString& f : fitcheck::scrollBars(window_) + fitcheck::internalNames(window_))
            failures_ << QStringLiteral("  ") + f;
        if (!window_->layout())
            extent(window_);
        for (QMenuBar* bar : window_->findChildren<QMenuBar*>())
            if (bar->isVisible() && bar->window() == window_)
                menus(bar);
        for (QWidget* w : window_->findChildren<QWidget*>()) {
            if (isPart(w, window_))
                continue;
            if (w->isVisible()) {
                placement(w);
                text(w);
                if (auto* view = qobject_cast<QAbstractItemView*>(w))
                    grid(view);
                else if (auto* area = qobject_cast<QScrollArea*>(w))
                    scrolling(area);
                if (isOperable(w) && w->isEnabled())
                    covered(w);
                if (auto* b = qobject_cast<QAbstractButton*>(w); b && isMainButton(b))
                    inView(b);
            }
            if (showsWithItsWindow(w, window_) && w->isEnabledTo(window_))
                speech(w);
        }
        for (const auto& [name, controls] : names_)
            if (controls.size() > 1)
                fail(controls.front(), QStringLiteral("de naam \"%1\" hebben %2 bedieningselementen")
                                           .arg(name).arg(controls.size()));
        return failures_;
    }

private:
    void fail(const QWidget* w, const QString& why)
    {
        failures_ << QStringLiteral("  %1: %2").arg(w ? nameOf(w) : QStringLiteral("venster"), why);
    }

    void frame()
    {
        // A maximised window is as large as the window manager makes it; the frame it reports
        // for it may still be the one from before the maximise.
        const bool maximised = window_->isMaximized();
        const QSize outer = maximised ? window_->size() : window_->size() + frameOf(window_);
        const QSize area = deskOf(window_).area;
        if (outer.width() > area.width() || outer.height() > area.height())
            fail(nullptr, QStringLiteral("met rand %1x%2, groter dan het scherm (%3x%4)")
                              .arg(outer.width()).arg(outer.height()).arg(area.width()).arg(area.height()));
        // Under a window manager: where it lies, not under the task bar nor past the screen's edge
    // (besides the size with the frame, checked above).
        if (headless())
            return;
        const QRect placed = placedOf(window_);
        const QRect work = workAreaOf(window_);
        if (!work.contains(placed))
            fail(nullptr, QStringLiteral("ligt op %1,%2 tot %3,%4, buiten het werkgebied (tot %5,%6: onder de taakbalk "
                                         "of voorbij de rand van het scherm)")
                              .arg(placed.left()).arg(placed.top()).arg(placed.right() + 1).arg(placed.bottom() + 1)
                              .arg(work.right() + 1).arg(work.bottom() + 1));
    }

    // A window or content that places its controls by coordinates has no size hint: it is as
    // large as its controls' extents.
    void extent(QWidget* holder)
    {
        const QRect need = childrenExtent(holder);
        if (!need.isEmpty() && !holder->rect().contains(need))
            fail(holder == window_ ? nullptr : holder,
                 QStringLiteral("kleiner (%1x%2) dan de plaats van zijn bedieningselementen (tot %3,%4)")
                     .arg(holder->width()).arg(holder->height())
                     .arg(need.right() + 1).arg(need.bottom() + 1));
    }

    // A scroll area scrolls only what the screen has no room for: no sideways scroll bar while the
    // window could be wide enough for the content, and the window is not lower than the content
    // while the screen is higher.
    void scrolling(QScrollArea* area)
    {
        QWidget* content = area->widget();
        if (!content || !content->isVisibleTo(area))
            return;
        QSize need = content->minimumSize().expandedTo(content->minimumSizeHint());
        if (!content->layout()) {
            const QRect r = childrenExtent(content);
            need = need.expandedTo(QSize(r.right() + 1, r.bottom() + 1));
        }
        const QSize view = area->viewport()->size();
        const int wider = need.width() - view.width();
        const int higher = need.height() - view.height();
        if (area->horizontalScrollBar()->isVisible() && wider > 0 && window_->width() + wider <= room_.width())
            fail(area, QStringLiteral("schuifbalk opzij, de inhoud is %1 px breder dan het beeld, het scherm "
                                      "heeft ruimte (venster %2 van %3 px breed)")
                           .arg(wider).arg(window_->width()).arg(room_.width()));
        if (higher > 0 && window_->height() + higher <= room_.height())
            fail(area, QStringLiteral("venster %1 px lager dan de inhoud, het scherm heeft ruimte (%2 van %3 px hoog)")
                           .arg(higher).arg(window_->height()).arg(room_.height()));
        if (!content->layout())
            extent(content);
    }

    // Each menu of the menu bar can be opened with the mouse: nothing lies over its title.
    void menus(QMenuBar* bar)
    {
        for (QAction* a : bar->actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            const QRect r = bar->actionGeometry(a);
            if (r.isEmpty())
                continue;
            const QPoint at = bar->mapTo(window_, r.center());
            QWidget* top = window_->childAt(at);
            if (top && top != bar && !bar->isAncestorOf(top))
                fail(bar, QStringLiteral("menu \"%1\" bedekt door %2").arg(withoutMnemonic(a->text()), nameOf(top)));
        }
    }

    // A button that stores, programs or closes lies in view without scrolling where the screen
    // has room for the window to show it.
    void inView(QAbstractButton* b)
    {
        const QScrollArea* area = scrolledBy(b, window_);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(b))
            return;
        const QRect at = placeOf(b, window_);
        const QSize view = area->viewport()->size();
        const int below = at.bottom() + 1 - view.height();
        const int beside = at.right() + 1 - view.width();
        if ((below > 0 && window_->height() + below <= room_.height()) ||
            (beside > 0 && window_->width() + beside <= room_.width()))
            fail(b, QStringLiteral("pas in beeld na schuiven (%1,%2 in een beeld van %3x%4), het scherm heeft ruimte")
                        .arg(at.x()).arg(at.y()).arg(view.width()).arg(view.height()));
    }

    // Wholly inside its parent, and inside the window unless a scroll area holds it.
    void placement(QWidget* w)
    {
        QWidget* parent = w->parentWidget();
        // The content of a scroll area is larger than the area's viewport: it scrolls.
        const bool content = parent && parent->objectName() == QLatin1String("qt_scrollarea_viewport");
        if (parent && parent != window_ && !content && !parent->rect().contains(w->geometry()) &&
            !qobject_cast<QStackedWidget*>(parent))
            fail(w, QStringLiteral("valt buiten %1 (%2 in %3x%4)")
                        .arg(nameOf(parent))
                        .arg(QStringLiteral("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height()))
                        .arg(parent->width()).arg(parent->height()));
        if (scrolledBy(w, window_))
            return;
        const QRect inWindow(w->mapTo(window_, QPoint(0, 0)), w->size());
        if (!window_->rect().contains(inWindow))
            fail(w, QStringLiteral("valt buiten het venster"));
    }

    // A caption or value narrower than its text, a list with a line of its own cut off, a grid
    // that cuts a cell's text beside blank room (the same rules as the hand's check after each
    // action).
    void text(QWidget* w)
    {
        for (const QString& why : {fitcheck::clippedText(w), fitcheck::cutLines(w), fitcheck::cutCells(w)})
            if (!why.isEmpty())
                fail(w, why);
    }

    // A grid shows its first columns side by side, each as wide as its contents, and more than
    // a line of its rows.
    void grid(QAbstractItemView* view)
    {
        const int line = view->fontMetrics().height() + 4;
        QAbstractItemModel* model = view->model();
        const int rows = model ? model->rowCount(view->rootIndex()) : 0;
        if (auto* table = qobject_cast<QTableView*>(view)) {
            QHeaderView* h = table->horizontalHeader();
            const int rowHeight = table->verticalHeader()->defaultSectionSize();
            const int wantRows = std::clamp(rows, 2, 3);
            if (table->viewport()->height() < wantRows * rowHeight)
                fail(view, QStringLiteral("toont minder dan %1 regels (%2 px hoog)")
                               .arg(wantRows).arg(table->viewport()->height()));
            int shown = 0;
            int right = 0;
            for (int v = 0; v < h->count() && shown < 4; ++v) {
                const int c = h->logicalIndex(v);
                if (h->isSectionHidden(c))
                    continue;
                ++shown;
                right = h->sectionViewportPosition(c) + h->sectionSize(c);
                const int need = std::max(h->sectionSizeHint(c), rows ? view->sizeHintForColumn(c) : 0);
                if (h->sectionSize(c) + 2 < need)
                    fail(view, QStringLiteral("kolom \"%1\" %2 px breed, de inhoud vraagt %3")
                                   .arg(model->headerData(c, Qt::Horizontal).toString())
                                   .arg(h->sectionSize(c)).arg(need));
            }
            if (right > table->viewport()->width() || h->offset() > 0)
                fail(view, QStringLiteral("de eerste %1 kolommen (%2 px) passen niet in %3 px")
                               .arg(shown).arg(right).arg(table->viewport()->width()));
        } else if (view->viewport()->height() < 2 * line) {
            fail(view, QStringLiteral("toont minder dan twee regels (%1 px hoog)").arg(view->viewport()->height()));
        }
    }

    void covered(QWidget* w)
    {
        if (w->visibleRegion().isEmpty() && scrolledBy(w, window_))
            return;   // scrolled out of view: the user scrolls to it
        if (::testing::AssertionResult top = hand::onTop(w); !top)
            fail(w, QStringLiteral("bedekt: %1").arg(QString::fromStdString(top.message())));
    }

    void speech(QWidget* w)
    {
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // A label with a name of its own is spoken by that name only.
            const QString name = l->accessibleName().trimmed();
            const QString shown = withoutMnemonic(l->text());
            if (!name.isEmpty() && !shown.isEmpty() && l->pixmap().isNull() && !name.contains(shown))
                fail(w, QStringLiteral("een schermlezer hoort \"%1\", niet de getoonde \"%2\"").arg(name, shown));
            return;
        }
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            for (QWidget* p = g->parentWidget(); p && p != window_; p = p->parentWidget())
                if (qobject_cast<QGroupBox*>(p) && g->accessibleName().isEmpty()) {
                    fail(w, QStringLiteral("groep in een groep zonder eigen naam (krijgt \"%1\")")
                                .arg(static_cast<QGroupBox*>(p)->title()));
                    break;
                }
            return;
        }
        if (!isOperable(w))
            return;
        // A caption may also be a label drawn on the button (a wrapped room name).
        auto drawnCaption = [](const QAbstractButton* b) {
            for (const QLabel* l : b->findChildren<QLabel*>())
                if (!l->isHidden() && !l->text().trimmed().isEmpty())
                    return true;
            return false;
        };
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !qobject_cast<QCheckBox*>(w) &&
            !qobject_cast<QRadioButton*>(w) && b->text().trimmed().isEmpty() && b->icon().isNull() && !drawnCaption(b)) {
            auto* tool = qobject_cast<QToolButton*>(w);
            if (!tool || tool->arrowType() == Qt::NoArrow)
                fail(w, QStringLiteral("knop zonder opschrift of beeld"));
        }
        // Qt's bridge on Linux names a drop-down box by its current text; its label says what it is.
        const bool box = qobject_cast<QComboBox*>(w) != nullptr;
        const QString name = box ? labelOf(w, window_) : accessibleName(w);
        if (box && name.isEmpty()) {
            fail(w, QStringLiteral("keuzelijst zonder label (een schermlezer noemt alleen de keuze)"));
            return;
        }
        if (name.isEmpty()) {
            fail(w, QStringLiteral("geen naam voor een schermlezer"));
            return;
        }
        bool says = false;
        for (QChar ch : name)
            says = says || ch.isLetter();
        if (!says)
            fail(w, QStringLiteral("naam \"%1\" zegt niet wat het is").arg(name));
        names_[name].push_back(w);
    }

    QWidget* window_;
    QSize room_;
    QStringList failures_;
    std::map<QString, std::vector<QWidget*>> names_;
};

// The faults of all windows, one line each: window, state, control, reason.
class Report {
public:
    void add(const QWidget* window, const QString& state, const QStringList& faults)
    {
        const QString cls = QString::fromLatin1(window->metaObject()->className()).section(QLatin1String("::"), -1);
        const QString where = QStringLiteral("%1 \"%2\" %3x%4, %5 %6")
                                  .arg(cls, window->windowTitle().trimmed())
                                  .arg(window->width()).arg(window->height())
                                  .arg(deskOf(window).name, state);
        for (const QString& f : faults)
            faults_ << where + QStringLiteral(": ") + f.trimmed();
    }

    QStringList faults() const { return faults_; }

private:
    QStringList faults_;
};

// An address list that a window opens from one of its controls, and closes with a choice.
struct Chooser {
    const char* window;
    QString opener;                                    // what the installer opens it with
    std::function<::testing::AssertionResult()> open;  // a click or double-click there
    std::function<QListWidget*()> list;
};

// The windows that answer F12 with controls for the installer's own use.
bool answersF12(const QString& cls)
{
    static const QStringList windows = {
        QStringLiteral("Tproout"),     QStringLiteral("TProinp"),       QStringLiteral("Tlicht_cel"),
        QStringLiteral("TDomo_logica"), QStringLiteral("Tklok_disp"),   QStringLiteral("Tdisplay_muziek"),
        QStringLiteral("Tmail"),       QStringLiteral("TQOR"),          QStringLiteral("Tklok_dom"),
        QStringLiteral("Ttouch_screen_knop"), QStringLiteral("Tuitgang_soort"), QStringLiteral("Treprog_output")};
    return windows.contains(cls);
}

// A small table of outputs for a grid: a group and an output's long name on each line.
QStandardItemModel* outputs(QObject* owner)
{
    auto* m = new QStandardItemModel(3, 2, owner);
    m->setHorizontalHeaderLabels({QStringLiteral("Groep"), QStringLiteral("Uitgang")});
    const char* names[] = {"Rolluik living zuidgevel", "Lamp", "Muziekdisplay keuken"};
    for (int r = 0; r < 3; ++r) {
        m->setItem(r, 0, new QStandardItem(QString::number(r + 1)));
        m->setItem(r, 1, new QStandardItem(QString::fromLatin1(names[r])));
    }
    return m;
}

class LayoutCheckTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        shots_ = qEnvironmentVariable("VTL_LAYOUT_SHOTS");
        if (!shots_.isEmpty())
            QDir().mkpath(shots_);
    }
    // A project with a few modules, opened as the program does at its start.
    void openSmallProject()
    {
        makeProject(QStringLiteral("Huis"));
        namesProject(QStringLiteral("Huis"));
        Tmainform* m = start();
        ui->answers << ui::No;   // picture migration
        m->FormActivate();
        ASSERT_EQ(m->projectnaam, QStringLiteral("Huis"));
        TTable* t = forms().conf_lamp->Table1;
        const struct { const char* naam; int groep, adres; const char* versie; } modules[] = {
            {"Verlichting keuken en eetplaats", 2, 17, "Y_1.133"},
            {"Rolluiken living zuidgevel", 3, 121, "Y_1.133"},
            {"Drukknoppen inkomhal", 1, 4, "Y_1.133"},
            {"Thermostaat badkamer", 4, 200, "Y_1.133"},
        };
        for (const auto& r : modules) {
            t->Append();
            t->FieldByName(QStringLiteral("Naammodule")).setAsString(QString::fromLatin1(r.naam));
            t->FieldByName(QStringLiteral("Groep")).setAsInteger(r.groep);
            t->FieldByName(QStringLiteral("Adres")).setAsInteger(r.adres);
            t->FieldByName(QStringLiteral("Versie")).setAsString(QString::fromLatin1(r.versie));
            t->Post();
        }
    }

    // Besides, one module of every version the program knows: each window lists the modules of
    // its kind, and a window that changes with the chosen module shows each family.
    void addModuleOfEveryVersion()
    {
        const auto& names = forms().mainform->versienamen;
        TTable* t = forms().conf_lamp->Table1;
        std::set<QString> seen;
        int n = 0;
        for (const QString& v : names) {
            if (v.trimmed().isEmpty() || !seen.insert(v.trimmed()).second)
                continue;
            t->Append();
            t->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Module %1").arg(v.trimmed()));
            t->FieldByName(QStringLiteral("Groep")).setAsInteger(5 + n / 200);
            t->FieldByName(QStringLiteral("Adres")).setAsInteger(1 + n % 200);
            t->FieldByName(QStringLiteral("Versie")).setAsString(v.trimmed());
            t->Post();
            ++n;
        }
        // Rooms, as the overview and the PC touch panel show them.
        Forms& f = forms();
        TTable* rooms = f.grafoutputs->Table2;
        for (const char* room : {"Keuken", "Living", "Slaapkamer 1", "Bureau"}) {
            rooms->Append();
            rooms->FieldByName(QStringLiteral("Verdiep")).setAsString(QString::fromLatin1(room));
            rooms->Post();
        }
        // A touch screen with its screens, lines and buttons.
        creation::Request touch;
        touch.naam = QStringLiteral("Touchscreen living");
        touch.groep = 3;
        touch.adres = 40;
        touch.versie = QStringLiteral("ye_1.40");
        touch.picture = QStringLiteral("Scherm1.bmp");
        t->AppendRecords(creation::touchRows(touch));
        f.toeg_scre_data->Table1->AppendRecords(creation::touchScreens(touch));
        const defaultlines::ModuleRow row{touch.naam, QStringLiteral("kontakt"), touch.versie, touch.groep, touch.adres};
        f.Domo_logica->Table1->AppendRecords(
            defaultlines::blockLines(defaultlines::Block::TouchScreen, row, forms().mainform->versienamen));
        f.DispTouch->Table1->AppendRecords(defaultlines::dispTouchLines(
            touch.naam, QString::number(touch.groep), QString::number(touch.adres), touch.versie));
        f.touch_screen_knop->Table1->AppendRecords(creation::touchButtons(touch));
        // A push-button board with its lines, as "Drukknoppendatabase" shows it.
        TTable* lines = forms().Proinp->Table1;
        for (int i = 0; i < 40; ++i) {
            lines->Append();
            lines->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Drukknoppen hal"));
            lines->FieldByName(QStringLiteral("Printnumme")).setAsInteger(10);
            lines->FieldByName(QStringLiteral("Printgroep")).setAsInteger(0);
            lines->FieldByName(QStringLiteral("Schakelaar")).setAsInteger(i / 5 + 1);
            lines->FieldByName(QStringLiteral("Register")).setAsInteger(i % 5 + 1);
            for (const char* f : {"Groep", "adres", "Aan_Af", "i_otext", "flktext", "fcttext", "Ndata", "Ntijd",
                                  "volgnum", "progf2", "progf3", "progf4", "progf5"})
                lines->FieldByName(QLatin1String(f)).setAsInteger(0);
            lines->FieldByName(QStringLiteral("progf1")).setAsInteger(8);
            lines->Post();
        }
        t->Append();
        t->FieldByName(QStringLiteral("Naammodule")).setAsString(QStringLiteral("Drukknoppen hal"));
        t->FieldByName(QStringLiteral("Groep")).setAsInteger(0);
        t->FieldByName(QStringLiteral("Adres")).setAsInteger(10);
        t->FieldByName(QStringLiteral("Versie")).setAsString(QStringLiteral("zu_1.5"));
        t->Post();
    }

    void show(QWidget* window)
    {
        if (auto* form = qobject_cast<VtlForm*>(window))
            form->Show();
        else
            window->show();
    }

    // Under a window manager the window's frame and place are the manager's answer to the
    // program's requests (a show, a maximise): round trips to the X server until what it reported
    // stops changing, so that the check sees the window as the installer does.
    static void settle(QWidget* window)
    {
        QCoreApplication::processEvents();
        if (headless())
            return;
        // Reading a pixel of the screen is a round trip: every event sent before it is in.
        auto roundTrip = [] {
            QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 1, 1);
            QCoreApplication::processEvents();
        };
        QRect inner, outer;
        int same = 0;
        for (int round = 0; round < 40 && same < 3; ++round) {
            roundTrip();
            same = window->geometry() == inner && window->frameGeometry() == outer ? same + 1 : 0;
            inner = window->geometry();
            outer = window->frameGeometry();
        }
        // The manager places a window it maps inside the work area; until then the window has
        // the place the program asked for. One that stays outside is a fault the check reports.
        if (!window->isWindow() || !window->isVisible())
            return;
        // A window that asked to be maximised is as wide as the work area once the manager did it.
        hand::waitFor([&] {
            roundTrip();
            const QRect work = workAreaOf(window);
            return work.contains(placedOf(window)) && (!window->isMaximized() || window->width() >= work.width() - 16);
        }, 1000);
    }

    // Checks the window as it stands, under the name of its state.
    void check(QWidget* window, const QString& state)
    {
        settle(window);
        if (!window->isVisible())
            return;
        if (!shots_.isEmpty()) {
            const QString cls = QString::fromLatin1(window->metaObject()->className()).section(QLatin1String("::"), -1);
            window->grab().save(QStringLiteral("%1/%2-%3.png").arg(shots_, cls).arg(++shot_));
            std::cout << cls.toStdString() << " \"" << window->windowTitle().toStdString() << "\" "
                      << window->width() << "x" << window->height() << ", " << state.toStdString() << "\n";
        }
        report_.add(window, state, LayoutCheck(window).run());
    }

    // The pointer on each control in turn: nothing moves.
    void hoverAll(QWidget* window, const QString& state)
    {
        settle(window);
        const Places controls = placesOf(window);
        Places before = controls;
        QSize size = window->size();
        for (const Spot& s : controls) {
            if (!s.control || !s.control->isVisible() || !s.control->isEnabled() ||
                s.control->visibleRegion().isEmpty() || !hand::onTop(s.control))
                continue;
            if (!hand::hover(s.control))
                continue;
            settle(window);
            if (window->size() != size) {
                // A window manager's late answer to the window's size, not the pointer's doing.
                size = window->size();
                before = placesOf(window);
                continue;
            }
            const QStringList moved = movedSince(before, window, QStringLiteral("onder de muis op ") + nameOf(s.control));
            if (!moved.isEmpty()) {
                report_.add(window, state, moved);
                return;
            }
        }
    }

    // Each module family the window's module list offers (its first, middle and last entry):
    // the window keeps its size from one module to the next.
    void chooseModules(QWidget* window)
    {
        for (QComboBox* list : window->findChildren<QComboBox*>()) {
            if (!list->objectName().startsWith(QLatin1String("zoek"), Qt::CaseInsensitive) || !list->isVisible() ||
                !list->isEnabled() || list->count() == 0 || list->window() != window)
                continue;
            std::set<int> rows = {0, list->count() / 2, list->count() - 1};
            QSize size;
            for (int row : rows) {
                const QString item = list->itemText(row);
                if (item.trimmed().isEmpty() || !window->isVisible() || !list->isVisible() || !hand::activate(window))
                    continue;
                const QString state = QStringLiteral("module \"%1\" in %2").arg(item.simplified().left(40), list->objectName());
                // A box whose list is always open is chosen from by a click in that list.
                auto* simple = dynamic_cast<SimpleComboBox*>(list);
                if (::testing::AssertionResult ok = simple ? hand::clickCell(simple->list(), row) : hand::pick(list, item); !ok) {
                    report_.add(window, state, {QStringLiteral("%1: niet te kiezen: %2").arg(nameOf(list), QString::fromStdString(ok.message()))});
                    continue;
                }
                checkChosen(window, state, size);
            }
        }
    }

    // The window with another module chosen: checked, and its size the same as with the module
    // chosen before (`size`, invalid for the first choice).
    void checkChosen(QWidget* window, const QString& state, QSize& size)
    {
        check(window, state);
        if (size.isValid() && window->size() != size)
            report_.add(window, state, {QStringLiteral("venster: maat verandert met de gekozen module (%1x%2, daarvoor %3x%4)")
                                            .arg(window->width()).arg(window->height()).arg(size.width()).arg(size.height())});
        size = window->size();
    }

    // A module chosen in the database's grid, as the installer comes to the windows of a module.
    void chooseRows(QWidget* window, QTableView* grid)
    {
        const int rows = grid->model() ? grid->model()->rowCount() : 0;
        QSize size;
        for (int row : std::set<int>{0, rows / 2, rows - 1}) {
            if (row < 0 || !window->isVisible())
                continue;
            const QString state = QStringLiteral("module in rij %1").arg(row + 1);
            if (::testing::AssertionResult ok = hand::clickCell(grid, row, 0); !ok) {
                report_.add(window, state, {QStringLiteral("%1: rij niet te kiezen: %2").arg(nameOf(grid), QString::fromStdString(ok.message()))});
                continue;
            }
            checkChosen(window, state, size);
        }
    }

    // "Touchscreen Knoppen" with a touch screen and its first screen chosen: the buttons' grid and
    // the programming buttons show.
    void chooseTouchScreen()
    {
        Ttouch_screen_knop* k = forms().touch_screen_knop;
        const int at = k->zoekprint->findText(QStringLiteral("Touchscreen living"), Qt::MatchContains);
        if (at < 0 || !k->isVisible() || !hand::activate(k))
            return;
        const QString state = QStringLiteral("touchscreen en scherm 1 gekozen");
        ::testing::AssertionResult ok = hand::pick(k->zoekprint, k->zoekprint->itemText(at));
        if (ok)
            ok = hand::click(k->gr[9]);
        if (!ok) {
            report_.add(k, state, {QStringLiteral("venster: niet te kiezen: ") + QString::fromStdString(ok.message())});
            return;
        }
        check(k, state);
    }

    void pressF12(QWidget* window)
    {
        if (!window->isVisible() || !hand::activate(window))
            return;
        if (::testing::AssertionResult ok = hand::key(Qt::Key_F12); !ok)
            report_.add(window, QStringLiteral("F12"), {QStringLiteral("venster: F12 niet te drukken: ") + QString::fromStdString(ok.message())});
        check(window, QStringLiteral("na F12"));
    }

    void expertMode(QWidget* window)
    {
        auto* bar = window->findChild<QMenuBar*>();
        if (!bar || !window->isVisible())
            return;
        for (QAction* a : window->findChildren<QAction*>()) {
            if (!a->objectName().contains(QLatin1String("xpert"), Qt::CaseInsensitive) || !a->isEnabled())
                continue;
            if (::testing::AssertionResult ok = hand::menuItem(bar, a); !ok) {
                report_.add(window, QStringLiteral("expertmodus"), {QStringLiteral("%1: niet te kiezen: %2").arg(a->objectName(), QString::fromStdString(ok.message()))});
                continue;
            }
            check(window, QStringLiteral("expertmodus"));
        }
    }

    // An address list opened from the window and closed with a choice: the window's controls stay
    // where they were while it is open and after the choice.
    void choose(QWidget* window, const Chooser& c)
    {
        QListWidget* list = c.list();
        if (!window->isVisible() || !list || !hand::activate(window))
            return;
        settle(window);
        const Places before = placesOf(window);
        const QString open = QStringLiteral("keuzelijst van %1 open").arg(c.opener);
        if (::testing::AssertionResult ok = c.open(); !ok) {
            report_.add(window, open, {QStringLiteral("%1: niet te bedienen: %2").arg(c.opener, QString::fromStdString(ok.message()))});
            return;
        }
        if (!hand::waitFor([list] { return list->isVisible(); }, 5000)) {
            report_.add(window, open, {QStringLiteral("%1: opent geen keuzelijst").arg(c.opener)});
            return;
        }
        report_.add(window, open, movedSince(before, window, QStringLiteral("terwijl de keuzelijst open is")));
        if (list->window() == window)
            check(window, open);
        const QString after = QStringLiteral("na een keuze uit de lijst van %1").arg(c.opener);
        if (list->count() > 0 && hand::clickCell(list, 0)) {
            hand::waitFor([list] { return !list->isVisible(); }, 5000);
        }
        if (list->isVisible() && list->window() != window)
            list->window()->hide();
        QCoreApplication::processEvents();
        report_.add(window, after, movedSince(before, window, QStringLiteral("na de keuze")));
        check(window, after);
    }

    // Every window in every state it meets the installer in.
    void walk(bool everyState)
    {
        const QList<QWidget*> windows = forms().windows;
        ASSERT_GE(windows.size(), 73);
        Forms& f = forms();
        auto picker = [&f] { return f.kiesuitgang->uitgangenlijst; };
        const Chooser choosers[] = {
            {"Toutput4_scr", QStringLiteral("start"), [&f] { return hand::doubleClick(f.output4_scr->start); }, picker},
            {"Tuitgang_volg", QStringLiteral("dr1"), [&f] { return hand::doubleClick(f.uitgang_volg->dr[0]); }, picker},
            {"Tmail", QStringLiteral("\"Zoek een nieuwe actie\""), [&f] { return hand::click(f.mail->voegtoe); }, picker},
            {"Tlicht_cel", QStringLiteral("o2"), [&f] { return hand::doubleClick(f.licht_cel->o[1]); },
             [&f] { return f.licht_cel->uitgangenlijst; }},
            // The output of a push button's first line, on the board with lines.
            {"TProinp", QStringLiteral("uitgang van lijn 1"),
             [&f]() -> ::testing::AssertionResult {
                 const int board = f.Proinp->zoekprint->findText(QStringLiteral("10,Drukknoppen hal"));
                 if (auto ok = hand::clickCell(f.Proinp->zoekprintlijst, board); !ok)
                     return ok;
                 return hand::clickCell(f.Proinp->dbgrid1, 0, TProinp::ColUitgang, true);
             },
             picker},
        };
        for (QWidget* window : windows) {
            const QString cls = QString::fromLatin1(window->metaObject()->className()).section(QLatin1String("::"), -1);
            std::set<QWidget*> shown;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    shown.insert(w);
            show(window);
            ASSERT_TRUE(hand::activate(window)) << cls.toStdString();
            check(window, QStringLiteral("geopend"));
            if (everyState) {
                hoverAll(window, QStringLiteral("geopend"));
                if (window == f.proout)
                    chooseRows(window, f.proout->DBGrid1);
                chooseModules(window);
                for (const Chooser& c : choosers)
                    if (cls == QLatin1String(c.window))
                        choose(window, c);
                if (window == f.touch_screen_knop)
                    chooseTouchScreen();
                if (answersF12(cls))
                    pressF12(window);
                expertMode(window);
            }
            window->hide();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !shown.count(w) && w != window)
                    w->hide();
            QCoreApplication::processEvents();
        }
    }

    testutil::DesktopFont font_;   // before SetUp, until after TearDown
    QString shots_;
    int shot_ = 0;
    Report report_;
};

TEST_F(LayoutCheckTest, EveryWindowIsUsableAtItsFirstSizeOnALaptopScreen)
{
    openSmallProject();
    walk(false);
    EXPECT_TRUE(report_.faults().isEmpty()) << report_.faults().join(QLatin1Char('\n')).toStdString();
}

// With a module of every kind in the project: each window as it opens, with each family of its
// modules chosen, after F12 and expert mode, and around its address lists.
TEST_F(LayoutCheckTest, EveryWindowIsUsableInEachOfItsStates)
{
    openSmallProject();
    addModuleOfEveryVersion();
    walk(true);
    EXPECT_TRUE(report_.faults().isEmpty()) << report_.faults().join(QLatin1Char('\n')).toStdString();
}
// The check itself: it sees a cut-off caption, a narrow grid, a blank button, a label that hides
// its value, an unlabelled drop-down box, a duplicate name, a list that cuts a line of its own
// text and a grid that cuts a cell's text beside blank room, and nothing in a sound window.
TEST_F(LayoutCheckTest, TheCheckSeesEachKindOfFault)
{
    QWidget window;
    window.resize(300, 200);
    auto* b = new QPushButton(QStringLiteral("Zend door naar Regime 1"), &window);
    b->setGeometry(0, 0, 40, 30);
    auto* blank = new QPushButton(&window);
    blank->setGeometry(50, 0, 40, 30);
    auto* value = new QLabel(QStringLiteral("12"), &window);
    value->setAccessibleName(QStringLiteral("groep"));
    value->setGeometry(100, 0, 40, 20);
    auto* combo = new QComboBox(&window);
    combo->addItem(QStringLiteral("Y_1.133"));
    combo->setGeometry(150, 0, 140, 30);
    auto* e1 = new QLineEdit(&window);
    e1->setAccessibleName(QStringLiteral("Adres"));
    e1->setGeometry(0, 40, 100, 25);
    auto* e2 = new QLineEdit(&window);
    e2->setAccessibleName(QStringLiteral("Adres"));
    e2->setGeometry(0, 70, 100, 25);
    auto* outside = new QLineEdit(&window);
    outside->setAccessibleName(QStringLiteral("Versie"));
    outside->setGeometry(250, 150, 100, 25);
    // A button shown later at the window's corner, over the menu bar.
    auto* bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("Opties"));
    bar->setGeometry(0, 100, 300, 25);
    auto* esc = new QPushButton(QStringLiteral("ESC"), &window);
    esc->setGeometry(0, 100, 80, 25);
    auto* named = new QToolButton(&window);
    named->setObjectName(QStringLiteral("vptoggle"));
    named->setText(QStringLiteral("vptoggle"));
    named->setGeometry(150, 40, 100, 25);
    auto* lines = new QListWidget(&window);
    lines->setObjectName(QStringLiteral("ListBox1"));
    lines->setAccessibleName(QStringLiteral("Uitleg"));
    lines->addItem(QStringLiteral("In dit scherm kan u een bestaande module of adres wissen."));
    lines->setGeometry(0, 130, 100, 60);
    auto* grid = new QTableView(&window);
    grid->setAccessibleName(QStringLiteral("Lijnen"));
    grid->setModel(outputs(&window));
    grid->setColumnWidth(0, 30);
    grid->setColumnWidth(1, 40);
    grid->setGeometry(110, 125, 130, 75);
    window.show();
    ASSERT_TRUE(hand::activate(&window));
    const QString faults = LayoutCheck(&window).run().join(QLatin1Char('\n'));
    for (const char* expected : {"opschrift afgesneden", "knop zonder opschrift of beeld",
                                 "hoort \"groep\", niet de getoonde \"12\"", "keuzelijst zonder label",
                                 "de naam \"Adres\" hebben 2", "valt buiten het venster",
                                 "menu \"Opties\" bedekt door (QPushButton) \"ESC\"",
                                 "vptoggle \"vptoggle\": opschrift is de interne naam",
                                 "ListBox1: regel \"In dit scherm kan u een bestaande modul", "kolom \"Uitgang\" (40 px) snijdt \"Rolluik living zuidgevel\" af",
                                 "px leeg staan"})
        EXPECT_TRUE(faults.contains(QLatin1String(expected))) << expected << " not in:\n" << faults.toStdString();

    // A list sized for its lines, and a grid whose columns take the blank room beside the last.
    QWidget sound;
    auto* lay = new QVBoxLayout(&sound);
    auto* ok = new QPushButton(QStringLiteral("OK"), &sound);
    lay->addWidget(ok, 0, Qt::AlignLeft);
    auto* wholeLines = new QListWidget(&sound);
    wholeLines->setAccessibleName(QStringLiteral("Uitleg"));
    wholeLines->addItems({QStringLiteral("Welkom,"), QStringLiteral("In dit scherm kan u een bestaande module of adres wissen.")});
    vtl::screenfit::showAllLines(wholeLines);
    lay->addWidget(wholeLines);
    auto* roomy = new QTableView(&sound);
    roomy->setAccessibleName(QStringLiteral("Lijnen"));
    roomy->setModel(outputs(&sound));
    roomy->setColumnWidth(0, 60);
    roomy->setColumnWidth(1, 40);
    vtl::screenfit::fillRoom(roomy);
    lay->addWidget(roomy);
    sound.resize(500, 300);
    sound.show();
    ASSERT_TRUE(hand::activate(&sound));
    EXPECT_EQ(LayoutCheck(&sound).run(), QStringList());
}

// The check sees a window that scrolls what the screen has room for (sideways and down, its
// "Bewaren" below the fold) and a window placed by coordinates that is smaller than its controls;
// the same content in a window of the content's size passes.
TEST_F(LayoutCheckTest, TheCheckSeesScrollingThatTheScreenHasRoomFor)
{
    auto scrolling = [](QWidget& window) {
        auto* area = new QScrollArea(&window);
        area->setWidgetResizable(true);
        auto* content = new QWidget;
        auto* lay = new QVBoxLayout(content);
        auto* tall = new QLabel(QStringLiteral("Parameters"), content);
        tall->setMinimumSize(600, 500);
        lay->addWidget(tall);
        lay->addWidget(new QPushButton(QStringLiteral("Bewaren"), content));
        area->setWidget(content);
        (new QVBoxLayout(&window))->addWidget(area);
        return area;
    };
    QWidget small;
    scrolling(small);
    small.resize(400, 300);
    small.show();
    ASSERT_TRUE(hand::activate(&small));
    const QString faults = LayoutCheck(&small).run().join(QLatin1Char('\n'));
    for (const char* expected : {"schuifbalk opzij", "lager dan de inhoud", "\"Bewaren\": pas in beeld na schuiven"})
        EXPECT_TRUE(faults.contains(QLatin1String(expected))) << expected << " not in:\n" << faults.toStdString();

    QWidget placed;
    placed.resize(300, 200);
    auto* far = new QLineEdit(&placed);
    far->setAccessibleName(QStringLiteral("Adres"));
    far->setGeometry(220, 150, 120, 25);
    placed.show();
    ASSERT_TRUE(hand::activate(&placed));
    EXPECT_TRUE(LayoutCheck(&placed).run().join(QLatin1Char('\n')).contains(
        QLatin1String("kleiner (300x200) dan de plaats van zijn bedieningselementen (tot 340,175)")));

    QWidget whole;
    scrolling(whole);
    whole.resize(700, 650);
    whole.show();
    ASSERT_TRUE(hand::activate(&whole));
    EXPECT_EQ(LayoutCheck(&whole).run().join(QLatin1Char('\n')).toStdString(), "");
}

// A click that hides a button of a row moves the buttons after it: the check names each one that
// moved. A row that keeps its buttons' places passes.
TEST_F(LayoutCheckTest, TheCheckSeesAControlThatMovesUnderTheInstallersHand)
{
    for (const bool keepsPlaces : {false, true}) {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* zoek = new QPushButton(QStringLiteral("Zoek een nieuwe actie"), &window);
        auto* bewaar = new QPushButton(QStringLiteral("Bewaar wijzigingen"), &window);
        row->addWidget(zoek);
        row->addWidget(bewaar);
        if (keepsPlaces) {
            QSizePolicy keep = zoek->sizePolicy();
            keep.setRetainSizeWhenHidden(true);
            zoek->setSizePolicy(keep);
        }
        QObject::connect(zoek, &QPushButton::clicked, zoek, &QWidget::hide);
        window.resize(400, 60);
        window.show();
        ASSERT_TRUE(hand::activate(&window));
        const Places before = placesOf(&window);
        ASSERT_TRUE(hand::click(zoek));
        QCoreApplication::processEvents();
        const QStringList moved = movedSince(before, &window, QStringLiteral("na de klik"));
        if (keepsPlaces) {
            EXPECT_EQ(moved, QStringList());
        } else {
            ASSERT_EQ(moved.size(), 1) << moved.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(moved.front().contains(QLatin1String("\"Bewaar wijzigingen\": verschuift na de klik")))
                << moved.front().toStdString();
        }
    }
}

} // namespace
} // namespace apptest::layoutcheck
