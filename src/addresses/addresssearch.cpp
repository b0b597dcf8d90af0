/*
 * Searches eight dBase tables for lines that send to a given target name, group and address, and
 * lists each hit as a Row followed by a separator row. sourceTables describes each table: its
 * target fields, the field and literal prefix that fill each column, its line-number field and the
 * fields that identify a module. search opens each file that exists; a Walker first resolves the
 * field names to indices, then scans the undeleted records and compares trimmed raw bytes with the
 * target encoded as code page 1252. In Switch and Logic tables a hit grows into the neighbouring
 * lines of the same module whose numbers rise within the hit's range.
 */
#include "addresses/addresssearch.h"

#include "dbf/dbffile.h"
#include "dbf/table.h"
#include "platform/codepage.h"
#include "platform/paths.h"

#include <QFileInfo>

#include <cstring>
#include <memory>

namespace vtl::addresssearch {

namespace {

// A value of a row: a literal prefix followed by a field's text (no field: the prefix alone).
struct Part {
    // The prefix is always written. With a null field the prefix alone makes up the value, for
    // example "---" or the fixed group "15".
    const char* prefix;
    const char* field;
};

struct SourceTable {
    Source source;
    // These are the names of the fields compared against the target's name, group and address.
    const char *naam, *groep, *adres;      // the target as the line stores it
    Part g, a, module, functie, flank, loc1, loc2;
    // This is null for Single tables. resolve then stores -1, and number() is never called for
    // them.
    const char* number;                    // Register or actienr (blocks only)
    // For example, in inputs.dbf two lines belong to one block only when Naammodule, Printgroep,
    // Printnumme and Schakelaar all hold the same trimmed text.
    std::vector<const char*> identity;     // fields that tell one module's block from the next
};

const std::vector<SourceTable>& sourceTables()
{
    // The order of this list is the search order, and sources() and tagInfo() copy it in the same
    // order.
    static const std::vector<SourceTable> s = {
        {{"inputs.dbf", "drukknop", Blocks::Switch}, "uitgang", "Groep", "adres",
         {"", "Printgroep"}, {"", "Printnumme"}, {"", "Naammodule"}, {"", "Functie"}, {"", "Flank"},
         {"schak ", "Schakelaar"}, {"reg ", "Register"}, "Register",
         {"Naammodule", "Printgroep", "Printnumme", "Schakelaar"}},
        {{"outlogic.dbf", "d_logica", Blocks::Logic}, "actuitgang", "actGroep", "actadres",
         {"", "groep"}, {"", "adres"}, {"", "Naammodule"}, {"", "Functie"}, {"", "Flank"},
         {"", "actienaam"}, {"---", nullptr}, "actienr", {"Naammodule", "groep", "adres"}},
        {{"rc5.dbf", "IR ontv", Blocks::Single}, "Uitgang", "Groep", "Adres",
         {"", "Printgroep"}, {"", "Printnumme"}, {"", "Naammodule"}, {"", "Functie"}, {"---", nullptr},
         {"", "Naamkontak"}, {"---", nullptr}, nullptr, {}},
        {{"klok.dbf", "klok domo", Blocks::Single}, "actienaam", "actiegroep", "actieadres",
         {"", "domogroep"}, {"", "domoadres"}, {"", "domonaam"}, {"", "actfctnaam"}, {"---", nullptr},
         {"kanaal ", "actienr"}, {"---", nullptr}, nullptr, {}},
        {{"knop_touch.dbf", "touchscr", Blocks::Switch}, "uitgang", "Groep", "adres",
         {"", "Printgroep"}, {"", "Printnumme"}, {"", "Naammodule"}, {"", "Functie"}, {"", "Flank"},
         {"schak ", "Schakelaar"}, {"reg ", "Register"}, "Register",
         {"Naammodule", "Printgroep", "Printnumme", "Schakelaar"}},
        {{"klokdisp.dbf", "klok disp", Blocks::Single}, "actienaam", "actiegroep", "actieadres",
         {"", "domogroep"}, {"", "domoadres"}, {"", "domonaam"}, {"", "actfctnaam"}, {"---", nullptr},
         {"kanaal ", "actienr"}, {"---", nullptr}, nullptr, {}},
        {{"axis.dbf", "axis", Blocks::Single}, "Uitgang", "Groep", "Adres",
         {"", nullptr}, {"", "Printnumme"}, {"", "Naammodule"}, {"", "Functie"}, {"---", nullptr},
         {"", "EVENT"}, {"---", nullptr}, nullptr, {}},
        {{"toets.dbf", "toetsp", Blocks::Single}, "uitgang", "Groep", "adres",
         {"15", nullptr}, {"", "Printnumme"}, {"", "Naammodule"}, {"", "Functie"}, {"", "Flank"},
         {"schak ", "Schakelaar"}, {"reg ", "Register"}, nullptr, {}},
    };
    return s;
}

// A field's bytes as its text reads: blanks cut on the right, and on the left for numbers.
struct Bytes {
    const char* p;
    int n;
};
// Field length 5 holding "12   " gives the 2 bytes "12". For types other than C and M the leading
// blanks go too, so a numeric " 3" becomes "3". Character and memo fields keep their leading
// blanks.
inline Bytes trimmed(const char* p, const DbfFile::Field& f)
{
    int b = 0, e = f.length;
    const char* q = p + f.offset;
    // Trailing NUL bytes are cut as well as blanks, so a field padded with zeros compares equal to
    // one padded with spaces.
    while (e > b && (q[e - 1] == ' ' || q[e - 1] == '\0'))
        --e;
    if (f.type != 'C' && f.type != 'M')
        while (b < e && q[b] == ' ')
            ++b;
    return {q + b, e - b};
}
inline bool equals(const Bytes& a, const QByteArray& b)
{
    // The lengths are compared first, so memcmp only runs over two runs of equal length.
    return a.n == b.size() && std::memcmp(a.p, b.constData(), size_t(a.n)) == 0;
}

class Walker {
public:
    Walker(const SourceTable& source, std::shared_ptr<DbfFile> img) : table_(source), img_(std::move(img)) {}

