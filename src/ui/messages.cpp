/*
 * Shows the program's messages as Qt message boxes with Turkish captions and buttons, and turns
 * database failures into messages. showDbError and warnDbFailure take the text and details from a
 * DbError and pass them to a MessageService. BoxMessages implements show, showWithDetails, ask and
 * confirm as modal boxes over its parent, with iconAndCaption choosing the icon and the default
 * title.
 */
#include "messages.h"

#include <QMessageBox>
#include <db/engine_errors.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QTextEdit>

namespace ui {

void showDbError(MessageService& messages, const db::DbError& e) {
    // Only an engine error brings details, and MessageService::error drops them when they are
    // empty or equal to the clerk's message.
    messages.error(db::clerkMessage(e), e.fromEngine() ? e.text() : QString());
}

void warnDbFailure(MessageService& messages, const QString& text, const db::DbError& e,
                   const QString& plainSuffix) {
    // For an engine error of ErrorKind::Other the details hold only the engine's text; for any
    // other kind the clerk's message comes first, then a blank line, then the engine's text.
    // plainSuffix is tested with isNull, so a suffix that is empty but not null still appends the
    // reason directly after text.
    if (e.fromEngine())
        messages.showWithDetails(MessageService::Kind::Warning, text,
                                 e.kind() == db::ErrorKind::Other
                                     ? e.text()
                                     : db::clerkMessage(e) + QStringLiteral("\n\n") + e.text());
    else
        messages.warn(plainSuffix.isNull() ? text : text + plainSuffix + e.text());
}

namespace {

void iconAndCaption(MessageService::Kind kind, QMessageBox::Icon& icon, QString& caption) {
    // Information is the result for any kind other than Warning and Error.
    icon = QMessageBox::Information;
    caption = QStringLiteral("Bilgi");
    if (kind == MessageService::Kind::Warning) {
        icon = QMessageBox::Warning;
        caption = QStringLiteral("Dikkat");
    } else if (kind == MessageService::Kind::Error) {
        icon = QMessageBox::Critical;
        caption = QStringLiteral("Hata");
    }
}

} // namespace

void BoxMessages::show(Kind kind, const QString& text, const QString& title) {
    QMessageBox::Icon icon;
    QString caption;
    iconAndCaption(kind, icon, caption);
    // A non-empty title replaces the kind's default caption.
    QMessageBox box(icon, title.isEmpty() ? caption : title, text, QMessageBox::Ok, parent_);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
    box.exec();
}

void BoxMessages::showWithDetails(Kind kind, const QString& text, const QString& details) {
    QMessageBox::Icon icon;
    QString caption;
    iconAndCaption(kind, icon, caption);
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent_);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setDetailedText(details);
    // The box's own details button reads in English and renames itself when clicked.
    for (QAbstractButton* b : box.buttons()) {
        // Only buttons with ActionRole are renamed; the Ok button keeps its own text.
        if (box.buttonRole(b) != QMessageBox::ActionRole) continue;
        b->setText(QStringLiteral("Ayrıntılar"));
        // The box renames the button itself after the click; the Turkish caption follows once
        // that is done, by whether the details are on screen.
        QObject::connect(b, &QAbstractButton::clicked, &box, [b, &box] {
            // The lambda captures the box by reference, which is valid because the box lives until
            // exec returns in this function.
            QMetaObject::invokeMethod(
                &box,
                [b, &box] {
                    const QTextEdit* details = box.findChild<QTextEdit*>();
                    b->setText(details && details->isVisible() ? QStringLiteral("Ayrıntıları Gizle")
                                                               : QStringLiteral("Ayrıntılar"));
                },
                Qt::QueuedConnection);
        });
    }
    box.exec();
}

bool BoxMessages::ask(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title.isEmpty() ? QStringLiteral("Onay") : title, text,
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Evet"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Hayır"));
    // No is both the default and the escape button, so Enter or Esc alone never answers yes.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool BoxMessages::confirm(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent_);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("İptal"));
    // Cancel is both the default and the escape button, so Enter or Esc alone never confirms.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

} // namespace ui
