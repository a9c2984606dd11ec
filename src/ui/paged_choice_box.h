#pragma once

#include <QComboBox>
#include <QString>

#include <memory>

class QCompleter;

namespace db {
class Connection;
}

namespace ui {

class PagedTextModel;

// A choice box over a long list kept in the database (thousands of holders): its first entry
// stands for "all" ("TÜMÜ"), then come the texts of a statement in the statement's order. The
// texts are read a page at a time, as the list is scrolled down, from a cursor that stays open;
// typing offers, in a list under the box, the first page of the texts that begin with what was
// typed (typing on narrows it). Only the first entry or a text of the statement can be chosen: a typed text
// that is not one of them gives way to the choice before it when the clerk leaves the box.
class PagedChoiceBox : public QComboBox {
    Q_OBJECT
  public:
    // The three statements, each with its texts in the first column:
    // `all` every text in the order shown (no parameters);
    // `starting` the texts that begin with the typed text, in the same order: the typed text goes
    //   in place of "%1" as a quoted literal (the engine bounds an index walk in the list's order
    //   by a literal, not by a parameter);
    // `exists` a row when its one parameter is one of the texts.
    struct Source {
        QString all;
        QString starting;
        QString exists;
    };

    PagedChoiceBox(const db::Connection& connection, Source source, QString first, QWidget* parent = nullptr);
    ~PagedChoiceBox() override;

    // Other statements, from the next reading on.
    void setSource(Source source) { source_ = std::move(source); }
    // Reads the list again from its start (a window's activation) and chooses the first entry.
    void refill();
    // The chosen text; empty when the first entry is chosen.
    QString chosenText() const { return chosen_; }
    // Chooses a text of the list (or the first entry for an empty text); false, and the choice
    // kept, when the text is not in the list.
    bool choose(const QString& text);

    // Texts read per page.
    static constexpr int kPage = 100;
    // The list of the texts that begin with the typed text.
    QCompleter* typingCompleter() const { return completer_; }

  Q_SIGNALS:
    // The clerk chose another entry.
    void choiceChanged();

  private:
    void settle();
    void typed(const QString& text);
    void display(const QString& text);
    void take(const QString& text);

    const db::Connection& connection_;
    Source source_;
    QString first_;
    QString chosen_;
    PagedTextModel* list_;
    PagedTextModel* matches_;
    QCompleter* completer_;
    bool quiet_ = false;
};

} // namespace ui
