/*
 * Number fields on a QLineEdit. digits() sets a pattern validator and stores the range and
 * decimals as properties on the edit, which step() and the key filter read back. It also installs
 * one StepKeys filter per edit. within() swaps that validator for one that also bounds the value.
 * A key press goes through stepOfKey() to step(), which reads the text as an integer in units of
 * the last decimal, clamps it, and writes it back with a decimal comma.
 */
#include "platform/numfield.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <climits>

namespace vtl::numfield {

namespace {

const char* const kMin = "vtl_numfield_min";
const char* const kMax = "vtl_numfield_max";
const char* const kDecimals = "vtl_numfield_decimals";
const char* const kIncrement = "vtl_numfield_increment";

// Ten to the power `decimals` (2 gives 100); zero or negative decimals give 1.
int unitOf(int decimals)
{
    int u = 1;
    for (int i = 0; i < decimals; ++i)
        u *= 10;
    return u;
}

// 165 in one decimal is "16,5", 170 is "17": trailing zero decimals are left off.
QString scaledText(int v, int decimals)
{
    const int unit = unitOf(decimals);
    QString t = QString::number(std::abs(v) / unit);
    QString frac = QString::number(std::abs(v) % unit).rightJustified(decimals, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    if (!frac.isEmpty())
        t += QLatin1Char(',') + frac;
    // The digits are built from the absolute value and the sign is added last, so -165 in one
    // decimal becomes "-16,5".
    return v < 0 ? QLatin1Char('-') + t : t;
}

int width(int v)
{
    return int(QString::number(std::abs(v)).size());
}

// Up and Down on the edit step its value.
class StepKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Any event other than a plain Up or Down gives 0 and passes on to the edit; a step
        // consumes the key.
        const int d = stepOfKey(e);
        if (!d)
            return false;
        auto* edit = static_cast<QLineEdit*>(o);
        const int lo = edit->property(kMin).toInt();
        const int hi = edit->property(kMax).toInt();
        const QVariant by = edit->property(kIncrement);
        // With no increment property set, a key steps by 1; an empty field starts from min.
        step(edit, d * (by.isValid() ? by.toInt() : 1), lo, hi, lo);
        return true;
    }
};

// Digits (a leading minus where the range is negative) of a number that stays within reach of
// the range.
class WithinValidator : public QValidator {
public:
    WithinValidator(int lo, int hi, QObject* parent) : QValidator(parent), lo_(lo), hi_(hi) {}
    State validate(QString& input, int&) const override
    {
        static const QRegularExpression shape(QStringLiteral("^-?\\d*$"));
        // A lone "-" may stand while typing only when the range allows negatives.
        if (input.isEmpty() || (input == QStringLiteral("-") && lo_ < 0))
            return Intermediate;
        if (!shape.match(input).hasMatch() || (input.startsWith(u'-') && lo_ >= 0))
            return Invalid;
        // The length bound counts the sign, so lo -50 and hi 100 allow three characters.
        if (input.size() > std::max(QString::number(lo_).size(), QString::number(hi_).size()))
            return Invalid;
        const int v = input.toInt();
        if (v > hi_ || (v < 0 && v < lo_))
            return Invalid;
        // A value under a positive min stays Intermediate, so "1" can be typed on the way to a min
        // of 10.
        return v < lo_ ? Intermediate : Acceptable;
    }
private:
    int lo_, hi_;
};

} // namespace

void within(QLineEdit* edit, int min, int max)
{
    digits(edit, min, max);
    const QValidator* old = edit->validator();
    edit->setValidator(new WithinValidator(min, max, edit));
    // The pattern validator that digits() just set is parented to the edit and is freed once
    // replaced.
    delete old;
}

void digits(QLineEdit* edit, int min, int max, int decimals)
{
    const int n = std::max(width(min), width(max));
    const QString sign = min < 0 ? QStringLiteral("-?") : QString();
    const QString frac = decimals > 0 ? QStringLiteral("([,.]\\d{0,%1})?").arg(decimals) : QString();
    auto* v = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^%1\\d{0,%2}%3$").arg(sign).arg(n).arg(frac)), edit);
    edit->setValidator(v);
    edit->setProperty(kMin, min);
    edit->setProperty(kMax, max);
    edit->setProperty(kDecimals, std::max(decimals, 0));
    // The property marks an edit that already has a filter, so repeated calls add no second one.
    if (!edit->property("vtl_numfield_keys").toBool()) {
        edit->setProperty("vtl_numfield_keys", true);
        edit->installEventFilter(new StepKeys(edit));
    }
}

int value(const QLineEdit* edit, int fallback)
{
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    return ok ? v : fallback;
}

std::optional<int> scaled(const QString& text, int decimals)
{
    // At most nine whole digits, so whole * unit fits in qint64 before the INT_MAX check.
    static const QRegularExpression number(QStringLiteral("^(-?)(\\d{1,9})(?:[,.](\\d*))?$"));
    const auto m = number.match(text.trimmed());
    if (!m.hasMatch() || m.captured(3).size() > std::max(decimals, 0))
        return std::nullopt;
    const int unit = unitOf(decimals);
    const qint64 whole = m.captured(2).toLongLong();
    // "16,5" with two decimals pads "5" to "50", so whole 16 gives 1650 + 50 = 1650... that is 16
    // * 100 + 50 = 1650.
    const qint64 frac = m.captured(3).leftJustified(decimals, QLatin1Char('0')).toLongLong();
    const qint64 v = whole * unit + frac;
    if (v > INT_MAX)
        return std::nullopt;
    return m.captured(1).isEmpty() ? int(v) : -int(v);
}

int step(QLineEdit* edit, int delta, int min, int max, int fallback)
{
    const int decimals = edit->property(kDecimals).toInt();
    const int unit = unitOf(decimals);
    const int from = scaled(edit->text(), decimals).value_or(fallback * unit);
    // "16,5" in one decimal with delta 1 and range 0..100: from 165 to 175, clamped to 0..1000,
    // shown as "17,5"; the function returns 17.
    const int v = std::clamp(from + delta * unit, min * unit, max * unit);
    edit->setText(scaledText(v, decimals));
    return v / unit;
}

void increment(QLineEdit* edit, int units)
{
    edit->setProperty(kIncrement, std::max(units, 1));
}

int stepOfKey(const QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return 0;
    const auto* k = static_cast<const QKeyEvent*>(e);
    // Up and Down with Ctrl or Alt are left to the edit.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    return k->key() == Qt::Key_Up ? 1 : k->key() == Qt::Key_Down ? -1 : 0;
}

} // namespace vtl::numfield
