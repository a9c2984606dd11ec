#include "program_windows.h"

#include "main_window.h"
#include "maintenance_window.h"

#include <definitions/definition_windows.h>
#include <definitions/support_mail_window.h>
#include <licences/licence_form.h>
#include <licences/licence_store.h>
#include <licences/petrol_form.h>
#include <registry/sicil_windows.h>
#include <reports/licence_list.h>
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
    registry::SicilWindows sicil;
    definitions::DefinitionWindows definitions;
    TFRMDKONT fileCheck;
    definitions::TFRMMAIL supportMail;
    // The licence window and the list keep their check boxes, class box, status, search text
    // and "Arama" choice between openings; they are made at their first opening.
    std::unique_ptr<licences::TFRMISACBIL> licenceForm;
    std::unique_ptr<licences::TFRMISACBIL1> petrolForm;
    std::unique_ptr<reports::TFRMISACLST> licenceList;
    licences::LicenceFormSteps licenceSteps;
    reports::LicenceListSteps listSteps;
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
            if (!p.petrolForm)
                p.petrolForm =
                    std::make_unique<licences::TFRMISACBIL1>(p.context, p.licenceSteps, &p.mainWindow);
            form = p.petrolForm.get();
        } else if (kind == QLatin1String("1")) {
            if (!p.licenceForm)
                p.licenceForm =
                    std::make_unique<licences::TFRMISACBIL>(p.context, p.licenceSteps, &p.mainWindow);
            form = p.licenceForm.get();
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
    windows.add(ui::captions::kMaintenance, [&p] { p.fileCheck.exec(); });
    windows.add(ui::captions::kSupportMail, [&p] { p.supportMail.exec(); });
    windows.add(ui::captions::kLicences, [&p] {
        if (!p.licenceList)
            p.licenceList = std::make_unique<reports::TFRMISACLST>(p.context, p.listSteps, &p.mainWindow);
        p.licenceList->exec();
    });
    mainWindow.refreshCommands();
}

ProgramWindows::~ProgramWindows() = default;

} // namespace app
