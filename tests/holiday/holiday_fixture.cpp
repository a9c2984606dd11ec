/*
 * Fills the test database for holiday licence tests with eight SICIL holders, three ISTUR types,
 * two MAHALLE rows, three CADDE rows, nine ISACMA licences and fifteen TATIL rows. For each KAYNO
 * it records in holderOf, neighbourhoodOf and typeOf the values the tests expect, using empty
 * QVariants where the referenced row is absent. When candidatesAfterTheRows is set, the two kept
 * tables are dropped before any insert and created once all rows exist. makeCandidates then checks
 * that both were filled.
 */
#include "holiday_fixture.h"

#include <db/kept_tables.h>
#include <db/statements.h>

namespace tests {

void HolidayFixture::SetUp() {
    DatabaseTest::SetUp();
    // Dropping happens before any insert so that every row is written while the kept tables are
    // absent; they are made again at the end of SetUp.
    if (candidatesAfterTheRows) dropCandidates();
    struct Holder {
        int sicil;
        const char *adi, *soyadi;
    };
    // The holders cover names that differ only in case (1 and 3), an underscore and a percent
    // sign, a surname that prefixes another (KOÇ and KOÇAK) and a one-letter surname.
    const Holder holders[] = {
        {1, "İPEK", "ÇAĞLAR"}, {2, "IŞIK", "ŞAHİN"},    {3, "ipek", "çağlar"}, {4, "AL_İ", "KOÇ"},
        {5, "ALİ", "KOÇ"},     {6, "%50 ÜMİT", "İNCE"}, {7, "ALİ", "KOÇAK"},   {8, "ÖMER", "Ü"},
    };
    // Mirrors the inserted names so the expected holder of each licence can be looked up by SICIL
    // number.
    std::map<int, std::pair<QVariant, QVariant>> names;
    for (const Holder& h : holders) {
        sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (?,'G',?,?)"),
            {h.sicil, QString::fromUtf8(h.adi), QString::fromUtf8(h.soyadi)});
        names[h.sicil] = {QString::fromUtf8(h.adi), QString::fromUtf8(h.soyadi)};
    }
    sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (1,'BAKKAL')"));
    sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (2,'ÇAYEVİ')"));
    sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (3,'İMALATHANE')"));
    sql(QStringLiteral("INSERT INTO MAHALLE (TUR,MKOD,MAHALLE) VALUES ('3',1,'ÇAMLIK')"));
    sql(QStringLiteral("INSERT INTO MAHALLE (TUR,MKOD,MAHALLE) VALUES ('3',2,'İSTİKLAL')"));
    sql(QStringLiteral("INSERT INTO CADDE (TUR,CKOD,MKOD,CADDE) VALUES ('3',11,1,'GÜL')"));
    sql(QStringLiteral("INSERT INTO CADDE (TUR,CKOD,MKOD,CADDE) VALUES ('3',12,1,'ŞEBOY')"));
    // The street name GÜL exists under both MKOD 1 and MKOD 2 with different CKOD values.
    sql(QStringLiteral("INSERT INTO CADDE (TUR,CKOD,MKOD,CADDE) VALUES ('3',21,2,'GÜL')"));
    const std::map<int, QString> neighbourhoods = {{1, QStringLiteral("ÇAMLIK")},
                                                   {2, QStringLiteral("İSTİKLAL")}};
    const std::map<int, QString> types = {
        {1, QStringLiteral("BAKKAL")}, {2, QStringLiteral("ÇAYEVİ")}, {3, QStringLiteral("İMALATHANE")}};
    // KAYNO, holder (99: no row), type (9: no row), neighbourhood (7: no row), street, name, state
    struct Licence {
        int kayno, holder, type, mkod, ckod;
        const char* unvani;
        const char* durum;
    };
    // KAYNO 3 points at holder 99, which has no SICIL row. KAYNO 5 uses type 9 and MKOD 7, neither
    // of which has a row. A CKOD of 0 means no street, and KAYNO 4 has no DURUM.
    const Licence licences[] = {
        {1, 1, 1, 1, 11, "ÇAĞLAR BAKKAL", "A"},
        {2, 2, 2, 2, 21, "IŞIK ÇAYEVİ", "K"},
        {3, 99, 1, 1, 12, "SAHİPSİZ %50", "A"},
        {4, 3, 3, 1, 0, "ipek imalat", nullptr},
        {5, 4, 9, 7, 0, "AL_İ BAKKAL", "A"},
        {6, 5, 1, 2, 21, "ALİ BAKKAL", "A"},
        {7, 6, 2, 1, 11, "ÜMİT ÇAY", "K"},
        {8, 7, 3, 2, 0, "ıhlamur evi", "A"},
        {9, 8, 1, 1, 12, "Ü", "A"},
    };
    for (const Licence& l : licences) {
        sql(QStringLiteral("INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,MKOD,CKOD,UNVANI,DURUM) "
                           "VALUES (?,'1',?,'2026',?,?,?,?,?,?)"),
            {l.kayno, l.kayno, l.holder, l.type, l.mkod, l.ckod ? QVariant(l.ckod) : QVariant(),
             QString::fromUtf8(l.unvani), l.durum ? QVariant(QLatin1String(l.durum)) : QVariant()});
        // count is checked before names[] so a missing holder inserts nothing into names; it is
        // recorded as a pair of null QVariants instead.
        holderOf[l.kayno] = names.count(l.holder) ? names[l.holder] : std::make_pair(QVariant(), QVariant());
        neighbourhoodOf[l.kayno] =
            neighbourhoods.count(l.mkod) ? QVariant(neighbourhoods.at(l.mkod)) : QVariant();
        typeOf[l.kayno] = types.count(l.type) ? QVariant(types.at(l.type)) : QVariant();
    }
    // KAYNO 40 has no licence row any more.
    holderOf[40] = {};
    neighbourhoodOf[40] = {};
    typeOf[40] = {};
    // Dates fall from 2024 to 2027 and include the first and last days of years. TNO 14 has a
    // default QDate, which addHoliday stores as NULL. KAYNO 40, used by TNO 5 and 13, has no
    // ISACMA row.
    const struct {
        int tno, sno, kayno;
        QDate tarih;
    } holidays[] = {
        {1, 1, 1, {2024, 1, 1}},    {2, 2, 2, {2024, 12, 31}},
        {3, 1, 1, {2025, 1, 1}},    {4, 2, 3, {2025, 6, 15}},
        {5, 3, 40, {2025, 12, 31}}, {6, 1, 4, {2026, 1, 1}},
        {7, 2, 5, {2026, 2, 10}},   {8, 3, 6, {2026, 3, 1}},
        {9, 4, 7, {2026, 4, 2}},    {10, 5, 8, {2026, 12, 31}},
        {11, 6, 9, {2026, 7, 7}},   {12, 7, 1, {2026, 8, 8}},
        {13, 8, 40, {2026, 9, 9}},  {14, 9, 2, {}},
        {15, 1, 6, {2027, 1, 1}},
    };
    for (const auto& h : holidays)
        addHoliday(h.tno, h.sno, h.kayno, h.tarih);
    if (candidatesAfterTheRows) makeCandidates();
}

