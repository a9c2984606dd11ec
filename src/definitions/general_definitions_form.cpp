/*
 * Edits the institution row of RTANIM, the text templates of SABLON and the working year in one
 * modal dialog of four pages. opening, run on each show, puts the stored year in its box, loads
 * RTANIM into the line, title, switch, picture and province and district widgets, loads the
 * templates into an editable grid and then applies the user's rights through HAKVER. save checks
 * the fields and the year, writes RTANIM with one UPDATE and then posts the grid's pending
 * template rows, which the grid writes through its insertRecord and updateRecord callbacks. The
 * loading_ flag stops province changes made while loading from reading districts.
 */
#include "general_definitions_form.h"

#include "delete_guard.h"
#include "record_grid.h"

#include <db/statements.h>
#include <db/workstation_settings.h>
#include <ui/app_context.h>
#include <ui/code_combo.h>
#include <ui/field_check.h>
#include <ui/form_keys.h>
#include <ui/messages.h>
#include <ui/rights.h>

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>

namespace definitions {

namespace {

// Single-line columns of the institution row on the page "Genel", with their widths.
struct LineColumn {
    // RTANIM column name, also the object name and the lines_ key of its edit box.
    const char* column;
    // Longest text the box accepts, set as the line edit's maximum length.
    int width;
};
// Each entry gets one QLineEdit; the layout and the UPDATE in writeInstitution address these boxes
// by name, so a column added here must be placed in both.
constexpr LineColumn kLines[] = {{"BASKAN", 30}, {"BASKAN1", 30}, {"MEMUR1", 30}, {"MUNV1", 20},
                                 {"MEMUR2", 30}, {"MUNV2", 20},   {"MEMUR3", 30}, {"MUNV3", 20},
                                 {"EMAIL", 50},  {"NVIUSR", 25},  {"NVIPSWD", 25}};

// A text box of several lines that stops at the column's width.
void limitLength(QPlainTextEdit* edit, int width) {
    // The edit is the context object, so the connection ends with the box.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, width] {
        const QString text = edit->toPlainText();
        // Checked after every change, pasted text included: a 60-character paste into a 50-wide
        // box keeps the first 50.
        if (text.size() <= width) return;
        // setPlainText emits textChanged again; that call returns at once because the text now
        // fits.
        edit->setPlainText(text.left(width));
        QTextCursor c = edit->textCursor();
        // The cursor is moved to the end so typing continues after the cut text.
        c.movePosition(QTextCursor::End);
        edit->setTextCursor(c);
    });
}

QVariant nullIfEmpty(const QByteArray& bytes) {
    // Empty bytes bind as a null of type QByteArray, so a removed picture becomes NULL in the
    // column instead of an empty blob.
    return bytes.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(bytes);
}

QString textOf(const QVariant& v) {
    // Text blobs may come back as bytes; the connection's character set is the database's.
    if (v.metaType().id() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

} // namespace

TFRMGENTAN::TFRMGENTAN(ui::AppContext& context, QWidget* parent)
    : ui::WorkDialog(context.messages, parent), ctx_(context) {
    setObjectName(QStringLiteral("TFRMGENTAN"));
    setWindowTitle(QStringLiteral("GENEL TANIMLAR"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    // With no close button the dialog is left only through save or exit, so exit's reset of the
    // year covers every way out without saving.
    setModal(true);

    pages_ = new QTabWidget(this);
    pages_->addTab(buildGeneralPage(), QStringLiteral("Genel"));
    pages_->addTab(buildTemplatesPage(), QStringLiteral("Açıklamalar"));
    pages_->addTab(buildPicturesPage(), QStringLiteral("Ruhsat Kenarlığı"));
    pages_->addTab(buildSystemPage(), QStringLiteral("Sistem"));

    // saveAction_ also stands for the right to change: HAKVER ties it to that right and every
    // editing command checks it first.
    saveAction_ = bindCommand(QStringLiteral("F5 Kayıt"), QKeySequence(Qt::Key_F5), [this] { save(); });
    QAction* exitAction =
        bindCommand(QStringLiteral("ESC Çıkış"), QKeySequence(Qt::Key_F6), [this] { exit(); });
    exitAction->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::Key_Escape)});
    auto* saveButton = commandButton(saveAction_);
    auto* exitButton = commandButton(exitAction);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    resize(720, 560);
}

