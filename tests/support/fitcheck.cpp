#include "fitcheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <gtest/gtest.h>

namespace fitcheck {

namespace {

// A window manager's frame where the platform reports none: a title bar and thin borders.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 36;
// The smallest screen the windows are made for: a laptop's 1280x800 less a task bar.
constexpr QSize kLaptop(1280, 760);

bool headless()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

QRect workAreaOf(const QWidget* w)
{
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s->availableGeometry();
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

// Inside a grid, a list, a drop-down box or a spin box: a part that moves with it.
bool insideComposite(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

bool isOperable(const QWidget* w)
{
    if (w->objectName().startsWith(QLatin1String("qt_")) || insideComposite(w))
        return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

// Where a control lies in its window as if no scroll area around it were scrolled.
QRect placeOf(const QWidget* w, const QWidget* window)
{
    QPoint at = w->mapTo(window, QPoint(0, 0));
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* a = qobject_cast<const QAbstractScrollArea*>(p))
            at += QPoint(a->horizontalScrollBar()->value(), a->verticalScrollBar()->value());
    return {at, w->size()};
}

// The width a line edit leaves its text: the frame, the text margins and the edit's own margin of
// 2 px on each side; one pixel more for the cursor.
int textRoom(const QLineEdit* e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (e->isReadOnly())
        opt.state |= QStyle::State_ReadOnly;
    QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins m = e->textMargins();
    r = r.marginsRemoved(m);
    return r.width() - 2 * 2 - 1;
}

} // namespace

QString classOf(const QWidget* window)
{
    return QString::fromLatin1(window->metaObject()->className()).section(QLatin1String("::"), -1);
}

bool isProgramWindow(const QWidget* w)
{
    if (!w || !w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return false;
    return QLatin1String(w->metaObject()->className()).startsWith(QLatin1String("vtl::")) ||
           w->inherits("QDialog") || w->inherits("QMainWindow");
}

QList<QWidget*> shownWindows()
{
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && isProgramWindow(w))
            windows << w;
    return windows;
}

QSize frameOf(const QWidget* window)
{
    QSize margins = window->frameGeometry().size() - window->geometry().size();
    if (!window->isMaximized() && !(window->windowFlags() & Qt::FramelessWindowHint))
        margins = margins.expandedTo(QSize(kFrameWidth, kFrameHeight));
    return margins;
}

QStringList workArea(const QWidget* window)
{
    QStringList faults;
    const QRect area = workAreaOf(window);
    const QSize outer = window->isMaximized() ? window->size() : window->size() + frameOf(window);
    if (outer.width() > area.width() || outer.height() > area.height())
        faults << QStringLiteral("venster: met rand %1x%2, groter dan het werkgebied (%3x%4)")
                      .arg(outer.width()).arg(outer.height()).arg(area.width()).arg(area.height());
    else if (!headless() && !area.contains(window->geometry()))
        faults << QStringLiteral("venster: ligt op %1,%2 tot %3,%4, buiten het werkgebied (tot %5,%6)")
                      .arg(window->x()).arg(window->y())
                      .arg(window->geometry().right() + 1).arg(window->geometry().bottom() + 1)
                      .arg(area.right() + 1).arg(area.bottom() + 1);
    return faults;
}

QStringList scrollBars(const QWidget* window)
{
    QStringList faults;
    const QSize area = workAreaOf(window).size();
    if (area.width() < kLaptop.width() || area.height() < kLaptop.height())
        return faults;   // a smaller screen than the windows are made for may scroll
    for (const QScrollArea* a : window->findChildren<QScrollArea*>()) {
        if (!a->isVisible() || a->window() != window)
            continue;
        const bool down = a->verticalScrollBar()->isVisible();
        const bool sideways = a->horizontalScrollBar()->isVisible();
        if (!down && !sideways)
            continue;
        const QWidget* content = a->widget();
        faults << QStringLiteral("%1: schuifbalk %2 (inhoud %3x%4, beeld %5x%6)")
                      .arg(nameOf(a), down && sideways ? QStringLiteral("omlaag en opzij")
                                      : down           ? QStringLiteral("omlaag")
                                                       : QStringLiteral("opzij"))
                      .arg(content ? content->width() : 0).arg(content ? content->height() : 0)
                      .arg(a->viewport()->width()).arg(a->viewport()->height());
    }
    return faults;
}

QString clippedText(const QWidget* w)
{
    const QFontMetrics fm = w->fontMetrics();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (b->text().isEmpty())
            return {};
        // A push button's caption with a little room; a check box or option button with its mark.
        const bool marked = qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
        const int need = marked ? b->minimumSizeHint().width() - 1 : fm.horizontalAdvance(withoutMnemonic(b->text())) + 8;
        if (b->width() < need || b->height() < fm.height())
            return QStringLiteral("opschrift afgesneden (%1x%2 px, %3 px breed nodig)")
                .arg(b->width()).arg(b->height()).arg(need);
    } else if (auto* l = qobject_cast<const QLabel*>(w)) {
        const QString t = l->text();
        if (t.isEmpty())
            return {};
        // A wrapped text is as high as its lines at the label's width; a formatted one as large as
        // its laid out text.
        const bool rich = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
        if (l->wordWrap()) {
            const int high = l->heightForWidth(l->width());
            if (high > 0 && l->height() < high - 2)
                return QStringLiteral("tekst afgesneden (%1x%2 px, over de regels %3 px hoog nodig)")
                    .arg(l->width()).arg(l->height()).arg(high);
            return {};
        }
        if (rich) {
            const QSize need = l->sizeHint();
            if (l->width() < need.width() - 2 || l->height() < need.height() - 2)
                return QStringLiteral("tekst afgesneden (%1x%2 px, %3x%4 nodig)")
                    .arg(l->width()).arg(l->height()).arg(need.width()).arg(need.height());
            return {};
        }
        // A text of several lines is as wide as its widest line.
        const QSize need = fm.size(0, t);
        if (l->width() < need.width() - 2 || l->height() < need.height() - 2)
            return QStringLiteral("tekst afgesneden (%1x%2 px, %3x%4 nodig)")
                .arg(l->width()).arg(l->height()).arg(need.width()).arg(need.height());
    } else if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        // A value of a field: a number, a time, a code, a short name (a long text scrolls in its field).
        const QString t = e->displayText();
        if (t.isEmpty() || t.size() > 24 || e->echoMode() != QLineEdit::Normal)
            return {};
        const int room = textRoom(e);
        if (fm.horizontalAdvance(t) > room)
            return QStringLiteral("waarde \"%1\" afgesneden (%2 px breed, de tekst %3 px, ruimte %4 px)")
                .arg(t).arg(e->width()).arg(fm.horizontalAdvance(t)).arg(room);
    } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
        const QString t = c->currentText();
        if (!c->isEditable() && !t.isEmpty() && c->width() < fm.horizontalAdvance(t) + 28)
            return QStringLiteral("keuze \"%1\" afgesneden (%2 px breed)").arg(t).arg(c->width());
    }
    return {};
}

