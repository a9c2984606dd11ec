/*
 * Shows the program version and fetches release notes from a version server over TCP each time the
 * window is shown. showEvent queues activationStep, which clears the notes and runs VERGETIR
 * through runCommand. VERGETIR connects, sends a request holding the version and appends each
 * reply line to the notes until an "@" line or a closed connection. One deadline and a byte cap
 * bound the whole exchange. waitFor keeps the interface running during every wait, and closing the
 * window aborts the socket.
 */
#include "version_window.h"

#include "wait_until.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>
#include <ui/cp1254.h>

namespace app {

TFRMVERBILGI::TFRMVERBILGI(ui::MessageService& messages, ProgramUpdate& programUpdate,
                           UpdateEndpoints endpoints, QWidget* parent)
    : ui::WorkDialog(messages, parent), update_(programUpdate), endpoints_(std::move(endpoints)),
      socket_(new QTcpSocket(this)) {
    setObjectName(QStringLiteral("TFRMVERBILGI"));
    setWindowTitle(QStringLiteral("VERSİYON BİLGİSİ"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Versiyon Bilgisi"), this);
    auto* groupLayout = new QVBoxLayout(group);
    auto* versionLine = new QHBoxLayout;
    versionLine->addWidget(new QLabel(QStringLiteral("Versiyon:"), group));
    version_ = new QLabel(group);
    version_->setObjectName(QStringLiteral("LVERSIYON"));
    versionLine->addWidget(version_);
    versionLine->addStretch();
    groupLayout->addLayout(versionLine);
    notes_ = new QPlainTextEdit(group);
    notes_->setReadOnly(true);
    groupLayout->addWidget(notes_);
    layout->addWidget(group);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(
        commandButton(QStringLiteral("Güncelle"), QKeySequence(), [this] { updateProgram(); }));
    buttons->addWidget(
        commandButton(QStringLiteral("ESC-Çıkış"), QKeySequence(Qt::Key_Escape), [this] { exit(); }));
    layout->addLayout(buttons);
    resize(460, 340);
}

void TFRMVERBILGI::setVersion(const QString& version) {
    version_->setText(version);
}

QString TFRMVERBILGI::notes() const {
    return notes_->toPlainText();
}

void TFRMVERBILGI::showEvent(QShowEvent* event) {
    ui::WorkDialog::showEvent(event);
    // Shows from the window system do not fetch again; the zero timer lets the window paint before
    // the network wait starts.
    if (!event->spontaneous()) QTimer::singleShot(0, this, [this] { activationStep(); });
}

void TFRMVERBILGI::closeEvent(QCloseEvent* event) {
    ui::WorkDialog::closeEvent(event);
    // Aborting the socket makes a pending waitFor see UnconnectedState and return.
    if (event->isAccepted()) socket_->abort();
}

void TFRMVERBILGI::activationStep() {
    // The interface runs while the server is asked: a second activation meanwhile waits for none.
    if (asking_ || !isVisible()) return;
    asking_ = true;
    notes_->clear();
    runCommand([this] { VERGETIR(); });
    asking_ = false;
}

bool TFRMVERBILGI::waitFor(const std::function<bool()>& ready, const QDeadlineTimer& deadline) {
    // A condition that already holds returns true at once, even past the deadline.
    if (ready()) return true;
    const qint64 left = deadline.remainingTime();
    if (left <= 0) return false;
    // The wait also ends when the socket drops, and then the final ready() call decides; e.g. a
    // line buffered before the close still counts.
    return waitUntil([&] { return ready() || socket_->state() == QAbstractSocket::UnconnectedState; },
                     int(left)) &&
           ready();
}

void TFRMVERBILGI::VERGETIR() {
    if (socket_->state() != QAbstractSocket::UnconnectedState) socket_->abort();
    // One limit for the whole exchange, however the server trickles its lines, and a cap on what
    // is read, however long a line it sends.
    const QDeadlineTimer deadline(timeoutMs);
    // One byte over maxBytes lets bytesAvailable pass the cap, so tooMuch can tell an overlong
    // reply from one that fills the cap exactly.
    socket_->setReadBufferSize(maxBytes + 1);
    qint64 received = 0;
    socket_->connectToHost(endpoints_.versionHost, endpoints_.versionPort);
    // When the deadline passes, the error is still UnknownSocketError and is reported as a
    // timeout; any other error uses the socket's own text.
    if (!waitFor([this] { return socket_->state() == QAbstractSocket::ConnectedState; }, deadline)) {
        const QString reason = socket_->error() == QAbstractSocket::UnknownSocketError
                                   ? QStringLiteral("zaman aşımı")
                                   : socket_->errorString();
        socket_->abort();
        throw std::runtime_error(QStringLiteral("Versiyon sunucusuna bağlanılamadı (%1:%2): %3")
                                     .arg(endpoints_.versionHost)
                                     .arg(endpoints_.versionPort)
                                     .arg(reason)
                                     .toStdString());
    }
    // The request carries the version label's text between fixed lines and is encoded in code page
    // 1254, the same encoding the reply lines are read with.
    const QString request = QStringLiteral("VER\r\n\r\nRUH\r\n") + version_->text() + QStringLiteral("\r\n");
    socket_->write(ui::Cp1254::fromUnicode(request));

    // Counts what was already read plus what is buffered; e.g. with the default cap of 262144,
    // 262100 bytes read and 50 buffered make it true.
    const auto tooMuch = [&] { return received + socket_->bytesAvailable() > maxBytes; };
    // Lines still buffered after the server closes are read before the loop ends.
    while (socket_->state() == QAbstractSocket::ConnectedState || socket_->canReadLine()) {
        // The wait ends when a full line is ready or the cap would be passed; if it fails with the
        // socket still open, the deadline has passed.
        if (!waitFor([&] { return socket_->canReadLine() || tooMuch(); }, deadline)) {
            if (socket_->state() != QAbstractSocket::UnconnectedState) {
                socket_->abort();
                throw std::runtime_error("Versiyon sunucusu cevap vermiyor.");
            }
            break; // the server closed the connection without the end line
        }
        // Ready without a full line means the cap ended the wait.
        if (!socket_->canReadLine()) {
            socket_->abort();
            throw std::runtime_error("Versiyon sunucusunun cevabı çok uzun.");
        }
        QByteArray line = socket_->readLine();
        received += line.size();
        // Trailing \r and \n are both stripped, so CRLF and LF endings give the same line.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        // A lone "@" ends the reply and is not shown.
        if (line == "@") {
            socket_->disconnectFromHost();
            break;
        }
        notes_->appendPlainText(ui::Cp1254::toUnicode(line));
    }
}

void TFRMVERBILGI::updateProgram() {
    // The mark is set before PRGGUNCELLE runs, so the update sees it.
    update_.manualMark = QStringLiteral("M");
    update_.PRGGUNCELLE();
    closeWith(0);
}

void TFRMVERBILGI::exit() {
    closeWith(0);
}

} // namespace app
