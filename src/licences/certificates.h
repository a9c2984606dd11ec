#pragma once

#include "depot.h"
#include "installation_variants.h"
#include "licence.h"
#include "person.h"

#include <reports/engine/layout.h>

#include <QImage>
#include <QList>

namespace licences {

// What a certificate prints, taken at the moment of printing.
struct CertificateInput {
    Licence licence;
    Person holder, partner, manager;
    QString address;        // the workplace address text
    QString category;       // RTUR.TUR of the licence's SNF
    QString typeName;       // ISTUR.ISTUR of the licence's ISKOD
    bool yearWrite = false; // "Yılı Yaz"
    QString institutionName;
    QString BASKAN;
    QString layoutKind; // institution's certificate layout kind TUR
    QString workingYear;
    QImage KENAR, LOGO;
    InstallationVariants variants;
    // Printed from the petrol-station window: its class and category boxes' texts, its depots in
    // DNO order, and on the manager certificate the holder statement's ADSOY, the kind "PETROL"
    // and the institution's explanation ACIK.
    bool petrol = false;
    QString classBox, categoryBox;
    QList<Depot> depots;
    QString institutionExplanation;
};

// Computed texts.
QString classText(const QString& SINIF);
QString sequenceLine(const CertificateInput& in);
QString dateAndNumberLine(const CertificateInput& in);
QString initialsLine(const CertificateInput& in, int n);
QString permitTitle(bool liveMusic);
QString permitSentence(const CertificateInput& in);
QString legalSentence(const QString& municipality);
// Petrol-station certificate: holder name by person type, class line, depot volume.
QString petrolHolderName(const Person& holder);
QString petrolClassLine(const CertificateInput& in);
QString depotVolume(const Depot& d);

// The layouts, filled for one licence.
reports::engine::Layout TQRRUHSAT(const CertificateInput& in);
reports::engine::Layout TQRRUHSAT2(const CertificateInput& in);
reports::engine::Layout TQRRUHSAT3(const CertificateInput& in);
reports::engine::Layout TQRMUDUR(const CertificateInput& in);
// The petrol-station certificate; its first eight depots are filled at every run of the report.
reports::engine::Layout TQRRUHSAT1(const CertificateInput& in);
reports::engine::Layout TQRIZIN(const CertificateInput& in);
// The licence certificate in the layout the institution's layout kind selects.
reports::engine::Layout licenceCertificate(const CertificateInput& in);

// The black meander frame of the entertainment permit, drawn for a box of the given size (mm).
QImage meanderFrame(double widthMm, double heightMm);

} // namespace licences
