// Names from the address cache by group and address: the answers of a walk over the cache (the
// last matching row wins), kept right when the cache is filled again or rewritten in place.
#include "core/adrescache.h"
#include "core/shared.h"

#include <gtest/gtest.h>

using namespace vtl;

namespace {

void adrescacheTestFill(Shared& s, const QList<std::tuple<QString, int, int>>& rows)
{
    int n = 0;
    for (const auto& [naam, groep, adres] : rows) {
        AdresRij& r = s.adresgeheugen[size_t(++n)];
        r.naammodule = naam;
        r.groep = groep;
        r.adres = adres;
    }
    s.adresgeheugenaantal = n;
    adresgeheugenGewijzigd();
}

TEST(AdresCacheTest, AnswersAsAWalkOverTheCache)
{
    Shared::reset();
    Shared& s = shared();
    adrescacheTestFill(s, {{"Keuken", 2, 5}, {"Hal", 0, 0}, {"Keuken nieuw", 2, 5}, {"Buiten", 20, 5}, {"Zolder", 15, 255}});
    struct Case {
        int groep, adres;
        const char* naam;
    };
    const Case cases[] = {
        {2, 5, "Keuken nieuw"},   // the last matching row wins
        {0, 0, "Hal"},
        {15, 255, "Zolder"},
        {3, 5, ""},               // no row
        {20, 5, ""},              // a group no telegram carries
        {-1, 0, ""},
        {0, 256, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(adresNaam(s, c.groep, c.adres), QString::fromUtf8(c.naam)) << c.groep << "/" << c.adres;

    // Rows past the count are not looked at.
    s.adresgeheugenaantal = 2;
    EXPECT_EQ(adresNaam(s, 2, 5), QStringLiteral("Keuken"));
    EXPECT_EQ(adresNaam(s, 15, 255), QString());

    // Filled again with the same count: the new rows answer.
    adrescacheTestFill(s, {{"Garage", 1, 1}, {"Tuin", 2, 5}});
    EXPECT_EQ(adresNaam(s, 0, 0), QString());
    EXPECT_EQ(adresNaam(s, 1, 1), QStringLiteral("Garage"));
    EXPECT_EQ(adresNaam(s, 2, 5), QStringLiteral("Tuin"));

    // A row rewritten in place to another module is not answered for its old address; a name
    // changed in place is read as it is now.
    s.adresgeheugen[2].adres = 6;
    EXPECT_EQ(adresNaam(s, 2, 5), QString());
    s.adresgeheugen[1].naammodule = QStringLiteral("Garage links");
    EXPECT_EQ(adresNaam(s, 1, 1), QStringLiteral("Garage links"));

    // A fresh shared state starts from its own (empty) cache.
    Shared::reset();
    EXPECT_EQ(adresNaam(shared(), 1, 1), QString());
}

} // namespace
