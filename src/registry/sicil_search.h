#pragma once

#include <ui/list_window.h>

#include <optional>

class QButtonGroup;
class QLineEdit;

namespace ui {
struct AppContext;
}

namespace registry {

class SicilRowsModel;
class TFRMSICBIL;

// "SİCİL ARAMA": finds a holder by one of five criteria and hands its number to the caller as
// the selected sicil number (result 1), or creates one through the sicil form.
class TFRMSICARA : public ui::ListWindow {
    Q_OBJECT
public:
    TFRMSICARA(ui::AppContext& context, TFRMSICBIL& form, QWidget* parent = nullptr);

    void activate() override { openStep(); }
    void openStep();                  // at each showing
    void setCriterion(int criterion); // a choice of "Arama Kriteri"
    void search();                    // runs the search for the text in "Arama Bilgisi"
    void choose();                    // "F5-Seç"
    void createHolder();              // "F2-Kart Ekle"
    void exitWindow();                // "ESC-Çıkış"

    // Opens the search modally: the chosen holder's number, or nothing.
    std::optional<int> pick();
    // The number chosen in the last showing; nothing until a holder is chosen.
    std::optional<int> chosen() const { return chosen_; }

    int criterion() const;
    QLineEdit* searchBox() const { return text_; }
    SicilRowsModel* rows() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runStatement(const QString& sql, const QVariantList& params);
    bool searchWhileTyping() const;

    ui::AppContext& ctx_;
    TFRMSICBIL& form_;
    QButtonGroup* criteria_;
    QLineEdit* text_;
    SicilRowsModel* model_;
    std::optional<int> chosen_;
};

} // namespace registry
