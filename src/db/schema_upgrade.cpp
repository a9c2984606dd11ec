#include "schema_upgrade.h"

#include "connection.h"
#include "db_error.h"
#include "statements.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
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

SchemaUpgrade::SchemaUpgrade(Connection& c, bool revenue, UpgradeObserver& observer)
    : c_(c), revenue_(revenue), observer_(observer) {}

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

template <typename Body> bool SchemaUpgrade::step(const char* version, bool rollBackOnFailure, Body body) {
    const QString v = QLatin1String(version);
    observer_.stepStarted(v);
    try {
        body();
    } catch (const DbError& e) {
        qWarning().noquote() << "Güncelleme" << v << "yapılamadı:" << e.text();
        // Each statement commits on its own; only work of an explicit transaction can be pending.
        if (rollBackOnFailure && c_.inTransaction()) c_.rollback();
        observer_.warn(QStringLiteral("Dikkat !! %1 Güncellemesi Yapılamadı").arg(v));
        return false;
    }
    observer_.inform(QStringLiteral("%1 Güncellemesi Başarıyla Yapıldı.").arg(v));
    return true;
}

void SchemaUpgrade::statement(const QString& sql) {
    db::run(c_, sql);
}

bool SchemaUpgrade::statementIgnoringFailure(const QString& sql) {
    try {
        statement(sql);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

bool SchemaUpgrade::VER17002() {
    return step("17.002", false, [this] {
        statement(QStringLiteral("ALTER TABLE ISACMA ADD DURUM VARCHAR(1)"));
        statement(QStringLiteral("ALTER TABLE RTANIM ADD MEMUR1 VARCHAR(30),\nADD MEMUR2 VARCHAR(30),\n"
                                 "ADD MUNV1 VARCHAR(20),\nADD MUNV2 VARCHAR(20)"));
        statement(QStringLiteral("ALTER TABLE ISACMA ADD MEMUR1 VARCHAR(30),\nADD MEMUR2 VARCHAR(30),\n"
                                 "ADD MUNV1 VARCHAR(20),\nADD MUNV2 VARCHAR(20)"));
        statement(QStringLiteral("UPDATE RTANIM SET VER='17.002' "));
    });
}

bool SchemaUpgrade::VER18001() {
    return step("18.001", true, [this] {
        statement(QStringLiteral("ALTER TABLE ISACMA ADD BINABIL VARCHAR(100)"));
        statement(QStringLiteral("UPDATE RTANIM SET VER='18.001' "));
    });
}

bool SchemaUpgrade::VER18002() {
    return step("18.002", true, [this] {
        statement(QStringLiteral("ALTER TABLE ISACMA ADD FAALIYET VARCHAR(100)"));
        QSqlQuery types = db::run(
            c_,
            QStringLiteral("SELECT T.ISTUR,I.ISKOD FROM ISACMA I\nLEFT JOIN ISTUR T ON(I.ISKOD=T.ISKOD)"));
        QSqlQuery update = prepare(c_, QStringLiteral("UPDATE ISACMA SET FAALIYET=:FF WHERE ISKOD=:IK "));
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
            exec(update, {text, iskod});
        }
        types.finish();
        statement(QStringLiteral("UPDATE RTANIM SET VER='18.002' "));
    });
}

// Moves the holder key of `table` from SICNO to TEKSICNO. Firebird 3 refuses
// "ADD TEKSICNO INTEGER NOT NULL" on a table that holds rows and refuses to drop a column that
// an index uses: the column is added without NOT NULL, filled, then made NOT NULL, and the
// table's keys and indexes on SICNO move to TEKSICNO. The result is the shape of the old
// statements.
void SchemaUpgrade::holderKeyToTEKSICNO(const QString& table, const QString& addColumns) {
    statement(QStringLiteral("ALTER TABLE %1 ADD TEKSICNO INTEGER%2").arg(table, addColumns));
    if (c_.inTransaction()) {
        c_.commit();
        c_.begin();
    }
    statement(QStringLiteral("UPDATE %1 SET TEKSICNO=SICNO").arg(table));
    statement(QStringLiteral("ALTER TABLE %1 ALTER TEKSICNO SET NOT NULL").arg(table));
    std::vector<IndexOnColumn> indexes = indexesOn(c_, table, QStringLiteral("SICNO"));
    for (const IndexOnColumn& i : indexes)
        statement(dropStatement(table, i));
    statement(QStringLiteral("ALTER TABLE %1 DROP SICNO").arg(table));
    for (IndexOnColumn& i : indexes) {
        i.columns.replaceInStrings(QRegularExpression(QStringLiteral("^SICNO$")), QStringLiteral("TEKSICNO"));
        statement(createStatement(table, i));
    }
}

bool SchemaUpgrade::VER18003() {
    return step("18.003", true, [this] {
        statementIgnoringFailure(QStringLiteral("ALTER TABLE ISACMA ADD MAKBUZNO VARCHAR(20)"));
        statement(QStringLiteral("ALTER TABLE ISACMA ALTER COLUMN DNO TYPE VARCHAR(5)"));
        if (!revenue_) {
            holderKeyToTEKSICNO(QStringLiteral("ISACMA"),
                                QStringLiteral(",\nADD SINIF1 VARCHAR(20),\nADD ILCEKOD SMALLINT"));
            holderKeyToTEKSICNO(QStringLiteral("SICIL"), QString());
            holderKeyToTEKSICNO(QStringLiteral("ADRES"), QString());
            statementIgnoringFailure(kIdentityTable);
            statement(QStringLiteral("CREATE GENERATOR \"GEN_IKAYNO\""));
            statementIgnoringFailure(QStringLiteral("CREATE GENERATOR \"GEN_TEKSICNO\""));
            {
                QSqlQuery q =
                    db::run(c_, QStringLiteral("SELECT GEN_ID(GEN_IAKAYNO,0) YENINO FROM RDB$DATABASE"));
                const qint64 value = q.next() ? q.value(0).toLongLong() : 0;
                q.finish();
                statement(QStringLiteral("SET GENERATOR GEN_IKAYNO TO ") + QString::number(value));
            }
            {
                QSqlQuery q =
                    db::run(c_, QStringLiteral("SELECT GEN_ID(GEN_SICNO,0) YENINO FROM RDB$DATABASE"));
                const qint64 value = q.next() ? q.value(0).toLongLong() : 0;
                q.finish();
                statement(QStringLiteral("SET GENERATOR GEN_TEKSICNO TO ") + QString::number(value));
            }
            statement(QStringLiteral("DROP GENERATOR \"GEN_IAKAYNO\""));
            statement(QStringLiteral("DROP GENERATOR \"GEN_SICNO\""));

            QSqlQuery holders = db::run(c_, QStringLiteral("SELECT * FROM SICIL"));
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
                exec(insert, {value(dyer), value(dtar), value(ilkod), district, value(uy), value(cins),
                              value(teksicno).toInt()});
            }
        }
        statement(QStringLiteral("UPDATE RTANIM SET VER='18.003' "));
    });
}

