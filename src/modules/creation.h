// What the module creation engine writes: the family of a version, the module row, the default
// lines of each family's own tables, the help-address presets and the free-address search.
// Plain functions from the request to records; the window writes them (Tuitgang_soort).
#pragma once
#include "addresses/defaultlines.h"
#include "dbf/table.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vtl::creation {

using defaultlines::Versions;

// The families in the order in which the engine tests a version.
enum class Family {
    None,
    Single,          // rows 0, 1, 3, 66, 67
    Hol5T,
    FEV,
    JOQ,
    GUX,
    HAZ,
    QYD,
    QOR,
    Nuvo,
    ArtSound,
    Relay,           // rows 9..48
    Dimmer5,         // rows 49..62
    Dimmer8,         // rows 63, 64
    MusicDisplay,    // rows 142..148
    TempDisplay,     // rows 82..88
    ClockDisplay,    // rows 149..158
    Amplifier,       // rows 131..133
    AmplifierRelays, // rows 134..141
    Keypad,          // rows 74..77
    TempDisplayButtons,   // rows 68..70
    TempDisplayButtons2,  // rows 78..81
    MusicDisplayButtons,  // row 159
    Board,           // rows 101..130
    CodeKeypad,      // "ZIV_41"
    MotionOld,       // rows 160..169
    Infrared,        // rows 89..94
    TouchScreen,     // rows 95..100, 180..189
    TempSensorOld,   // rows 71..73
    LightSensorOld,  // rows 170..179
};

// The first family whose test the version passes; None when there is none.
Family familyOf(const QString& versie, const Versions& v);

// The text of the module row's Naamkontak and the parameter fields set to 1.
QString naamkontakOf(Family f);
QStringList flagsOf(Family f);

struct Request {
    QString naam;
    int groep = 0;
    int adres = 0;
    QString versie;
    QString picture;
    QString kontakt = QStringLiteral("kontakt");
};

// The sixteen parameter fields of outputs.dbf.
const QStringList& parameterFields();

// The common module row of a family.
FieldValues moduleRow(const Request& r, Family f);

// Further lines of the input families.
QList<FieldValues> qorLines(const Request& r, int pins);
QList<FieldValues> inputLines(const Request& r, std::optional<int> progf1, const QString& naamkontak = {});
QList<FieldValues> keypadLines(const Request& r, int layoutRow);   // row 74..77
QList<FieldValues> infraredLines(const Request& r);

// Old dimmers: the module row, then the 32 help rows of addresses 0..31.
QList<FieldValues> oldDimmerRows(const Request& r, bool eightChannels, const QString& moduleName,
                                 const QStringList& channels, const Versions& v);

// Clock display, amplifier.
QList<FieldValues> clockDisplayLines(const Request& r);
FieldValues amplifierRecord(const Request& r, bool withRelays);

// Touch screen: the ten outputs.dbf rows, 16 screens, 4800 button lines, 84 clock actions.
QList<FieldValues> touchRows(const Request& r);
QList<FieldValues> touchScreens(const Request& r);
std::array<int, 4> touchBlockNumbers(int button);   // blokw, blokx, bloky, blokz of button 1..60
QList<FieldValues> touchButtons(const Request& r);
QList<FieldValues> touchClock(const Request& r);
// Why a touch screen cannot take the ten addresses from `adres` of `groep`: they run past 255
// (`pastEnd`) or one of them is in use.
QString touchRangeText(int adres, int groep, bool pastEnd);

// The help-address presets by their version-box text; none for another text.
bool isPreset(const QString& text);
QList<FieldValues> presetRows(const QString& text, const Versions& v);

// The lowest address from 1 that no row of `group` holds; nullopt when 1..255 are all taken.
// `rows` are (group, address) pairs.
std::optional<int> lowestFree(const QList<std::pair<int, int>>& rows, int group);

// A whole number typed into an edit; nullopt for anything else.
std::optional<int> wholeNumber(const QString& text);

} // namespace vtl::creation
