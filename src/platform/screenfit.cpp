#include "platform/screenfit.h"

#include <QBoxLayout>
#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QHash>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QGuiApplication>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace vtl::screenfit {

namespace {

// A window manager's frame when the window has none yet (it is not shown): a title bar and
// thin borders, as the usual Linux desktops and Windows draw them.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 36;

} // namespace

bool takeOut(QLayout* layout, QWidget* w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) {
            delete layout->takeAt(i);
            return true;
        }
        if (QLayout* inner = item->layout(); inner && takeOut(inner, w))
            return true;
    }
    return false;
}

QSize room(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {1280 - kFrameWidth, 760 - kFrameHeight};
    const QSize area = screen->availableGeometry().size();
    int fw = kFrameWidth, fh = kFrameHeight;
    if (window->isVisible()) {
        const QSize frame = window->frameGeometry().size() - window->geometry().size();
        fw = std::max(fw, frame.width());
        fh = std::max(fh, frame.height());
    }
    return {area.width() - fw, area.height() - fh};
}

void keepRoom(QWidget* control)
{
    QSizePolicy p = control->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    control->setSizePolicy(p);
}

void limit(QWidget* window)
{
    const QSize want = window->isVisible() || window->testAttribute(Qt::WA_Resized)
                           ? window->size()
                           : window->sizeHint();
    window->resize(want.boundedTo(room(window)));
}

namespace {

// The width of the vertical scroll bar beside the view.
int barWidth(QWidget* window, QScrollArea* area)
{
    return std::max(area->verticalScrollBar()->sizeHint().width(),
                    window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area));
}

// The window's size for its whole content (without a scroll bar), its menu bar and the row
// kept in view.
QSize whole(QScrollArea* area, QWidget* content, QLayout* lay, bool keepRow)
{
    QSize want = content->sizeHint().expandedTo(content->minimumSizeHint()).expandedTo(QSize(0, 0)) +
                 QSize(2 * area->frameWidth(), 2 * area->frameWidth());
    if (QWidget* menu = lay->menuBar())
        want.rheight() += menu->sizeHint().height();
    if (keepRow)
        want.rheight() += lay->itemAt(lay->count() - 1)->sizeHint().height();
    return want;
}

// The window's size for its whole content, or the room when that is smaller (or when it opens
// at the room). Where the content is taller than the room, the vertical scroll bar is there
// from the start and the width allows for it, so that the content still fits sideways and keeps
// its width; where it fits, no scroll bar shows.
QSize wanted(QWidget* window, QScrollArea* area, QWidget* content, QLayout* lay, bool keepRow, Open open)
{
    const QSize r = room(window);
    QSize want = whole(area, content, lay, keepRow);
    const bool fits = want.height() <= r.height();
    area->setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
    if (open == Open::AtRoom)
        return r;
    if (!fits)
        want.rwidth() += barWidth(window, area);
    return want.boundedTo(r);
}

// A content that grows taller than the view after the window was sized (a group that appears):
// the vertical scroll bar comes and stays, and the window widens by its width where the screen
// has room, so that the content keeps its width and nothing beside it moves.
void overflow(QWidget* window, QScrollArea* area)
{
    QWidget* content = area->widget();
    if (!content || area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        return;
    const int need = content->minimumSizeHint().height();
    if (need <= area->viewport()->height() || !area->viewport()->height())
        return;
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const int wider = std::min(window->width() + barWidth(window, area), room(window).width());
    window->resize(wider, window->height());
}

// The scrolled content of a window. It is never squeezed below what its controls need (it
// scrolls instead) and follows them as they are shown, hidden, moved or resized, so that the
// scroll bars appear only where something lies beyond the view. Controls placed by coordinates
// have no layout to ask: their extents are the content's size.
class ScrolledContent : public QWidget {
public:
    explicit ScrolledContent(bool placed) : placed_(placed)
    {
        setObjectName(QStringLiteral("scrollContent"));
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    }
    void setArea(QScrollArea* area) { area_ = area; }

    QSize sizeHint() const override
    {
        if (!placed_)
            return QWidget::sizeHint();
        QRect extent;
        for (QObject* o : children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden())
                extent |= w->geometry();
        if (extent.isEmpty())
            return {0, 0};
        // A margin beyond the lowest and rightmost control, as a designer leaves.
        return {std::max(0, extent.right() + 1) + kPlacedMargin, std::max(0, extent.bottom() + 1) + kPlacedMargin};
    }
    QSize minimumSizeHint() const override { return placed_ ? sizeHint() : QWidget::minimumSizeHint(); }

protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::ChildAdded:
            if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()); w && placed_)
                w->installEventFilter(this);
            changed();
            break;
        case QEvent::ChildRemoved:
        case QEvent::LayoutRequest:
            changed();
            break;
        default:
            break;
        }
        return QWidget::event(e);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o->parent() == this) {
            switch (e->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                changed();
                break;
            default:
                break;
            }
        }
        return QWidget::eventFilter(o, e);
    }

