/*
 * Tests the holiday licence form window by driving it through its public steps and hooks instead
 * of a real printer or preview. The fixture hands the window a HolidayFormSteps whose printer
 * choice answers from `printerChosen`, whose report display only records the layout, and whose
 * calendar year is fixed at 2026. Each test starts the window in new or change mode, types into
 * fields, then saves with `saveStep`, F5, F6 or a print action. It checks the messages shown, the
 * TATIL rows stored, and the named items of the last layout. The last test uses the plain fixture,
 * so a real modal preview prints to a PDF file.
 */
#include "holiday_form_fixture.h"

#include <db/statements.h>
#include <holiday/holiday_form.h>
#include <reports/engine/layout.h>
#include <reports/engine/pdf_words.h>
#include <reports/engine/report_preview.h>
#include <support/print_dialog_watch.h>
#include <support/test_paths.h>
#include <ui/widget_helpers.h>

#include <QAction>
#include <QFileInfo>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tests {
namespace {

using holiday::TFRMTATILBIL;
using Step = TFRMTATILBIL::StepResult;

// The window with a printer dialog that answers from `printerChosen` and a preview that records
// each document's name and the row's number as printed.
class HolidayForm : public HolidayTest {
  protected:
    // The base SetUp runs first so that the licence `kayno`, the fixed clock and the context exist
    // before the window is built from them.
    void SetUp() override {
        HolidayTest::SetUp();
        holiday::HolidayFormSteps steps;
        // The lambda reads `printerChosen` when the print runs, not when it is built, so a test
        // can cancel one print and accept the next on the same window.
        steps.choosePrinter = [this](QWidget*) -> std::optional<reports::engine::PrinterChoice> {
            if (!printerChosen) return std::nullopt;
            return reports::engine::PrinterChoice{};
        };
        // Stands in for the preview: it keeps each layout's name and the text of every named
        // title-band item, with multi-line items joined by newlines. `items` is never cleared, so
        // a name the next document lacks keeps its earlier value.
        steps.showReport = [this](reports::engine::Layout& l, const reports::engine::PrinterChoice&) {
            printed << l.name;
            for (const reports::engine::Item& i : l.titleBand.items)
                if (!i.name.isEmpty())
                    items[i.name] = i.kind == reports::engine::ItemKind::MultiLineText
                                        ? i.lines.join(QLatin1Char('\n'))
                                        : i.text;
            // The window's own state while the preview is open.
            flagDuringPreview = form->previewFlag();
        };
        // A fixed year keeps the "next number of the calendar year" rules independent of the date
        // the tests run on.
        steps.calendarYear = [] { return kYear; };
        form = std::make_unique<TFRMTATILBIL>(*context, steps);
    }
    // Destroys the window before the base fixture tears down the context and connection it was
    // built from.
    void TearDown() override {
        form.reset();
        HolidayTest::TearDown();
    }
    // Sets ONYDUR on every RTANIM row. The tests use "1" for two officials and "0" or "" for one.
    void approvalMode(const char* mode) {
        sql(QStringLiteral("UPDATE RTANIM SET ONYDUR=?"), {QString::fromLatin1(mode)});
    }
    QString text(const char* column) { return form->fieldText(QLatin1String(column)); }
    void type(const char* column, const QString& value) { form->setFieldText(QLatin1String(column), value); }
    // Reads one column of the TATIL row `tno`, as text; row 1 by default.
    QString stored(const char* column, int tno = 1) {
        return scalar(QStringLiteral("SELECT %1 FROM TATIL WHERE TNO=?").arg(QLatin1String(column)), {tno})
            .toString();
    }

