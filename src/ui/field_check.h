#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace ui {

class MessageService;

// The caption that names a field in messages: the one set with setFieldCaption, else the text of
// the label beside it (its buddy, or the label before it in its layout), else its accessible or
// object name. Surrounding blanks and a closing ':' are left out.
QString fieldCaption(const QWidget* field);
void setFieldCaption(QWidget* field, const QString& caption);

// Whether every character of `text` exists in the Windows-1254 code page, the character set of
// the database: anything else (Cyrillic, emoji, ...) cannot be stored.
bool fitsCp1254(const QString& text);
// The refusal naming the field that holds a character the database cannot store.
QString cp1254Refusal(const QString& caption);
// True when `text` fits; otherwise says which field holds a character that cannot be stored.
bool checkCp1254(const QString& text, const QString& caption, MessageService& messages);

// A typed value the field refuses: says so with `message`, puts the cursor in the field and marks
// what was typed. Always false, the answer of a field's check.
bool refuseTyped(QLineEdit* field, const QString& message, MessageService& messages);

// A password field: what is typed shows as "*", one per character, whatever the style.
void maskAsPassword(QLineEdit* field);

// Brings a field into view (the tab pages and stacked pages it lies on) and puts the cursor in it.
void reveal(QWidget* field);

// Checks every field of `window` that the clerk can edit before a save: dates, numbers and amounts
// through their own checks, every text for the code page. The first refused field gets its message
// and the cursor; false then, and nothing may be stored.
bool checkFields(QWidget* window, MessageService& messages);

} // namespace ui
