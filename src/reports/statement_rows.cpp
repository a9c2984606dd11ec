/*
 * Reads several statements as one stream of rows. first() runs the first statement, and next()
 * advances within it. When a statement runs dry, next() moves on to the next one that yields a
 * row, skipping empty ones. The field map and the spreadsheet column positions are rebuilt for
 * each statement, since the statements may return different fields.
 */
#include "statement_rows.h"

#include <optional>

#include <db/connection.h>
#include <db/statements.h>

#include <QSqlRecord>

namespace reports {

StatementRows::StatementRows(const db::Connection& c, QVector<Statement> statements, QStringList columns)
    : c_(c), statements_(std::move(statements)), columns_(std::move(columns)) {}

bool StatementRows::runFrom(int part) {
    for (part_ = part; part_ < statements_.size(); ++part_) {
        {
            // Only statements flagged snapshot get one, and it lasts just for this block around
            // the prepare.
            std::optional<db::SnapshotReads> snapshot;
            if (statements_[part_].snapshot) snapshot.emplace();
            query_ = db::prepare(c_, statements_[part_].text);
        }
        query_.setForwardOnly(true);
        db::exec(query_, statements_[part_].values);
        // The field positions once per statement: a record per value would cost more than the value.
        const QSqlRecord record = query_.record();
        fields_.clear();
        for (int i = 0; i < record.count(); ++i)
            fields_.insert(record.fieldName(i), i);
        columnIndexes_.clear();
        for (const QString& column : columns_)
            columnIndexes_ << fields_.value(column, -1);
        if (query_.next()) return true;
    }
    // Past the last statement the query is emptied, so value() returns an invalid QVariant rather
    // than a stale row.
    query_ = QSqlQuery();
    return false;
}

bool StatementRows::first() {
    started_ = true;
    return runFrom(0);
}

bool StatementRows::next() {
    if (!started_) return first();
    // Once every statement is used up, next() stays false instead of restarting.
    if (part_ >= statements_.size()) return false;
    return query_.next() || runFrom(part_ + 1);
}

bool StatementRows::hasField(const QString& field) const {
    return fields_.contains(field);
}

QVariant StatementRows::value(const QString& field) const {
    const int i = fields_.value(field, -1);
    return i >= 0 ? query_.value(i) : QVariant();
}

QVariant StatementRows::value(int column) const {
    const int i = column >= 0 && column < columnIndexes_.size() ? columnIndexes_[column] : -1;
    return i >= 0 ? query_.value(i) : QVariant();
}

} // namespace reports