namespace {

// The text a view shows for an item: its delegate's words for the value (a number as the locale
// writes it).
QString shownText(const QAbstractItemView* view, const QModelIndex& i)
{
    const QVariant v = i.data(Qt::DisplayRole);
    if (auto* d = qobject_cast<const QStyledItemDelegate*>(view->itemDelegateForIndex(i)))
        return d->displayText(v, view->locale());
    return v.toString();
}

QFont fontOf(const QAbstractItemView* view, const QModelIndex& i)
{
    const QVariant f = i.data(Qt::FontRole);
    return f.canConvert<QFont>() ? f.value<QFont>() : view->font();
}

// The margin the style leaves on each side of an item's text.
int textMargin(const QAbstractItemView* view)
{
    return view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

// The width an item needs on one line: what its delegate asks for it, as the view measures it
// (its text in its font, the margins the style leaves either side, its picture and check mark).
int lineNeed(const QAbstractItemView* view, const QModelIndex& i)
{
    return view->sizeHintForIndex(i).width();
}

QString quoted(const QString& text)
{
    const QString one = text.simplified();
    return QStringLiteral("\"%1\"").arg(one.size() > 40 ? one.left(39) + QChar(0x2026) : one);
}

} // namespace

QString cutLines(const QWidget* w)
{
    auto* list = qobject_cast<const QListWidget*>(w);
    if (!list || list->viewMode() != QListView::ListMode || list->isWrapping())
        return {};
    // The address lists of the pickers hold the project's modules and addresses as the tables
    // name them, and the bus monitor's log what came over the bus and what the program did, line
    // after line of any length: the installer's data and a record to scroll through, not lines
    // the window gives to read.
    if (list->objectName() == QLatin1String("uitgangenlijst") || list->objectName() == QLatin1String("asciicodes"))
        return {};
    const int room = list->viewport()->width() - 2 * list->spacing();
    for (int r = 0; r < list->count(); ++r) {
        const QListWidgetItem* item = list->item(r);
        if (item->isHidden())
            continue;
        const QModelIndex i = list->model()->index(r, 0);
        const QString text = shownText(list, i);
        if (text.isEmpty())
            continue;
        if (list->wordWrap()) {
            // Wrapped at the list's width: its lines must have the item's height.
            const int high = QFontMetrics(fontOf(list, i))
                                 .boundingRect(QRect(0, 0, std::max(1, room - 2 * textMargin(list)), 1 << 20),
                                               Qt::TextWordWrap | Qt::TextWrapAnywhere, text)
                                 .height();
            if (high > list->visualItemRect(item).height())
                return QStringLiteral("regel %1 afgesneden (%2 px hoog nodig, de regel is %3 px hoog)")
                    .arg(quoted(text)).arg(high).arg(list->visualItemRect(item).height());
            continue;
        }
        if (const int need = lineNeed(list, i); need > room)
            return QStringLiteral("regel %1 afgesneden (%2 px breed nodig, de lijst toont %3 px)")
                .arg(quoted(text)).arg(need).arg(room);
    }
    return {};
}

QString cutCells(const QWidget* w)
{
    auto* grid = qobject_cast<const QTableView*>(w);
    const QAbstractItemModel* model = grid ? grid->model() : nullptr;
    if (!model)
        return {};
    const QHeaderView* h = grid->horizontalHeader();
    const int width = grid->viewport()->width();
    const int blank = width - (h->length() - h->offset());
    if (blank <= 0 || model->rowCount(grid->rootIndex()) == 0)
        return {};
    const int top = grid->rowAt(0);
    int bottom = grid->rowAt(grid->viewport()->height() - 1);
    if (bottom < 0)
        bottom = model->rowCount(grid->rootIndex()) - 1;
    if (top < 0)
        return {};
    const int line = grid->showGrid() ? 1 : 0;   // the grid line at a cell's right and bottom edge
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        const int x = grid->columnViewportPosition(c);
        const int size = h->sectionSize(c);
        if (h->isSectionHidden(c) || x + size <= 0 || x >= width)
            continue;
        for (int r = top; r <= bottom; ++r) {
            if (grid->isRowHidden(r))
                continue;
            const QModelIndex i = model->index(r, c, grid->rootIndex());
            const QString text = shownText(grid, i);
            if (text.isEmpty())
                continue;
            const int need = lineNeed(grid, i) + line;
            if (need <= size)
                continue;
            if (grid->wordWrap()) {
                // A wrapped text shows whole where its lines have the row's height.
                const int room = size - line - 2 * textMargin(grid);
                const int high = QFontMetrics(fontOf(grid, i))
                                     .boundingRect(QRect(0, 0, std::max(1, room), 1 << 20),
                                                   Qt::TextWordWrap | Qt::TextWrapAnywhere, text)
                                     .height();
                if (high <= grid->rowHeight(r) - line)
                    continue;
            }
            return QStringLiteral("kolom \"%1\" (%2 px) snijdt %3 af (%4 px nodig), terwijl naast de laatste "
                                  "kolom %5 px leeg staan")
                .arg(model->headerData(c, Qt::Horizontal).toString().trimmed())
                .arg(size).arg(quoted(text)).arg(need).arg(blank);
        }
    }
    return {};
}

