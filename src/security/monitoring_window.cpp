/*
 * Lists monitoring-log lines under a set of filters. Filter changes go through rebuild, which runs
 * SORGULA unless COMBODOLDUR is refilling the choices. SORGULA composes the conditions and
 * ordering, picks the active or archive table, reloads the model and lays out the columns. On show
 * the choices are filled before the first query. Choosing a row shows its hidden ACIK text under
 * the grid.
 */
#include "monitoring_window.h"

#include "monitoring_model.h"

#include <db/statements.h>
#include <reports/engine/printer_choice.h>
#include <ui/app_context.h>
#include <ui/date_edit.h>
#include <ui/field_check.h>
#include <ui/list_grid.h>
#include <ui/messages.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace security {

namespace {
// First entry of the user, operation and section choices; index 0 sets no condition on that
// column.
const QString kAll = QStringLiteral("TÜMÜ");

// Clearing and adding emit currentIndexChanged; the caller's filling_ flag keeps these from
// starting a query.
void fillChoice(QComboBox* box, const QStringList& entries) {
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(0);
}
} // namespace

TFRMIZLEM::TFRMIZLEM(ui::AppContext& context, QWidget* parent)
    : ui::WorkDialog(context.messages, parent), ctx_(context), fileType_(new QComboBox(this)),
      date_(new ui::DateEdit(this)), onward_(new QCheckBox(QStringLiteral("Devam"), this)),
      user_(new QComboBox(this)), operation_(new QComboBox(this)), section_(new QComboBox(this)),
      text_(new QLineEdit(this)), order_(new QComboBox(this)), grid_(new QTableView(this)),
      description_(new QPlainTextEdit(this)), model_(new MonitoringModel(this)) {
    setObjectName(QStringLiteral("TFRMIZLEM"));
    setWindowTitle(QStringLiteral("KULLANICI  İZLEME"));
    resize(960, 640);

    fileType_->addItems({QStringLiteral("Aktif Kayıtlar"), QStringLiteral("Arşiv Kayıtları")});
    operation_->addItems(
        {kAll, QStringLiteral("Yeni kayıt"), QStringLiteral("Değişiklik"), QStringLiteral("Silme")});
    order_->addItems({QStringLiteral("Tarih"), QStringLiteral("Kullanıcı"), QStringLiteral("Kayıt No")});
    // Starts on the context's current day, so the first list holds only that day's lines.
    date_->setDate(ctx_.now().date());
    date_->installEventFilter(this);

    auto* filters = new QGroupBox(QStringLiteral("Filtre Özellikleri"), this);
    auto* g = new QGridLayout(filters);
    auto* filterButton = new QPushButton(QStringLiteral("Listele"), filters);
    filterButton->setAutoDefault(false);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(date_);
    dateRow->addWidget(onward_);
    g->addWidget(new QLabel(QStringLiteral(" Dosya Türü"), filters), 0, 0);
    g->addWidget(fileType_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral(" Tarih"), filters), 0, 2);
    g->addLayout(dateRow, 0, 3);
    g->addWidget(new QLabel(QStringLiteral(" Kullanıcı"), filters), 0, 4);
    g->addWidget(user_, 0, 5);
    g->addWidget(new QLabel(QStringLiteral(" İşlem Türü"), filters), 1, 0);
    g->addWidget(operation_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral(" Program Böl."), filters), 1, 2);
    g->addWidget(section_, 1, 3);
    g->addWidget(new QLabel(QStringLiteral(" Açıklama"), filters), 1, 4);
    g->addWidget(text_, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Sıralama"), filters), 2, 0);
    g->addWidget(order_, 2, 1);
    g->addWidget(filterButton, 2, 5, Qt::AlignRight);

    auto* listBox = new QGroupBox(QStringLiteral("KULLANICI İŞLEM LİSTESİ"), this);
    auto* listColumn = new QVBoxLayout(listBox);
    grid_->setModel(model_);
    ui::setUpListGrid(grid_);
    description_->setReadOnly(true);
    description_->setMaximumHeight(70);
    listColumn->addWidget(grid_, 1);
    listColumn->addWidget(description_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(
        commandButton(QStringLiteral("F7- Yazdır"), QKeySequence(Qt::Key_F7), [this] { YAZDIR(); }));
    buttons->addWidget(
        commandButton(QStringLiteral("ESC-Çıkış"), QKeySequence(Qt::Key_Escape), [this] { CIKIS(); }));
    auto* column = new QVBoxLayout(this);
    column->addWidget(filters);
    column->addWidget(listBox, 1);
    column->addLayout(buttons);

    // Choices, text and the checkbox re-query at once. An edited date is picked up on Enter, on
    // Listele or on any other filter change, so a half-typed date raises no error.
    for (QComboBox* box : {order_, fileType_, user_, operation_, section_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { rebuild(); });
    connect(text_, &QLineEdit::textChanged, this, [this] { rebuild(); });
    connect(onward_, &QCheckBox::clicked, this, [this] { rebuild(); });
    connect(date_, &QLineEdit::returnPressed, this, [this] { rebuild(); });
    connect(filterButton, &QPushButton::clicked, this, [this] { rebuild(); });
    // ACIK is read from the record because its column is hidden in the grid.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                description_->setPlainText(
                    current.isValid() ? model_->record(current.row()).value(QStringLiteral("ACIK")).toString()
                                      : QString());
            });

    printerSelection = [this] { reports::engine::choosePrinter(this); };
}

