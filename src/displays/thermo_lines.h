// The stored form of the thermostat displays and temperature sensors: temperatures in half
// degrees with a Dutch decimal comma, the deviation coding of the push-button displays, and the
// positions of a sensor's settings in its block. No GUI.
#pragma once
#include <QString>
#include <optional>

namespace vtl::thermo {

// "16", "16,5", "+1,5", "-2,5" (a point is taken as well) as half degrees; nullopt when the text
// is no number or no multiple of half a degree.
std::optional<int> halfDegrees(const QString& text);
// Half degrees as the window shows them: "16", "16,5", "-1,5".
QString degreesText(int half);

// The deviation box of a push-button display (gi_1.201-204) as stored on its line 2: sign in
// `Groep` (0 none, 1 plus, 2 minus), size in half degrees in `adres`, description in `uitgang`.
struct InputsDeviation {
    int groep = 0;
    int adres = 0;
    QString uitgang;
};
// The coding of the 13 texts of the box; "+1,5" (as a plus deviation loads) codes like "1,5".
// nullopt for any other text.
std::optional<InputsDeviation> inputsDeviation(const QString& afw);
// The box's text for a stored sign and size: "+1,5", "-1,5", "0".
QString deviationText(int sign, int half);

// The four pages of a sensor's address lines.
enum Page { VerwarmenAan = 0, VerwarmenUit = 1, KoelenAan = 2, KoelenUit = 3 };

// Variant A (inputs.dbf, 40 lines): block line 0..39 of an address line (line 1..6).
int variantALine(Page page, int line);
inline constexpr int kVariantAHeating = 1;
inline constexpr int kVariantACooling = 16;
// Variant B (outlogic.dbf): actienr of an address line.
int variantBCell(Page page, int line);
inline constexpr int kVariantBHeating = 2;
inline constexpr int kVariantBCooling = 16;
// i_otext of a line as saved: variant A (active or not), variant B.
int variantAIo(Page page, int line, bool active);
int variantBIo(Page page, int line, bool active);

// fcttext of a function name of the sensor lines: "Set" 4, "Reset" 2, "Toggle" 3, else nullopt.
std::optional<int> sensorFcttext(const QString& functie);

} // namespace vtl::thermo
