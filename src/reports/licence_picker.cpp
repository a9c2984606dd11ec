#include "licence_picker.h"

#include "field_query_model.h"
#include "licence_list.h"

#include <db/connection.h>
#include <db/statements.h>
#include <ui/app_context.h>
#include <ui/paged_choice_box.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace reports {

namespace {

// The picker's grid: number, date, workplace name, holder, type.
const FieldColumn kPickerColumns[] = {
    {.header = "Ruh.No", .field = "SNO"},
    {.header = "R.Tarihi", .field = "VERTAR", .date = true},
    {.header = "İşyeri Ünvanı (Adı)",
     .compute = [](const FieldQueryModel& m, int row) -> QVariant {
         return m.field(row, QStringLiteral("UNVANI")).toString().left(40);
     }},
    {.header = "Adı Ve Soyadı",
     .compute = [](const FieldQueryModel& m, int row) -> QVariant {
         return m.field(row, QStringLiteral("ADSOY")).toString().left(50);
     }},
    {.header = "İşyeri Türü", .field = "ISTUR"},
};

// The holder box's statements: the office's list of the holders with a licence, and the names that
// begin with a typed text in the same order. `planned`: the database has the index of the full
// name, which is walked in its order (left alone, the engine bounds a typed text by a range of
// that index and sorts all the names in it: seconds for one letter in a large register).
ui::PagedChoiceBox::Source holderNames(bool planned) {
    return {QStringLiteral(
                "SELECT ADI||' '||SOYADI ADSOY FROM SICIL WHERE TEKSICNO IN(SELECT TEKSICNO FROM ISACMA) "
                "ORDER BY ADSOY "),
            QStringLiteral("SELECT ADI||' '||SOYADI ADSOY FROM SICIL WHERE ADI||' '||SOYADI STARTING WITH %1 "
                           "AND TEKSICNO IN(SELECT TEKSICNO FROM ISACMA)") +
                (planned ? QStringLiteral(" PLAN (SICIL ORDER IX_SICIL_ADI_SOYADI_TEXT)") : QString()) +
                QStringLiteral(" ORDER BY ADSOY"),
            QStringLiteral(
                "SELECT FIRST 1 1 FROM SICIL WHERE ADI||' '||SOYADI=:T AND TEKSICNO IN(SELECT TEKSICNO "
                "FROM ISACMA)")};
}

} // namespace

TFRMISACLST1::TFRMISACLST1(ui::AppContext& context, QWidget* parent)
    : ListWindow(context.messages, new FieldTableModel(kPickerColumns), parent), ctx_(context),
      model_(static_cast<FieldQueryModel*>(grid()->model())) {
    setWindowTitle(QStringLiteral("İŞ AÇMA LİSTESİ"));
    resize(900, 560);
    auto* filters = new QHBoxLayout;
    holder_ = new ui::PagedChoiceBox(context.connection, holderNames(false), QStringLiteral("TÜMÜ"), this);
    type_ = new QComboBox(this);
    year_ = new QComboBox(this);
    filters->addWidget(new QLabel(QStringLiteral("Adı Soyadı"), this));
    filters->addWidget(holder_, 2);
    filters->addWidget(new QLabel(QStringLiteral(" İşyeri Türü"), this));
    filters->addWidget(type_, 2);
    filters->addWidget(new QLabel(QStringLiteral("Yılı"), this));
    filters->addWidget(year_, 1);
    filterArea()->addLayout(filters);
    const int widths[] = {60, 80, 260, 220};
    for (int column = 0; column < 4; ++column)
        grid()->setColumnWidth(column, widths[column]);
    commandBar()->addStretch();
    barCommand(QStringLiteral("Seç F5"), Qt::Key_F5, [this] { SEC(); });
    barCommand(QStringLiteral("Çıkış(Esc)"), Qt::Key_Escape, [this] { CIKIS(); });
    setRowCommand([this] { SEC(); });
    const auto requery = [this] {
        if (!filling_) runCommand([this] { SORGULA(); });
    };
    connect(holder_, &ui::PagedChoiceBox::choiceChanged, this, requery);
    connect(year_, &QComboBox::currentIndexChanged, this, requery);
    connect(type_, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_) return;
        runCommand([this] {
            GK_ = chosenCode(ctx_, QStringLiteral("SELECT ISKOD FROM ISTUR\nWHERE ISTUR=:T"), type_);
            SORGULA();
        });
    });
}

TFRMISACLST1::~TFRMISACLST1() = default;

std::optional<int> TFRMISACLST1::pick() {
    exec();
    return chosen_;
}

void TFRMISACLST1::activate() {
    if (ctx_.connection.inTransaction()) ctx_.connection.commit();
    chosen_.reset();
    filling_ = true;
    holder_->setSource(holderNames(hasIndexes(ctx_, {QStringLiteral("IX_SICIL_ADI_SOYADI_TEXT")})));
    holder_->refill();
    fillWithAll(type_, ctx_, QStringLiteral("SELECT ISTUR FROM ISTUR ORDER BY ISTUR"));
    fillWithYears(year_, ctx_);
    if (year_->count() > 1) year_->setCurrentIndex(1);
    GK_.reset();
    filling_ = false;
    SORGULA();
}

void TFRMISACLST1::SORGULA() {
    statement_ = licencePickerQuery(holder_->chosenText(), GK_, chosenText(year_));
    showRows(db::gridQuery(ctx_.connection, statement_.text, statement_.values));
}

// An empty list is still a choice: of no licence, 0, for which the holiday licence window opens
// with an empty panel and refuses to save.
void TFRMISACLST1::SEC() {
    const int row = currentRow();
    chosen_ = row < 0 ? 0 : model_->field(row, QStringLiteral("KAYNO")).toInt();
    ctx_.handOff.currentLicence = *chosen_;
    closeWith(1);
}

void TFRMISACLST1::CIKIS() {
    chosen_.reset();
    closeWith(0);
}

} // namespace reports
