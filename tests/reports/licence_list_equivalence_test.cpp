// The list and the picker run their statements in a rewritten form (index orders, STARTING WITH,
// inner joins, plans). Each combination of filters, sort and search below runs both the office's
// statement, written out here line by line, and the run form on the same small database, and
// requires the same rows in the same order: equal sort keys row by row, and the same rows
// (all columns) within each run of equal keys, where the office's order leaves the order open.
#include <reports/licence_list.h>
#include <reports/licence_list_statement.h>
#include <support/database_fixture.h>
#include <support/same_rows.h>

#include <db/db_error.h>
#include <db/kept_tables.h>
#include <db/statements.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <functional>
#include <map>

namespace tests {
namespace {

using reports::LicenceListFilter;
using reports::LicenceSort;

// The office's list statement as its lines stand.
reports::Statement officeList(const LicenceListFilter& f) {
    QStringList lines = {
        QStringLiteral(
            "SELECT "
            "I.KAYNO,I.SNO,I.TEKSICNO,S.ADI,S.SOYADI,S.BABA,M.MAHALLE,C.CADDE,T.ISTUR,VERTAR,UNVANI,I.TUR,"
            "S.KURUM,I.DURUM FROM ISACMA I"),
        QStringLiteral("LEFT JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)"),
        QStringLiteral("LEFT JOIN ISTUR T ON(T.ISKOD=I.ISKOD)"),
        QStringLiteral("LEFT JOIN MAHALLE M ON(M.MKOD=I.MKOD AND M.TUR='3')"),
        QStringLiteral("LEFT JOIN CADDE C ON(C.CKOD=I.CKOD AND C.TUR='3' AND C.MKOD=I.MKOD)"),
    };
    QString where;
    QVariantList values;
    const auto add = [&](const QString& condition, const QVariant& value) {
        where += where.isEmpty() ? QStringLiteral("WHERE ") + condition : QStringLiteral(" AND ") + condition;
        values << value;
    };
    if (f.MK) add(QStringLiteral("I.MKOD=:MK"), *f.MK);
    if (f.CK) add(QStringLiteral("I.CKOD=:CK"), *f.CK);
    if (f.GK) add(QStringLiteral("I.ISKOD=:GK"), *f.GK);
    if (!f.year.isEmpty()) add(QStringLiteral("I.YIL=:YL"), f.year);
    if (!f.DD.isEmpty()) add(QStringLiteral("DURUM=:DD"), f.DD);
    if (!f.search.isEmpty())
        add(f.searchByName ? QStringLiteral("S.ADI||' '||S.SOYADI LIKE :ADS")
                           : QStringLiteral("UNVANI LIKE :ADS"),
            f.search + QLatin1Char('%'));
    if (!where.isEmpty()) lines << where;
    const char* const orders[] = {"ORDER BY I.YIL,I.SNO DESC", "ORDER BY T.ISTUR", "ORDER BY ADI,SOYADI",
                                  "ORDER BY MAHALLE", "ORDER BY I.UNVANI"};
    lines << QLatin1String(orders[int(f.sort)]);
    return {lines.join(QLatin1Char('\n')), values};
}

// The office's picker statement; it has no order line.
reports::Statement officePicker(const QString& name, std::optional<int> GK, const QString& year) {
    QStringList lines = {
        QStringLiteral("SELECT I.KAYNO,I.SNO,I.TEKSICNO,S.ADI||' '||S.SOYADI "
                       "ADSOY,T.ISTUR,VERTAR,UNVANI,I.TUR FROM ISACMA I"),
        QStringLiteral("LEFT JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)"),
        QStringLiteral("LEFT JOIN ISTUR T ON(T.ISKOD=I.ISKOD)"),
    };
    QString where;
    QVariantList values;
    const auto add = [&](const QString& condition, const QVariant& value) {
        where += where.isEmpty() ? QStringLiteral("WHERE ") + condition : QStringLiteral(" AND ") + condition;
        values << value;
    };
    if (!name.isEmpty()) add(QStringLiteral("S.ADI||' '||S.SOYADI=:AD"), name);
    if (GK) add(QStringLiteral("I.ISKOD=:GK"), *GK);
    if (!year.isEmpty()) add(QStringLiteral("I.YIL=:YL"), year);
    if (!where.isEmpty()) lines << where;
    return {lines.join(QLatin1Char('\n')), values};
}

// Holders with Turkish letters (dotted and dotless I in both cases, a name in small letters), a
// company without a first name, wildcard characters in names; licences of three years, one
// without a year, several without a holder row, one of a type and one of a neighbourhood that
// have no row, equal workplace names, types and neighbourhoods (ties of the office's order).
class ListEquivalence : public DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (holderNumbersAfterTheRows) dropKeptTable(*connection, QLatin1String(db::kHolderNumbers));
        const char* const holders[][4] = {
            {"1", "G", "İPEK", "ÇAĞLAR"},  {"2", "G", "IŞIK", "ŞAHİN"},    {"3", "G", "ipek", "çağlar"},
            {"4", "G", "ŞÜKRÜ", "ÖZTÜRK"}, {"5", "G", "İSMAİL", "IŞIK"},   {"6", "G", "AL_İ", "KOÇ"},
            {"7", "G", "ALİ", "KOÇ"},      {"8", "G", "%50 ÜMİT", "İNCE"}, {"9", "G", "ĞÜLŞEN", "ÇELİK"},
            {"10", "G", "ÖMER", "Ü"},      {"11", "G", "ÇAĞRI", "DEMİR"},  {"12", "G", "ALİ", "KOÇAK"},
            {"13", "G", "ALI", "KOÇ"},     {"14", "G", "İPEK", "ÇAĞLAR"},
        };
        for (const auto& h : holders)
            sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (?,?,?,?)"),
                {QString::fromUtf8(h[0]).toInt(), QString::fromUtf8(h[1]), QString::fromUtf8(h[2]),
                 QString::fromUtf8(h[3])});
        sql(QStringLiteral(
            "INSERT INTO SICIL (TEKSICNO,TUR,SOYADI,KURUM) VALUES (20,'T','YILDIZ','YILDIZ TİCARET LTD.')"));
        sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (1,'BAKKAL')"));
        sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (2,'ÇAYEVİ')"));
        sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (3,'İMALATHANE')"));
        sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (4,'ıhlamurcu')"));
        // A type without a name (sorts with the licences of no type), and one past the missing
        // code 9 so that 9 lies between two codes.
        sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (5,NULL)"));
        sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (12,'ZÜCCACİYE')"));
        sql(QStringLiteral("INSERT INTO MAHALLE (TUR,MKOD,MAHALLE) VALUES ('3',1,'ÇAMLIK')"));
        sql(QStringLiteral("INSERT INTO MAHALLE (TUR,MKOD,MAHALLE) VALUES ('3',2,'İSTİKLAL')"));
        sql(QStringLiteral("INSERT INTO MAHALLE (TUR,MKOD,MAHALLE) VALUES ('3',3,'ISPARTAKULE')"));
        // The missing neighbourhood 7 lies between two codes and is one of another system.
        sql(QStringLiteral("INSERT INTO MAHALLE (TUR,MKOD,MAHALLE) VALUES ('3',9,'ZEYTİNLİK')"));
        sql(QStringLiteral("INSERT INTO MAHALLE (TUR,MKOD,MAHALLE) VALUES ('5',7,'BAŞKA SİSTEM')"));
        sql(QStringLiteral("INSERT INTO CADDE (TUR,CKOD,MKOD,CADDE) VALUES ('3',11,1,'GÜL')"));
        sql(QStringLiteral("INSERT INTO CADDE (TUR,CKOD,MKOD,CADDE) VALUES ('3',12,1,'ŞEBOY')"));
        sql(QStringLiteral("INSERT INTO CADDE (TUR,CKOD,MKOD,CADDE) VALUES ('3',21,2,'GÜL')"));
        // KAYNO, SNO, YIL, holder (99/98: no row), type (9: no row), neighbourhood (7: no row, 0: none),
        // street, name, state
        struct Licence {
            int kayno, sno;
            const char* yil;
            int holder, type, mkod, ckod;
            const char* unvani;
            const char* durum;
        };
        const Licence licences[] = {
            {1, 1, "2024", 1, 1, 1, 11, "ÇAĞLAR BAKKAL", "A"},
            {2, 2, "2024", 2, 2, 2, 21, "IŞIK ÇAYEVİ", "K"},
            {3, 3, "2024", 99, 1, 3, 0, "SAHİPSİZ BAKKAL", nullptr},
            {4, 1, "2025", 3, 3, 1, 12, "ipek imalat", "A"},
            {5, 2, "2025", 4, 4, 2, 0, "%100 ÖZTÜRK", "A"},
            {6, 3, "2025", 5, 2, 7, 0, "İSMAİL_ÇAY", "K"},
            {7, 4, "2025", 98, 9, 1, 11, "ŞAHİN ÇAYEVİ", "A"},
            {8, 1, "2026", 6, 1, 1, 11, "ALİ BAKKAL", "A"},
            {9, 2, "2026", 7, 1, 1, 12, "ALİ BAKKAL", "K"},
            {10, 3, "2026", 8, 2, 2, 21, "ÜMİT ÇAY OCAĞI", "A"},
            {11, 4, "2026", 9, 3, 3, 0, "ĞÜLŞEN İMALAT", nullptr},
            {12, 5, "2026", 99, 4, 2, 0, "ıhlamur evi", "A"},
            {13, 6, "2026", 10, 9, 7, 0, "Ü", "A"},
            {14, 7, "2026", 11, 2, 1, 12, "ÇAĞRI ÇAY", "A"},
            {15, 8, "2026", 20, 1, 2, 21, "YILDIZ TİCARET", "K"},
            {16, 9, "2026", 12, 1, 3, 0, "koçak bakkal", "A"},
            {17, 10, "2026", 13, 3, 1, 11, "ALI_IMALAT", "A"},
            {18, 11, "2026", 14, 4, 1, 12, "İPEK ÇAĞLAR", "A"},
            {19, 12, "2026", 98, 1, 2, 21, "SAHİPSİZ %50", "A"},
            {20, 1, nullptr, 2, 1, 1, 11, "YILSIZ BAKKAL", "A"},
            {21, 2, nullptr, 99, 2, 2, 0, "YILSIZ ÇAY", "A"},
            {22, 13, "2026", 1, 5, 0, 0, "MAHALLESİZ ÇAY", "A"},
        };
        for (const Licence& l : licences) {
            sql(QStringLiteral(
                    "INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,MKOD,CKOD,UNVANI,DURUM,VERTAR) "
                    "VALUES (?,'1',?,?,?,?,?,?,?,?,?)"),
                {l.kayno, l.sno, l.yil ? QVariant(QLatin1String(l.yil)) : QVariant(), l.holder, l.type,
                 l.mkod ? QVariant(l.mkod) : QVariant(), l.ckod ? QVariant(l.ckod) : QVariant(),
                 QString::fromUtf8(l.unvani), l.durum ? QVariant(QLatin1String(l.durum)) : QVariant(),
                 QDate(2026, 1, l.kayno)});
            years[l.kayno] = l.yil ? QVariant(QLatin1String(l.yil)) : QVariant();
        }
        if (holderNumbersAfterTheRows) {
            EXPECT_EQ(
                db::createKeptTables(*connection, {}, {db::keptTable(QLatin1String(db::kHolderNumbers))})
                    .filled,
                QStringList{db::kHolderNumbers});
        }
    }

    // Set by a test class's constructor: the fixture's rows are written while the database lacks
    // the kept holder numbers, which are made and filled afterwards, as "İndex Kontrol" does on an
    // upgraded database.
    bool holderNumbersAfterTheRows = false;

    // Every filter of the table below with every sort: the office's statement and each run form.
    void expectEveryFilterSame();

    std::vector<Row> run(const reports::Statement& s) { return rowsOf(*connection, s.text, s.values); }

    // The sort key of a row of the list statement in the office's order.
    Row key(LicenceSort sort, const Row& r) const {
        switch (sort) {
        case LicenceSort::Number:
            return {shown(years.at(r[0].toInt())), r[1]};
        case LicenceSort::Type:
            return {r[8]};
        case LicenceSort::Name:
            return {r[3], r[4]};
        case LicenceSort::Neighbourhood:
            return {r[6]};
        case LicenceSort::WorkplaceName:
            return {r[10]};
        }
        return {};
    }

    std::map<int, QVariant> years;
};

