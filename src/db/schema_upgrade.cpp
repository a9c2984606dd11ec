#include "schema_upgrade.h"

#include "backup_service.h"
#include "connection.h"
#include "db_error.h"
#include "statements.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QtDebug>

namespace db {

namespace {

const QString kIdentityTable = QStringLiteral("CREATE TABLE \"KIMLIK\"(\n"
                                              "\"TEKSICNO\"\tINTEGER NOT NULL,\n"
                                              "\"ANA\"\tVARCHAR(15),\n"
                                              "\"CINS\"\tVARCHAR(1),\n"
                                              "\"DYER\"\tVARCHAR(20),\n"
                                              "\"DTAR\"\tDATE,\n"
                                              "\"MHALI\"\tVARCHAR(1),\n"
                                              "\"DIN\"\tVARCHAR(1),\n"
                                              "\"UY\"\tVARCHAR(2),\n"
                                              "\"KAN\"\tVARCHAR(1),\n"
                                              "\"ILKOD\"\tVARCHAR(2),\n"
                                              "\"ILCE\"\tSMALLINT,\n"
                                              "\"MAH\"\tVARCHAR(20),\n"
                                              "\"CILT\"\tVARCHAR(5),\n"
                                              "\"AILE\"\tVARCHAR(5),\n"
                                              "\"SIRA\"\tVARCHAR(5),\n"
                                              "\"VYER\"\tVARCHAR(20),\n"
                                              "\"VNKOD\"\tVARCHAR(1),\n"
                                              "\"VERTAR\"\tDATE,\n"
                                              "\"OSOYAD\"\tVARCHAR(15),\n"
                                              "\"EMAIL\"\tVARCHAR(50),\n"
                                              "\"VERDA\"\tVARCHAR(25),\n"
                                              "\"VERNO\"\tVARCHAR(25),\n"
                                              "PRIMARY KEY (\"TEKSICNO\"))");

} // namespace

QString identityTableStatement() {
    return kIdentityTable;
}

namespace {

QString quotedName(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// A key or index that holds a column which is about to be dropped. Firebird 3 refuses to drop
// a column that a plain index uses and silently drops a key with it; the holder key keeps its
// keys and indexes by moving them to the column that replaces it.
struct IndexOnColumn {
    QString constraintType; // "PRIMARY KEY", "UNIQUE", or empty for a plain index
    QString name;           // constraint name, or index name for a plain index
    bool unique = false;
    bool descending = false;
    QStringList columns;
};

std::vector<IndexOnColumn> indexesOn(const Connection& c, const QString& table, const QString& column) {
    std::vector<IndexOnColumn> found;
    QSqlQuery q = run(
        c,
        QStringLiteral(
            "SELECT TRIM(I.RDB$INDEX_NAME), TRIM(COALESCE(RC.RDB$CONSTRAINT_TYPE,'')), "
            "TRIM(COALESCE(RC.RDB$CONSTRAINT_NAME,'')), "
            "COALESCE(I.RDB$UNIQUE_FLAG,0), COALESCE(I.RDB$INDEX_TYPE,0) "
            "FROM RDB$INDICES I LEFT JOIN RDB$RELATION_CONSTRAINTS RC ON RC.RDB$INDEX_NAME=I.RDB$INDEX_NAME "
            "WHERE I.RDB$RELATION_NAME=:TB AND EXISTS (SELECT 1 FROM RDB$INDEX_SEGMENTS S "
            "WHERE S.RDB$INDEX_NAME=I.RDB$INDEX_NAME AND S.RDB$FIELD_NAME=:CL)"),
        {table, column});
    QStringList indexNames;
    while (q.next()) {
        IndexOnColumn i;
        indexNames << q.value(0).toString();
        i.constraintType = q.value(1).toString();
        i.name = i.constraintType.isEmpty() ? q.value(0).toString() : q.value(2).toString();
        i.unique = q.value(3).toInt() == 1;
        i.descending = q.value(4).toInt() == 1;
        found.push_back(i);
    }
    q.finish();
    for (size_t n = 0; n < found.size(); ++n) {
        QSqlQuery s =
            run(c,
                QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME=:IN "
                               "ORDER BY RDB$FIELD_POSITION"),
                {indexNames.at(int(n))});
        while (s.next())
            found[n].columns << s.value(0).toString();
    }
    return found;
}

QString dropStatement(const QString& table, const IndexOnColumn& i) {
    if (i.constraintType.isEmpty()) return QStringLiteral("DROP INDEX ") + quotedName(i.name);
    return QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(table, quotedName(i.name));
}

QString createStatement(const QString& table, const IndexOnColumn& i) {
    QStringList columns;
    for (const QString& col : i.columns)
        columns << quotedName(col);
    const QString list = columns.join(QLatin1Char(','));
    if (i.constraintType.isEmpty())
        return QStringLiteral("CREATE %1%2INDEX %3 ON %4 (%5)")
            .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(),
                 i.descending ? QStringLiteral("DESCENDING ") : QString(), quotedName(i.name), table, list);
    // Names the engine made up ("INTEG_12") are left to the engine again.
    const QString name = i.name.startsWith(QLatin1String("INTEG_"))
                             ? QString()
                             : QStringLiteral("CONSTRAINT ") + quotedName(i.name) + QLatin1Char(' ');
    return QStringLiteral("ALTER TABLE %1 ADD %2%3 (%4)").arg(table, name, i.constraintType, list);
}

} // namespace

