#pragma once

#include <ui/work_dialog.h>

class QButtonGroup;
class QLineEdit;
class QTableView;

namespace ui {
struct AppContext;
}

namespace registry {

class SicilRowsModel;
class TFRMSICBIL;

// "SİCİL ARAMA": finds a holder by one of five criteria and hands its number to the caller as
// the selected sicil number (result 1), or creates one through the sicil form.
class TFRMSICARA : public ui::WorkDialog {
    Q_OBJECT
public:
    TFRMSICARA(ui::AppContext& context, TFRMSICBIL& form, QWidget* parent = nullptr);

    void openStep();                  // at each showing
    void setCriterion(int criterion); // a choice of "Arama Kriteri"
    void search();                    // runs the search for the text in "Arama Bilgisi"
    void choose();                    // "F5-Seç"
    void createHolder();              // "F2-Kart Ekle"
    void exitWindow();                // "ESC-Çıkış"

    int criterion() const;
    QLineEdit* searchBox() const { return text_; }
    QTableView* grid() const { return grid_; }
    SicilRowsModel* rows() const { return model_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runStatement(const QString& sql, const QVariantList& params);
    bool searchWhileTyping() const;

    ui::AppContext& ctx_;
    TFRMSICBIL& form_;
    QButtonGroup* criteria_;
    QLineEdit* text_;
    QTableView* grid_;
    SicilRowsModel* model_;
};

} // namespace registry