// The same, the kept holder numbers filled after the licences without a holder were written.
class ListEquivalenceFilled : public ListEquivalence {
  protected:
    ListEquivalenceFilled() { holderNumbersAfterTheRows = true; }
};

struct Filters {
    const char* name;
    std::function<void(LicenceListFilter&)> set;
    int expectedRows; // with every sort: shows the case selects what it means to
};

const Filters kFilters[] = {
    {"none", [](LicenceListFilter&) {}, 22},
    {"newest_year", [](LicenceListFilter& f) { f.year = QStringLiteral("2026"); }, 13},
    {"older_year_and_type",
     [](LicenceListFilter& f) {
         f.year = QStringLiteral("2025");
         f.GK = 2;
     },
     1},
    {"year_and_closed",
     [](LicenceListFilter& f) {
         f.year = QStringLiteral("2026");
         f.DD = QStringLiteral("K");
     },
     2},
    {"year_and_open",
     [](LicenceListFilter& f) {
         f.year = QStringLiteral("2026");
         f.DD = QStringLiteral("A");
     },
     10},
    {"neighbourhood_and_street",
     [](LicenceListFilter& f) {
         f.MK = 1;
         f.CK = 11;
     },
     5},
    {"neighbourhood_year_type",
     [](LicenceListFilter& f) {
         f.MK = 1;
         f.year = QStringLiteral("2026");
         f.GK = 1;
     },
     2},
    {"year_and_holder_search",
     [](LicenceListFilter& f) {
         f.year = QStringLiteral("2026");
         f.search = QStringLiteral("AL");
     },
     4},
    {"holder_search_dotted_capital_i", [](LicenceListFilter& f) { f.search = QStringLiteral("İP"); }, 3},
    {"holder_search_small_letters", [](LicenceListFilter& f) { f.search = QStringLiteral("ipek ç"); }, 1},
    {"holder_search_dotless_i", [](LicenceListFilter& f) { f.search = QStringLiteral("IŞ"); }, 2},
    {"holder_search_underscore_wildcard", [](LicenceListFilter& f) { f.search = QStringLiteral("AL_"); }, 4},
    {"holder_search_percent_wildcard", [](LicenceListFilter& f) { f.search = QStringLiteral("%Ç"); }, 9},
    {"holder_search_percent_in_name", [](LicenceListFilter& f) { f.search = QStringLiteral("%50"); }, 1},
    {"holder_search_full_name", [](LicenceListFilter& f) { f.search = QStringLiteral("ALİ KOÇ"); }, 2},
    {"holder_search_nothing", [](LicenceListFilter& f) { f.search = QStringLiteral("ZZ"); }, 0},
    {"year_and_workplace_search",
     [](LicenceListFilter& f) {
         f.year = QStringLiteral("2026");
         f.search = QStringLiteral("ALİ");
         f.searchByName = false;
     },
     2},
    {"workplace_search_turkish",
     [](LicenceListFilter& f) {
         f.search = QStringLiteral("ÇA");
         f.searchByName = false;
     },
     2},
    {"workplace_search_small_dotless",
     [](LicenceListFilter& f) {
         f.search = QStringLiteral("ıh");
         f.searchByName = false;
     },
     1},
    {"workplace_search_percent_wildcard",
     [](LicenceListFilter& f) {
         f.search = QStringLiteral("%BAKKAL");
         f.searchByName = false;
     },
     5},
    {"workplace_search_literal_percent",
     [](LicenceListFilter& f) {
         f.search = QStringLiteral("%1");
         f.searchByName = false;
     },
     1},
    {"workplace_search_underscore",
     [](LicenceListFilter& f) {
         f.search = QStringLiteral("ALI_");
         f.searchByName = false;
     },
     1},
    {"workplace_search_without_holder",
     [](LicenceListFilter& f) {
         f.year = QStringLiteral("2026");
         f.search = QStringLiteral("SAH");
         f.searchByName = false;
     },
     1},
    {"every_filter",
     [](LicenceListFilter& f) {
         f.MK = 2;
         f.CK = 21;
         f.GK = 2;
         f.year = QStringLiteral("2026");
         f.DD = QStringLiteral("A");
         f.search = QStringLiteral("%");
     },
     1},
};

