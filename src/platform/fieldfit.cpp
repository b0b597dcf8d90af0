#include "platform/fieldfit.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace vtl::fieldfit {

namespace {

// The width an edit needs for a text `text` pixels wide: the 2 px the line edit keeps either
// side of its text and a pixel for the cursor, its text margins and its frame. Glyphs of
// fractional width may round a pixel wider in another text of as many characters: 2 px more.
int neededFor(const QLineEdit* edit, int text)
{
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QMargins m = edit->textMargins();
    const int inner = text + 2 * 2 + 1 + 2 + m.left() + m.right();
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inner, edit->sizeHint().height()), edit).width();
}

// neededFor(), and never less than the text with a margin a reader sees as room.
int withRoom(const QLineEdit* edit, int text)
{
    return std::max(neededFor(edit, text), text + 12);
}

// Keeps an edit's width fitted to what `width` says it needs whenever its font or style
// changes: at least that wide, or exactly.
class Fitted : public QObject {
public:
    using Width = std::function<int(const QLineEdit*)>;

    Fitted(QLineEdit* edit, Width width, bool exactly)
        : QObject(edit), edit_(edit), width_(std::move(width)), exactly_(exactly)
    {
        setObjectName(QStringLiteral("vtl_fieldfit"));
        edit->installEventFilter(this);
        apply();
    }
    void set(Width width, bool exactly)
    {
        width_ = std::move(width);
        exactly_ = exactly;
        apply();
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == edit_ && (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange))
            apply();
        return false;
    }

private:
    void apply()
    {
        const int need = width_(edit_);
        if (exactly_) {
            edit_->setFixedWidth(need);
        } else {
            edit_->setMaximumWidth(QWIDGETSIZE_MAX);
            edit_->setMinimumWidth(0);   // Qt's own minimum, free of an earlier fit
            edit_->setMinimumWidth(std::max(need, edit_->minimumSizeHint().width()));
        }
    }
    QLineEdit* edit_;
    Width width_;
    bool exactly_;
};

void apply(QLineEdit* edit, Fitted::Width width, bool exactly)
{
    if (auto* f = edit->findChild<Fitted*>(QStringLiteral("vtl_fieldfit"), Qt::FindDirectChildrenOnly))
        f->set(std::move(width), exactly);
    else
        new Fitted(edit, std::move(width), exactly);
}

// The width the widest of `longest` needs in an edit.
Fitted::Width widest(const QStringList& longest)
{
    return [longest](const QLineEdit* e) {
        int need = 0;
        for (const QString& t : longest)
            need = std::max(need, needed(e, t));
        return need;
    };
}

int digitsOf(int v)
{
    return int(QString::number(std::abs(v)).size());
}

} // namespace

int ofChars(const QWidget* w, int chars)
{
    return w->fontMetrics().averageCharWidth() * chars;
}

int needed(const QLineEdit* edit, const QString& text)
{
    return neededFor(edit, edit->fontMetrics().horizontalAdvance(text));
}

QStringList numberTexts(int min, int max, int decimals)
{
    const int whole = std::max(digitsOf(min), digitsOf(max));
    QStringList texts;
    for (char d = '0'; d <= '9'; ++d) {
        QString t = min < 0 ? QStringLiteral("-") : QString();
        t += QString(whole, QLatin1Char(d));
        if (decimals > 0)
            t += QLatin1Char(',') + QString(decimals, QLatin1Char(d));
        texts << t;
    }
    return texts;
}

void fit(QLineEdit* edit, const QStringList& longest)
{
    apply(edit, widest(longest), false);
}

void fitNumber(QLineEdit* edit, int min, int max, int decimals)
{
    fit(edit, numberTexts(min, max, decimals));
}

void fitExactly(QLineEdit* edit, const QStringList& longest)
{
    apply(edit, widest(longest), true);
}

void fitNumberExactly(QLineEdit* edit, int min, int max, int decimals)
{
    fitExactly(edit, numberTexts(min, max, decimals));
}

void fitWithRoom(QLineEdit* edit, const QString& longest)
{
    apply(edit, [longest](const QLineEdit* e) { return withRoom(e, e->fontMetrics().horizontalAdvance(longest)); }, true);
}

void fitCharsWithRoom(QLineEdit* edit, int chars)
{
    apply(edit, [chars](const QLineEdit* e) { return withRoom(e, ofChars(e, chars)); }, true);
}

int boxNeeded(const QComboBox* box, int text)
{
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    // A few pixels beside the text, as Qt's own size of a box keeps.
    const QSize need(text + 4, box->fontMetrics().height());
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, need, box).width();
}

void fitBoxExactly(QComboBox* box, int text)
{
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(1);
    box->setFixedWidth(boxNeeded(box, text));
}

void fitBox(QComboBox* box, int chars)
{
    box->setMinimumContentsLength(chars);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

} // namespace vtl::fieldfit