    // Field indices; false with the missing field's name when the table lacks one.
    bool resolve(QString* missing)
    {
        // A null name counts as resolved, with index -1. This lets a prefix-only column or a
        // missing line-number field pass without an error.
        auto idx = [&](const char* name, int* out) {
            if (!name) {
                *out = -1;
                return true;
            }
            *out = img_->indexOf(QLatin1String(name));
            // The first name the table lacks is reported, and resolution stops there.
            if (*out < 0)
                *missing = QLatin1String(name);
            return *out >= 0;
        };
        // The order matters because row() reads partIdx_[0..6] in this same order: group, address,
        // module, function, flank, loc1, loc2.
        const Part* parts[] = {&table_.g, &table_.a, &table_.module, &table_.functie, &table_.flank, &table_.loc1, &table_.loc2};
        for (int i = 0; i < 7; ++i)
            if (!idx(parts[i]->field, &partIdx_[i]))
                return false;
        if (!idx(table_.naam, &naam_) || !idx(table_.groep, &groep_) || !idx(table_.adres, &adres_) ||
            !idx(table_.number, &number_))
            return false;
        for (const char* f : table_.identity) {
            int i = -1;
            if (!idx(f, &i))
                return false;
            identity_.push_back(i);
        }
        return true;
    }

    void run(const Target& target, std::vector<Row>& out, const std::function<void()>& progress)
    {
        const QByteArray naam = toCp1252(target.naam);
        const QByteArray groep = toCp1252(target.groep);
        const QByteArray adres = toCp1252(target.adres);
        const DbfFile::Field& fn = img_->field(naam_);
        const DbfFile::Field& fg = img_->field(groep_);
        const DbfFile::Field& fa = img_->field(adres_);
        live_.clear();
        // live_ maps a walk position to a physical record, skipping deleted records. Blocks
        // therefore join lines that are neighbours among the undeleted records.
        live_.reserve(size_t(img_->physicalCount()));
        for (int i = 0; i < img_->physicalCount(); ++i)
            if (!img_->isDeleted(i))
                live_.push_back(i);
        const int n = int(live_.size());
        for (int pos = 0; pos < n; ++pos) {
            const char* rec = img_->record(live_[size_t(pos)]);
            // The target's group, typed as decimal text such as "3", matches a numeric field
            // stored as "  3" because numeric fields are also trimmed on the left.
            if (!equals(trimmed(rec, fn), naam) || !equals(trimmed(rec, fg), groep) || !equals(trimmed(rec, fa), adres))
                continue;
            // A Single table, or a Switch hit outside registers 1..5, lists only the hit line.
            int first = pos, last = pos;
            if (table_.source.blocks != Blocks::Single) {
                // For a Switch table, registers 1..5 give {1,5} and any other number gives {0,0}.
                // A Logic table uses logicRange, so actienr 9 gives {6,12}.
                const auto [lo, hi] = range(pos);
                // lo == 0 means the hit lies outside every block.
                if (lo == 0) {
                    if (table_.source.blocks == Blocks::Logic)
                        continue;   // lines past the function blocks are not listed
                } else {
                    // The run of the same module's lines numbered upwards within the range.
                    while (first > 0 && sameBlock(first - 1, first, lo, hi))
                        --first;
                    while (last + 1 < n && sameBlock(last, last + 1, lo, hi))
                        ++last;
                }
            }
            for (int p = first; p <= last; ++p)
                out.push_back(row(p));
            out.push_back(separator());
            if (progress)
                progress();
            // The loop's ++pos then starts after the block. Other matching lines inside the block
            // are therefore not listed a second time.
            pos = last;   // the walk goes on after the block, never back to the hit
        }
    }

private:
    int number(int pos) const
    {
        const DbfFile::Field& f = img_->field(number_);
        // The line number is parsed straight from the raw field bytes of the record at this walk
        // position.
        return int(dbfvalue::toInteger(img_->record(live_[size_t(pos)]) + f.offset, f.length));
    }

