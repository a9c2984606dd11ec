#pragma once

#include <QString>

namespace security {

// The password scrambling of USERS.PSSWD, shared with the sibling revenue system: each character's
// Windows-1254 code is shifted by 5 plus its position (from 1), up in mode "1", down in mode "2",
// and the shifted code, taken as a Unicode character, is turned back into one Windows-1254
// character. At most 10 characters are kept. Any other mode gives a null text.
// Weak by design; it only keeps passwords from being read at a glance.
QString SIFRELE(const QString& mode, const QString& text);

// A password can be stored only when every character is in the code page and comes back from
// scrambling unchanged; otherwise its owner could never sign in. Returns the first character that
// fails, or a null QChar when the password is usable.
QChar unusablePasswordCharacter(const QString& password);

// The message for a password that cannot be stored. It never shows the character: a message box
// must not reveal any part of a password.
QString unusablePasswordMessage();

} // namespace security
