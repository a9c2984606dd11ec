#pragma once

#include <QString>
#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

class QAction;

namespace ui {

struct AppContext;

// The four rights of a form key, each "E", "H" or empty.
struct Rights {
    QString G; // entry
    QString K; // record (add)
    QString D; // change
    QString S; // delete
    static bool granted(const QString& right) { return right == QLatin1String("E"); }
};

// The signed-in user's rights lookup (the main window's GRDUSER): 35 rows of key text and four
// rights, written from row 0 on at each sign-in. Keys beyond the 35th row are never found.
class RightsTable {
public:
    static constexpr int kRows = 35;
    struct Row {
        QString key;
        Rights rights;
    };
    void setRow(int row, const QString& key, const Rights& rights);
    // Empties every row, so that a new sign-in keeps nothing of the previous user's rights.
    void clear() { rows_ = {}; }
    const Row& row(int i) const { return rows_.at(i); }
    // HAKBUL: the rights of the first row whose key equals `key`; empty rights when none.
    Rights HAKBUL(const QString& key) const;

private:
    std::array<Row, kRows> rows_{};
};

// The rule every governed window's HAKVER follows: without sign-in (UDUR not "1"), or before
// anybody signed in, nothing is looked up and the window keeps its commands enabled (nullopt). Otherwise the key's rights
// become the last lookup result and are returned.
std::optional<Rights> HAKVER(AppContext& context, int formKey);

// Which of a form key's rights a command needs.
enum class Right { Entry, Add, Change, Delete };
// Whether the looked-up rights allow a command; no lookup (nullopt) allows everything.
bool allows(const std::optional<Rights>& rights, Right right);
// HAKVER for a window's commands: each action is enabled when the rights of `formKey` allow it,
// so that its key, its button and its menu entries follow. Returns the lookup's result.
std::optional<Rights> governCommands(AppContext& context, int formKey,
                                     std::initializer_list<std::pair<QAction*, Right>> commands);

} // namespace ui
