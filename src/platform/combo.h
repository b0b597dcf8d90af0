// Drop-down boxes the user can also type in.
#pragma once

class QComboBox;

namespace vtl {

// Makes `box` editable: a text field with the list below it, as QComboBox::setEditable(true)
// does. setEditable also builds the drop-down list's popup at once; here it is built when the
// list is first opened or asked for. The windows hold a few hundred such boxes, most of which
// are never opened, and building their popups was a large part of opening the program.
void makeEditable(QComboBox* box);

} // namespace vtl
