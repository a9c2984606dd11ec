#pragma once

#include <QObject>
#include <QVariant>

class QComboBox;

namespace db {
class Connection;
}

namespace registry {

// A province and district pair of the sicil form: provinces listed by ILADI and stored as ILKOD,
// the districts of the chosen province listed by ILCE and stored as ILCEKOD. Changing the province
// reopens the district list; the district already stored stays until another one is chosen.
class PlaceFields : public QObject {
    Q_OBJECT
public:
    PlaceFields(const db::Connection& c, QComboBox* province, QComboBox* district, QObject* parent = nullptr);

    // "SELECT * FROM IL ORDER BY ILADI" into the province list. Throws DbError.
    void loadProvinces();
    // "SELECT * FROM ILCE WHERE ILKOD=:IK ORDER BY ILCE" for the stored province. Throws DbError.
    void loadDistricts();

    void setValues(const QVariant& province, const QVariant& district);
    QVariant province() const { return province_; }
    QVariant district() const { return district_; }

    QComboBox* provinceBox() const { return provinceBox_; }
    QComboBox* districtBox() const { return districtBox_; }

Q_SIGNALS:
    // A failure while reopening the district list after a choice on screen.
    void failed(const QString& text);

private:
    void showValues();

    const db::Connection& c_;
    QComboBox* provinceBox_;
    QComboBox* districtBox_;
    QVariant province_;
    QVariant district_;
};

} // namespace registry
