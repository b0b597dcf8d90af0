// The display-command chooser's caller codes as data: which table a code writes, what kind of
// target it commands, and the commands of its buttons.
#pragma once
#include <QString>
#include <optional>

namespace vtl::audio {

enum class MuzTable { Inputs, KnopTouch, Outlogic, Rc5, Qor };
enum class MuzTarget { Amplifier, MusicDisplay, Thermostat, Choose };

struct MuzCode {
    int code;
    MuzTable table;
    MuzTarget target;
};

// The code's row; nullopt for a code that the chooser does not know (7, 16 ...).
std::optional<MuzCode> muzCode(int code);

// The seven main buttons: kan1..kan4, uitschak, volop, volaf (index 0..6).
struct MuzCommand {
    QString name;
    int groep;
    int adres;
};
// The command of button `button` for a target; nullopt when that button does not act for it.
std::optional<MuzCommand> muzCommand(MuzTarget target, int button);

// Thermostat step buttons (inst, halfop, halfaf, eenop, eenaf), index 0..4.
MuzCommand thermostatStep(int button);

// Whether a main button acts for a code (volop/volaf not for code 6, nor thermostat codes).
bool buttonActs(int code, int button);

} // namespace vtl::audio
