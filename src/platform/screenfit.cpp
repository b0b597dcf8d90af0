#include "platform/screenfit.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <functional>
#include <memory>

namespace vtl::screenfit {

namespace {

// A window manager's frame when the window has none yet (it is not shown): a title bar and
// thin borders, as the usual Linux desktops and Windows draw them.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 36;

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

} // namespace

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

void limit(QWidget* window)
{
    const QSize want = window->isVisible() || window->testAttribute(Qt::WA_Resized)
                           ? window->size()
                           : window->sizeHint();
    window->resize(want.boundedTo(room(window)));
}

QScrollArea* scrollable(QWidget* window, const QList<QWidget*>& keepInView)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("scrollContent"));
    QWidget* menu = nullptr;
    if (QLayout* old = window->layout()) {
        menu = old->menuBar();
        old->setMenuBar(nullptr);
        for (QWidget* w : keepInView)
            takeOut(old, w);
        content->setLayout(old);   // takes the layout and its widgets from the window
        // The content keeps its natural size and scrolls, rather than squeezing its grids and
        // lists to a line each.
        content->setMinimumSize(content->sizeHint());
    } else {
        // Controls placed by coordinates: they keep their places on a content as large as the
        // window was designed; a menu bar stays at the top of the window.
        content->setMinimumSize(window->size());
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
    area->setWidget(content);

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

    // The whole content where the screen has room for it, else the room (and scroll bars).
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize want = content->sizeHint() + QSize(bar + 2, 0);
    if (menu)
        want.rheight() += menu->sizeHint().height();
    if (!keepInView.isEmpty())
        want.rheight() += lay->itemAt(lay->count() - 1)->sizeHint().height();
    window->resize(want.boundedTo(room(window)));
    return area;
}

namespace {

void refit(QTableView* grid, int columns, int maxColumnWidth)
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
        if (h->sectionResizeMode(c) == QHeaderView::Interactive || h->sectionResizeMode(c) == QHeaderView::Fixed)
            grid->setColumnWidth(c, want);
        total += std::max(want, h->sectionSize(c));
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

} // namespace

void fitColumns(QTableView* grid, int columns, int maxColumnWidth)
{
    if (!grid)
        return;
    // Names are shown on one line, cut rather than wrapped over rows of double height.
    grid->setWordWrap(false);
    auto pending = std::make_shared<bool>(false);
    QPointer<QTableView> view(grid);
    auto later = [view, columns, maxColumnWidth, pending] {
        if (*pending)
            return;
        *pending = true;
        // Once per burst of changes (a table load inserts every row), after the rows are in.
        QTimer::singleShot(0, view, [view, columns, maxColumnWidth, pending] {
            *pending = false;
            if (view)
                refit(view, columns, maxColumnWidth);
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
    // Shown: the window's font and style are final.
    grid->installEventFilter(new ShowFilter(grid, later));
    refit(grid, columns, maxColumnWidth);
}

} // namespace vtl::screenfit
