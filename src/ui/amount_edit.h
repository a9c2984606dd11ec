#pragma once

#include <QLineEdit>
#include <optional>

namespace ui {

class MessageService;

// Reads an amount typed the Turkish way, "1.250,50" (thousands dots, decimal comma), or plainly,
// "1250.5"; at most two decimals. A single dot followed by three digits ("1.250") is a thousands
// dot. nullopt for anything else.
std::optional<double> parseAmount(const QString& text);

// The amount field of every window: shows amounts as 1.250,50, takes them as parseAmount reads
// them, and refuses at save what it cannot read or what lies outside its range.
class AmountEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit AmountEdit(QWidget* parent = nullptr);

    void setRange(double minimum, double maximum);
    void setFieldName(const QString& name);

    bool isBlank() const { return text().trimmed().isEmpty(); }
    // The typed amount rounded to two decimals; nullopt when blank, unreadable or out of range.
    std::optional<double> value() const;
    void setValue(std::optional<double> value);

    // True when blank or a readable amount within the range; otherwise the refusal, the cursor in
    // the field and false.
    bool check(MessageService& messages);

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    double minimum_ = 0;
    double maximum_ = 999999999999.99;
};

} // namespace ui
