#include <app/maintenance_window.h>
#include <db/connection.h>
#include <db/kept_tables.h>
#include <db/schema.h>
#include <db/statements.h>
#include <support/database_fixture.h>
#include <support/legacy_database.h>
#include <support/schema_description.h>
#include <support/test_paths.h>
#include <ui/widget_helpers.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using MaintenanceWindow = tests::DatabaseTest;

// Runs a command as the pop-up menu of the text box does.
void popupCommand(app::TFRMDKONT& w, const QString& caption) {
    for (QAction* a : w.findChild<QMenu*>(QStringLiteral("PopupMenu1"))->actions())
        if (a->text() == caption) return a->trigger();
    ADD_FAILURE() << "no command " << caption.toStdString();
}

TEST_F(MaintenanceWindow, ShowsItsPartsAndClosesOnEsc) {
    app::TFRMDKONT w(*context);
    w.show();
    w.lines()->appendPlainText(QStringLiteral("eski satır"));
    w.hide();
    w.show();
    EXPECT_TRUE(w.lines()->toPlainText().isEmpty()) << "emptied on every showing";
    EXPECT_EQ(w.progress()->orientation(), Qt::Vertical);
    QStringList popup;
    for (QAction* a : w.findChild<QMenu*>(QStringLiteral("PopupMenu1"))->actions())
        if (!a->isSeparator()) popup << a->text();
    EXPECT_EQ(popup, (QStringList{"Generatör Kontrolü", "Kimlik Tablosu Düzenleme", "İndex Kontrol",
                                  "Yedek Al", "Yedekten Geri Yükle"}));
    ASSERT_TRUE(tests::showActive(&w));
    QTest::keyClick(w.lines(), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MaintenanceWindow, PartCommandsWriteTheirLinesAndShowErrors) {
    app::TFRMDKONT w(*context);
    w.show();
    popupCommand(w, QStringLiteral("Kimlik Tablosu Düzenleme"));
    EXPECT_EQ(w.lines()->toPlainText(), QStringLiteral("İşlem uzun sürebilir, Lütfen Bekleyiniz... "));
    EXPECT_EQ(w.progress()->value(), 50) << "two steps of 25 on a database that has KIMLIK";
    EXPECT_TRUE(messages.empty());

    popupCommand(w, QStringLiteral("Generatör Kontrolü")); // this database has no ARAC
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries().front().kind, ui::MessageService::Kind::Error);
    // The clerk reads the Turkish message; the engine's text naming the table is behind "Ayrıntılar".
    const auto& missing = messages.entries().front();
    EXPECT_TRUE(missing.details.contains(QStringLiteral("ARAC"))) << missing.details.toStdString();
    sql(QStringLiteral("CREATE TABLE ARAC (AKAYNO INTEGER NOT NULL, TEKSICNO INTEGER)"));
    sql(QStringLiteral("INSERT INTO ARAC (AKAYNO) VALUES (12)"));
    popupCommand(w, QStringLiteral("Generatör Kontrolü"));
    EXPECT_TRUE(
        w.lines()->toPlainText().endsWith(QStringLiteral("Generatör Kontrol&Düzeltme İşlemi Sona Erdi..")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_AKAYNO, 0) FROM RDB$DATABASE")).toInt(), 12);

    popupCommand(w, QStringLiteral("İndex Kontrol"));
    EXPECT_TRUE(w.lines()->toPlainText().endsWith(QStringLiteral("Doğrulama: hasar bulunmadı.")))
        << w.lines()->toPlainText().toStdString();
}

// The list indexes a database lacks are made and listed first; their statistics follow.
TEST_F(MaintenanceWindow, IndexCheckCreatesTheMissingIndexesBeforeTheStatistics) {
    sql(QStringLiteral("DROP INDEX IX_ISACMA_YIL_UNVANI"));
    sql(QStringLiteral("DROP INDEX IX_MAHALLE_TUR_MAHALLE"));
    app::TFRMDKONT w(*context);
    w.show();
    popupCommand(w, QStringLiteral("İndex Kontrol"));
    EXPECT_TRUE(messages.empty());
    const QStringList lines = w.lines()->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"İndeks oluşturuldu: IX_MAHALLE_TUR_MAHALLE (MAHALLE)",
                                            "İndeks oluşturuldu: IX_ISACMA_YIL_UNVANI (ISACMA)",
                                            "2 indeks oluşturuldu, 0 indeks oluşturulamadı."}));
    EXPECT_TRUE(lines.filter(QStringLiteral("IX_ISACMA_YIL_UNVANI (ISACMA): ")).size() == 1)
        << "its statistics are computed too";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME IN "
                                    "('IX_ISACMA_YIL_UNVANI', 'IX_MAHALLE_TUR_MAHALLE')"))
                  .toInt(),
              2);

    popupCommand(w, QStringLiteral("İndex Kontrol"));
    EXPECT_TRUE(w.lines()->toPlainText().contains(
        QStringLiteral("Programın indekslerinin hepsi var, yeni indeks oluşturulmadı.")));
}

