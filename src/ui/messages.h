#pragma once

#include <QString>

class QWidget;

namespace ui {

// Every message box and question of the program goes through one service, so that tests can
// read each text and answer it.
class MessageService {
public:
    enum class Kind { Information, Warning, Error };
    virtual ~MessageService() = default;

    virtual void show(Kind kind, const QString& text, const QString& title = {}) = 0;
    // A Yes/No question with "Hayır" preselected; true only for "Evet".
    virtual bool ask(const QString& text, const QString& title = {}) = 0;
    // A notice with "Tamam" and "İptal", "İptal" preselected; true only for "Tamam".
    virtual bool confirm(const QString& text, const QString& title = {}) { return ask(text, title); }

    void inform(const QString& text, const QString& title = {}) { show(Kind::Information, text, title); }
    void warn(const QString& text, const QString& title = {}) { show(Kind::Warning, text, title); }
    // The standard error message: the database's or the system's own text.
    void error(const QString& text) { show(Kind::Error, text); }
};

// The program's implementation: modal message boxes over `parent`.
class BoxMessages : public MessageService {
public:
    explicit BoxMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void show(Kind kind, const QString& text, const QString& title = {}) override;
    bool ask(const QString& text, const QString& title = {}) override;
    bool confirm(const QString& text, const QString& title = {}) override;

private:
    QWidget* parent_;
};

} // namespace ui
