/*
 * Holds the rows of a holder statement for a table view. `run` reads the first kFirstRows rows at
 * once. `fetchMore` reads the rest, kBlock rows at a time, from a second statement that reruns the
 * stored text with SKIP. `run` therefore has to come before any fetch, and the connection it is
 * given must outlive the reading that follows. `names_` keeps the statement's own columns, and
 * `data` maps each shown Column onto them by name through `field`, so the statement's columns may
 * differ in order and count from the shown ones.
 */
#include "sicil_rows_model.h"

#include <db/connection.h>
#include <db/db_error.h>
#include <db/statements.h>

#include <QSqlQuery>
#include <QSqlRecord>

namespace registry {

namespace {
// Rows read per fetchMore call once the first screenful has been passed.
constexpr int kBlock = 255;

// The statement with "FIRST n" or "SKIP n" after its SELECT.
QString limited(const QString& sql, const QString& clause) {
    // Inserts the clause and a blank after the first "SELECT " (seven characters), found without
    // regard to case: "SELECT a FROM t" with "FIRST 100" becomes "SELECT FIRST 100 a FROM t". Text
    // without a SELECT comes back unchanged.
    const int at = sql.indexOf(QLatin1String("SELECT "), 0, Qt::CaseInsensitive);
    QString text = sql;
    return at < 0 ? text : text.insert(at + 7, clause + QLatin1Char(' '));
}

// Copies the current row's first `count` values by position, so they line up with `names_`.
QVariantList values(const QSqlQuery& q, int count) {
    QVariantList v;
    v.reserve(count);
    for (int i = 0; i < count; ++i)
        v << q.value(i);
    return v;
}
} // namespace

SicilRowsModel::SicilRowsModel(QList<Column> columns, QString descriptionHeader, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)),
      descriptionHeader_(std::move(descriptionHeader)) {}

SicilRowsModel::~SicilRowsModel() = default;

void SicilRowsModel::run(const db::Connection& c, const QString& sql, const QVariantList& params) {
    // Everything is dropped before the new statement runs, including a half-read rest query left
    // by the last one. The reset signals bracket the whole change, so a view never sees old rows
    // under new columns.
    beginResetModel();
    rest_.reset();
    rows_.clear();
    names_.clear();
    firstFull_ = false;
    connection_ = &c;
    sql_ = sql;
    params_ = params;
    try {
        // Only kFirstRows rows are asked for. The total count is never known, so a full first
        // screen is the only sign that more may follow.
        QSqlQuery q = db::run(c, limited(sql, QStringLiteral("FIRST %1").arg(kFirstRows)), params);
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            names_ << r.fieldName(i);
        while (q.next())
            rows_ << values(q, names_.size());
        // With 100 rows read and kFirstRows 100, firstFull_ is true and canFetchMore says yes;
        // with 37 rows the list is complete.
        firstFull_ = rows_.size() == kFirstRows;
    } catch (const db::DbError&) {
        // On failure the model is emptied and the reset is still closed, so begin and end stay
        // paired before the error goes on to the caller.
        rows_.clear();
        names_.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

// Leaves sql_, params_ and the connection as they are, but with no rest query and firstFull_ false
// nothing more can be fetched.
void SicilRowsModel::clearRows() {
    beginResetModel();
    rest_.reset();
    rows_.clear();
    names_.clear();
    firstFull_ = false;
    endResetModel();
}

int SicilRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int SicilRowsModel::columnCount(const QModelIndex& parent) const {
    // No columns until a statement has returned its column names, so an empty or cleared model
    // shows no headers.
    return parent.isValid() || names_.isEmpty() ? 0 : int(columns_.size());
}

bool SicilRowsModel::canFetchMore(const QModelIndex& parent) const {
    // More may come while the first screen was full and the SKIP statement is not yet open, or
    // while that statement is open.
    return !parent.isValid() && (firstFull_ || rest_);
}

void SicilRowsModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    QList<QVariantList> block;
    try {
        // The SKIP statement is opened on the first call only and skips exactly the rows already
        // held: after 100 first rows it runs with SKIP 100. Clearing firstFull_ then leaves rest_
        // alone to say whether more remain.
        if (!rest_) {
            rest_ = std::make_unique<QSqlQuery>(
                db::run(*connection_, limited(sql_, QStringLiteral("SKIP %1").arg(rows_.size())), params_));
            firstFull_ = false;
        }
        while (block.size() < kBlock && rest_->next())
            block << values(*rest_, names_.size());
        // A short block means the cursor is exhausted, so the query is dropped and canFetchMore
        // turns false. A block of exactly kBlock keeps it open, and the next call may then read
        // nothing.
        if (block.size() < kBlock) rest_.reset();
    } catch (const db::DbError&) {
        // A list that cannot be read on (a lost connection) ends where it is, as a query model's does.
        rest_.reset();
        firstFull_ = false;
    }
    // Rows read before a failure are still appended, since the block keeps them.
    if (block.isEmpty()) return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + block.size() - 1));
    rows_ << block;
    endInsertRows();
}

