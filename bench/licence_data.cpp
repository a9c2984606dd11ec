/*
 * Fills a benchmark database with generated neighbourhoods, streets, workplace types, holders,
 * licences and holiday rows, each fill inside one update transaction that is committed at its end.
 * Afterwards the statistics of the indexes the fill touched are recomputed, unless
 * DERIVO_BENCH_STALE_STATISTICS is set. openLicenceDatabase either reuses the file named by
 * DERIVO_BENCH_DB when it exists, or creates a database and fills it with licences/2 holders.
 */
#include "licence_data.h"

#include <db/connection.h>
#include <db/schema.h>
#include <db/statements.h>

#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

namespace bench {

void fillLicences(db::Connection& c, int holders, int licences) {
    const QStringList first = {"AYŞE",  "MEHMET", "ŞÜKRÜ",  "İPEK",    "HÜSEYİN",
                               "FATMA", "ALİ",    "ZEYNEP", "MUSTAFA", "EMİNE"};
    const QStringList last = {"YILMAZ", "ÖZTÜRK", "ÇAĞLAR", "GÜNDOĞDU", "IŞIK",
                              "KOÇ",    "KAYA",   "DEMİR",  "ŞAHİN",    "ÇELİK"};
    db::UpdateTransaction t(c);
    // Street codes are m*100+k, so street 3 of neighbourhood 7 gets CKOD 703; the licences below
    // pick m*100+1+i%10, which always names one of these ten streets.
    for (int m = 1; m <= 40; ++m) {
        db::run(c, QStringLiteral("INSERT INTO MAHALLE (TUR,MKOD,MAHALLE) VALUES ('3',?,?)"),
                {m, QStringLiteral("MAHALLE %1").arg(m)});
        for (int k = 1; k <= 10; ++k)
            db::run(c, QStringLiteral("INSERT INTO CADDE (TUR,CKOD,MKOD,CADDE) VALUES ('3',?,?,?)"),
                    {m * 100 + k, m, QStringLiteral("CADDE %1-%2").arg(m).arg(k)});
    }
    for (int k = 1; k <= 60; ++k)
        db::run(c, QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (?,?)"),
                {k, QStringLiteral("İŞYERİ TÜRÜ %1").arg(k)});
    QSqlQuery s = db::prepare(
        c, QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI,TCKNO) VALUES (?,'G',?,?,?)"));
    // Holder 12 gets first[2] plus "12" and surname last[(12/10)%10] = last[1]; the TCKNO is
    // 10000000000+i as text, eleven digits.
    for (int i = 1; i <= holders; ++i)
        db::exec(s, {i, first[i % 10] + QString::number(i % 997), last[(i / 10) % 10],
                     QStringLiteral("%1").arg(10000000000LL + i)});
    QSqlQuery l = db::prepare(
        c,
        QStringLiteral("INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,VERTAR,TEKSICNO,ISKOD,UNVANI,MKOD,CKOD,DURUM) "
                       "VALUES (?,'1',?,?,?,?,?,?,?,?,?)"));
    // The +1 keeps every licence within ten years: for 400,000 licences perYear is 40,001, so
    // licence 40,002 falls in 2018 with serial 1.
    const int perYear = licences / 10 + 1;
    for (int i = 1; i <= licences; ++i) {
        const int year = 2017 + (i - 1) / perYear;
        const int m = 1 + i % 40;
        // Holder 1+i%holders stays within 1..holders, the issue date is at most 359 days into the
        // year, and every thirteenth licence gets status K, the others A.
        db::exec(l, {i, 1 + (i - 1) % perYear, QString::number(year), QDate(year, 1, 1).addDays(i % 360),
                     1 + i % holders, 1 + i % 60, QStringLiteral("%1 TİCARET %2").arg(last[i % 10]).arg(i), m,
                     m * 100 + 1 + i % 10, i % 13 == 0 ? QStringLiteral("K") : QStringLiteral("A")});
    }
    // The generator is set to the last KAYNO inserted, so later inserts continue after it.
    db::setGenerator(c, QStringLiteral("GEN_IKAYNO"), licences);
    t.commit();
    // Index statistics are taken when an index is made, here on empty tables; a database that grew
    // has them recomputed by maintenance or a restore. Without this the holder-name search joins
    // in the wrong order (measured: 0.85 s instead of 0.18 s).
    if (qEnvironmentVariableIsEmpty("DERIVO_BENCH_STALE_STATISTICS"))
        for (const char* index :
             {"IX_ISACMA_SNO", "IX_ISACMA_YIL_SNO", "IX_ISACMA_YIL_SNO_DESC", "IX_ISACMA_TEKSICNO",
              "IX_ISACMA_YIL_UNVANI", "IX_ISACMA_UNVANI", "IX_SICIL_ADI_SOYADI_TEXT",
              "IX_SICIL_SOYADI_ADI_TEXT", "PK_SICIL", "PK_ISACMA", "UQ_ISACMA_SNO_YIL"})
            db::run(c, QStringLiteral("SET STATISTICS INDEX ") + QLatin1String(index));
}

void openLicenceDatabase(db::Connection& c, const QString& folder, int licences) {
    const QString kept = qEnvironmentVariable("DERIVO_BENCH_DB");
    const QString path = kept.isEmpty() ? folder + QStringLiteral("/DERIVO.GDB") : kept;
    // A DERIVO_BENCH_DB naming a file that does not exist yet gets a new database created and
    // filled at that path.
    const bool reuse = !kept.isEmpty() && QFileInfo::exists(kept);
    if (!reuse) db::createDatabase(path);
    c.open({path, QStringLiteral("SYSDBA"), QStringLiteral("MERV"), QStringLiteral("WIN1254")});
    if (reuse) return;
    QElapsedTimer t;
    t.start();
    fillLicences(c, licences / 2, licences);
    std::printf("generated %d licences, %d holders: %.1f s\n", licences, licences / 2, t.elapsed() / 1000.0);
}

void fillHolidays(db::Connection& c, int holidays, int licences) {
    db::UpdateTransaction t(c);
    QSqlQuery h =
        db::prepare(c, QStringLiteral("INSERT INTO TATIL (TNO,SNO,KAYNO,TARIH,TUTAR) VALUES (?,?,?,?,?)"));
    const int perYear = holidays / 10 + 1;
    for (int i = 1; i <= holidays; ++i) {
        const int year = 2017 + (i - 1) / perYear;
        const int inYear = (i - 1) % perYear;
        // Spread over the licences by a step prime to their number; every fiftieth lost its licence.
        const int kayno = i % 50 == 0 ? licences + i : 1 + int((qint64(i) * 7919) % licences);
        // Dates are spaced evenly through the year: for 1,000 holidays perYear is 101, so the last
        // of a year falls 36500/101 = 361 days in.
        db::exec(h, {i, 1 + inYear, kayno, QDate(year, 1, 1).addDays(inYear * 365 / perYear), 150.0});
    }
    t.commit();
    if (qEnvironmentVariableIsEmpty("DERIVO_BENCH_STALE_STATISTICS"))
        for (const char* index :
             {"PK_TATIL", "IX_TATIL_TNO_DESC", "IX_TATIL_TARIH", "IX_TATIL_TARIH_DESC", "IX_TATIL_KAYNO"})
            db::run(c, QStringLiteral("SET STATISTICS INDEX ") + QLatin1String(index));
}

} // namespace bench
