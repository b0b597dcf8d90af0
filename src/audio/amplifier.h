// The four-channel music amplifier: its 28 settings (seven per channel) with their scales, the
// coupling of an edit and its track bar, the checks before anything is stored or sent, and the
// memory words of older and newer amplifiers. Plain functions; the window only reads its
// controls and writes the results back.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace vtl::audio {

enum class Scale { Volume, Gain, Left, Right, Bass, Treble };

// One of the seven settings of a channel.
struct Setting {
    const char* field;        // VH, VM, IV, UL, UR, BS, TS (+ channel number)
    const char* label;        // label in the channel box
    const char* paramLabel;   // label in "Parameters versterker"
    const char* track;        // track bar name without channel number: vi, vm, vin, ul, ur, sb, st
    std::array<int, 4> edits; // Edit numbers of channels 1..4
    Scale scale;
    int def;                  // default value
};

const std::array<Setting, 7>& settings();

// Track-bar range 0..trackMax.
int trackMax(Scale s);
// The edit's value for a track-bar position.
int valueAt(Scale s, int position);
// The track-bar position for an edit's value by the inverse of the scale; nullopt when the
// scale has no position for it (IV, BS, TS). Volume and outputs may give a position outside
// 0..trackMax: the track bar limits it to its nearer end.
std::optional<int> positionOf(Scale s, int value);
// The values a module accepts for a setting.
int lowest(Scale s);
int highest(Scale s);

// The 28 values of a channel set: values[channel 0..3][setting 0..6].
using ChannelValues = std::array<std::array<int, 7>, 4>;

struct Relay {
    int groep = 0;
    int adres = 0;
};

// Checks a typed value; returns the Dutch message when it is refused, empty when it is good.
// `channel` is 1..4.
QString checkSetting(int channel, int setting, const QString& text, int* value);
QString checkRelay(int channel, const QString& groep, const QString& adres, Relay* out);

// The memory words of the amplifier as telegrams ([A][F0+G], [d1][d2], [loc][00] per word).
QList<QByteArray> olderAmplifierTelegrams(int adres, int groep, const ChannelValues& v);
QList<QByteArray> newerAmplifierTelegrams(int adres, int groep, const ChannelValues& v,
                                          const std::array<Relay, 4>& relays);

// Amplifier test keys: the command telegram, followed by the Select to the amplifier.
struct TestKey {
    const char* handler;
    const char* caption;
    int address;   // first byte of the command telegram
    int second;    // second byte
};
const QList<TestKey>& testKeys();

} // namespace vtl::audio
