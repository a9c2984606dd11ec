#pragma once

#include "qt_printers.h"

#include <ui/messages.h>

#include <QStringList>
#include <deque>

namespace tests {

// The tests' message service: records every text and answers questions from a script
// (unanswered questions get "Hayır", as the preselected button would).
class RecordingMessages : public ui::MessageService {
  public:
    struct Entry {
        Kind kind;
        QString text;
        bool question = false;
        QString details; // behind "Ayrıntılar"
    };

    void show(Kind kind, const QString& text, const QString& title = {}) override;
    void showWithDetails(Kind kind, const QString& text, const QString& details) override;
    bool ask(const QString& text, const QString& title = {}) override;

    void answer(bool yes) { answers_.push_back(yes); }
    const std::vector<Entry>& entries() const { return entries_; }
    QStringList texts() const;
    QString last() const { return entries_.empty() ? QString() : entries_.back().text; }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

  private:
    std::vector<Entry> entries_;
    std::deque<bool> answers_;
};

} // namespace tests
