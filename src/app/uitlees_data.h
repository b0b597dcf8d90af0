// The module read-out's plain logic: recognising a module by its version number, and
// translating the memory values it sends back into parameter and data lines.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace vtl::uitlees {

struct ModuleType {
    QString caption;    // for the type label: "Lichtsensor FEV"
    QString typeText;   // what the version field shows instead of the number: "FEV"
    int length;         // read-out length; 0 when the module's length is not known
};

// The module whose version range holds the number written as `text`; whole texts are compared,
// so "011" or " 11" is no version number.
std::optional<ModuleType> recognise(const QString& text);

// The read-out length of a type text ("FEV" -> 180); nullopt for any other text.
std::optional<int> lengthOfType(const QString& typeText);

struct Translation {
    QStringList params;   // values 0 and 2
    QStringList data;     // every even value from 8 up to 4n - 62
    int needed = 0;       // values the translation reads
    int received = 0;     // values there were
    bool complete() const { return received >= needed; }
};

// Translates the values collected (decimal texts, in order of arrival) for read-out length n;
// positions beyond the last value are left out.
Translation translate(const QStringList& values, int n);

} // namespace vtl::uitlees
