#pragma once

#include <support/database_fixture.h>

namespace tests {

// A fresh database with two holders (101 MEHMET YILMAZ, 102 ZEYNEP KAYA), two workplace types
// (1 BAKKAL, 2 LOKANTA) and two neighbourhoods (7 CUMHURİYET, 8 YENİ) with a street each (4 GÜL in
// 7, 5 LALE in 8): what the licence list's and the licence report's rows refer to.
class LicencePlacesTest : public DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (101,'G','MEHMET','YILMAZ')"));
        sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (102,'G','ZEYNEP','KAYA')"));
        sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (1,'BAKKAL')"));
        sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (2,'LOKANTA')"));
        sql(QStringLiteral("INSERT INTO MAHALLE (TUR,MKOD,MAHALLE) VALUES ('3',7,'CUMHURİYET')"));
        sql(QStringLiteral("INSERT INTO MAHALLE (TUR,MKOD,MAHALLE) VALUES ('3',8,'YENİ')"));
        sql(QStringLiteral("INSERT INTO CADDE (TUR,CKOD,MKOD,CADDE) VALUES ('3',4,7,'GÜL')"));
        sql(QStringLiteral("INSERT INTO CADDE (TUR,CKOD,MKOD,CADDE) VALUES ('3',5,8,'LALE')"));
    }
};

} // namespace tests
