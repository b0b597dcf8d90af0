/*
 * Builds a character-to-display-code table from the ascii table's teken and disp columns and uses
 * it in both directions. encode turns text into exactly eight codes, and decode turns eight codes
 * back into text.
 */
#include "audio/displaytext.h"

#include "dbf/table.h"
#include "displays/charcodes.h"

namespace vtl::audio {

DisplayCodec::DisplayCodec(QList<AsciiRow> rows) : rows_(std::move(rows)) {}

DisplayCodec DisplayCodec::fromTable(TTable* ascii)
{
    QList<AsciiRow> rows;
    // A null table, an empty table or a missing column all give a codec with no rows. Such a codec
    // returns kBlank from code() and a space from character() for every input.
    if (!ascii)
        return DisplayCodec(rows);
    chars::openAsciiTable(ascii);
    if (ascii->IsEmpty())
        return DisplayCodec(rows);
    bool hasTeken = false, hasDisp = false;
    TField teken = ascii->FindField(QStringLiteral("teken"), &hasTeken);
    TField disp = ascii->FindField(QStringLiteral("disp"), &hasDisp);
    if (!hasTeken || !hasDisp)
        return DisplayCodec(rows);
    // The record position is saved and restored, so reading every row leaves the caller's cursor
    // where it was.
    const int keep = ascii->RecNo();
    rows.reserve(ascii->RecordCount());
    for (ascii->First(); !ascii->Eof(); ascii->Next()) {
        // `teken` keeps a space as its character: a blank field is the space.
        const QString t = ascii->valueAt(teken.index());
        // disp is trimmed because character() compares it as text with QString::number(k); an
        // untrimmed "65 " would never match 65.
        rows.append({t.isEmpty() ? QStringLiteral(" ") : t.left(1), disp.AsString().trimmed()});
    }
    ascii->setRecNo(keep);
    return DisplayCodec(rows);
}

int DisplayCodec::code(QChar c) const
{
    int out = kBlank;
    // There is no early exit, so when several rows share a character the last valid one wins. A
    // disp that is not a number or lies outside 0..255 keeps the earlier result.
    for (const AsciiRow& r : rows_) {
        if (r.teken.size() == 1 && r.teken[0] == c) {
            bool ok = false;
            const int v = r.disp.toInt(&ok);
            if (ok && v >= 0 && v <= 255)
                out = v;
        }
    }
    return out;
}

QChar DisplayCodec::character(int k) const
{
    const QString want = QString::number(k);
    QChar out = QLatin1Char(' ');
    for (const AsciiRow& r : rows_)
        if (r.disp == want && !r.teken.isEmpty())
            out = r.teken[0];
    if (out == QChar(0xB9))
        out = QLatin1Char(' ');
    return out;
}

std::array<int, 8> DisplayCodec::encode(const QString& text) const
{
    std::array<int, 8> out;
    for (int i = 0; i < 8; ++i)
        out[size_t(i)] = i < text.size() ? code(text[i]) : kBlank;
    return out;
}

QString DisplayCodec::decode(const std::array<int, 8>& codes) const
{
    QString out;
    for (int c : codes)
        out.append(character(c));
    return out;
}

const std::array<const char*, 7>& displayTextEdits()
{
    static const std::array<const char*, 7> e{"tuit", "tk1", "tk2", "tk3", "tk4", "top", "taf"};
    return e;
}

} // namespace vtl::audio