    bool printerChosen = true;
    bool flagDuringPreview = false;
    std::map<QString, QString> items; // the named items of the last document shown
    QStringList printed;
    std::unique_ptr<TFRMTATILBIL> form;
};

// One window serves all three modes, and each `startNew` reloads the panel and officials. Only
// mode "1" fills ONAY1/UNV1 and shows the second approver.
TEST_F(HolidayForm, NewRowShowsThePanelAndTheOfficialsOfTheApprovalMode) {
    for (const char* mode : {"1", "0", ""}) {
        approvalMode(mode);
        form->startNew(kayno);
        const bool two = QLatin1String(mode) == QLatin1String("1");
        EXPECT_EQ(form->panelLabel(QStringLiteral("ADSOY"))->text(), QStringLiteral("MEHMET YILMAZ"));
        EXPECT_EQ(form->panelLabel(QStringLiteral("ISADR"))->text(),
                  QStringLiteral("CUMHURİYET MAH. GÜL SOK./") + districtName());
        EXPECT_EQ(form->panelLabel(QStringLiteral("SNO"))->text(), QStringLiteral("5 / 2026"));
        EXPECT_EQ(form->panelLabel(QStringLiteral("ISTUR"))->text(), QStringLiteral("BAKKAL"));
        EXPECT_EQ(form->panelLabel(QStringLiteral("UNVANI"))->text(), QStringLiteral("YILMAZ BAKKALİYESİ"));
        EXPECT_EQ(text("ONAY"), QStringLiteral("AHMET BAŞKAN")) << mode;
        EXPECT_EQ(text("UNV"), QStringLiteral("Belediye Başkanı")) << mode;
        EXPECT_EQ(text("ONAY1"), two ? QStringLiteral("VELİ YARDIMCI") : QString()) << mode;
        EXPECT_EQ(text("UNV1"), two ? QStringLiteral("Başkan Yardımcısı") : QString()) << mode;
        // `isVisibleTo` is used because this test never shows the window, so `isVisible` would be
        // false in every mode.
        EXPECT_EQ(form->secondApprover()->isVisibleTo(form.get()), two) << mode;
        // Underscores, slashes and spaces are removed before the check, so a field that only shows
        // its input placeholders counts as empty.
        for (const char* empty : {"SNO", "TARIH", "MAKTAR", "TUTAR", "MAKNO"})
            EXPECT_TRUE(text(empty).remove(QRegularExpression(QStringLiteral("[_/ ]"))).isEmpty()) << empty;
    }
}

// The institution's titles may be longer than the row's 30 characters: they are cut to fit and
// the row is stored.
TEST_F(HolidayForm, LongTitlesAreCutToTheRowsColumns) {
    // Mode "1" loads both titles, so UNV and UNV1 are both cut.
    approvalMode("1");
    const QString longTitle = QStringLiteral("Belediye Başkanı Adına Başkan Yardımcısı Vekili");
    sql(QStringLiteral("UPDATE RTANIM SET UNV=?,UNV1=?"), {longTitle, longTitle});
    form->startNew(kayno);
    // The first 30 characters are "Belediye Başkanı Adına Başkan " and end in a space; `trimmed`
    // drops it, leaving 29 characters.
    EXPECT_EQ(text("UNV"), longTitle.left(30).trimmed());
    type("SNO", QStringLiteral("3"));
    ASSERT_EQ(form->saveStep(), Step::Saved);
    EXPECT_EQ(stored("UNV"), longTitle.left(30).trimmed());
    EXPECT_EQ(stored("UNV1"), longTitle.left(30).trimmed());
}

// The cases show which check stops first when several apply. An empty or 0 number under F5 gives
// one message, a missing holder another, and the save step alone without a number a third.
TEST_F(HolidayForm, SaveStepAndF5InTheirOrder) {
    struct Case {
        const char* name;
        int holder;          // the workplace licence's holder (999: none such)
        const char* sno;     // typed serial number
        bool f5;             // F5, otherwise the save step alone
        const char* message; // empty: saved
        bool open;           // the window is still open afterwards
    } cases[] = {
        {"F5 with an empty number", 101, "", true, "Dikkat! Ruhsat Sıra No Boş Geçilemez..", true},
        {"F5 with 0", 101, "0", true, "Dikkat! Ruhsat Sıra No Boş Geçilemez..", true},
        {"F5 without a holder", 999, "4", true, "DİKKAT! Mükellef Sicili Seçili Değil..", true},
        {"save step without a holder", 999, "", false, "DİKKAT! Mükellef Sicili Seçili Değil..", true},
        {"save step with an empty number", 101, "", false, "DİKKAT! Rusat Sıra Numarası Belirtilmelidir..",
         true},
        {"F5 saves and closes", 101, "4", true, "", false},
        // A company has no first name and surname: its licence is still one with a holder.
        {"F5 for a company's workplace", 103, "5", true, "", false},
    };
    // Each case sets the licence's holder, clears the messages and starts a fresh new row, so no
    // case sees another's typing.
    for (const Case& c : cases) {
        sql(QStringLiteral("UPDATE ISACMA SET TEKSICNO=? WHERE KAYNO=?"), {c.holder, kayno});
        messages.clear();
        form->startNew(kayno);
        // The window must be shown and active for `QTest::keyClick` to reach its F5 and F6
        // shortcuts.
        ASSERT_TRUE(showActive(form.get()));
        type("SNO", QLatin1String(c.sno));
        type("MAKNO", QStringLiteral("AB-12"));
        if (c.f5)
            QTest::keyClick(form.get(), Qt::Key_F5);
        else
            form->saveStep();
        EXPECT_EQ(messages.last(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(form->isVisible(), c.open) << c.name;
        // A non-empty expected message means the case stops.
        if (*c.message) {
            EXPECT_EQ(holidayCount(), 0) << c.name; // the stopping cases come first
        } else {
            // The two saving cases store different SNOs (4, then 5), so counting by SNO checks
            // each case's own row.
            EXPECT_EQ(
                scalar(QStringLiteral("SELECT COUNT(*) FROM TATIL WHERE SNO=?"), {std::atoi(c.sno)}).toInt(),
                1)
                << c.name;
        }
        // Each stopping case leaves the window open with its typing in place. F6 then closes it
        // without storing anything, so the next case again starts from an empty table.
        if (c.open) {
            // Everything typed is still there.
            EXPECT_EQ(text("SNO"), QLatin1String(c.sno)) << c.name;
            EXPECT_EQ(text("MAKNO"), QStringLiteral("AB-12")) << c.name;
            QTest::keyClick(form.get(), Qt::Key_F6);
            EXPECT_FALSE(form->isVisible()) << "F6 discards";
            EXPECT_EQ(holidayCount(), 0) << c.name;
        }
    }
}

// TNO 4 holds SNO 8 dated in 2026, and TNO 2 holds SNO 30 dated in 2025. Typing 0 leads the save
// to store 8+1=9, the highest 2026 number plus one, ignoring the 2025 row's 30. The new TNO is
// 4+1=5, and the missing date becomes the fixture clock's 2026-06-15.
TEST_F(HolidayForm, BeforeSaveRulesFillTheDateAndTheNumbers) {
    addHoliday(4, 8, QDate(2026, 2, 1));
    addHoliday(2, 30, QDate(2025, 2, 1));
    form->startNew(kayno);
    type("SNO", QStringLiteral("0"));
    ASSERT_EQ(form->saveStep(), Step::Saved);
    EXPECT_EQ(form->storedTNO(), 5);
    EXPECT_EQ(stored("SNO", 5), "9") << "the calendar year's next";
    EXPECT_EQ(scalar(QStringLiteral("SELECT TARIH FROM TATIL WHERE TNO=5")).toDate(), QDate(2026, 6, 15))
        << "today for a new row without a date";
    EXPECT_EQ(text("SNO"), QStringLiteral("9")) << "the stored numbers are on screen";

    // A changed row whose date was emptied is stored without a date.
    form->startChange(5, kayno);
    EXPECT_EQ(text("SNO"), QStringLiteral("9"));
    type("TARIH", QString());
    // Typed in the Turkish format, with "." grouping thousands and "," as the decimal mark, so it
    // is stored as 1250.5.
    type("TUTAR", QStringLiteral("1.250,50"));
    ASSERT_EQ(form->saveStep(), Step::Saved);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT TARIH FROM TATIL WHERE TNO=5")).isNull());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT TUTAR FROM TATIL WHERE TNO=5")).toDouble(), 1250.5);
    // Two rows from `addHoliday` plus the one saved; the change rewrote TNO 5 in place.
    EXPECT_EQ(holidayCount(), 3);
}

