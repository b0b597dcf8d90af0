#include "logic/block_locator.h"

#include "dbf/table.h"

namespace vtl::logic {

namespace {

int indexOf(const TTable& t, const char* name)
{
    const QString n = QString::fromLatin1(name);
    for (int i = 0; i < t.FieldCount(); ++i)
        if (t.fieldName(i).compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int numberAt(const TTable& t, int recno, int field)
{
    if (field < 0)
        return 0;
    bool ok = false;
    const int v = t.valueAtRecNo(recno, field).trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

int nextRecNo(const TTable& t, int recno)
{
    const int n = t.PhysicalCount();
    for (int r = recno + 1; r <= n; ++r)
        if (!t.isDeletedRecNo(r))
            return r;
    return 0;
}

int prevRecNo(const TTable& t, int recno)
{
    for (int r = recno - 1; r >= 1; --r)
        if (!t.isDeletedRecNo(r))
            return r;
    return 0;
}

BlockLocator::BlockLocator(TTable* table, QObject* parent) : QObject(parent), table_(table)
{
    connect(table, &TTable::opened, this, &BlockLocator::invalidate);
    connect(table, &TTable::closed, this, &BlockLocator::invalidate);
    connect(table, &TTable::recordPosted, this, [this](int recno) {
        if (!valid_)
            return;
        drop(recno);
        add(recno);
    });
    connect(table, &TTable::recordAppended, this, [this](int recno) {
        if (valid_)
            add(recno);
    });
    connect(table, &TTable::recordDeleted, this, [this](int recno) {
        if (valid_)
            drop(recno);
    });
}

bool BlockLocator::hostAt(int recno, int* groep, int* adres) const
{
    if (table_->isDeletedRecNo(recno))
        return false;
    *groep = numberAt(*table_, recno, fGroep_);
    *adres = numberAt(*table_, recno, fAdres_);
    return true;
}

void BlockLocator::drop(int recno)
{
    if (recno < 1 || size_t(recno) > keyOf_.size())
        return;
    const quint32 k = keyOf_[size_t(recno - 1)];
    if (k != kNone) {
        auto it = byHost_.find(k);
        if (it != byHost_.end()) {
            it->erase(recno);
            if (it->empty())
                byHost_.erase(it);
        }
        keyOf_[size_t(recno - 1)] = kNone;
    }
}

void BlockLocator::add(int recno)
{
    int g = 0, a = 0;
    if (recno < 1 || !hostAt(recno, &g, &a))
        return;
    if (size_t(recno) > keyOf_.size())
        keyOf_.resize(size_t(recno), kNone);
    const quint32 k = key(g, a);
    keyOf_[size_t(recno - 1)] = k;
    byHost_[k].insert(recno);
}

void BlockLocator::rebuild()
{
    byHost_.clear();
    keyOf_.clear();
    valid_ = false;
    if (!table_ || !table_->Active())
        return;
    fGroep_ = indexOf(*table_, "groep");
    fAdres_ = indexOf(*table_, "adres");
    fNaam_ = indexOf(*table_, "Naammodule");
    const int n = table_->PhysicalCount();
    keyOf_.assign(size_t(n), kNone);
    for (int r = 1; r <= n; ++r)
        add(r);
    valid_ = true;
}

int BlockLocator::firstLine(int groep, int adres, const QString* naam)
{
    if (!table_ || !table_->Active())
        return 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!valid_ || size_t(table_->PhysicalCount()) != keyOf_.size())
            rebuild();
        auto it = byHost_.constFind(key(groep, adres));
        if (it == byHost_.constEnd())
            return 0;
        bool stale = false;
        for (int r : *it) {
            int g = 0, a = 0;
            if (!hostAt(r, &g, &a) || g != groep || a != adres) {
                stale = true;
                break;
            }
            if (!naam || table_->valueAtRecNo(r, fNaam_) == *naam)
                return r;
        }
        if (!stale)
            return 0;
        valid_ = false;
    }
    return firstLineByWalk(*table_, groep, adres, naam);
}

int BlockLocator::line(int groep, int adres, const QString* naam, int actienr)
{
    const int first = firstLine(groep, adres, naam);
    if (!first)
        return 0;
    const LineFields f(*table_);
    const auto start = readLine(*table_, f, first);
    for (int r = first; r; r = nextRecNo(*table_, r)) {
        const auto l = readLine(*table_, f, r);
        if (!l || !l->sameHost(*start))
            return 0;
        if (l->actienr == actienr)
            return r;
    }
    return 0;
}

std::vector<int> BlockLocator::hostLines(int groep, int adres, const QString& naam)
{
    std::vector<int> out;
    if (!table_ || !table_->Active())
        return out;
    const QString g = QString::number(groep), a = QString::number(adres);
    for (int attempt = 0; attempt < 2; ++attempt) {
        out.clear();
        if (!valid_ || size_t(table_->PhysicalCount()) != keyOf_.size())
            rebuild();
        auto it = byHost_.constFind(key(groep, adres));
        if (it == byHost_.constEnd())
            return out;
        bool stale = false;
        for (int r : *it) {
            int rg = 0, ra = 0;
            if (!hostAt(r, &rg, &ra) || rg != groep || ra != adres) {
                stale = true;
                break;
            }
            if (table_->valueAtRecNo(r, fNaam_) == naam && table_->valueAtRecNo(r, fGroep_).trimmed() == g
                && table_->valueAtRecNo(r, fAdres_).trimmed() == a)
                out.push_back(r);
        }
        if (!stale)
            return out;
        valid_ = false;
    }
    return out;
}

int BlockLocator::firstLineByWalk(const TTable& t, int groep, int adres, const QString* naam)
{
    if (!t.Active())
        return 0;
    const int fg = indexOf(t, "groep"), fa = indexOf(t, "adres"), fn = indexOf(t, "Naammodule");
    const int n = t.PhysicalCount();
    for (int r = 1; r <= n; ++r) {
        if (t.isDeletedRecNo(r))
            continue;
        if (numberAt(t, r, fg) == groep && numberAt(t, r, fa) == adres
            && (!naam || t.valueAtRecNo(r, fn) == *naam))
            return r;
    }
    return 0;
}

std::vector<Line> blockRun(const TTable& t, int first, int count)
{
    std::vector<Line> out;
    const LineFields f(t);
    for (int r = first; r && int(out.size()) < count; r = nextRecNo(t, r)) {
        auto l = readLine(t, f, r);
        if (!l)
            break;
        if (!out.empty() && (!l->sameHost(out.front()) || l->actienr != out.back().actienr + 1))
            break;
        out.push_back(*l);
    }
    return out;
}

} // namespace vtl::logic
