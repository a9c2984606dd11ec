/*
 * Stands in for the message service in tests: every shown text and question is appended to a list,
 * and questions take yes/no answers queued in advance with answer().
 */
#include "recording_messages.h"

namespace tests {

void RecordingMessages::show(Kind kind, const QString& text, const QString&) {
    entries_.push_back({kind, text, false, {}});
}

void RecordingMessages::showWithDetails(Kind kind, const QString& text, const QString& details) {
    entries_.push_back({kind, text, false, details});
}

// A question is recorded as an Information entry marked as a question. Queued answers are used
// first in, first out, and an empty queue answers no.
bool RecordingMessages::ask(const QString& text, const QString&) {
    entries_.push_back({Kind::Information, text, true, {}});
    if (answers_.empty()) return false;
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

QStringList RecordingMessages::texts() const {
    QStringList l;
    for (const auto& e : entries_)
        l << e.text;
    return l;
}

} // namespace tests
