#pragma once

#include <QStringList>
#include <QVariantMap>

namespace licences {

// One row of ISACMA as the licence window edits it: every column by its name.
class Licence {
  public:
    // The stored columns in table order.
    static const QStringList& columns();

    QVariant value(const QString& column) const { return values_.value(column); }
    QString text(const QString& column) const { return values_.value(column).toString(); }
    int number(const QString& column) const { return values_.value(column).toInt(); }
    void set(const QString& column, const QVariant& value) { values_.insert(column, value); }

    int KAYNO() const { return number(QStringLiteral("KAYNO")); }
    int SNO() const { return number(QStringLiteral("SNO")); }
    QString YIL() const { return text(QStringLiteral("YIL")); }

  private:
    QVariantMap values_;
};

} // namespace licences
