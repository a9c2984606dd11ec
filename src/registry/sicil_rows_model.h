#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <memory>

class QSqlQuery;

namespace db {
class Connection;
}

namespace registry {

// Read-only rows of holders for the search and the list. The statement's rows are fetched as
// the view scrolls, never all at once: a search first reads only the first screenful (the
// statement with FIRST), which the server answers without reading ahead and which leaves no
// half-read cursor behind for the next keystroke to close; scrolling past it reads on, a block
// at a time, from a statement that SKIPs the rows already shown.
class SicilRowsModel : public QAbstractTableModel {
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
    ~SicilRowsModel() override;

    // Runs a statement that selects TEKSICNO, TUR, ADI, SOYADI, KURUM, BABA and TCKNO. Throws
    // DbError; the model is then empty.
    void run(const db::Connection& c, const QString& sql, const QVariantList& params = {});
    void clearRows();

    // Rows read at once by a search.
    static constexpr int kFirstRows = 100;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int numberAt(int row) const;
    // A column of the statement's row by name.
    QVariant field(int row, const QString& name) const;
    // Reads every remaining block (to go to the last row).
    void fetchAll();

    static QString typeText(const QString& type);
    static QString description(const QString& type, const QString& adi, const QString& soyadi,
                               const QString& kurum);

  private:
    QList<Column> columns_;
    QString descriptionHeader_;
    QStringList names_;        // the statement's columns
    QList<QVariantList> rows_; // what was read so far
    const db::Connection* connection_ = nullptr;
    QString sql_;
    QVariantList params_;
    bool firstFull_ = false;          // the first screenful was full: there may be more
    std::unique_ptr<QSqlQuery> rest_; // the rest, while it is being read
};

} // namespace registry