QWidget* TFRMGENTAN::buildGeneralPage() {
    auto* page = new QWidget(this);
    for (const LineColumn& l : kLines) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QLatin1String(l.column));
        e->setMaxLength(l.width);
        lines_[QLatin1String(l.column)] = e;
    }
    // The NVI password box shows its text masked.
    ui::maskAsPassword(lines_.at(QStringLiteral("NVIPSWD")));
    for (const char* column : {"UNV", "UNV1"}) {
        auto* e = new QPlainTextEdit(page);
        e->setObjectName(QLatin1String(column));
        e->setTabChangesFocus(true);
        e->setFixedHeight(44);
        // The two title columns hold 50 characters; QPlainTextEdit has no maximum length of its
        // own, hence limitLength.
        limitLength(e, 50);
        titles_[QLatin1String(column)] = e;
    }
    year_ = new QLineEdit(page);
    year_->setObjectName(QStringLiteral("calismaYili"));
    year_->setMaxLength(4);
    year_->setMaximumWidth(70);
    // Digits only and at most four; an incomplete year such as "202" still passes here and is
    // refused on save.
    year_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), year_));
    version_ = new QLabel(page);
    version_->setObjectName(QStringLiteral("VER"));
    province_ = new QComboBox(page);
    district_ = new QComboBox(page);
    // A user's province change reloads that province's districts and keeps the chosen district
    // when its code exists there too; while readInstitution fills the box loading_ stops this, and
    // it reads districts itself.
    connect(province_, &QComboBox::currentIndexChanged, this, [this] {
        if (loading_) return;
        runCommand([this] { readDistricts(province_->currentData().toString(), district_->currentData()); });
    });

    auto* heading = new QLabel(QStringLiteral("GENEL TANIMLARI"), page);
    heading->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; color: #1f4e79;"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Çalışma Yılı"), page));
    top->addWidget(year_);
    top->addStretch();
    top->addWidget(heading);
    top->addStretch();
    top->addWidget(version_);

    auto* grid = new QGridLayout;
    // Lookup through at, so a name missing from kLines throws instead of giving a null widget.
    auto line = [this](const char* c) { return lines_.at(QLatin1String(c)); };
    int row = 0;
    // Puts two labelled fields on one row of the four-column grid and moves to the next row.
    auto pair = [&](const QString& l1, QWidget* w1, const QString& l2, QWidget* w2) {
        grid->addWidget(new QLabel(l1, page), row, 0);
        grid->addWidget(w1, row, 1);
        grid->addWidget(new QLabel(l2, page), row, 2);
        grid->addWidget(w2, row, 3);
        ++row;
    };
    pair(QStringLiteral("Onaylayan1"), line("BASKAN"), QStringLiteral("Ünvanı"),
         titles_.at(QStringLiteral("UNV")));
    pair(QStringLiteral("Onaylayan2"), line("BASKAN1"), QStringLiteral("Ünvanı"),
         titles_.at(QStringLiteral("UNV1")));
    pair(QStringLiteral("Memur1"), line("MEMUR1"), QStringLiteral("Ünvanı"), line("MUNV1"));
    pair(QStringLiteral("Memur2"), line("MEMUR2"), QStringLiteral("Ünvanı"), line("MUNV2"));
    pair(QStringLiteral("Memur3"), line("MEMUR3"), QStringLiteral("Ünvanı"), line("MUNV3"));
    pair(QStringLiteral("İl"), province_, QStringLiteral("İlçe"), district_);
    pair(QStringLiteral("e-mail Adresi"), line("EMAIL"), QStringLiteral("NVI Kullanıcı Adı"), line("NVIUSR"));
    // The password takes the right half of a row of its own.
    grid->addWidget(new QLabel(QStringLiteral("NVI Password"), page), row, 2);
    grid->addWidget(line("NVIPSWD"), row, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

QWidget* TFRMGENTAN::buildTemplatesPage() {
    auto* page = new QWidget(this);
    // Column 0 is the title, cut at 30; column 1, the template text, is hidden and edited in the
    // box below the grid.
    templates_ = new RecordGrid({{QStringLiteral("Başlık"), 30}, {QStringLiteral("Açıklama")}}, page);
    templates_->setObjectName(QStringLiteral("sablonlar"));
    templates_->setColumnHidden(1, true);
    templates_->setEditable(true);
    // Grid writes run through runCommand like the dialog's own commands.
    templates_->guard = [this](const std::function<void()>& f) { return runCommand(f); };
    templates_->insertRecord = [this](const QVariantList& values) -> std::optional<QVariant> {
        // A new row with both title and text blank is not written and gets no key.
        if (values.value(0).toString().trimmed().isEmpty() && values.value(1).toString().trimmed().isEmpty())
            return std::nullopt;
        // Numbered just before writing: the highest number plus one.
        QSqlQuery q = db::run(ctx_.connection, QStringLiteral("SELECT MAX(KAYNO) YENINO FROM SABLON"));
        // An empty table gives a NULL maximum, read as 0, so the first template is number 1; with
        // numbers up to 7 the next is 8.
        const int number = (q.next() ? q.value(0).toInt() : 0) + 1;
        // The reading statement is finished before the INSERT runs on the same connection.
        q.finish();
        db::run(ctx_.connection,
                QStringLiteral("INSERT INTO SABLON (KAYNO, BASLIK, ACIK) VALUES (:KN, :BA, :AC)"),
                {number, values.value(0).toString(), values.value(1).toString()});
        // The number becomes the row's key, used later by updateRecord and deleteTemplate.
        return QVariant(number);
    };
    // Values bind in the order of the named parameters: title, text, then the KAYNO key.
    templates_->updateRecord = [this](const QVariant& key, const QVariantList& values) {
        db::run(ctx_.connection, QStringLiteral("UPDATE SABLON SET BASLIK=:BA, ACIK=:AC WHERE KAYNO=:KN"),
                {values.value(0).toString(), values.value(1).toString(), key});
    };
    templateText_ = new QPlainTextEdit(page);
    templateText_->setObjectName(QStringLiteral("ACIK"));
    connect(templates_, &RecordGrid::recordChanged, this, [this](int row) {
        // Blocked so filling the box does not run its textChanged handler and write the text back
        // into the grid as an edit.
        const QSignalBlocker block(templateText_);
        templateText_->setPlainText(row < 0 ? QString() : templates_->value(row, 1).toString());
        // With no current row the box is emptied and disabled, so no text can be typed without a
        // row to hold it.
        templateText_->setEnabled(row >= 0);
    });
    connect(templateText_, &QPlainTextEdit::textChanged, this, [this] {
        const int row = templates_->currentRecord();
        // Each keystroke copies the whole text into column 1 of the current row.
        if (row >= 0) templates_->setValue(row, 1, templateText_->toPlainText());
    });
    auto* add = new QAction(QStringLiteral("Ekle"), this);
    connect(add, &QAction::triggered, this, [this] { runCommand([this] { addTemplate(); }); });
    auto* remove = new QAction(QStringLiteral("Sil"), this);
    connect(remove, &QAction::triggered, this, [this] { runCommand([this] { deleteTemplate(); }); });
    templates_->setContextMenuPolicy(Qt::ActionsContextMenu);
    templates_->addActions({add, remove});

    auto* hint = new QLabel(
        QStringLiteral(
            "Yeni şablon: listede Insert tuşu ya da son satırda aşağı ok; silmek için sağ tuş menüsü."),
        page);
    hint->setStyleSheet(QStringLiteral("color: #555;"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(hint);
    layout->addWidget(templates_, 1);
    layout->addWidget(templateText_, 1);
    return page;
}

QWidget* TFRMGENTAN::buildPicturesPage() {
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    // The same group is built twice; which decides its title, the view's object name and whether
    // border_ or emblem_ keeps the view.
    for (Picture which : {Picture::Border, Picture::Emblem}) {
        const bool border = which == Picture::Border;
        auto* box =
            new QGroupBox(border ? QStringLiteral("BELGE KENARLIĞI") : QStringLiteral("Kurum Amblemi"), page);
        auto* view = new QLabel(box);
        view->setObjectName(border ? QStringLiteral("KENAR") : QStringLiteral("LOGO"));
        view->setFrameShape(QFrame::StyledPanel);
        view->setScaledContents(true);
        view->setMinimumSize(240, 300);
        (border ? border_ : emblem_) = view;
        auto* add = new QPushButton(QStringLiteral("Ekle"), box);
        auto* remove = new QPushButton(QStringLiteral("Sil"), box);
        for (QPushButton* b : {add, remove}) {
            b->setAutoDefault(false);
            // The four buttons are collected so HAKVER can switch them together.
            pictureButtons_.push_back(b);
        }
        // Adding runs through runCommand and writes RTANIM at once; removing only clears the bytes
        // in memory until the next write.
        connect(add, &QPushButton::clicked, this,
                [this, which] { runCommand([this, which] { choosePicture(which); }); });
        connect(remove, &QPushButton::clicked, this, [this, which] { removePicture(which); });
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(remove);
        auto* column = new QVBoxLayout(box);
        column->addWidget(view, 1);
        column->addLayout(buttons);
        layout->addWidget(box);
    }
    return page;
}

QWidget* TFRMGENTAN::buildSystemPage() {
    auto* page = new QWidget(this);
    // Each item begins with the code the column stores, such as "1" for the sign-in screen;
    // readInstitution selects by that code and save compares with it.
    udur_ =
        new ui::CodeCombo({QStringLiteral("0-Şifresiz Giriş"), QStringLiteral("1-Kullanıcı Ekranı")}, page);
    udur_->setObjectName(QStringLiteral("UDUR"));
    onydur_ = new ui::CodeCombo({QStringLiteral("0-Onaylayanlar Ruhsat Formunda Gösterilmez"),
                                 QStringLiteral("1-Onaylayanlar Ruhsat Formunda Gösterilir")},
                                page);
    onydur_->setObjectName(QStringLiteral("ONYDUR"));
    tur_ = new ui::CodeCombo({QStringLiteral("1-Standart Ruhsat Düzeni"),
                              QStringLiteral("2-İkinci Ruhsat Düzeni"),
                              QStringLiteral("3-Üçüncü Ruhsat Düzeni (Memur Parafları)")},
                             page);
    tur_->setObjectName(QStringLiteral("TUR"));
    auto* heading = new QLabel(QStringLiteral("KURUM AYARLARI"), page);
    heading->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; color: #1f4e79;"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Giriş Şekli"), udur_);
    form->addRow(QStringLiteral("Onaylayan Bilgileri"), onydur_);
    form->addRow(QStringLiteral("Ruhsat Düzeni"), tur_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

void TFRMGENTAN::showEvent(QShowEvent* event) {
    ui::WorkDialog::showEvent(event);
    // Reloaded on every show, so edits left through exit are gone at the next opening.
    runCommand([this] { opening(); });
}

void TFRMGENTAN::opening() {
    // The year comes from the workstation settings, not from the database.
    year_->setText(ctx_.settings.YIL);
    readInstitution();
    QSqlQuery q = db::run(ctx_.connection, QStringLiteral("SELECT * FROM SABLON"));
    std::vector<GridRecord> records = RecordGrid::readRecords(
        q, QStringLiteral("KAYNO"), {QStringLiteral("BASLIK"), QStringLiteral("ACIK")});
    // Column 1 is ACIK; its blob may arrive as bytes and is turned into text before the grid shows
    // it.
    for (GridRecord& r : records)
        r.values[1] = textOf(r.values[1]);
    templates_->setRecords(records);
    pages_->setCurrentIndex(0);
    // Rights are applied after the templates are loaded, on every opening.
    HAKVER();
}

void TFRMGENTAN::HAKVER() {
    // Without the change right the form only shows: every command that writes is off.
    const std::optional<ui::Rights> r =
        ui::governCommands(ctx_, ui::kGeneralDefinitionsKey, {{saveAction_, ui::Right::Change}});
    const bool change = ui::allows(r, ui::Right::Change);
    templates_->setEditable(change);
    // With no rights value the second flag is on; otherwise it follows whether K is granted.
    templates_->setRights(change, !r || ui::Rights::granted(r->K));
    for (QAction* a : templates_->actions())
        a->setEnabled(change);
    for (QPushButton* b : pictureButtons_)
        b->setEnabled(change);
}

void TFRMGENTAN::readInstitution() {
    QSqlQuery q = db::run(ctx_.connection, QStringLiteral("SELECT * FROM RTANIM"));
    // Without an institution row nothing is loaded and the widgets keep their earlier content.
    if (!q.next()) return;
    loading_ = true;
    // Resets loading_ on every way out of the method, also when a query below throws.
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{loading_};
    for (auto& [column, edit] : lines_)
        edit->setText(q.value(column).toString());
    for (auto& [column, edit] : titles_)
        edit->setPlainText(q.value(column).toString());
    version_->setText(q.value(QStringLiteral("VER")).toString());
    // The stored codes are kept so save can write back a code the combo does not list and can tell
    // whether sign-in was just turned on.
    storedUDUR_ = q.value(QStringLiteral("UDUR")).toString();
    storedONYDUR_ = q.value(QStringLiteral("ONYDUR")).toString();
    storedTUR_ = q.value(QStringLiteral("TUR")).toString();
    udur_->setCode(storedUDUR_);
    onydur_->setCode(storedONYDUR_);
    tur_->setCode(storedTUR_);
    borderBytes_ = q.value(QStringLiteral("KENAR")).toByteArray();
    emblemBytes_ = q.value(QStringLiteral("LOGO")).toByteArray();
    const QString province = q.value(QStringLiteral("ILKD")).toString();
    const QVariant district = q.value(QStringLiteral("ILCEKD"));
    // Values are copied out first, then the statement is finished before the province and district
    // queries on the same connection.
    q.finish();
    showPicture(Picture::Border);
    showPicture(Picture::Emblem);

    // Clearing and refilling the province box emits currentIndexChanged; loading_ makes that
    // handler return without reading districts.
    province_->clear();
    QSqlQuery p = db::run(ctx_.connection, QStringLiteral("SELECT * FROM IL"));
    while (p.next())
        province_->addItem(p.value(QStringLiteral("ILADI")).toString(),
                           p.value(QStringLiteral("ILKOD")).toString());
    // The districts offered are those of the institution's own province, so that the stored
    // district shows.
    province_->setCurrentIndex(province_->findData(province));
    // Districts are read for the stored province code even when the combo found no matching
    // province.
    readDistricts(province, district);
}

void TFRMGENTAN::readDistricts(const QString& province, const QVariant& district) {
    // Blocked so the refill does not signal a district change.
    const QSignalBlocker block(district_);
    district_->clear();
    QSqlQuery q =
        db::run(ctx_.connection, QStringLiteral("SELECT ILCEKOD,ILCE FROM ILCE WHERE ILKOD=:IK"), {province});
    while (q.next())
        district_->addItem(q.value(1).toString(), q.value(0).toInt());
    // A null stored district leaves nothing selected; a code absent from the list also gives index
    // -1.
    district_->setCurrentIndex(district.isNull() ? -1 : district_->findData(district.toInt()));
}

QString TFRMGENTAN::workingYear() const {
    return year_->text().trimmed();
}

QLineEdit* TFRMGENTAN::field(const QString& column) const {
    // Null for a column not in kLines, unlike the throwing at lookups used inside the form.
    auto it = lines_.find(column);
    return it == lines_.end() ? nullptr : it->second;
}

QPlainTextEdit* TFRMGENTAN::titleField(const QString& column) const {
    auto it = titles_.find(column);
    return it == titles_.end() ? nullptr : it->second;
}

QLabel* TFRMGENTAN::pictureView(Picture which) const {
    return which == Picture::Border ? border_ : emblem_;
}

QByteArray TFRMGENTAN::pictureBytes(Picture which) const {
    return which == Picture::Border ? borderBytes_ : emblemBytes_;
}

void TFRMGENTAN::showPicture(Picture which) {
    QPixmap p;
    // The bytes carry their own format: BMP and JPEG alike, also as older programs stored them.
    if (!pictureBytes(which).isEmpty()) p.loadFromData(pictureBytes(which));
    pictureView(which)->setPixmap(p);
}

void TFRMGENTAN::writeInstitution() {
    // With nothing selected a typed null is bound and the column becomes NULL; otherwise the item
    // data, ILCEKOD as int and ILKOD as text.
    const QVariant district =
        district_->currentIndex() < 0 ? QVariant(QMetaType(QMetaType::Int)) : district_->currentData();
    const QVariant province =
        province_->currentIndex() < 0 ? QVariant(QMetaType(QMetaType::QString)) : province_->currentData();
    // A switch the institution holds with a value the lists do not offer keeps that value.
    auto code = [](const ui::CodeCombo* c, const QString& stored) {
        return c->currentIndex() < 0 ? stored : c->code();
    };
    auto line = [this](const char* c) { return lines_.at(QLatin1String(c))->text(); };
    // No WHERE clause: every RTANIM row gets these values, while the form reads only the first;
    // LOGO takes the emblem and KENAR the border.
    db::run(ctx_.connection,
            QStringLiteral(
                "UPDATE RTANIM SET BASKAN=:BA, UNV=:UN, BASKAN1=:BA1, UNV1=:UN1, MEMUR1=:ME1, MUNV1=:MU1, "
                "MEMUR2=:ME2, MUNV2=:MU2, MEMUR3=:ME3, MUNV3=:MU3, EMAIL=:EM, ILKD=:IL, ILCEKD=:ILC, "
                "NVIUSR=:NU, NVIPSWD=:NP, UDUR=:UD, ONYDUR=:OD, TUR=:TU, LOGO=:LO, KENAR=:KE"),
            {line("BASKAN"),
             titles_.at(QStringLiteral("UNV"))->toPlainText(),
             line("BASKAN1"),
             titles_.at(QStringLiteral("UNV1"))->toPlainText(),
             line("MEMUR1"),
             line("MUNV1"),
             line("MEMUR2"),
             line("MUNV2"),
             line("MEMUR3"),
             line("MUNV3"),
             line("EMAIL"),
             province,
             district,
             line("NVIUSR"),
             line("NVIPSWD"),
             code(udur_, storedUDUR_),
             code(onydur_, storedONYDUR_),
             code(tur_, storedTUR_),
             nullIfEmpty(emblemBytes_),
             nullIfEmpty(borderBytes_)});
}

void TFRMGENTAN::save() {
    // Without the change right save does nothing, whoever calls it.
    if (!saveAction_->isEnabled()) return;
    if (!checkFields()) return;
    // A refused year shows the message and returns focus to its box on the Genel page before
    // anything is written.
    if (!db::isWorkingYear(workingYear())) {
        messages().warn(db::workingYearRefusal());
        pages_->setCurrentIndex(0);
        year_->setFocus();
        return;
    }
    // Decided before writing, against the code read at opening: only a change from another code to
    // "1" warns, a stored "1" saved again does not.
    const bool signInTurnedOn = udur_->code() == QLatin1String("1") && storedUDUR_ != QLatin1String("1");
    // RTANIM is written first, then the templates; when postOrThrow returns false the dialog stays
    // open.
    writeInstitution();
    // A blank new template row is dropped so posting does not try to write it.
    templates_->dropEmptyInsertedRecord();
    if (!templates_->postOrThrow()) return;
    if (signInTurnedOn)
        messages().warn(
            QStringLiteral("DİKKAT! Kullanıcı ekranı açıldı. Program bir sonraki açılışında kullanıcı adı ve "
                           "şifre soracaktır."));
    // The year itself is not written here; afterGeneral receives it after the dialog closes.
    closeWith(QDialog::Accepted);
}

void TFRMGENTAN::exit() {
    // Leaving without saving leaves the working year as it was, too.
    year_->setText(ctx_.settings.YIL);
    closeWith(QDialog::Rejected);
}

void TFRMGENTAN::choosePicture(Picture which) {
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(), QStringLiteral("All (*.bmp *.jpg);;Bitmaps (*.bmp);;jpeg (*.jpg)"));
    // A cancelled file dialog returns an empty path and changes nothing.
    if (!path.isEmpty()) loadPicture(which, path);
}

void TFRMGENTAN::loadPicture(Picture which, const QString& path) {
    if (!saveAction_->isEnabled()) return;
    QFile file(path);
    QByteArray bytes;
    // An unreadable file leaves bytes empty and ends in the refusal below.
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Without a file name the reader detects the format from the content, not from the extension.
    const QByteArray format = reader.format();
    // Detected format and a full decode must both succeed: a PNG renamed to .jpg has format "png"
    // and is refused.
    if (bytes.isEmpty() || (format != "bmp" && format != "jpeg") || reader.read().isNull()) {
        messages().warn(QStringLiteral("Dikkat! Seçilen Dosya BMP veya JPEG Biçiminde Bir Resim Değil..\n") +
                        path);
        return;
    }
    (which == Picture::Border ? borderBytes_ : emblemBytes_) = bytes;
    showPicture(which);
    // A loaded picture takes effect at once: RTANIM is written with every current field of the
    // form, not only the picture.
    writeInstitution();
}

void TFRMGENTAN::removePicture(Picture which) {
    if (!saveAction_->isEnabled()) return;
    (which == Picture::Border ? borderBytes_ : emblemBytes_).clear();
    showPicture(which);
}

void TFRMGENTAN::addTemplate() {
    if (!saveAction_->isEnabled()) return;
    // At most one blank new row exists: an earlier untouched one is dropped before a new one is
    // appended.
    templates_->dropEmptyInsertedRecord();
    templates_->appendRecord();
}

void TFRMGENTAN::deleteTemplate() {
    if (!saveAction_->isEnabled()) return;
    // confirmDelete drops an unwritten row itself and returns no key, so only stored templates
    // reach the DELETE.
    const std::optional<QVariant> key = confirmDelete(*templates_, messages());
    if (!key) return;
    db::run(ctx_.connection, QStringLiteral("DELETE FROM SABLON WHERE KAYNO=:KN"), {*key});
    // The row is found again by its key after the DELETE, not by the current index.
    templates_->removeRow(templates_->rowOf(*key));
    // Emitted by hand so the text box shows the template now current, or empties and disables when
    // none is left.
    Q_EMIT templates_->recordChanged(templates_->currentRecord());
}

} // namespace definitions
