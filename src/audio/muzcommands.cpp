/*
 * Holds the chooser's fixed tables. muzCode maps a chooser code to the table it writes and its
 * kind of target. muzCommand and thermostatStep give the name, group and address of each key's
 * command, and buttonActs tells whether a key does anything for a code.
 */
#include "audio/muzcommands.h"

namespace vtl::audio {

std::optional<MuzCode> muzCode(int code)
{
    using T = MuzTable;
    using G = MuzTarget;
    // Code 7 has no entry, so muzCode(7) yields nullopt and the chooser does nothing with it.
    static const MuzCode codes[] = {
        {0, T::Inputs, G::Amplifier},        {1, T::KnopTouch, G::Amplifier},   {2, T::Inputs, G::MusicDisplay},
        {3, T::Inputs, G::Thermostat},       {4, T::Outlogic, G::MusicDisplay}, {5, T::Outlogic, G::Thermostat},
        {6, T::Outlogic, G::Amplifier},      {8, T::KnopTouch, G::MusicDisplay}, {9, T::KnopTouch, G::Thermostat},
        {10, T::KnopTouch, G::Choose},       {11, T::Rc5, G::MusicDisplay},     {12, T::Rc5, G::Thermostat},
        {13, T::Qor, G::Thermostat},         {14, T::Qor, G::MusicDisplay},     {15, T::Qor, G::Amplifier},
    };
    for (const MuzCode& c : codes)
        if (c.code == code)
            return c;
    return std::nullopt;
}

std::optional<MuzCommand> muzCommand(MuzTarget target, int button)
{
    static const char* const music[] = {"Kanaal 1", "Kanaal 2", "Kanaal 3", "Kanaal 4",
                                        "Uitschakelen", "Volume op", "Volume af"};
    if (button < 0 || button > 6)
        return std::nullopt;
    switch (target) {
    case MuzTarget::Amplifier: {
        // Amplifier commands vary per button in both group and address; for example, button 2
        // (Kanaal 3) is group 5, address 63.
        static const int g[] = {0, 4, 5, 4, 4, 4, 4};
        static const int a[] = {63, 255, 63, 191, 12, 16, 17};
        return MuzCommand{QString::fromLatin1(music[button]), g[button], a[button]};
    }
    case MuzTarget::MusicDisplay:
        // Music-display keys use group 0 and consecutive addresses: Kanaal 1 is 5, Volume af is
        // 11.
        return MuzCommand{QString::fromLatin1(music[button]), 0, 5 + button};
    case MuzTarget::Thermostat: {
        // Thermostat targets have only five keys, so buttons 5 and 6 give nothing.
        if (button > 4)
            return std::nullopt;
        static const int a[] = {8, 9, 17, 18, 19};
        return MuzCommand{QStringLiteral("Regime %1").arg(button + 1), 0, a[button]};
    }
    case MuzTarget::Choose: return std::nullopt;
    }
    return std::nullopt;
}

// Expects button 0..4, the step keys' indexes; the name and the address come from the same
// position.
MuzCommand thermostatStep(int button)
{
    static const char* const names[] = {"Temp ?", "Temp +0,5\u00B0C", "Temp -0,5\u00B0C", "Temp +1\u00B0C", "Temp -1\u00B0C"};
    static const int a[] = {3, 1, 2, 5, 6};
    return {QString::fromUtf8(names[button]), 0, a[button]};
}

bool buttonActs(int code, int button)
{
    const auto c = muzCode(code);
    if (!c || c->target == MuzTarget::Choose)
        return false;
    // Code 6 gets no volume keys, even though amplifier commands exist for buttons 5 and 6.
    if (button >= 5 && code == 6)
        return false;
    return muzCommand(c->target, button).has_value();
}

} // namespace vtl::audio
