#pragma once

#include <ui/list_window.h>

class QButtonGroup;

namespace ui {
struct AppContext;
}

namespace registry {

class SicilRowsModel;
class TFRMSICARA;
class TFRMSICBIL;

// "KAYITLI SİCİL LİSTESİ": the register of holders, sorted and filtered, from which holders are
// added, changed, deleted, looked up and renumbered.
class TFRMSICLST : public ui::ListWindow {
    Q_OBJECT
public:
    TFRMSICLST(ui::AppContext& context, TFRMSICBIL& form, TFRMSICARA& search, QWidget* parent = nullptr);

    enum Order { BySicilNo = 0, ByNameSurname = 1, BySurnameName = 2 };
    enum Filter { All = 0, Person = 1, Company = 2, PublicBody = 3 };

    void activate() override { reread(); }
    void reread();                // reads the list with the current order and filter
    void setOrder(int order);     // "Sıralama"
    void setFilter(int filter);   // "Filtrele"
    void addHolder();             // "Sicil Ekle (F2)"
    void changeHolder();          // "Değiştir (F4)", double-click
    void deleteHolder();          // "Sil (F10)"
    void findHolder();            // "Ara (F3)"
    void changeNumber();          // "Sicil No Değiş"
    void exitWindow();            // "Çıkış(Esc)"

    int currentNumber() const;
    bool goTo(int number);
    SicilRowsModel* rows() const { return model_; }

    // The list statement for an order and a filter, with the filter's code as its parameter.
    static QString statement(int order, int filter);

private:
    ui::AppContext& ctx_;
    TFRMSICBIL& form_;
    TFRMSICARA& search_;
    QButtonGroup* order_;
    QButtonGroup* filter_;
    SicilRowsModel* model_;
};

} // namespace registry
