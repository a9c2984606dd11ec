#pragma once

#include <ui/work_dialog.h>

#include <QVariantList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableView;

namespace ui {
struct AppContext;
class DateEdit;
} // namespace ui

namespace security {

class MonitoringModel;

// TFRMIZLEM: the monitoring log that other programs sharing the database write (IZLEM, archive
// EIZLEM), filtered and listed.
class TFRMIZLEM : public ui::WorkDialog {
    Q_OBJECT
  public:
    explicit TFRMIZLEM(ui::AppContext& context, QWidget* parent = nullptr);
    ~TFRMIZLEM() override;

    // Rebuilds the statement from the filters and reopens the list.
    void SORGULA();
    // Fills the user and section choices from IZLEM and sets every choice to its first entry.
    void COMBODOLDUR();
    void YAZDIR(); // "F7- Yazdır"
    void CIKIS();  // "ESC-Çıkış"

    // The printer selection; the program shows the system's dialog.
    std::function<void()> printerSelection;

    // The statement and parameter values of the last rebuild.
    const QString& statementText() const { return statement_; }
    const QVariantList& statementValues() const { return values_; }
    int rowCount() const;
    QString cellText(int row, const QString& column) const;

    QComboBox* fileType() const { return fileType_; }
    ui::DateEdit* dateField() const { return date_; }
    QCheckBox* onward() const { return onward_; }
    QComboBox* user() const { return user_; }
    QComboBox* operation() const { return operation_; }
    QComboBox* section() const { return section_; }
    QLineEdit* text() const { return text_; }
    QComboBox* order() const { return order_; }
    QTableView* grid() const { return grid_; }
    QPlainTextEdit* description() const { return description_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void rebuild();

    ui::AppContext& ctx_;
    QComboBox* fileType_;
    ui::DateEdit* date_;
    QCheckBox* onward_;
    QComboBox* user_;
    QComboBox* operation_;
    QComboBox* section_;
    QLineEdit* text_;
    QComboBox* order_;
    QTableView* grid_;
    QPlainTextEdit* description_;
    MonitoringModel* model_;
    QString statement_;
    QVariantList values_;
    bool filling_ = false;
};

} // namespace security
