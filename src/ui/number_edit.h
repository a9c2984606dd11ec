#pragma once

#include <QLineEdit>
#include <optional>

namespace ui {

class MessageService;

// A whole number typed into a field whose column holds only a range (a small integer, an
// integer): digits only (and a minus sign where the range allows), and a value outside the range
// is refused with a message naming the field and its limits instead of wrapping or being cut.
class NumberEdit : public QLineEdit {
    Q_OBJECT
  public:
    // The ranges of the database's integer columns.
    static constexpr qint64 kSmallIntMin = -32768, kSmallIntMax = 32767;
    static constexpr qint64 kIntegerMin = -2147483648LL, kIntegerMax = 2147483647LL;

    explicit NumberEdit(QWidget* parent = nullptr);
    NumberEdit(qint64 minimum, qint64 maximum, QWidget* parent = nullptr);

    void setRange(qint64 minimum, qint64 maximum);
    qint64 minimum() const { return minimum_; }
    qint64 maximum() const { return maximum_; }
    // The field's name in the refusal; without one the label beside the field names it.
    void setFieldName(const QString& name);
    // Whether a keystroke that would take the number beyond the range is refused as it is typed.
    // Text put in whole (pasted, set) stays either way, and check() refuses it by name.
    void setCapTyping(bool cap) { capTyping_ = cap; }

    bool isBlank() const { return text().trimmed().isEmpty(); }
    // The typed number; nullopt when blank, not a number or outside the range.
    std::optional<qint64> value() const;
    void setValue(std::optional<qint64> value);

    // True when blank or a number within the range. Otherwise shows the refusal, puts the cursor
    // in the field and returns false.
    bool check(MessageService& messages);
    // The refusal's text for a field of that name and range.
    static QString refusal(const QString& field, qint64 minimum, qint64 maximum);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool capTyping_ = false;
    qint64 minimum_ = kIntegerMin;
    qint64 maximum_ = kIntegerMax;
};

} // namespace ui
