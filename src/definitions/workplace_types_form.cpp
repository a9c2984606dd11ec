/*
 * Implements the workplace type list, where names and accrual values in ISTUR are edited in place
 * through a RecordGrid. The constructor hands the grid its insert, update and guard callbacks and
 * binds F2, F5 and F6 or Escape to adding, saving and leaving. Every showing runs opening(), which
 * clears the previous choice, applies the user's rights, rereads the list and, in New mode, starts
 * a row. open() and reopen() run the dialog modally and return the key chosen by save() or pick().
 * Only a type that no ISACMA row references can be deleted.
 */
#include "workplace_types_form.h"

#include "delete_guard.h"
#include "record_grid.h"

#include <db/statements.h>
#include <ui/app_context.h>
#include <ui/field_check.h>
#include <ui/form_keys.h>
#include <ui/messages.h>
#include <ui/rights.h>

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace definitions {

namespace {
const QString kAdd = QStringLiteral("Ekle");
const QString kCancelAdd = QStringLiteral("İptal");
} // namespace

TFRMISYERI::TFRMISYERI(ui::AppContext& context, const QString& name, QWidget* parent)
    : ui::WorkDialog(context.messages, parent), ctx_(context) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("İŞYERİ TÜR TANIMLARI"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setModal(true);

    auto* heading = new QLabel(QStringLiteral("İŞYERİ TÜR TANIMLARI"), this);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; color: #1f4e79;"));
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("git"));
    search_->setMaxLength(50);
    // The name column stops typing at 50 characters, the width of the name column in the database;
    // the second column holds a number.
    list_ = new RecordGrid({{QStringLiteral("Tür Adı"), 50}, {QStringLiteral("Tahakkuk"), 0, true}}, this);
    list_->setObjectName(QStringLiteral("isturler"));
    list_->horizontalHeader()->setStretchLastSection(false);
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->setColumnWidth(1, 110);
    list_->setAppendByKeys(false); // new rows come through "Ekle"
    // Writes the grid makes when its cursor moves between rows run inside runCommand, which is the
    // grid's guard.
    list_->guard = [this](const std::function<void()>& f) { return runCommand(f); };
    list_->insertRecord = [this](const QVariantList& values) -> std::optional<QVariant> {
        const QString name = values.value(0).toString();
        // Returning nullopt refuses the row: the grid keeps it and its cursor there until a name
        // is typed.
        if (name.trimmed().isEmpty()) return std::nullopt;
        // The highest code plus one, read just before the insert: two workstations adding at the
        // same moment collide on the key, and the second one can simply save again.
        QSqlQuery q = db::run(ctx_.connection, QStringLiteral("SELECT MAX(ISKOD) ISKOD FROM ISTUR"));
        // On an empty table MAX returns NULL, which toInt reads as 0, so the first type gets code
        // 1.
        const int code = (q.next() ? q.value(0).toInt() : 0) + 1;
        // The read query is finished before the insert runs on the same connection.
        q.finish();
        db::run(ctx_.connection,
                QStringLiteral("INSERT INTO ISTUR (ISKOD, ISTUR, THK) VALUES (:SK, :TU, :TH)"),
                {code, name, values.value(1)});
        return QVariant(code);
    };
    list_->updateRecord = [this](const QVariant& key, const QVariantList& values) {
        // The values follow the placeholders in order: name, then accrual, then the key for the
        // WHERE clause.
        db::run(ctx_.connection, QStringLiteral("UPDATE ISTUR SET ISTUR=:TU, THK=:TH WHERE ISKOD=:SK"),
                {values.value(0).toString(), values.value(1), key});
    };
    connect(list_, &RecordGrid::recordChanged, this, [this](int row) {
        // Leaving the new row, or having no current row, puts the add button back to its normal
        // caption and re-enables the search.
        if (row < 0 || list_->rowState(row) != RecordGrid::RowState::Inserted) showAdding(false);
    });
    connect(list_, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { runCommand([this, row] { pick(row); }); });
    // textEdited fires only for the user's typing, so the search_->clear() call in opening() does
    // not trigger a jump.
    connect(search_, &QLineEdit::textEdited, this,
            [this](const QString& t) { runCommand([this, t] { go(t); }); });

    auto* remove = new QAction(QStringLiteral("Kayıt Sil"), this);
    connect(remove, &QAction::triggered, this, [this] { runCommand([this] { deleteRecord(); }); });
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    list_->addAction(remove);

    auto* saveButton =
        commandButton(QStringLiteral("F5 Kayıt"), QKeySequence(Qt::Key_F5), [this] { save(); });
    QAction* exitAction =
        bindCommand(QStringLiteral("Esc Çıkış"), QKeySequence(Qt::Key_F6), [this] { exit(); });
    // F6 and Escape both run exit(); with the window's close button removed, these keys and the
    // exit button are the way out.
    exitAction->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::Key_Escape)});
    auto* exitButton = commandButton(exitAction);
    // The add button's caption changes with the adding state; its key stays "F2 Ekle".
    QAction* addAction =
        bindCommand(QStringLiteral("F2 Ekle"), QKeySequence(Qt::Key_F2), [this] { toggleAdd(); });
    add_ = new QPushButton(kAdd, this);
    add_->setObjectName(QStringLiteral("ekle"));
    add_->setToolTip(QStringLiteral("F2 Ekle"));
    add_->setAutoDefault(false);
    // The button only triggers the action, and the changed-signal connection below keeps its
    // enabled state in step with the action.
    connect(add_, &QPushButton::clicked, addAction, &QAction::trigger);
    connect(addAction, &QAction::changed, add_,
            [add_ = add_, addAction] { add_->setEnabled(addAction->isEnabled()); });

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Git"), this));
    searchRow->addWidget(search_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(searchRow);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(620, 520);
}

