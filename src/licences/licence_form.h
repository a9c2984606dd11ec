#pragma once

#include "licence_window.h"

namespace ui {
class ProvinceDistrict;
} // namespace ui

namespace licences {

// TFRMISACBIL: one general workplace licence, from the new record to its printed certificates.
class TFRMISACBIL : public LicenceWindow {
    Q_OBJECT
  public:
    TFRMISACBIL(ui::AppContext& context, LicenceFormSteps steps = {}, QWidget* parent = nullptr);

    // A new licence of `kind` ("1" general workplace).
    void openNew(const QString& kind = QStringLiteral("1")) { LicenceWindow::openNew(kind); }

    void setVariants(const InstallationVariants& v);

    // Commands.
    void printPermit(); // "İçkisiz Eğlence Yeri İzin Belgesi"

    // The one-line workplace address of the record on screen.
    QString addressText() override;

    QComboBox* districtBox() const { return district_; }

  protected:
    void loadOwnLists() override;
    void newOwnDefaults() override;
    void toScreen() override;
    void fromScreen() override;
    bool saveChecks() override;
    bool printChecks() override;
    void fillInput(CertificateInput& in) override;
    reports::engine::Layout certificate(const CertificateInput& in) override;

  private:
    void build();

    QComboBox* district_ = nullptr;
    ui::ProvinceDistrict* districts_ = nullptr;
    QWidget* apartmentFields_ = nullptr;
    QWidget* buildingField_ = nullptr;
};

} // namespace licences
