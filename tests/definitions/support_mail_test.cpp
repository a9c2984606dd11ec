/*
 * Sends support mail end to end through an SMTP server running inside the test, then drives the
 * dialog that collects the mail. StandInSmtp listens on a loopback port and is served by this
 * thread's event loop. sendWhileServing runs sendMail on another thread and keeps that loop
 * turning so the server can answer. header and parts then take the received DATA apart, unfolding
 * and decoding headers and base64-decoding each MIME part, so the assertions compare plain text
 * and bytes. The window tests put server and mailbox in the registry and replace the file dialog
 * through chooseFile.
 */
#include <db/workstation_settings.h>
#include <definitions/support_mail.h>
#include <definitions/support_mail_window.h>
#include <support/database_fixture.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <support/test_paths.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <future>
#include <gtest/gtest.h>

namespace {

// A loopback SMTP server that takes one message and keeps what arrived.
class StandInSmtp : public QObject {
  public:
    StandInSmtp() {
        // Listening with no port picks a free one, which port() reads back for the settings.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            // The greeting goes out at once, since an SMTP client waits for it before sending
            // EHLO.
            s->write("220 stand-in ESMTP\r\n");
            QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
        });
    }
    quint16 port() const { return server_.serverPort(); }

    // The last message's envelope sender and its DATA text; a second message on the same server
    // overwrites both.
    QByteArray mailFrom, data;
    // Every RCPT argument in arrival order, angle brackets included.
    QList<QByteArray> recipients;
    // The first four letters, uppercased, of every command line, so STARTTLS is logged as "STAR";
    // the tests also use it to see whether any command arrived at all.
    QList<QByteArray> commands;
    // When set, the EHLO reply advertises STARTTLS, but the STARTTLS request itself is always
    // refused with 454.
    bool offerTls = false;

  private:
    // Bytes pile up in buffer_ and are consumed in a loop, so several commands arriving in one
    // read all get replies, and a partial line waits for the next readyRead.
    void read(QTcpSocket* s) {
        buffer_ += s->readAll();
        for (;;) {
            if (inData_) {
                // In DATA mode nothing is answered until the CRLF.CRLF terminator has arrived;
                // data keeps the text's final CRLF (end + 2), and all five terminator bytes are
                // removed.
                const qsizetype end = buffer_.indexOf("\r\n.\r\n");
                if (end < 0) return;
                data = buffer_.left(end + 2);
                buffer_.remove(0, end + 5);
                inData_ = false;
                s->write("250 OK queued\r\n");
                continue;
            }
            const qsizetype eol = buffer_.indexOf("\r\n");
            if (eol < 0) return;
            const QByteArray line = buffer_.left(eol);
            buffer_.remove(0, eol + 2);
            const QByteArray verb = line.left(4).toUpper();
            commands << verb;
            if (verb == "EHLO")
                s->write(QByteArray("250-stand-in\r\n") + (offerTls ? "250-STARTTLS\r\n" : "") +
                         "250-8BITMIME\r\n250 SIZE 10000000\r\n");
            else if (verb == "STAR")
                s->write("454 TLS not available now\r\n");
            else if (verb == "MAIL") {
                mailFrom = line.mid(10).split(' ').constFirst();
                s->write("250 OK\r\n");
            } else if (verb == "RCPT") {
                // "RCPT TO:" is eight characters; the rest of the line is kept whole.
                recipients << line.mid(8);
                s->write("250 OK\r\n");
            } else if (verb == "DATA") {
                inData_ = true;
                s->write("354 go on\r\n");
            } else if (verb == "QUIT") {
                s->write("221 bye\r\n");
                s->disconnectFromHost();
            } else
                s->write("502 not here\r\n");
        }
    }
    QTcpServer server_;
    // Unconsumed bytes, and whether they are command lines or message text; both are shared by
    // every connection this server accepts.
    QByteArray buffer_;
    bool inData_ = false;
};

// Sends on a thread of its own while this thread serves the stand-in.
QString sendWhileServing(const definitions::SupportMail& mail, const definitions::MailSettings& settings,
                         int timeout = 15) {
    // sendMail blocks until the SMTP dialogue ends, but the server only answers while this thread
    // processes events. A direct call would therefore stall until the timeout. Capturing by
    // reference holds because get() waits before the arguments go away.
    auto result =
        std::async(std::launch::async, [&] { return definitions::sendMail(mail, settings, timeout); });
    while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return result.get();
}

