// Times the spreadsheet export of the licence list from a Firebird query: 100,000 and 400,000 rows
// (or the counts given) written to .xlsx, with the resident memory before and at the peak of each
// export. Prints figures; asserts nothing. DERIVO_BENCH_DB keeps the generated database for the
// next run (the same file as licence_bench's).
#include "licence_data.h"
#include "memory.h"

#include <db/connection.h>
#include <reports/licence_report_output.h>
#include <spreadsheet/query_row_source.h>
#include <spreadsheet/sheet_writer.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The licence report's rows and columns.
const QString kStatement =
    QStringLiteral("SELECT FIRST %1 I.SNO,I.TEKSICNO,VERTAR,UNVANI,S.ADI||' '||S.SOYADI ADSOY,T.ISTUR,"
                   "M.MAHALLE||'/'||C.CADDE MAHCAD FROM ISACMA I\n"
                   "LEFT JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)\n"
                   "LEFT JOIN ISTUR T ON(T.ISKOD=I.ISKOD)\n"
                   "LEFT JOIN MAHALLE M ON(M.MKOD=I.MKOD AND M.TUR='3')\n"
                   "LEFT JOIN CADDE C ON(C.CKOD=I.CKOD AND C.TUR='3' AND C.MKOD=I.MKOD)\n"
                   "ORDER BY I.KAYNO");

// Rows like the statement's, made as they are read.
class GeneratedRows : public spreadsheet::RowSource {
  public:
    // Takes the row count only; no database is involved, so the figure shows the writer's own
    // cost.
    explicit GeneratedRows(int count) : count_(count) {}
    // Starts from row_ at -1, so the first call moves to row 0, and the call that would reach
    // count_ returns false. With count 3 the rows are 0, 1 and 2, then false; with count 0 the
    // first call already returns false.
    bool next() override { return ++row_ < count_; }
    // Computes each of the seven columns from the row index in the order of kStatement's select
    // list. Nothing is stored, so memory stays flat whatever the count.
    QVariant value(int index) const override {
        switch (index) {
        case 0:
            // Numbers repeat every 40,000 rows: row 0 gives 1 and row 40,000 gives 1 again.
            return row_ % 40000 + 1;
        case 1:
            return row_ % 200000 + 1;
        case 2:
            // Dates cycle over 3,600 days from 1 January 2017, so row 3,600 is again 1 January
            // 2017.
            return QDate(2017, 1, 1).addDays(row_ % 3600);
        case 3:
            return QStringLiteral("KAYA TİCARET %1").arg(row_);
        case 4:
            // Gives only 997 distinct holder names, so names repeat across the sheet.
            return QStringLiteral("MEHMET%1 ÖZTÜRK").arg(row_ % 997);
        case 5:
            return QStringLiteral("İŞYERİ TÜRÜ %1").arg(row_ % 60);
        default:
            // Index 6 and anything above it land here. QString::arg fills both %1 first, then %2.
            // Row 57 gives "MAHALLE 17/CADDE 17-7".
            return QStringLiteral("MAHALLE %1/CADDE %1-%2").arg(row_ % 40).arg(row_ % 10);
        }
    }

  private:
    int count_;
    // Set to -1 so that value() is only meaningful after the first next().
    int row_ = -1;
};

// Runs kStatement limited to rows. A failed statement is only printed, and the query is still
// returned; its next() then yields no rows, so the figures show zero rows rather than stopping the
// run.
QSqlQuery run(db::Connection& c, int rows) {
    QSqlQuery q(c.database());
    // A forward-only query does not have to keep the rows already read for scrolling back.
    q.setForwardOnly(true);
    if (!q.exec(kStatement.arg(rows))) std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return q;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QList<int> counts;
    // Each argument is one row count. A non-numeric argument becomes 0 through toInt.
    for (int i = 1; i < argc; ++i)
        counts << QByteArray(argv[i]).toInt();
    if (counts.isEmpty()) counts = {100000, 400000};
    // The database is prepared for the largest count, so the FIRST n of every count can be met.
    const int most = *std::max_element(counts.begin(), counts.end());

    QTemporaryDir folder;
    db::Connection c;
    bench::openLicenceDatabase(c, folder.path(), most);

    for (int rows : counts) {
        // The writer alone, from rows made as they are read.
        {
            // First figure: the writer fed from generated rows, with no statement behind it.
            GeneratedRows generated(rows);
            QElapsedTimer t;
            t.start();
            // Processor seconds are read before and after; the difference is printed beside the
            // wall time.
            const double cpu = bench::cpuSeconds();
            const spreadsheet::WriteResult result = spreadsheet::writeSheet(
                folder.filePath(QStringLiteral("uretilen.xlsx")), reports::licenceReportSheet(), generated);
            std::printf("%7lld rows: writer alone %6.2f s (processor %5.2f s)\n", result.rows,
                        t.elapsed() / 1000.0, bench::cpuSeconds() - cpu);
        }
        // The statement alone, so that the writing shows apart from the reading.
        QElapsedTimer t;
        // Second figure: the statement read to its end with every field fetched and dropped.
        // Subtracted from the export figure, it leaves the cost of writing.
        t.start();
        double cpu = bench::cpuSeconds();
        {
            // The enclosing block ends this query before the export opens its own.
            QSqlQuery q = run(c, rows);
            while (q.next())
                for (int i = 0; i < reports::licenceReportSheetFields().size(); ++i)
                    q.value(i);
        }
        // Milliseconds from elapsed(); they are divided by 1000 only when printed.
        const double readMs = t.elapsed();
        const double readCpu = bench::cpuSeconds() - cpu;

        const QString file = folder.filePath(QStringLiteral("liste-%1.xlsx").arg(rows));
        // If the peak cannot be reset, the printed peak covers the whole process and is marked
        // "(peak since start)".
        const bool peakReset = bench::resetPeak();
        const double before = bench::residentMb();
        // Third figure: statement and writing together, from one timer restart.
        t.restart();
        cpu = bench::cpuSeconds();
        QSqlQuery q = run(c, rows);
        // Reads the query through the same field list as the read pass, so the two figures compare
        // like with like.
        spreadsheet::QueryRowSource source(q, reports::licenceReportSheetFields());
        const spreadsheet::WriteResult result =
            spreadsheet::writeSheet(file, reports::licenceReportSheet(), source);
        const double totalMs = t.elapsed();
        const double totalCpu = bench::cpuSeconds() - cpu;
        // A failed write appends " FAILED: " and the writer's error to the line.
        std::printf(
            "%7lld rows: export %6.2f s, processor %5.2f s (statement alone %5.2f s, processor %5.2f s), "
            "%.1f MB file; resident %.0f MB before, peak %.0f MB%s%s\n",
            result.rows, totalMs / 1000, totalCpu, readMs / 1000, readCpu, QFileInfo(file).size() / 1048576.0,
            before, bench::peakMb(), peakReset ? "" : " (peak since start)",
            result.written() ? "" : qPrintable(QStringLiteral(" FAILED: ") + result.error));
    }
    return 0;
}
