// Copy, paste and undo of the button window.
#include "touch/touch_screen_knop.h"

#include <QPushButton>

namespace vtl {

void Ttouch_screen_knop::Kopierenschakelaar1Click()
{
    ongedaanmaken->setEnabled(true);
}

void Ttouch_screen_knop::Plakkenschakelaar1Click()
{
    ongedaanmaken->setEnabled(false);
}

} // namespace vtl
