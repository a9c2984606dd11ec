/*
 * Exercises the program update flow, the version notes window and the release notes window against
 * two loopback TCP servers, one playing the download web server and the other the version server.
 * The fixture points the update endpoints at those servers, gives the update its own temp folder
 * and executable path, and swaps process start and program end for lambdas that only record calls.
 * PRGGUNCELLE asks through the recording messages first; only a yes leads to a download when the
 * updater is missing, then to its start and the program's end. The version window's VERGETIR sends
 * four request lines and reads answer lines up to "@", within one time limit and a byte cap.
 */
#include <app/program_update.h>
#include <app/release_notes_window.h>
#include <app/version_window.h>
#include <db/workstation_settings.h>
#include <support/recording_messages.h>
#include <support/test_paths.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The maker's web server on loopback: answers every GET with `status` and `body`; with
// `breakOff` it promises the whole body and sends only its first bytes.
class WebServer : public QTcpServer {
  public:
    // The HTTP status sent back; any value other than 200 gets the reason phrase "Not Found".
    int status = 200;
    QByteArray body = "MZ updater program";
    // The announced Content-Length stays the full body size while only four bytes are sent, so the
    // client sees a body cut short when the server closes.
    bool breakOff = false;
    // Path of each complete request received, in order, so tests can check whether and what the
    // update downloaded.
    QStringList paths;

    WebServer() {
        // Listening on port 0 of loopback picks a free port, which the fixture reads with
        // serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray request = s->readAll();
                    // readyRead may bring only part of a request; nothing is answered until the
                    // blank line ending the headers has arrived.
                    if (!request.contains("\r\n\r\n")) return;
                    // The path is the second space-separated field of the request line, as in "GET
                    // /ftproot/EXE/REDIDER.EXE HTTP/1.1".
                    paths << QString::fromLatin1(request.split(' ').value(1));
                    const QByteArray sent = breakOff ? body.left(4) : body;
                    s->write("HTTP/1.1 " + QByteArray::number(status) +
                             (status == 200 ? " OK" : " Not Found") + "\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + sent);
                    // "Connection: close" plus the disconnect ends the exchange, so the client
                    // knows the body has ended.
                    s->disconnectFromHost();
                });
            }
        });
    }
};

// The maker's version server on loopback: records the request lines and answers with `answer`
// once the four request lines are in; with `silent` it never answers.
class VersionServer : public QTcpServer {
  public:
    QList<QByteArray> answer;
    bool silent = false;
    // With a value above zero, the trickle mode shown below answers a line at that interval and
    // never sends the end line.
    int trickleMs = 0;  // answer a line every so many milliseconds, forever
    bool flood = false; // answer with one endless line
    QList<QByteArray> received;

    VersionServer() {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // Only complete lines are taken; a partial line stays buffered in the socket
                    // until the rest arrives.
                    while (s->canReadLine())
                        received << s->readLine();
                    // The answer waits for four lines, which the client sends as "VER", an empty
                    // line, "RUH" and its version.
                    if (silent || received.size() < 4) return;
                    if (trickleMs > 0) {
                        // A line now and then, never the end line.
                        auto* t = new QTimer(s);
                        connect(t, &QTimer::timeout, s, [s] { s->write("23.00x yavaş satır\r\n"); });
                        t->start(trickleMs);
                        return;
                    }
                    if (flood) {
                        // An endless line: every chunk written is followed by another.
                        const QByteArray chunk(64 * 1024, 'x');
                        connect(s, &QTcpSocket::bytesWritten, s, [s, chunk] {
                            // Writing a further chunk only while less than four chunks (256 KiB)
                            // are pending keeps the line endless without letting the unsent buffer
                            // grow without bound.
                            if (s->bytesToWrite() < 4 * chunk.size()) s->write(chunk);
                        });
                        s->write(chunk);
                        return;
                    }
                    for (const QByteArray& line : answer)
                        s->write(line + "\r\n");
                });
            }
        });
    }
};

class ProgramUpdateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        endpoints.webHost = QStringLiteral("127.0.0.1");
        endpoints.webPort = web.serverPort();
        endpoints.versionHost = QStringLiteral("127.0.0.1");
        endpoints.versionPort = versionServer.serverPort();
        update = std::make_unique<app::ProgramUpdate>(messages, endpoints);
        // The temp folder is new and empty, so the updater is absent unless a test creates it.
        update->tempFolder = tests::newFolder(QStringLiteral("temp"));
        update->executablePath = QStringLiteral("/opt/derivo/DERIVO.EXE");
        update->downloadTimeoutMs = 3000;
        // Records each would-be start as "program arguments" and reports success, so no process is
        // started.
        update->startDetached = [this](const QString& program, const QStringList& arguments) {
            started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
            return true;
        };
        update->endProgram = [this] { ++ends; };
    }
    QString updater() const { return update->tempFolder + QStringLiteral("/REDIDER.EXE"); }

    WebServer web;
    VersionServer versionServer;
    app::UpdateEndpoints endpoints;
    tests::RecordingMessages messages;
    std::unique_ptr<app::ProgramUpdate> update;
    QStringList started;
    int ends = 0;
};

// The question PRGGUNCELLE asks before anything else; kNotice replaces it once the version
// window's update command has run.
const QString kOffer =
    QStringLiteral("Programınız için güncellemeler mevcut\nŞimdi güncellemek istermisiniz..");
const QString kNotice = QStringLiteral("Güncelleme yapılacak, yedek almayı unutmayınız..");

// When the updater already exists in the temp folder, nothing is downloaded; it is started with
// "VLKS" and the program's path, and the program is ended once.
TEST_F(ProgramUpdateTest, PresentUpdaterIsStartedWithoutDownloadAndTheProgramEnds) {
    QFile f(updater());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    messages.answer(true);
    update->PRGGUNCELLE();
    EXPECT_EQ(messages.texts(), QStringList{kOffer});
    EXPECT_TRUE(web.paths.isEmpty());
    EXPECT_EQ(started, QStringList{updater() + QStringLiteral(" VLKS /opt/derivo/DERIVO.EXE")});
    EXPECT_EQ(update->commandLine(), updater() + QStringLiteral(" VLKS /opt/derivo/DERIVO.EXE"));
    EXPECT_EQ(ends, 1);
}

// No answer was set on the recording messages, and the offer is declined: no download, no start,
// no end.
TEST_F(ProgramUpdateTest, AnsweringNoStartsNothing) {
    update->PRGGUNCELLE();
    EXPECT_EQ(messages.texts(), QStringList{kOffer});
    EXPECT_TRUE(web.paths.isEmpty());
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(ends, 0);
}

TEST_F(ProgramUpdateTest, MissingUpdaterIsFetchedFromTheWebServer) {
    messages.answer(true);
    update->PRGGUNCELLE();
    EXPECT_EQ(web.paths, QStringList{"/ftproot/EXE/REDIDER.EXE"});
    QFile f(updater());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), web.body);
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(ends, 1);
}

// A refused or broken download ends the update silently and leaves no updater behind.
class FailedDownload : public ProgramUpdateTest, public ::testing::WithParamInterface<bool> {};

// true breaks the body off, false refuses it with 404; either way one request was made, nothing is
// left in the temp folder and only the offer was asked.
TEST_P(FailedDownload, LeavesNoFileStartsNothingAndSaysNothing) {
    if (GetParam())
        web.breakOff = true;
    else
        web.status = 404;
    messages.answer(true);
    update->PRGGUNCELLE();
    EXPECT_EQ(web.paths.size(), 1);
    EXPECT_FALSE(QFile::exists(updater()));
    EXPECT_TRUE(QDir(update->tempFolder).entryList(QDir::Files).isEmpty()) << "no half-written file either";
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(messages.texts(), QStringList{kOffer});
}
INSTANTIATE_TEST_SUITE_P(RefusedOrBroken, FailedDownload, ::testing::Values(false, true));

