#include "moduledialogs/gux.h"
#include "platform/screenfit.h"

#include <QComboBox>
#include <QGroupBox>

namespace vtl {

TGUX::TGUX(QWidget* parent) : MotionWindow(QStringLiteral("Bewegingsmelder - GUX"), false, parent)
{
    selectBox->setTitle(QStringLiteral("Selecteer de Bewegingsmelder - GUX"));
    zoekprint->setEditText(QStringLiteral("Selecteer bewegingsmelder"));
    zoekprint->setToolTip(QStringLiteral("Selecteer een bewegingsmelder"));
    // As tall as a laptop screen: the content scrolls where the screen is smaller, the menu stays.
    screenfit::scrollable(this);
}

int TGUX::timerCode(int n) const
{
    const int i = pairIndex(n);
    return i < 0 ? 0 : 296 + i;
}

int TGUX::dimCode(int n) const
{
    const int i = pairIndex(n);
    return i < 0 ? 0 : 272 + i;
}

} // namespace vtl