// One database for the whole table: every combination only reads.
void ListEquivalence::expectEveryFilterSame() {
    const char* const sorts[] = {"number", "type", "name", "neighbourhood", "workplace_name"};
    for (const Filters& filters : kFilters) {
        for (LicenceSort sort : {LicenceSort::Number, LicenceSort::Type, LicenceSort::Name,
                                 LicenceSort::Neighbourhood, LicenceSort::WorkplaceName}) {
            LicenceListFilter f;
            filters.set(f);
            f.sort = sort;
            const reports::Statement office = officeList(f);
            const std::vector<Row> expected = run(office);
            EXPECT_EQ(int(expected.size()), filters.expectedRows)
                << filters.name << ": the fixture as the case means it";
            // The walk in parts where the order has one, with the codes read as the list reads them.
            const reports::ListWalk walk = reports::listWalk(f);
            const reports::ListWalkCodes codes = reports::readListWalkCodes(*context, walk);
            EXPECT_EQ(codes.holderNumbersKept, walk == reports::ListWalk::Holders);
            // Form 3: the holder walk of a database without the kept holder numbers.
            reports::ListWalkCodes probed = codes;
            probed.holderNumbersKept = false;
            for (int form : {0, 1, 2, 3}) {
                const bool planned = form > 0;
                const bool walked = form >= 2 && walk != reports::ListWalk::None;
                if (form >= 2 && !walked) continue;
                if (form == 3 && walk != reports::ListWalk::Holders) continue;
                const reports::Statement rewritten =
                    walked ? reports::licenceListQuery(f, true, form == 3 ? &probed : &codes)
                           : reports::licenceListQuery(f, planned);
                const std::string what =
                    std::string(filters.name) + " / " + sorts[int(sort)] + (planned ? " / planned" : "") +
                    (walked ? " / walked" : "") + (form == 3 ? " / probed" : "") + "\n" +
                    (office.text + QStringLiteral("\n-- run form:\n") + rewritten.text).toStdString();
                expectSameOrder(
                    expected, run(rewritten), [&](const Row& r) { return key(sort, r); }, what);
            }
        }
    }
}