// The 2026 row has SNO 7 and the 2025 row 70, so the proposal is 7+1=8. In change mode the double
// click leaves the stored 7 alone.
TEST_F(HolidayForm, DoubleClickProposesTheCalendarYearsNextNumberInNewModeOnly) {
    addHoliday(1, 7, QDate(2026, 3, 1));
    addHoliday(2, 70, QDate(2025, 3, 1));
    form->startNew(kayno);
    type("SNO", QStringLiteral("55"));
    QTest::mouseDClick(form->field(QStringLiteral("SNO")), Qt::LeftButton);
    EXPECT_EQ(text("SNO"), QStringLiteral("8")) << "whatever was typed is replaced";
    form->startChange(1, kayno);
    QTest::mouseDClick(form->field(QStringLiteral("SNO")), Qt::LeftButton);
    EXPECT_EQ(text("SNO"), QStringLiteral("7"));
}

TEST_F(HolidayForm, ChangeModeForAMissingWorkplaceShowsAnEmptyPanelAndNeverSaves) {
    // Licence 4242 has no ISACMA row, so the panel has nothing to show and the save stops on the
    // missing holder.
    addHoliday(3, 2, QDate(2026, 3, 1), 4242);
    form->startChange(3, 4242);
    EXPECT_TRUE(form->panelLabel(QStringLiteral("ADSOY"))->text().isEmpty());
    EXPECT_EQ(text("SNO"), QStringLiteral("2"));
    type("MAKNO", QStringLiteral("X1"));
    EXPECT_EQ(form->saveStep(), Step::Stopped);
    EXPECT_EQ(messages.last(), QStringLiteral("DİKKAT! Mükellef Sicili Seçili Değil.."));
    EXPECT_TRUE(stored("MAKNO", 3).isEmpty());
}

