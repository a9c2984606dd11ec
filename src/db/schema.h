#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace db {

class Connection;

inline constexpr const char* kSchemaVersion = "23.001";

struct CreateOptions {
    bool demo = false; // add demonstration records
    QString user = QStringLiteral("SYSDBA");
    QString password = QStringLiteral("MERV");
    // Called between the stages of a creation, numbered from 1; the kill-point tests end the
    // process here.
    std::function<void(int stage)> checkpoint;
    // Gets every line the engine reports while it restores a backup.
    std::function<void(const QString& line)> progress;
};

// What is at a local path where a new database should go.
enum class TargetKind {
    Free,   // nothing: the database can be created there
    File,   // an existing file (maybe a database)
    Folder, // a folder of that name
    Link,   // a symbolic link, also one whose target does not exist
    Other,  // a device, pipe or socket
};
TargetKind targetKind(const QString& path);

// The name a local database is built under before it takes its own: beside the target, so that
// the final rename stays on the same file system.
QString creationTempPath(const QString& path);

// Creates the system's own database at `databaseName` (a local path or host:path): SQL dialect
// 3, default character set WIN1254 with the Turkish collation PXW_TURK, every table and
// generator at the current schema version, the institution row, reference data and the service
// user. A local database is built under a temporary name beside the target (a left-over of an
// interrupted creation is removed first) and takes its name only when it is complete and has
// been checked, never over anything that exists there. Throws DbError; nothing is left behind.
void createDatabase(const QString& databaseName, const CreateOptions& options = {});

// Restores the backup `backupFile` (a local file) into a new local database `databaseName`, by the
// same rules as a creation: built under the temporary name, renamed when complete, never over
// anything that exists. Throws DbError; nothing is left behind.
void restoreDatabase(const QString& backupFile, const QString& databaseName,
                     const CreateOptions& options = {});

// Creates an empty database (dialect 3, WIN1254, PXW_TURK) without tables. Throws DbError.
void createEmptyDatabase(const QString& databaseName, const CreateOptions& options = {});

// Splits a script of the system's own into statements: each ends with ';' at the end of a line;
// lines starting with "--" are comments.
QStringList splitScript(const QString& script);

// An index the program creates on a new database (a CREATE INDEX statement of its creation
// script), with the table and the columns it needs.
struct IndexDefinition {
    QString name;
    QString table;
    QStringList columns; // the key's columns, or the columns an expression index reads
    QString statement;   // the script's statement as it stands
};

// Reads a CREATE [UNIQUE] [ASC[ENDING]|DESC[ENDING]] INDEX statement; empty name when `statement`
// is not one.
IndexDefinition indexDefinition(const QString& statement);

// The indexes of the creation script (":/sql/schema.sql"), in its order. Constraint indexes
// (primary and unique keys) are not among them: the tables' definitions make those.
QList<IndexDefinition> schemaIndexes();

// Runs a script held in the program's resources (for example ":/sql/seed.sql") as one transaction.
void runScript(Connection& c, const QString& resource);

} // namespace db
