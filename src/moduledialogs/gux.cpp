#include "moduledialogs/gux.h"

#include <QComboBox>
#include <QGroupBox>

namespace vtl {

namespace {
// Timer and dim presets of lines 1, 2, 3, 5, 6, 7: the index of the line in that run.
int pairIndex(int n)
{
    switch (n) {
    case 1: case 2: case 3: return n - 1;
    case 5: case 6: case 7: return n - 2;
    default: return -1;
    }
}
} // namespace

TGUX::TGUX(QWidget* parent) : MotionWindow(QStringLiteral("Bewegingsmelder - GUX"), false, parent)
{
    selectBox->setTitle(QStringLiteral("Selecteer de Bewegingsmelder - GUX"));
    zoekprint->setEditText(QStringLiteral("Selecteer bewegingsmelder"));
    zoekprint->setToolTip(QStringLiteral("Selecteer een bewegingsmelder"));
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