private:
    static constexpr int kPlacedMargin = 8;

    // The scroll area measures the content anew (once per burst: Qt merges the posted requests);
    // a content that no longer fits the view gets its scroll bar.
    void changed()
    {
        if (placed_)
            updateGeometry();
        if (!area_)
            return;
        QCoreApplication::postEvent(area_, new QEvent(QEvent::LayoutRequest));
        if (checkPending_)
            return;
        checkPending_ = true;
        QTimer::singleShot(0, this, [this] {
            checkPending_ = false;
            if (area_ && area_->window()->isVisible())
                overflow(area_->window(), area_);
        });
    }

    bool placed_;
    bool checkPending_ = false;
    QPointer<QScrollArea> area_;
};

// Sizes the window for its content once more when it is first shown: the fonts and the style
// are final then, and controls may have been shown or hidden since it was built. A window shown
// again whose content grew while it was hidden gets its scroll bar.
class FirstShow : public QObject {
public:
    FirstShow(QWidget* window, std::function<void()> fit, std::function<void()> again)
        : QObject(window), fit_(std::move(fit)), again_(std::move(again))
    {
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o == parent()) {
            if (!done_) {
                done_ = true;
                fit_();
            } else {
                again_();
            }
        }
        return false;
    }

private:
    std::function<void()> fit_;
    std::function<void()> again_;
    bool done_ = false;
};

} // namespace

