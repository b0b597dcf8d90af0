// Temperatures in half degrees: a module stores a set point, a deviation or an alarm limit as the
// temperature in degrees Celsius times two. Texts are whole numbers or halves with the Dutch
// decimal comma ("20", "20,5"; a point is accepted too); anything else is refused.
#pragma once
#include "moduledialogs/fieldcheck.h"

#include <QString>
#include <optional>

namespace vtl::moduledialogs {

// The byte of a temperature text, within loHalf..hiHalf (in half degrees); nullopt otherwise.
std::optional<int> halfDegrees(const QString& text, int loHalf = 0, int hiHalf = 255);

// "20,5" for 41, "20" for 40.
QString halfDegreesText(int half);

// "<what> moet een waarde van <lo> tot <hi> in halve graden zijn."
QString halfDegreesMessage(const QString& what, int loHalf, int hiHalf);

// Reads a temperature into `check`'s refusal form; loHalf when refused.
int halfDegreesValue(FieldCheck& check, const QString& text, const QString& what, int loHalf = 0, int hiHalf = 255);

} // namespace vtl::moduledialogs