bool SchemaUpgrade::VER18004() {
    return step("18.004", true, [this] {
        statement(QStringLiteral("ALTER TABLE ISACMA ADD TEKSICNO1 INTEGER"));
        statement(QStringLiteral("UPDATE RTANIM SET VER='18.004' "));
    });
}

bool SchemaUpgrade::VER20001() {
    return step("20.001", true, [this] {
        // Added without NOT NULL, which Firebird 3 refuses on a table with rows; NOT NULL follows
        // once every row has its number.
        statement(QStringLiteral("ALTER TABLE TATIL ADD SNO SMALLINT"));
        statement(QStringLiteral("UPDATE RTANIM SET VER='20.001' "));
        statement(QStringLiteral("UPDATE TATIL SET SNO=TNO "));
        statement(QStringLiteral("ALTER TABLE TATIL ALTER SNO SET NOT NULL"));
    });
}

bool SchemaUpgrade::VER20002() {
    return step("20.002", true, [this] {
        statement(QStringLiteral("ALTER TABLE TATIL ALTER COLUMN MAKNO TYPE VARCHAR(15)"));
        statement(QStringLiteral("UPDATE RTANIM SET VER='20.002' "));
    });
}

bool SchemaUpgrade::VER20003() {
    return step("20.003", true, [this] {
        statement(QStringLiteral("ALTER TABLE TATIL ALTER COLUMN UNV TYPE VARCHAR(30)"));
        statement(QStringLiteral("UPDATE RTANIM SET VER='20.003' "));
    });
}

