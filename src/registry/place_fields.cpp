/*
 * Keeps one province and district choice for two combo boxes: province_ (an ILKOD string) and
 * district_ (an ILCEKOD int) are the stored values, and the boxes only show them. Choosing a
 * province on screen stores it and reloads the district list; a database error there is turned
 * into the failed signal, since it arises inside a signal handler. loadProvinces, loadDistricts
 * and setValues all end in showValues, which selects the item whose data equals the stored code.
 */
#include "place_fields.h"

#include <db/db_error.h>
#include <db/statements.h>

#include <QComboBox>
#include <QSqlQuery>

namespace registry {

PlaceFields::PlaceFields(const db::Connection& c, QComboBox* province, QComboBox* district, QObject* parent)
    : QObject(parent), c_(c), provinceBox_(province), districtBox_(district) {
    // activated comes only from a choice on screen, so setCurrentIndex in showValues never
    // triggers a reload.
    connect(provinceBox_, &QComboBox::activated, this, [this](int index) {
        province_ = provinceBox_->itemData(index);
        try {
            loadDistricts();
        } catch (const db::DbError& e) {
            Q_EMIT failed(e.text());
        }
    });
    // Only a district choice on screen changes district_; a new province leaves the old district
    // stored.
    connect(districtBox_, &QComboBox::activated, this, [this](int index) { district_ = districtBox_->itemData(index); });
}

void PlaceFields::loadProvinces() {
    QSqlQuery q = db::run(c_, QStringLiteral("SELECT * FROM IL ORDER BY ILADI"));
    provinceBox_->clear();
    while (q.next()) provinceBox_->addItem(q.value(QStringLiteral("ILADI")).toString(), q.value(QStringLiteral("ILKOD")).toString());
    showValues();
}

void PlaceFields::loadDistricts() {
    districtBox_->clear();
    if (!province_.isNull()) {
        // The province is bound as text and ILCEKOD is stored as int item data, so findData
        // compares like types with district_.
        QSqlQuery q = db::run(c_, QStringLiteral("SELECT * FROM ILCE WHERE ILKOD=:IK ORDER BY ILCE"), {province_.toString()});
        while (q.next()) districtBox_->addItem(q.value(QStringLiteral("ILCE")).toString(), q.value(QStringLiteral("ILCEKOD")).toInt());
    }
    showValues();
}

void PlaceFields::setValues(const QVariant& province, const QVariant& district) {
    // Types are made to match the item data: an empty province becomes none, and a province given
    // as the number 6 is kept as "6".
    province_ = province.isNull() || province.toString().isEmpty() ? QVariant() : QVariant(province.toString());
    district_ = district.isNull() ? QVariant() : QVariant(district.toInt());
    showValues();
}

void PlaceFields::showValues() {
    // findData gives -1 for a code not in the list, so a stored district missing from the current
    // province's list shows as blank while district_ still holds it.
    provinceBox_->setCurrentIndex(province_.isNull() ? -1 : provinceBox_->findData(province_));
    districtBox_->setCurrentIndex(district_.isNull() ? -1 : districtBox_->findData(district_));
}

} // namespace registry
