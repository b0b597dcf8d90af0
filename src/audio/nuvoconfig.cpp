/*
 * Builds the Nuvo gateway screen and points its twenty named edit members, in order, at the base
 * class's zone edits, so Edit1 is zoneEdits[0].
 */
#include "audio/nuvoconfig.h"

namespace vtl {

Tnuvo::Tnuvo(QWidget* parent) : TAudioGateway(audio::nuvoKind(), parent)
{
    QLineEdit** e[] = {&Edit1,  &Edit2,  &Edit3,  &Edit4,  &Edit5,  &Edit6,  &Edit7,  &Edit8,  &Edit9,  &Edit10,
                       &Edit11, &Edit12, &Edit13, &Edit14, &Edit15, &Edit16, &Edit17, &Edit18, &Edit19, &Edit20};
    for (int i = 0; i < 20; ++i)
        *e[i] = zoneEdits[i];
}

} // namespace vtl
