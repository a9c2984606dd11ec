/*
 * Tests the TFRMIZLEM monitoring window over fixed log lines: four in IZLEM and two in the archive
 * table EIZLEM, with the clock pinned to 1 December 2026, 14:00. A parameterised suite sets every
 * filter widget, runs SORGULA, and checks the exact statement text, its bound values and the
 * KAYNO1 numbers listed. Other tests check the combo choices and the starting date, requeries on
 * each filter edit, empty results for unstorable or impossible input, and the print key and
 * closing behaviour. The fixture keeps one window alive from SetUp to TearDown.
 */
#include "security_fixture.h"

#include <security/monitoring_window.h>
#include <ui/date_edit.h>
#include <ui/widget_helpers.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using security::TFRMIZLEM;

// Lines written by other programs: four active, two in the archive.
class Monitoring : public tests::SecurityTest {
  protected:
    void SetUp() override {
        tests::SecurityTest::SetUp();
        // Pins the current time, so the date field starts on a known day that matches two of the
        // active lines.
        context->now = [] { return QDateTime(QDate(2026, 12, 1), QTime(14, 0)); };
        line("IZLEM", "2026-12-01", "09:00:00", "AHMET", "Y", "SICIL", "Sicil 10 eklendi", 10);
        line("IZLEM", "2026-12-01", "08:00:00", "ZEYNEP", "D", "RUHSAT", "Ruhsat 20 değişti", 20);
        line("IZLEM", "2026-12-05", "10:00:00", "AHMET", "S", "RUHSAT", "Ruhsat 5 silindi", 5);
        line("IZLEM", "2026-12-10", "11:00:00", "ZEYNEP", "Y", "SICIL", "Sicil 30 eklendi", 30);
        // The archive lines carry a user and a section absent from IZLEM, so the choices test can
        // tell which table filled the combos.
        line("EIZLEM", "2025-01-02", "12:00:00", "ESKİ", "S", "ARSIV", "Arşiv satırı", 99);
        line("EIZLEM", "2026-12-01", "07:00:00", "AHMET", "D", "SICIL", "Arşiv sicil", 98);
        window = std::make_unique<TFRMIZLEM>(*context);
        // Printer selection is replaced by a counter, so F7 can be checked without opening a
        // dialog.
        window->printerSelection = [this] { ++printerSelections; };
        window->show();
    }
    void TearDown() override {
        // The window is built from *context, so it is destroyed before the base fixture's
        // teardown.
        window.reset();
        tests::SecurityTest::TearDown();
    }
    void line(const char* table, const char* date, const char* time, const char* user, const char* kind,
              const char* section, const char* text, int number) {
        // The bound order follows the column list, not the parameter order: text goes to ACIK,
        // kind to TUR and section to BOLUM.
        sql(QStringLiteral(
                "INSERT INTO %1 (TARIH,SAAT,USR,ADSOY,ACIK,TUR,BOLUM,KAYNO1) VALUES (?,?,?,?,?,?,?,?)")
                .arg(QLatin1String(table)),
            {QDate::fromString(QLatin1String(date), Qt::ISODate),
             QTime::fromString(QLatin1String(time), Qt::ISODate), QString::fromUtf8(user),
             QStringLiteral("AD SOYAD"), QString::fromUtf8(text), QLatin1String(kind), QLatin1String(section),
             number});
    }
    // KAYNO1 of each grid row in display order, which shows both the filtering and the sorting.
    std::vector<int> listed() const {
        std::vector<int> numbers;
        for (int row = 0; row < window->rowCount(); ++row)
            numbers.push_back(window->cellText(row, QStringLiteral("KAYNO1")).toInt());
        return numbers;
    }
    static QStringList choices(QComboBox* box) {
        QStringList l;
        for (int i = 0; i < box->count(); ++i)
            l << box->itemText(i);
        return l;
    }
    std::unique_ptr<TFRMIZLEM> window;
    int printerSelections = 0;
};

// One case: the inputs for every filter widget, then the expected WHERE line (empty when there is
// none), the ORDER BY line, the bound values joined by '|', and the KAYNO1 numbers in order.
struct Filter {
    // 0 reads IZLEM and 1 reads the archive EIZLEM.
    int fileType;
    const char* date; // as typed; empty: blank
    bool onward;
    const char* user;
    const char* operation;
    const char* section;
    const char* text;
    // Index into the order combo; by the cases, 0 sorts by TARIH,SAAT, 1 by USR,TARIH,SAAT and 2
    // by KAYNO1.
    int order;
    const char* conditionLine;
    const char* orderLine;
    const char* values;
    std::vector<int> listed;
};

