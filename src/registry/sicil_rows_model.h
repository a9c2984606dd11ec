#pragma once

#include <QList>
#include <QSqlQueryModel>
#include <QVariantList>

namespace db {
class Connection;
}

namespace registry {

// Read-only rows of holders for the search and the list. The statement's rows are fetched as
// the view scrolls (the query model reads a block at a time), never all at once.
class SicilRowsModel : public QSqlQueryModel {
    Q_OBJECT
public:
    enum class Column {
        Number,      // "Sicil No"
        Type,        // "Türü": the person type as text
        Description, // ADI, blank and SOYADI for a natural person, KURUM otherwise
        Father,      // "Baba Adı"
        Identity,    // "T.C.Kimlik No"
    };
    SicilRowsModel(QList<Column> columns, QString descriptionHeader, QObject* parent = nullptr);

    // Runs a statement that selects TEKSICNO, TUR, ADI, SOYADI, KURUM, BABA and TCKNO. Throws
    // DbError; the model is then empty.
    void run(const db::Connection& c, const QString& sql, const QVariantList& params = {});
    void clearRows();

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int numberAt(int row) const;
    // A column of the statement's row by name.
    QVariant field(int row, const QString& name) const;
    // Reads every remaining block (to go to the last row).
    void fetchAll();

    static QString typeText(const QString& type);
    static QString description(const QString& type, const QString& adi, const QString& soyadi, const QString& kurum);

private:
    QList<Column> columns_;
    QString descriptionHeader_;
};

} // namespace registry
