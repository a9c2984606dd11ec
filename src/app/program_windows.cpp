#include "program_windows.h"

#include "main_window.h"
#include "maintenance_window.h"

#include <definitions/definition_windows.h>
#include <definitions/support_mail_window.h>
#include <holiday/holiday_form.h>
#include <holiday/holiday_list.h>
#include <holiday/holiday_report.h>
#include <licences/licence_form.h>
#include <licences/licence_store.h>
#include <licences/petrol_form.h>
#include <registry/sicil_windows.h>
#include <reports/licence_list.h>
#include <reports/licence_picker.h>
#include <reports/licence_report.h>
#include <reports/licence_summary.h>
#include <security/main_window_commands.h>
#include <ui/app_context.h>
#include <ui/window_registry.h>

namespace app {

struct ProgramWindows::Parts {
    Parts(ui::AppContext& context, TFRMMENU& mainWindow)
        : context(context), mainWindow(mainWindow), sicil(context, &mainWindow),
          definitions(context, &mainWindow), fileCheck(context, &mainWindow),
          supportMail(context, &mainWindow) {}

    ui::AppContext& context;
    TFRMMENU& mainWindow;
    // The window kept in `window`, made at its first opening over the main window.
    template <class Window, class... Steps> Window& once(std::unique_ptr<Window>& window, Steps&... steps) {
        if (!window) window = std::make_unique<Window>(context, steps..., &mainWindow);
        return *window;
    }
    registry::SicilWindows sicil;
    definitions::DefinitionWindows definitions;
    TFRMDKONT fileCheck;
    definitions::TFRMMAIL supportMail;
    // The licence window and the list keep their check boxes, class box, status, search text
    // and "Arama" choice between openings; they are made at their first opening.
    std::unique_ptr<licences::TFRMISACBIL> licenceForm;
    std::unique_ptr<licences::TFRMISACBIL1> petrolForm;
    std::unique_ptr<reports::TFRMISACLST> licenceList;
    // The licence report keeps its sort, month, date range, status and name between openings.
    std::unique_ptr<reports::TFRMISACRAP> licenceReport;
    std::unique_ptr<reports::TFRMISACICM> licenceSummary;
    licences::LicenceFormSteps licenceSteps;
    reports::LicenceListSteps listSteps;
    // The holiday licence window, made at its first opening.
    std::unique_ptr<holiday::TFRMTATILBIL> holidayForm;
    holiday::HolidayFormSteps holidaySteps;
    holiday::TFRMTATILBIL& holiday() { return once(holidayForm, holidaySteps); }
    // The holiday licence list and report keep their choices between openings; the licence
    // picker chooses the licence of a new holiday licence.
    std::unique_ptr<holiday::TFRMTATILLST> holidayList;
    std::unique_ptr<holiday::TFRMTATILRAP> holidayReport;
    std::unique_ptr<reports::TFRMISACLST1> licencePicker;
    holiday::HolidayListSteps holidayListSteps;
};

ProgramWindows::ProgramWindows(ui::AppContext& context, TFRMMENU& mainWindow)
    : parts_(std::make_unique<Parts>(context, mainWindow)) {
    Parts& p = *parts_;
    ui::WindowRegistry& windows = mainWindow.windows();
    security::registerWindows(windows, context, &mainWindow);
    p.sicil.registerWindows(windows);
    p.definitions.registerWindows(
        windows, [&mainWindow](const QString& year) { mainWindow.afterGeneralDefinitions(year); });

    // The licence windows choose holders through the sicil search and workplace types through
    // the type window's second instance.
    p.licenceSteps.pickPerson = [&p] { return p.sicil.pickSicil(); };
    p.licenceSteps.pickType = [&p] { return p.definitions.pickType(); };
    p.licenceSteps.addActivity = [&p] { return p.definitions.addActivity(); };
    p.listSteps.pickSicil = [&p] { return p.sicil.pickSicil(); };
    p.listSteps.openLicence = [&p](const QString& kind, int kayno) -> std::optional<int> {
        licences::LicenceWindow* form = nullptr;
        if (kind == QLatin1String("2")) {
            form = &p.once(p.petrolForm, p.licenceSteps);
        } else if (kind == QLatin1String("1")) {
            form = &p.once(p.licenceForm, p.licenceSteps);
        } else {
            return std::nullopt;
        }
        if (kayno > 0)
            form->openChange(kayno);
        else
            form->openNew(kind);
        if (form->exec() != 1) return std::nullopt;
        return form->record().KAYNO();
    };
    p.listSteps.deleteLicence = [&p](int kayno) -> std::optional<QString> {
        switch (licences::deleteLicence(p.context.connection, kayno)) {
        case licences::DeleteOutcome::Deleted:
            return std::nullopt;
        case licences::DeleteOutcome::Gone:
            return QStringLiteral(
                "DİKKAT! Ruhsat kaydı bulunamadı: başka bir iş istasyonunda silinmiş olabilir.");
        case licences::DeleteOutcome::HasHolidayLicences:
            return QStringLiteral(
                "DİKKAT! Bu ruhsata bağlı Tatil Günleri Çalışma Ruhsatı var. Önce onları silin; "
                "ruhsat silinmedi.");
        }
        return std::nullopt;
    };
    // Holiday licences are numbered per calendar year: the year of the date at sign-in, which
    // follows the start within moments.
    p.holidaySteps.calendarYear = [year = context.now().date().year()] { return year; };
    p.listSteps.holidayLicence = [&p](int kayno) { p.holiday().openNew(kayno); };
    p.holidayListSteps.pickLicence = [&p] { return p.once(p.licencePicker).pick(); };
    p.holidayListSteps.addHoliday = [&p](int kayno) { return p.holiday().openNew(kayno); };
    p.holidayListSteps.changeHoliday = [&p](int tno, int kayno) {
        return p.holiday().openChange(tno, kayno);
    };
    windows.add(ui::captions::kHolidayLicences, [&p] { p.once(p.holidayList, p.holidayListSteps).exec(); });
    windows.add(ui::captions::kHolidayReport, [&p] { p.once(p.holidayReport).exec(); });
    windows.add(ui::captions::kMaintenance, [&p] { p.fileCheck.exec(); });
    windows.add(ui::captions::kSupportMail, [&p] { p.supportMail.exec(); });
    windows.add(ui::captions::kLicences, [&p] { p.once(p.licenceList, p.listSteps).exec(); });
    // Leaving the licence report runs the main window's first activation again (the schema check
    // and, with sign-in on, a new sign-in).
    windows.add(ui::captions::kLicenceReport, [&p] {
        reports::TFRMISACRAP& report = p.once(p.licenceReport);
        p.mainWindow.rearmFirstActivation();
        report.exec();
    });
    windows.add(ui::captions::kLicenceSummary, [&p] { p.once(p.licenceSummary).exec(); });
    mainWindow.refreshCommands();
}

ProgramWindows::~ProgramWindows() = default;

} // namespace app
