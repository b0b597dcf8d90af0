// The overview window's part in the bus link: its 50 ms timer refreshes the PC touch panel's
// control buttons once after Set or Reset telegrams arrived.
#include "app/grafoutputs.h"

#include "core/forms.h"
#include "app/sdimain.h"

#include <QTimer>

namespace vtl {

void Tgrafoutputs::Timer1Timer()
{
    if (verversen == 1) {
        refreshClick();
        verversen = 0;
    }
    // The TCP receive gate of the main window stays open: telegrams are decoded as they arrive.
    if (Tmainform* m = forms().mainform) {
        m->tcpbezig = 0;
        if (m->Timer2 && !m->Timer2->isActive())
            m->Timer2->start();
    }
}

} // namespace vtl
