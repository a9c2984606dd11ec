/*
 * Turns the plug-in's answer file into the values of the result dialog, and copies accepted values
 * into the holder on screen. readNviAnswer reads by fixed line numbers whose positions depend on
 * the plug-in version. It checks the two status lines and the searched number, and parses the date
 * with parseNviDate. acceptNviValues cuts texts to column widths and turns code texts into small
 * numbers. Both functions use digitsValue for numbers.
 */
#include "nvi_answer.h"

#include "sicil_record.h"

#include <ui/cp1254.h>

#include <QList>

namespace registry {

namespace {

// The file's lines as the plug-in wrote them; a line beyond the end reads as empty.
class Lines {
  public:
    explicit Lines(const QByteArray& file) {
        const QString text = ui::Cp1254::toUnicode(file);
        lines_ = text.split(QLatin1Char('\n'));
        for (QString& l : lines_)
            if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    }
    // Line numbers start at 1; a number of 0 or one past the last line gives an empty string.
    QString operator[](int number) const {
        return number >= 1 && number <= lines_.size() ? lines_[number - 1] : QString();
    }

  private:
    QStringList lines_;
};

// Accepts only 1 to 9 ASCII digits after trimming, so the value always fits an int. For example, "
// 12 " gives 12 with ok true, while "1a" and "1234567890" give 0 with ok false. QChar::isDigit
// alone would also pass digits of other scripts.
int digitsValue(const QString& s, bool& ok) {
    const QString t = s.trimmed();
    ok = !t.isEmpty() && t.size() <= 9;
    for (QChar c : t)
        ok = ok && c.isDigit() && c.unicode() < 128;
    return ok ? t.toInt() : 0;
}

} // namespace

QDate parseNviDate(const QString& line) {
    const int first = line.indexOf(QLatin1Char('/'));
    if (first < 0) return {};
    const QString rest = line.mid(first + 1);
    const int second = rest.indexOf(QLatin1Char('/'));
    if (second < 0) return {};
    bool okDay = false, okMonth = false, okYear = false;
    // Example: "05/03/1980 00:00:00" gives day "05", month "03" and year text "1980", so 5 March
    // 1980. "5/3/80" fails because its year has two characters.
    const int day = digitsValue(line.left(first), okDay);
    const int month = digitsValue(rest.left(second), okMonth);
    const QString yearText = rest.mid(second + 1, 4);
    const int year = digitsValue(yearText, okYear);
    // A two-digit year would be stored as a year of the first century.
    if (!okDay || !okMonth || !okYear || yearText.size() != 4) return {};
    return QDate(year, month, day); // invalid for an impossible day
}

NviReading readNviAnswer(const QByteArray& file, int version, const QString& searched, NviValues& v) {
    const Lines line(file);
    const QString status = line[1].trimmed();
    if (status == QLatin1String("HK1:1")) return {NviReading::Outcome::IdentityFailed, line[2]};
    if (status != QLatin1String("HK1:0")) return {};
    // This check runs before any value is written, so a mismatch leaves the previous values as
    // they were.
    if (line[3].trimmed() != searched) return {NviReading::Outcome::Mismatch, {}};

    const bool v2 = version == 2;
    // Version 2 carries the marital status after the mother's name and no ignored lines before
    // the date of birth: its identity lines from the date on sit three lines earlier.
    const int shift = v2 ? -3 : 0;
    v.tckno = line[3];
    v.adi = line[4];
    v.soyadi = line[5];
    v.baba = line[6];
    v.ana = line[7];
    if (v2) v.medeni = line[8];
    const QString dateLine = line[12 + shift];
    v.cinsiyet = line[13 + shift];
    v.dyer = line[14 + shift];
    v.aile = line[15 + shift];
    v.sira = line[16 + shift];
    v.mah = line[17 + shift];
    v.cilt = line[18 + shift];
    v.il = line[19 + shift];
    v.ilkod = line[20 + shift];
    v.ilce = line[21 + shift];
    v.ilcekod = line[22 + shift];
    // The fields above are written before the date is checked, so a BadDate answer has already
    // overwritten them.
    const QDate date = parseNviDate(dateLine);
    if (!date.isValid()) return {NviReading::Outcome::BadDate, dateLine};
    v.dtar = date;

    const int statusLine = 24 + shift;
    const QString addressStatus = line[statusLine].trimmed();
    if (addressStatus == QLatin1String("HK2:1")) {
        v.message = line[statusLine + 1];
        v.adresIl = v.adresIlkod = v.adresIlce = v.adresIlcekod = v.belde = v.beldekod = v.koy = v.mahalle =
            v.mahallekod = v.cadde = v.caddekod = v.disKapi = v.icKapi = QString();
    } else if (addressStatus == QLatin1String("HK2:0")) {
        v.message.clear();
        // Address lines start at 26 for version 1 (10 lines, up to 35) and at 24 for version 2 (13
        // lines, up to 36, including belde, beldekod and koy).
        int n = v2 ? 24 : 26;
        v.adresIl = line[n++];
        v.adresIlkod = line[n++];
        v.adresIlce = line[n++];
        v.adresIlcekod = line[n++];
        if (v2) {
            v.belde = line[n++];
            v.beldekod = line[n++];
            v.koy = line[n++];
        }
        v.mahalle = line[n++];
        v.mahallekod = line[n++];
        v.cadde = line[n++];
        v.caddekod = line[n++];
        v.disKapi = line[n++];
        v.icKapi = line[n++];
    }
    return {NviReading::Outcome::Show, {}};
}

void acceptNviValues(const NviValues& v, SicilRecord& r) {
    using T = SicilRecord::Table;
    // Cut to the column's width, so that a long value from the registry never fails the save.
    auto text = [&r](T table, const char* column, const QString& value, int width) {
        r.setValue(table, QLatin1String(column), value.left(width));
    };
    // A value that is empty, not plain digits, or over 32767 is stored as null. For example, "34"
    // gives 34, while "40000" and "3a" give null.
    auto number = [&r](T table, const char* column, const QString& value) {
        bool ok = false;
        const int n = digitsValue(value, ok);
        r.setValue(table, QLatin1String(column), ok && n <= 32767 ? QVariant(n) : QVariant());
    };
    text(T::Sicil, "ADI", v.adi, 25);
    text(T::Sicil, "SOYADI", v.soyadi, 25);
    text(T::Sicil, "BABA", v.baba, 15);
    text(T::Kimlik, "ANA", v.ana, 15);
    r.setValue(T::Kimlik, QStringLiteral("DTAR"), v.dtar.isValid() ? QVariant(v.dtar) : QVariant());
    text(T::Kimlik, "CINS", v.cinsiyet, 1);
    text(T::Kimlik, "DYER", v.dyer, 20);
    // Only an exact match with one of the four texts sets MHALI, to its position plus one ("Bekar"
    // gives "2"). Any other text leaves the stored code unchanged.
    const QString medeni = v.medeni.trimmed();
    const QList<QString> states = {QStringLiteral("Evli"), QStringLiteral("Bekar"),
                                   QStringLiteral("Boşanmış"), QStringLiteral("Dul")};
    const int state = states.indexOf(medeni);
    if (state >= 0) r.setValue(T::Kimlik, QStringLiteral("MHALI"), QString::number(state + 1));
    text(T::Kimlik, "AILE", v.aile, 5);
    text(T::Kimlik, "SIRA", v.sira, 5);
    text(T::Kimlik, "MAH", v.mah, 20);
    text(T::Kimlik, "CILT", v.cilt, 5);
    text(T::Kimlik, "ILKOD", v.ilkod, 2);
    number(T::Kimlik, "ILCE", v.ilcekod);
    text(T::Adres, "EIL", v.adresIlkod, 2);
    number(T::Adres, "EILCE", v.adresIlcekod);
    text(T::Adres, "EMAH", v.mahalle, 25);
    text(T::Adres, "ECAD", v.cadde, 25);
    text(T::Adres, "EKAPI", v.disKapi, 5);
    text(T::Adres, "EDAIRE", v.icKapi, 2);
}

} // namespace registry
