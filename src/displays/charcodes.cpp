/*
 * Maps characters to device codes and back through ascii.dbf. codeOfChar and charOfCode walk the
 * whole table on each call, while CharTable walks it once in its constructor into two hashes and
 * answers code, character, encode and decode from memory. Each path first opens the table with
 * openAsciiTable, skips deleted rows and lets a later row overwrite an earlier one. lookupOf turns
 * a row's code text into either a code or an error message.
 */
#include "displays/charcodes.h"

#include "dbf/table.h"
#include "platform/paths.h"

namespace vtl::chars {

namespace {

// The trimmed text must parse as a decimal whole number from 0 to 255. " 65 " gives 65, while
// "256", "-1", "6A" or an empty text give nothing.
std::optional<int> wholeByte(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok || text.trimmed().isEmpty() || v < 0 || v > 255)
        return std::nullopt;
    return v;
}

QString badCode(const QString& ch, const QString& column, const QString& text)
{
    return QStringLiteral("Het teken \"%1\" heeft in ascii.dbf geen geldige code in kolom %2: \"%3\" is geen geheel "
                          "getal van 0 tot 255.")
        .arg(ch, column, text);
}

// No matching row leaves both code and error empty; a row whose text is no byte sets only the
// error.
CodeLookup lookupOf(const QString& ch, const QString& column, const std::optional<QString>& text)
{
    CodeLookup r;
    if (!text)
        return r;
    r.code = wholeByte(*text);
    if (!r.code)
        r.error = badCode(ch, column, *text);
    return r;
}

} // namespace

void openAsciiTable(TTable* ascii)
{
    // A table that is already open is left as it is, its folder included.
    if (ascii->Active())
        return;
    // The program folder's table, whatever folder is current (a project's once one is open).
    ascii->DatabaseName = programFolder();
    ascii->Open();
}

CodeLookup codeOfChar(TTable* ascii, const QString& ch, const QString& column)
{
    openAsciiTable(ascii);
    bool found = false;
    const int fTeken = ascii->FindField(QStringLiteral("teken"), &found).index();
    const int fCode = ascii->FindField(column, &found).index();
    std::optional<QString> text;
    const int n = ascii->PhysicalCount();
    // Records are numbered from 1, and every match overwrites text, so the last matching row
    // decides.
    for (int r = 1; r <= n; ++r) {
        if (ascii->isDeletedRecNo(r))
            continue;
        const QString t = ascii->valueAtRecNo(r, fTeken).trimmed();
        if (!t.isEmpty() && t == ch)
            text = ascii->valueAtRecNo(r, fCode);
    }
    return lookupOf(ch, column, text);
}

std::optional<QString> charOfCode(TTable* ascii, int code)
{
    openAsciiTable(ascii);
    bool found = false;
    const int fTeken = ascii->FindField(QStringLiteral("teken"), &found).index();
    const int fDisp = ascii->FindField(QStringLiteral("disp"), &found).index();
    // The code is compared as plain decimal text, without leading zeros.
    const QString want = QString::number(code);
    std::optional<QString> out;
    const int n = ascii->PhysicalCount();
    for (int r = 1; r <= n; ++r) {
        if (ascii->isDeletedRecNo(r))
            continue;
        if (ascii->valueAtRecNo(r, fDisp).trimmed() == want)
            out = ascii->valueAtRecNo(r, fTeken).trimmed();
    }
    return out;
}

CharTable::CharTable(TTable* ascii, const QString& column) : column_(column)
{
    openAsciiTable(ascii);
    bool found = false;
    const int fTeken = ascii->FindField(QStringLiteral("teken"), &found).index();
    const int fCode = ascii->FindField(column, &found).index();
    const int fDisp = ascii->FindField(QStringLiteral("disp"), &found).index();
    const int n = ascii->PhysicalCount();
    for (int r = 1; r <= n; ++r) {
        if (ascii->isDeletedRecNo(r))
            continue;
        const QString t = ascii->valueAtRecNo(r, fTeken).trimmed();
        // A row with a blank teken gets no entry in codeText_, but its disp text still maps to an
        // empty character, which decode turns into a space.
        if (!t.isEmpty())
            codeText_.insert(t, ascii->valueAtRecNo(r, fCode));
        charOfDisp_.insert(ascii->valueAtRecNo(r, fDisp).trimmed(), t);
    }
}

CodeLookup CharTable::code(const QString& ch) const
{
    const auto it = codeText_.constFind(ch);
    return lookupOf(ch, column_, it == codeText_.cend() ? std::nullopt : std::optional<QString>(*it));
}

std::optional<QString> CharTable::character(int code) const
{
    const auto it = charOfDisp_.constFind(QString::number(code));
    if (it == charOfDisp_.cend())
        return std::nullopt;
    return *it;
}

bool CharTable::encode(const QString& text, int count, QList<int>* codes, QString* error) const
{
    codes->clear();
    // Example: "AB" with count 4 gives the codes of "A" and "B", then 254 twice; a text longer
    // than count is cut off after count characters.
    for (int i = 0; i < count; ++i) {
        if (i >= text.size()) {
            codes->append(kBlank);
            continue;
        }
        const CodeLookup c = code(text.mid(i, 1));
        // On a bad code the walk stops and *error is set; codes keeps the codes found up to that
        // point.
        if (!c.error.isEmpty()) {
            *error = c.error;
            return false;
        }
        codes->append(c.code.value_or(kBlank));
    }
    return true;
}

QString CharTable::decode(const QList<int>& codes) const
{
    QString out;
    for (int c : codes) {
        const auto ch = character(c);
        // A teken of several characters contributes only its first character.
        if (!ch || ch->isEmpty() || *ch == QStringLiteral("\u00B9"))
            out += QLatin1Char(' ');
        else
            out += ch->left(1);
    }
    return out;
}

} // namespace vtl::chars
