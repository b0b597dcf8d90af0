// A group of radio buttons chosen by item index, as the touch windows' choice groups work:
// index -1 while nothing is chosen, a click reports the item's index.
#pragma once
#include <QGroupBox>
#include <QStringList>
#include <functional>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace vtl::touch {

class RadioGroup : public QGroupBox {
public:
    // Items without a caption are named "<name> <index>" for screen readers.
    RadioGroup(const QString& caption, const QStringList& items, int columns, const QString& name,
               QWidget* parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int i);      // -1 takes the choice away
    int count() const { return int(items_.size()); }
    QRadioButton* item(int i) const { return items_.at(size_t(i)); }
    std::function<void(int)> onClick;   // the installer clicked item i

private:
    QButtonGroup* group_;
    std::vector<QRadioButton*> items_;
};

} // namespace vtl::touch
