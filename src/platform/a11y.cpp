/*
 * Gives controls accessible names and tooltips, so that a screen reader or a GUI test driver can
 * find and name them. A buddy label passes its text, without mnemonics, to the control it names. A
 * drop-down box also gets a SpokenLabel: a QObject child of the box that keeps a hidden QLabel
 * beside the box in the box's parent. Item views get their context menu from the keyboard, through
 * an event filter and two shortcuts that all call askMenuAtCurrentLine. The setters do nothing
 * when handed a null widget.
 */
#include "platform/a11y.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QShortcut>
#include <QToolButton>
#include <QLabel>
#include <QWidget>

namespace vtl::a11y {

QLabel* buddy(QLabel* label, QWidget* control)
{
    if (!label || !control)
        return label;
    label->setBuddy(control);
    QString text = label->text();
    text.remove(QLatin1Char('&'));
    control->setAccessibleName(text.trimmed());
    return label;
}

namespace {

// A drop-down box's label that is not drawn: Qt's bridge on Linux speaks a combo box by its
// current text and finds what it is from a label beside it (a sibling whose buddy it is), so the
// label follows the box to every parent a layout gives it.
class SpokenLabel : public QObject {
public:
    SpokenLabel(QComboBox* box, const QString& text) : QObject(box), box_(box)
    {
        // The label is made in the box's parent rather than in the box, because the bridge looks
        // for it as a sibling; the parent widget therefore owns it.
        label_ = new QLabel(text, box->parentWidget());
        label_->setObjectName(QStringLiteral("spokenLabel"));
        label_->setBuddy(box);
        label_->hide();
        box->installEventFilter(this);
    }
    void setText(const QString& text) { label_->setText(text); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // When a layout moves the box to another parent, the label follows it and stays hidden;
        // returning false lets the box handle the event as usual.
        if (e->type() == QEvent::ParentChange && label_ && label_->parentWidget() != box_->parentWidget()) {
            label_->setParent(box_->parentWidget());
            label_->hide();
        }
        return false;
    }

private:
    QComboBox* box_;
    // A QPointer, because the parent widget can delete the label while this object lives on.
    QPointer<QLabel> label_;
};

} // namespace

void name(QWidget* control, const QString& text)
{
    if (!control)
        return;
    control->setAccessibleName(text);
    if (auto* box = qobject_cast<QComboBox*>(control)) {
        // Looking among the box's children for an existing SpokenLabel means a second call changes
        // its text instead of adding another label; a box without a parent widget gets none.
        SpokenLabel* spoken = nullptr;
        for (QObject* o : box->children())
            if (auto* s = dynamic_cast<SpokenLabel*>(o))
                spoken = s;
        if (spoken)
            spoken->setText(text);
        else if (box->parentWidget())
            new SpokenLabel(box, text);
    }
}

void picture(QWidget* button, const QString& text)
{
    if (!button)
        return;
    button->setAccessibleName(text);
    // A tooltip that is already set is kept.
    if (button->toolTip().isEmpty())
        button->setToolTip(text);
}

void caption(QAbstractButton* button, const QString& caption, const QString& text)
{
    if (!button)
        return;
    button->setText(caption);
    button->setAccessibleName(text);
    button->setToolTip(text);
}

QToolButton* speedButton(QWidget* parent, const QString& objectName, const QString& face, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // As wide as its column in a group of such buttons, the faces in line.
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    caption(b, face, hint);
    return b;
}

void value(QLabel* label, const QString& what)
{
    if (!label)
        return;
    const QString shown = label->text().trimmed();
    // For example, what "Groep" and a label showing " 3 " give "Groep 3"; an empty label gives
    // just "Groep".
    label->setAccessibleName(shown.isEmpty() ? what : what + QLatin1Char(' ') + shown);
}

void nameInnerGroups(QWidget* window)
{
    if (!window)
        return;
    for (QGroupBox* g : window->findChildren<QGroupBox*>()) {
        if (!g->accessibleName().isEmpty())
            continue;
        // Only group boxes nested inside another group box below the window are named; the walk
        // stops at the window, and an empty title leaves the box unnamed.
        for (QWidget* p = g->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<QGroupBox*>(p)) {
                QString title = g->title();
                title.remove(QLatin1Char('&'));
                if (!title.trimmed().isEmpty())
                    g->setAccessibleName(title.trimmed());
                break;
            }
    }
}

namespace {

void askMenuAtCurrentLine(QAbstractItemView* view)
{
    const QRect line = view->visualRect(view->currentIndex());
    const QPoint at = line.isValid() ? QPoint(std::min(line.left() + 20, line.center().x()), line.center().y())
                                     : QPoint(4, 4);
    emit view->customContextMenuRequested(at);
}

class MenuKey : public QObject {
public:
    explicit MenuKey(QAbstractItemView* view) : QObject(view) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only context-menu events raised from the keyboard are taken here; mouse ones pass on to
        // the view.
        if (e->type() != QEvent::ContextMenu ||
            static_cast<QContextMenuEvent*>(e)->reason() != QContextMenuEvent::Keyboard)
            return false;
        askMenuAtCurrentLine(static_cast<QAbstractItemView*>(o));
        return true;
    }
};

} // namespace

void menuKeys(QAbstractItemView* view)
{
    if (!view)
        return;
    // Without this policy the view would not emit customContextMenuRequested, which
    // askMenuAtCurrentLine relies on.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->installEventFilter(new MenuKey(view));
    for (const QKeySequence& k : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        auto* s = new QShortcut(k, view);
        // This context makes the keys work while the focus is in the view or in one of its
        // children, such as an open editor.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(s, &QShortcut::activated, view, [view] { askMenuAtCurrentLine(view); });
    }
}

} // namespace vtl::a11y
