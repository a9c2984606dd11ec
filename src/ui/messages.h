#pragma once

#include <QString>

class QWidget;

namespace db {
class DbError;
}

namespace ui {

// Every message box and question of the program goes through one service, so that tests can
// read each text and answer it.
class MessageService {
  public:
    enum class Kind { Information, Warning, Error };
    virtual ~MessageService() = default;

    virtual void show(Kind kind, const QString& text, const QString& title = {}) = 0;
    // A message whose `details` (the database's own text) stay behind an "Ayrıntılar" button.
    virtual void showWithDetails(Kind kind, const QString& text, const QString& details) {
        show(kind, details.isEmpty() ? text : text + QStringLiteral("\n\n") + details);
    }
    // A Yes/No question with "Hayır" preselected; true only for "Evet".
    virtual bool ask(const QString& text, const QString& title = {}) = 0;
    // A notice with "Tamam" and "İptal", "İptal" preselected; true only for "Tamam".
    virtual bool confirm(const QString& text, const QString& title = {}) { return ask(text, title); }

    void inform(const QString& text, const QString& title = {}) { show(Kind::Information, text, title); }
    void warn(const QString& text, const QString& title = {}) { show(Kind::Warning, text, title); }
    // The standard error message: the database's or the system's own text.
    void error(const QString& text) { show(Kind::Error, text); }
    // A database failure: the clerk's message, the engine's text behind "Ayrıntılar".
    void error(const QString& text, const QString& details) {
        if (details.isEmpty() || details == text)
            show(Kind::Error, text);
        else
            showWithDetails(Kind::Error, text, details);
    }
};

// A database failure as the clerk reads it: the Turkish message for the engine's error code,
// the engine's own text behind "Ayrıntılar".
void showDbError(MessageService& messages, const db::DbError& e);
// A database failure under a window's own warning `text`: why, in the clerk's words and the
// engine's, stays behind "Ayrıntılar". A failure that did not come from the engine shows `text`
// followed by `plainSuffix` and the program's own reason when `plainSuffix` is not null.
void warnDbFailure(MessageService& messages, const QString& text, const db::DbError& e,
                   const QString& plainSuffix = QString());

// The program's implementation: modal message boxes over `parent`.
class BoxMessages : public MessageService {
  public:
    explicit BoxMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void show(Kind kind, const QString& text, const QString& title = {}) override;
    void showWithDetails(Kind kind, const QString& text, const QString& details) override;
    bool ask(const QString& text, const QString& title = {}) override;
    bool confirm(const QString& text, const QString& title = {}) override;

  private:
    QWidget* parent_;
};

} // namespace ui
