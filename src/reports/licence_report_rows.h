#pragma once

#include "licence_report_statement.h"
#include "statement_rows.h"

#include <QHash>
#include <QPair>

namespace reports {

// The whole licence report read for a print or a spreadsheet: the rows of
// licenceReportCodesQuery, with ISTUR and MAHCAD named here from the workplace types, the
// neighbourhoods and the streets read once (the values the report statement's joins give:
// MAHCAD is the neighbourhood, "/" and the street of that neighbourhood, empty when either is
// missing).
class LicenceReportRows : public engine::DataSet, public spreadsheet::RowSource {
  public:
    // `columns`: the fields a spreadsheet's columns take, in order.
    LicenceReportRows(const db::Connection& c, const LicenceReportFilter& f, bool planned,
                      QStringList columns = {});

    bool first() override { return rows_.first(); }
    bool next() override { return rows_.next(); }
    bool hasField(const QString& field) const override;
    QVariant value(const QString& field) const override;
    QVariant value(int column) const override;

  private:
    enum class Kind { Plain, Type, Place };
    QVariant type(const QVariant& ISKOD) const;
    QVariant place(const QVariant& MKOD, const QVariant& CKOD) const;

    QHash<int, QVariant> types_;               // ISKOD → ISTUR
    QHash<int, QVariant> neighbourhoods_;      // MKOD → MAHALLE (TUR 3)
    QHash<QPair<int, int>, QVariant> streets_; // (CKOD, MKOD) → CADDE (TUR 3)
    QVector<Kind> kinds_;                      // per column of `columns`
    QVector<int> plain_;                       // per column of `columns`: its column in rows_ when plain
    // The statement's rows; its first three columns are ISKOD, MKOD, CKOD, then the plain ones
    // (made after the two above, which its column list fills).
    StatementRows rows_;
};

} // namespace reports