// The value of a header, with RFC 2047 words of UTF-8 decoded and folded lines joined.
QString header(const QByteArray& message, const QByteArray& name) {
    // The header block ends at the first blank line, and a CRLF followed by a space is a folded
    // continuation that becomes one space. Splitting on LF leaves a CR on each line, which
    // trimmed() removes.
    const QByteArray head = message.left(message.indexOf("\r\n\r\n")).replace("\r\n ", " ");
    for (const QByteArray& line : head.split('\n')) {
        // The match is case-sensitive and anchored at the line start, so asking for "To" would not
        // match "Reply-To".
        if (!line.startsWith(name + ':')) continue;
        QString value = QString::fromLatin1(line.mid(name.size() + 1).trimmed());
        // Only B-encoded UTF-8 words are decoded. The optional group swallows one space when
        // another encoded word follows: "=?UTF-8?B?X?= =?UTF-8?B?Y?=" yields the decoded X
        // directly followed by the decoded Y.
        static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?=( (?==\\?))?"));
        QString out;
        qsizetype at = 0;
        for (auto it = word.globalMatch(value); it.hasNext();) {
            const auto m = it.next();
            out += value.mid(at, m.capturedStart() - at);
            out += QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
            at = m.capturedEnd();
        }
        return out + value.mid(at);
    }
    // A missing header gives this marker, so an empty Subject is told apart from an absent one.
    return QStringLiteral("<yok>");
}

// The decoded parts of a multipart message, or the single body.
QList<QByteArray> parts(const QByteArray& message) {
    // The first boundary parameter anywhere in the message is used.
    const QRegularExpression b(QStringLiteral("boundary=\"([^\"]+)\""));
    const auto m = b.match(QString::fromLatin1(message));
    // Every part, the text body included, is read as base64 after its own blank line; removing
    // CRLFs joins the wrapped lines first.
    auto decode = [](const QByteArray& part) {
        return QByteArray::fromBase64(part.mid(part.indexOf("\r\n\r\n") + 4).replace("\r\n", ""));
    };
    // Without a boundary, the whole message body is decoded as a single part.
    if (!m.hasMatch()) return {decode(message)};
    QList<QByteArray> out;
    const QByteArray sep = "--" + m.captured(1).toLatin1();
    // Only separator lines followed by CRLF open a part, so the closing "--boundary--" line ends
    // the loop; text before the first separator is skipped.
    qsizetype at = message.indexOf(sep + "\r\n");
    while (at >= 0) {
        const qsizetype start = at + sep.size() + 2;
        // A part ends at the CRLF before the next separator, and that CRLF is not content.
        const qsizetype next = message.indexOf("\r\n" + sep, start);
        if (next < 0) break;
        out << decode(message.mid(start, next - start));
        at = message.indexOf(sep + "\r\n", next + 2);
    }
    return out;
}

// Each text field carries Turkish letters outside ASCII. The body uses bare LF line ends, which
// the tests expect to arrive as CRLF.
definitions::SupportMail complaint() {
    definitions::SupportMail m;
    m.complaint = true;
    m.institution = QStringLiteral("ÇĞİÖŞÜ BELEDİYESİ");
    m.senderAddress = QStringLiteral("ruhsat@belediye.gov.tr");
    m.subject = QStringLiteral("Ruhsat çıktısında şikâyet: İğdır ölçüleri");
    m.body = QStringLiteral("Merhaba,\nçıktıdaki ğüşıöç harfleri bozuk.\nTeşekkürler");
    return m;
}

