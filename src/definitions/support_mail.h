#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace db {
class RegistryKey;
}

namespace definitions {

// Where requests and complaints go: installation values in the workstation settings
// (`MAILSRV` host, `MAILPORT` port, `MAILADR` the support mailbox, recipient and reply-to).
struct MailSettings {
    QString host;
    int port = 25;
    QString recipient;

    // The values of the settings store, the installation defaults where a value is missing.
    static MailSettings read(const db::RegistryKey& key);
};

inline constexpr int kMaxAttachments = 3;

// A request ("İstek") or complaint ("Şikayet") about the program.
struct SupportMail {
    bool complaint = false;
    QString institution;     // the institution name the main window shows
    QString senderAddress;   // "Mail Adresiniz"
    QString subject;         // "Konu", may be empty
    QString body;            // "Açıklamalar"
    QStringList attachments; // file paths, at most kMaxAttachments
};

// "QDW(İ):" or "QDW(Ş):" followed at once by the institution name.
QString senderDisplayName(const SupportMail& mail);

// The MIME message: headers with RFC 2047 encoded words for texts that are not plain ASCII, the
// body as UTF-8 text, each attachment as a part of its own. Throws std::runtime_error with a
// Turkish text when an attachment cannot be read.
QByteArray composeMessage(const SupportMail& mail, const MailSettings& settings, const QDateTime& now);

// Sends the mail over SMTP, with STARTTLS whenever the server offers it, giving up after
// `timeoutSeconds`. Returns an empty text on success, else the reason in Turkish.
QString sendMail(const SupportMail& mail, const MailSettings& settings, int timeoutSeconds = 15);

} // namespace definitions
