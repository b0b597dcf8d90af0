#include "platform/combo.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListView>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QStyleOption>

namespace vtl {

namespace {

// The text field of an editable box. A text the program put there that is one of the entries
// (a module's name shown for the current line) is not a choice: leaving the field must not
// choose it. Qt's box takes such a text as chosen when the field loses the focus and emits
// activated, which made a window load its module a second time whenever a click elsewhere or a
// message box took the focus. The entry becomes the current one quietly first; choosing from
// the list or pressing Enter still chooses.
class ChoiceField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* e) override
    {
        auto* box = qobject_cast<QComboBox*>(parentWidget());
        if (box && box->lineEdit() == this) {
            const QString t = text();
            if (!t.isEmpty() && box->itemText(box->currentIndex()) != t) {
                const int i = box->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
                if (i >= 0) {
                    const QSignalBlocker quiet(box);
                    box->setCurrentIndex(i);
                }
            }
        }
        QLineEdit::focusOutEvent(e);
    }
};

// The box of the simple style is its text field in a frame: the style draws no arrow and gives
// the field the whole box.
class FieldOnlyStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override
    {
        if (cc == CC_ComboBox) {
            const int f = pixelMetric(PM_DefaultFrameWidth, opt, w);
            switch (sc) {
            case SC_ComboBoxArrow:
                return {};
            case SC_ComboBoxEditField:
                return opt->rect.adjusted(f, f, -f, -f);
            case SC_ComboBoxFrame:
                return opt->rect;
            default:
                break;
            }
        }
        return QProxyStyle::subControlRect(cc, opt, sc, w);
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override
    {
        if (cc != CC_ComboBox) {
            QProxyStyle::drawComplexControl(cc, opt, p, w);
            return;
        }
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(*opt);
        frame.lineWidth = pixelMetric(PM_DefaultFrameWidth, opt, w);
        frame.midLineWidth = 0;
        frame.state |= State_Sunken;
        drawPrimitive(PE_PanelLineEdit, &frame, p, w);
    }
};

} // namespace

SimpleComboBox::SimpleComboBox(QWidget* parent) : QComboBox(parent), list_(new QListView(parent))
{
    makeEditable(this);
    setInsertPolicy(QComboBox::NoInsert);
    auto* style = new FieldOnlyStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(this);
    setStyle(style);

    list_->setModel(model());
    list_->setModelColumn(modelColumn());
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    list_->installEventFilter(this);
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (!marking_ && i.isValid())
            chooseFromList(i.row());
    });
    // A click on the entry already marked chooses it again (after a text typed over it).
    connect(list_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { chooseFromList(i.row()); });
    connect(this, &QComboBox::currentIndexChanged, this, [this](int row) { markInList(row); });
    // A text that names an entry makes it the current one, whoever put it there: the program
    // showing a board, or the installer typing it whole. Up and Down in the field then go on from
    // it, as they do after a click in the list. Quietly: the text itself was the change.
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
        const int row = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (row < 0)
            return;
        if (row != currentIndex()) {
            // The field holds the entry's text already: its cursor and selection stay.
            const QSignalBlocker quiet(this);
            setCurrentIndex(row);
        }
        markInList(row);
    });
}

void SimpleComboBox::markInList(int row)
{
    const QScopedValueRollback quiet(marking_, true);
    QItemSelectionModel* s = list_->selectionModel();
    if (row < 0 || row >= count()) {
        s->clear();
        return;
    }
    const QModelIndex i = model()->index(row, modelColumn());
    s->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    list_->scrollTo(i);
}

void SimpleComboBox::markTextInList()
{
    markInList(findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void SimpleComboBox::chooseFromList(int row)
{
    if (row < 0 || row >= count())
        return;
    if (row != currentIndex())
        setCurrentIndex(row);
    else if (currentText() != itemText(row))
        setEditText(itemText(row));
    else
        return;
    emit activated(row);
    emit textActivated(itemText(row));
}

void SimpleComboBox::fitToEntries(int minChars)
{
    const QFontMetrics fm(list_->font());
    int text = fm.averageCharWidth() * minChars;
    for (int i = 0; i < count(); ++i)
        text = qMax(text, fm.horizontalAdvance(itemText(i)));
    // The list's frame, the margins an entry is drawn with and the scroll bar a long list shows.
    const int frame = 2 * list_->frameWidth();
    const int margins = 2 * (list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1) + 4;
    const int bar = list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_);
    const int width = text + frame + margins + bar;
    list_->setFixedWidth(width);
    setFixedWidth(width);
}

bool SimpleComboBox::eventFilter(QObject* watched, QEvent* e)
{
    // A list reached by the Tab key marks an entry of its own (its first) to start from: that
    // is no choice.
    if (watched == list_ && e->type() == QEvent::FocusIn) {
        const QScopedValueRollback quiet(marking_, true);
        static_cast<QObject*>(list_)->event(e);
        return true;
    }
    return QComboBox::eventFilter(watched, e);
}

void makeEditable(QComboBox* box)
{
    if (box->isEditable())
        return;
    // setLineEdit gives the box what setEditable gives it (completer, focus, frame, input
    // methods); the popup, its delegate and scroll bars follow from the editable state when the
    // list is first built.
    box->setLineEdit(new ChoiceField(box));
    // A search box opens empty or with a prompt ("Zoek module(654)"): room for such a text, not
    // the few characters an empty list asks for.
    if (box->minimumContentsLength() == 0)
        box->setMinimumContentsLength(18);
}

} // namespace vtl