TEST_F(ListEquivalence, RunFormReturnsTheOfficeStatementsRowsInItsOrder) {
    expectEveryFilterSame();
}

TEST_F(ListEquivalenceFilled, RunFormReturnsTheOfficeStatementsRowsInItsOrder) {
    expectEveryFilterSame();
}

// The kept holder numbers follow every way a licence comes to have no holder row, one step after
// the other on the fixture: after each step the licences without a holder row are those the step
// means, and the walked name order, as the list reads it, returns the office statement's rows in
// its order.
TEST_F(ListEquivalence, NameOrderFindsEveryLicenceWithoutAHolder) {
    const auto without = [&] {
        QList<int> kaynos;
        QSqlQuery q =
            db::run(*connection, QStringLiteral("SELECT KAYNO FROM ISACMA I WHERE NOT EXISTS(SELECT 1 "
                                                "FROM SICIL S WHERE S.TEKSICNO=I.TEKSICNO) ORDER BY KAYNO"));
        while (q.next())
            kaynos << q.value(0).toInt();
        return kaynos;
    };
    const auto licence = [&](db::Connection& c, int kayno, const QVariant& holder) {
        db::run(c,
                QStringLiteral("INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,MKOD,UNVANI,DURUM) "
                               "VALUES (?,'1',?,'2026',?,1,1,'YENİ','A')"),
                {kayno, 100 + kayno, holder});
        years[kayno] = QStringLiteral("2026");
    };
    const struct {
        const char* name;
        std::function<void()> step;
        QList<int> withoutHolder;
    } steps[] = {
        {"as the fixture saved them", [] {}, {3, 7, 12, 19, 21}},
        {"a holder deleted after its licences were saved",
         [&] { sql(QStringLiteral("DELETE FROM SICIL WHERE TEKSICNO=7")); },
         {3, 7, 9, 12, 19, 21}},
        {"a licence saved for a number no holder has",
         [&] { licence(*connection, 23, 97); },
         {3, 7, 9, 12, 19, 21, 23}},
        {"a holder renumbered",
         [&] { sql(QStringLiteral("UPDATE SICIL SET TEKSICNO=30 WHERE TEKSICNO=9")); },
         {3, 7, 9, 11, 12, 19, 21, 23}},
        {"a licence moved to a number no holder has",
         [&] { sql(QStringLiteral("UPDATE ISACMA SET TEKSICNO=96 WHERE KAYNO=1")); },
         {1, 3, 7, 9, 11, 12, 19, 21, 23}},
        {"a number whose holder exists again",
         [&] {
             sql(QStringLiteral(
                 "INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (98,'G','DÖNEN','ÇAĞLAR')"));
         },
         {1, 3, 9, 11, 12, 21, 23}},
        {"numbers kept more than once, and one no licence carries",
         [&] {
             for (int number : {99, 99, 96, 12345})
                 sql(QStringLiteral("INSERT INTO SICILKOPUK (TEKSICNO) VALUES (?)"), {number});
         },
         {1, 3, 9, 11, 12, 21, 23}},
        {"filled anew by \"İndex Kontrol\"",
         [&] {
             EXPECT_TRUE(
                 db::createKeptTables(*connection, {}, {db::keptTable(QLatin1String(db::kHolderNumbers))})
                     .failed.isEmpty());
         },
         {1, 3, 9, 11, 12, 21, 23}},
        {"a licence saved for a holder another workstation deletes at the same moment",
         [&] {
             auto saving = std::make_unique<db::Connection>(QStringLiteral("saving"));
             auto deleting = std::make_unique<db::Connection>(QStringLiteral("deleting"));
             saving->open(ownDatabaseParams(dbPath));
             deleting->open(ownDatabaseParams(dbPath));
             saving->begin();
             deleting->begin();
             licence(*saving, 24, 4);
             db::run(*deleting, QStringLiteral("DELETE FROM SICIL WHERE TEKSICNO=4"));
             saving->commit();
             deleting->commit();
         },
         {1, 3, 5, 9, 11, 12, 21, 23, 24}},
        {"a licence without a holder number, in a database whose column allows it",
         [&] {
             sql(QStringLiteral("ALTER TABLE ISACMA ALTER TEKSICNO DROP NOT NULL"));
             licence(*connection, 25, {});
         },
         {1, 3, 5, 9, 11, 12, 21, 23, 24, 25}},
    };
    const std::vector<std::function<void(LicenceListFilter&)>> filters = {
        [](LicenceListFilter&) {},
        [](LicenceListFilter& f) { f.year = QStringLiteral("2026"); },
        [](LicenceListFilter& f) {
            f.year = QStringLiteral("2026");
            f.DD = QStringLiteral("A");
        },
        [](LicenceListFilter& f) { f.search = QStringLiteral("%"); },
        [](LicenceListFilter& f) {
            f.search = QStringLiteral("YEN");
            f.searchByName = false;
        },
    };
    for (const auto& s : steps) {
        s.step();
        EXPECT_EQ(without(), s.withoutHolder) << s.name << ": the step as it means it";
        for (const auto& set : filters) {
            LicenceListFilter f;
            set(f);
            f.sort = LicenceSort::Name;
            ASSERT_EQ(reports::listWalk(f), reports::ListWalk::Holders);
            const reports::ListWalkCodes codes = reports::readListWalkCodes(*context, reports::listWalk(f));
            ASSERT_TRUE(codes.holderNumbersKept);
            const reports::Statement walked = reports::licenceListQuery(f, true, &codes);
            expectSameOrder(
                run(officeList(f)), run(walked), [&](const Row& r) { return key(f.sort, r); },
                std::string(s.name) + " / " + f.year.toStdString() + " / " + f.search.toStdString() + "\n" +
                    walked.text.toStdString());
        }
    }
}

