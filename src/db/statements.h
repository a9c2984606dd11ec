#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

class Connection;

// Prepares a fixed statement. Throws DbError when the database refuses the text (an ignored
// failed prepare would make the later exec fail with an empty error text).
QSqlQuery prepare(const Connection& c, const QString& sql);

// Binds `params` by position, in the order the named parameters appear, and executes.
void exec(QSqlQuery& q, const QVariantList& params = {});

// Prepare, bind and execute in one call.
QSqlQuery run(const Connection& c, const QString& sql, const QVariantList& params = {});

// Prepares, binds and executes a statement whose rows feed a grid model: the model moves back and
// forth through the rows and fetches them as the grid scrolls, so the query cannot be forward-only.
QSqlQuery gridQuery(const Connection& c, const QString& sql, const QVariantList& params = {});

// While one lives on this thread, a statement that only reads, prepared outside the program's own
// transactions, reads one moment of the database: a read-only snapshot of its own. (Otherwise it
// reads what is committed, and a statement reading a table twice may see another workstation's
// save in one place and not in the other.)
class SnapshotReads {
  public:
    SnapshotReads();
    ~SnapshotReads();
    SnapshotReads(const SnapshotReads&) = delete;
    SnapshotReads& operator=(const SnapshotReads&) = delete;

  private:
    bool outer_;
};

// Locks the row of `table` whose `keyColumn` is `key` for the running transaction, by setting the
// key to itself: until the transaction ends another workstation's update or delete of the row
// conflicts, and a transaction that started before this one commits cannot write it either.
// False when there is no such row. Table and column are fixed names of the program.
bool lockRow(const Connection& c, const QString& table, const QString& keyColumn, const QVariant& key);

// Generators: "SELECT GEN_ID(<name>,<increment>) YENINO FROM RDB$DATABASE"; increment 0 reads
// the current value, 1 hands out the next number.
qint64 GEN_ID(const Connection& c, const QString& generator, int increment);
// "SET GENERATOR <name> TO <value>".
void setGenerator(const Connection& c, const QString& generator, qint64 value);

// The condition line that list and report windows assemble in their fixed filter order: the
// first condition starts with "WHERE", each further one is appended with " AND". The values of
// each condition's parameters are kept in the same order, for binding by position.
class ConditionLine {
  public:
    ConditionLine& add(const QString& condition, const QVariantList& values = {});
    ConditionLine& addIf(bool when, const QString& condition, const QVariantList& values = {}) {
        return when ? add(condition, values) : *this;
    }
    const QString& text() const { return text_; }
    const QVariantList& values() const { return values_; }
    bool isEmpty() const { return text_.isEmpty(); }

  private:
    QString text_;
    QVariantList values_;
};

// Wraps a search text in "%" on both sides for LIKE.
inline QString likeText(const QString& s) {
    return QLatin1Char('%') + s + QLatin1Char('%');
}

} // namespace db