// The expected From prefix marks a complaint with "Ş", followed by the institution and the
// sender's own address.
TEST(SupportMail, AComplaintArrivesWithItsNameSubjectBodyAndAttachments) {
    StandInSmtp smtp;
    const QString folder = tests::newFolder(QStringLiteral("mail"));
    // The explicit length keeps the NUL byte, which would otherwise end the literal.
    const QByteArray contents[] = {QByteArray("ilk ek\n"), QByteArray("\x00\x01\xff binary", 10)};
    const QString names[] = {folder + QStringLiteral("/şikayet notu.txt"),
                             folder + QStringLiteral("/ekran.bin")};
    definitions::SupportMail mail = complaint();
    for (int i = 0; i < 2; ++i) {
        QFile f(names[i]);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents[i]);
        mail.attachments << names[i];
    }
    const definitions::MailSettings settings{QStringLiteral("127.0.0.1"), smtp.port(),
                                             QStringLiteral("destek@ornek.test")};
    // An empty string from sendMail means the mail went out.
    ASSERT_EQ(sendWhileServing(mail, settings), QString());

    EXPECT_EQ(smtp.mailFrom, "<ruhsat@belediye.gov.tr>");
    // Envelope recipient and Reply-To come from the settings' mailbox, while the envelope sender
    // is the institution's address.
    EXPECT_EQ(smtp.recipients, QList<QByteArray>{"<destek@ornek.test>"});
    EXPECT_EQ(header(smtp.data, "From"), QStringLiteral("QDW(Ş):ÇĞİÖŞÜ BELEDİYESİ <ruhsat@belediye.gov.tr>"));
    EXPECT_EQ(header(smtp.data, "Subject"), mail.subject);
    EXPECT_EQ(header(smtp.data, "Reply-To"), QStringLiteral("destek@ornek.test"));
    // Splitting on LF leaves each CR on its line, so 999 here allows 1000 bytes with CRLF, the
    // SMTP line limit.
    for (const QByteArray& line : smtp.data.split('\n'))
        EXPECT_LE(line.size(), 999) << "SMTP line too long";
    const QList<QByteArray> p = parts(smtp.data);
    // The body plus the two attachments, in that order.
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(QString::fromUtf8(p[0]),
              QStringLiteral("Merhaba,\r\nçıktıdaki ğüşıöç harfleri bozuk.\r\nTeşekkürler"));
    EXPECT_EQ(p[1], contents[0]);
    EXPECT_EQ(p[2], contents[1]);
    // The non-ASCII attachment name travels as an RFC 2047 word of its UTF-8 bytes.
    EXPECT_TRUE(smtp.data.contains("=?UTF-8?B?" + QStringLiteral("şikayet notu.txt").toUtf8().toBase64()));
}

// A request changes the prefix letter to "İ". An empty subject must still produce a Subject
// header, or header would return its marker.
TEST(SupportMail, ARequestWithAnEmptySubjectIsSent) {
    StandInSmtp smtp;
    definitions::SupportMail mail = complaint();
    mail.complaint = false;
    mail.institution = QStringLiteral("MERKEZ");
    mail.subject.clear();
    const definitions::MailSettings settings{QStringLiteral("127.0.0.1"), smtp.port(),
                                             QStringLiteral("d@ornek.test")};
    ASSERT_EQ(sendWhileServing(mail, settings), QString());
    EXPECT_EQ(header(smtp.data, "From"), QStringLiteral("QDW(İ):MERKEZ <ruhsat@belediye.gov.tr>"));
    EXPECT_EQ(header(smtp.data, "Subject"), QString());
    EXPECT_EQ(QString::fromUtf8(parts(smtp.data).value(0)),
              QStringLiteral("Merhaba,\r\nçıktıdaki ğüşıöç harfleri bozuk.\r\nTeşekkürler"));
}

TEST(SupportMail, ProtectionIsAskedForWheneverTheServerOffersIt) {
    StandInSmtp smtp;
    smtp.offerTls = true;
    const definitions::MailSettings settings{QStringLiteral("127.0.0.1"), smtp.port(),
                                             QStringLiteral("d@ornek.test")};
    // This stand-in cannot start it and says so; the mail still goes.
    ASSERT_EQ(sendWhileServing(complaint(), settings), QString());
    // "STAR" is how the server logs STARTTLS; after its 454 refusal, the mail is still expected to
    // go out.
    EXPECT_TRUE(smtp.commands.contains("STAR")) << "STARTTLS asked for";
    EXPECT_FALSE(smtp.data.isEmpty());
}

// Four attachments, created empty, and a path that was never created are both refused before
// sending.
TEST(SupportMail, AFourthAttachmentOrAnUnreadableOneSendsNothing) {
    StandInSmtp smtp;
    const QString folder = tests::newFolder(QStringLiteral("mail"));
    definitions::SupportMail four = complaint();
    for (int i = 0; i < 4; ++i) {
        QFile f(folder + QStringLiteral("/%1.txt").arg(i));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        four.attachments << f.fileName();
    }
    definitions::SupportMail missing = complaint();
    missing.attachments << folder + QStringLiteral("/yok.txt");
    const definitions::MailSettings settings{QStringLiteral("127.0.0.1"), smtp.port(),
                                             QStringLiteral("d@ornek.test")};
    EXPECT_EQ(sendWhileServing(four, settings), QStringLiteral("DİKKAT! Daha fazla dosya ekleyemezsiniz.."));
    // The error for an unreadable attachment names the file.
    EXPECT_TRUE(sendWhileServing(missing, settings).contains(QStringLiteral("yok.txt")));
    // No command line reached the server for either mail.
    EXPECT_TRUE(smtp.commands.isEmpty());
}