TFRMIZLEM::~TFRMIZLEM() = default;

void TFRMIZLEM::showEvent(QShowEvent* event) {
    ui::WorkDialog::showEvent(event);
    // Choices first: SORGULA reads their current indices.
    runCommand([this] {
        COMBODOLDUR();
        SORGULA();
    });
}

bool TFRMIZLEM::eventFilter(QObject* watched, QEvent* event) {
    // A double-click blanks the date, which drops the date condition; returning true keeps the
    // event from the field itself.
    if (watched == date_ && event->type() == QEvent::MouseButtonDblClick) {
        date_->clearDate();
        return true;
    }
    return ui::WorkDialog::eventFilter(watched, event);
}

void TFRMIZLEM::rebuild() {
    // Skipped while COMBODOLDUR fills the choices, which would otherwise query on every reset.
    if (!filling_) runCommand([this] { SORGULA(); });
}

void TFRMIZLEM::COMBODOLDUR() {
    // The guard object clears filling_ on every exit from this function, including one by an
    // exception, so later filter changes are not left ignored.
    filling_ = true;
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{filling_};
    const auto distinct = [this](const QString& sql) {
        QStringList values{kAll};
        QSqlQuery q = db::run(ctx_.connection, sql);
        while (q.next())
            values << q.value(0).toString();
        return values;
    };
    // The choices always come from the active lines, also when the archive is listed.
    fillChoice(user_, distinct(QStringLiteral("SELECT DISTINCT USR FROM IZLEM ORDER BY USR")));
    fillChoice(section_, distinct(QStringLiteral("SELECT DISTINCT BOLUM FROM IZLEM ORDER BY BOLUM")));
    // Setting these while filling_ is true starts no query; the caller runs SORGULA afterwards.
    operation_->setCurrentIndex(0);
    fileType_->setCurrentIndex(0);
}