QScrollArea* scrollable(QWidget* window, const QList<QWidget*>& keepInView, Open open)
{
    QLayout* old = window->layout();
    auto* content = new ScrolledContent(old == nullptr);
    QWidget* menu = nullptr;
    if (old) {
        menu = old->menuBar();
        old->setMenuBar(nullptr);
        for (QWidget* w : keepInView)
            takeOut(old, w);
        content->setLayout(old);   // takes the layout and its widgets from the window
    } else {
        // Controls placed by coordinates keep their places on the content; a menu bar stays at
        // the top of the window.
        // A copy: moving a control to the content takes it out of the window's list of children.
        const QObjectList children = window->children();
        for (QObject* o : children) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || keepInView.contains(w))
                continue;
            if (!menu && qobject_cast<QMenuBar*>(w)) {
                menu = w;
                continue;
            }
            const bool shown = !w->isHidden();
            const QRect at = w->geometry();
            w->setParent(content);
            w->setGeometry(at);
            w->setVisible(shown);
        }
    }

    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("scrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The vertical scroll bar shows only where the content is taller than the room (wanted()).
    area->setWidget(content);
    content->setArea(area);

    auto* lay = new QVBoxLayout(window);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    if (menu)
        lay->setMenuBar(menu);
    lay->addWidget(area, 1);
    if (!keepInView.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(9, 6, 9, 9);
        for (QWidget* w : keepInView) {
            w->setParent(window);
            row->addWidget(w);
            w->show();
        }
        row->addStretch(1);
        lay->addLayout(row);
    }

    const bool keepRow = !keepInView.isEmpty();
    window->resize(wanted(window, area, content, lay, keepRow, open));
    QPointer<QScrollArea> a(area);
    QPointer<QWidget> c(content);
    window->installEventFilter(new FirstShow(
        window,
        [window, a, c, lay, keepRow, open] {
            // A maximised window is the window manager's to size.
            if (a && c && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                window->resize(wanted(window, a, c, lay, keepRow, open));
        },
        [window, a] {
            if (a)
                overflow(window, a);
        }));
    return area;
}

void fitToContent(QWidget* window)
{
    auto fit = [window] {
        // A maximised window is the window manager's to size.
        if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            return;
        window->resize(window->sizeHint().expandedTo(window->minimumSizeHint()).boundedTo(room(window)));
    };
    fit();
    window->installEventFilter(new FirstShow(window, fit, [] {}));
}

namespace {

void refit(QTableView* grid, int columns, int maxColumnWidth, int inView)
{
    QHeaderView* h = grid->horizontalHeader();
    int total = 0;
    int shown = 0;
    for (int v = 0; v < h->count() && shown < columns; ++v) {
        const int c = h->logicalIndex(v);
        if (h->isSectionHidden(c))
            continue;
        ++shown;
        const QAbstractItemView* view = grid;   // QTableView hides the content width
        const int want = std::min(maxColumnWidth, std::max(h->sectionSizeHint(c), view->sizeHintForColumn(c)));
        // A column set to its width here counts with that width, not with the blank room it
        // may take beside it (fillRoom): that room is the grid's, not a minimum of it.
        const bool sized = h->sectionResizeMode(c) == QHeaderView::Interactive || h->sectionResizeMode(c) == QHeaderView::Fixed;
        if (sized)
            grid->setColumnWidth(c, want);
        if (inView < 0 || shown <= inView)
            total += sized ? want : std::max(want, h->sectionSize(c));
    }
    const QHeaderView* rows = grid->verticalHeader();
    total += (rows->isVisible() ? rows->width() : 0) + 2 * grid->frameWidth() +
             grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    grid->setMinimumWidth(total);
}

class ShowFilter : public QObject {
public:
    ShowFilter(QObject* parent, std::function<void()> onShow) : QObject(parent), onShow_(std::move(onShow)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            onShow_();
        return false;
    }

private:
    std::function<void()> onShow_;
};

// The blank room beside a grid's last column, given to the columns whose texts it cuts. Each
// column has a width of its own (what the program or the installer last gave it) and what its
// texts need; the room is shared out anew from those widths whenever the view's width, the rows
// or a column's own width change. The rows' needs are measured once per burst of changes (a
// posted layout request, handled before the window is drawn), the sharing at every resize.
class RoomFiller : public QObject {
public:
    explicit RoomFiller(QTableView* grid) : QObject(grid), gridObject_(grid)
    {
        setObjectName(QStringLiteral("roomFiller"));
        QHeaderView* h = grid->horizontalHeader();
        connect(h, &QHeaderView::sectionResized, this, [this](int column, int, int now) {
            if (sharing_)
                return;
            own_[column] = now;
            if (byHand_)
                keep_.insert(column);
            later();
        });
        connect(h, &QHeaderView::sectionCountChanged, this, [this] {
            own_.clear();
            measured_ = false;
            later();
        });
        // Scrolled to other rows: their texts count too (the columns widen, never narrow, as the
        // installer scrolls).
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            inView_ = true;
            later();
        });
        h->viewport()->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
        grid->installEventFilter(this);
        if (QAbstractItemModel* m = grid->model()) {
            connect(m, &QAbstractItemModel::modelReset, this, &RoomFiller::remeasure);
            connect(m, &QAbstractItemModel::layoutChanged, this, &RoomFiller::remeasure);
            connect(m, &QAbstractItemModel::rowsInserted, this, &RoomFiller::remeasure);
            connect(m, &QAbstractItemModel::rowsRemoved, this, &RoomFiller::remeasure);
            connect(m, &QAbstractItemModel::dataChanged, this, &RoomFiller::remeasure);
            connect(m, &QAbstractItemModel::headerDataChanged, this, &RoomFiller::remeasure);
        }
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::LayoutRequest)
            return QObject::event(e);
        pending_ = false;
        if (!grid())
            return true;
        if (inView_ && measured_)
            measureInView();
        inView_ = false;
        share();
        return true;
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        QTableView* g = grid();
        if (!g)
            return false;
        if (o == g->horizontalHeader()->viewport()) {
            // A column's border dragged (or double-clicked) by the installer: that width stays.
            if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
                byHand_ = true;
            else if (e->type() == QEvent::MouseButtonRelease)
                byHand_ = false;
        } else if (o == g->viewport() && e->type() == QEvent::Resize) {
            share();
        } else if (o == g && (e->type() == QEvent::Show || e->type() == QEvent::FontChange ||
                             e->type() == QEvent::StyleChange)) {
            remeasure();
        }
        return false;
    }

