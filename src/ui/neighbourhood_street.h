#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QComboBox;

namespace db {
class Connection;
}

namespace ui {

// The neighbourhood and street choice of the licence windows and lists: the neighbourhoods of the
// institution (MAHALLE with TUR 3) by name, and the streets of the chosen neighbourhood. Each entry
// carries its code, so that two streets of one name in different neighbourhoods stay apart. A
// list's pair starts with "TÜMÜ" (no restriction), its street box off until a neighbourhood is
// chosen.
class NeighbourhoodStreet : public QObject {
    Q_OBJECT
public:
    struct Statements {
        QString neighbourhoods; // selects the code and the name
        QString streets;        // selects the code and the name of the neighbourhood :MK
    };
    // Runs the street reading of a choice made on screen; the window passes its command boundary.
    using Guard = std::function<void(const std::function<void()>&)>;

    NeighbourhoodStreet(const db::Connection& c, QComboBox* neighbourhood, QComboBox* street, Statements statements,
                        bool withAll, Guard guard, QObject* parent = nullptr);

    // Reads the neighbourhoods and leaves nothing chosen ("TÜMÜ" in a list). Throws DbError.
    void load();
    // Chooses a neighbourhood and a street by their codes, reading the streets. Throws DbError.
    void setCodes(const QVariant& neighbourhood, const QVariant& street);

    std::optional<int> neighbourhood() const;
    std::optional<int> street() const;

Q_SIGNALS:
    // A choice on screen, after the streets were read for a new neighbourhood.
    void neighbourhoodChosen();
    void streetChosen();

private:
    void readStreets();

    const db::Connection& c_;
    QComboBox* neighbourhood_;
    QComboBox* street_;
    Statements statements_;
    bool withAll_;
    Guard guard_;
    bool filling_ = false;
};

} // namespace ui
