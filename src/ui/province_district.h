#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class QComboBox;

namespace db {
class Connection;
}

namespace ui {

// A province and district pair: provinces listed by name and stored as ILKOD, the districts of
// the chosen province listed by name and stored as ILCEKOD. Changing the province reopens the
// district list; the district already stored stays until another one is chosen. Without a
// province box the province is fixed by `setValues` (the institution's own, in the licence window).
class ProvinceDistrict : public QObject {
    Q_OBJECT
public:
    struct Statements {
        QString provinces = QStringLiteral("SELECT * FROM IL ORDER BY ILADI");                    // ILKOD, ILADI
        QString districts = QStringLiteral("SELECT * FROM ILCE WHERE ILKOD=:IK ORDER BY ILCE"); // ILCEKOD, ILCE
    };

    ProvinceDistrict(const db::Connection& c, QComboBox* province, QComboBox* district, QObject* parent = nullptr);
    ProvinceDistrict(const db::Connection& c, QComboBox* province, QComboBox* district, Statements statements,
                     QObject* parent = nullptr);

    // Reads the provinces into the province box. Throws DbError.
    void loadProvinces();
    // Reads the districts of the stored province. Throws DbError.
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
    Statements statements_;
    QVariant province_;
    QVariant district_;
};

} // namespace ui