TEST_F(HolidayForm, RecordNumberBeyondASmallColumnIsRefusedWithItsReason) {
    // `smallColumns` rebuilds TATIL with SMALLINT columns. Starting the generator at 40000 gives
    // the next licence a KAYNO above 32767, the SMALLINT maximum, so the message must name both
    // numbers.
    smallColumns();
    db::setGenerator(*connection, QStringLiteral("GEN_IKAYNO"), 40000);
    const int large = storeLicence(6, QStringLiteral("2026"));
    form->startNew(large);
    type("SNO", QStringLiteral("1"));
    EXPECT_EQ(form->saveStep(), Step::Stopped);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("(%1)").arg(large))) << messages.last().toStdString();
    EXPECT_TRUE(messages.last().contains(QStringLiteral("(32767)")));
    EXPECT_EQ(holidayCount(), 0);
}

TEST_F(HolidayForm, PrinterDialogFirstAndWhatEachDocumentLeaves) {
    approvalMode("0");
    // Cancelling the printer dialog neither saves nor prints, and the window stays.
    printerChosen = false;
    form->startNew(kayno);
    ASSERT_TRUE(showActive(form.get()));
    type("SNO", QStringLiteral("6"));
    // With the dialog cancelled, neither print action saves, shows a document or closes the
    // window.
    form->printCertificate();
    form->printApplication();
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(holidayCount(), 0);
    EXPECT_TRUE(form->isVisible());

    // The certificate saves, previews with the flag set, and leaves the window open; activation
    // after the preview leaves the saved row in place.
    printerChosen = true;
    // The certificate is laid out as "TQRTATIL2". The window's preview flag is already set while
    // the report is shown.
    form->printCertificate();
    EXPECT_EQ(printed, QStringList{QStringLiteral("TQRTATIL2")});
    EXPECT_TRUE(flagDuringPreview);
    EXPECT_TRUE(form->isVisible());
    // The left signature is the institution's second official whatever the approval mode.
    EXPECT_EQ(items[QStringLiteral("BASKAN1")], QStringLiteral("VELİ YARDIMCI"));
    EXPECT_EQ(items[QStringLiteral("UNV1")], QStringLiteral("Başkan Yardımcısı"));
    EXPECT_EQ(items[QStringLiteral("ONAY")], QStringLiteral("AHMET BAŞKAN"));
    EXPECT_EQ(items[QStringLiteral("SNO")], QStringLiteral("6"));
    EXPECT_EQ(items[QStringLiteral("KURUM")], QStringLiteral("ÖRNEKKÖY BELEDİYESİ"));
    EXPECT_TRUE(items[QStringLiteral("CUMLE")].startsWith(
        QStringLiteral("Yukarıda Fotoğrafı İlişik MEHMET YILMAZ'ın CUMHURİYET MAH. GÜL SOK./") +
        districtName() + QStringLiteral(" Adresindeki İşyeri BAKKAL Sanatını")));
    EXPECT_EQ(holidayCount(), 1);
    // Because the preview flag is still set, activation keeps the saved row on screen instead of
    // starting a new one.
    form->activate();
    EXPECT_EQ(text("SNO"), QStringLiteral("6"));
    EXPECT_EQ(form->rowState(), TFRMTATILBIL::RowState::Saved);
    // The row is in Saved state, so printing again rewrites it rather than appending.
    form->printCertificate();
    EXPECT_EQ(holidayCount(), 1) << "printing again stores no second row";

    // The application form saves what was typed since, previews and closes the window.
    type("MAKNO", QStringLiteral("Q-9"));
    // The application form ("TQRTATIL1") first stores the MAKNO typed after the certificate into
    // row 1, then closes the window.
    form->printApplication();
    EXPECT_EQ(printed.last(), QStringLiteral("TQRTATIL1"));
    // What the application form reads beyond the panel, and the class as "1".."3".
    EXPECT_EQ(items[QStringLiteral("TEL1")], QStringLiteral("0312 555 12 34"));
    EXPECT_EQ(items[QStringLiteral("TCKNO")], QStringLiteral("23456789012")) << "the responsible manager's";
    // The fixture stored SINIF='1' for this licence; the form shows it as "2".
    EXPECT_EQ(items[QStringLiteral("SINIF")], QStringLiteral("2"));
    // The address starts with the district name, then the neighbourhood and street, then APT,
    // "KAT: " with KAT and "D.NO: " with DNO, as set in the fixture.
    EXPECT_EQ(items[QStringLiteral("ADRES")],
              districtName() + QStringLiteral(" CUMHURİYET MAH. GÜL SOK. GÜL APT.KAT: 2D.NO: 5"));
    EXPECT_EQ(items[QStringLiteral("TNO")], QStringLiteral("1"));
    EXPECT_EQ(items[QStringLiteral("MAKNO")], QStringLiteral("Q-9"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->previewFlag()) << "closing clears the flag";
    EXPECT_EQ(stored("MAKNO"), QStringLiteral("Q-9"));
    EXPECT_EQ(form->storedTNO(), 1);
    EXPECT_EQ(holidayCount(), 1);
}

// Without the preview flag, activation after a save starts a fresh row (as the window does when
// it becomes active again); a row still being typed is never replaced.
TEST_F(HolidayForm, ActivationWithoutThePreviewFlag) {
    // Activation while a new row is still being typed keeps the typing. Only after a save, with no
    // preview flag, does it start a fresh Appended row with the officials reloaded and SNO empty.
    form->startNew(kayno);
    type("SNO", QStringLiteral("3"));
    form->activate();
    EXPECT_EQ(text("SNO"), QStringLiteral("3")) << "typing stays";
    ASSERT_EQ(form->saveStep(), Step::Saved);
    form->activate();
    EXPECT_EQ(form->rowState(), TFRMTATILBIL::RowState::Appended);
    EXPECT_TRUE(text("SNO").isEmpty());
    EXPECT_EQ(text("ONAY"), QStringLiteral("AHMET BAŞKAN"));
    EXPECT_EQ(holidayCount(), 1);
}

// The command menu carries F5, F6 and F7 with matching shortcuts, and the print menu has the
// application form before the certificate. The window has no close box, and both Escape and
// `close()` are refused, so VAZGEC is the way out shown here. It stores nothing, which leaves
// `storedTNO` empty.
TEST_F(HolidayForm, KeysMenuAndClosing) {
    QStringList entries;
    for (QAction* a : form->commandMenu()->actions())
        entries << a->text() + QLatin1Char('=') + a->shortcut().toString();
    EXPECT_EQ(entries, (QStringList{"F5 KAYIT=F5", "F6 VAZGEÇ=F6", "F7 YAZDIR=F7"}));
    QStringList print;
    for (QAction* a : form->printMenu()->actions())
        print << a->text();
    EXPECT_EQ(print, (QStringList{"Ruhsat Başvuru Formu", "Ruhsat"}));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    form->startNew(kayno);
    ASSERT_TRUE(showActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible()) << "no Escape";
    EXPECT_FALSE(form->close()) << "no close box";
    EXPECT_TRUE(form->isVisible());
    form->VAZGEC();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->storedTNO(), std::nullopt);
}

