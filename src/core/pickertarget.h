// What the address picker needs of a window that asks it for an address: fill a named edit or
// combo box, tick or clear a named check box, read a named value, and say what the window shows
// now (the module or room it was asked for). A window may implement PickerTarget itself; every
// other window is served by the default, which finds its controls by object name, so a window
// whose controls carry their usual names needs no code for the picker.
#pragma once
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace vtl {

class PickerTarget {
public:
    virtual ~PickerTarget() = default;

    virtual QWidget* window() const = 0;
    // A control the picker can fill or tick (edit, combo box, spin box, check box).
    virtual bool hasControl(const QString& name) const = 0;
    virtual void setText(const QString& name, const QString& text) = 0;
    virtual QString text(const QString& name) const = 0;
    virtual void setChecked(const QString& name, bool on) = 0;
    // A value of the window that is no control of its own (the overview's click position):
    // a control of that name, else a property of that name; invalid when there is neither.
    virtual QVariant value(const QString& name) const = 0;
    // What the window shows now; a request is refused when this changed since it was made.
    virtual QString shows() const = 0;
};

// The default: controls and values found by object name below the window. What the window shows
// is its property "pickerShows" when it has one, else its caption.
class NamedControlsTarget : public PickerTarget {
public:
    explicit NamedControlsTarget(QWidget* w) : w_(w) {}
    QWidget* window() const override { return w_; }
    bool hasControl(const QString& name) const override;
    void setText(const QString& name, const QString& text) override;
    QString text(const QString& name) const override;
    void setChecked(const QString& name, bool on) override;
    QVariant value(const QString& name) const override;
    QString shows() const override;

private:
    QWidget* find(const QString& name) const;
    QPointer<QWidget> w_;
};

// The window's own PickerTarget when it implements one, else the default over its controls.
std::shared_ptr<PickerTarget> pickerTarget(QWidget* window);

} // namespace vtl