// Without any type or neighbourhood row every licence is one without a match: the first part
// holds them all and the walk adds none.
TEST_F(ListEquivalence, WalksHoldWithEmptyCodeTables) {
    sql(QStringLiteral("DELETE FROM ISTUR"));
    sql(QStringLiteral("DELETE FROM MAHALLE"));
    for (LicenceSort sort : {LicenceSort::Type, LicenceSort::Neighbourhood}) {
        for (const char* year : {"", "2026"}) {
            LicenceListFilter f;
            f.sort = sort;
            f.year = QLatin1String(year);
            const reports::ListWalkCodes codes = reports::readListWalkCodes(*context, reports::listWalk(f));
            const std::vector<Row> expected = run(officeList(f));
            EXPECT_EQ(expected.size(), f.year.isEmpty() ? 22u : 13u);
            expectSameOrder(
                expected, run(reports::licenceListQuery(f, true, &codes)),
                [&](const Row& r) { return key(sort, r); }, year);
        }
    }
}

// A new database has the indexes the plans name, so the list runs the planned form and its walks.
TEST_F(ListEquivalence, NewDatabaseHasThePlannedIndexes) {
    EXPECT_TRUE(reports::hasIndexes(*context, reports::licenceListPlanIndexes()));
    EXPECT_TRUE(reports::hasIndexes(*context, reports::licenceListWalkIndexes()));
    sql(QStringLiteral("DROP INDEX IX_ISACMA_YIL_UNVANI"));
    EXPECT_FALSE(reports::hasIndexes(*context, reports::licenceListPlanIndexes()))
        << "as in an upgraded database";
}

