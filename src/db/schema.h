#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Connection;

inline constexpr const char* kSchemaVersion = "23.001";

struct CreateOptions {
    bool demo = false; // add demonstration records
    QString user = QStringLiteral("SYSDBA");
    QString password = QStringLiteral("MERV");
};

// Creates the system's own database at `databaseName` (a local path or host:path): SQL dialect
// 3, default character set WIN1254 with the Turkish collation PXW_TURK, every table and
// generator at the current schema version, the institution row, reference data and the service
// user. Refuses an existing local file. Throws DbError; a half-made local file is removed.
void createDatabase(const QString& databaseName, const CreateOptions& options = {});

// Creates an empty database (dialect 3, WIN1254, PXW_TURK) without tables. Throws DbError.
void createEmptyDatabase(const QString& databaseName, const CreateOptions& options = {});

// Splits a script of the system's own into statements: each ends with ';' at the end of a line;
// lines starting with "--" are comments.
QStringList splitScript(const QString& script);

// Runs a script held in the program's resources (for example ":/sql/seed.sql") as one transaction.
void runScript(Connection& c, const QString& resource);

} // namespace db
