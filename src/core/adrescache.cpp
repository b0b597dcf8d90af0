/*
 * Maps a group and address to a module name through one process-wide table rather than a walk over
 * Shared::adresgeheugen per lookup. adresNaam rebuilds that table lazily, on its next call, after
 * the table was marked invalid, was built for another Shared or was built at another row count.
 * adresgeheugenLaden refills the cache rows and then marks the table invalid. Cache rows start at
 * 1, so a slot holding 0 means no row.
 */
#include "core/adrescache.h"

#include "core/shared.h"
#include "dbf/table.h"

#include <algorithm>
#include <array>

namespace vtl {

namespace {

// There is a single instance, so it serves one Shared at a time; a lookup in another Shared
// rebuilds it.
struct AdresIndex {
    // Row (1..count) of the last cache row per group * 256 + address; 0 for none.
    std::array<quint16, 16 * 256> rij{};
    const Shared* voor = nullptr;
    int aantal = -1;
    // Starting invalid, with a count of -1, makes the first lookup build the table.
    bool geldig = false;

    void bouw(const Shared& s)
    {
        rij.fill(0);
        const int n = std::clamp(s.adresgeheugenaantal, 0, Shared::kCacheCapacity);
        for (int i = 1; i <= n; ++i) {
            const AdresRij& r = s.adresgeheugen[size_t(i)];
            // A group or address out of range is skipped, so every write stays inside the 4096
            // slots: group 2, address 10 goes to slot 2 * 256 + 10 = 522.
            if (r.groep >= 0 && r.groep < 16 && r.adres >= 0 && r.adres < 256)
                rij[size_t(r.groep * 256 + r.adres)] = quint16(i);   // a later row wins
        }
        voor = &s;
        aantal = s.adresgeheugenaantal;
        geldig = true;
    }
};

AdresIndex& index()
{
    static AdresIndex i;
    return i;
}

} // namespace

QString adresNaam(const Shared& s, int groep, int adres)
{
    if (groep < 0 || groep >= 16 || adres < 0 || adres >= 256)
        return {};
    AdresIndex& x = index();
    // A rebuild puts into each slot a row that holds that group and address, so the second pass
    // cannot miss in this way.
    for (int pass = 0; pass < 2; ++pass) {
        if (!x.geldig || x.voor != &s || x.aantal != s.adresgeheugenaantal)
            x.bouw(s);
        const int i = x.rij[size_t(groep * 256 + adres)];
        if (i == 0)
            return {};
        const AdresRij& r = s.adresgeheugen[size_t(i)];
        if (r.groep == groep && r.adres == adres)
            return r.naammodule;
        x.geldig = false;   // the row was rewritten in place: build again and look once more
    }
    return {};
}

void adresgeheugenGewijzigd()
{
    index().geldig = false;
}

int adresgeheugenLaden(Shared& s, const TTable& outputs)
{
    const FieldView naam = outputs.fieldView("Naammodule");
    const FieldView groep = outputs.fieldView("Groep");
    const FieldView adres = outputs.fieldView("Adres");
    int n = 0;
    int beyond = 0;
    // The records are counted in file order, so the records that find no room are the last ones.
    outputs.scanRecords([&](int, const char* rec) {
        if (adres.text(rec).trimmed().isEmpty() && groep.text(rec).trimmed().isEmpty())
            return;
        if (n == Shared::kCacheCapacity) {
            ++beyond;
            return;
        }
        // n is raised before use, so the first record lands in row 1.
        AdresRij& row = s.adresgeheugen[size_t(++n)];
        row.naammodule = naam.text(rec);
        row.groep = groep.integer(rec);
        row.adres = adres.integer(rec);
    });
    s.adresgeheugenaantal = n;
    adresgeheugenGewijzigd();
    return beyond;
}

} // namespace vtl
