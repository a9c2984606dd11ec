/*
 * Implements the request and complaint dialog. The constructor lays out the fields and wires the
 * attach and send buttons through runCommand, with cancel and Escape closing the dialog as
 * rejected. Each showing resets the attachment list and fills the address from the institution
 * record. addAttachment adds chosen paths up to kMaxAttachments. send validates the fields, builds
 * a SupportMail, and calls sendMail beside the GUI with the dialog disabled. It closes only when
 * the mail was delivered.
 */
#include "support_mail_window.h"

#include "support_mail.h"

#include <ui/app_context.h>
#include <ui/background_work.h>
#include <ui/messages.h>

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace definitions {

TFRMMAIL::TFRMMAIL(ui::AppContext& context, QWidget* parent)
    : ui::WorkDialog(context.messages, parent), ctx_(context), kind_(new QComboBox(this)),
      address_(new QLineEdit(this)), subject_(new QLineEdit(this)), text_(new QPlainTextEdit(this)),
      attachments_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("TFRMMAIL"));
    setWindowTitle(QStringLiteral("İSTEK ve ŞİKAYET KUTUSU"));
    auto* layout = new QVBoxLayout(this);
    for (const QString& line :
         {QStringLiteral("Değerli Müşterimiz;"),
          QStringLiteral("TEZU Yazılım eleştiri ve önerilerinizle sizlere daha kaliteli "
                         "hizmet sunabilecektir."),
          QStringLiteral("İlginize Teşekkür ederiz.")}) {
        auto* l = new QLabel(line, this);
        l->setWordWrap(true);
        layout->addWidget(l);
    }
    kind_->setObjectName(QStringLiteral("CMBTUR"));
    kind_->addItems({QStringLiteral("İstek"), QStringLiteral("Şikayet")});
    address_->setObjectName(QStringLiteral("EMAIL"));
    // Sixty characters is the longest sender address the dialog accepts.
    address_->setMaxLength(60);
    subject_->setObjectName(QStringLiteral("KONU"));
    text_->setObjectName(QStringLiteral("ACIKLAMA"));
    attachments_->setObjectName(QStringLiteral("DOSYAEKI"));
    // The attachment field only displays chosen paths; files are added only through the "..."
    // button.
    attachments_->setReadOnly(true);

    auto* group = new QGroupBox(QStringLiteral("Bilgiler"), this);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Mail Türü"), kind_);
    form->addRow(QStringLiteral("Mail Adresiniz"), address_);
    form->addRow(QStringLiteral("Konu"), subject_);
    form->addRow(QStringLiteral("Açıklamalar"), text_);
    auto* attachRow = new QHBoxLayout;
    auto* choose = new QPushButton(QStringLiteral("..."), group);
    choose->setObjectName(QStringLiteral("BTNEKLE"));
    attachRow->addWidget(attachments_, 1);
    attachRow->addWidget(choose);
    form->addRow(QStringLiteral("Dosya Eki"), attachRow);
    layout->addWidget(group, 1);

    auto* buttons = new QHBoxLayout;
    auto* sendButton = new QPushButton(QStringLiteral("Gönder"), this);
    sendButton->setObjectName(QStringLiteral("BTNGONDER"));
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    cancel->setObjectName(QStringLiteral("BTNIPTAL"));
    buttons->addStretch();
    buttons->addWidget(sendButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Both actions go through runCommand like the form's other commands, rather than being called
    // directly from the click.
    connect(choose, &QPushButton::clicked, this, [this] { runCommand([this] { addAttachment(); }); });
    connect(sendButton, &QPushButton::clicked, this, [this] { runCommand([this] { send(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { closeWith(QDialog::Rejected); });
    bindCommand(QStringLiteral("İptal"), QKeySequence(Qt::Key_Escape),
                [this] { closeWith(QDialog::Rejected); });
    // The default chooser opens a file dialog; an empty result, such as a cancelled dialog, adds
    // nothing in addAttachment.
    chooseFile = [this] { return QFileDialog::getOpenFileName(this, QStringLiteral("Dosya Eki")); };
    resize(520, 480);
}

void TFRMMAIL::showEvent(QShowEvent* event) {
    // The count and paths are reset each time the dialog is shown, so attachments from an earlier
    // use never carry over.
    count_ = 0;
    files_.clear();
    // The address is prefilled from the institution record, so a user who has not edited it on
    // screen sends from that address.
    address_->setText(ctx_.institution.EMAIL);
    attachments_->clear();
    ui::WorkDialog::showEvent(event);
    subject_->setFocus();
}

void TFRMMAIL::addAttachment() {
    // The limit is checked before the chooser opens, so a fourth file is refused without showing a
    // dialog.
    if (count_ >= kMaxAttachments) {
        ctx_.messages.warn(QStringLiteral("DİKKAT! Daha fazla dosya ekleyemezsiniz.."));
        return;
    }
    const QString file = chooseFile ? chooseFile() : QString();
    if (file.isEmpty()) return;
    // count_ and files_ grow together; the count gates the limit and the list is what gets mailed.
    ++count_;
    files_ << file;
    // The displayed text only collects the chosen paths for the user; what is mailed comes from
    // files_.
    attachments_->setText(attachments_->text() + QLatin1Char(';') + file);
}

void TFRMMAIL::send() {
    // The address is checked before the description, and focus goes to the first empty one. The
    // subject may stay empty.
    if (address_->text().trimmed().isEmpty()) {
        ctx_.messages.warn(QStringLiteral("DİKKAT! Mail Adresinizi Giriniz..."));
        address_->setFocus();
        return;
    }
    if (text_->toPlainText().trimmed().isEmpty()) {
        ctx_.messages.warn(QStringLiteral("DİKKAT! Açıklama Bilgilerinizi Giriniz..."));
        text_->setFocus();
        return;
    }
    SupportMail mail;
    // Index 1 is the second item in the combo, so only that choice marks the mail as a complaint.
    mail.complaint = kind_->currentIndex() == 1;
    mail.institution = ctx_.institution.KURUM;
    mail.senderAddress = address_->text().trimmed();
    mail.subject = subject_->text();
    mail.body = text_->toPlainText();
    mail.attachments = files_;
    // The settings are read again on every send, so a changed workstation setting applies without
    // reopening the dialog.
    const MailSettings settings = MailSettings::read(ctx_.registry);
    // The window keeps painting while the server is asked (at most 15 s).
    setEnabled(false);
    QString error;
    // The lambda writes into `error` by reference, and the result is read after runBeside returns.
    // The disabled dialog blocks a second send meanwhile.
    ui::runBeside([&] { error = sendMail(mail, settings); });
    setEnabled(true);
    // On failure the dialog stays open with everything typed, so the user can retry.
    if (!error.isEmpty()) {
        ctx_.messages.error(QStringLiteral("Gönderme İşleminde Hata Oluştu..\n") + error);
        return;
    }
    closeWith(QDialog::Accepted);
}

} // namespace definitions