std::optional<int> versionNumber(const QString& ver) {
    bool ok = false;
    const int n = (ver.mid(0, 2) + ver.mid(3, 3)).toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

const std::vector<int>& upgradeSteps() {
    static const std::vector<int> steps{17002, 18001, 18002, 18003, 18004, 20001,
                                        20002, 20003, 21001, 21002, 23001};
    return steps;
}

// The columns and generators of the database as its system tables describe them, read once and
// read again after a step changed them.
class SchemaShape {
  public:
    struct Column {
        bool text = false; // VARCHAR or CHAR
        int length = 0;    // characters of a text column
        bool notNull = false;
    };

    explicit SchemaShape(const Connection& c) {
        QSqlQuery q = run(
            c, QStringLiteral(
                   "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                   "COALESCE(F.RDB$CHARACTER_LENGTH, 0), "
                   "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) "
                   "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME=RF.RDB$FIELD_SOURCE "
                   "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME=RF.RDB$RELATION_NAME "
                   "WHERE COALESCE(R.RDB$SYSTEM_FLAG,0)=0"));
        while (q.next()) {
            Column col;
            const int type = q.value(2).toInt();
            col.text = type == 37 || type == 14;
            col.length = q.value(3).toInt();
            col.notNull = q.value(4).toInt() == 1;
            tables_.insert(q.value(0).toString());
            columns_.insert(q.value(0).toString() + QLatin1Char('.') + q.value(1).toString(), col);
        }
        q.finish();
        QSqlQuery g = run(c, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                                            "WHERE COALESCE(RDB$SYSTEM_FLAG,0)=0"));
        while (g.next())
            generators_.insert(g.value(0).toString());
    }

    bool hasTable(const QString& table) const { return tables_.contains(table); }
    bool has(const QString& table, const QString& column) const {
        return columns_.contains(table + QLatin1Char('.') + column);
    }
    bool notNull(const QString& table, const QString& column) const {
        return columns_.value(table + QLatin1Char('.') + column).notNull;
    }
    // A text column at least `length` characters wide.
    bool textOf(const QString& table, const QString& column, int length) const {
        const auto i = columns_.constFind(table + QLatin1Char('.') + column);
        return i != columns_.constEnd() && i->text && i->length >= length;
    }
    bool hasGenerator(const QString& name) const { return generators_.contains(name); }

  private:
    QSet<QString> tables_;
    QHash<QString, Column> columns_;
    QSet<QString> generators_;
};