// Maps the TUR codes G, T and K to their names; any other code, empty or NULL included, shows
// blank.
QString SicilRowsModel::typeText(const QString& type) {
    if (type == QLatin1String("G")) return QStringLiteral("Gerçek");
    if (type == QLatin1String("T")) return QStringLiteral("Tüzel");
    if (type == QLatin1String("K")) return QStringLiteral("Kamu Kurumu");
    return {};
}

QString SicilRowsModel::description(const QString& type, const QString& adi, const QString& soyadi,
                                    const QString& kurum) {
    // Only G is shown as ADI, a blank and SOYADI; every other type, unknown codes included, shows
    // KURUM.
    return type == QLatin1String("G") ? adi + QLatin1Char(' ') + soyadi : kurum;
}

QVariant SicilRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= columns_.size()) return {};
    // Only the number column is right-aligned; every role other than alignment and display gives
    // an invalid value.
    if (role == Qt::TextAlignmentRole && columns_[index.column()] == Column::Number)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    auto text = [this, &index](const char* name) {
        return field(index.row(), QLatin1String(name)).toString();
    };
    switch (columns_[index.column()]) {
    case Column::Number:
        // The number is returned as read, not as text.
        return field(index.row(), QStringLiteral("TEKSICNO"));
    case Column::Type:
        return typeText(text("TUR"));
    case Column::Description:
        return description(text("TUR"), text("ADI"), text("SOYADI"), text("KURUM"));
    case Column::Father:
        return text("BABA");
    case Column::Identity:
        return text("TCKNO");
    }
    return {};
}

QVariant SicilRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_.size())
        return {};
    switch (columns_[section]) {
    case Column::Number:
        return QStringLiteral("Sicil No");
    case Column::Type:
        return QStringLiteral("Türü");
    case Column::Description:
        return descriptionHeader_;
    case Column::Father:
        return QStringLiteral("Baba Adı");
    case Column::Identity:
        return QStringLiteral("T.C.Kimlik No");
    }
    return {};
}

QVariant SicilRowsModel::field(int row, const QString& name) const {
    // The statement's own column, not the shown columns of this model.
    int column = -1;
    // The name is matched without regard to case on each call, and the first match wins. An
    // unknown name or an out-of-range row gives an invalid QVariant.
    for (int i = 0; i < names_.size() && column < 0; ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) column = i;
    return column < 0 || row < 0 || row >= rows_.size() ? QVariant() : rows_[row].value(column);
}

int SicilRowsModel::numberAt(int row) const {
    // Rows out of range give 0, as does a row whose TEKSICNO is NULL; the search window treats 0
    // as no choice.
    if (row < 0 || row >= rowCount()) return 0;
    return field(row, QStringLiteral("TEKSICNO")).toInt();
}

void SicilRowsModel::fetchAll() {
    // Each pass reads one block and signals its insertion. The loop ends when the rest query is
    // exhausted or fails.
    while (canFetchMore())
        fetchMore();
}

} // namespace registry
