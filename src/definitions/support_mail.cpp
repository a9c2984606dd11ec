/*
 * Builds a support mail as a MIME message and delivers it over SMTP with libcurl.
 * MailSettings::read supplies host, port and recipient from the workstation settings, with fixed
 * defaults for missing values. composeMessage assembles the headers, a base64 UTF-8 body and any
 * attachments using the encoding helpers in the unnamed namespace. sendMail checks the attachment
 * count, composes the message, then feeds its bytes to libcurl through readUpload and an Upload
 * cursor. Every failure, including an unreadable attachment, comes back as text rather than an
 * exception, so a caller only tests for an empty result.
 */
#include "support_mail.h"

#include <db/workstation_settings.h>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>
#include <cstdlib>
#include <cstring>
#include <curl/curl.h>
#include <stdexcept>

namespace definitions {

namespace {

const QString kDefaultHost = QStringLiteral("mail.tezu.com.tr");
const QString kDefaultRecipient = QStringLiteral("destek@tezu.com.tr");

// True only when every character is printable ASCII (0x20 to 0x7e); a tab, a line break or any
// non-ASCII letter makes a text need encoded words.
bool isPlain(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}

// RFC 2047 encoded words ("=?UTF-8?B?...?="), each at most 75 characters and never splitting a
// character; words after the first go on folded lines.
QByteArray encodedWords(const QString& text) {
    // Plain text goes out unchanged, so ASCII subjects and names stay readable in the raw headers.
    if (isPlain(text)) return text.toLatin1();
    const QByteArray prefix = "=?UTF-8?B?", suffix = "?=";
    // 75 - 10 - 2 leaves 63 base64 characters. Because base64 comes in groups of 4, that is at
    // most 60 characters, or 45 UTF-8 bytes per word.
    const int room = 75 - prefix.size() - suffix.size(); // base64 characters in one word
    QByteArray out, chunk;
    auto flush = [&] {
        if (chunk.isEmpty()) return;
        if (!out.isEmpty()) out += "\r\n ";
        out += prefix + chunk.toBase64() + suffix;
        chunk.clear();
    };
    for (int i = 0; i < text.size();) {
        // A surrogate pair is taken as one unit so a character outside the BMP is never split
        // across two words.
        const int n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray c = text.mid(i, n).toUtf8();
        // Checks the base64 length the chunk would reach with the next character. With 43 bytes
        // held and a 2-byte letter, (45+2)/3*4 = 60 fits. With 44 bytes held, (46+2)/3*4 = 64
        // exceeds 63, so the chunk is flushed first.
        if ((chunk.size() + c.size() + 2) / 3 * 4 > room) flush();
        chunk += c;
        i += n;
    }
    flush();
    return out;
}

// Without a name the header carries the bare address.
QByteArray mailbox(const QString& name, const QString& address) {
    if (name.isEmpty()) return address.toUtf8();
    QByteArray shown = encodedWords(name);
    // Only a plain name is quoted, with backslashes and quotes escaped; an encoded word must stay
    // outside quotes, so a non-ASCII name is left as encoded.
    if (isPlain(name)) shown = '"' + QByteArray(shown).replace('\\', "\\\\").replace('"', "\\\"") + '"';
    return shown + " <" + address.toUtf8() + '>';
}

// Splits base64 into lines of at most 76 characters, each ending in CRLF, as MIME requires for
// encoded bodies.
QByteArray base64Lines(const QByteArray& data) {
    const QByteArray b = data.toBase64();
    QByteArray out;
    for (int i = 0; i < b.size(); i += 76)
        out += b.mid(i, 76) + "\r\n";
    return out;
}

QByteArray rfc2822Date(const QDateTime& now) {
    // offsetFromUtc is in seconds: +10800 gives 180 minutes and "+0300", while -12600 gives -210
    // and "-0330".
    const int minutes = now.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
    // The C locale keeps day and month names in English whatever the workstation language.
    return (QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

struct Upload {
    QByteArray data;
    qsizetype at = 0;
};

// libcurl calls this repeatedly and copies at most size*count bytes from the current position.
// Returning 0 once `at` reaches the end finishes the upload.
size_t readUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* u = static_cast<Upload*>(user);
    const qsizetype n = std::min<qsizetype>(qsizetype(size * count), u->data.size() - u->at);
    memcpy(buffer, u->data.constData() + u->at, size_t(n));
    u->at += n;
    return size_t(n);
}

} // namespace

MailSettings MailSettings::read(const db::RegistryKey& key) {
    MailSettings s;
    s.host = key.read(QStringLiteral("MAILSRV")).trimmed();
    if (s.host.isEmpty()) s.host = kDefaultHost;
    bool ok = false;
    const int port = key.read(QStringLiteral("MAILPORT")).trimmed().toInt(&ok);
    // A port that does not parse or lies outside 1..65535 falls back to 25.
    s.port = ok && port > 0 && port < 65536 ? port : 25;
    s.recipient = key.read(QStringLiteral("MAILADR")).trimmed();
    if (s.recipient.isEmpty()) s.recipient = kDefaultRecipient;
    return s;
}

QString senderDisplayName(const SupportMail& mail) {
    return (mail.complaint ? QStringLiteral("QDW(Ş):") : QStringLiteral("QDW(İ):")) +
           mail.institution.trimmed();
}

QByteArray composeMessage(const SupportMail& mail, const MailSettings& settings, const QDateTime& now) {
    QByteArray m;
    m += "From: " + mailbox(senderDisplayName(mail), mail.senderAddress) + "\r\n";
    m += "To: " + settings.recipient.toUtf8() + "\r\n";
    m += "Reply-To: " + settings.recipient.toUtf8() + "\r\n";
    m += "Subject: " + encodedWords(mail.subject) + "\r\n";
    m += "Date: " + rfc2822Date(now) + "\r\n";
    m += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@derivo>\r\n";
    m += "MIME-Version: 1.0\r\n";
    QString body = mail.body;
    // CRLF is first folded to LF so existing CRLF pairs do not become CR CR LF when every LF is
    // then widened to CRLF.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray text = "Content-Type: text/plain; charset=UTF-8\r\n"
                            "Content-Transfer-Encoding: base64\r\n\r\n" +
                            base64Lines(body.toUtf8());
    // Without attachments the text part's own Content-Type headers close the top-level header
    // block, giving a single-part message.
    if (mail.attachments.isEmpty()) return m + text;
    // A fresh UUID makes the boundary unique for each message, so it cannot occur in the base64
    // parts.
    const QByteArray boundary = "=_derivo_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    m += "--" + boundary + "\r\n" + text;
    for (const QString& path : mail.attachments) {
        QFile f(path);
        // One unreadable file aborts the whole message; sendMail turns the exception into its
        // returned text.
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Ek dosyası okunamadı: %1").arg(path).toStdString());
        const QByteArray name = encodedWords(QFileInfo(path).fileName());
        m += "--" + boundary + "\r\n";
        m += "Content-Type: application/octet-stream; name=\"" + name + "\"\r\n";
        m += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\n\r\n";
        m += base64Lines(f.readAll());
    }
    m += "--" + boundary + "--\r\n";
    return m;
}

QString sendMail(const SupportMail& mail, const MailSettings& settings, int timeoutSeconds) {
    // The count is checked before any file is read or any connection is opened.
    if (mail.attachments.size() > kMaxAttachments)
        return QStringLiteral("DİKKAT! Daha fazla dosya ekleyemezsiniz..");
    Upload upload;
    try {
        upload.data = composeMessage(mail, settings, QDateTime::currentDateTime());
    } catch (const std::runtime_error& e) {
        return QString::fromStdString(e.what());
    }
    // The static local runs curl_global_init only once per process; if it failed, every later send
    // reports that the library could not start.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    CURL* curl = ready ? curl_easy_init() : nullptr;
    if (!curl) return QStringLiteral("Posta kütüphanesi başlatılamadı.");
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(settings.host).arg(settings.port).toUtf8();
    const QByteArray from = '<' + mail.senderAddress.trimmed().toUtf8() + '>';
    const QByteArray to = '<' + settings.recipient.toUtf8() + '>';
    curl_slist* recipients = curl_slist_append(nullptr, to.constData());
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    // CURLUSESSL_TRY upgrades with STARTTLS when the server offers it and otherwise sends in plain
    // text.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(timeoutSeconds));
    // CURLOPT_NOSIGNAL keeps libcurl from using signals for its timeouts, which matters because
    // the send runs off the GUI thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (result == CURLE_OK) return {};
    // Prefers the detailed text libcurl wrote into the error buffer and uses the generic text for
    // the result code only when the buffer stayed empty.
    const QString reason = QString::fromUtf8(*error ? error : curl_easy_strerror(result));
    return QStringLiteral("Posta sunucusuna (%1:%2) gönderilemedi: %3")
        .arg(settings.host)
        .arg(settings.port)
        .arg(reason);
}

} // namespace definitions
