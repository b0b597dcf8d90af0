// A group box of radio buttons addressed by item index, as the button window's screen, code and
// module-key choices use it: -1 while nothing is picked, and a selection that can be cleared.
#pragma once
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace vtl {

class ItemRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    // `names` gives each item's accessible name (for items whose caption is empty); missing or
    // empty names fall back to the caption.
    ItemRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent = nullptr,
                   const QStringList& names = {});

    int itemIndex() const;
    void setItemIndex(int i);          // -1 clears the selection; no signal
    int count() const { return int(buttons_.size()); }
    QString item(int i) const;         // the caption of item i
    QRadioButton* button(int i) const;

signals:
    void itemClicked(int index);       // the installer picked item index

private:
    QButtonGroup* group_;
    QList<QRadioButton*> buttons_;
};

} // namespace vtl
