/*
 * Reads and writes the holiday licence rows of TATIL and the workplace licence details shown
 * beside them. Each reader runs one statement keyed by KAYNO or TNO and maps its first row,
 * returning defaults or nothing when no row matches. saveHolidayLicence does the rest: it takes
 * the column limits from numberLimits, then inside db::retryWhileHeld opens a transaction and
 * locks the workplace licence and, for a change, the holiday row. It then serialises automatic
 * numbering on the row with the highest TNO, draws TNO and SNO from highest and nextSerial, and
 * inserts or updates. The caller's row receives the numbers only after the commit succeeds.
 */
#include "holiday_store.h"

#include <db/connection.h>
#include <db/db_error.h>
#include <db/held_rows.h>
#include <db/statements.h>
#include <licences/licence_store.h>
#include <ui/field_binding.h>

#include <QSqlQuery>
#include <QSqlRecord>

namespace holiday {

namespace {

// An invalid date, an empty text or an empty optional becomes SQL NULL, so a blank field is never
// stored as an empty string or a zero date.
QVariant orNull(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}
QVariant orNull(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}
template <typename T> QVariant orNull(const std::optional<T>& v) {
    return v ? QVariant(*v) : QVariant();
}

// MAX over no rows returns one NULL row, and a NULL gives 0 from toInt, as does no row at all. In
// an empty table the first number is therefore 0 + 1 = 1.
int highest(const db::Connection& c, const QString& sql, const QVariantList& params = {}) {
    QSqlQuery q = db::run(c, sql, params);
    return q.next() ? q.value(0).toInt() : 0;
}

// Only a duplicate on PK_TATIL counts here; a duplicate on any other key keeps its own kind.
bool isKeyRefusal(const db::DbError& e) {
    return e.kind() == db::ErrorKind::DuplicateKey && e.text().contains(QLatin1String("PK_TATIL"));
}

// A missing number and 0 both mean "not typed", so a 0 TNO or SNO is numbered automatically.
bool empty(const std::optional<int>& n) {
    return !n || *n == 0;
}

} // namespace

WorkplacePanel readPanel(const db::Connection& c, int kayno) {
    // The left joins keep the licence row when its type, holder, neighbourhood, street or district
    // row is missing: those fields come back empty and TEKSICNO 0. An SQL || with a NULL part
    // yields NULL, so ADSOY or ISADR is empty when any of its parts is missing.
    QSqlQuery q = db::run(
        c,
        QStringLiteral(
            "SELECT M.MAHALLE,CD.CADDE,I.APT,I.KAPI,I.KAT,I.DNO,C.ILCE,I.KAYNO,I.SNO,I.YIL,I.UNVANI,T.ISTUR,"
            "S.TEKSICNO,S.ADI||' '||S.SOYADI ADSOY,M.MAHALLE||' '||CD.CADDE||'/'||C.ILCE ISADR,I.SINIF,"
            "I.ONAYLAYAN  FROM ISACMA I\n"
            "LEFT JOIN ISTUR T ON(T.ISKOD=I.ISKOD)\n"
            "LEFT JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)\n"
            "LEFT JOIN MAHALLE M ON(M.MKOD=I.MKOD AND M.TUR=3)\n"
            "LEFT JOIN CADDE CD ON(CD.CKOD=I.CKOD AND CD.TUR=3)\n"
            "LEFT JOIN ILCE C ON(C.ILCEKOD=I.ILCEKOD)\n"
            "WHERE I.KAYNO=:KN"),
        {kayno});
    WorkplacePanel p;
    // found stays false when no workplace licence has this KAYNO.
    if (!q.next()) return p;
    const QSqlRecord r = q.record();
    const auto t = [&](const char* column) { return r.value(QLatin1String(column)).toString(); };
    p.found = true;
    p.MAHALLE = t("MAHALLE");
    p.CADDE = t("CADDE");
    p.APT = t("APT");
    p.KAPI = t("KAPI");
    p.KAT = t("KAT");
    p.DNO = t("DNO");
    p.ILCE = t("ILCE");
    p.KAYNO = r.value(QStringLiteral("KAYNO")).toInt();
    p.SNO = r.value(QStringLiteral("SNO")).toInt();
    p.YIL = t("YIL");
    p.UNVANI = t("UNVANI");
    p.ISTUR = t("ISTUR");
    p.TEKSICNO = r.value(QStringLiteral("TEKSICNO")).toInt();
    p.ADSOY = t("ADSOY");
    p.ISADR = t("ISADR");
    p.SINIF = t("SINIF");
    p.ONAYLAYAN = t("ONAYLAYAN");
    return p;
}

ApplicationExtras readApplicationExtras(const db::Connection& c, int kayno) {
    QSqlQuery q = db::run(c,
                          QStringLiteral("SELECT A.TEL1,S1.TCKNO FROM ISACMA I\n"
                                         "LEFT JOIN ADRES A ON(A.TEKSICNO=I.TEKSICNO)\n"
                                         "LEFT JOIN SICIL S1 ON(S1.TEKSICNO=I.MUDUR)\n"
                                         "WHERE I.KAYNO=:KN"),
                          {kayno});
    ApplicationExtras e;
    // Only the first row is read, so a holder with several ADRES rows gives the telephone of
    // whichever row comes first.
    if (q.next()) {
        e.TEL1 = q.value(0).toString();
        e.TCKNO = q.value(1).toString();
    }
    return e;
}

std::optional<HolidayLicence> readHolidayLicence(const db::Connection& c, int tno) {
    QSqlQuery q = db::run(c, QStringLiteral("SELECT * FROM TATIL\nWHERE TNO=:TN"), {tno});
    if (!q.next()) return std::nullopt;
    const QSqlRecord r = q.record();
    const auto v = [&](const char* column) { return r.value(QLatin1String(column)); };
    const auto number = [&](const char* column) {
        const QVariant x = v(column);
        // TNO and SNO keep NULL apart from 0, and TUTAR stays unset when NULL, whereas a NULL
        // KAYNO reads as 0.
        return x.isNull() ? std::nullopt : std::optional<int>(x.toInt());
    };
    HolidayLicence h;
    h.TNO = number("TNO");
    h.SNO = number("SNO");
    h.KAYNO = v("KAYNO").toInt();
    h.TARIH = v("TARIH").toDate();
    h.MAKTAR = v("MAKTAR").toDate();
    h.MAKNO = v("MAKNO").toString();
    if (!v("TUTAR").isNull()) h.TUTAR = v("TUTAR").toDouble();
    h.ONAY = v("ONAY").toString();
    h.UNV = v("UNV").toString();
    h.ONAY1 = v("ONAY1").toString();
    h.UNV1 = v("UNV1").toString();
    return h;
}

int nextSerial(const db::Connection& c, int calendarYear) {
    // The calendar year as a date range: the same rows as EXTRACT(YEAR FROM TARIH)=:TT, found
    // through the index on TARIH.
    return highest(c, QStringLiteral("SELECT MAX(SNO) SNO FROM TATIL\nWHERE TARIH>=:T1 AND TARIH<:T2"),
                   {QDate(calendarYear, 1, 1), QDate(calendarYear + 1, 1, 1)}) +
           1;
}

NumberLimits numberLimits(const db::Connection& c) {
    const std::map<QString, ui::ColumnType> types = ui::columnTypes(c, QStringLiteral("TATIL"));
    NumberLimits l;
    const auto limit = [&](const char* column, qint64& into) {
        const auto it = types.find(QLatin1String(column));
        // A column that is missing, or that reports no positive maximum, keeps the SMALLINT
        // default of 32767.
        if (it != types.end() && it->second.maximum > 0) into = it->second.maximum;
    };
    limit("TNO", l.TNO);
    limit("SNO", l.SNO);
    limit("KAYNO", l.KAYNO);
    return l;
}

SaveOutcome saveHolidayLicence(db::Connection& c, HolidayLicence& row, int calendarYear,
                               const std::function<void()>& beforeWrite) {
    const NumberLimits limits = numberLimits(c);
    // This is checked before any transaction: a KAYNO that cannot fit TATIL.KAYNO is refused
    // without touching the database.
    if (row.KAYNO > limits.KAYNO) return SaveOutcome::KaynoTooLarge;
    const bool isNew = empty(row.TNO);
    SaveOutcome outcome = SaveOutcome::Saved;
    HolidayLicence stored = row;
    db::retryWhileHeld([&] {
        // Each attempt starts from the caller's values again, so numbers drawn in a refused
        // attempt are not carried into the retry.
        stored = row;
        db::UpdateTransaction t(c);
        if (!licences::lockLicence(c, row.KAYNO)) {
            outcome = SaveOutcome::LicenceGone;
            return;
        }
        if (!isNew && !db::lockRow(c, QStringLiteral("TATIL"), QStringLiteral("TNO"), *row.TNO)) {
            outcome = SaveOutcome::Gone;
            return;
        }
        // A change that keeps its typed SNO draws no number, so it skips the turnstile lock.
        if (isNew || empty(row.SNO)) {
            // The row with the highest number is every automatic numbering's turnstile.
            db::run(c, QStringLiteral("UPDATE TATIL SET TNO=TNO WHERE TNO=(SELECT MAX(TNO) FROM TATIL)"));
        }
        if (isNew) {
            // The sum is taken in qint64 so that it cannot overflow. Example: in a SMALLINT column
            // whose highest TNO is 32767, 32768 exceeds the limit and gives NumbersUsedUp.
            const qint64 tno = qint64(highest(c, QStringLiteral("SELECT MAX(TNO) TNO FROM TATIL"))) + 1;
            if (tno > limits.TNO) {
                outcome = SaveOutcome::NumbersUsedUp;
                return;
            }
            stored.TNO = int(tno);
        }
        if (empty(row.SNO)) {
            // The serial comes from calendarYear, the year the caller passes, not from the row's
            // TARIH.
            const qint64 sno = nextSerial(c, calendarYear);
            if (sno > limits.SNO) {
                outcome = SaveOutcome::NumbersUsedUp;
                return;
            }
            stored.SNO = int(sno);
        }
        if (beforeWrite) beforeWrite();
        // The values follow the placeholders of both statements, with TNO last so that it also
        // serves the UPDATE's WHERE. KAYNO is passed as it stands, without orNull.
        const QVariantList values = {orNull(stored.SNO),   row.KAYNO,
                                     orNull(stored.TARIH), orNull(stored.MAKTAR),
                                     orNull(stored.MAKNO), orNull(stored.TUTAR),
                                     orNull(stored.ONAY),  orNull(stored.UNV),
                                     orNull(stored.ONAY1), orNull(stored.UNV1),
                                     *stored.TNO};
        try {
            db::run(c,
                    isNew ? QStringLiteral("INSERT INTO TATIL (SNO,KAYNO,TARIH,MAKTAR,MAKNO,TUTAR,ONAY,UNV,"
                                           "ONAY1,UNV1,TNO) VALUES (?,?,?,?,?,?,?,?,?,?,?)")
                          : QStringLiteral("UPDATE TATIL SET SNO=?,KAYNO=?,TARIH=?,MAKTAR=?,MAKNO=?,TUTAR=?,"
                                           "ONAY=?,UNV=?,ONAY1=?,UNV1=? WHERE TNO=?"),
                    values);
            t.commit();
        } catch (const db::DbError& e) {
            // A refusal of the primary key means another workstation took the number first in a
            // table that had no row to lock: it is waited for as a held row, and the attempt runs
            // again on a fresh snapshot whose highest number includes the other one.
            if (!isNew || !isKeyRefusal(e)) throw;
            throw db::DbError(e.text(), db::ErrorKind::RecordHeld);
        }
        outcome = SaveOutcome::Saved;
    });
    // On any other outcome the caller's row keeps its numbers as they were before the call.
    if (outcome == SaveOutcome::Saved) row = stored;
    return outcome;
}

} // namespace holiday
