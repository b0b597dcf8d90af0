#include "platform/combo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace vtl {

namespace {

// The text field of an editable box. A text the program put there that is one of the entries
// (a module's name shown for the current line) is not a choice: leaving the field must not
// choose it. Qt's box takes such a text as chosen when the field loses the focus and emits
// activated, which made a window load its module a second time whenever a click elsewhere or a
// message box took the focus. The entry becomes the current one quietly first; choosing from
// the list or pressing Enter still chooses.
class ChoiceField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* e) override
    {
        auto* box = qobject_cast<QComboBox*>(parentWidget());
        if (box && box->lineEdit() == this) {
            const QString t = text();
            if (!t.isEmpty() && box->itemText(box->currentIndex()) != t) {
                const int i = box->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
                if (i >= 0) {
                    const QSignalBlocker quiet(box);
                    box->setCurrentIndex(i);
                }
            }
        }
        QLineEdit::focusOutEvent(e);
    }
};

} // namespace

void makeEditable(QComboBox* box)
{
    if (box->isEditable())
        return;
    // setLineEdit gives the box what setEditable gives it (completer, focus, frame, input
    // methods); the popup, its delegate and scroll bars follow from the editable state when the
    // list is first built.
    box->setLineEdit(new ChoiceField(box));
    // A search box opens empty or with a prompt ("Zoek module(654)"): room for such a text, not
    // the few characters an empty list asks for.
    if (box->minimumContentsLength() == 0)
        box->setMinimumContentsLength(18);
}

} // namespace vtl
