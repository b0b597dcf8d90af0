/*
 * Builds one text test per requested field and runs all of them over every raw record the table's
 * walk hands over, keeping the record numbers where every test passes. A byte search in the raw
 * field rules out most records before any field is decoded.
 */
#include "dbf/fieldmatch.h"

#include "dbf/dbffile.h"
#include "dbf/table.h"
#include "platform/codepage.h"

#include <algorithm>
#include <vector>

namespace vtl {

TrimmedTextTest::TrimmedTextTest(const TTable* t, int field, const QString& want)
    : off_(t->fieldOffset(field)), len_(t->fieldLength(field)), type_(t->fieldType(field)), want_(want),
      bytes_(toCp1252(want))
{
    // The raw search is used only when the text comes back unchanged from its Windows-1252 bytes,
    // so those bytes must appear in any field whose decoded text matches; an empty text has no
    // bytes to look for.
    prefilter_ = !bytes_.isEmpty() && fromCp1252(bytes_) == want;
    never_ = prefilter_ && bytes_.size() > len_;   // longer than the field: no record holds it
}

bool TrimmedTextTest::operator()(const char* rec) const
{
    if (never_)
        return false;
    const char* f = rec + off_;
    if (prefilter_ && std::search(f, f + len_, bytes_.constData(), bytes_.constData() + bytes_.size()) == f + len_)
        return false;
    return dbfvalue::decode(f, len_, type_).trimmed() == want_;
}

QList<int> recNosWhere(const TTable* t, const QList<std::pair<int, QString>>& fieldTexts)
{
    QList<int> out;
    // A null or closed table gives an empty list.
    if (!t || !t->Active())
        return out;
    std::vector<TrimmedTextTest> tests;
    for (const auto& [field, text] : fieldTexts) {
        // One field out of range empties the whole answer, whatever the other pairs hold.
        if (field < 0 || field >= t->FieldCount())
            return out;
        tests.emplace_back(t, field, text);
    }
    t->scanRecords([&](int recno, const char* rec) {
        // The tests run in the given order and the first that fails skips the record.
        for (const TrimmedTextTest& k : tests)
            if (!k(rec))
                return;
        out.append(recno);
    });
    return out;
}

} // namespace vtl