    std::pair<int, int> range(int pos) const
    {
        const int nr = number(pos);
        if (table_.source.blocks == Blocks::Logic)
            return logicRange(nr);
        return nr >= 1 && nr <= 5 ? std::pair{1, 5} : std::pair{0, 0};
    }

    // Line b follows line a in one block: the same module, numbers rising within lo..hi.
    bool sameBlock(int a, int b, int lo, int hi) const
    {
        const int na = number(a), nb = number(b);
        if (na < lo || nb > hi || na >= nb)
            return false;
        const char* ra = img_->record(live_[size_t(a)]);
        const char* rb = img_->record(live_[size_t(b)]);
        // Each identity field is compared as trimmed bytes. A single difference ends the block.
        for (int i : identity_) {
            const DbfFile::Field& f = img_->field(i);
            const Bytes x = trimmed(ra, f), y = trimmed(rb, f);
            if (x.n != y.n || std::memcmp(x.p, y.p, size_t(x.n)) != 0)
                return false;
        }
        return true;
    }

    QString text(const char* rec, int i) const
    {
        const DbfFile::Field& f = img_->field(i);
        return dbfvalue::decode(rec + f.offset, f.length, f.type);
    }
    QString part(const char* rec, int k, const Part& p) const
    {
        // For example, prefix "schak " and a Schakelaar of 3 give "schak 3".
        QString s = QLatin1String(p.prefix);
        if (p.field)
            s += text(rec, partIdx_[k]);
        return s;
    }

    Row row(int pos) const
    {
        const char* rec = img_->record(live_[size_t(pos)]);
        Row r;
        r[Groep] = text(rec, groep_);
        r[Adres] = text(rec, adres_);
        r[Naam] = text(rec, naam_);
        r[G] = part(rec, 0, table_.g);
        r[A] = part(rec, 1, table_.a);
        r[Module] = part(rec, 2, table_.module);
        r[Functie] = part(rec, 3, table_.functie);
        r[Flank] = part(rec, 4, table_.flank);
        r[Oorsprong] = QLatin1String(table_.source.tag);
        r[Loc1] = part(rec, 5, table_.loc1);
        r[Loc2] = part(rec, 6, table_.loc2);
        // Recno is the 1-based physical record number. Deleted records are counted, so the number
        // points at the record in the file.
        r[Recno] = QString::number(live_[size_t(pos)] + 1);
        return r;
    }

