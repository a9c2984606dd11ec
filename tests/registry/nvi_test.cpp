/*
 * Tests the holder form's identity query end to end, plus the pieces it is built on. Each test
 * copies the NVI_STANDIN program into a new folder under both version names and points NVIYOL,
 * KPSVER and the institution's user and password at it. The `query` helper then presses the button
 * and answers the result dialog from a polling timer, and the identity number typed decides which
 * answer the program writes. The free tests check parseNviDate, the Windows-1254 conversion and
 * readNviAnswer on damaged input.
 */
#include <registry/nvi_answer.h>
#include <ui/cp1254.h>
#include <registry/nvi_query.h>
#include <registry/nvi_result_dialog.h>
#include <ui/code_field.h>
#include <ui/province_district.h>
#include <registry/sicil_form.h>
#include <registry/sicil_record.h>

#include <support/database_fixture.h>
#include <support/test_paths.h>

#include <QElapsedTimer>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace registry;
using T = SicilRecord::Table;

// A plug-in folder holding the stand-in under both program names.
QString pluginFolder() {
    const QString folder = tests::newFolder(QStringLiteral("nvi"));
    for (int version : {1, 2}) {
        const QString target = folder + QLatin1Char('/') + NviQuery::programName(version);
        EXPECT_TRUE(QFile::copy(QStringLiteral(NVI_STANDIN), target));
        // The copy is given owner read, write and execute, so the query can start it as a program.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return folder;
}

class IdentityQuery : public tests::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        folder = pluginFolder();
        // KPSVER defaults to "1", so tests that leave it alone start NVI.EXE;
        // MissingPluginIsReported relies on this.
        context->settings.NVIYOL = folder;
        context->settings.KPSVER = QStringLiteral("1");
        context->institution.nviUser = QStringLiteral("BELEDIYE");
        context->institution.nviPassword = QStringLiteral("gizli");
        form = std::make_unique<TFRMSICBIL>(*context);
        form->openNew();
        form->show();
    }
    void TearDown() override {
        form->closeWith(0);
        form.reset();
        DatabaseTest::TearDown();
    }
    // Presses the button for `tck`; `accept` answers the result dialog if it comes up. Returns
    // whether the dialog was shown.
    bool query(const QString& tck, bool accept = true) {
        // identityQuery only returns once the query is over, and
        // TheInterfaceGoesOnWhileThePluginWorks shows that events keep running in the meantime.
        // The dialog therefore has to be read and answered from a timer that fires during the
        // call.
        form->edit(QStringLiteral("TCKNO"))->setText(tck);
        bool shown = false;
        auto* dialog = &form->nvi().dialog();
        QTimer poll;
        // The dialog is the connection's context object, so the lambda is disconnected if the
        // dialog is destroyed before the timer stops.
        QObject::connect(&poll, &QTimer::timeout, dialog, [&] {
            // Ticks before the dialog appears or after it closes do nothing, so `shown` stays
            // false when the query gives up before showing anything.
            if (!dialog->isVisible()) return;
            shown = true;
            // The dialog's fields are copied before it is answered, so the tests can check them
            // after it has gone.
            dialogMessage = dialog->messageLine();
            dialogName = dialog->shown(QStringLiteral("Adı Soyadı"));
            dialogDate = dialog->shown(QStringLiteral("Doğum Tarihi"));
            accept ? dialog->accept() : dialog->refuse();
        });
        poll.start(10);
        form->identityQuery();
        return shown;
    }
    QString args() {
        // When ARGS.TXT is missing the result is an empty string, and the refusal cases read that
        // as the plug-in never having run.
        QFile f(folder + QStringLiteral("/ARGS.TXT"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QString folder;
    std::unique_ptr<TFRMSICBIL> form;
    QString dialogMessage, dialogName, dialogDate;
};

// Runs once with KPSVER 1 and once with 2, through the instantiation below.
class IdentityQueryVersions : public IdentityQuery, public ::testing::WithParamInterface<int> {};

TEST_P(IdentityQueryVersions, AcceptedAnswerFillsTheHolder) {
    const int version = GetParam();
    context->settings.KPSVER = QString::number(version);
    // Marital status is set to "1" first, so the version 1 run can show it was left alone.
    form->codeField(QStringLiteral("MHALI"))->setCode(QStringLiteral("1"));
    form->edit(QStringLiteral("TEKSICNO"))->setText(QStringLiteral("77"));
    ASSERT_TRUE(query(QStringLiteral("12345678901")));
    EXPECT_TRUE(messages.empty()) << messages.last().toStdString();
    // The plug-in gets the user, the password and the identity number, in that order and separated
    // by spaces.
    EXPECT_EQ(args(), QStringLiteral("BELEDIYE gizli 12345678901"));
    EXPECT_EQ(dialogName, QStringLiteral("AYŞE / YILDIZ"));
    // The answer's "05/11/1980 00:00:00" is shown in the dialog as day.month.year, without the
    // time.
    EXPECT_EQ(dialogDate, QStringLiteral("05.11.1980"));
    const SicilRecord r = form->currentRecord();
    EXPECT_EQ(r.text(T::Sicil, QStringLiteral("ADI")), QStringLiteral("AYŞE"));
    EXPECT_EQ(r.text(T::Sicil, QStringLiteral("SOYADI")), QStringLiteral("YILDIZ"));
    EXPECT_EQ(r.text(T::Sicil, QStringLiteral("BABA")), QStringLiteral("MEHMET"));
    EXPECT_EQ(r.text(T::Kimlik, QStringLiteral("ANA")), QStringLiteral("FATMA"));
    EXPECT_EQ(r.value(T::Kimlik, QStringLiteral("DTAR")).toDate(), QDate(1980, 11, 5));
    EXPECT_EQ(r.text(T::Kimlik, QStringLiteral("CINS")), QStringLiteral("K"));
    EXPECT_EQ(r.text(T::Kimlik, QStringLiteral("DYER")), QStringLiteral("KONYA"));
    // Version 2 carries the marital status; version 1 leaves it as it was.
    EXPECT_EQ(r.text(T::Kimlik, QStringLiteral("MHALI")), version == 2 ? QStringLiteral("2") : QStringLiteral("1"));
    // Registry numbers such as "00123" keep their leading zeros, so they are stored as text.
    EXPECT_EQ(r.text(T::Kimlik, QStringLiteral("AILE")), QStringLiteral("00123"));
    EXPECT_EQ(r.text(T::Kimlik, QStringLiteral("SIRA")), QStringLiteral("00045"));
    EXPECT_EQ(r.text(T::Kimlik, QStringLiteral("MAH")), QStringLiteral("MERAM"));
    EXPECT_EQ(r.text(T::Kimlik, QStringLiteral("CILT")), QStringLiteral("00077"));
    EXPECT_EQ(r.text(T::Kimlik, QStringLiteral("ILKOD")), QStringLiteral("06"));
    EXPECT_EQ(r.value(T::Kimlik, QStringLiteral("ILCE")).toInt(), 64);
    EXPECT_EQ(r.text(T::Adres, QStringLiteral("EIL")), QStringLiteral("06"));
    EXPECT_EQ(r.value(T::Adres, QStringLiteral("EILCE")).toInt(), 64);
    EXPECT_EQ(r.text(T::Adres, QStringLiteral("EMAH")), QStringLiteral("KÜLTÜR"));
    EXPECT_EQ(r.text(T::Adres, QStringLiteral("ECAD")), QStringLiteral("ATATÜRK BULVARI"));
    EXPECT_EQ(r.text(T::Adres, QStringLiteral("EKAPI")), QStringLiteral("12"));
    EXPECT_EQ(r.text(T::Adres, QStringLiteral("EDAIRE")), QStringLiteral("3"));
    // The sicil number typed before the query is not touched by the answer.
    EXPECT_EQ(form->edit(QStringLiteral("TEKSICNO"))->text(), QStringLiteral("77"));
    // The district list follows the province the answer set.
    EXPECT_EQ(form->places(1)->districtBox()->currentData().toInt(), 64);
    // Only the version 2 answer has the extra address lines that give the village, so in version 1
    // the field stays empty.
    EXPECT_EQ(form->nvi().dialog().shown(QStringLiteral("Köy")), version == 2 ? QStringLiteral("KAVAKLI") : QString());
}

INSTANTIATE_TEST_SUITE_P(Versions, IdentityQueryVersions, ::testing::Values(1, 2));

TEST_F(IdentityQuery, RefusedAnswerChangesNothing) {
    ASSERT_TRUE(query(QStringLiteral("12345678901"), false));
    EXPECT_TRUE(form->edit(QStringLiteral("ADI"))->text().isEmpty());
}

// A first good answer fills the address, and EKAPI is then hand-edited to 99. The later no-address
// answer still has to leave every address column null.
TEST_F(IdentityQuery, AddressFailureStillGivesTheIdentity) {
    context->settings.KPSVER = QStringLiteral("2");
    ASSERT_TRUE(query(QStringLiteral("12345678901")));
    form->edit(QStringLiteral("EKAPI"))->setText(QStringLiteral("99"));
    ASSERT_TRUE(query(QStringLiteral("33333333333")));
    // The dialog shows the address error line, yet the identity part of the same answer is
    // accepted.
    EXPECT_EQ(dialogMessage, QStringLiteral("ADRES BİLGİSİ YOK"));
    const SicilRecord r = form->currentRecord();
    EXPECT_EQ(r.text(T::Sicil, QStringLiteral("ADI")), QStringLiteral("AYŞE"));
    for (const char* column : {"EIL", "EILCE", "EMAH", "ECAD", "EKAPI", "EDAIRE"})
        EXPECT_TRUE(r.value(T::Adres, QLatin1String(column)).isNull()) << column;
}

struct RefusalCase {
    const char* name;
    const char* kpsver;
    const char* user;
    const char* tck;
    const char* message; // empty: nothing said
    // True when the case expects ARGS.TXT to exist, meaning the plug-in was started.
    bool pluginRuns;
};

class IdentityQueryRefusals : public IdentityQuery, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(IdentityQueryRefusals, SaysWhyAndShowsNothing) {
    const RefusalCase& c = GetParam();
    context->settings.KPSVER = QString::fromLatin1(c.kpsver);
    context->institution.nviUser = QString::fromLatin1(c.user);
    // False means the result dialog never came up.
    EXPECT_FALSE(query(QString::fromLatin1(c.tck)));
    const QString message = QString::fromUtf8(c.message);
    EXPECT_EQ(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    EXPECT_EQ(!args().isEmpty(), c.pluginRuns);
    EXPECT_TRUE(form->edit(QStringLiteral("ADI"))->text().isEmpty());
}

// Cases: a version other than 1 or 2 and an empty version stop silently. A missing user, a missing
// number or a short number are refused before the plug-in runs. The last four cases run it and
// reject what comes back. 11111111111 is answered for 22222222222, 66666666666 leaves no NVI.TXT,
// and 44444444444 gives a date written with a month name.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentityQueryRefusals,
    ::testing::Values(RefusalCase{"VersionThree", "3", "U", "12345678901", "", false},
                      RefusalCase{"NoVersion", "", "U", "12345678901", "", false},
                      RefusalCase{"NoUser", "1", "", "12345678901", "Dikkat! NVI Giriş yetkiniz Yoktur.", false},
                      RefusalCase{"NoNumber", "1", "U", "", "Dikkat! TC Kimlik Numarası Girmelisiniz.", false},
                      RefusalCase{"TenDigits", "2", "U", "1234567890", "Dikkat! TC Kimlik Numarası Hatalı", false},
                      RefusalCase{"IdentityFailed", "1", "U", "00000000000", "KİŞİ BULUNAMADI", true},
                      RefusalCase{"OldAnswer", "2", "U", "11111111111", "Dikkat! Aranan TCK ile Sorgu uyuşmazlığı var.", true},
                      RefusalCase{"NoFile", "1", "U", "66666666666", "DİKKAT! Dosya Bulunamadı..", true},
                      RefusalCase{"BadDate", "2", "U", "44444444444",
                                  "DİKKAT! Sorgu sonucundaki doğum tarihi okunamadı: 5 Kasım 1980", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IdentityQuery, MissingPluginIsReported) {
    // SetUp chose version 1, so removing NVI.EXE leaves the query with no program to start.
    QFile::remove(folder + QStringLiteral("/NVI.EXE"));
    EXPECT_FALSE(query(QStringLiteral("12345678901")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("DİKKAT! NVI.EXE Eklentisi Çalıştırılamadı.")});
}

TEST_F(IdentityQuery, TheInterfaceGoesOnWhileThePluginWorks) {
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        form->identityQuery(); // a second press while one query waits does nothing
    });
    ticker.start(50);
    QElapsedTimer clock;
    clock.start();
    // For this number the plug-in sleeps 1500 ms. At least 1400 ms elapsed together with at least
    // 10 of the 50 ms ticks shows the event loop kept running while it waited.
    EXPECT_TRUE(query(QStringLiteral("55555555555")));
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_GE(ticks, 10);
    // The second presses from the ticker give no message either.
    EXPECT_TRUE(messages.empty()) << messages.last().toStdString();
}

TEST(NviDate, DayMonthYearWithAnythingAfterTheYear) {
    // Day, month and four-digit year are separated by slashes. Anything after the year is ignored,
    // even a fifth digit as in "19801".
    EXPECT_EQ(parseNviDate(QStringLiteral("05/11/1980")), QDate(1980, 11, 5));
    EXPECT_EQ(parseNviDate(QStringLiteral("5/1/1980 12:00:00")), QDate(1980, 1, 5));
    EXPECT_EQ(parseNviDate(QStringLiteral("05/11/19801")), QDate(1980, 11, 5));
    // Rejected forms: empty text, dots, no year, letters, a two-digit year, a date that cannot
    // exist (31 February) and empty or non-numeric parts.
    for (const char* bad : {"", "05.11.1980", "05/11", "aa/11/1980", "05/11/80", "31/02/1980", "05//1980", "/11/1980", "05/11/198x"})
        EXPECT_FALSE(parseNviDate(QString::fromLatin1(bad)).isValid()) << bad;
}

TEST(NviCodePage, Windows1254RoundTrip) {
    const QString turkish = QStringLiteral("ÇĞİÖŞÜçğıöşü €");
    EXPECT_EQ(ui::Cp1254::fromUnicode(turkish), QByteArray("\xC7\xD0\xDD\xD6\xDE\xDC\xE7\xF0\xFD\xF6\xFE\xFC \x80"));
    // Converting the bytes back gives the same string, so each of these characters has its own
    // byte in the code page.
    EXPECT_EQ(ui::Cp1254::toUnicode(ui::Cp1254::fromUnicode(turkish)), turkish);
}

// No content, however broken, brings the reader down: random bytes, every cut of a good answer,
// and good answers with lines dropped, doubled or replaced by noise.
TEST(NviAnswerFuzz, BrokenContentNeverCrashes) {
    // A fixed seed makes every run produce the same noise.
    QRandomGenerator random(20261212);
    QList<QByteArray> good;
    for (int version : {1, 2}) {
        QStringList lines = {QStringLiteral("HK1:0"), {}, QStringLiteral("12345678901")};
        for (int i = 4; i <= 36; ++i) lines << QStringLiteral("DEĞER%1").arg(i);
        lines[(version == 1 ? 12 : 9) - 1] = QStringLiteral("05/11/1980 00:00:00");
        lines[(version == 1 ? 24 : 21) - 1] = QStringLiteral("HK2:0");
        good << ui::Cp1254::fromUnicode(lines.join(QStringLiteral("\r\n")));
    }
    int shown = 0;
    auto read = [&shown](const QByteArray& bytes) {
        for (int version : {1, 2}) {
            NviValues v;
            // Every input is read as both versions, so a version 1 answer is also read with the
            // version 2 layout and the other way round.
            const NviReading r = readNviAnswer(bytes, version, QStringLiteral("12345678901"), v);
            if (r.outcome == NviReading::Outcome::Show) {
                ++shown;
                // An answer may only be shown with a valid birth date, however damaged the rest of
                // it is.
                ASSERT_TRUE(v.dtar.isValid());
            }
        }
    };
    for (const QByteArray& g : good) {
        // Every prefix is tried, from the empty array to the whole answer.
        for (int cut = 0; cut <= g.size(); ++cut) read(g.left(cut));
    }
    for (int i = 0; i < 3000; ++i) {
        // Random bytes, between 0 and 399 of them.
        QByteArray noise(int(random.bounded(400)), Qt::Uninitialized);
        for (char& c : noise) c = char(random.bounded(256));
        read(noise);
        // Splitting on '\n' keeps the '\r' at the end of each line, so edited lines still end as
        // the plug-in writes them.
        QList<QByteArray> lines = good[i % 2].split('\n');
        const int edits = int(random.bounded(1, 6));
        // Once removals have emptied the list there is no line left to pick, so the edits stop.
        for (int e = 0; e < edits && !lines.isEmpty(); ++e) {
            const int at = int(random.bounded(lines.size()));
            // Each edit removes a line, doubles it, replaces it with up to 39 noise bytes, or cuts
            // it to a random length.
            switch (random.bounded(4)) {
            case 0: lines.removeAt(at); break;
            case 1: lines.insert(at, lines[at]); break;
            case 2: lines[at] = noise.left(int(random.bounded(40))); break;
            default: lines[at] = lines[at].left(int(random.bounded(lines[at].size() + 1))); break;
            }
        }
        read(lines.join('\n'));
    }
    // Expects more than 100 shown answers in total.
    EXPECT_GT(shown, 100); // the good answers and their long cuts are read
}

} // namespace
