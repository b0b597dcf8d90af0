/*
 * Creates the Art Sound gateway window and points its eight zone-name edits, in order, at the
 * gateway base's zone edits.
 */
#include "audio/artsnd.h"

namespace vtl {

TARTSND::TARTSND(QWidget* parent) : TAudioGateway(audio::artSoundKind(), parent)
{
    QLineEdit** e[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8};
    for (int i = 0; i < 8; ++i)
        *e[i] = zoneEdits[i];
}

} // namespace vtl
