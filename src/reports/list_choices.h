#pragma once

#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace ui {
struct AppContext;
class FilterGrid;
class NeighbourhoodStreet;
} // namespace ui

namespace reports {

// The sort box of the licence lists: "Ruhsat No", "İşyeri Türü", "Adı,Soyadı", "Mahalle" and,
// `byTitle`, "İşyeri Ünvanı"; the list's sort order is the index.
QComboBox* licenceSortBox(QWidget* parent, bool byTitle = true);
// The licence state box: "Tümü", "Açık", "Kapalı".
QComboBox* licenceStatusBox(QWidget* parent);
// The state chosen in that box as the licence holds it: "A", "K", or empty for all.
QString chosenStatus(const QComboBox* box);
// The text chosen in a box that starts with "TÜMÜ"; empty for "TÜMÜ" or no choice.
QString chosenText(const QComboBox* box);
// The code of the name chosen in such a box, read by `sql` with the name bound: nothing for "TÜMÜ"
// or no choice, -1 when the name is no longer there (the list then shows nothing).
std::optional<int> chosenCode(const ui::AppContext& context, const QString& sql, const QComboBox* box);

// The choices the licence list and the holiday licence lists share, placed on a filter grid:
// "Sıralama", "Durumu" and "Yılı" on the first row, " Mahallesi" and " Caddesi" on the second,
// "Arama" ("Adı Soyadı" or "Ünvanı") and the search text over `searchSpan` columns on the third.
// The places are the lists' pair (listPlaces); the neighbourhood and year boxes are filled by the
// window.
struct ListChoices {
    using Guard = std::function<void(const std::function<void()>&)>;
    // `guard` runs the street reading of a choice made on screen.
    ListChoices(const ui::AppContext& context, ui::FilterGrid* grid, QWidget* owner, int searchSpan,
                Guard guard);

    // Runs `chosen` on a choice in any of the boxes and on Enter in the search text, from now on.
    void onChosen(QObject* receiver, const std::function<void()>& chosen) const;

    // "Arama" searches the holder's name (else the workplace's title).
    bool searchByName() const;

    ui::FilterGrid* grid;
    QComboBox* sort;
    QComboBox* status;
    QComboBox* neighbourhood;
    QComboBox* street;
    QComboBox* year;
    QComboBox* searchBy;
    QLineEdit* search;
    QLabel* yearLabel;
    ui::NeighbourhoodStreet* places;
};

} // namespace reports