struct PickerCase {
    const char* name;
    const char* holder;
    std::optional<int> GK;
    const char* year;
    int expectedRows;
};

TEST_F(ListEquivalence, PickerRunFormReturnsTheOfficeStatementsRows) {
    const PickerCase cases[] = {
        {"all", "", std::nullopt, "", 22},
        {"newest_year", "", std::nullopt, "2026", 13},
        {"year_and_type", "", 1, "2026", 5},
        {"holder", "İPEK ÇAĞLAR", std::nullopt, "", 3},
        {"holder_small_letters", "ipek çağlar", std::nullopt, "", 1},
        {"holder_year_type", "ALİ KOÇ", 1, "2026", 1},
        {"holder_with_underscore", "AL_İ KOÇ", std::nullopt, "2026", 1},
        {"holder_without_licence_in_year", "IŞIK ŞAHİN", std::nullopt, "2025", 0},
    };
    for (const PickerCase& c : cases) {
        const QString holder = QString::fromUtf8(c.holder), year = QLatin1String(c.year);
        const std::vector<Row> expected = run(officePicker(holder, c.GK, year));
        EXPECT_EQ(int(expected.size()), c.expectedRows) << c.name;
        // The office's statement has no order: any order of the same rows is its order.
        expectSameOrder(
            expected, run(reports::licencePickerQuery(holder, c.GK, year)), [](const Row&) { return Row(); },
            c.name);
    }
}

} // namespace
} // namespace tests
