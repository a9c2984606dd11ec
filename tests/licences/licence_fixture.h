/*
 * Builds the shared starting data for the licence tests. SetUp updates RTANIM with the institution
 * and its officials, copies three of those values into context->institution, and inserts holders,
 * identity and address rows, workplace types, a neighbourhood and a street. storeLicence writes a
 * licence straight through licences::insertLicence, with no window involved. nextPerson hands out
 * queued sicil numbers front first, so a window's person search can be answered without a dialog.
 * A test must fill people before any action that searches for a person.
 */
#pragma once

#include <licences/licence.h>
#include <licences/licence_store.h>
#include <licences/person.h>
#include <support/database_fixture.h>

#include <deque>
#include <optional>

namespace tests {

// A fresh database with the institution's officials, two holders, a company, two workplace types,
// a neighbourhood with a street, and a helper that stores a licence directly.
class LicenceTest : public DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // The UPDATE has no WHERE, so it sets every existing RTANIM row. ILCEKD is bound as the
        // number 59 here but copied into the context as the text "59".
        sql(QStringLiteral(
                "UPDATE RTANIM SET KURUM=?,BASKAN=?,UNV=?,BASKAN1=?,UNV1=?,MEMUR1=?,MUNV1=?,MEMUR2=?,MUNV2=?,"
                "MEMUR3=?,MUNV3=?,ILKD=?,ILCEKD=?"),
            {QStringLiteral("ÖRNEKKÖY BELEDİYESİ"), QStringLiteral("AHMET BAŞKAN"),
             QStringLiteral("Belediye Başkanı"), QStringLiteral("VELİ YARDIMCI"),
             QStringLiteral("Başkan Yardımcısı"), QStringLiteral("ALİ MEMUR"), QStringLiteral("Zabıta"),
             QStringLiteral("AYŞE MEMUR"), QStringLiteral("Şef"), QStringLiteral("CAN MEMUR"),
             QStringLiteral("Müdür"), QStringLiteral("06"), 59});
        // The context is set by hand so that code reading context->institution sees the same
        // institution, province and district codes as the table.
        context->institution.KURUM = QStringLiteral("ÖRNEKKÖY BELEDİYESİ");
        context->institution.ILKD = QStringLiteral("06");
        context->institution.ILCEKD = QStringLiteral("59");
        // Sicils 101 and 102 are persons (TUR G) with a national id and a father's name. 103 (TUR
        // T) has only KURUM, and readPerson shows that as its name.
        addPerson(101, "G", "MEHMET", "YILMAZ", "", "12345678901", "HASAN");
        addPerson(102, "G", "ZEYNEP", "KAYA", "", "23456789012", "OSMAN");
        addPerson(103, "T", "", "", "ÖRNEK GIDA LTD.ŞTİ.", "", "");
        // Only holder 101 gets identity and home-address rows, so only its statement carries a
        // birth place, a birth date and an address.
        sql(QStringLiteral("INSERT INTO KIMLIK (TEKSICNO,DYER,DTAR) VALUES (101,'ANKARA',?)"),
            {QDate(1980, 5, 17)});
        sql(QStringLiteral(
            "INSERT INTO ADRES (TEKSICNO,EMAH,ECAD,EILCE) VALUES (101,'KIZILAY','ATATÜRK BLV',59)"));
        sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (1,'BAKKAL')"));
        sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (2,'LOKANTA')"));
        // Neighbourhood 7 and its street 4 share TUR '3'. The form tests select them by these data
        // values, not by box position.
        sql(QStringLiteral("INSERT INTO MAHALLE (TUR,MKOD,MAHALLE) VALUES ('3',7,'CUMHURİYET MAH.')"));
        sql(QStringLiteral("INSERT INTO CADDE (TUR,CKOD,MKOD,CADDE) VALUES ('3',4,7,'GÜL SOK.')"));
    }
    void addPerson(int sicil, const char* tur, const char* adi, const char* soyadi, const char* kurum,
                   const char* tckno, const char* baba) {
        // Empty C strings become null QVariants, so blank columns are stored as NULL rather than
        // as empty text.
        const auto v = [](const char* s) { return *s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        sql(QStringLiteral(
                "INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI,KURUM,TCKNO,BABA) VALUES (?,?,?,?,?,?,?)"),
            {sicil, v(tur), v(adi), v(soyadi), v(kurum), v(tckno), v(baba)});
    }
    // Stores a licence with the given number, year and kind; returns its KAYNO.
    int storeLicence(int sno, const QString& year, const QString& kind = QStringLiteral("1"),
                     int holder = 101) {
        // Only SNO, YIL, TUR, TEKSICNO, ISKOD and UNVANI are set; every other column is left
        // unset.
        licences::Licence l;
        l.set(QStringLiteral("SNO"), sno);
        l.set(QStringLiteral("YIL"), year);
        l.set(QStringLiteral("TUR"), kind);
        l.set(QStringLiteral("TEKSICNO"), holder);
        l.set(QStringLiteral("ISKOD"), 1);
        l.set(QStringLiteral("UNVANI"), QStringLiteral("YILMAZ BAKKALİYESİ"));
        // EXPECT is used instead of ASSERT because this helper returns an int. After a refused
        // insert the returned KAYNO is the licence's unassigned 0.
        EXPECT_EQ(licences::insertLicence(*connection, l), licences::SaveOutcome::Saved);
        return l.KAYNO();
    }
    // The sicil search of a licence window's stand-ins: answers from the queue, nothing when empty.
    std::optional<int> nextPerson() {
        // An empty queue answers like a search closed without a choice.
        if (people.empty()) return std::nullopt;
        const int p = people.front();
        people.pop_front();
        return p;
    }
    std::deque<int> people;
    int licenceCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM ISACMA")).toInt(); }
};

} // namespace tests
