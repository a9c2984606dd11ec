/*
 * Maintains two linked lists of TUR '3' records: the neighbourhoods from MAHALLE and, beside them,
 * the streets from CADDE whose MKOD is the code of the neighbourhood under the cursor. Both lists
 * are RecordGrids whose insertRecord and updateRecord callbacks hold the SQL. A row is written
 * when the cursor leaves it, on F5, or, for a new neighbourhood, just before its first street is
 * written. showEvent runs opening, which reads the neighbourhoods and then applies the rights.
 * Each move of the neighbourhood cursor writes any pending street and rereads the right-hand list,
 * and streetsRow_ records which neighbourhood that list belongs to.
 */
#include "neighbourhoods_form.h"

#include "delete_guard.h"
#include "record_grid.h"

#include <db/statements.h>
#include <ui/app_context.h>
#include <ui/form_keys.h>
#include <ui/messages.h>
#include <ui/rights.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace definitions {

namespace {} // namespace

TFRMMAHCAD::TFRMMAHCAD(ui::AppContext& context, QWidget* parent)
    : ui::WorkDialog(context.messages, parent), ctx_(context) {
    setObjectName(QStringLiteral("TFRMMAHCAD"));
    setWindowTitle(QStringLiteral("MAHALLE TANIMLARI"));
    // Without the title-bar close button the window is left through its save and exit commands.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setModal(true);

    auto* heading = new QLabel(QStringLiteral("MAHALLE CADDE TANIMLARI"), this);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; color: #1f4e79;"));

    neighbourhoods_ = new RecordGrid({{QStringLiteral("MAHALLE ADI"), 50}}, this);
    neighbourhoods_->setObjectName(QStringLiteral("mahalleler"));
    streets_ = new RecordGrid({{QStringLiteral("CADDE / SOKAK ADI"), 30}}, this);
    streets_->setObjectName(QStringLiteral("caddeler"));
    for (RecordGrid* g : {neighbourhoods_, streets_}) {
        g->setEditable(true);
        // A grid's own writes, made when its cursor leaves a pending row, go through runCommand
        // like the window's commands. The grid counts such a write as done only when runCommand
        // returns true and the write itself succeeded.
        g->guard = [this](const std::function<void()>& f) { return runCommand(f); };
        g->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    selectedName_ = new QLabel(this);
    selectedName_->setObjectName(QStringLiteral("mahalleAdi"));
    selectedName_->setStyleSheet(QStringLiteral("font-weight: bold;"));

    // A new neighbourhood takes its MKOD from db::GEN_ID with GEN_MAHKOD. The returned code
    // becomes the grid row's key, which later street inserts and deletes use. A blank or
    // whitespace-only name returns nothing, so the grid leaves the row unwritten and keeps the
    // cursor on it.
    neighbourhoods_->insertRecord = [this](const QVariantList& values) -> std::optional<QVariant> {
        const QString name = values.value(0).toString();
        if (name.trimmed().isEmpty()) return std::nullopt;
        const qint64 code = db::GEN_ID(ctx_.connection, QStringLiteral("GEN_MAHKOD"), 1);
        db::run(ctx_.connection,
                QStringLiteral("INSERT INTO MAHALLE (TUR, MKOD, MAHALLE) VALUES ('3', :MK, :MA)"),
                {code, name});
        selectedName_->setText(name);
        return QVariant(code);
    };
    // key is the row's MKOD; only the name changes, and the label over the streets follows it.
    neighbourhoods_->updateRecord = [this](const QVariant& key, const QVariantList& values) {
        db::run(ctx_.connection, QStringLiteral("UPDATE MAHALLE SET MAHALLE=:MA WHERE TUR='3' AND MKOD=:MK"),
                {values.value(0).toString(), key});
        selectedName_->setText(values.value(0).toString());
    };
    streets_->insertRecord = [this](const QVariantList& values) -> std::optional<QVariant> {
        const QString name = values.value(0).toString();
        if (name.trimmed().isEmpty()) return std::nullopt;
        // The street belongs to the neighbourhood whose streets are shown, which may be a new
        // one not written yet: it is written first, and without a name it cannot take streets.
        QVariant neighbourhood = neighbourhoods_->key(streetsRow_);
        // streetsRow_ is used rather than the current row because, when this runs from the
        // recordChanged handler below, the neighbourhood cursor has already moved away.
        // postOrThrow writes the new neighbourhood, or returns false when its name is blank, and
        // then the key stays null and the warning follows.
        if (neighbourhood.isNull() && neighbourhoods_->postOrThrow())
            neighbourhood = neighbourhoods_->key(streetsRow_);
        if (neighbourhood.isNull()) {
            messages().warn(QStringLiteral("Dikkat! Önce Mahalle Adını Giriniz.."));
            return std::nullopt;
        }
        // The new CKOD comes from GEN_CADKOD and is stored with the neighbourhood's MKOD.
        const qint64 code = db::GEN_ID(ctx_.connection, QStringLiteral("GEN_CADKOD"), 1);
        db::run(ctx_.connection,
                QStringLiteral("INSERT INTO CADDE (TUR, CKOD, MKOD, CADDE) VALUES ('3', :CK, :MK, :CA)"),
                {code, neighbourhood, name});
        return QVariant(code);
    };
    streets_->updateRecord = [this](const QVariant& key, const QVariantList& values) {
        db::run(ctx_.connection, QStringLiteral("UPDATE CADDE SET CADDE=:CA WHERE TUR='3' AND CKOD=:CK"),
                {values.value(0).toString(), key});
    };
    connect(neighbourhoods_, &RecordGrid::recordChanged, this, [this] {
        // The street being typed belongs to the neighbourhood left behind; an empty new street
        // holds nothing to keep.
        streets_->dropEmptyInsertedRecord();
        // A street that cannot be written stops here: the right list is not reread, and
        // streetsRow_ still names the neighbourhood the street belongs to. When the street is
        // written, or nothing was pending, readStreets loads the streets of the new current row.
        if (streets_->post()) runCommand([this] { readStreets(); });
    });

    // The delete commands sit in each list's context menu, which Qt::ActionsContextMenu builds
    // from the grid's actions; HAKVER enables them by the Delete right.
    deleteNeighbourhood_ = new QAction(QStringLiteral("Mahalle Sil"), this);
    connect(deleteNeighbourhood_, &QAction::triggered, this,
            [this] { runCommand([this] { deleteNeighbourhood(); }); });
    neighbourhoods_->addAction(deleteNeighbourhood_);
    deleteStreet_ = new QAction(QStringLiteral("Cadde Sil"), this);
    connect(deleteStreet_, &QAction::triggered, this, [this] { runCommand([this] { deleteStreet(); }); });
    streets_->addAction(deleteStreet_);

    saveAction_ = bindCommand(QStringLiteral("F5 Kayıt"), QKeySequence(Qt::Key_F5), [this] { save(); });
    QAction* exitAction =
        bindCommand(QStringLiteral("Esc Çıkış"), QKeySequence(Qt::Key_F6), [this] { exit(); });
    // setShortcuts replaces the single F6 sequence given to bindCommand, so both F6 and Escape
    // trigger exit.
    exitAction->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::Key_Escape)});
    saveButton_ = commandButton(saveAction_);
    auto* exitButton = commandButton(exitAction);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Mahalleler"), this));
    left->addWidget(neighbourhoods_);
    auto* right = new QVBoxLayout;
    right->addWidget(selectedName_);
    right->addWidget(streets_);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left);
    lists->addLayout(right);
    auto* hint =
        new QLabel(QStringLiteral("Yeni kayıt: listede Insert tuşu ya da son satırda aşağı ok."), this);
    hint->setStyleSheet(QStringLiteral("color: #555;"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint);
    buttons->addStretch();
    buttons->addWidget(saveButton_);
    buttons->addWidget(exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(760, 480);
}

void TFRMMAHCAD::showEvent(QShowEvent* event) {
    ui::WorkDialog::showEvent(event);
    // Opening runs each time the window is shown, after the base class has handled the event, and
    // through runCommand like the other commands.
    runCommand([this] { opening(); });
}

void TFRMMAHCAD::opening() {
    readNeighbourhoods();
    HAKVER();
}

void TFRMMAHCAD::HAKVER() {
    // governCommands enables each action by its right under ui::kNeighbourhoodsKey; its optional
    // result is then passed to ui::allows to get the grids' change and add rights.
    const std::optional<ui::Rights> r = ui::governCommands(ctx_, ui::kNeighbourhoodsKey,
                                                           {{saveAction_, ui::Right::Change},
                                                            {deleteNeighbourhood_, ui::Right::Delete},
                                                            {deleteStreet_, ui::Right::Delete}});
    // The grids write a row when the cursor leaves it: the rights hold there as well.
    for (RecordGrid* g : {neighbourhoods_, streets_})
        g->setRights(ui::allows(r, ui::Right::Change), ui::allows(r, ui::Right::Add));
}

void TFRMMAHCAD::readNeighbourhoods() {
    QSqlQuery q = db::run(ctx_.connection, QStringLiteral("SELECT * FROM MAHALLE WHERE TUR=3"));
    // Setting the rows moves the cursor to the first one, which reads its streets.
    neighbourhoods_->setRecords(
        RecordGrid::readRecords(q, QStringLiteral("MKOD"), {QStringLiteral("MAHALLE")}));
}

void TFRMMAHCAD::readStreets() {
    const int row = neighbourhoods_->currentRecord();
    // streetsRow_ is set before the read, so a street added later goes to this neighbourhood even
    // after the cursor moves.
    streetsRow_ = row;
    selectedName_->setText(row < 0 ? QString() : neighbourhoods_->value(row, 0).toString());
    const QVariant code = neighbourhoods_->key(row);
    // Row -1, or a new neighbourhood not yet written, has a null key, so the right list is emptied
    // instead of queried.
    if (code.isNull()) {
        streets_->setRecords({});
        return;
    }
    QSqlQuery q =
        db::run(ctx_.connection, QStringLiteral("SELECT * FROM CADDE WHERE TUR=3 AND MKOD=:MK"), {code});
    streets_->setRecords(RecordGrid::readRecords(q, QStringLiteral("CKOD"), {QStringLiteral("CADDE")}));
}

void TFRMMAHCAD::save() {
    // Untouched new rows are dropped first, because a blank row would reach insertRecord, be
    // refused and keep the window open. Neighbourhoods are written before streets. A false result
    // or a thrown refusal from either means closeWith is not reached.
    neighbourhoods_->dropEmptyInsertedRecord();
    streets_->dropEmptyInsertedRecord();
    if (!neighbourhoods_->postOrThrow() || !streets_->postOrThrow()) return;
    closeWith(QDialog::Accepted);
}

void TFRMMAHCAD::exit() {
    closeWith(QDialog::Rejected);
}

void TFRMMAHCAD::deleteNeighbourhood() {
    // Returns at once when HAKVER has disabled the action, also when the method is called from
    // outside the menu.
    if (!deleteNeighbourhood_->isEnabled()) return;
    const std::optional<QVariant> key = confirmDelete(*neighbourhoods_, messages());
    if (!key) return;
    const QVariant code = *key;
    // A neighbourhood is refused while CADDE holds any street with its MKOD, and next while ISACMA
    // refers to it. Only then is the MAHALLE row deleted and the list reread, which puts the
    // cursor on the first row and reloads that row's streets.
    if (countOf(ctx_.connection, QStringLiteral("SELECT COUNT(*) SAY  FROM CADDE WHERE MKOD=:MK"), {code}) >
        0) {
        messages().warn(QStringLiteral("Dikkat! Cadde Tanımı Yapılmış Mahalleyi Silmelisiniz.."));
        return;
    }
    if (countOf(ctx_.connection, QStringLiteral("SELECT COUNT(*) SAY  FROM ISACMA WHERE MKOD=:MK"), {code}) >
        0) {
        messages().warn(kInUse);
        return;
    }
    db::run(ctx_.connection, QStringLiteral("DELETE FROM MAHALLE WHERE TUR='3' AND MKOD=:MK"), {code});
    readNeighbourhoods();
}

void TFRMMAHCAD::deleteStreet() {
    if (!deleteStreet_->isEnabled()) return;
    const std::optional<QVariant> key = confirmDelete(*streets_, messages());
    if (!key) return;
    const QVariant code = *key;
    // A street that ISACMA refers to by CKOD is kept. Otherwise it is deleted and the streets of
    // the current neighbourhood are reread.
    if (countOf(ctx_.connection, QStringLiteral("SELECT COUNT(*) SAY  FROM ISACMA WHERE CKOD=:CK"), {code}) >
        0) {
        messages().warn(kInUse);
        return;
    }
    db::run(ctx_.connection, QStringLiteral("DELETE FROM CADDE WHERE TUR='3' AND CKOD=:CK"), {code});
    readStreets();
}

} // namespace definitions
