// Finding records by the texts of their fields, with a walk over the file's bytes.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace vtl {

class TTable;

// A field's text, trimmed, equals `want`. Texts whose bytes come back as they were from
// Windows-1252 are first looked for in the raw record; a record that holds them is read the
// table's way, so the answer is exactly that of the trimmed text.
class TrimmedTextTest {
public:
    TrimmedTextTest(const TTable* t, int field, const QString& want);
    bool operator()(const char* rec) const;   // rec: a raw record as scanRecords gives it

private:
    int off_, len_;
    char type_;
    QString want_;
    QByteArray bytes_;
    bool prefilter_ = false, never_ = false;
};

// The live records (file order) whose fields, trimmed, hold exactly the given texts, without
// moving the table's cursor. A field index outside the table never matches.
QList<int> recNosWhere(const TTable* t, const QList<std::pair<int, QString>>& fieldTexts);

} // namespace vtl