void HolidayFixture::addHoliday(int tno, int sno, int kayno, const QDate& tarih) {
    // An invalid date is bound as a null QVariant typed as QDate, so the column receives a typed
    // NULL instead of a date value.
    sql(QStringLiteral("INSERT INTO TATIL (TNO,SNO,KAYNO,TARIH) VALUES (?,?,?,?)"),
        {tno, sno, kayno, tarih.isValid() ? QVariant(tarih) : QVariant(QMetaType(QMetaType::QDate))});
}

void dropHolidayCandidates(const db::Connection& c) {
    // A free function taking a connection, so it can be called without a HolidayFixture; only the
    // holiday candidates table is dropped here.
    dropKeptTable(c, QLatin1String(db::kHolidayCandidates));
}

void HolidayFixture::dropCandidates() {
    // Drops the holiday candidates table and also the kept holder numbers table, so both are
    // absent while the fixture rows are inserted.
    dropHolidayCandidates(*connection);
    dropKeptTable(*connection, QLatin1String(db::kHolderNumbers));
}

void HolidayFixture::makeCandidates() {
    // The same list names the tables to create and serves as the expected filled list, so the
    // check requires both tables, in this order.
    const QStringList kept = {QLatin1String(db::kHolidayCandidates), QLatin1String(db::kHolderNumbers)};
    const db::KeptTablesResult made =
        db::createKeptTables(*connection, {}, {db::keptTable(kept[0]), db::keptTable(kept[1])});
    EXPECT_EQ(made.filled, kept);
}

} // namespace tests