bool SchemaUpgrade::VER21001() {
    return step("21.001", true, [this] {
        statement(QStringLiteral("ALTER TABLE ISACMA ALTER COLUMN ONAYUNV TYPE VARCHAR(35),ALTER COLUMN "
                                 "ONAYUNV1 TYPE VARCHAR(35)"));
        statement(QStringLiteral(
            "ALTER TABLE RTANIM ALTER COLUMN UNV TYPE VARCHAR(35),ALTER COLUMN UNV1 TYPE VARCHAR(35)"));
        statement(QStringLiteral("UPDATE RTANIM SET VER='21.001' "));
    });
}

bool SchemaUpgrade::VER21002() {
    return step("21.002", true, [this] {
        statement(QStringLiteral("ALTER TABLE ISACMA ALTER COLUMN ONAYUNV TYPE VARCHAR(50),ALTER COLUMN "
                                 "ONAYUNV1 TYPE VARCHAR(50)"));
        statement(QStringLiteral(
            "ALTER TABLE RTANIM ALTER COLUMN UNV TYPE VARCHAR(50),ALTER COLUMN UNV1 TYPE VARCHAR(50)"));
        statement(QStringLiteral("UPDATE RTANIM SET VER='21.002' "));
    });
}

bool SchemaUpgrade::VER23001() {
    return step("23.001", true, [this] {
        statement(QStringLiteral("ALTER TABLE RTANIM ADD MEMUR3 VARCHAR(30),ADD MUNV3 VARCHAR(20)"));
        statement(QStringLiteral("ALTER TABLE ISACMA ADD MEMUR3 VARCHAR(30),ADD MUNV3 VARCHAR(20)"));
        statement(QStringLiteral("UPDATE RTANIM SET VER='23.001' "));
    });
}

VersionCheck VERKONT(Connection& c, bool revenue, UpgradeObserver& observer) {
    QString ver;
    {
        QSqlQuery q = run(c, QStringLiteral("SELECT VER FROM RTANIM"));
        if (q.next()) ver = q.value(0).toString();
    }
    std::optional<int> number = versionNumber(ver);
    if (!number) {
        observer.warn(
            QStringLiteral("DİKKAT! Veritabanı Versiyonu Okunamıyor.. \n Versiyonunuz Eski Olabilir"));
        number = 0;
    }
    try {
        SchemaUpgrade upgrade(c, revenue, observer);
        for (int version : upgradeSteps()) {
            if (version == kSchemaVersionNumber) break;
            if (*number < version) upgrade.run(version);
        }
        if (*number < kSchemaVersionNumber) {
            upgrade.VER23001();
            return VersionCheck::Upgraded;
        }
        if (*number > kSchemaVersionNumber) {
            observer.warn(QStringLiteral("DİKKAT! Program Versiyonu Eski Olduğundan Çalışamazsınız.."));
            return VersionCheck::ProgramTooOld;
        }
        return VersionCheck::GoOn;
    } catch (const std::exception& e) {
        qWarning().noquote() << "Versiyon kontrolü yarıda kaldı:" << e.what();
        return VersionCheck::Failed;
    }
}

} // namespace db
