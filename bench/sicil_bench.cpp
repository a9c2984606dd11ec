// Holder register at size: measures opening the sicil list in each order and filter, each
// keystroke of the sicil search under every criterion, and opening and saving the sicil form, on
// a register of 1,000,000 holders (or --holders N) and on a tenth of it, and prints each figure
// (median) for both sizes side by side with their ratio: a flat figure stays near 1. Prints the
// figures; asserts nothing.
//
// DERIVO_BENCH_DB=/folder/name.gdb keeps the databases as /folder/name-sicil-<holders>.gdb: made
// and filled when missing, reused otherwise. Without it they live in a temporary folder.
#include <registry/sicil_form.h>
#include <registry/sicil_list.h>
#include <registry/sicil_rows_model.h>
#include <registry/sicil_search.h>

#include <db/connection.h>
#include <db/db_error.h>
#include <db/schema.h>
#include <db/statements.h>
#include <db/workstation_settings.h>
#include <ui/app_context.h>
#include <ui/messages.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Answers every question with "Hayır" and counts what would have been shown.
class QuietMessages : public ui::MessageService {
public:
    // Keeps the latest text and a running count, so the end of measureRegister can report any
    // message that appeared while the figures were taken.
    void show(Kind, const QString& text, const QString&) override { last = text; ++count; }
    // Declines every question, so anything the forms ask to confirm during a timed step goes the
    // "no" way without waiting for a person.
    bool ask(const QString&, const QString&) override { return false; }
    QString last;
    int count = 0;
};