QStringList clippedTexts(const QWidget* window)
{
    QStringList faults;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != window)
            continue;
        // The editor of a grid's cell comes and goes with the cell; the parts of a drop-down box
        // or spin box are measured through their own fields.
        bool inView = false;
        for (const QWidget* p = w->parentWidget(); p && p != window && !inView; p = p->parentWidget())
            inView = qobject_cast<const QAbstractItemView*>(p) != nullptr;
        if (inView || (w->objectName().startsWith(QLatin1String("qt_")) && !qobject_cast<const QLineEdit*>(w)))
            continue;
        for (const QString& why : {clippedText(w), cutLines(w), cutCells(w)})
            if (!why.isEmpty())
                faults << QStringLiteral("%1: %2").arg(nameOf(w), why);
    }
    return faults;
}

QStringList internalNames(const QWidget* window)
{
    // Captions of the program's own that are also the name of their control: a letter key of the
    // character table, the module kinds of "Aanmaken nieuwe module", captions a window keeps as
    // its users know them.
    static const QSet<QString> ownCaptions = {
        QStringLiteral("Button1"),      QStringLiteral("Button3"),      QStringLiteral("Commentaar"),
        QStringLiteral("drukknop"),     QStringLiteral("Functiekeuze"), QStringLiteral("gordijn"),
        QStringLiteral("infrarood"),    QStringLiteral("laadadressen"), QStringLiteral("laadscherm"),
        QStringLiteral("Muziekdisplay"), QStringLiteral("muziekmodule"), QStringLiteral("ok"),
        QStringLiteral("p_p"),          QStringLiteral("Sendr"),        QStringLiteral("Test"),
        QStringLiteral("Thermostaatdisplay"), QStringLiteral("veegln"), QStringLiteral("Versie")};
    QStringList faults;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != window || w->objectName().isEmpty())
            continue;
        QString face;
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            face = b->text();
        else if (auto* g = qobject_cast<const QGroupBox*>(w))
            face = g->title();
        else if (auto* l = qobject_cast<const QLabel*>(w))
            face = l->text();
        face = withoutMnemonic(face);
        if (face == w->objectName() && !ownCaptions.contains(face) && !(face.size() == 1 && face.at(0).isLetter()))
            faults << QStringLiteral("%1: opschrift is de interne naam van het element").arg(nameOf(w));
    }
    return faults;
}