private:
    void later()
    {
        if (pending_)
            return;
        pending_ = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }

    void remeasure()
    {
        measured_ = false;
        later();
    }

    // What each column's texts and caption need, as the grid measures its cells.
    void measure()
    {
        need_.clear();
        QTableView* g = grid();
        QHeaderView* h = g->horizontalHeader();
        const QAbstractItemView* view = g;   // QTableView hides the content width
        for (int c = 0; c < h->count(); ++c)
            need_[c] = std::max(h->sectionSizeHint(c), view->sizeHintForColumn(c));
        measured_ = true;
    }

    // The rows in view widen the needs measured before: a row far from those measured shows.
    void measureInView()
    {
        QTableView* g = grid();
        const int rows = g->model()->rowCount(g->rootIndex());
        const int top = std::max(0, g->rowAt(0));
        int bottom = g->rowAt(g->viewport()->height() - 1);
        if (bottom < 0)
            bottom = rows - 1;
        const int line = g->showGrid() ? 1 : 0;
        for (int c = 0; c < g->horizontalHeader()->count(); ++c)
            for (int r = top; r <= bottom; ++r)
                need_[c] = std::max(need_.value(c), g->sizeHintForIndex(g->model()->index(r, c, g->rootIndex())).width() + line);
    }

    void share()
    {
        QTableView* g = grid();
        if (!g || !g->model() || !g->isVisible())
            return;
        if (!measured_)
            measure();
        QHeaderView* h = g->horizontalHeader();
        struct Column {
            int index;
            int own;
            int lacks;
        };
        std::vector<Column> columns;
        int used = 0;
        int lacking = 0;
        for (int v = 0; v < h->count(); ++v) {
            const int c = h->logicalIndex(v);
            if (h->isSectionHidden(c))
                continue;
            const QHeaderView::ResizeMode mode = h->sectionResizeMode(c);
            if (mode != QHeaderView::Interactive && mode != QHeaderView::Fixed) {
                used += h->sectionSize(c);
                continue;
            }
            const int own = own_.contains(c) ? own_.value(c) : (own_[c] = h->sectionSize(c));
            const int lacks = keep_.contains(c) ? 0 : std::max(0, need_.value(c) - own);
            used += own;
            lacking += lacks;
            columns.push_back({c, own, lacks});
        }
        const int room = std::max(0, g->viewport()->width() - used);
        // Each column what it lacks where the room allows; else a share of the room by what it
        // lacks, the pixels left by rounding down to the first columns that still lack some.
        std::vector<int> give(columns.size(), 0);
        int left = std::min(room, lacking);
        if (lacking > 0) {
            for (size_t i = 0; i < columns.size(); ++i) {
                give[i] = static_cast<int>(static_cast<long long>(columns[i].lacks) * std::min(room, lacking) / lacking);
                left -= give[i];
            }
            for (size_t i = 0; i < columns.size() && left > 0; ++i)
                if (give[i] < columns[i].lacks) {
                    ++give[i];
                    --left;
                }
        }
        sharing_ = true;
        for (size_t i = 0; i < columns.size(); ++i)
            if (h->sectionSize(columns[i].index) != columns[i].own + give[i])
                h->resizeSection(columns[i].index, columns[i].own + give[i]);
        sharing_ = false;
    }

    // The grid while it is whole: as it is destroyed, its children still send events (to the
    // filter above), and by then it is no grid any more.
    QTableView* grid() const { return qobject_cast<QTableView*>(gridObject_.data()); }
    QPointer<QObject> gridObject_;
    QHash<int, int> own_;    // column -> the width of its own
    QHash<int, int> need_;   // column -> the width its texts need
    QSet<int> keep_;         // columns the installer sized by hand
    bool measured_ = false;
    bool pending_ = false;
    bool sharing_ = false;
    bool byHand_ = false;
    bool inView_ = false;
};

} // namespace

