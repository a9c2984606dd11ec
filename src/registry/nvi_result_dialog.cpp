/*
 * Builds the read-only answer dialog of the identity query as two group boxes of labelled rows,
 * each row holding one or more line edits, and keeps those edits in rows_ under their trimmed
 * label. setValues and shown both find rows by that trimmed label, so the strings given to block
 * and to put must agree after trimming; a label that matches no row is silently skipped. The two
 * commands close the dialog with 1 for "F5-Aktar" and 0 for "F6-Vazgeç".
 */
#include "nvi_result_dialog.h"

#include <ui/turkish.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace registry {

NviResultDialog::NviResultDialog(ui::MessageService& messages, QWidget* parent) : WorkDialog(messages, parent), message_(new QLabel) {
    setWindowTitle(QStringLiteral("TCK Sorgu Sonucu"));
    auto* top = new QVBoxLayout(this);
    // Each (label, count) pair becomes one form row with `count` read-only, unfocusable edits side
    // by side; the label keeps its leading blank on screen but is stored trimmed, so " Adı Soyadı"
    // is found as "Adı Soyadı".
    auto block = [this, top](const QString& title, const QList<std::pair<QString, int>>& labels) {
        auto* box = new QGroupBox(title);
        auto* form = new QFormLayout(box);
        for (const auto& [label, values] : labels) {
            auto* row = new QWidget;
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            QList<QLineEdit*> edits;
            for (int i = 0; i < values; ++i) {
                auto* e = new QLineEdit;
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::NoFocus);
                h->addWidget(e);
                edits << e;
            }
            form->addRow(label, row);
            // rows_ is a QMap, so a repeated label would replace the earlier row's edits; the
            // labels of both blocks must stay distinct, as the address row "İli" is from the
            // identity row "İli / İlkodu".
            rows_.insert(label.trimmed(), edits);
        }
        top->addWidget(box);
    };
    block(QStringLiteral("KİMLİK BİLGİLERİ"),
          {{QStringLiteral(" T.C.Kimlik No"), 1}, {QStringLiteral(" Adı Soyadı"), 2}, {QStringLiteral(" Baba Adı"), 1},
           {QStringLiteral(" Ana Adı"), 1}, {QStringLiteral(" Doğum Tarihi"), 1}, {QStringLiteral(" Cinsiyeti / Medeni Hal"), 2},
           {QStringLiteral(" Doğum Yeri"), 1}, {QStringLiteral(" Aile / Birey Sıra No"), 2}, {QStringLiteral(" Mahalle/Köy"), 1},
           {QStringLiteral(" Cilt No"), 1}, {QStringLiteral(" İli / İlkodu"), 2}, {QStringLiteral(" İlçesi / İlçe Kodu"), 2}});
    block(QStringLiteral("ADRES BİLGİLERİ"),
          {{QStringLiteral(" İli"), 2}, {QStringLiteral(" İlçesi"), 2}, {QStringLiteral(" Belde"), 2}, {QStringLiteral(" Köy"), 1},
           {QStringLiteral(" Mahalle"), 2}, {QStringLiteral(" Cadde/Sokak"), 2}, {QStringLiteral(" Dış Kapı / İç Kapı No"), 2}});
    message_->setObjectName(QStringLiteral("message"));
    message_->setStyleSheet(QStringLiteral("color: #a00000;"));
    message_->setWordWrap(true);
    top->addWidget(message_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(commandButton(QStringLiteral("F5-Aktar"), QKeySequence(Qt::Key_F5), [this] { this->accept(); }));
    buttons->addWidget(commandButton(QStringLiteral("F6-Vazgeç"), QKeySequence(Qt::Key_F6), [this] { this->refuse(); }));
    top->addLayout(buttons);
}

void NviResultDialog::setValues(const NviValues& v) {
    // Writes at most as many values as both the row and the list have: "Adı Soyadı" with {adi,
    // soyadi} fills two edits, and an unknown label yields an empty list, so nothing is written;
    // the cursor goes to 0 so a long value shows from its start.
    auto put = [this](const char* label, const QStringList& values) {
        const QList<QLineEdit*> edits = rows_.value(QString::fromUtf8(label));
        for (int i = 0; i < edits.size() && i < values.size(); ++i) {
            edits[i]->setText(values[i]);
            edits[i]->setCursorPosition(0);
        }
    };
    put("T.C.Kimlik No", {v.tckno});
    put("Adı Soyadı", {v.adi, v.soyadi});
    put("Baba Adı", {v.baba});
    put("Ana Adı", {v.ana});
    put("Doğum Tarihi", {ui::formatDate(v.dtar)});
    put("Cinsiyeti / Medeni Hal", {v.cinsiyet, v.medeni});
    put("Doğum Yeri", {v.dyer});
    put("Aile / Birey Sıra No", {v.aile, v.sira});
    put("Mahalle/Köy", {v.mah});
    put("Cilt No", {v.cilt});
    put("İli / İlkodu", {v.il, v.ilkod});
    put("İlçesi / İlçe Kodu", {v.ilce, v.ilcekod});
    // The address rows carry the name first and its code second, e.g. the province name and then
    // its code.
    put("İli", {v.adresIl, v.adresIlkod});
    put("İlçesi", {v.adresIlce, v.adresIlcekod});
    put("Belde", {v.belde, v.beldekod});
    put("Köy", {v.koy});
    put("Mahalle", {v.mahalle, v.mahallekod});
    put("Cadde/Sokak", {v.cadde, v.caddekod});
    put("Dış Kapı / İç Kapı No", {v.disKapi, v.icKapi});
    // The message line is replaced on every call, so an empty message clears the text left by an
    // earlier answer.
    message_->setText(v.message);
}

// 1 is the result that counts as accepted; any other close counts as refused.
void NviResultDialog::accept() { closeWith(1); }
void NviResultDialog::refuse() { closeWith(0); }

// Joins the row's edit texts in order, e.g. "ALİ" and "VELİ" give "ALİ / VELİ"; an unknown label
// gives an empty string.
QString NviResultDialog::shown(const QString& label) const {
    QStringList out;
    for (const QLineEdit* e : rows_.value(label)) out << e->text();
    return out.join(QStringLiteral(" / "));
}

QString NviResultDialog::messageLine() const { return message_->text(); }

} // namespace registry
