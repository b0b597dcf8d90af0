#include "platform/fieldwidth.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <algorithm>

namespace vtl::fieldwidth {

int ofChars(const QWidget* w, int chars)
{
    return w->fontMetrics().averageCharWidth() * chars;
}

int forEdit(const QLineEdit* e, int text)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
    const QMargins m = e->textMargins();
    // The edit keeps 2 px either side of its text and a pixel for the cursor.
    const QSize need(text + 2 * 2 + 1 + m.left() + m.right(), e->sizeHint().height());
    return std::max(e->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, need, e).width(), text + 12);
}

int forBox(const QComboBox* box, int text)
{
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    // A few pixels beside the text, as Qt's own size of a box keeps.
    const QSize need(text + 4, box->fontMetrics().height());
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, need, box).width();
}

void fit(QLineEdit* e, const QString& longest)
{
    e->setFixedWidth(forEdit(e, e->fontMetrics().horizontalAdvance(longest)));
}

void fitChars(QLineEdit* e, int chars)
{
    e->setFixedWidth(forEdit(e, ofChars(e, chars)));
}

void fit(QComboBox* box, int text)
{
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(1);
    box->setFixedWidth(forBox(box, text));
}

} // namespace vtl::fieldwidth