class MonitoringFilter : public Monitoring, public ::testing::WithParamInterface<Filter> {};

TEST_P(MonitoringFilter, BuildsTheConditionLineAndLists) {
    const Filter f = GetParam();
    window->fileType()->setCurrentIndex(f.fileType);
    // An empty date clears the field; otherwise the text is typed as dd/MM/yyyy.
    if (*f.date)
        window->dateField()->setText(QLatin1String(f.date));
    else
        window->dateField()->clearDate();
    window->onward()->setChecked(f.onward);
    window->user()->setCurrentText(QString::fromUtf8(f.user));
    window->operation()->setCurrentText(QString::fromUtf8(f.operation));
    window->section()->setCurrentText(QString::fromUtf8(f.section));
    window->text()->setText(QString::fromUtf8(f.text));
    window->order()->setCurrentIndex(f.order);
    window->SORGULA();

    // The expected statement has SELECT, an optional WHERE and ORDER BY on separate lines, so with
    // no WHERE there are only two lines.
    const QStringList lines = window->statementText().split(QLatin1Char('\n'));
    const QString table = f.fileType == 1 ? QStringLiteral("EIZLEM") : QStringLiteral("IZLEM");
    EXPECT_EQ(lines.first(),
              QStringLiteral("SELECT TARIH,SAAT,USR,ADSOY,ACIK,BOLUM,TUR,KAYNO1 FROM ") + table);
    const QString condition = QString::fromUtf8(f.conditionLine);
    EXPECT_EQ(lines.size(), condition.isEmpty() ? 2 : 3);
    if (!condition.isEmpty()) {
        EXPECT_EQ(lines.at(1), condition);
    }
    EXPECT_EQ(lines.last(), QLatin1String(f.orderLine));
    QStringList values;
    // Dates come back as ISO text, so 01/12/2026 is checked as 2026-12-01.
    for (const QVariant& v : window->statementValues())
        values << v.toString();
    EXPECT_EQ(values.join(QLatin1Char('|')), QString::fromUtf8(f.values));
    EXPECT_EQ(listed(), f.listed);
    // Building the list must raise no message; last() is evaluated only when the check fails and
    // the list is not empty.
    EXPECT_TRUE(messages.empty()) << messages.last().toStdString();
}

// Conditions join with AND in a fixed order (date, user, kind, section, text). Operation names map
// to codes: Silme to S, Yeni kayıt to Y, Değişiklik to D. Text is wrapped in % for LIKE, and
// onward turns = into >=.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonitoringFilter,
    ::testing::Values(
        Filter{0, "", false, "TÜMÜ", "TÜMÜ", "TÜMÜ", "", 0, "", "ORDER BY TARIH,SAAT", "", {20, 10, 5, 30}},
        Filter{0,
               "01/12/2026",
               false,
               "AHMET",
               "TÜMÜ",
               "TÜMÜ",
               "",
               0,
               "WHERE TARIH=:TT AND USR=:UU",
               "ORDER BY TARIH,SAAT",
               "2026-12-01|AHMET",
               {10}},
        Filter{
            0, "", false, "TÜMÜ", "Silme", "TÜMÜ", "", 0, "WHERE TUR=:TU", "ORDER BY TARIH,SAAT", "S", {5}},
        Filter{0,
               "05/12/2026",
               true,
               "TÜMÜ",
               "TÜMÜ",
               "TÜMÜ",
               "",
               0,
               "WHERE TARIH>=:TT",
               "ORDER BY TARIH,SAAT",
               "2026-12-05",
               {5, 30}},
        Filter{0,
               "",
               false,
               "TÜMÜ",
               "TÜMÜ",
               "RUHSAT",
               "",
               2,
               "WHERE BOLUM=:BL",
               "ORDER BY KAYNO1",
               "RUHSAT",
               {5, 20}},
        Filter{0,
               "",
               false,
               "TÜMÜ",
               "TÜMÜ",
               "TÜMÜ",
               "Sicil",
               0,
               "WHERE ACIK LIKE :AC",
               "ORDER BY TARIH,SAAT",
               "%Sicil%",
               {10, 30}},
        Filter{
            0, "", false, "TÜMÜ", "TÜMÜ", "TÜMÜ", "", 1, "", "ORDER BY USR,TARIH,SAAT", "", {10, 5, 20, 30}},
        Filter{0,
               "01/12/2026",
               true,
               "ZEYNEP",
               "Yeni kayıt",
               "SICIL",
               "30",
               0,
               "WHERE TARIH>=:TT AND USR=:UU AND TUR=:TU AND BOLUM=:BL AND ACIK LIKE :AC",
               "ORDER BY TARIH,SAAT",
               "2026-12-01|ZEYNEP|Y|SICIL|%30%",
               {30}},
        Filter{1, "", false, "TÜMÜ", "TÜMÜ", "TÜMÜ", "", 0, "", "ORDER BY TARIH,SAAT", "", {99, 98}},
        Filter{1,
               "",
               false,
               "AHMET",
               "Değişiklik",
               "TÜMÜ",
               "",
               0,
               "WHERE USR=:UU AND TUR=:TU",
               "ORDER BY TARIH,SAAT",
               "AHMET|D",
               {98}}));

