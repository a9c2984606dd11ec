#pragma once

#include <QDate>
#include <QLineEdit>
#include <optional>

namespace ui {

class MessageService;

// Date typed as day, month and four-digit year behind the mask "!99/99/0000;1;_". A box showing
// only the empty mask is empty.
class DateEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit DateEdit(QWidget* parent = nullptr);

    bool isBlank() const;
    // The typed date; nullopt when blank or impossible.
    std::optional<QDate> date() const;
    void setDate(const QDate& d); // an invalid date clears the box
    void clearDate();

    // True when blank or a real date. Otherwise shows a clear message, puts the cursor in the
    // box and returns false: an impossible date such as 31/02/2026 is never stored.
    bool check(MessageService& messages);
};

// Reads "dd/mm/yyyy" as typed behind the mask (blanks as '_' or ' '); nullopt when impossible.
std::optional<QDate> parseMaskedDate(const QString& text);

} // namespace ui
