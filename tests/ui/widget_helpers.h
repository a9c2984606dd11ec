#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace tests {

// Types `text` into `widget` one key at a time. QTest::keyClicks passes each character through
// Latin-1 and so drops Turkish letters such as "ı" and "ğ"; here every key carries its own text.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        const Qt::Key key = c.isLetter() ? Qt::Key(c.toUpper().unicode()) : Qt::Key(c.unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

// Shows `window` and makes it the active window, so that its keys and focus act as for a user.
inline bool showActive(QWidget* window) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return false;
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// The editor open in a grid's cell: closed editors linger hidden until they are deleted.
template <typename Editor> Editor* openEditor(QWidget* viewport) {
    for (Editor* e : viewport->findChildren<Editor*>())
        if (e->isVisible()) return e;
    return nullptr;
}

} // namespace tests