// Flushes after each line so every figure shows up as soon as it is measured, even when stdout is
// a pipe, where it would otherwise be block-buffered.
void line(const QString& s) {
    std::fputs((s + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

double ms(QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Median and maximum of repeated runs of `step`, after one warm-up run.
struct Figures {
    double median = 0, max = 0;
};
// The first call of step is an untimed warm-up, so a first load or cache fill is not counted. The
// median is times[size/2], the upper middle for an even count: four runs give the third-fastest.
// runs must be at least 1 because the vector is indexed; main clamps it, and the search passes at
// least 3.
Figures measure(int runs, const std::function<void()>& step) {
    step();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        times.push_back(ms(t));
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

// The medians of the current register, by figure, in the order measured.
std::vector<std::pair<QString, double>> results;

// Each call appends the trimmed label and the median to results, and main pairs the two sizes by
// position. Both registers must therefore record the same figures in the same order. The negative
// width left-justifies the label in 46 columns.
QString figure(const QString& what, const Figures& f) {
    results.push_back({what.trimmed(), f.median});
    return QStringLiteral("%1 %2 ms (median), %3 ms (max)").arg(what, -46).arg(f.median, 7, 'f', 1).arg(f.max, 7, 'f', 1);
}

// The holders: Turkish names picked from short lists, one in ten a company or public body, an
// identity number per natural person; KIMLIK and ADRES rows beside each. One block on the server.
void fillHolders(db::Connection& c, int holders) {
    // Small lookup tables let the server-side block pick a name by index N. They are created
    // plainly, so this runs only on a freshly created database, as measureRegister ensures.
    db::run(c, QStringLiteral("CREATE TABLE BENCH_AD (N INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(25))"));
    db::run(c, QStringLiteral("CREATE TABLE BENCH_SOYAD (N INTEGER NOT NULL PRIMARY KEY, SOYAD VARCHAR(25))"));
    const QStringList names = QStringLiteral(
        "AHMET MEHMET MUSTAFA ALİ HÜSEYİN HASAN İBRAHİM İSMAİL OSMAN YUSUF MURAT ÖMER RAMAZAN HALİL SÜLEYMAN ABDULLAH "
        "MAHMUT SALİH KEMAL RECEP FATMA AYŞE EMİNE HATİCE ZEYNEP ELİF MERYEM ŞERİFE SULTAN ZEHRA HANİFE HAVVA ZELİHA "
        "ESRA ÖZLEM YASEMİN ŞÜKRÜ ÇAĞLA GÜLŞEN IŞIL").split(QLatin1Char(' '));
    const QStringList surnames = QStringLiteral(
        "YILMAZ KAYA DEMİR ŞAHİN ÇELİK YILDIZ YILDIRIM ÖZTÜRK AYDIN ÖZDEMİR ARSLAN DOĞAN KILIÇ ASLAN ÇETİN KARA KOÇ KURT "
        "ÖZKAN ŞİMŞEK POLAT ÖZCAN KORKMAZ ÇAKIR ERDOĞAN YAVUZ CAN ACAR ŞEN AKTAŞ GÜLER YALÇIN GÜNEŞ BOZKURT BULUT KESKİN "
        "ÜNAL TURAN GÜL ÖZER IŞIK KAPLAN AVCI SARI TAŞ AKSOY ÇİFTÇİ ERDEM TEKİN KOÇAK UYSAL BAYRAM DURMAZ ALTUN İNCE "
        "ÖZGÜR ŞAHİNER AKIN GÖKÇE").split(QLatin1Char(' '));
    {
        // The names are committed before the block runs, so the block's transaction can read them.
        db::UpdateTransaction tx(c);
        for (int i = 0; i < names.size(); ++i) db::run(c, QStringLiteral("INSERT INTO BENCH_AD VALUES (?, ?)"), {i, names[i]});
        for (int i = 0; i < surnames.size(); ++i)
            db::run(c, QStringLiteral("INSERT INTO BENCH_SOYAD VALUES (?, ?)"), {i, surnames[i]});
        tx.commit();
    }
    const QString block = QStringLiteral(
        "EXECUTE BLOCK AS "
        "DECLARE I INTEGER = 1; DECLARE AD VARCHAR(25); DECLARE SOYAD VARCHAR(25); DECLARE BABA VARCHAR(25); "
        "DECLARE TUR VARCHAR(1); "
        "BEGIN "
        "  WHILE (I <= %1) DO BEGIN "
        "    SELECT AD FROM BENCH_AD WHERE N = MOD(:I * 7, %2) INTO :AD; "
        "    SELECT SOYAD FROM BENCH_SOYAD WHERE N = MOD(:I * 13 + :I / 997, %3) INTO :SOYAD; "
        "    SELECT AD FROM BENCH_AD WHERE N = MOD(:I * 3 + 5, %2) INTO :BABA; "
        "    TUR = CASE WHEN MOD(:I, 10) = 3 THEN 'T' WHEN MOD(:I, 30) = 7 THEN 'K' ELSE 'G' END; "
        "    INSERT INTO SICIL (TEKSICNO, TUR, ADI, SOYADI, KURUM, TCKNO, BABA) VALUES (:I, :TUR, :AD, :SOYAD, "
        "      CASE WHEN :TUR = 'G' THEN NULL ELSE :SOYAD || ' ' || CASE WHEN :TUR = 'T' THEN 'TİCARET LTD. ŞTİ. ' ELSE 'KURUMU ' END || :I END, "
        "      CASE WHEN :TUR = 'G' THEN CAST(10000000000 + :I * 37 AS VARCHAR(11)) ELSE NULL END, LEFT(:BABA, 15)); "
        "    INSERT INTO KIMLIK (TEKSICNO, ANA, CINS, DIN, UY, ILKOD, ILCE) VALUES (:I, 'AYŞE', 'E', 'İ', 'TC', '06', 64); "
        "    INSERT INTO ADRES (TEKSICNO, TEL1, EMAH, ECAD, EIL, EILCE) VALUES (:I, '0312 555 00 00', 'KÜLTÜR', 'ATATÜRK BULVARI', '06', 64); "
        "    I = I + 1; "
        "  END "
        "END").arg(holders).arg(names.size()).arg(surnames.size());
    // The whole fill is one transaction. A server error becomes a db::DbError, which
    // measureRegister prints before returning 1.
    db::UpdateTransaction tx(c);
    QSqlQuery q(c.database());
    if (!q.exec(block)) throw db::DbError(q.lastError().text());
    tx.commit();
    // Moves the generator to holders, so numbers drawn from it afterwards start above the filled
    // TEKSICNO values 1..holders.
    db::setGenerator(c, QStringLiteral("GEN_TEKSICNO"), holders);
    // Recomputes each index's selectivity after the bulk fill, so the server plans the list and
    // search queries on the filled distribution rather than on the empty tables.
    for (const char* index : {"IX_SICIL_SOYADI_ADI_TEXT", "IX_SICIL_ADI_SOYADI_TEXT", "IX_SICIL_SOYADI_ADI", "IX_SICIL_ADI_SOYADI",
                              "IX_SICIL_KURUM", "IX_SICIL_TCKNO", "IX_SICIL_TUR_TEKSICNO", "IX_SICIL_TUR_ADI_SOYADI",
                              "IX_SICIL_TUR_SOYADI_ADI", "PK_SICIL"})
        db::run(c, QStringLiteral("SET STATISTICS INDEX ") + QLatin1String(index));
}

} // namespace

// Declared ahead because main, defined first, calls it once per register size.
int measureRegister(int holders, int runs, const QString& temporary);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sicil kayıtlarının büyük veritabanında ölçümü"));
    parser.addHelpOption();
    QCommandLineOption holdersOption(QStringLiteral("holders"), QStringLiteral("Sicil sayısı (1000000); onda biri de ölçülür."), QStringLiteral("N"), QStringLiteral("1000000"));
    QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Her ölçümün tekrarı (15)."), QStringLiteral("N"), QStringLiteral("15"));
    parser.addOption(holdersOption);
    parser.addOption(runsOption);
    parser.process(app);
    const int holders = parser.value(holdersOption).toInt();
    // The repeat count is clamped to at least 1, which measure needs.
    const int runs = qMax(1, parser.value(runsOption).toInt());

    QTemporaryDir folder;
    // The tenth is measured first: 1,000,000 gives 100,000 then 1,000,000. The max keeps fewer
    // than ten holders from making an empty register.
    const int sizes[] = {std::max(1, holders / 10), holders};
    std::vector<std::pair<QString, double>> measured[2];
    for (int i = 0; i < 2; ++i) {
        line(QStringLiteral("== %1 sicil").arg(sizes[i]));
        results.clear();
        // A database error on either size ends the program with that code, and no comparison is
        // printed.
        if (const int rc = measureRegister(sizes[i], runs, folder.path()); rc != 0) return rc;
        measured[i] = results;
    }
    line(QString());
    line(QStringLiteral("%1 %2 %3   oran").arg(QStringLiteral("ölçüm (ortanca, ms)"), -62).arg(sizes[0], 10).arg(sizes[1], 10));
    // Figures are paired by position, and the loop stops at the shorter list.
    for (std::size_t k = 0; k < measured[1].size() && k < measured[0].size(); ++k) {
        // The ratio is full size over tenth: 10.0 ms against 12.0 ms prints 1.20x. A figure that
        // grows with the register approaches 10x.
        const double a = measured[0][k].second, b = measured[1][k].second;
        line(QStringLiteral("%1 %2 %3 %4x").arg(measured[1][k].first, -62).arg(a, 10, 'f', 1).arg(b, 10, 'f', 1).arg(b / a, 6, 'f', 2));
    }
    return 0;
}

int measureRegister(int holders, int runs, const QString& temporary) {
    const QString kept = qEnvironmentVariable("DERIVO_BENCH_DB");
    QString path = temporary + QStringLiteral("/DERIVO-%1.GDB").arg(holders);
    if (!kept.isEmpty()) {
        const QFileInfo info(kept);
        // For example, /data/x.gdb with 100000 holders gives /data/x-sicil-100000.gdb, one file
        // per size.
        path = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-sicil-%1.").arg(holders) + info.suffix();
    }
    // Only a kept, existing file is reused. Databases in the temporary folder are always created
    // and filled anew.
    const bool reuse = !kept.isEmpty() && QFileInfo::exists(path);
    // Each size opens its own named connection.
    db::Connection connection(QStringLiteral("bench%1").arg(holders));
    QElapsedTimer t;
    try {
        t.start();
        // The fbsvcmgr exit status is ignored, so without the tool the database keeps its default
        // write mode and the fill still runs.
        if (!reuse) {
            db::createDatabase(path);
            // The fill writes millions of index entries in random key order; with forced writes
            // every page that leaves the cache is synced and a large fill takes hours on a
            // shared disk. Asynchronous writes for this benchmark database only, when the
            // service tool is there.
            QProcess::execute(QStringLiteral("fbsvcmgr"), {QStringLiteral("service_mgr"), QStringLiteral("user"), QStringLiteral("SYSDBA"),
                                                           QStringLiteral("action_properties"), QStringLiteral("dbname"), path,
                                                           QStringLiteral("prp_write_mode"), QStringLiteral("prp_wm_async")});
        }
        connection.open({path, QStringLiteral("SYSDBA"), QStringLiteral("MERV"), QStringLiteral("WIN1254")});
        if (reuse) {
            line(QStringLiteral("Veritabanı yeniden kullanıldı: %1").arg(path));
        } else {
            // This time covers creating the database, the write-mode call and opening the
            // connection.
            line(QStringLiteral("Veritabanı oluşturuldu: %1 ms").arg(ms(t), 0, 'f', 0));
            t.restart();
            fillHolders(connection, holders);
            line(QStringLiteral("%1 sicil (SICIL, KIMLIK, ADRES) yazıldı: %2 ms").arg(holders).arg(ms(t), 0, 'f', 0));
        }
    } catch (const db::DbError& e) {
        line(QStringLiteral("Hata: ") + e.text());
        return 1;
    }

    db::RegistryKey registry;
    QuietMessages messages;
    ui::AppContext context(connection, registry, messages);
    // Sets the same province and district codes ('06', 64) that the fill writes into every KIMLIK
    // and ADRES row.
    context.institution.ILKD = QStringLiteral("06");
    context.institution.ILCEKD = QStringLiteral("64");
    // The three windows are built in this order because the search takes the form, and the list
    // takes both.
    registry::TFRMSICBIL form(context);
    registry::TFRMSICARA search(context, form);
    registry::TFRMSICLST list(context, form, search);
    list.resize(900, 600);
    search.resize(760, 520);

    line(QString());
    line(QStringLiteral("Sicil listesi (ilk ekran satırları görünene dek):"));
    list.show();
    QApplication::processEvents();
    const QStringList orders = {QStringLiteral("Sicil No"), QStringLiteral("Adı,Soyadı"), QStringLiteral("Soyadı,Adı")};
    const QStringList filters = {QStringLiteral("Tümü"), QStringLiteral("Gerçek"), QStringLiteral("Tüzel"), QStringLiteral("Kamu")};
    // Each order is measured with the "Tümü" and "Tüzel" filters only, six figures in all.
    // setOrder stays outside the timed step, so the untimed warm-up absorbs the first reload after
    // an order change.
    for (int order = 0; order < 3; ++order) {
        for (int filter : {0, 2}) {
            list.setOrder(order);
            const Figures f = measure(runs, [&] {
                list.setFilter(filter);
                // Grabbing paints the grid, so each time runs until the first screen of rows is
                // drawn.
                list.grid()->grab();
            });
            line(figure(QStringLiteral("  %1 / %2").arg(orders[order], filters[filter]), f));
        }
    }
    // Returns to Sicil No / Tümü so the window-opening figure matches its label.
    list.setOrder(0);
    list.setFilter(0);
    const Figures listOpen = measure(runs, [&] {
        list.hide();
        list.show();
        list.grid()->grab();
    });
    line(figure(QStringLiteral("  Pencerenin açılışı (Sicil No / Tümü)"), listOpen));
    list.hide();

    line(QString());
    line(QStringLiteral("Sicil arama, bir tuş (arama sonucu ilk ekranda görünene dek):"));
    struct Typing {
        int criterion;
        QString name, text;
    };
    // Each text is typed one character at a time and every prefix is timed: "123456" makes six
    // keystrokes. The last entry starts with the % wildcard and is left out of the slowest-key
    // summary.
    const std::vector<Typing> typings = {
        {0, QStringLiteral("Sicil No"), QStringLiteral("123456")},
        {1, QStringLiteral("Soyadı"), QStringLiteral("YILMAZ AYŞE")},
        {1, QStringLiteral("Soyadı"), QStringLiteral("ÇİFTÇİ Ş")},
        {2, QStringLiteral("Adı"), QStringLiteral("MEHMET ÖZ")},
        {2, QStringLiteral("Adı"), QStringLiteral("IŞIL GÜ")},
        {3, QStringLiteral("T.C.Kimlik No"), QStringLiteral("10000000370")},
        {4, QStringLiteral("Kamu/Tüzel"), QStringLiteral("KAYA TİCARET")},
        {1, QStringLiteral("Soyadı (% ile LIKE)"), QStringLiteral("%ŞAHİN")},
    };
    search.show();
    QApplication::processEvents();
    double worstKey = 0;
    for (const Typing& typing : typings) {
        search.setCriterion(typing.criterion);
        std::vector<double> keys;
        for (int n = 1; n <= typing.text.size(); ++n) {
            const QString text = typing.text.left(n);
            // Each keystroke gets a third of the runs, but at least 3: the default 15 gives 5.
            const Figures f = measure(std::max(3, runs / 3), [&] {
                search.searchBox()->setText(text);
                search.grid()->grab();
            });
            keys.push_back(f.median);
            if (!typing.text.startsWith(QLatin1Char('%'))) worstKey = std::max(worstKey, f.median);
        }
        // The slowest key is taken before sorting. The sorted list then gives the median keystroke
        // at keys[size/2]. The texts are non-empty, so keys always has entries.
        const double slowest = *std::max_element(keys.begin(), keys.end());
        std::sort(keys.begin(), keys.end());
        results.push_back({QStringLiteral("%1 \"%2\": en yavaş tuş").arg(typing.name, typing.text), slowest});
        line(QStringLiteral("  %1 \"%2\": %3 tuş, ortanca %4 ms, en yavaş %5 ms, %6 satır")
                 .arg(typing.name, typing.text)
                 .arg(keys.size())
                 .arg(keys[keys.size() / 2], 0, 'f', 1)
                 .arg(slowest, 0, 'f', 1)
                 .arg(search.rows()->rowCount()));
    }
    // Times switching among criteria 0 to 4 in turn. The warm-up run per criterion makes each
    // median a repeated switch to the same criterion.
    for (int criterion = 0; criterion <= 4; ++criterion) {
        const Figures f = measure(runs, [&] {
            search.setCriterion(criterion);
            search.grid()->grab();
        });
        line(figure(QStringLiteral("  Kriter değişimi %1 (tüm siciller, boş metin)").arg(criterion), f));
    }
    const Figures searchOpen = measure(runs, [&] {
        search.hide();
        search.show();
        search.grid()->grab();
    });
    line(figure(QStringLiteral("  Arama penceresinin açılışı"), searchOpen));
    search.hide();

    line(QString());
    line(QStringLiteral("Sicil formu:"));
    // Every run, the warm-up included, opens the next holder number from the middle of the
    // register. The two edit figures together use 2·(runs+1) consecutive holders, so runs do not
    // reopen one cached record.
    int holder = holders / 2;
    const Figures openEdit = measure(runs, [&] {
        form.hide();
        form.openChange(++holder);
        form.show();
        form.grab();
    });
    line(figure(QStringLiteral("  Açılış, değiştirme"), openEdit));
    const Figures saveEdit = measure(runs, [&] {
        form.hide();
        form.openChange(++holder);
        form.show();
        // Changing TEL2 gives the save a real change to write.
        form.edit(QStringLiteral("TEL2"))->setText(QStringLiteral("0532 000 00 00"));
        form.save();
    });
    line(figure(QStringLiteral("  Açılış ve kayıt, değiştirme"), saveEdit));
    const Figures openNew = measure(runs, [&] {
        form.hide();
        form.openNew();
        form.show();
        form.grab();
    });
    line(figure(QStringLiteral("  Açılış, yeni sicil"), openNew));
    // New identity numbers for every run on a kept database.
    qint64 tck = 20000000000 + QDateTime::currentMSecsSinceEpoch() % 1000000000 * 9;
    std::vector<double> saves;
    // Unlike measure, there is no warm-up, and only save() is timed; opening and filling the form
    // are not.
    for (int i = 0; i < runs; ++i) {
        form.openNew();
        form.show();
        form.edit(QStringLiteral("ADI"))->setText(QStringLiteral("NUR"));
        form.edit(QStringLiteral("SOYADI"))->setText(QStringLiteral("GÜLŞEN"));
        form.edit(QStringLiteral("TCKNO"))->setText(QString::number(++tck));
        QElapsedTimer s;
        s.start();
        form.save();
        saves.push_back(ms(s));
    }
    std::sort(saves.begin(), saves.end());
    // The median is again the upper middle of the sorted times, the max their last.
    line(figure(QStringLiteral("  Kayıt, yeni sicil (numara üreteçten)"), {saves[saves.size() / 2], saves.back()}));
    // Only show() is counted, so questions declined by ask() never trigger this warning.
    if (messages.count > 0) line(QStringLiteral("Uyarı: ölçüm sırasında %1 ileti çıktı, sonuncusu: %2").arg(messages.count).arg(messages.last));
    line(QString());
    // The worst median keystroke over the typings without a wildcard, across this register.
    line(QStringLiteral("En yavaş tuş (joker karaktersiz): %1 ms").arg(worstKey, 0, 'f', 1));
    return 0;
}
