#include "core/room.h"

#include <QLineEdit>
#include <QSizePolicy>
#include <QStyle>
#include <QStyleOptionFrame>

namespace vtl::room {

void keep(std::initializer_list<QWidget*> controls)
{
    for (QWidget* w : controls) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
}

int widthFor(const QLineEdit* field, const QString& sample)
{
    // As a line edit measures its own size hint: the text, the edit's margin of 2 px on each
    // side, one pixel for the cursor and the text margins, then the style's frame around them.
    const QMargins m = field->textMargins();
    const int text = field->fontMetrics().horizontalAdvance(sample) + 2 * 2 + 1 + m.left() + m.right();
    QStyleOptionFrame opt;
    opt.initFrom(field);
    opt.rect = field->rect();
    opt.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, field) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    return field->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(text, field->fontMetrics().height()), field).width();
}

void fits(QLineEdit* field, const QString& sample)
{
    field->setMinimumWidth(std::max(field->minimumWidth(), widthFor(field, sample)));
}

} // namespace vtl::room