// The printer chosen in the dialog before the document is where the preview's "Yazdır" prints:
// the certificate lands in the file chosen there, and the clerk is not asked a second time.
TEST_F(HolidayTest, PreviewPrintsToThePrinterChosenBeforeTheDocument) {
    // This test builds the window on the plain HolidayTest fixture with no `showReport` hook, so
    // the real ReportPreview opens modally.
    const QString path = newFolder() + QStringLiteral("/tatil_ruhsati.pdf");
    int asked = 0;
    holiday::HolidayFormSteps steps;
    // Counts how often the printer is asked for, and answers with a choice that writes to `path`.
    steps.choosePrinter = [&](QWidget*) {
        ++asked;
        reports::engine::PrinterChoice file;
        file.outputFileName = path;
        return std::optional(file);
    };
    steps.calendarYear = [] { return kYear; };
    TFRMTATILBIL form(*context, steps);
    form.startNew(kayno);
    ASSERT_TRUE(showActive(&form));
    form.setFieldText(QStringLiteral("SNO"), QStringLiteral("6"));

    int previews = 0;
    // `printCertificate` blocks inside the preview's modal loop. The 5 ms timer keeps firing there
    // and finds the preview as the active modal widget.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<reports::engine::ReportPreview*>(QApplication::activeModalWidget());
        // The "printed" property marks a preview already handled, so each preview is printed and
        // counted once.
        if (!preview || preview->property("printed").toBool()) return;
        preview->setProperty("printed", true);
        ++previews;
        // Deferred to the next event-loop pass; it triggers the preview's "Yazdır" action, then
        // accepts the dialog, which lets `printCertificate` return.
        QTimer::singleShot(0, preview, [preview] {
            for (QAction* a : preview->findChildren<QAction*>())
                if (a->text() == QStringLiteral("Yazdır")) a->trigger();
            preview->accept();
        });
    });
    // Counts any print dialog that opens while printing; the preview must reuse the earlier
    // choice.
    PrintDialogWatch dialogs;
    poll.start();
    form.printCertificate();
    poll.stop();

    EXPECT_EQ(asked, 1);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(dialogs.opened(), 0) << "asked again for the printer";
    ASSERT_TRUE(QFileInfo::exists(path));
    // The PDF written through the chosen file printer must hold one page with the certificate's
    // words.
    const PdfText printed = readPdf(path);
    EXPECT_EQ(printed.pages, 1);
    EXPECT_TRUE(printed.contains(QStringLiteral("RUHSATI")));
    EXPECT_TRUE(printed.contains(QStringLiteral("MEHMET")));
}

} // namespace
} // namespace tests
