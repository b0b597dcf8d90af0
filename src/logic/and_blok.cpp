/*
 * A GateEditor on the AND layout; zoekand is its zoeklabel.
 */
#include "logic/and_blok.h"

namespace vtl {

Tand_blok::Tand_blok(QWidget* parent) : GateEditor(logic::andLayout(), parent), zoekand(zoeklabel) {}

} // namespace vtl