QStringList faultsOf(const QWidget* window)
{
    return workArea(window) + scrollBars(window) + clippedTexts(window) + internalNames(window);
}

std::vector<Snapshot> snapshot()
{
    std::vector<Snapshot> shots;
    for (QWidget* window : shownWindows()) {
        Snapshot s{window, window->geometry(), {}};
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisible() && w->window() == window && isOperable(w))
                s.places.emplace_back(w, placeOf(w, window));
        shots.push_back(std::move(s));
    }
    return shots;
}

QStringList changedSince(const std::vector<Snapshot>& before)
{
    QStringList faults;
    for (const Snapshot& s : before) {
        QWidget* window = s.window;
        if (!window || !window->isVisible())
            continue;
        const QString where = windowLine(window);
        if (window->size() != s.geometry.size())
            faults << QStringLiteral("%1: venster verandert van maat (%2x%3, daarvoor %4x%5)")
                          .arg(where).arg(window->width()).arg(window->height())
                          .arg(s.geometry.width()).arg(s.geometry.height());
        int moved = 0;
        for (const auto& [control, was] : s.places) {
            if (!control || !control->isVisible() || control->window() != window)
                continue;
            const QRect now = placeOf(control, window);
            if (now == was)
                continue;
            if (++moved > 4)
                break;   // the first few say enough
            faults << QStringLiteral("%1: %2 verschuift van %3,%4 %5x%6 naar %7,%8 %9x%10")
                          .arg(where, nameOf(control))
                          .arg(was.x()).arg(was.y()).arg(was.width()).arg(was.height())
                          .arg(now.x()).arg(now.y()).arg(now.width()).arg(now.height());
        }
    }
    return faults;
}

QString windowLine(const QWidget* window)
{
    const QString cls = classOf(window);
    const QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return QStringLiteral("%1 \"%2\" %3x%4 op %5x%6")
        .arg(cls, window->windowTitle().trimmed())
        .arg(window->width()).arg(window->height())
        .arg(s->geometry().width()).arg(s->geometry().height());
}

Action::Action(QString what) : what_(std::move(what))
{
    before_ = snapshot();
}

void Action::done()
{
    // The layouts that the action asked for are applied now, as the event loop does before the
    // installer sees the window; timers and input wait for the test's own next step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList faults;
    // A window manager answers a show or resize later than the action: only the headless screen
    // tells a window's and its controls' places at once.
    if (headless())
        faults << changedSince(before_);
    for (QWidget* window : shownWindows()) {
        const QString where = windowLine(window);
        for (const QString& f : faultsOf(window))
            faults << QStringLiteral("%1: %2").arg(where, f);
    }
    if (faults.isEmpty())
        return;
    // Each fault once per test: a window that stays wrong fails the test where it first shows.
    static QString test;
    static QSet<QString> said;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString now = info ? QStringLiteral("%1.%2").arg(QLatin1String(info->test_suite_name()), QLatin1String(info->name()))
                             : QString();
    if (now != test) {
        test = now;
        said.clear();
    }
    QStringList fresh;
    for (const QString& f : faults)
        if (!said.contains(f)) {
            said.insert(f);
            fresh << f;
        }
    if (!fresh.isEmpty())
        ADD_FAILURE() << "na " << what_.toStdString() << ":\n  " << fresh.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace fitcheck
