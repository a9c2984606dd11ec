#pragma once

#include "recording_messages.h"

#include <db/connection.h>
#include <db/workstation_settings.h>
#include <ui/app_context.h>

#include <gtest/gtest.h>
#include <memory>

namespace tests {

enum class Template { Plain, Demo };

// A fresh copy of a newly created database (the template is made once per test program by the
// program's own creation code). Returns the path of DERIVO.GDB in a new folder.
QString freshDatabase(Template kind = Template::Plain);

// Opens `path` as the program opens its own database.
db::ConnectionParams ownDatabaseParams(const QString& path);

// Drops the kept table `name` (db::keptTable) and what its definition made, the triggers before the
// table they write, as a database made before it lacks them.
void dropKeptTable(const db::Connection& c, const QString& name);

// Each test gets its own database, settings store, connection, message recorder and context.
class DatabaseTest : public ::testing::Test {
  protected:
    explicit DatabaseTest(Template kind = Template::Plain) : kind_(kind) {}
    void SetUp() override;
    void TearDown() override;

    // Executes a statement on the test's connection, failing the test on error.
    void sql(const QString& statement, const QVariantList& params = {});
    QVariant scalar(const QString& statement, const QVariantList& params = {});

    // Set by a test class's constructor: the database lies on the test program's Firebird server
    // (firebird_server.h) and dbPath is its server name.
    bool onServer = false;
    QString dbPath;
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<db::RegistryKey> registry;
    RecordingMessages messages;
    std::unique_ptr<ui::AppContext> context;

  private:
    Template kind_;
};

class DemoDatabaseTest : public DatabaseTest {
  protected:
    DemoDatabaseTest() : DatabaseTest(Template::Demo) {}
};

} // namespace tests
