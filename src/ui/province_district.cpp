/*
 * Keeps a province code as text and a district code as an integer, and shows them in two combo
 * boxes whose items carry those codes as data. A choice made on screen updates the stored value. A
 * province choice also reads the districts again, and a DbError from that read is turned into the
 * failed signal. Loading either box ends by selecting the stored codes again. The province box may
 * be null; then the province comes only from setValues.
 */
#include "province_district.h"

#include <db/db_error.h>
#include <db/statements.h>

#include <QComboBox>
#include <QSqlQuery>

namespace ui {

ProvinceDistrict::ProvinceDistrict(const db::Connection& c, QComboBox* province, QComboBox* district, QObject* parent)
    : ProvinceDistrict(c, province, district, Statements{}, parent) {}

ProvinceDistrict::ProvinceDistrict(const db::Connection& c, QComboBox* province, QComboBox* district, Statements statements,
                                   QObject* parent)
    : QObject(parent), c_(c), provinceBox_(province), districtBox_(district), statements_(std::move(statements)) {
    // The province box is optional, so its handler is connected only when the box exists.
    if (provinceBox_)
        connect(provinceBox_, &QComboBox::activated, this, [this](int index) {
            // activated is emitted only for choices made by the user, so the selections made in
            // showValues never reach this.
            province_ = provinceBox_->itemData(index);
            try {
                loadDistricts();
            } catch (const db::DbError& e) {
                // The read runs from a signal with no caller to catch the error, so the error is
                // reported through the signal instead.
                Q_EMIT failed(e.text());
            }
        });
    connect(districtBox_, &QComboBox::activated, this, [this](int index) { district_ = districtBox_->itemData(index); });
}

void ProvinceDistrict::loadProvinces() {
    if (!provinceBox_) return;
    QSqlQuery q = db::run(c_, statements_.provinces);
    provinceBox_->clear();
    while (q.next()) provinceBox_->addItem(q.value(QStringLiteral("ILADI")).toString(), q.value(QStringLiteral("ILKOD")).toString());
    showValues();
}

void ProvinceDistrict::loadDistricts() {
    districtBox_->clear();
    // Without a province the district box stays empty.
    if (!province_.isNull()) {
        QSqlQuery q = db::run(c_, statements_.districts, {province_.toString()});
        while (q.next()) districtBox_->addItem(q.value(QStringLiteral("ILCE")).toString(), q.value(QStringLiteral("ILCEKOD")).toInt());
    }
    showValues();
}

void ProvinceDistrict::setValues(const QVariant& province, const QVariant& district) {
    // An empty province text counts as no province.
    province_ = province.isNull() || province.toString().isEmpty() ? QVariant() : QVariant(province.toString());
    district_ = district.isNull() ? QVariant() : QVariant(district.toInt());
    showValues();
}

void ProvinceDistrict::showValues() {
    if (provinceBox_) provinceBox_->setCurrentIndex(province_.isNull() ? -1 : provinceBox_->findData(province_));
    // A stored district missing from the list shows as index -1 but stays in district_.
    districtBox_->setCurrentIndex(district_.isNull() ? -1 : districtBox_->findData(district_));
}

} // namespace ui
