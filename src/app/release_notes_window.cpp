/*
 * Shows a fixed list of version notes, newest first, in a dialog with a single close button. Each
 * entry is the version number followed by its note. lines() reads the entries back in display
 * order.
 */
#include "release_notes_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TFRMUPDATE::TFRMUPDATE(ui::MessageService& messages, QWidget* parent) : ui::WorkDialog(messages, parent) {
    setObjectName(QStringLiteral("TFRMUPDATE"));
    setWindowTitle(QStringLiteral("TEZU Yazılım - Güncelleme Bilgileri"));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    // Entries are kept newest first; the list widget shows them in the order added.
    list_->addItems({
        QStringLiteral("23.001  Ruhsatlarda ve kurum tanımlarında üçüncü görevli memur ve unvanı."),
        QStringLiteral("21.002  Onaylayan unvanları 50 karaktere çıkarıldı."),
        QStringLiteral("21.001  Onaylayan unvanları 35 karaktere çıkarıldı."),
        QStringLiteral("20.003  Tatil ruhsatlarında onaylayan unvanı 30 karaktere çıkarıldı."),
        QStringLiteral("20.002  Tatil ruhsatlarında makbuz numarası harf ve rakam alabilir."),
        QStringLiteral("20.001  Tatil ruhsatları her yıl yeniden numaralanır (yıllık sıra no)."),
        QStringLiteral("18.004  Ruhsatta ikinci sicil numarası."),
        QStringLiteral("18.003  Sicil numarası TEKSICNO; kimlik bilgileri ayrı tabloda; makbuz no, sınıf "
                       "açıklaması, ilçe."),
        QStringLiteral("18.002  Ruhsatlarda faaliyet konusu, işyeri türünden doldurulur."),
        QStringLiteral("18.001  Ruhsatlarda bina bilgisi."),
        QStringLiteral("17.002  Ruhsat durumu (açık/kapalı) ve iki görevli memur."),
    });
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Both the button and the Escape key go through exit, which closes the dialog with result 0.
    buttons->addWidget(commandButton(QStringLiteral("ESC-Çıkış"), QKeySequence(Qt::Key_Escape), [this] { exit(); }));
    layout->addLayout(buttons);
    resize(680, 320);
}

void TFRMUPDATE::exit() {
    closeWith(0);
}

// Copies the texts row by row, so the result matches what the list shows, top to bottom.
QStringList TFRMUPDATE::lines() const {
    QStringList l;
    for (int i = 0; i < list_->count(); ++i)
        l << list_->item(i)->text();
    return l;
}

} // namespace app