TEST(SupportMail, AnUnreachableServerIsReported) {
    quint16 port = 0;
    {
        // This server exists only to obtain a free port; it closes at the end of the block, so
        // connecting there is refused.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        port = closed.serverPort();
    }
    const definitions::MailSettings settings{QStringLiteral("127.0.0.1"), port,
                                             QStringLiteral("d@ornek.test")};
    const QString error = sendWhileServing(complaint(), settings);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Posta sunucusuna (127.0.0.1:%1) gönderilemedi: ").arg(port)))
        << error.toStdString();
}

TEST(SupportMail, AServerThatNeverAnswersIsGivenUpWithinTheLimit) {
    // The socket is accepted, but no 220 greeting is ever sent, so only the timeout of 1 ends the
    // send and lets the test return.
    QTcpServer silent; // accepts the connection and says nothing
    silent.listen(QHostAddress::LocalHost);
    const definitions::MailSettings settings{QStringLiteral("127.0.0.1"), silent.serverPort(),
                                             QStringLiteral("d@ornek.test")};
    EXPECT_FALSE(sendWhileServing(complaint(), settings, 1).isEmpty());
}

TEST(SupportMail, TheSettingsStoreNamesServerPortAndMailbox) {
    // With a fresh store, read falls back to its defaults.
    tests::freshSettingsStore();
    db::RegistryKey key;
    const definitions::MailSettings defaults = definitions::MailSettings::read(key);
    EXPECT_EQ(defaults.port, 25);
    EXPECT_FALSE(defaults.host.isEmpty());
    EXPECT_FALSE(defaults.recipient.isEmpty());
    // Values are stored as text, and the port is parsed back into a number.
    key.write(QStringLiteral("MAILSRV"), QStringLiteral("posta.ornek.test"));
    key.write(QStringLiteral("MAILPORT"), QStringLiteral("587"));
    key.write(QStringLiteral("MAILADR"), QStringLiteral("destek@ornek.test"));
    const definitions::MailSettings set = definitions::MailSettings::read(key);
    EXPECT_EQ(set.host, "posta.ornek.test");
    EXPECT_EQ(set.port, 587);
    EXPECT_EQ(set.recipient, "destek@ornek.test");
}

