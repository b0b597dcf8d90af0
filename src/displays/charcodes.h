// The character table ascii.dbf: a display text is stored one code per character, the code of
// the character's row in the column of the device (`disp` for display modules, `tc` for touch
// screens and clock displays). Plain lookups over the table, walked from its first row; where
// rows repeat a character or a code, the later row counts.
#pragma once
#include <QHash>
#include <QString>
#include <optional>

namespace vtl {

class TTable;

namespace chars {

// The code the displays show as a blank.
inline constexpr int kBlank = 254;

// The result of "Code of a character": no row (code and error empty), a code, or a matching row
// whose code is no whole number 0-255 (error names the character and ascii.dbf).
struct CodeLookup {
    std::optional<int> code;
    QString error;
};

// "Code of a character": the column's code of the last row whose `teken` equals ch (exact,
// case-sensitive; a blank `teken` never matches, the table layer trims it).
CodeLookup codeOfChar(TTable* ascii, const QString& ch, const QString& column = QStringLiteral("disp"));
// "Character of a code": the `teken` of the last row whose `disp` text equals the code's decimal
// text ("065" is not 65); nullopt when no row has it.
std::optional<QString> charOfCode(TTable* ascii, int code);

// One walk of the table for a whole text: both directions in memory, the later row winning.
class CharTable {
public:
    explicit CharTable(TTable* ascii, const QString& column = QStringLiteral("disp"));
    CodeLookup code(const QString& ch) const;
    std::optional<QString> character(int code) const;

    // The codes of `count` characters of text from the start: a missing character or one without
    // a row is kBlank. False with *error set when a matching row holds no whole number 0-255.
    bool encode(const QString& text, int count, QList<int>* codes, QString* error) const;
    // The characters of codes: a code without a row, and the table's "¹", show as a space.
    QString decode(const QList<int>& codes) const;

private:
    QString column_;                        // the code column, for the message of a bad code
    QHash<QString, QString> codeText_;      // teken -> code column text of the last row
    QHash<QString, QString> charOfDisp_;    // disp text -> teken of the last row
};

// Opens the table in the program folder (vtl::programFolder()) when it is not open yet: every
// window that codes or decodes a text opens it this way, whatever folder is current. Throws
// DbfError when it cannot be opened.
void openAsciiTable(TTable* ascii);

} // namespace chars
} // namespace vtl
