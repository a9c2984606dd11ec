/*
 * Edits one holder spread over SICIL, KIMLIK and ADRES rows on two tab pages. build() names each
 * box after its column so binding_ can bind it, and keeps the code fields, labels and three
 * province/district pairs beside it. openNew or openChange must be called before exec(), because
 * showEvent runs openStep, which reads that mode, fills the lists and shows defaults or the stored
 * record. loaded_ holds the record as read; currentRecord lays the screen over it, and save
 * checks, numbers a new holder, writes and settles a change or deletion made meanwhile at another
 * workstation.
 */
#include "sicil_form.h"

#include "code_table.h"
#include "nvi_answer.h"
#include "nvi_query.h"
#include <ui/code_field.h>
#include <ui/province_district.h>

#include <db/connection.h>
#include <db/statements.h>
#include <ui/app_context.h>
#include <ui/date_edit.h>
#include <ui/messages.h>
#include <ui/number_edit.h>
#include <ui/upper_line_edit.h>

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace registry {

using T = SicilRecord::Table;

namespace {
const QString kGenerator = QStringLiteral("GEN_TEKSICNO");

QString trimmed(const QLineEdit* e) {
    return e->text().trimmed();
}

// A name that matches none of the three tables falls back to SICIL.
T tableOf(const QString& name) {
    for (T t : {T::Sicil, T::Kimlik, T::Adres})
        if (SicilRecord::tableName(t) == name) return t;
    return T::Sicil;
}
} // namespace

// NviQuery is created after build() with this dialog as its parent for the result dialog.
TFRMSICBIL::TFRMSICBIL(ui::AppContext& context, QWidget* parent)
    : WorkDialog(context.messages, parent), ctx_(context) {
    setWindowTitle(QStringLiteral("SİCİL BİLGİLERİ"));
    build();
    resize(860, 560);
    nvi_ = new NviQuery(ctx_, this);
}

TFRMSICBIL::~TFRMSICBIL() = default;

void TFRMSICBIL::build() {
    auto* top = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    top->addWidget(pages_);

    // A form row: the label and one or more fields side by side.
    auto addRow = [this](QFormLayout* form, const QString& caption, const QList<QWidget*>& fields,
                         const QString& key) {
        auto* label = new QLabel(caption);
        auto* box = new QWidget;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        for (QWidget* f : fields)
            row->addWidget(f, qobject_cast<QPushButton*>(f) || qobject_cast<QLabel*>(f) ? 0 : 1);
        form->addRow(label, box);
        labels_.insert(key, label);
        label->setBuddy(fields.first());
    };
    // Boxes carry their column's name; the binding finds them by it and takes their limits from
    // the database.
    auto text = [](const QString& column, bool upper = true) {
        QLineEdit* e = upper ? new ui::UpperLineEdit : new QLineEdit;
        e->setObjectName(column);
        return e;
    };
    auto date = [](const QString& column) {
        auto* e = new ui::DateEdit;
        e->setObjectName(column);
        e->setMinimumWidth(95);
        return e;
    };
    // codes_ records each code column's table, so showRecord and currentRecord read and write it
    // in the right row.
    auto code = [this](T table, const QString& column, const ui::CodeList& codes) {
        auto* f = new ui::CodeField(codes);
        f->setObjectName(column);
        codes_.insert(column, {table, f});
        return f;
    };
    auto combo = [](const QString& name) {
        auto* c = new QComboBox;
        c->setObjectName(name);
        return c;
    };

    // Page "Sicil Bilgileri"
    auto* page1 = new QWidget;
    auto* columns = new QHBoxLayout(page1);
    auto* sicilBox = new QGroupBox(QStringLiteral("SİCİL  BİLGİLERİ"));
    auto* sicilForm = new QFormLayout(sicilBox);
    auto* identityBox = new QGroupBox(QStringLiteral("KİMLİK BİLGİLERİ"));
    auto* identityForm = new QFormLayout(identityBox);
    sicilForm_ = sicilForm;
    columns->addWidget(sicilBox, 1);
    columns->addWidget(identityBox, 1);

    // A number beyond the column is refused by name; it never silently becomes the next
    // generator number.
    auto* number =
        new ui::NumberEdit(1, ui::NumberEdit::kIntegerMax); // the binding sets the column's largest
    number->setObjectName(QStringLiteral("TEKSICNO"));
    nextNumber_ = new QLabel;
    nextNumber_->setObjectName(QStringLiteral("nextNumber"));
    nextNumber_->setMinimumWidth(70);
    addRow(sicilForm, QStringLiteral(" Sicil No"), {number, nextNumber_}, QStringLiteral("TEKSICNO"));
    QLineEdit* tck = text(QStringLiteral("TCKNO"), false);
    // Allows up to 11 digits, including none, so an empty box still passes the validator.
    tck->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,11}")), tck));
    nviButton_ = commandButton(QStringLiteral("NVI"), QKeySequence(), [this] { identityQuery(); });
    nviButton_->setObjectName(QStringLiteral("NVI"));
    nviButton_->setFocusPolicy(Qt::NoFocus);
    nviButton_->setFixedWidth(48);
    tck->setMinimumWidth(110);
    number->setMinimumWidth(90);
    addRow(sicilForm, QStringLiteral(" T.C.Kimlik No"), {tck, nviButton_}, QStringLiteral("TCKNO"));
    addRow(sicilForm, QStringLiteral(" Adı"), {text(QStringLiteral("ADI"))}, QStringLiteral("ADI"));
    addRow(sicilForm, QStringLiteral(" Soyadı"), {text(QStringLiteral("SOYADI"))}, QStringLiteral("SOYADI"));
    occupation_ = combo(QStringLiteral("MESKOD"));
    occupation_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The "Meslek Ekle" entry of the occupation box's context menu runs addOccupation as a
    // command.
    connect(occupation_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu;
        menu.addAction(QStringLiteral("Meslek Ekle"), this,
                       [this] { runCommand([this] { addOccupation(); }); });
        menu.exec(occupation_->mapToGlobal(at));
    });
    addRow(sicilForm, QStringLiteral(" Faaliyet Alanı"), {occupation_}, QStringLiteral("MESKOD"));
    addRow(sicilForm, QStringLiteral(" Cinsiyeti"),
           {code(T::Kimlik, QStringLiteral("CINS"), CodeTable::sex())}, QStringLiteral("CINS"));
    ui::CodeField* type = code(T::Sicil, QStringLiteral("TUR"), CodeTable::personType());
    connect(type, &ui::CodeField::codeChosen, this, &TFRMSICBIL::followPersonType);
    addRow(sicilForm, QStringLiteral(" Kişilik"), {type}, QStringLiteral("TUR"));
    addRow(sicilForm, QStringLiteral(" Telefon 1"), {text(QStringLiteral("TEL1"), false)},
           QStringLiteral("TEL1"));
    addRow(sicilForm, QStringLiteral(" Telefon 2"), {text(QStringLiteral("TEL2"), false)},
           QStringLiteral("TEL2"));
    addRow(sicilForm, QStringLiteral(" Firma Adı"), {text(QStringLiteral("KURUM"))}, QStringLiteral("KURUM"));
    QLineEdit* email = text(QStringLiteral("EMAIL"), false);
    email->setMinimumWidth(220);
    addRow(sicilForm, QStringLiteral(" e-posta Adresi"), {email}, QStringLiteral("EMAIL"));
    addRow(sicilForm, QStringLiteral(" Vergi No"), {text(QStringLiteral("VERNO"))}, QStringLiteral("VERNO"));
    addRow(sicilForm, QStringLiteral(" Vergi Dairesi"), {text(QStringLiteral("VERDA"))},
           QStringLiteral("VERDA"));

    addRow(identityForm, QStringLiteral(" Baba Adı"), {text(QStringLiteral("BABA"))}, QStringLiteral("BABA"));
    addRow(identityForm, QStringLiteral(" Ana Adı"), {text(QStringLiteral("ANA"))}, QStringLiteral("ANA"));
    addRow(identityForm, QStringLiteral(" Doğum Yeri "), {text(QStringLiteral("DYER"))},
           QStringLiteral("DYER"));
    addRow(identityForm, QStringLiteral(" Doğum Tarihi"), {date(QStringLiteral("DTAR"))},
           QStringLiteral("DTAR"));
    addRow(identityForm, QStringLiteral(" Medeni Hali"),
           {code(T::Kimlik, QStringLiteral("MHALI"), CodeTable::maritalStatus())}, QStringLiteral("MHALI"));
    addRow(identityForm, QStringLiteral(" Dini / Uyruğu"),
           {code(T::Kimlik, QStringLiteral("DIN"), CodeTable::religion()), text(QStringLiteral("UY"))},
           QStringLiteral("DIN"));
    addRow(identityForm, QStringLiteral(" Kan Grubu"),
           {code(T::Kimlik, QStringLiteral("KAN"), CodeTable::bloodGroup())}, QStringLiteral("KAN"));
    QComboBox* idProvince = combo(QStringLiteral("ILKOD"));
    QComboBox* idDistrict = combo(QStringLiteral("ILCE"));
    addRow(identityForm, QStringLiteral(" İli"), {idProvince}, QStringLiteral("ILKOD"));
    addRow(identityForm, QStringLiteral(" İlçesi"), {idDistrict}, QStringLiteral("ILCE"));
    addRow(identityForm, QStringLiteral(" Mahalle / Köyü"), {text(QStringLiteral("MAH"))},
           QStringLiteral("MAH"));
    addRow(identityForm, QStringLiteral(" Cilt / Aile / Sıra No"),
           {text(QStringLiteral("CILT")), text(QStringLiteral("AILE")), text(QStringLiteral("SIRA"))},
           QStringLiteral("CILT"));
    addRow(identityForm, QStringLiteral(" Verildiği Yer"), {text(QStringLiteral("VYER"))},
           QStringLiteral("VYER"));
    addRow(
        identityForm, QStringLiteral(" Veriliş Nedeni"),
        {code(T::Kimlik, QStringLiteral("VNKOD"), CodeTable::issueReason()), date(QStringLiteral("VERTAR"))},
        QStringLiteral("VNKOD"));
    addRow(identityForm, QStringLiteral(" Önceki Soyadı"), {text(QStringLiteral("OSOYAD"))},
           QStringLiteral("OSOYAD"));
    pages_->addTab(page1, QStringLiteral("Sicil Bilgileri"));

    // Page "Adres Bilgileri": home (E...) and work (I...) address side by side.
    auto* page2 = new QWidget;
    auto* halves = new QHBoxLayout(page2);
    // Filled as [0] EIL, [1] EILCE, [2] IIL, [3] IILCE; the home and work pairs of places_ rely on
    // this order.
    std::array<QComboBox*, 4> addressPlaces{};
    for (int half = 0; half < 2; ++half) {
        // The prefix makes the column names, e.g. "E" gives EMAH and EIL for the home address, "I"
        // gives IMAH and IIL for work.
        const QString p = half == 0 ? QStringLiteral("E") : QStringLiteral("I");
        auto* box = new QGroupBox(half == 0 ? QStringLiteral("EV ADRESİ") : QStringLiteral("İŞ ADRESİ"));
        auto* form = new QFormLayout(box);
        halves->addWidget(box, 1);
        addRow(form, QStringLiteral(" Mahalle / Köyü"), {text(p + QStringLiteral("MAH"))},
               p + QStringLiteral("MAH"));
        addRow(form, QStringLiteral(" Cadde / Sokak"), {text(p + QStringLiteral("CAD"))},
               p + QStringLiteral("CAD"));
        addRow(form, QStringLiteral(" Apartman Adı"), {text(p + QStringLiteral("APT"))},
               p + QStringLiteral("APT"));
        addRow(form, QStringLiteral(" Kapı No / Daire No"),
               {text(p + QStringLiteral("KAPI")), text(p + QStringLiteral("DAIRE"))},
               p + QStringLiteral("KAPI"));
        addressPlaces[half * 2] = combo(p + QStringLiteral("IL"));
        addressPlaces[half * 2 + 1] = combo(p + QStringLiteral("ILCE"));
        addRow(form, QStringLiteral(" İli"), {addressPlaces[half * 2]}, p + QStringLiteral("IL"));
        addRow(form, QStringLiteral(" İlçesi"), {addressPlaces[half * 2 + 1]}, p + QStringLiteral("ILCE"));
        addRow(form, QStringLiteral(" Belde / Semt"), {text(p + QStringLiteral("BELDE"))},
               p + QStringLiteral("BELDE"));
        addRow(form, QStringLiteral(" Posta Kodu"), {text(p + QStringLiteral("PKOD"), false)},
               p + QStringLiteral("PKOD"));
    }
    pages_->addTab(page2, QStringLiteral("Adres Bilgileri"));

    // places_[0] is the identity pair, [1] home and [2] work; showRecord and currentRecord index
    // places_ the same way.
    places_[0] = new ui::ProvinceDistrict(ctx_.connection, idProvince, idDistrict, this);
    places_[1] = new ui::ProvinceDistrict(ctx_.connection, addressPlaces[0], addressPlaces[1], this);
    places_[2] = new ui::ProvinceDistrict(ctx_.connection, addressPlaces[2], addressPlaces[3], this);
    // A column without a box that the binding can carry stays unbound; currentRecord then keeps
    // its value from loaded_.
    for (T table : {T::Sicil, T::Kimlik, T::Adres}) {
        const QStringList& columns = SicilRecord::columns(table);
        // TEKSICNO is shared by the three rows; its box belongs to SICIL.
        for (const QString& column : table == T::Sicil ? columns : columns.mid(1))
            if (ui::FieldBinding::canCarry(findChild<QWidget*>(column)))
                binding_.bind(SicilRecord::tableName(table), column, this);
    }
    // Database errors from a district reload after a choice on screen are shown as errors.
    for (ui::ProvinceDistrict* p : places_)
        connect(p, &ui::ProvinceDistrict::failed, this, [this](const QString& t) { messages().error(t); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(
        commandButton(QStringLiteral("F5-Kayıt"), QKeySequence(Qt::Key_F5), [this] { save(); }));
    buttons->addWidget(
        commandButton(QStringLiteral("F6-Vazgeç"), QKeySequence(Qt::Key_F6), [this] { cancel(); }));
    top->addLayout(buttons);
}

// Searches the bound fields; gives null for an unbound column or a widget that is not a QLineEdit,
// and several callers dereference the result directly, so TEKSICNO, TCKNO, ADI and SOYADI must
// stay bound line edits.
QLineEdit* TFRMSICBIL::edit(const QString& column) const {
    for (const ui::FieldBinding::Field& f : binding_.fields())
        if (f.column == column) return qobject_cast<QLineEdit*>(f.widget);
    return nullptr;
}

// Goes through edit(), so it gives a box only when the DateEdit is also a QLineEdit.
ui::DateEdit* TFRMSICBIL::dateEdit(const QString& column) const {
    return qobject_cast<ui::DateEdit*>(edit(column));
}

QLabel* TFRMSICBIL::fieldLabel(const QString& column) const {
    return labels_.value(column);
}

// A spontaneous show, such as a window restored from minimised, does not reopen the record, so
// typing on screen survives.
void TFRMSICBIL::showEvent(QShowEvent* event) {
    WorkDialog::showEvent(event);
    if (!event->spontaneous()) runCommand([this] { openStep(); });
}

void TFRMSICBIL::loadOccupations() {
    QSqlQuery q = db::run(ctx_.connection, QStringLiteral("SELECT * FROM MESLEK ORDER BY MESLEK"));
    occupation_->clear();
    while (q.next())
        occupation_->addItem(q.value(QStringLiteral("MESLEK")).toString(),
                             q.value(QStringLiteral("MESKOD")).toInt());
}

// The order matters: the limits are fitted and the occupation and province lists loaded before
// showRecord, so findData can find the stored codes; labels are reset to a person before the
// record's own type is applied.
void TFRMSICBIL::openStep() {
    binding_.fit(ctx_.connection);
    pages_->setCurrentIndex(0);
    loadOccupations();
    for (ui::ProvinceDistrict* p : places_)
        p->loadProvinces();
    nextNumber_->clear();
    followPersonType(QStringLiteral("G"));
    SicilRecord r;
    if (newHolder_) {
        r.setValue(T::Sicil, QStringLiteral("TUR"), QStringLiteral("G"));
        r.setValue(T::Kimlik, QStringLiteral("CINS"), QStringLiteral("E"));
        r.setValue(T::Kimlik, QStringLiteral("DIN"), QStringLiteral("İ"));
        r.setValue(T::Kimlik, QStringLiteral("UY"), QStringLiteral("TC"));
        const QString il = ctx_.institution.ILKD;
        // An empty district code of the institution becomes none; "12" becomes the int 12, the
        // type of the district list's item data.
        const QVariant ilce =
            ctx_.institution.ILCEKD.isEmpty() ? QVariant() : QVariant(ctx_.institution.ILCEKD.toInt());
        r.setValue(T::Kimlik, QStringLiteral("ILKOD"), il);
        r.setValue(T::Kimlik, QStringLiteral("ILCE"), ilce);
        r.setValue(T::Adres, QStringLiteral("EIL"), il);
        r.setValue(T::Adres, QStringLiteral("EILCE"), ilce);
        r.setValue(T::Adres, QStringLiteral("IIL"), il);
        r.setValue(T::Adres, QStringLiteral("IILCE"), ilce);
        edit(QStringLiteral("TEKSICNO"))->setEnabled(true);
        // A step of 0 only reads the generator, so the next number is shown without being taken,
        // e.g. 41 shows 42.
        nextNumber_->setText(QString::number(db::GEN_ID(ctx_.connection, kGenerator, 0) + 1));
        // 0 means no number taken from the generator yet; numberNewHolder compares the typed
        // number against it.
        comparedNumber_ = 0;
    } else {
        // The record may have been deleted since the list was shown.
        if (!r.load(ctx_.connection, openNumber_)) {
            // Deleted meanwhile at another workstation: nothing to edit.
            messages().warn(QStringLiteral("DİKKAT! Sicil kaydı bulunamadı.."));
            // Queued so the dialog closes after the show event and command have returned.
            QMetaObject::invokeMethod(
                this, [this] { closeWith(0); }, Qt::QueuedConnection);
            return;
        }
        edit(QStringLiteral("TEKSICNO"))->setEnabled(false);
    }
    // loaded_ is the base for currentRecord and gives reloadHolder the holder's number.
    loaded_ = r;
    showRecord(r);
    if (!newHolder_) followPersonType(r.text(T::Sicil, QStringLiteral("TUR")));
    edit(QStringLiteral("TCKNO"))->setFocus();
}

void TFRMSICBIL::openNew() {
    newHolder_ = true;
    openNumber_ = 0;
}

// Also makes this holder the current one in the hand-off before the dialog opens.
void TFRMSICBIL::openChange(int number) {
    newHolder_ = false;
    openNumber_ = number;
    ctx_.handOff.currentSicil = number;
}

// numberNewHolder stores the new holder's number in the hand-off, so that number is returned on
// acceptance.
std::optional<int> TFRMSICBIL::addHolder() {
    openNew();
    if (exec() != 1) return std::nullopt;
    return ctx_.handOff.currentSicil;
}

std::optional<int> TFRMSICBIL::changeHolder(int number) {
    openChange(number);
    if (exec() != 1) return std::nullopt;
    return number;
}

// TEKSICNO 0, a new holder's value, shows as an empty box; after the pairs are set, loadDistricts
// rebuilds each district list for its stored province and reselects the district.
void TFRMSICBIL::showRecord(const SicilRecord& r) {
    for (const ui::FieldBinding::Field& f : binding_.fields()) {
        const QVariant v = r.value(tableOf(f.table), f.column);
        binding_.setValue(f.table, f.column,
                          f.column == QLatin1String("TEKSICNO") && v.toInt() == 0 ? QVariant() : v);
    }
    for (auto it = codes_.begin(); it != codes_.end(); ++it)
        it->second->setCode(r.text(it->first, it.key()));
    const QVariant meskod = r.value(T::Sicil, QStringLiteral("MESKOD"));
    occupation_->setCurrentIndex(meskod.isNull() ? -1 : occupation_->findData(meskod.toInt()));
    places_[0]->setValues(r.value(T::Kimlik, QStringLiteral("ILKOD")),
                          r.value(T::Kimlik, QStringLiteral("ILCE")));
    places_[1]->setValues(r.value(T::Adres, QStringLiteral("EIL")),
                          r.value(T::Adres, QStringLiteral("EILCE")));
    places_[2]->setValues(r.value(T::Adres, QStringLiteral("IIL")),
                          r.value(T::Adres, QStringLiteral("IILCE")));
    for (ui::ProvinceDistrict* p : places_)
        p->loadDistricts();
}

// TEKSICNO is never read from the screen: the number comes from loaded_ or from numberNewHolder;
// MESKOD is replaced only when an occupation is selected.
SicilRecord TFRMSICBIL::currentRecord() {
    SicilRecord r = loaded_;
    for (const ui::FieldBinding::Field& f : binding_.fields())
        if (f.column != QLatin1String("TEKSICNO"))
            r.setValue(tableOf(f.table), f.column, binding_.value(f.table, f.column));
    for (auto it = codes_.begin(); it != codes_.end(); ++it)
        r.setValue(it->first, it.key(), it->second->code());
    const int mes = occupation_->currentIndex();
    if (mes >= 0) r.setValue(T::Sicil, QStringLiteral("MESKOD"), occupation_->itemData(mes));
    r.setValue(T::Kimlik, QStringLiteral("ILKOD"), places_[0]->province());
    r.setValue(T::Kimlik, QStringLiteral("ILCE"), places_[0]->district());
    r.setValue(T::Adres, QStringLiteral("EIL"), places_[1]->province());
    r.setValue(T::Adres, QStringLiteral("EILCE"), places_[1]->district());
    r.setValue(T::Adres, QStringLiteral("IIL"), places_[2]->province());
    r.setValue(T::Adres, QStringLiteral("IILCE"), places_[2]->district());
    return r;
}

// Only "T" and "K" are not persons; every other code, empty included, is, e.g. "K" gives "Yetkili
// Adı", "Yetkili Soyadı" and a visible "Kurum Adı" row, while the KURUM row is hidden for persons.
void TFRMSICBIL::followPersonType(const QString& type) {
    const bool person = type != QLatin1String("T") && type != QLatin1String("K");
    labels_.value(QStringLiteral("ADI"))
        ->setText(person ? QStringLiteral(" Adı") : QStringLiteral(" Yetkili Adı"));
    labels_.value(QStringLiteral("SOYADI"))
        ->setText(person ? QStringLiteral(" Soyadı") : QStringLiteral(" Yetkili Soyadı"));
    labels_.value(QStringLiteral("KURUM"))
        ->setText(type == QLatin1String("K") ? QStringLiteral(" Kurum Adı") : QStringLiteral(" Firma Adı"));
    sicilForm_->setRowVisible(labels_.value(QStringLiteral("KURUM")), !person);
}

// Always false so checks can return it; the first page is shown because the fields refused are
// there.
bool TFRMSICBIL::refuse(const QString& text, QWidget* field) {
    messages().warn(text);
    pages_->setCurrentIndex(0);
    field->setFocus();
    return false;
}

bool TFRMSICBIL::checksPass() {
    if (trimmed(edit(QStringLiteral("ADI"))).isEmpty())
        return refuse(QStringLiteral("DİKKAT! Adı Alanı Boş Olamaz.."), edit(QStringLiteral("ADI")));
    if (trimmed(edit(QStringLiteral("SOYADI"))).isEmpty())
        return refuse(QStringLiteral("DİKKAT! Soyadı Alanı Boş Olamaz.."), edit(QStringLiteral("SOYADI")));
    // The identity number is required only when TUR is "G".
    if (trimmed(edit(QStringLiteral("TCKNO"))).isEmpty() &&
        codeField(QStringLiteral("TUR"))->code() == QLatin1String("G"))
        return refuse(QStringLiteral("DİKKAT! TC Kimlik No Boş Olamaz.."), edit(QStringLiteral("TCKNO")));
    // An impossible date, a number beyond its column or a character the database cannot hold is
    // never stored.
    return checkFields();
}

// Numbering of a new holder: a typed number that no holder has, or the generator's next value.
bool TFRMSICBIL::numberNewHolder(SicilRecord& r) {
    db::Connection& c = ctx_.connection;
    QLineEdit* numberBox = edit(QStringLiteral("TEKSICNO"));
    // A box that does not parse as a number, empty included, gives 0, meaning no number was typed.
    const int typed = trimmed(numberBox).toInt();
    // The duplicate check is skipped for the number this form itself took on an earlier save: if
    // 42 was taken and the identity check then refused, the next save with 42 in the box is not
    // refused as already used.
    if (typed != comparedNumber_) {
        QSqlQuery q =
            db::run(c, QStringLiteral("SELECT COUNT(TEKSICNO) SAY FROM SICIL WHERE TEKSICNO=:TSN"), {typed});
        if (q.next() && q.value(0).toInt() > 0)
            return refuse(QStringLiteral("DİKKAT! Sicil Numarası Kayıtlıdır.."), numberBox);
    }
    int number = typed;
    // A step of 1 takes the generator's next value for this holder.
    if (number == 0) {
        number = int(db::GEN_ID(c, kGenerator, 1));
        // The number taken stays on the record and stays used.
        numberBox->setText(QString::number(number));
        comparedNumber_ = number;
    }
    r.setNumber(number);
    const QString tck = trimmed(edit(QStringLiteral("TCKNO")));
    // The identity number must not belong to any holder under another number.
    if (!tck.isEmpty()) {
        QSqlQuery q = db::run(
            c, QStringLiteral("SELECT COUNT(TCKNO) SAY FROM SICIL WHERE TEKSICNO<>:TS AND TCKNO=:TSN"),
            {number, tck});
        if (q.next() && q.value(0).toInt() > 0)
            return refuse(QStringLiteral("DİKKAT! TC. Kimlik Numarası Kayıtlıdır.."),
                          edit(QStringLiteral("TCKNO")));
    }
    // A typed number above the generator would be handed out again later: move the generator up
    // to it. GEN_ID only ever adds, so a number another workstation took meanwhile is kept.
    const qint64 current = db::GEN_ID(c, kGenerator, 0);
    // E.g. generator at 40 and 45 typed: it is advanced by 5 to 45; a number at or below the
    // generator leaves it as is.
    if (number > current) db::GEN_ID(c, kGenerator, int(number - current));
    ctx_.handOff.currentSicil = number;
    return true;
}

// Checks run before anything is numbered, so a refused form takes no generator value.
void TFRMSICBIL::save() {
    if (!checksPass()) return;
    SicilRecord r = currentRecord();
    if (newHolder_ && !numberNewHolder(r)) return;
    using Outcome = SicilRecord::WriteOutcome;
    // The third argument true writes over the other workstation's change once the clerk has
    // agreed.
    Outcome outcome = r.write(ctx_.connection, newHolder_);
    if (outcome == Outcome::Changed) {
        if (!messages().ask(QStringLiteral(
                "DİKKAT! Bu sicil kaydı, siz açtıktan sonra başka bir iş istasyonunda değiştirilmiş.\n"
                "Sizin yazdıklarınız diğer değişikliklerin üzerine yazılsın mı?\n\n"
                "Evet: ekrandaki bilgiler kaydedilir.\nHayır: kayıt yeniden okunur, ekrandaki "
                "değişiklikleriniz bırakılır."))) {
            reloadHolder();
            return;
        }
        outcome = r.write(ctx_.connection, newHolder_, true);
    }
    if (outcome == Outcome::Gone) {
        // The clerk's typing stays on screen; nothing is stored under a number that is gone.
        messages().warn(
            QStringLiteral("DİKKAT! Bu sicil kaydı, siz açtıktan sonra başka bir iş istasyonunda silinmiş "
                           "ya da numarası değiştirilmiş. Kayıt yapılmadı.\nYazdıklarınız ekranda "
                           "duruyor; gerekirse sicil listesinden kaydı bulup yeniden girin ya da "
                           "F6 ile çıkın."));
        return;
    }
    // Any other outcome leaves the form open without a message here.
    if (outcome != Outcome::Saved) return;
    loaded_ = r;
    closeWith(1);
}

// Reads the holder again by loaded_'s number; if it is gone, the screen stays as it was.
void TFRMSICBIL::reloadHolder() {
    SicilRecord r;
    if (!r.load(ctx_.connection, loaded_.number())) {
        messages().warn(QStringLiteral("DİKKAT! Sicil kaydı bulunamadı.."));
        return;
    }
    loaded_ = r;
    showRecord(r);
    followPersonType(r.text(SicilRecord::Sicil, QStringLiteral("TUR")));
}

void TFRMSICBIL::cancel() {
    closeWith(0);
}

// The NVI command is disabled while the query runs so it cannot be started twice; the answer is
// merged into the record built from the screen, so fields the answer lacks keep what was typed.
void TFRMSICBIL::identityQuery() {
    QLineEdit* box = edit(QStringLiteral("TCKNO"));
    QAction* nvi = command(QStringLiteral("NVI"));
    nvi->setEnabled(false);
    const bool accepted = nvi_->run(box, box->text());
    nvi->setEnabled(true);
    if (!accepted) return;
    SicilRecord r = currentRecord();
    acceptNviValues(nvi_->values(), r);
    const QString typedNumber = edit(QStringLiteral("TEKSICNO"))->text();
    showRecord(r);
    // showRecord shows the number from loaded_, which is empty for a new holder, so the number
    // typed before the query is written back.
    edit(QStringLiteral("TEKSICNO"))->setText(typedNumber);
}

// Does nothing when no adder is set or nothing was added; otherwise the list is reloaded so the
// new code can be selected.
void TFRMSICBIL::addOccupation() {
    if (!occupationAdder_) return;
    const std::optional<int> code = occupationAdder_(this);
    if (!code) return;
    loadOccupations();
    occupation_->setCurrentIndex(occupation_->findData(*code));
}

} // namespace registry
