#pragma once

#include "licence_list_statement.h"
#include "list_choices.h"

#include <ui/list_window.h>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace db {
class Connection;
}
namespace ui {
struct AppContext;
class NeighbourhoodStreet;
} // namespace ui

namespace reports {

class LicenceListModel;

// What the licence list opens in other subsystems; the program wires them.
struct LicenceListSteps {
    // Opens a licence window of `kind` ("1" general workplace, "2" petrol station) in new mode
    // (kayno 0) or change mode; the saved licence's KAYNO, or nothing when it was not saved.
    std::function<std::optional<int>(const QString& kind, int kayno)> openLicence;
    // The sicil search: the chosen sicil number, or nothing.
    std::function<std::optional<int>()> pickSicil;
    // A new holiday working licence for the licence `kayno`; the context-menu entry appears only
    // when this is set.
    std::function<void(int kayno)> holidayLicence;
    // Deletes the licence `kayno` with what belongs to it, in the licence subsystem's store; the
    // message for the clerk when it was refused or already gone, nothing when it was deleted.
    std::function<std::optional<QString>(int kayno)> deleteLicence;
};

// TFRMISACLST: "İŞ AÇMA LİSTESİ", the clerk's working list of licences.
class TFRMISACLST : public ui::ListWindow {
    Q_OBJECT
  public:
    TFRMISACLST(ui::AppContext& context, LicenceListSteps steps = {}, QWidget* parent = nullptr);
    ~TFRMISACLST() override;

    // Activation: commit an open transaction, reset the sort and the choice boxes, query.
    void activate() override;
    // Rebuilds the statement from the filters and queries again.
    void SORGULA();

    void EKLE();           // "Ekle (F2)": the add menu
    void addGeneral();     // "Genel İşyeri"
    void addPetrol();      // "Petrol İşletmesi"
    void DEGISTIR();       // "Değiştir (F4)"
    void SIL();            // "Sil (F10)"
    void sicilSearch();    // F3
    void holidayLicence(); // "Tatil Günleri Çalışma Ruhsatı"
    void CIKIS();          // "Çıkış(Esc)"

    LicenceListFilter filter() const;
    const Statement& statement() const { return statement_; }
    // Puts the cursor on the row of `kayno`; false when the list does not hold it.
    bool locate(int kayno);
    int currentKAYNO() const;

    LicenceListModel* model() const { return model_; }
    QComboBox* sortBox() const { return choices_.sort; }
    QComboBox* statusBox() const { return choices_.status; }
    QComboBox* neighbourhoodBox() const { return choices_.neighbourhood; }
    QComboBox* streetBox() const { return choices_.street; }
    QComboBox* typeBox() const { return type_; }
    QComboBox* yearBox() const { return choices_.year; }
    QComboBox* searchByBox() const { return choices_.searchBy; }
    QLineEdit* searchText() const { return choices_.search; }
    QMenu* addMenu() const { return addMenu_; }
    QMenu* gridMenu() const { return gridMenu_; }

  private:
    void fillChoices();
    void typeChosen();
    void open(const QString& kind, int kayno);

    ui::AppContext& ctx_;
    LicenceListSteps steps_;
    LicenceListModel* model_;
    ListChoices choices_;
    Statement statement_;
    std::optional<int> GK_;
    bool filling_ = false;
    bool planned_ = false; // the database has licenceListPlanIndexes()
    bool walked_ = false;  // and licenceListWalkIndexes()

    QComboBox* type_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QMenu* addMenu_ = nullptr;
    QMenu* gridMenu_ = nullptr;
};

// Fills a choice box with "TÜMÜ" and the first column of a statement's rows.
void fillWithAll(QComboBox* box, const ui::AppContext& context, const QString& sql,
                 const QVariantList& params = {});

// Fills a choice box with "TÜMÜ" and the years that occur in ISACMA.YIL, newest first; licences
// without a year add one empty item at the end. The same list as
// "SELECT DISTINCT YIL FROM ISACMA ORDER BY YIL DESC", through the (YIL, SNO) indexes without
// reading every licence; with that statement itself in a database without those indexes.
void fillWithYears(QComboBox* box, const ui::AppContext& context);
// The years of that box, newest first; an empty (null) text last for licences without a year.
QStringList licenceYears(const ui::AppContext& context);

// The codes a walk of the list needs, read now (the list reads them just before each query); for
// the holder walk whether the kept holder numbers are there.
ListWalkCodes readListWalkCodes(const ui::AppContext& context, ListWalk walk);

// The neighbourhood and street pair of the lists: "TÜMÜ" and the institution's neighbourhoods,
// then the streets of the chosen one (`institutionStreets`: only the institution's streets, TUR 3);
// `guard` runs the street reading of a choice made on screen.
ui::NeighbourhoodStreet* listPlaces(const ui::AppContext& context, QComboBox* neighbourhood,
                                    QComboBox* street,
                                    std::function<void(const std::function<void()>&)> guard, QObject* parent,
                                    bool institutionStreets = false);

// Whether every index named is on the database and active.
bool hasIndexes(const db::Connection& connection, const QStringList& names);
bool hasIndexes(const ui::AppContext& context, const QStringList& names);

} // namespace reports