// A kept table's fill waits for another workstation's open save of a table it follows; the command
// runs beside the window, which goes on handling events meanwhile, and the fill ends once the save
// is committed.
TEST_F(MaintenanceWindow, IndexCheckWaitsForAnOpenSaveWithTheWindowLive) {
    db::Connection other(QStringLiteral("other"));
    other.open(tests::ownDatabaseParams(dbPath));
    other.begin();
    db::run(other,
            QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (7,'G','IŞIL','ÇELİK')"));
    app::TFRMDKONT w(*context);
    w.show();
    bool committed = false;
    QTimer::singleShot(300, &w, [&] {
        other.commit();
        committed = true;
    });
    popupCommand(w, QStringLiteral("İndex Kontrol"));
    EXPECT_TRUE(committed) << "the window handled its events while the fill waited";
    EXPECT_TRUE(messages.empty());
    const QString text = w.lines()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Yardımcı tablo dolduruldu: SICILKOPUK"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("doldurulamadı"))) << text.toStdString();
}

TEST_F(MaintenanceWindow, BackupThenRestoreBesideTheLiveDatabaseGivesTheSameDatabase) {
    sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI, SOYADI) VALUES (5, 'G', 'IŞIL', 'ÇELİK')"));
    app::TFRMDKONT w(*context);
    w.show();
    popupCommand(w, QStringLiteral("Yedek Al"));
    ASSERT_TRUE(messages.empty()) << messages.last().toStdString();
    const QFileInfo backup(w.lastBackup);
    EXPECT_EQ(backup.absolutePath(), QFileInfo(dbPath).absolutePath() + QStringLiteral("/YEDEK"));
    EXPECT_TRUE(backup.fileName().startsWith(QStringLiteral("DERIVO-")));
    EXPECT_GT(backup.size(), 0);
    EXPECT_TRUE(w.lines()->toPlainText().contains(QStringLiteral("Yedek alındı: ") + w.lastBackup));

    const QFileInfo live(dbPath);
    const QDateTime before = live.lastModified();
    w.chooseBackup = [&] { return w.lastBackup; };
    popupCommand(w, QStringLiteral("Yedekten Geri Yükle"));
    ASSERT_TRUE(messages.empty()) << messages.last().toStdString();
    ASSERT_TRUE(QFileInfo::exists(w.lastRestored));
    EXPECT_NE(w.lastRestored, dbPath);
    // Beside the live database, in a folder of its own under the live file's name, so that the
    // workstation's database folder can be pointed at it.
    const QFileInfo restored(w.lastRestored);
    EXPECT_EQ(QFileInfo(restored.absolutePath()).absolutePath(), live.absolutePath());
    EXPECT_EQ(restored.fileName(), live.fileName());
    EXPECT_TRUE(w.lines()->toPlainText().contains(QDir::toNativeSeparators(restored.absolutePath())));
    EXPECT_TRUE(w.lines()->toPlainText().contains(QStringLiteral("SİSTEM TANIMLARI")));
    db::Connection copy(QStringLiteral("restored-in-window"));
    copy.open(tests::ownDatabaseParams(w.lastRestored));
    EXPECT_EQ(tests::databaseContent(copy), tests::databaseContent(*connection));
    // The tables kept by triggers come back with their triggers, and filled.
    EXPECT_EQ(tests::schemaDescription(copy), tests::schemaDescription(*connection));
    EXPECT_TRUE(db::hasKeptTable(copy, QStringLiteral("ISACMASAY")));
}

