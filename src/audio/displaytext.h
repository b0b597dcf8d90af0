// Music-display texts: the character codes of ascii.dbf's `disp` column and the layout of a
// register display's first 37 lines in outlogic.dbf (amplifier link, seven texts of eight
// characters, two characters a line, a cleared line between two texts).
#pragma once
#include <QList>
#include <QString>
#include <array>

namespace vtl {
class TTable;
}

namespace vtl::audio {

struct AsciiRow {
    QString teken;
    QString disp;
};

class DisplayCodec {
public:
    static constexpr int kBlank = 254;
    DisplayCodec() = default;
    explicit DisplayCodec(QList<AsciiRow> rows);
    // Every row of the table (ascii.dbf), from the first to the last.
    static DisplayCodec fromTable(TTable* ascii);

    // The code of a character: the last row whose `teken` is it; 254 when none.
    int code(QChar c) const;
    // The character of a code: the last row whose `disp` is it; "¹" reads as a space, and a
    // code that no row gives reads as a space.
    QChar character(int code) const;

    // A text as exactly eight codes (positions past its end are blanks).
    std::array<int, 8> encode(const QString& text) const;
    QString decode(const std::array<int, 8>& codes) const;

private:
    QList<AsciiRow> rows_;
};

// A register display's first 37 lines (offset 0 = actienr 2).
struct DisplayLayout {
    static constexpr int kLines = 37;
    static constexpr int kLink = 0;
    // Offsets of the seven texts in the order tuit, tk1, tk2, tk3, tk4, top, taf.
    static constexpr std::array<int, 7> kTexts{3, 8, 13, 18, 23, 28, 33};
    static constexpr std::array<int, 8> kCleared{1, 2, 7, 12, 17, 22, 27, 32};
};

// The names of the seven text edits in block order.
const std::array<const char*, 7>& displayTextEdits();

} // namespace vtl::audio