void TFRMISYERI::showEvent(QShowEvent* event) {
    ui::WorkDialog::showEvent(event);
    // opening() runs after the base showEvent and inside runCommand, like every other command of
    // the form.
    runCommand([this] { opening(); });
}

void TFRMISYERI::opening() {
    chosen_.reset();
    chosenName_.clear();
    // The rights are looked up for the record of the last lookup; the list writes its rows on
    // leaving them, so they hold there.
    const std::optional<ui::Rights> r = ui::HAKVER(ctx_, ui::kWorkplaceTypesKey);
    // The grid refuses editing of stored rows without the change right, and refuses new rows
    // without the add right.
    list_->setRights(ui::allows(r, ui::Right::Change), ui::allows(r, ui::Right::Add));
    readList();
    search_->clear();
    search_->setEnabled(true);
    search_->setFocus();
    list_->setEnabled(true);
    // The grid stays read-only until toggleAdd opens it for a new row.
    list_->setEditable(false);
    showAdding(false);
    // A caller that wants a new type gets the row started and open for typing.
    if (mode_ == Mode::New) toggleAdd();
}

void TFRMISYERI::readList(const QVariant& keepKey) {
    QSqlQuery q = db::run(ctx_.connection, QStringLiteral("SELECT * FROM ISTUR ORDER BY ISTUR"));
    list_->setRecords(RecordGrid::readRecords(q, QStringLiteral("ISKOD"),
                                              {QStringLiteral("ISTUR"), QStringLiteral("THK")}));
    const int row = list_->rowOf(keepKey);
    // When keepKey is no longer in the list, the cursor stays where setRecords left it.
    if (row >= 0) list_->setCurrentRecord(row);
}

void TFRMISYERI::showAdding(bool adding) {
    add_->setText(adding ? kCancelAdd : kAdd);
    // The search is disabled while a new row is open, since a jump would move the cursor off that
    // row.
    search_->setEnabled(!adding);
}

void TFRMISYERI::toggleAdd() {
    // The caption itself holds the adding state: the normal caption starts a row, and the cancel
    // caption drops it.
    if (add_->text() == kAdd) {
        list_->setEditable(true);
        // If the pending row could not be written, appendRecord fails and the caption does not
        // change.
        if (list_->appendRecord()) showAdding(true);
    } else {
        list_->dropInsertedRecord();
        showAdding(false);
    }
}

void TFRMISYERI::save() {
    // An untouched new row is dropped first; otherwise insertRecord would refuse it for its empty
    // name and the save would stop.
    list_->dropEmptyInsertedRecord();
    if (!list_->postOrThrow()) return;
    const int row = list_->currentRecord();
    // With no current row nothing is chosen, and open() returns nullopt.
    if (row >= 0) chosen_ = list_->key(row).toInt();
    // After a save or a pick, mode_ is New, so a later reopen() that shows the dialog again starts
    // with a new row.
    mode_ = Mode::New;
    closeWith(QDialog::Accepted);
}

std::optional<int> TFRMISYERI::open(Mode mode) {
    mode_ = mode;
    return reopen();
}

std::optional<int> TFRMISYERI::reopen() {
    exec();
    // chosen_ is cleared in opening(), so leaving by exit() returns nullopt.
    return chosen_;
}

void TFRMISYERI::exit() {
    closeWith(QDialog::Rejected);
}

void TFRMISYERI::pick(int row) {
    if (mode_ != Mode::Pick || row < 0 || row >= list_->rowCount()) return;
    // A new row must be written before picking it, because it has no key until then.
    if (list_->rowState(row) == RecordGrid::RowState::Inserted && !list_->postOrThrow()) return;
    chosen_ = list_->key(row).toInt();
    chosenName_ = list_->value(row, 0).toString();
    mode_ = Mode::New;
    closeWith(QDialog::Accepted);
}

void TFRMISYERI::deleteRecord() {
    const std::optional<QVariant> key = confirmDelete(*list_, messages());
    if (!key) return;
    const QVariant code = *key;
    // The type is deleted only when no ISACMA row refers to its code; otherwise the user is warned
    // and the row stays.
    if (countOf(ctx_.connection, QStringLiteral("SELECT COUNT(KAYNO) SAY  FROM ISACMA WHERE ISKOD=:SK"),
                {code}) == 0)
        db::run(ctx_.connection, QStringLiteral("DELETE FROM ISTUR WHERE ISKOD=:SK"), {code});
    else
        messages().warn(kInUse);
    // Rereading with the deleted code leaves the cursor where setRecords puts it; when the row
    // survived, the cursor returns to it.
    readList(code);
}

void TFRMISYERI::go(const QString& text) {
    // A text the database cannot hold matches no name.
    if (list_->rowCount() == 0 || !ui::fitsCp1254(text)) return;
    // The database compares the names as it sorts them.
    QSqlQuery q =
        db::run(ctx_.connection,
                QStringLiteral("SELECT FIRST 1 ISKOD FROM ISTUR WHERE ISTUR >= :TU ORDER BY ISTUR"), {text});
    const int row = q.next() ? list_->rowOf(q.value(0)) : -1;
    // The cursor goes to the first name not below the typed text: with names A and C, typing B
    // lands on C. A text sorting after every name moves the cursor to the last row.
    list_->setCurrentRecord(row >= 0 ? row : list_->rowCount() - 1);
}

} // namespace definitions
