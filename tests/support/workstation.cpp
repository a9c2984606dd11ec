// A workstation for the server tests: a separate process running the program's own store code
// on its own connection to the test server.
//   derivo_workstation SERVERNAME
// prints "ready", then answers each command line with one line. Fields are separated by "|":
//   sql|STATEMENT                     runs one statement on its own              -> ok
//   begin / exec|STATEMENT / commit / rollback
//                                     a transaction left open between commands (a held row);
//                                     exec answers the rows a select fetched or a change touched
//   editHolder|N|COLUMN|VALUE         reads holder N, sets a SICIL column, saves -> saved/gone/changed
//   deleteHolder|N                    -> deleted/haslicences/gone
//   renumber|OLD|NEW                  -> done
//   insertLicence|HOLDER|SNO|YEAR[|pause]
//                                     a new licence; with "pause" it answers "paused" inside its
//                                     transaction (holder locked, number checked) and goes on at
//                                     the line "continue"           -> saved|KAYNO/holdergone/duplicate
//   updateLicence|KAYNO|COLUMN|VALUE  -> saved/gone/changed/holdergone/duplicate
//   deleteLicence|KAYNO               -> deleted/gone/hasholiday
//   insertDepot|KAYNO / insertHoliday|KAYNO|SNO   -> saved/licencegone
//   saveHolidays|KAYNO|N|YEAR  -> saved|N  (N holiday licences numbered automatically in YEAR)
// A database failure answers "error|KIND|clerk's message".
#include <db/connection.h>
#include <db/db_error.h>
#include <db/engine_errors.h>
#include <db/statements.h>
#include <holiday/holiday_store.h>
#include <licences/licence_store.h>
#include <registry/holder_changes.h>
#include <registry/sicil_record.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Flushes after every line, because the driving test waits for each answer line on the pipe.
void say(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QString saveOutcome(licences::SaveOutcome o) {
    using O = licences::SaveOutcome;
    switch (o) {
    case O::Saved:
        return QStringLiteral("saved");
    case O::Duplicate:
        return QStringLiteral("duplicate");
    case O::HolderGone:
        return QStringLiteral("holdergone");
    case O::Gone:
        return QStringLiteral("gone");
    case O::Changed:
        return QStringLiteral("changed");
    }
    // Reached only by a value outside the enumeration, which gives an empty answer.
    return {};
}

QString run(db::Connection& c, const QStringList& f) {
    // Missing fields read as empty strings through value(). A DbError thrown by any command passes
    // up to main, which turns it into an "error|" line.
    const QString& cmd = f.value(0);
    if (cmd == QLatin1String("sql")) {
        db::run(c, f.value(1));
        return QStringLiteral("ok");
    }
    if (cmd == QLatin1String("begin")) {
        c.begin();
        return QStringLiteral("ok");
    }
    if (cmd == QLatin1String("exec")) {
        QSqlQuery q = db::run(c, f.value(1));
        int rows = 0;
        // A select answers the number of rows it fetched; any other statement answers the rows it
        // touched. For example, an UPDATE of three rows answers "ok|3". The transaction state
        // stays as it was.
        if (q.isSelect())
            while (q.next())
                ++rows;
        else
            rows = q.numRowsAffected();
        return QStringLiteral("ok|%1").arg(rows);
    }
    if (cmd == QLatin1String("commit")) {
        c.commit();
        return QStringLiteral("ok");
    }
    if (cmd == QLatin1String("rollback")) {
        c.rollback();
        return QStringLiteral("ok");
    }
    if (cmd == QLatin1String("editHolder")) {
        registry::SicilRecord r;
        // A holder that cannot be loaded answers "gone" without any write.
        if (!r.load(c, f.value(1).toInt())) return QStringLiteral("gone");
        r.setValue(registry::SicilRecord::Sicil, f.value(2), f.value(3));
        using O = registry::SicilRecord::WriteOutcome;
        const O o = r.write(c, false);
        // Any write outcome other than Saved or Gone is answered as "changed".
        return o == O::Saved  ? QStringLiteral("saved")
               : o == O::Gone ? QStringLiteral("gone")
                              : QStringLiteral("changed");
    }
    if (cmd == QLatin1String("deleteHolder")) {
        using O = registry::DeleteOutcome;
        const O o = registry::deleteHolder(c, f.value(1).toInt());
        return o == O::Deleted ? QStringLiteral("deleted")
               : o == O::Gone  ? QStringLiteral("gone")
                               : QStringLiteral("haslicences");
    }
    if (cmd == QLatin1String("renumber")) {
        registry::renumberHolder(c, f.value(1).toInt(), f.value(2).toInt());
        return QStringLiteral("done");
    }
    if (cmd == QLatin1String("insertLicence")) {
        licences::Licence l;
        l.set(QStringLiteral("TUR"), QStringLiteral("1"));
        l.set(QStringLiteral("DURUM"), QStringLiteral("A"));
        l.set(QStringLiteral("TEKSICNO"), f.value(1).toInt());
        l.set(QStringLiteral("SNO"), f.value(2).toInt());
        l.set(QStringLiteral("YIL"), f.value(3));
        l.set(QStringLiteral("ISKOD"), 1);
        l.set(QStringLiteral("UNVANI"), QStringLiteral("İKİNCİ İSTASYON"));
        std::function<void()> pause;
        // The pause blocks until a line reading "continue" arrives, and any other lines are
        // discarded meanwhile. If standard input closes, it goes on as well.
        if (f.value(4) == QLatin1String("pause"))
            pause = [] {
                say(QStringLiteral("paused"));
                std::string line;
                while (std::getline(std::cin, line) && line != "continue") {
                }
            };
        const licences::SaveOutcome o = licences::insertLicence(c, l, pause);
        // The number in "saved|KAYNO" is read from the licence after insertLicence returns.
        return o == licences::SaveOutcome::Saved ? QStringLiteral("saved|%1").arg(l.KAYNO()) : saveOutcome(o);
    }
    if (cmd == QLatin1String("updateLicence")) {
        const licences::Licence read = licences::readLicence(c, f.value(1).toInt());
        // Only one column of a copy is changed; the record as first read is passed along with it.
        licences::Licence l = read;
        l.set(f.value(2), f.value(3));
        return saveOutcome(licences::updateLicence(c, l, &read));
    }
    if (cmd == QLatin1String("deleteLicence")) {
        using O = licences::DeleteOutcome;
        const O o = licences::deleteLicence(c, f.value(1).toInt());
        return o == O::Deleted ? QStringLiteral("deleted")
               : o == O::Gone  ? QStringLiteral("gone")
                               : QStringLiteral("hasholiday");
    }
    if (cmd == QLatin1String("insertDepot"))
        return licences::insertDepot(c, f.value(1).toInt(), QStringLiteral("BENZİN"), QStringLiteral("30000"),
                                     QStringLiteral("Lt."))
                   ? QStringLiteral("saved")
                   : QStringLiteral("licencegone");
    // The date and year are fixed, and any outcome other than Saved answers "licencegone".
    if (cmd == QLatin1String("insertHoliday")) {
        holiday::HolidayLicence h;
        h.KAYNO = f.value(1).toInt();
        h.SNO = f.value(2).toInt();
        h.TARIH = QDate(2026, 5, 4);
        return holiday::saveHolidayLicence(c, h, 2026) == holiday::SaveOutcome::Saved
                   ? QStringLiteral("saved")
                   : QStringLiteral("licencegone");
    }
    if (cmd == QLatin1String("saveHolidays")) {
        const int year = f.value(3).toInt();
        int saved = 0;
        // Each holiday licence is a separate save with no SNO set, and only successes are counted.
        // For example, "saveHolidays|200|3|2026" with one refused save answers "saved|2".
        for (int i = 0; i < f.value(2).toInt(); ++i) {
            holiday::HolidayLicence h;
            h.KAYNO = f.value(1).toInt();
            h.TARIH = QDate(year, 6, 1);
            if (holiday::saveHolidayLicence(c, h, year) == holiday::SaveOutcome::Saved) ++saved;
        }
        return QStringLiteral("saved|%1").arg(saved);
    }
    return QStringLiteral("unknown|") + cmd;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Without a server name the process exits with 2. A failed open prints "failed|" and the text,
    // then exits with 1.
    if (argc < 2) return 2;
    db::Connection connection(QStringLiteral("WORKSTATION"));
    try {
        connection.open({QString::fromLocal8Bit(argv[1]), QStringLiteral("SYSDBA"), QStringLiteral("MERV"),
                         QStringLiteral("WIN1254")});
    } catch (const db::DbError& e) {
        say(QStringLiteral("failed|") + e.text().simplified());
        return 1;
    }
    say(QStringLiteral("ready"));
    std::string line;
    while (std::getline(std::cin, line)) {
        // The line is split on every "|", so a statement sent through sql or exec cannot itself
        // contain that character.
        const QStringList fields = QString::fromUtf8(line).split(QLatin1Char('|'));
        try {
            say(run(connection, fields));
        } catch (const db::DbError& e) {
            // The error kind goes out as its integer value, and the message is simplified so the
            // answer stays on one line. The loop goes on, and an open transaction stays open.
            say(QStringLiteral("error|%1|%2").arg(int(e.kind())).arg(db::clerkMessage(e).simplified()));
        }
    }
    return 0;
}
