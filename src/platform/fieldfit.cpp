#include "platform/fieldfit.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cstdlib>

namespace vtl::fieldfit {

namespace {

// Keeps an edit's width fitted to its longest texts whenever its font or style changes.
class Fitted : public QObject {
public:
    Fitted(QLineEdit* edit, const QStringList& longest, bool exactly)
        : QObject(edit), edit_(edit), longest_(longest), exactly_(exactly)
    {
        setObjectName(QStringLiteral("vtl_fieldfit"));
        edit->installEventFilter(this);
        apply();
    }
    void set(const QStringList& longest, bool exactly)
    {
        longest_ = longest;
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
        int need = 0;
        for (const QString& t : longest_)
            need = std::max(need, needed(edit_, t));
        if (exactly_) {
            edit_->setFixedWidth(need);
        } else {
            edit_->setMaximumWidth(QWIDGETSIZE_MAX);
            edit_->setMinimumWidth(0);   // Qt's own minimum, free of an earlier fit
            edit_->setMinimumWidth(std::max(need, edit_->minimumSizeHint().width()));
        }
    }
    QLineEdit* edit_;
    QStringList longest_;
    bool exactly_;
};

void apply(QLineEdit* edit, const QStringList& longest, bool exactly)
{
    if (auto* f = edit->findChild<Fitted*>(QStringLiteral("vtl_fieldfit"), Qt::FindDirectChildrenOnly))
        f->set(longest, exactly);
    else
        new Fitted(edit, longest, exactly);
}

int digitsOf(int v)
{
    return int(QString::number(std::abs(v)).size());
}

} // namespace

int needed(const QLineEdit* edit, const QString& text)
{
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QMargins m = edit->textMargins();
    // The line edit keeps 2 px either side of its text and a pixel for the cursor; glyphs of
    // fractional width may round a pixel wider in another text of as many characters.
    const int inner = edit->fontMetrics().horizontalAdvance(text) + 2 * 2 + 1 + 2 + m.left() + m.right();
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inner, edit->sizeHint().height()), edit).width();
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
    apply(edit, longest, false);
}

void fitNumber(QLineEdit* edit, int min, int max, int decimals)
{
    fit(edit, numberTexts(min, max, decimals));
}

void fitExactly(QLineEdit* edit, const QStringList& longest)
{
    apply(edit, longest, true);
}

void fitNumberExactly(QLineEdit* edit, int min, int max, int decimals)
{
    fitExactly(edit, numberTexts(min, max, decimals));
}

} // namespace vtl::fieldfit
