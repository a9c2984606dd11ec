// Times the upgrade chain on a legacy database (before 17.002) grown to 10,000 holders with
// addresses, 20,000 licences over 200 workplace types and 2,000 holiday licences.
// Usage: upgrade_bench [holders] [licences] [literal]
// With "literal" it also times step 18.002 run as one update per licence (the chain updates each
// workplace type once; the result is the same).
#include <db/connection.h>
#include <db/schema_upgrade.h>
#include <db/statements.h>
#include <support/database_fixture.h>
#include <support/legacy_database.h>
#include <support/test_paths.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {

class TimedSteps : public db::UpgradeObserver {
  public:
    void inform(const QString& text) override { end(text); }
    void warn(const QString& text) override { end(text); }
    void stepStarted(const QString& version) override {
        version_ = version;
        step_.start();
    }
    QElapsedTimer total;

  private:
    void end(const QString& text) {
        std::printf("  %s  %8.2f s  %s\n", qPrintable(version_), step_.elapsed() / 1000.0,
                    text.toUtf8().constData());
        std::fflush(stdout);
    }
    QString version_;
    QElapsedTimer step_;
};

void fill(db::Connection& c, int holders, int licences) {
    c.begin();
    for (int t = 10; t < 210; ++t)
        db::run(c, QStringLiteral("INSERT INTO ISTUR (ISKOD, ISTUR, THK) VALUES (:K, :T, 10)"),
                {t, QStringLiteral("İŞYERİ TÜRÜ %1 ÇAY OCAĞI, BÜFE VE BENZERİ İŞLETMELER").arg(t)});
    QSqlQuery holder = db::prepare(
        c, QStringLiteral(
               "INSERT INTO SICIL (SICNO, TUR, ADI, SOYADI, TCKNO, CINS, DYER, DTAR, UY, ILKOD, ILCE) "
               "VALUES (:S, 'G', 'ŞÜKRÜ', 'ÇELİKÖZ', :T, 'E', 'GÜMÜŞHANE', '1970-03-15', 'TC', '29', 100)"));
    QSqlQuery address =
        db::prepare(c, QStringLiteral("INSERT INTO ADRES (SICNO, TEL1, EMAH, ECAD) VALUES (:S, '0312 555 12 "
                                      "34', 'KIZILAY MAH.', 'ATATÜRK BULVARI')"));
    for (int s = 100; s < 100 + holders; ++s) {
        db::exec(holder, {s, QString::number(10000000000LL + s)});
        db::exec(address, {s});
    }
    QSqlQuery licence = db::prepare(
        c, QStringLiteral("INSERT INTO ISACMA (KAYNO, TUR, SNO, YIL, SICNO, ISKOD, UNVANI, DNO, ONAYUNV) "
                          "VALUES (:K, '1', :N, :Y, :S, :I, 'ÖRNEK İŞYERİ', 'A1', 'BELEDİYE BAŞKANI')"));
    for (int k = 100; k < 100 + licences; ++k)
        db::exec(licence, {k, k, QString::number(2000 + k % 20), 100 + k % holders, 10 + k % 200});
    QSqlQuery holiday = db::prepare(
        c,
        QStringLiteral(
            "INSERT INTO TATIL (TNO, KAYNO, TARIH, MAKNO, UNV) VALUES (:T, :K, '2016-05-01', :M, 'BAŞKAN')"));
    for (int t = 100; t < 2100; ++t)
        db::exec(holiday, {t, 100 + t, 100000 + t});
    c.commit();
    db::run(c, QStringLiteral("SET GENERATOR GEN_SICNO TO %1").arg(100 + holders));
    db::run(c, QStringLiteral("SET GENERATOR GEN_IAKAYNO TO %1").arg(100 + licences));
}

class Silent : public db::UpgradeObserver {
  public:
    void inform(const QString&) override {}
    void warn(const QString&) override {}
};

// Step 18.002 as one update per licence row, on a copy of the filled database.
void timeLiteral18002(const QString& source) {
    const QString path = tests::newFolder(QStringLiteral("literal")) + QStringLiteral("/DERIVO.GDB");
    QFile::copy(source, path);
    db::Connection c(QStringLiteral("literal"));
    c.open(tests::ownDatabaseParams(path));
    Silent silent;
    db::SchemaUpgrade upgrade(c, false, silent);
    upgrade.VER17002();
    upgrade.VER18001();
    QElapsedTimer t;
    t.start();
    db::run(c, QStringLiteral("ALTER TABLE ISACMA ADD FAALIYET VARCHAR(100)"));
    QSqlQuery types = db::run(
        c, QStringLiteral("SELECT T.ISTUR,I.ISKOD FROM ISACMA I\nLEFT JOIN ISTUR T ON(I.ISKOD=T.ISKOD)"));
    QSqlQuery update = db::prepare(c, QStringLiteral("UPDATE ISACMA SET FAALIYET=:FF WHERE ISKOD=:IK "));
    int rows = 0;
    while (types.next()) {
        db::exec(update, {types.value(0).toString().left(100), types.value(1).toInt()});
        ++rows;
    }
    std::printf("18.002 with one update per licence (%d updates): %.1f s\n", rows, t.elapsed() / 1000.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(tests::newFolder(QStringLiteral("fblock"))));
    const int holders = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int licences = argc > 2 ? std::atoi(argv[2]) : 20000;

    const QString path = tests::legacyDatabase(tests::Legacy::Own);
    db::Connection c(QStringLiteral("bench"));
    c.open(tests::ownDatabaseParams(path));
    QElapsedTimer t;
    t.start();
    fill(c, holders, licences);
    std::printf("legacy database with %d holders, %d licences, 2000 holiday licences filled in %.1f s\n",
                holders, licences, t.elapsed() / 1000.0);

    if (argc > 3 && QByteArray(argv[3]) == "literal") {
        c.close();
        timeLiteral18002(path);
        c.open(tests::ownDatabaseParams(path));
    }

    TimedSteps steps;
    t.start();
    const db::VersionCheck first = db::VERKONT(c, false, steps);
    std::printf("first start (upgrade): %.1f s, %s\n", t.elapsed() / 1000.0,
                first == db::VersionCheck::Upgraded ? "upgraded, program ends" : "unexpected result");
    t.start();
    const db::VersionCheck second = db::VERKONT(c, false, steps);
    std::printf("second start: %.3f s, %s\n", t.elapsed() / 1000.0,
                second == db::VersionCheck::GoOn ? "goes on" : "unexpected result");
    return 0;
}