void TFRMIZLEM::SORGULA() {
    // Cleared up front, so an invalid date leaves an empty list and description.
    model_->clear();
    description_->clear();
    std::optional<QDate> date;
    if (!date_->isBlank()) {
        date = date_->date();
        if (!date) {
            // Statement and values are also cleared, so statementText does not show the previous
            // query after the error.
            statement_.clear();
            values_.clear();
            ctx_.messages.error(QStringLiteral("'%1' geçerli bir tarih değil.").arg(date_->displayText()));
            return;
        }
    }
    // Each choice past index 0 adds one condition. The operation code is the caption's first
    // letter: "Yeni kayıt" gives Y, "Değişiklik" D and "Silme" S, the codes operationName turns
    // back into names. With Devam checked, the date matches that day and every later one.
    db::ConditionLine where;
    if (date)
        where.add(onward_->isChecked() ? QStringLiteral("TARIH>=:TT") : QStringLiteral("TARIH=:TT"), {*date});
    where.addIf(user_->currentIndex() > 0, QStringLiteral("USR=:UU"), {user_->currentText()});
    where.addIf(operation_->currentIndex() > 0, QStringLiteral("TUR=:TU"),
                {operation_->currentText().left(1)});
    where.addIf(section_->currentIndex() > 0, QStringLiteral("BOLUM=:BL"), {section_->currentText()});
    // A text the database cannot hold is in no line: the list is simply empty.
    if (!ui::fitsCp1254(text_->text()))
        where.add(QStringLiteral("1=0"));
    else
        where.addIf(!text_->text().isEmpty(), QStringLiteral("ACIK LIKE :AC"), {db::likeText(text_->text())});

    // Index 1 of the file type lists the archive EIZLEM, any other index the active IZLEM. Both
    // select the same columns, so the header layout below serves either.
    QStringList lines{fileType_->currentIndex() == 1
                          ? QStringLiteral("SELECT TARIH,SAAT,USR,ADSOY,ACIK,BOLUM,TUR,KAYNO1 FROM EIZLEM")
                          : QStringLiteral("SELECT TARIH,SAAT,USR,ADSOY,ACIK,BOLUM,TUR,KAYNO1 FROM IZLEM")};
    // Conditions are added only when at least one filter is set.
    if (!where.isEmpty()) lines << where.text();
    // Order index 1 sorts by user, then date and time; index 2 sorts by record number; anything
    // else sorts by date and time.
    switch (order_->currentIndex()) {
    case 1:
        lines << QStringLiteral("ORDER BY USR,TARIH,SAAT");
        break;
    case 2:
        lines << QStringLiteral("ORDER BY KAYNO1");
        break;
    default:
        lines << QStringLiteral("ORDER BY TARIH,SAAT");
        break;
    }
    statement_ = lines.join(QLatin1Char('\n'));
    values_ = where.values();

    model_->setQuery(db::gridQuery(ctx_.connection, statement_, values_));
    // Fetches every row, so rowCount and cellText see all lines rather than only the first batch
    // the model loads.
    while (model_->canFetchMore())
        model_->fetchMore();
    // Visual order and captions of the shown columns; ACIK is not among them.
    const std::vector<std::pair<QString, QString>> columns{
        {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
        {QStringLiteral("SAAT"), QStringLiteral("Saat")},
        {QStringLiteral("TUR"), QStringLiteral("İşlem Türü")},
        {QStringLiteral("BOLUM"), QStringLiteral("Bölümü")},
        {QStringLiteral("USR"), QStringLiteral("Kullanıcı")},
        {QStringLiteral("ADSOY"), QStringLiteral("Adı Soyadı")},
        {QStringLiteral("KAYNO1"), QStringLiteral("Kayıt No")},
    };
    QHeaderView* header = grid_->horizontalHeader();
    const QSqlRecord r = model_->record();
    grid_->setColumnHidden(r.indexOf(QStringLiteral("ACIK")), true);
    // Each pass moves one column to its place. For example, TUR, logical column 6 of the select,
    // goes to visual 2 after Tarih and Saat. Filling places 0 to 6 in order keeps earlier ones
    // put.
    for (int visual = 0; visual < int(columns.size()); ++visual) {
        const int logical = r.indexOf(columns[visual].first);
        model_->setHeaderData(logical, Qt::Horizontal, columns[visual].second);
        header->moveSection(header->visualIndex(logical), visual);
    }
    grid_->resizeColumnsToContents();
    // Selecting the first row fires currentRowChanged, which fills the description.
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 0));
}

int TFRMIZLEM::rowCount() const {
    return model_->rowCount();
}

QString TFRMIZLEM::cellText(int row, const QString& column) const {
    // Goes through data with the display role, so it gives shown text, such as the operation name
    // rather than its code. An unknown column gives an invalid index and an empty text.
    return model_->data(model_->index(row, model_->record().indexOf(column))).toString();
}

void TFRMIZLEM::YAZDIR() {
    // Does nothing when printerSelection is empty.
    if (printerSelection) printerSelection();
}

void TFRMIZLEM::CIKIS() {
    model_->clear();
    closeWith(QDialog::Accepted);
}

} // namespace security
