// Drop-down boxes the user can also type in.
#pragma once
#include <QComboBox>

class QListView;

namespace vtl {

// Makes `box` editable: a text field with the list below it, as QComboBox::setEditable(true)
// does. setEditable also builds the drop-down list's popup at once; here it is built when the
// list is first opened or asked for. The windows hold a few hundred such boxes, most of which
// are never opened, and building their popups was a large part of opening the program.
void makeEditable(QComboBox* box);

// A combo box of the simple style: a text field with its list always open below it, no arrow
// and no drop-down. It is a combo box in every other way (its entries, its current entry and
// text, typing and the Up and Down keys in its field). The list is a view of the box's own
// entries, made beside the box in the same parent, for the box's layout to place below it: a
// click or the arrow keys in the list choose that entry in the box, and whatever makes an
// entry current in the box (the keys in its field, a text typed whole, the program) marks it
// in the list and scrolls it into view. A text put in the field that names an entry makes that
// entry the current one, so that Up and Down in the field go on from it.
class SimpleComboBox : public QComboBox {
public:
    explicit SimpleComboBox(QWidget* parent);

    QListView* list() const { return list_; }
    // Box and list as wide as the longest entry (never narrower than `minChars` average
    // characters) needs, the list's scroll bar included.
    void fitToEntries(int minChars);
    // Marks the entry the box's text names in the list (none when it names none): for a box
    // filled or set with its signals blocked.
    void markTextInList();

    void showPopup() override {}   // the list is always open

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void markInList(int row);
    void chooseFromList(int row);
    QListView* list_;
    bool marking_ = false;   // the list is being set to the box's entry: no choice of the installer
};

} // namespace vtl