    const SourceTable& table_;
    std::shared_ptr<DbfFile> img_;
    // Unused indices stay -1, the value idx stores for a null field name.
    int partIdx_[7] = {};
    int naam_ = -1, groep_ = -1, adres_ = -1, number_ = -1;
    std::vector<int> identity_;
    std::vector<int> live_;
};

} // namespace

const std::array<const char*, ColumnCount>& fieldNames()
{
    static const std::array<const char*, ColumnCount> names = {
        "Groep", "Adres", "Naam", "G", "A", "Module", "Functie", "Flank", "Oorsprong", "Loc1", "loc2", "Recno"};
    return names;
}

Row separator()
{
    Row r;
    // All twelve fields get 21 hyphens each.
    r.fill(QString(21, QLatin1Char('-')));
    return r;
}

bool isSeparator(const Row& row)
{
    // A row counts as a separator when its Groep text starts with three hyphens.
    return row[Groep].startsWith(QLatin1String("---"));
}

const std::vector<Source>& sources()
{
    // The list is built once, on the first call, from sourceTables in search order.
    static const std::vector<Source> s = [] {
        std::vector<Source> out;
        for (const SourceTable& src : sourceTables())
            out.push_back(src.source);
        return out;
    }();
    return s;
}

const TagInfo* tagInfo(const QString& tag)
{
    // The list is built once. The lookup is a linear match on the tag, and the pointer returned
    // refers to this static storage, so it stays valid for the rest of the run.
    static const std::vector<std::pair<QString, TagInfo>> infos = [] {
        std::vector<std::pair<QString, TagInfo>> out;
        for (const SourceTable& src : sourceTables())
            out.push_back({QLatin1String(src.source.tag),
                           TagInfo{src.source.file, src.source.blocks, src.naam, src.groep, src.adres, src.module.field,
                                   src.number, src.identity}});
        return out;
    }();
    for (const auto& [t, info] : infos)
        if (t == tag)
            return &info;
    return nullptr;
}

std::pair<int, int> logicRange(int actienr)
{
    // For example, 9 gives {6,12}, 20 gives {20,52}, and 0 or 53 gives {0,0}.
    if (actienr >= 1 && actienr <= 5)
        return {1, 5};
    if (actienr >= 6 && actienr <= 12)
        return {6, 12};
    if (actienr >= 13 && actienr <= 19)
        return {13, 19};
    if (actienr >= 20 && actienr <= 52)
        return {20, 52};
    return {0, 0};
}

Result search(const QString& folder, const Target& target, const std::function<void()>& progress)
{
    Result result;
    // An empty target name returns an empty result without opening any file.
    if (target.naam.isEmpty())
        return result;
    for (const SourceTable& table : sourceTables()) {
        // The file name is joined to the folder with a separator and passed through resolveCase
        // before the existence check.
        const QString path = resolveCase(withTrailingSep(folder) + QLatin1String(table.source.file));
        // A missing table still reports progress once, so every table ends with exactly one final
        // progress call whether it is present or not.
        if (!QFileInfo(path).isFile()) {
            if (progress)
                progress();
            continue;   // a project without this table
        }
        try {
            Walker w(table, DbfFile::open(path));
            QString missing;
            // A table lacking a field is named in damaged together with that field and is not
            // searched.
            if (!w.resolve(&missing))
                result.damaged << QStringLiteral("De tabel %1 mist het veld %2.").arg(path, missing);
            else
                w.run(target, result.rows, progress);
        } catch (const DbfError& e) {
            result.damaged << e.message();
        }
        if (progress)
            progress();
    }
    return result;
}

} // namespace vtl::addresssearch
