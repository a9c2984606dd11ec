// Several workstations on one Firebird server: this test program is one workstation (the
// program's own windows on a connection to the test server), derivo_workstation processes are
// the others. After every case no licence names a missing holder and no depot or holiday licence
// a missing licence.
#include "licence_fixture.h"

#include <db/kept_tables.h>
#include <db/statements.h>
#include <licences/licence_form.h>
#include <registry/holder_changes.h>
#include <registry/sicil_form.h>
#include <support/firebird_server.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using licences::TFRMISACBIL;
using registry::TFRMSICBIL;
using tests::FirebirdServer;
using tests::Workstation;

const char* const kOrphans =
    "SELECT (SELECT COUNT(*) FROM ISACMA I WHERE NOT EXISTS (SELECT 1 FROM SICIL S WHERE "
    "S.TEKSICNO=I.TEKSICNO)"
    " OR (COALESCE(I.MUDUR,0)>0 AND NOT EXISTS (SELECT 1 FROM SICIL S WHERE S.TEKSICNO=I.MUDUR))"
    " OR (COALESCE(I.TEKSICNO1,0)>0 AND NOT EXISTS (SELECT 1 FROM SICIL S WHERE S.TEKSICNO=I.TEKSICNO1)))"
    "+(SELECT COUNT(*) FROM DEPO D WHERE NOT EXISTS (SELECT 1 FROM ISACMA I WHERE I.KAYNO=D.KAYNO))"
    "+(SELECT COUNT(*) FROM TATIL T WHERE NOT EXISTS (SELECT 1 FROM ISACMA I WHERE I.KAYNO=T.KAYNO))"
    " FROM RDB$DATABASE";

class Workstations : public tests::LicenceTest {
  protected:
    Workstations() { onServer = true; }
    void SetUp() override {
        LicenceTest::SetUp();
        other = std::make_unique<Workstation>(dbPath);
        licences::LicenceFormSteps steps;
        steps.pickPerson = [this]() -> std::optional<int> { return 101; };
        steps.pickType = []() -> std::optional<int> { return 1; };
        steps.addActivity = []() -> std::optional<int> { return 1; };
        steps.showReport = [](reports::engine::Layout&) {};
        licenceForm = std::make_unique<TFRMISACBIL>(*context, steps);
        sicilForm = std::make_unique<TFRMSICBIL>(*context);
    }
    void TearDown() override {
        if (!FirebirdServer::shared().running()) FirebirdServer::shared().start();
        connection->reconnectIfLost();
        EXPECT_EQ(scalar(QString::fromLatin1(kOrphans)).toInt(), 0)
            << "a row names a missing holder or licence";
        if (sicilForm->isVisible()) sicilForm->closeWith(0);
        if (licenceForm->isVisible()) licenceForm->closeWith(0);
        sicilForm.reset();
        licenceForm.reset();
        other.reset();
        LicenceTest::TearDown();
    }
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }
    // Sends `line` to the other workstation after `ms`, while this one waits inside a save.
    void later(int ms, const QString& line) {
        QTimer::singleShot(ms, qApp, [this, line] { other->send(line); });
    }

    std::unique_ptr<Workstation> other;
    std::unique_ptr<TFRMISACBIL> licenceForm;
    std::unique_ptr<TFRMSICBIL> sicilForm;
};

// What the clerk at this workstation has open when the other workstation acts.
enum class Window { HolderEdit, NewLicence, LicenceEdit };

struct Interleaving {
    const char* name;
    Window window;
    const char* otherCommand; // "{K}" stands for the stored licence's KAYNO
    const char* otherAnswer;
    std::optional<bool> answer; // the clerk's answer to the overwrite question, when one comes
    const char* message;        // part of the clerk's last message; empty: saved, window closed
    std::vector<std::pair<const char*, int>> rows; // statement -> count afterwards
};

void PrintTo(const Interleaving& c, std::ostream* os) {
    *os << c.name;
}

class Interleavings : public Workstations, public ::testing::WithParamInterface<Interleaving> {};

