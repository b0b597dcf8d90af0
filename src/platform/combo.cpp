#include "platform/combo.h"

#include <QComboBox>
#include <QLineEdit>

namespace vtl {

void makeEditable(QComboBox* box)
{
    if (box->isEditable())
        return;
    // setLineEdit gives the box what setEditable gives it (completer, focus, frame, input
    // methods); the popup, its delegate and scroll bars follow from the editable state when the
    // list is first built.
    box->setLineEdit(new QLineEdit(box));
    // A search box opens empty or with a prompt ("Zoek module(654)"): room for such a text, not
    // the few characters an empty list asks for.
    if (box->minimumContentsLength() == 0)
        box->setMinimumContentsLength(18);
}

} // namespace vtl
