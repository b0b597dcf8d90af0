/*
 * The OR editor: the gate editor built with the OR layout.
 */
#include "logic/or_blok.h"

namespace vtl {

Tor_blok::Tor_blok(QWidget* parent) : GateEditor(logic::orLayout(), parent), zoekor(zoeklabel) {}

} // namespace vtl
