#include "messages.h"

#include <QMessageBox>
#include <QPushButton>

namespace ui {

void BoxMessages::show(Kind kind, const QString& text, const QString& title) {
    QMessageBox::Icon icon = QMessageBox::Information;
    QString caption = QStringLiteral("Bilgi");
    if (kind == Kind::Warning) {
        icon = QMessageBox::Warning;
        caption = QStringLiteral("Dikkat");
    } else if (kind == Kind::Error) {
        icon = QMessageBox::Critical;
        caption = QStringLiteral("Hata");
    }
    QMessageBox box(icon, title.isEmpty() ? caption : title, text, QMessageBox::Ok, parent_);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
    box.exec();
}

bool BoxMessages::ask(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title.isEmpty() ? QStringLiteral("Onay") : title, text,
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Evet"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Hayır"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool BoxMessages::confirm(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent_);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("İptal"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

} // namespace ui