TEST_P(Interleavings, RowsAndTheClerksMessage) {
    const Interleaving& c = GetParam();
    const int kayno = storeLicence(5, QStringLiteral("2026"), QStringLiteral("1"), 102);
    QLineEdit* typed = nullptr;
    const QString typedText = QStringLiteral("YAZILAN");
    switch (c.window) {
    case Window::HolderEdit:
        sicilForm->openChange(101);
        sicilForm->show();
        typed = sicilForm->edit(QStringLiteral("ADI"));
        break;
    case Window::NewLicence:
        licenceForm->openNew();
        licenceForm->show();
        QApplication::processEvents();
        licenceForm->pickType();
        licenceForm->field(QStringLiteral("SNO"))->setText(QStringLiteral("9"));
        typed = licenceForm->field(QStringLiteral("UNVANI"));
        break;
    case Window::LicenceEdit:
        licenceForm->openChange(kayno);
        licenceForm->show();
        typed = licenceForm->field(QStringLiteral("UNVANI"));
        break;
    }
    typed->setText(typedText);

    const QString command =
        QString::fromUtf8(c.otherCommand).replace(QLatin1String("{K}"), QString::number(kayno));
    ASSERT_EQ(other->call(command), QString::fromUtf8(c.otherAnswer));

    messages.clear();
    if (c.answer) messages.answer(*c.answer);
    if (c.window == Window::HolderEdit)
        sicilForm->save();
    else
        licenceForm->KAYIT();

    QWidget* window =
        c.window == Window::HolderEdit ? static_cast<QWidget*>(sicilForm.get()) : licenceForm.get();
    if (*c.message) {
        EXPECT_TRUE(messages.last().contains(QString::fromUtf8(c.message))) << messages.last().toStdString();
        EXPECT_TRUE(window->isVisible()) << "the window stays open";
        if (!c.answer) {
            EXPECT_EQ(typed->text(), typedText) << "what was typed stays on screen";
        }
    } else {
        EXPECT_FALSE(window->isVisible()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    }
    for (const auto& [sql, expected] : c.rows)
        EXPECT_EQ(count(QString::fromUtf8(sql).replace(QLatin1String("{K}"), QString::number(kayno))),
                  expected)
            << sql;
}

INSTANTIATE_TEST_SUITE_P(
    TwoWorkstations, Interleavings,
    ::testing::Values(
        Interleaving{"EditWhileRenumbered",
                     Window::HolderEdit,
                     "renumber|101|300",
                     "done",
                     std::nullopt,
                     "numarası değiştirilmiş",
                     {{"SELECT COUNT(*) FROM SICIL WHERE TEKSICNO=101", 0},
                      {"SELECT COUNT(*) FROM KIMLIK WHERE TEKSICNO=101", 0},
                      {"SELECT COUNT(*) FROM ADRES WHERE TEKSICNO=101", 0},
                      {"SELECT COUNT(*) FROM SICIL WHERE TEKSICNO=300 AND ADI='MEHMET'", 1},
                      {"SELECT COUNT(*) FROM SICIL WHERE ADI='YAZILAN'", 0}}},
        Interleaving{"EditWhileDeleted",
                     Window::HolderEdit,
                     "deleteHolder|101",
                     "deleted",
                     std::nullopt,
                     "silinmiş",
                     {{"SELECT COUNT(*) FROM SICIL WHERE TEKSICNO=101", 0},
                      {"SELECT COUNT(*) FROM KIMLIK WHERE TEKSICNO=101", 0},
                      {"SELECT COUNT(*) FROM ADRES WHERE TEKSICNO=101", 0}}},
        Interleaving{
            "EditWhileEditedKeepsTheOther",
            Window::HolderEdit,
            "editHolder|101|BABA|MUSTAFA",
            "saved",
            false,
            "değiştirilmiş",
            {{"SELECT COUNT(*) FROM SICIL WHERE TEKSICNO=101 AND BABA='MUSTAFA' AND ADI='MEHMET'", 1}}},
        Interleaving{
            "EditWhileEditedOverwrites",
            Window::HolderEdit,
            "editHolder|101|BABA|MUSTAFA",
            "saved",
            true,
            "",
            {{"SELECT COUNT(*) FROM SICIL WHERE TEKSICNO=101 AND ADI='YAZILAN' AND BABA='HASAN'", 1}}},
        Interleaving{"EditWithoutOtherChangeSaves",
                     Window::HolderEdit,
                     "editHolder|102|BABA|MUSTAFA",
                     "saved",
                     std::nullopt,
                     "",
                     {{"SELECT COUNT(*) FROM SICIL WHERE TEKSICNO=101 AND ADI='YAZILAN'", 1}}},
        Interleaving{"NewLicenceWhileHolderDeleted",
                     Window::NewLicence,
                     "deleteHolder|101",
                     "deleted",
                     std::nullopt,
                     "artık yok",
                     {{"SELECT COUNT(*) FROM ISACMA WHERE SNO=9", 0}}},
        Interleaving{"NewLicenceWhileHolderRenumbered",
                     Window::NewLicence,
                     "renumber|101|300",
                     "done",
                     std::nullopt,
                     "artık yok",
                     {{"SELECT COUNT(*) FROM ISACMA WHERE SNO=9", 0}}},
        Interleaving{"NewLicenceWhileNumberTaken",
                     Window::NewLicence,
                     "insertLicence|102|9|2026",
                     "saved|2",
                     std::nullopt,
                     "Kullanılmıştır",
                     {{"SELECT COUNT(*) FROM ISACMA WHERE SNO=9", 1}}},
        Interleaving{
            "LicenceEditWhileEditedKeepsTheOther",
            Window::LicenceEdit,
            "updateLicence|{K}|ACIK|DİĞER",
            "saved",
            false,
            "değiştirilmiş",
            {{"SELECT COUNT(*) FROM ISACMA WHERE KAYNO={K} AND ACIK='DİĞER' AND UNVANI<>'YAZILAN'", 1}}},
        Interleaving{"LicenceEditWhileEditedOverwrites",
                     Window::LicenceEdit,
                     "updateLicence|{K}|ACIK|DİĞER",
                     "saved",
                     true,
                     "",
                     {{"SELECT COUNT(*) FROM ISACMA WHERE KAYNO={K} AND UNVANI='YAZILAN'", 1}}},
        Interleaving{"LicenceEditWhileDeleted",
                     Window::LicenceEdit,
                     "deleteLicence|{K}",
                     "deleted",
                     std::nullopt,
                     "silinmiş",
                     {{"SELECT COUNT(*) FROM ISACMA", 0}}},
        // The renumbering changed the licence's holder column: reloading shows the new number,
        // overwriting would name the old one, which is refused.
        Interleaving{"LicenceEditWhileHolderRenumberedReloads",
                     Window::LicenceEdit,
                     "renumber|102|300",
                     "done",
                     false,
                     "değiştirilmiş",
                     {{"SELECT COUNT(*) FROM ISACMA WHERE KAYNO={K} AND TEKSICNO=300", 1}}},
        Interleaving{
            "LicenceEditWhileHolderRenumberedOverwrites",
            Window::LicenceEdit,
            "renumber|102|300",
            "done",
            true,
            "artık yok",
            {{"SELECT COUNT(*) FROM ISACMA WHERE KAYNO={K} AND TEKSICNO=300 AND UNVANI<>'YAZILAN'", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The other workstation's licence save is inside its transaction (holder locked) when this one
// deletes the holder: the delete waits, then counts the licence and refuses.
TEST_F(Workstations, HolderDeleteWaitsForALicenceBeingSaved) {
    ASSERT_EQ(other->call(QStringLiteral("insertLicence|101|7|2026|pause")), QStringLiteral("paused"));
    later(500, QStringLiteral("continue"));
    EXPECT_EQ(registry::deleteHolder(*connection, 101), registry::DeleteOutcome::HasLicences);
    EXPECT_TRUE(other->answer().startsWith(QLatin1String("saved|")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SICIL WHERE TEKSICNO=101")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISACMA WHERE TEKSICNO=101")), 1);
}

// The other workstation deletes the holder in an open transaction; this licence save waits for
// it and, once it commits, stores nothing.
TEST_F(Workstations, LicenceSaveWaitsForAHolderBeingDeleted) {
    ASSERT_EQ(other->call(QStringLiteral("begin")), QStringLiteral("ok"));
    ASSERT_EQ(other->call(QStringLiteral("exec|DELETE FROM SICIL WHERE TEKSICNO=101")),
              QStringLiteral("ok|1"));
    later(500, QStringLiteral("commit"));
    licences::Licence l;
    for (const auto& [col, v] :
         std::initializer_list<std::pair<const char*, QVariant>>{{"SNO", 3},
                                                                 {"YIL", QStringLiteral("2026")},
                                                                 {"TUR", QStringLiteral("1")},
                                                                 {"TEKSICNO", 101},
                                                                 {"ISKOD", 1},
                                                                 {"UNVANI", QStringLiteral("BAKKAL")}})
        l.set(QLatin1String(col), v);
    EXPECT_EQ(licences::insertLicence(*connection, l), licences::SaveOutcome::HolderGone);
    EXPECT_EQ(other->answer(), QStringLiteral("ok"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISACMA")), 0);
}

// "İndex Kontrol" makes the summary's kept counts on a server while another workstation's licence
// save, begun before the trigger existed, is still open: the fill waits for it, and the counts hold
// that licence, this workstation's and one the other saves once the trigger is in force.
TEST_F(Workstations, KeptCountsMadeWhileAnotherWorkstationSaves) {
    const QString table = QStringLiteral("ISACMASAY");
    tests::dropKeptTable(*connection, table);
    storeLicence(1, QStringLiteral("2026"));
    const auto insert = [](int kayno) {
        return QStringLiteral("exec|INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,SINIF,SNF,UNVANI) "
                              "VALUES (%1,'1',%1,'2026',101,1,'1','2','X')")
            .arg(kayno);
    };
    ASSERT_EQ(other->call(QStringLiteral("begin")), QStringLiteral("ok"));
    ASSERT_EQ(other->call(insert(900)), QStringLiteral("ok|1"));
    // The maintenance window runs the command beside its painted window: here on a thread of its
    // own, with a connection of its own, while this thread ends the other's save after a second.
    db::KeptTablesResult r;
    qint64 waited = 0;
    std::thread filling([&] {
        QElapsedTimer t;
        t.start();
        db::Connection c(QStringLiteral("filling"));
        c.open(FirebirdServer::shared().params(dbPath));
        r = db::createKeptTables(c, {}, {db::keptTable(table)});
        waited = t.elapsed();
    });
    QThread::msleep(1000);
    EXPECT_EQ(other->call(QStringLiteral("commit")), QStringLiteral("ok"));
    filling.join();
    EXPECT_GE(waited, 900);
    EXPECT_EQ(r.filled, QStringList{table});
    ASSERT_EQ(other->call(insert(901)), QStringLiteral("ok|1"));
    const auto grouped = [this](const QString& sql) {
        QStringList rows;
        QSqlQuery q = db::run(*connection, sql);
        while (q.next())
            rows << QStringLiteral("%1/%2/%3=%4")
                        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString());
        return rows;
    };
    const QStringList licences = grouped(QStringLiteral(
        "SELECT ISKOD,SINIF,SNF,COUNT(*) FROM ISACMA GROUP BY ISKOD,SINIF,SNF ORDER BY 1,2,3"));
    EXPECT_EQ(
        grouped(QStringLiteral("SELECT ISKOD,SINIF,SNF,SUM(ADET) FROM ISACMASAY GROUP BY ISKOD,SINIF,SNF "
                               "HAVING SUM(ADET)<>0 ORDER BY 1,2,3")),
        licences);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISACMA")), 3);
}

// Depots and holiday licences name a licence: whatever order the saves and the licence delete
// take, none is left pointing at a missing licence.
TEST_F(Workstations, DepotsGoWithTheirLicenceAndHolidayLicencesKeepIt) {
    const int petrol = storeLicence(11, QStringLiteral("2026"), QStringLiteral("2"));
    const int shop = storeLicence(12, QStringLiteral("2026"));
    const QString k = QString::number(petrol), s = QString::number(shop);

    // A depot being stored at the other workstation: the delete waits and takes it along.
    ASSERT_EQ(other->call(QStringLiteral("begin")), QStringLiteral("ok"));
    ASSERT_EQ(other->call(QStringLiteral("exec|UPDATE ISACMA SET KAYNO=KAYNO WHERE KAYNO=%1").arg(k)),
              QStringLiteral("ok|1"));
    ASSERT_EQ(
        other->call(
            QStringLiteral("exec|INSERT INTO DEPO (DKOD,KAYNO,DNO,DADI) VALUES (1,%1,1,'MOTORİN')").arg(k)),
        QStringLiteral("ok|1"));
    later(500, QStringLiteral("commit"));
    EXPECT_EQ(licences::deleteLicence(*connection, petrol), licences::DeleteOutcome::Deleted);
    EXPECT_EQ(other->answer(), QStringLiteral("ok"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEPO")), 0);
    // A depot or holiday licence for the deleted licence is refused.
    EXPECT_EQ(other->call(QStringLiteral("insertDepot|") + k), QStringLiteral("licencegone"));
    EXPECT_EQ(other->call(QStringLiteral("insertHoliday|%1|1").arg(k)), QStringLiteral("licencegone"));

    // A holiday licence being stored: the delete waits and then refuses.
    ASSERT_EQ(other->call(QStringLiteral("begin")), QStringLiteral("ok"));
    ASSERT_EQ(other->call(QStringLiteral("exec|UPDATE ISACMA SET KAYNO=KAYNO WHERE KAYNO=%1").arg(s)),
              QStringLiteral("ok|1"));
    ASSERT_EQ(other->call(QStringLiteral("exec|INSERT INTO TATIL (TNO,SNO,KAYNO) VALUES (1,1,%1)").arg(s)),
              QStringLiteral("ok|1"));
    later(500, QStringLiteral("commit"));
    EXPECT_EQ(licences::deleteLicence(*connection, shop), licences::DeleteOutcome::HasHolidayLicences);
    EXPECT_EQ(other->answer(), QStringLiteral("ok"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISACMA WHERE KAYNO=?"), {shop}), 1);
    EXPECT_EQ(other->call(QStringLiteral("insertDepot|") + s), QStringLiteral("saved"));
}

// Two workstations storing depots at once take the same next key (the table's highest plus one):
// the second store waits for the first and, when that one commits, takes the next key; no depot
// is lost and the clerk sees no engine error.
TEST_F(Workstations, DepotsStoredAtOnceAtTwoWorkstationsBothKeepTheirRows) {
    const int mine = storeLicence(21, QStringLiteral("2026"), QStringLiteral("2"));
    const int theirs = storeLicence(22, QStringLiteral("2026"), QStringLiteral("2"));
    for (const auto& [end, key] : {std::pair{"commit", 2}, std::pair{"rollback", 1}}) {
        sql(QStringLiteral("DELETE FROM DEPO"));
        ASSERT_EQ(other->call(QStringLiteral("begin")), QStringLiteral("ok"));
        ASSERT_EQ(other->call(
                      QStringLiteral("exec|INSERT INTO DEPO (DKOD,KAYNO,DNO,DADI) VALUES (1,%1,1,'MOTORİN')")
                          .arg(theirs)),
                  QStringLiteral("ok|1"));
        later(500, QLatin1String(end));
        licences::Depot d{
            0, mine, 1, QStringLiteral("BENZİN"), QStringLiteral("30000"), QStringLiteral("Lt.")};
        EXPECT_EQ(licences::storeDepot(*connection, d), licences::DepotOutcome::Saved) << end;
        EXPECT_EQ(other->answer(), QStringLiteral("ok"));
        EXPECT_EQ(d.DKOD, key) << end;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE KAYNO=? AND DKOD=?"), {mine, key}), 1)
            << end;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE KAYNO=?"), {theirs}),
                  QLatin1String(end) == QLatin1String("commit") ? 1 : 0)
            << end;
    }
}

// Two workstations adding a depot to the same licence at once: the second waits for the first
// and numbers its depot after the first one's, so no number of the licence is given twice.
TEST_F(Workstations, DepotsAddedAtOnceToOneLicenceTakeTheNextNumbers) {
    const int kayno = storeLicence(23, QStringLiteral("2026"), QStringLiteral("2"));
    ASSERT_EQ(other->call(QStringLiteral("begin")), QStringLiteral("ok"));
    ASSERT_EQ(other->call(QStringLiteral("exec|UPDATE ISACMA SET KAYNO=KAYNO WHERE KAYNO=%1").arg(kayno)),
              QStringLiteral("ok|1"));
    ASSERT_EQ(
        other->call(QStringLiteral("exec|INSERT INTO DEPO (DKOD,KAYNO,DNO,DADI) VALUES (1,%1,1,'MOTORİN')")
                        .arg(kayno)),
        QStringLiteral("ok|1"));
    later(500, QStringLiteral("commit"));
    EXPECT_TRUE(licences::insertDepot(*connection, kayno, QStringLiteral("BENZİN"), QStringLiteral("30000"),
                                      QStringLiteral("Lt.")));
    EXPECT_EQ(other->answer(), QStringLiteral("ok"));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE KAYNO=? AND DNO=2 AND DADI='BENZİN'"), {kayno}),
        1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT DNO) FROM DEPO WHERE KAYNO=?"), {kayno}), 2);
}

// A row held by another workstation's open transaction: the save gives up within the wait, the
// clerk reads why in Turkish, the window and the typing stay; once the row is free it saves.
TEST_F(Workstations, HeldRowEndsTheWaitWithAMessageAndKeepsTheTyping) {
    const int kayno = storeLicence(5, QStringLiteral("2026"));
    licenceForm->openChange(kayno);
    licenceForm->show();
    licenceForm->field(QStringLiteral("UNVANI"))->setText(QStringLiteral("YENİ ÜNVAN"));
    ASSERT_EQ(other->call(QStringLiteral("begin")), QStringLiteral("ok"));
    ASSERT_EQ(other->call(QStringLiteral("exec|UPDATE ISACMA SET ACIK='X' WHERE KAYNO=%1").arg(kayno)),
              QStringLiteral("ok|1"));

    QElapsedTimer clock;
    clock.start();
    licenceForm->KAYIT();
    const qint64 waited = clock.elapsed();
    EXPECT_LT(waited, 15000) << "the wait for a held row ends";
    EXPECT_GE(waited, 9000) << "the save waited for the row before giving up";
    EXPECT_TRUE(messages.last().contains(QStringLiteral("başka bir iş istasyonunda değiştiriliyor")))
        << messages.last().toStdString();
    EXPECT_FALSE(messages.entries().back().details.isEmpty()) << "the engine's text behind Ayrıntılar";
    EXPECT_TRUE(licenceForm->isVisible());
    EXPECT_EQ(licenceForm->field(QStringLiteral("UNVANI"))->text(), QStringLiteral("YENİ ÜNVAN"));

    ASSERT_EQ(other->call(QStringLiteral("rollback")), QStringLiteral("ok"));
    licenceForm->KAYIT();
    EXPECT_FALSE(licenceForm->isVisible()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISACMA WHERE UNVANI='YENİ ÜNVAN'")), 1);
}

// The server stops and starts again under an open licence window: the clerk is told in Turkish,
// keeps what was typed, and the next save works without restarting the program.
TEST_F(Workstations, ServerRestartUnderAnOpenWindow) {
    const int kayno = storeLicence(5, QStringLiteral("2026"));
    other.reset();
    licenceForm->openChange(kayno);
    licenceForm->show();
    licenceForm->field(QStringLiteral("UNVANI"))->setText(QStringLiteral("SUNUCU SONRASI"));

    FirebirdServer::shared().stop();
    licenceForm->KAYIT();
    EXPECT_TRUE(messages.last().contains(QStringLiteral("bağlantı koptu"))) << messages.last().toStdString();
    EXPECT_TRUE(licenceForm->isVisible());
    EXPECT_EQ(licenceForm->field(QStringLiteral("UNVANI"))->text(), QStringLiteral("SUNUCU SONRASI"));
    // While the server is away every command says the same, and nothing is lost.
    messages.clear();
    licenceForm->KAYIT();
    EXPECT_TRUE(messages.last().contains(QStringLiteral("bağlantı koptu"))) << messages.last().toStdString();

    FirebirdServer::shared().start();
    messages.clear();
    licenceForm->KAYIT();
    EXPECT_FALSE(licenceForm->isVisible()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISACMA WHERE UNVANI='SUNUCU SONRASI'")), 1);
}

} // namespace