TEST_F(Monitoring, ChoicesComeFromTheActiveLinesAndTheDateStartsAtToday) {
    // Only active lines feed the combos, so the archive's ESKİ and ARSIV are absent and the
    // entries follow TÜMÜ in sorted order.
    EXPECT_EQ(choices(window->user()),
              (QStringList{QStringLiteral("TÜMÜ"), QStringLiteral("AHMET"), QStringLiteral("ZEYNEP")}));
    EXPECT_EQ(choices(window->section()),
              (QStringList{QStringLiteral("TÜMÜ"), QStringLiteral("RUHSAT"), QStringLiteral("SICIL")}));
    // The date starts at today and not onward, so only the two 1 December lines are listed, 08:00
    // before 09:00.
    EXPECT_EQ(window->dateField()->date(), QDate(2026, 12, 1));
    EXPECT_EQ(listed(), (std::vector<int>{20, 10})); // today, exact day
}

TEST_F(Monitoring, EveryChangeOfAFilterRebuildsTheList) {
    window->dateField()->clearDate();
    window->SORGULA();
    ASSERT_EQ(listed().size(), 4u);
    window->operation()->setCurrentIndex(3); // Silme
    EXPECT_EQ(listed(), std::vector<int>{5});
    window->operation()->setCurrentIndex(0);
    QTest::keyClicks(window->text(), QStringLiteral("30"));
    EXPECT_EQ(listed(), std::vector<int>{30});
    // The grid shows TUR as a word and TARIH as dd.MM.yyyy, and the description box follows the
    // current row.
    EXPECT_EQ(window->cellText(0, QStringLiteral("TUR")), QStringLiteral("Yeni Kayıt"));
    EXPECT_EQ(window->cellText(0, QStringLiteral("TARIH")), QStringLiteral("10.12.2026"));
    EXPECT_EQ(window->description()->toPlainText(), QStringLiteral("Sicil 30 eklendi"));
}

TEST_F(Monitoring, TextTheDatabaseCannotHoldFindsNothingWithoutAnError) {
    window->dateField()->clearDate();
    window->SORGULA();
    ASSERT_EQ(listed().size(), 4u);
    // Typed key by key: the list is rebuilt on each one.
    for (const QString& typed : {QStringLiteral("Ж"), QStringLiteral("😀")}) {
        window->text()->clear();
        window->text()->insert(typed);
        // Neither an error message nor a row may result.
        EXPECT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
        EXPECT_EQ(window->rowCount(), 0) << typed.toStdString();
    }
    window->text()->clear();
    // Clearing the text brings all four active lines back.
    EXPECT_EQ(listed().size(), 4u);
}

TEST_F(Monitoring, AnImpossibleDateStopsTheRebuild) {
    window->dateField()->setText(QStringLiteral("31/02/2026"));
    window->SORGULA();
    // The impossible 31/02 gives exactly one error message and leaves the list empty.
    EXPECT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries().front().kind, ui::MessageService::Kind::Error);
    EXPECT_EQ(window->rowCount(), 0);
    // A double-click blanks the date field, after which SORGULA lists all four active lines.
    QTest::mouseDClick(window->dateField(), Qt::LeftButton);
    EXPECT_TRUE(window->dateField()->isBlank());
    window->SORGULA();
    EXPECT_EQ(window->rowCount(), 4);
}

TEST_F(Monitoring, PrintOpensThePrinterSelectionAndEscCloses) {
    ASSERT_TRUE(tests::showActive(window.get()));
    // F7 starts printing, which reaches the replaced printer selection once.
    QTest::keyClick(window.get(), Qt::Key_F7);
    EXPECT_EQ(printerSelections, 1);
    // close() leaves the window shown, while CIKIS hides it.
    window->close();
    EXPECT_TRUE(window->isVisible());
    window->CIKIS();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