TEST_F(ProgramUpdateTest, UpdaterLivesInTempOrThePlatformsTemporaryFolder) {
    // TEMP is saved and put back afterwards, but only if it was set before, because other tests
    // may depend on it.
    const QByteArray saved = qgetenv("TEMP");
    qputenv("TEMP", "/srv/gecici");
    EXPECT_EQ(app::ProgramUpdate(messages, endpoints).updaterPath(),
              QStringLiteral("/srv/gecici/REDIDER.EXE"));
    qunsetenv("TEMP");
    EXPECT_EQ(app::ProgramUpdate(messages, endpoints).tempFolder, QDir::tempPath());
    if (!saved.isEmpty()) qputenv("TEMP", saved);
}

// Without settings, the defaults are version port 1965 and web port 80. GUNWEB is split into host
// and port, as in "indir.ornek.local:8080", while GUNVER gives only a host and keeps port 1965.
TEST_F(ProgramUpdateTest, EndpointsComeFromTheSettingsWithDefaults) {
    tests::freshSettingsStore();
    db::RegistryKey key;
    app::UpdateEndpoints e = app::readUpdateEndpoints(key);
    EXPECT_EQ(e.versionPort, 1965);
    EXPECT_EQ(e.webPort, 80);
    EXPECT_FALSE(e.webHost.isEmpty());
    key.write(QStringLiteral("GUNWEB"), QStringLiteral("indir.ornek.local:8080"));
    key.write(QStringLiteral("GUNVER"), QStringLiteral("surum.ornek.local"));
    e = app::readUpdateEndpoints(key);
    EXPECT_EQ(e.webHost, "indir.ornek.local");
    EXPECT_EQ(e.webPort, 8080);
    EXPECT_EQ(e.versionHost, "surum.ornek.local");
    EXPECT_EQ(e.versionPort, 1965);
}

class VersionWindow : public ProgramUpdateTest {
  protected:
    void SetUp() override {
        ProgramUpdateTest::SetUp();
        window = std::make_unique<app::TFRMVERBILGI>(messages, *update, endpoints);
        window->setVersion(QStringLiteral("23.001"));
        // A short limit of 500 ms keeps the silent-server and trickle cases fast.
        window->timeoutMs = 500;
    }
    std::unique_ptr<app::TFRMVERBILGI> window;
};

TEST_F(VersionWindow, ShowsTheServersLinesWithoutTheEndLine) {
    // The server sends windows-1254 bytes, so the Turkish letters in the notes show that the
    // window decodes the answer with that code page.
    QStringEncoder cp1254("windows-1254");
    // The empty line is kept as a blank line in the notes, "@" ends the answer and the line after
    // it is never read.
    versionServer.answer = {cp1254(QStringLiteral("23.002 Tatil ruhsatı listesinde çıktı düzeltmesi")), "",
                            cp1254(QStringLiteral("23.003 İşyeri türü arama ŞĞÜ")), "@", "bu satır okunmaz"};
    bool ranWhileWaiting = false;
    // The zero-time timer can only fire if the event loop runs while VERGETIR waits, and it finds
    // the notes still empty.
    QTimer::singleShot(0, [&] { ranWhileWaiting = window->notes().isEmpty(); });
    window->VERGETIR();
    EXPECT_TRUE(ranWhileWaiting) << "the interface keeps running while the server is asked";
    EXPECT_EQ(
        window->notes(),
        QStringLiteral("23.002 Tatil ruhsatı listesinde çıktı düzeltmesi\n\n23.003 İşyeri türü arama ŞĞÜ"));
    EXPECT_EQ(versionServer.received, (QList<QByteArray>{"VER\r\n", "\r\n", "RUH\r\n", "23.001\r\n"}));
}