void fillRoom(QTableView* grid)
{
    if (!grid || grid->findChild<QObject*>(QStringLiteral("roomFiller"), Qt::FindDirectChildrenOnly))
        return;
    new RoomFiller(grid);
}

void fitColumns(QTableView* grid, int columns, int maxColumnWidth, int inView)
{
    if (!grid)
        return;
    // Names are shown on one line, cut rather than wrapped over rows of double height.
    grid->setWordWrap(false);
    auto pending = std::make_shared<bool>(false);
    QPointer<QTableView> view(grid);
    auto later = [view, columns, maxColumnWidth, inView, pending] {
        if (*pending)
            return;
        *pending = true;
        // Once per burst of changes (a table load inserts every row), after the rows are in.
        QTimer::singleShot(0, view, [view, columns, maxColumnWidth, inView, pending] {
            *pending = false;
            if (view)
                refit(view, columns, maxColumnWidth, inView);
        });
    };
    auto connectModel = [grid, later] {
        if (QAbstractItemModel* m = grid->model()) {
            QObject::connect(m, &QAbstractItemModel::modelReset, grid, later);
            QObject::connect(m, &QAbstractItemModel::rowsInserted, grid, later);
            QObject::connect(m, &QAbstractItemModel::dataChanged, grid, later);
            QObject::connect(m, &QAbstractItemModel::layoutChanged, grid, later);
            QObject::connect(m, &QAbstractItemModel::headerDataChanged, grid, later);
            QObject::connect(m, &QAbstractItemModel::columnsInserted, grid, later);
        }
    };
    connectModel();
    // Shown: the window's font and style are final. As the window opens, the columns are fitted
    // before the window system places it: a window that widened afterwards would reach past the
    // screen's edge where a window manager put it beside other windows.
    grid->installEventFilter(new ShowFilter(grid, [view, columns, maxColumnWidth, inView, later] {
        if (!view)
            return;
        QWidget* window = view->window();
        const QWindow* handle = window->windowHandle();
        if (!handle || !handle->isExposed()) {
            refit(view, columns, maxColumnWidth, inView);
            if (QLayout* l = window->layout())
                l->activate();
        }
        later();
    }));
    refit(grid, columns, maxColumnWidth, inView);
    fillRoom(grid);
}

namespace {

void fitLines(QListWidget* list)
{
    int high = 0;
    for (int r = 0; r < list->count(); ++r)
        high += list->sizeHintForRow(r) + 2 * list->spacing();
    const int frame = 2 * list->frameWidth();
    list->setMinimumSize(list->sizeHintForColumn(0) + 2 * list->spacing() + frame, high + frame);
}

} // namespace

void showAllLines(QListWidget* list)
{
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPointer<QListWidget> l(list);
    // Measured again as it is shown, when the window's font and style are final.
    list->installEventFilter(new ShowFilter(list, [l] {
        if (l)
            fitLines(l);
    }));
    fitLines(list);
}

} // namespace vtl::screenfit
