/*
 * Fills every bound field of the registry form, the licence form and the petrol station form
 * beyond what its database column holds, then saves. Column type and character length are read
 * from the system tables: text boxes must stop at that length, and integer boxes must stay within
 * the type's largest value. Each form must then save with no message. The bound helper guards
 * against a form that binds fewer fields than expected, which would let the loop pass unchecked.
 */
#include <licences/licence_form.h>
#include <licences/petrol_form.h>
#include <registry/sicil_form.h>
#include <support/database_fixture.h>
#include <ui/field_binding.h>
#include <ui/widget_helpers.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

// Every form that edits a record through the field binding, filled beyond what its columns hold:
// each box must stop at its column's width (or its number's largest value) as the database defines
// it, and the record must then be stored as it stands.
class BoundFieldWidths : public tests::DatabaseTest {
  protected:
    // type is the system tables' field type code, and length is the character length. Either is 0
    // when its query gave no value.
    struct Definition {
        int type = 0;
        int length = 0;
    };
    // The column as the database defines it, read here on its own.
    Definition definition(const QString& table, const QString& column) {
        // Two queries on the same join, one for each value.
        const QVariant type =
            scalar(QStringLiteral("SELECT F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                                  "ON F.RDB$FIELD_NAME=RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME=? "
                                  "AND RF.RDB$FIELD_NAME=?"),
                   {table, column});
        const QVariant length = scalar(
            QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                           "ON F.RDB$FIELD_NAME=RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME=? "
                           "AND RF.RDB$FIELD_NAME=?"),
            {table, column});
        return {type.toInt(), length.toInt()};
    }
    static QString text(QWidget* w) {
        if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
        return qobject_cast<QLineEdit*>(w)->text();
    }
    static void clear(QWidget* w) {
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->clear();
        else
            qobject_cast<QLineEdit*>(w)->clear();
    }
    // Types more than the column holds into every bound box that takes typing.
    void overfill(const ui::FieldBinding& binding) {
        for (const ui::FieldBinding::Field& f : binding.fields()) {
            SCOPED_TRACE((f.table + QLatin1Char('.') + f.column).toStdString());
            const Definition d = definition(f.table, f.column);
            ASSERT_NE(d.type, 0) << "a bound box without its column";
            auto* line = qobject_cast<QLineEdit*>(f.widget);
            // Read-only line boxes are skipped, since nothing can be typed into them.
            if (line && line->isReadOnly()) continue;
            if (d.type == 14 || d.type == 37) { // CHAR, VARCHAR
                clear(f.widget);
                // Five characters more than the column holds: for a 50-character column, 55 sevens
                // must leave exactly 50.
                tests::typeText(f.widget, QString(d.length + 5, QLatin1Char('7')));
                EXPECT_EQ(text(f.widget).size(), d.length);
            } else if (d.type == 7 || d.type == 8) { // SMALLINT, INTEGER
                // 32767 for SMALLINT, 2147483647 for INTEGER.
                const qint64 largest =
                    d.type == 7 ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
                clear(f.widget);
                // Twelve nines are beyond both limits. The box must keep some digits, but never a
                // value above the limit.
                tests::typeText(f.widget, QString(12, QLatin1Char('9')));
                EXPECT_LE(text(f.widget).toLongLong(), largest);
                EXPECT_FALSE(text(f.widget).isEmpty());
            }
        }
    }
    // True only when every listed column has a bound field.
    static bool bound(const ui::FieldBinding& binding, const QStringList& columns) {
        for (const QString& column : columns) {
            const auto& f = binding.fields();
            if (std::none_of(f.begin(), f.end(),
                             [&](const ui::FieldBinding::Field& b) { return b.column == column; }))
                return false;
        }
        return true;
    }
};

TEST_F(BoundFieldWidths, EveryBoundFieldOfEveryFormRefusesMoreThanItsColumnHolds) {
    // The person 101 and work type 1 are what the licence form's pick steps return below.
    sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (101,'G','MEHMET','YILMAZ')"));
    sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (1,'BAKKAL')"));

    registry::TFRMSICBIL sicil(*context);
    sicil.openNew();
    sicil.show();
    overfill(sicil.binding());
    EXPECT_TRUE(
        bound(sicil.binding(), {"TEKSICNO", "ADI", "KURUM", "EMAIL", "OSOYAD", "EPKOD", "IBELDE", "DTAR"}));
    sicil.save();
    EXPECT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
    // The form is hidden only when the save stored the record.
    EXPECT_FALSE(sicil.isVisible()) << "stored as it stands";
    // The new record is the one other than 101; its KURUM kept all 50 characters.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CHAR_LENGTH(KURUM) FROM SICIL WHERE TEKSICNO<>101")).toInt(), 50);

    licences::LicenceFormSteps steps;
    // The pick steps are replaced so that pickHolder and pickType take the rows inserted above.
    steps.pickPerson = [] { return std::optional<int>(101); };
    steps.pickType = [] { return std::optional<int>(1); };
    licences::TFRMISACBIL licence(*context, steps);
    licence.openNew();
    licence.show();
    licence.pickHolder();
    licence.pickType();
    overfill(licence.binding());
    EXPECT_TRUE(bound(licence.binding(),
                      {"SNO", "YIL", "UNVANI", "ONAYUNV", "ONAYUNV1", "MUNV3", "ALAN", "TUTAR", "ACIK"}));
    licence.KAYIT();
    EXPECT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(licence.result(), 1) << "stored as it stands";
    // The approver's titles are 50 characters in the database: more was once typed and refused by the engine.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CHAR_LENGTH(ONAYUNV) FROM ISACMA")).toInt(), 50);
    // ALAN keeps four of the twelve nines typed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ALAN FROM ISACMA")).toInt(), 9999)
        << "a fifth nine would pass the largest SMALLINT";
}

TEST_F(BoundFieldWidths, ThePetrolStationWindowToo) {
    sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (101,'G','MEHMET','YILMAZ')"));
    licences::LicenceFormSteps steps;
    steps.pickPerson = [] { return std::optional<int>(101); };
    // The petrol station form has no work type step, so only the person is supplied.
    licences::TFRMISACBIL1 petrol(*context, steps);
    petrol.openNew();
    petrol.show();
    petrol.pickHolder();
    overfill(petrol.binding());
    EXPECT_TRUE(
        bound(petrol.binding(), {"SNO", "YIL", "UNVANI", "SINIF1", "HP", "KWS", "MUNV3", "ALAN", "ACIK"}));
    petrol.KAYIT();
    EXPECT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(petrol.result(), 1) << "stored as it stands";
    // UNVANI keeps its full 100 characters.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CHAR_LENGTH(UNVANI) FROM ISACMA")).toInt(), 100);
}

} // namespace