TEST_F(VersionWindow, ActivationEmptiesTheNotesAndAsksAgain) {
    versionServer.answer = {"23.002 bir", "@"};
    window->show();
    // Showing the window starts the first request; QTRY_COMPARE waits for the answer, and
    // activationStep then replaces the notes with the new answer.
    QTRY_COMPARE(window->notes(), QStringLiteral("23.002 bir"));
    versionServer.answer = {"23.003 iki", "@"};
    window->activationStep();
    EXPECT_EQ(window->notes(), QStringLiteral("23.003 iki"));
    EXPECT_TRUE(messages.empty());
}

// A silent server runs into the time limit and a closed server fails to connect; each shows one
// error message, and the window stays open.
TEST_F(VersionWindow, SilentOrMissingServerShowsTheErrorAndTheWindowStaysOpen) {
    versionServer.silent = true;
    window->show();
    QTRY_COMPARE(messages.entries().size(), size_t(1));
    EXPECT_EQ(messages.entries().front().kind, ui::MessageService::Kind::Error);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->notes().isEmpty());

    messages.clear();
    versionServer.close();
    window->activationStep();
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Versiyon sunucusuna bağlanılamadı")))
        << messages.last().toStdString();
}

// Lines arrive every 100 ms, within the limit one by one, but the 500 ms limit covers the whole
// exchange, so VERGETIR throws well before three times the limit, keeping the lines already
// received.
TEST_F(VersionWindow, TheLimitHoldsForTheWholeExchangeNotPerLine) {
    versionServer.trickleMs = 100; // each line well within the limit
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(window->VERGETIR(), std::runtime_error);
    EXPECT_LT(clock.elapsed(), 3 * window->timeoutMs) << "the exchange ends at its limit";
    EXPECT_FALSE(window->notes().isEmpty()) << "the lines that came are shown";
}

// With a 5000 ms limit and a 128 KiB cap, the endless line is refused for its length before the
// time limit, and nothing is shown.
TEST_F(VersionWindow, AnEndlessLineIsCutAtTheCapAndRefused) {
    versionServer.flood = true;
    window->timeoutMs = 5000;
    window->maxBytes = 128 * 1024;
    QElapsedTimer clock;
    clock.start();
    try {
        window->VERGETIR();
        ADD_FAILURE() << "an endless line was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Versiyon sunucusunun cevabı çok uzun."));
    }
    EXPECT_LT(clock.elapsed(), window->timeoutMs) << "refused at the cap, not at the time limit";
    EXPECT_TRUE(window->notes().isEmpty());
}

TEST_F(VersionWindow, UpdateCommandMarksTheRequestAsManualForTheRestOfTheRun) {
    versionServer.answer = {"@"};
    window->show();
    // The update command shows the notice and hides the window; with no answer set, İptal stays
    // chosen and nothing is started. The manual mark then makes later PRGGUNCELLE calls ask with
    // the notice too.
    window->updateProgram();
    EXPECT_EQ(messages.texts(), QStringList{kNotice});
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(started.isEmpty()) << "İptal is preselected";
    messages.clear();
    update->PRGGUNCELLE();
    EXPECT_EQ(messages.texts(), QStringList{kNotice}) << "later questions are the notice as well";
}

// The release notes window refuses its close box and hides only through exit().
TEST(ReleaseNotesWindow, ListsTheNotesAndClosesOnlyThroughItsCommand) {
    tests::RecordingMessages messages;
    app::TFRMUPDATE window(messages);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("TEZU Yazılım - Güncelleme Bilgileri"));
    EXPECT_TRUE(window.lines().first().startsWith(QStringLiteral("23.001")));
    window.close();
    EXPECT_TRUE(window.isVisible()) << "the close box is refused";
    window.exit();
    EXPECT_FALSE(window.isVisible());
}

} // namespace
