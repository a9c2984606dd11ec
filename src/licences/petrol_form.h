#pragma once

#include "licence_window.h"

namespace licences {

class DepotGrid;
struct Depot;

// TFRMISACBIL1: one petrol-station licence (ISACMA with TUR "2") with its fuel depots (DEPO), from
// the new record to the petrol-station and responsible-manager certificates.
class TFRMISACBIL1 : public LicenceWindow {
    Q_OBJECT
  public:
    TFRMISACBIL1(ui::AppContext& context, LicenceFormSteps steps = {}, QWidget* parent = nullptr);

    // A new petrol-station licence: its record number is taken now and used up even when the
    // licence is never saved.
    void openNew(const QString& kind = QStringLiteral("2")) { LicenceWindow::openNew(kind); }

    // The address of the petrol station as its certificates print it.
    QString addressText() override;

    DepotGrid* depots() const { return depots_; }

  protected:
    void loadOwnLists() override;
    void newOwnDefaults() override;
    void changeOwnSteps() override;
    void fromScreen() override;
    bool saveChecks() override;
    bool readyToStore() override;
    void afterStore() override;
    void fillInput(CertificateInput& in) override;
    reports::engine::Layout certificate(const CertificateInput& in) override;

  private:
    void build();
    // Stores one depot row of a stored licence; false after the clerk's message.
    bool storeDepotRow(Depot& d);
    bool storeDepotRows(QList<Depot>& depots);
    bool refuseDepot(const QString& text);

    DepotGrid* depots_ = nullptr;
};

} // namespace licences