// While a backup runs (on a thread of its own, see ui::runBeside) the window's own events go on, but
// it can neither start the backup again nor be closed; afterwards everything is usable again.
TEST_F(MaintenanceWindow, ABackupKeepsTheWindowFromASecondStartAndFromClosingWhileItRuns) {
    app::TFRMDKONT w(*context);
    ASSERT_TRUE(tests::showActive(&w));
    QAction* backupCommand = nullptr;
    for (QAction* a : w.findChild<QMenu*>(QStringLiteral("PopupMenu1"))->actions())
        if (a->text() == QLatin1String("Yedek Al")) backupCommand = a;
    ASSERT_NE(backupCommand, nullptr);

    // A timer of the interface thread that, the first time it finds the backup running, tries a
    // second start and Esc.
    bool firedWhileBusy = false;
    QTimer look;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, &w, [&] {
        if (firedWhileBusy || !w.busy()) return;
        firedWhileBusy = true;
        EXPECT_FALSE(backupCommand->isEnabled());
        EXPECT_FALSE(w.command(QStringLiteral("ESC-Çıkış"))->isEnabled());
        backupCommand->trigger(); // a second start
        QTest::keyClick(w.lines(), Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible()) << "closed while the engine works";
    });
    look.start();
    backupCommand->trigger();
    EXPECT_TRUE(firedWhileBusy) << "the window processed no event during the backup";
    ASSERT_TRUE(messages.empty()) << messages.last().toStdString();
    EXPECT_FALSE(w.busy());
    EXPECT_TRUE(backupCommand->isEnabled());
    EXPECT_TRUE(w.command(QStringLiteral("ESC-Çıkış"))->isEnabled());
    const QStringList made = QDir(w.backupFolder()).entryList(QDir::Files);
    EXPECT_EQ(made, QStringList{QFileInfo(w.lastBackup).fileName()}) << "one backup, not two";
    const QStringList shown = w.lines()->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GT(shown.size(), 2) << "no line of the engine shown";
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("Yedek alınıyor: ")));
    EXPECT_TRUE(shown.back().startsWith(QStringLiteral("Yedek alındı: ")))
        << "an engine line came after the end";
}

// A failure on the worker reaches the clerk as before: the standard error box, the window usable
// again, nothing left behind.
TEST_F(MaintenanceWindow, EngineFailuresOfBackupAndRestoreAreShownAndLeaveNothing) {
    const QString folder = QFileInfo(dbPath).absolutePath();
    QFile notAFolder(folder + QStringLiteral("/dosya"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.write("bir dosya, klasör değil");
    notAFolder.close();
    registry->write(QStringLiteral("YEDEKYOL"), notAFolder.fileName() + QStringLiteral("/YEDEK"));
    app::TFRMDKONT w(*context);
    w.show();
    popupCommand(w, QStringLiteral("Yedek Al"));
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries().front().kind, ui::MessageService::Kind::Error);
    EXPECT_FALSE(w.busy());
    EXPECT_TRUE(w.lastBackup.isEmpty());

    const auto entries = [&] {
        return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    };
    const QStringList before = entries();
    w.chooseBackup = [&] { return notAFolder.fileName(); }; // not a backup
    popupCommand(w, QStringLiteral("Yedekten Geri Yükle"));
    ASSERT_EQ(messages.entries().size(), 2u);
    EXPECT_EQ(messages.entries().back().kind, ui::MessageService::Kind::Error);
    EXPECT_TRUE(w.lastRestored.isEmpty());
    EXPECT_EQ(entries(), before) << "no restored file, no left-over";
    for (QAction* a : w.findChild<QMenu*>(QStringLiteral("PopupMenu1"))->actions())
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

} // namespace
