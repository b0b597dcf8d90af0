/*
 * Implements the default picker target and the choice between it and a window's own target. Every
 * accessor goes through find(): the first child of the window carrying that object name and being
 * one of the handled control kinds. A child of the same name of another kind is passed over in
 * this way. Reads and writes then act by the control's type. Once the window is destroyed, the
 * QPointer is null and every call gives an empty result.
 */
#include "core/pickertarget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace vtl {

QWidget* NamedControlsTarget::find(const QString& name) const
{
    if (!w_ || name.isEmpty())
        return nullptr;
    const auto all = w_->findChildren<QWidget*>(name);
    for (QWidget* c : all) {
        if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QSpinBox*>(c)
            || qobject_cast<QAbstractButton*>(c) || qobject_cast<QPlainTextEdit*>(c)
            || qobject_cast<QLabel*>(c))
            return c;
    }
    return nullptr;
}

bool NamedControlsTarget::hasControl(const QString& name) const
{
    QWidget* c = find(name);
    // A label can be read but not filled, so it does not count as a control.
    return c && !qobject_cast<QLabel*>(c);
}

void NamedControlsTarget::setText(const QString& name, const QString& text)
{
    QWidget* c = find(name);
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
        e->setText(text);
    } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
        if (cb->isEditable()) {
            cb->setEditText(text);
        } else {
            // findText gives -1 when no item has that text, and the combo box is then left with no
            // item selected.
            cb->setCurrentIndex(cb->findText(text));
        }
    } else if (auto* s = qobject_cast<QSpinBox*>(c)) {
        bool ok = false;
        const int v = text.trimmed().toInt(&ok);
        // Text that is not a whole number leaves the spin box's value as it was.
        if (ok)
            s->setValue(v);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(c)) {
        p->setPlainText(text);
    } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        b->setText(text);
    }
}

QString NamedControlsTarget::text(const QString& name) const
{
    QWidget* c = find(name);
    if (auto* e = qobject_cast<QLineEdit*>(c))
        return e->text();
    if (auto* cb = qobject_cast<QComboBox*>(c))
        return cb->currentText();
    if (auto* s = qobject_cast<QSpinBox*>(c))
        return QString::number(s->value());
    if (auto* p = qobject_cast<QPlainTextEdit*>(c))
        return p->toPlainText();
    if (auto* l = qobject_cast<QLabel*>(c))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(c))
        return b->text();
    return {};
}

void NamedControlsTarget::setChecked(const QString& name, bool on)
{
    if (auto* b = qobject_cast<QAbstractButton*>(find(name))) {
        // A button that cannot be checked is left alone.
        if (b->isCheckable())
            b->setChecked(on);
    }
}

QVariant NamedControlsTarget::value(const QString& name) const
{
    if (!w_)
        return {};
    if (find(name))
        return text(name);
    // With no control of that name, the window's dynamic or declared property is read; a name no
    // property has gives an invalid QVariant.
    return w_->property(name.toLatin1().constData());
}

QString NamedControlsTarget::shows() const
{
    if (!w_)
        return {};
    const QVariant p = w_->property("pickerShows");
    return p.isValid() ? p.toString() : w_->windowTitle();
}

std::shared_ptr<PickerTarget> pickerTarget(QWidget* window)
{
    // The deleter does nothing, so the returned pointer never deletes the window; Qt's parent
    // ownership still governs its lifetime.
    if (auto* own = dynamic_cast<PickerTarget*>(window))
        return std::shared_ptr<PickerTarget>(own, [](PickerTarget*) {});
    return std::make_shared<NamedControlsTarget>(window);
}

} // namespace vtl