// The window on a database whose institution has its mail address.
class SupportMailWindow : public tests::DatabaseTest {
  protected:
    // The port is written by each test, since only some start a StandInSmtp.
    void SetUp() override {
        tests::DatabaseTest::SetUp();
        context->institution.KURUM = QStringLiteral("ŞİLE BELEDİYESİ");
        context->institution.EMAIL = QStringLiteral("zabita@sile.bel.tr");
        registry->write(QStringLiteral("MAILSRV"), QStringLiteral("127.0.0.1"));
        registry->write(QStringLiteral("MAILADR"), QStringLiteral("destek@ornek.test"));
        folder = tests::newFolder(QStringLiteral("mailwindow"));
    }
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a void function.
    QString file(const QString& name, const QByteArray& contents) {
        QFile f(folder + QLatin1Char('/') + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
        return f.fileName();
    }
    QString folder;
};

TEST_F(SupportMailWindow, OpensWithTheInstitutionAddressAndRefusesAFourthAttachment) {
    definitions::TFRMMAIL w(*context);
    w.show();
    EXPECT_EQ(w.address()->text(), "zabita@sile.bel.tr");
    // The kind list opens on a request; the send test picks index 1 for a complaint.
    EXPECT_EQ(w.kind()->currentText(), "İstek");
    EXPECT_TRUE(w.attachments()->text().isEmpty());
    int asked = 0;
    // chooseFile replaces the file dialog, and asked counts its calls.
    w.chooseFile = [&] { return file(QStringLiteral("%1.txt").arg(++asked), "x"); };
    for (int i = 0; i < 4; ++i)
        w.addAttachment();
    // The fourth addAttachment shows the limit message without asking for a file.
    EXPECT_EQ(asked, 3) << "no file dialog for the fourth";
    EXPECT_EQ(w.attachmentCount(), 3);
    // Each path is preceded by a semicolon, so the text starts with one.
    EXPECT_EQ(w.attachments()->text(), QStringLiteral(";%1/1.txt;%1/2.txt;%1/3.txt").arg(folder));
    EXPECT_EQ(messages.texts(), QStringList{"DİKKAT! Daha fazla dosya ekleyemezsiniz.."});
    // Showing the window again starts with no attachments.
    w.hide();
    w.show();
    EXPECT_EQ(w.attachmentCount(), 0);
    EXPECT_TRUE(w.attachments()->text().isEmpty());
}

// The address is checked before the text. The first send lacks the address, the second only the
// text, and each gives exactly one message in that order.
TEST_F(SupportMailWindow, ChecksTheAddressThenTheTextBeforeSending) {
    StandInSmtp smtp;
    registry->write(QStringLiteral("MAILPORT"), QString::number(smtp.port()));
    definitions::TFRMMAIL w(*context);
    w.show();
    w.address()->clear();
    w.send();
    w.address()->setText(QStringLiteral("a@b.test"));
    w.text()->clear();
    w.send();
    EXPECT_EQ(messages.texts(), (QStringList{"DİKKAT! Mail Adresinizi Giriniz...",
                                             "DİKKAT! Açıklama Bilgilerinizi Giriniz..."}));
    EXPECT_TRUE(smtp.commands.isEmpty());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(SupportMailWindow, AComplaintWithTwoAttachmentsGoesOutAndTheWindowCloses) {
    StandInSmtp smtp;
    registry->write(QStringLiteral("MAILPORT"), QString::number(smtp.port()));
    definitions::TFRMMAIL w(*context);
    w.show();
    // Index 1 is a complaint, hence "Ş" in the expected From; the sender address is the
    // institution EMAIL from SetUp.
    w.kind()->setCurrentIndex(1);
    w.subject()->setText(QStringLiteral("Çıktı sorunu"));
    w.text()->setPlainText(QStringLiteral("Ruhsat çıktısında ğ harfi görünmüyor."));
    const QString files[] = {file(QStringLiteral("a.txt"), "birinci"),
                             file(QStringLiteral("b.txt"), "ikinci")};
    int next = 0;
    w.chooseFile = [&] { return files[next++]; };
    w.addAttachment();
    w.addAttachment();
    w.send();
    EXPECT_TRUE(messages.empty()) << messages.last().toStdString();
    // A successful send hides the window with Accepted.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(header(smtp.data, "From"), QStringLiteral("QDW(Ş):ŞİLE BELEDİYESİ <zabita@sile.bel.tr>"));
    EXPECT_EQ(header(smtp.data, "Subject"), QStringLiteral("Çıktı sorunu"));
    const QList<QByteArray> p = parts(smtp.data);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(QString::fromUtf8(p[0]), QStringLiteral("Ruhsat çıktısında ğ harfi görünmüyor."));
    EXPECT_EQ(p[1], "birinci");
    EXPECT_EQ(p[2], "ikinci");
}

TEST_F(SupportMailWindow, AnUnreachableServerIsReportedAndEverythingTypedStays) {
    quint16 port = 0;
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        port = closed.serverPort();
    }
    registry->write(QStringLiteral("MAILPORT"), QString::number(port));
    definitions::TFRMMAIL w(*context);
    w.show();
    w.subject()->setText(QStringLiteral("Konu"));
    w.text()->setPlainText(QStringLiteral("Açıklama"));
    w.chooseFile = [&] { return file(QStringLiteral("a.txt"), "x"); };
    w.addAttachment();
    w.send();
    ASSERT_EQ(messages.entries().size(), 1u);
    // The window puts its own first line before sendMail's error and keeps subject, text and
    // attachment for another try.
    EXPECT_TRUE(
        messages.last().startsWith(QStringLiteral("Gönderme İşleminde Hata Oluştu..\nPosta sunucusuna")))
        << messages.last().toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.subject()->text(), "Konu");
    EXPECT_EQ(w.text()->toPlainText(), "Açıklama");
    EXPECT_EQ(w.attachmentCount(), 1);
}

} // namespace
