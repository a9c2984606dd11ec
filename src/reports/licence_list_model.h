#pragma once

#include "field_query_model.h"

namespace reports {

// The licence list's grid: the list statement's rows shown in seven columns, two of them
// computed (BILGI, MAHCAD) and the state as "Açık"/"Kapalı". Rows are fetched as the grid scrolls.
class LicenceListModel : public FieldTableModel {
    Q_OBJECT
  public:
    explicit LicenceListModel(QObject* parent = nullptr);

    int KAYNO(int row) const;
    int TEKSICNO(int row) const;
    QString TUR(int row) const;

    // ADI, a blank, SOYADI, at most 50 characters.
    static QString BILGI(const QString& ADI, const QString& SOYADI);
    // The neighbourhood followed directly by the street, each when not empty; at most 20 characters.
    static QString MAHCAD(const QString& MAHALLE, const QString& CADDE);
};

} // namespace reports