namespace {

const std::vector<std::pair<QString, QString>> kOfficers17002{
    {"MEMUR1", "VARCHAR(30)"}, {"MEMUR2", "VARCHAR(30)"}, {"MUNV1", "VARCHAR(20)"}, {"MUNV2", "VARCHAR(20)"}};
const std::vector<std::pair<QString, QString>> kOfficers23001{{"MEMUR3", "VARCHAR(30)"},
                                                              {"MUNV3", "VARCHAR(20)"}};
const QStringList kHolderTables{"ISACMA", "SICIL", "ADRES"};

bool hasAll(const SchemaShape& s, const QString& table,
            const std::vector<std::pair<QString, QString>>& cols) {
    for (const auto& [name, type] : cols)
        if (!s.has(table, name)) return false;
    return true;
}

qint64 count(const Connection& c, const QString& sql) {
    QSqlQuery q = run(c, sql);
    return q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace

SchemaUpgrade::SchemaUpgrade(Connection& c, bool revenue, UpgradeObserver& observer)
    : c_(c), revenue_(revenue), observer_(observer) {}

SchemaUpgrade::~SchemaUpgrade() = default;

SchemaShape& SchemaUpgrade::shape() {
    if (!shape_) shape_ = std::make_unique<SchemaShape>(c_);
    return *shape_;
}

bool SchemaUpgrade::run(int version) {
    switch (version) {
    case 17002:
        return VER17002();
    case 18001:
        return VER18001();
    case 18002:
        return VER18002();
    case 18003:
        return VER18003();
    case 18004:
        return VER18004();
    case 20001:
        return VER20001();
    case 20002:
        return VER20002();
    case 20003:
        return VER20003();
    case 21001:
        return VER21001();
    case 21002:
        return VER21002();
    case 23001:
        return VER23001();
    default:
        throw DbError(QStringLiteral("Bilinmeyen güncelleme adımı: %1").arg(version));
    }
}

bool SchemaUpgrade::applied(int version, std::optional<int> recorded) {
    const SchemaShape& s = shape();
    const auto recordedAtLeast = [&recorded](int v) {
        return recorded && *recorded >= v && *recorded <= kSchemaVersionNumber;
    };
    switch (version) {
    case 17002:
        return s.has("ISACMA", "DURUM") && hasAll(s, "RTANIM", kOfficers17002) &&
               hasAll(s, "ISACMA", kOfficers17002);
    case 18001:
        return s.has("ISACMA", "BINABIL");
    case 18002:
        // Licences entered later may hold no activity text: the fill counts as done once the
        // version says so or the next step has begun (it widens DNO first).
        return s.has("ISACMA", "FAALIYET") &&
               (recordedAtLeast(18002) || s.textOf("ISACMA", "DNO", 5) ||
                count(c_, QStringLiteral("SELECT COUNT(*) FROM ISACMA WHERE FAALIYET IS NULL")) == 0);
    case 18003: {
        if (!s.has("ISACMA", "MAKBUZNO") || !s.textOf("ISACMA", "DNO", 5)) return false;
        if (revenue_) return true;
        for (const QString& t : kHolderTables)
            if (s.has(t, "SICNO") || !s.has(t, "TEKSICNO") || !s.notNull(t, "TEKSICNO")) return false;
        if (!s.has("ISACMA", "SINIF1") || !s.has("ISACMA", "ILCEKOD") || !s.hasTable("KIMLIK")) return false;
        if (!s.hasGenerator("GEN_IKAYNO") || !s.hasGenerator("GEN_TEKSICNO") ||
            s.hasGenerator("GEN_IAKAYNO") || s.hasGenerator("GEN_SICNO"))
            return false;
        // Holders entered later have their identity row from the sicil window; the copy counts as
        // done once the version says so or the next step has begun.
        return recordedAtLeast(18003) || s.has("ISACMA", "TEKSICNO1") ||
               count(c_, QStringLiteral("SELECT COUNT(*) FROM SICIL S WHERE NOT EXISTS "
                                        "(SELECT 1 FROM KIMLIK K WHERE K.TEKSICNO=S.TEKSICNO)")) == 0;
    }
    case 18004:
        return s.has("ISACMA", "TEKSICNO1");
    case 20001:
        return s.has("TATIL", "SNO") && s.notNull("TATIL", "SNO");
    case 20002:
        return s.textOf("TATIL", "MAKNO", 15);
    case 20003:
        return s.textOf("TATIL", "UNV", 30);
    case 21001:
    case 21002: {
        const int length = version == 21001 ? 35 : 50;
        return s.textOf("ISACMA", "ONAYUNV", length) && s.textOf("ISACMA", "ONAYUNV1", length) &&
               s.textOf("RTANIM", "UNV", length) && s.textOf("RTANIM", "UNV1", length);
    }
    case 23001:
        return hasAll(s, "RTANIM", kOfficers23001) && hasAll(s, "ISACMA", kOfficers23001);
    default:
        throw DbError(QStringLiteral("Bilinmeyen güncelleme adımı: %1").arg(version));
    }
}

template <typename Body> bool SchemaUpgrade::step(const char* version, Body body) {
    version_ = QLatin1String(version);
    points_ = 0;
    versionWritten_ = false;
    observer_.stepStarted(version_);
    try {
        body();
        // The version is written only when the step's whole effect is there.
        shape_.reset();
        if (!versionWritten_) {
            if (!applied(versionNumber(version_).value_or(0), std::nullopt))
                throw DbError(
                    QStringLiteral("%1 güncellemesinin sonucu denetlenirken eksik bulundu.").arg(version_));
            writeVersion(versionNumber(version_).value_or(0));
        }
    } catch (const DbError& e) {
        qWarning().noquote() << "Güncelleme" << version_ << "yapılamadı:" << e.text();
        if (c_.inTransaction()) c_.rollback();
        shape_.reset();
        observer_.warn(QStringLiteral("Dikkat !! %1 Güncellemesi Yapılamadı").arg(version_));
        return false;
    }
    shape_.reset();
    observer_.inform(QStringLiteral("%1 Güncellemesi Başarıyla Yapıldı.").arg(version_));
    return true;
}

void SchemaUpgrade::point() {
    observer_.checkpoint(version_, ++points_);
}

void SchemaUpgrade::statement(const QString& sql) {
    point();
    db::run(c_, sql);
}

// Statements of one transaction: committed together at the end, or lost together.
template <typename Body> void SchemaUpgrade::transaction(Body body) {
    UpdateTransaction t(c_);
    body();
    point();
    t.commit();
    shape_.reset();
}

// "ALTER TABLE <table> ADD <column> <type>,\nADD ..." for the columns the table does not hold yet;
// empty when it holds them all.
QString SchemaUpgrade::addColumnsStatement(const QString& table,
                                           const std::vector<std::pair<QString, QString>>& columns) {
    QStringList missing;
    for (const auto& [name, type] : columns)
        if (!shape().has(table, name)) missing << QStringLiteral("ADD %1 %2").arg(name, type);
    if (missing.isEmpty()) return {};
    return QStringLiteral("ALTER TABLE %1 ").arg(table) + missing.join(QStringLiteral(",\n"));
}

void SchemaUpgrade::addColumns(const QString& table,
                               const std::vector<std::pair<QString, QString>>& columns) {
    const QString sql = addColumnsStatement(table, columns);
    if (!sql.isEmpty()) transaction([&] { statement(sql); });
}

// "ALTER TABLE <table> ALTER COLUMN <column> TYPE VARCHAR(<length>),..." for the narrower columns.
void SchemaUpgrade::widen(const QString& table, const QStringList& columns, int length) {
    QStringList narrower;
    for (const QString& col : columns)
        if (!shape().textOf(table, col, length))
            narrower << QStringLiteral("ALTER COLUMN %1 TYPE VARCHAR(%2)").arg(col).arg(length);
    if (narrower.isEmpty()) return;
    transaction(
        [&] { statement(QStringLiteral("ALTER TABLE %1 ").arg(table) + narrower.join(QLatin1Char(','))); });
}

void SchemaUpgrade::writeVersion(int version) {
    const QString text = QStringLiteral("%1.%2")
                             .arg(version / 1000, 2, 10, QLatin1Char('0'))
                             .arg(version % 1000, 3, 10, QLatin1Char('0'));
    transaction([&] { statement(QStringLiteral("UPDATE RTANIM SET VER='%1' ").arg(text)); });
}

bool SchemaUpgrade::VER17002() {
    return step("17.002", [this] {
        addColumns(QStringLiteral("ISACMA"), {{"DURUM", "VARCHAR(1)"}});
        addColumns(QStringLiteral("RTANIM"), kOfficers17002);
        addColumns(QStringLiteral("ISACMA"), kOfficers17002);
    });
}

bool SchemaUpgrade::VER18001() {
    return step("18.001", [this] { addColumns(QStringLiteral("ISACMA"), {{"BINABIL", "VARCHAR(100)"}}); });
}

bool SchemaUpgrade::VER18002() {
    return step("18.002", [this] {
        addColumns(QStringLiteral("ISACMA"), {{"FAALIYET", "VARCHAR(100)"}});
        transaction([this] {
            point();
            QSqlQuery types = db::run(
                c_, QStringLiteral(
                        "SELECT T.ISTUR,I.ISKOD FROM ISACMA I\nLEFT JOIN ISTUR T ON(I.ISKOD=T.ISKOD)"));
            // Only licences without an activity text: what a clerk typed is never replaced.
            QSqlQuery update = prepare(
                c_, QStringLiteral("UPDATE ISACMA SET FAALIYET=:FF WHERE ISKOD=:IK AND FAALIYET IS NULL"));
            // Every licence of a type gets the same text: repeating the update for the type's next
            // licence would change nothing, so each type is updated once.
            QSet<int> done;
            int rows = 0;
            while (types.next()) {
                const int iskod = types.value(1).toInt();
                if (++rows % 200 == 0) observer_.working();
                if (done.contains(iskod)) continue;
                done.insert(iskod);
                // A missing type gives an empty text, not NULL.
                QString text = types.value(0).toString().left(100);
                if (text.isNull()) text = QStringLiteral("");
                point();
                exec(update, {text, iskod});
            }
            types.finish();
        });
    });
}

// Moves the holder key of `table` from SICNO to TEKSICNO. The column is added without NOT NULL
// (Firebird 3 refuses it on a table with rows) and filled; then, in one transaction, it is made
// NOT NULL and the keys and indexes on SICNO move to it as SICNO is dropped (Firebird 3 refuses
// to drop a column that an index uses), so that an interruption never leaves the table without
// its key. The result is the shape of the old statements.
void SchemaUpgrade::holderKeyToTEKSICNO(const QString& table) {
    if (!shape().has(table, "SICNO")) return;
    transaction([&] { statement(QStringLiteral("UPDATE %1 SET TEKSICNO=SICNO").arg(table)); });
    std::vector<IndexOnColumn> indexes = indexesOn(c_, table, QStringLiteral("SICNO"));
    transaction([&] {
        if (!shape().notNull(table, "TEKSICNO"))
            statement(QStringLiteral("ALTER TABLE %1 ALTER TEKSICNO SET NOT NULL").arg(table));
        for (const IndexOnColumn& i : indexes)
            statement(dropStatement(table, i));
        statement(QStringLiteral("ALTER TABLE %1 DROP SICNO").arg(table));
        for (IndexOnColumn& i : indexes) {
            i.columns.replaceInStrings(QRegularExpression(QStringLiteral("^SICNO$")),
                                       QStringLiteral("TEKSICNO"));
            statement(createStatement(table, i));
        }
    });
}

// The new generator takes the old one's value and the old one goes. A generator never moves back:
// after an interruption between the two, the value is carried again.
void SchemaUpgrade::moveGenerator(const QString& from, const QString& to) {
    if (!shape().hasGenerator(from)) return;
    point();
    const qint64 value = GEN_ID(c_, from, 0);
    point();
    if (GEN_ID(c_, to, 0) < value) statement(QStringLiteral("SET GENERATOR %1 TO %2").arg(to).arg(value));
}

// Each holder's identity data from the holder table, for the holders that have no identity row
// yet; all in one transaction.
void SchemaUpgrade::copyIdentities() {
    transaction([this] {
        point();
        QSqlQuery holders =
            db::run(c_, QStringLiteral("SELECT * FROM SICIL S WHERE NOT EXISTS "
                                       "(SELECT 1 FROM KIMLIK K WHERE K.TEKSICNO=S.TEKSICNO)"));
        QSqlQuery insert =
            prepare(c_, QStringLiteral("INSERT INTO KIMLIK(DYER,DTAR,ILKOD,ILCE,UY,CINS,TEKSICNO)\n"
                                       "VALUES(:X0,:X1,:X2,:X3,:X4,:X5,:X6)"));
        const QSqlRecord r = holders.record();
        const int dyer = r.indexOf(QStringLiteral("DYER")), dtar = r.indexOf(QStringLiteral("DTAR")),
                  ilkod = r.indexOf(QStringLiteral("ILKOD")), ilce = r.indexOf(QStringLiteral("ILCE")),
                  uy = r.indexOf(QStringLiteral("UY")), cins = r.indexOf(QStringLiteral("CINS")),
                  teksicno = r.indexOf(QStringLiteral("TEKSICNO"));
        if (dyer < 0 || dtar < 0 || ilkod < 0 || ilce < 0 || uy < 0 || cins < 0 || teksicno < 0)
            throw DbError(QStringLiteral("SICIL tablosunda kimlik sütunları bulunamadı."));
        int rows = 0;
        while (holders.next()) {
            if (++rows % 200 == 0) observer_.working();
            auto value = [&holders](int i) { return holders.value(i); };
            // NULLs stay NULL: an empty text or a zero would invent data.
            const QVariant district = value(ilce).isNull() ? QVariant() : QVariant(value(ilce).toInt());
            point();
            exec(insert, {value(dyer), value(dtar), value(ilkod), district, value(uy), value(cins),
                          value(teksicno).toInt()});
        }
    });
}

bool SchemaUpgrade::VER18003() {
    return step("18.003", [this] {
        addColumns(QStringLiteral("ISACMA"), {{"MAKBUZNO", "VARCHAR(20)"}});
        widen(QStringLiteral("ISACMA"), {QStringLiteral("DNO")}, 5);
        if (revenue_) return;
        addColumns(QStringLiteral("ISACMA"),
                   {{"TEKSICNO", "INTEGER"}, {"SINIF1", "VARCHAR(20)"}, {"ILCEKOD", "SMALLINT"}});
        addColumns(QStringLiteral("SICIL"), {{"TEKSICNO", "INTEGER"}});
        addColumns(QStringLiteral("ADRES"), {{"TEKSICNO", "INTEGER"}});
        for (const QString& table : kHolderTables)
            holderKeyToTEKSICNO(table);
        if (!shape().hasTable(QStringLiteral("KIMLIK"))) transaction([this] { statement(kIdentityTable); });
        if (!shape().hasGenerator(QStringLiteral("GEN_IKAYNO")) ||
            !shape().hasGenerator(QStringLiteral("GEN_TEKSICNO")))
            transaction([this] {
                if (!shape().hasGenerator(QStringLiteral("GEN_IKAYNO")))
                    statement(QStringLiteral("CREATE GENERATOR \"GEN_IKAYNO\""));
                if (!shape().hasGenerator(QStringLiteral("GEN_TEKSICNO")))
                    statement(QStringLiteral("CREATE GENERATOR \"GEN_TEKSICNO\""));
            });
        moveGenerator(QStringLiteral("GEN_IAKAYNO"), QStringLiteral("GEN_IKAYNO"));
        moveGenerator(QStringLiteral("GEN_SICNO"), QStringLiteral("GEN_TEKSICNO"));
        if (shape().hasGenerator(QStringLiteral("GEN_IAKAYNO")) ||
            shape().hasGenerator(QStringLiteral("GEN_SICNO")))
            transaction([this] {
                if (shape().hasGenerator(QStringLiteral("GEN_IAKAYNO")))
                    statement(QStringLiteral("DROP GENERATOR \"GEN_IAKAYNO\""));
                if (shape().hasGenerator(QStringLiteral("GEN_SICNO")))
                    statement(QStringLiteral("DROP GENERATOR \"GEN_SICNO\""));
            });
        // Once the next step has begun, holders have their identity rows from the sicil window.
        if (!shape().has(QStringLiteral("ISACMA"), QStringLiteral("TEKSICNO1"))) copyIdentities();
    });
}

bool SchemaUpgrade::VER18004() {
    return step("18.004", [this] { addColumns(QStringLiteral("ISACMA"), {{"TEKSICNO1", "INTEGER"}}); });
}

bool SchemaUpgrade::VER20001() {
    return step("20.001", [this] {
        // Added without NOT NULL, which Firebird 3 refuses on a table with rows; NOT NULL follows
        // once every row has its number (in a transaction of its own: the engine checks the rows
        // as committed).
        addColumns(QStringLiteral("TATIL"), {{"SNO", "SMALLINT"}});
        if (shape().notNull("TATIL", "SNO")) return;
        transaction([this] { statement(QStringLiteral("UPDATE TATIL SET SNO=TNO WHERE SNO IS NULL")); });
        transaction([this] { statement(QStringLiteral("ALTER TABLE TATIL ALTER SNO SET NOT NULL")); });
    });
}

bool SchemaUpgrade::VER20002() {
    return step("20.002", [this] { widen(QStringLiteral("TATIL"), {QStringLiteral("MAKNO")}, 15); });
}

bool SchemaUpgrade::VER20003() {
    return step("20.003", [this] { widen(QStringLiteral("TATIL"), {QStringLiteral("UNV")}, 30); });
}

bool SchemaUpgrade::VER21001() {
    return step("21.001", [this] {
        widen(QStringLiteral("ISACMA"), {QStringLiteral("ONAYUNV"), QStringLiteral("ONAYUNV1")}, 35);
        widen(QStringLiteral("RTANIM"), {QStringLiteral("UNV"), QStringLiteral("UNV1")}, 35);
    });
}

bool SchemaUpgrade::VER21002() {
    return step("21.002", [this] {
        widen(QStringLiteral("ISACMA"), {QStringLiteral("ONAYUNV"), QStringLiteral("ONAYUNV1")}, 50);
        widen(QStringLiteral("RTANIM"), {QStringLiteral("UNV"), QStringLiteral("UNV1")}, 50);
    });
}

// The last step changes the shape and writes its version in one transaction, checked before its
// commit: a database cut off in it has neither, and one with the current shape always has the
// current version unless something outside the program changed it.
bool SchemaUpgrade::VER23001() {
    return step("23.001", [this] {
        UpdateTransaction t(c_);
        for (const QString& table : {QStringLiteral("RTANIM"), QStringLiteral("ISACMA")}) {
            const QString sql = addColumnsStatement(table, kOfficers23001);
            if (!sql.isEmpty()) statement(sql);
        }
        shape_.reset(); // the transaction sees its own columns
        if (!applied(23001, std::nullopt))
            throw DbError(QStringLiteral("23.001 güncellemesinin sonucu denetlenirken eksik bulundu."));
        statement(QStringLiteral("UPDATE RTANIM SET VER='23.001' "));
        point();
        t.commit();
        shape_.reset();
        versionWritten_ = true;
    });
}

QString upgradeBackupPath(const QString& databaseName, const QString& ver, const QDateTime& when) {
    const int slash = int(
        std::max(databaseName.lastIndexOf(QLatin1Char('/')), databaseName.lastIndexOf(QLatin1Char('\\'))));
    const QString folder = databaseName.left(slash + 1);
    QString base = databaseName.mid(slash + 1);
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) base.truncate(dot);
    static const QRegularExpression unsafe(QStringLiteral("[^0-9A-Za-z.]"));
    QString version = ver.trimmed();
    version.replace(unsafe, QStringLiteral("_"));
    version.truncate(10);
    if (version.isEmpty()) version = QStringLiteral("versiyonsuz");
    return folder + QStringLiteral("%1-%2-%3.FBK")
                        .arg(base, version, when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

namespace {

QString megabytes(qint64 bytes) {
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

// The backup before the first step. Returns its path; throws DbError with the message for the
// administrator.
QString backupBeforeUpgrade(const Connection& c, const QString& ver, const UpgradeOptions& options,
                            UpgradeObserver& observer) {
    const ConnectionParams& p = c.params();
    const bool local = BackupService::isLocal(p.databaseName);
    QString target = upgradeBackupPath(p.databaseName, ver, QDateTime::currentDateTime());
    // An earlier backup of the same second (an upgrade cut off at once) is kept.
    for (int n = 2; local && QFileInfo::exists(target); ++n)
        target = upgradeBackupPath(p.databaseName, ver, QDateTime::currentDateTime())
                     .replace(QLatin1String(".FBK"), QStringLiteral("-%1.FBK").arg(n));
    observer.backingUp(target);
    if (local) {
        const QString folder = QFileInfo(target).absolutePath();
        const qint64 needed = QFileInfo(p.databaseName).size();
        const qint64 free =
            options.freeBytes ? options.freeBytes(folder) : QStorageInfo(folder).bytesAvailable();
        if (free >= 0 && free < needed)
            throw DbError(
                QStringLiteral("DİKKAT! Veritabanının yedeği için diskte yer yok.\n%1 klasöründe %2 boş yer "
                               "var, yedek için %3 gerekiyor.\nYer açıp programı yeniden başlatınız; "
                               "güncelleme yapılmadı, veritabanı değiştirilmedi.")
                    .arg(folder, megabytes(free), megabytes(needed)));
    }
    try {
        BackupService(p).backup(BackupService::pathOnHost(target));
    } catch (const DbError& e) {
        if (local) QFile::remove(target);
        throw DbError(QStringLiteral("DİKKAT! Güncellemeden önce veritabanının yedeği alınamadı; güncelleme "
                                     "yapılmadı, veritabanı değiştirilmedi.\nYedek dosyası: %1\n%2")
                          .arg(target, e.text()));
    }
    return target;
}

QString shownVersion(const QString& ver) {
    return ver.isEmpty() ? QStringLiteral("(boş)") : QLatin1Char('"') + ver + QLatin1Char('"');
}

} // namespace

VersionCheck VERKONT(Connection& c, bool revenue, UpgradeObserver& observer, const UpgradeOptions& options) {
    QString ver;
    {
        QSqlQuery q = run(c, QStringLiteral("SELECT VER FROM RTANIM"));
        if (q.next()) ver = q.value(0).toString();
    }
    const std::optional<int> recorded = versionNumber(ver);
    try {
        if (recorded && *recorded > kSchemaVersionNumber) {
            observer.warn(QStringLiteral("DİKKAT! Program Versiyonu Eski Olduğundan Çalışamazsınız.."));
            return VersionCheck::ProgramTooOld;
        }
        SchemaUpgrade upgrade(c, revenue, observer);
        std::vector<int> missing;
        for (int version : upgradeSteps())
            if (!upgrade.applied(version, recorded)) missing.push_back(version);

        if (missing.empty()) {
            if (recorded == kSchemaVersionNumber) return VersionCheck::GoOn;
            // The shape is current: no step may run on it, whatever the recorded version says.
            observer.warn(
                QStringLiteral("DİKKAT! Veritabanında kayıtlı versiyon (RTANIM.VER) %1, ancak veritabanının "
                               "yapısı programın versiyonu %2 ile aynı.\nVeritabanında hiçbir değişiklik "
                               "yapılmadı. Sistem yöneticisi RTANIM.VER değerini %2 olarak düzeltmelidir.")
                    .arg(shownVersion(ver), QStringLiteral("23.001")));
            return VersionCheck::GoOn;
        }
        if (!recorded)
            observer.warn(
                QStringLiteral("DİKKAT! Veritabanı Versiyonu Okunamıyor.. \n Versiyonunuz Eski Olabilir"));

        try {
            observer.backedUp(backupBeforeUpgrade(c, ver, options, observer));
        } catch (const DbError& e) {
            observer.warn(e.text());
            return VersionCheck::NoBackup;
        }
        // A step that fails stops the chain: the later steps build on its effect. The next start
        // completes it and goes on.
        for (int version : missing)
            if (!upgrade.run(version)) break;
        return VersionCheck::Upgraded;
    } catch (const std::exception& e) {
        qWarning().noquote() << "Versiyon kontrolü yarıda kaldı:" << e.what();
        return VersionCheck::Failed;
    }
}

} // namespace db
