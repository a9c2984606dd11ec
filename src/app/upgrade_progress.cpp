/*
 * Shows upgrade progress as a label and a bar that counts started steps, and forwards the steps'
 * messages to the message service. The window stays hidden until the first step or backup starts.
 * Each update then pumps pending events, so the label and bar repaint during long step calls.
 */
#include "upgrade_progress.h"

#include <ui/messages.h>

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace app {

UpgradeProgress::UpgradeProgress(ui::MessageService& messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), messages_(messages) {
    setWindowTitle(QStringLiteral("Veritabanı Güncelleme"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Veritabanı güncelleniyor, lütfen bekleyiniz..."), this));
    step_ = new QLabel(this);
    layout->addWidget(step_);
    bar_ = new QProgressBar(this);
    // The maximum is the number of known upgrade steps, and each started step adds one, so an
    // upgrade that runs only some steps stops short of the end.
    bar_->setRange(0, int(db::upgradeSteps().size()));
    bar_->setValue(0);
    layout->addWidget(bar_);
    setMinimumWidth(360);
}

void UpgradeProgress::inform(const QString& text) {
    messages_.inform(text);
}

void UpgradeProgress::warn(const QString& text) {
    messages_.warn(text);
}

void UpgradeProgress::stepStarted(const QString& version) {
    step_->setText(QStringLiteral("Güncelleme: ") + version);
    // The count rises when a step starts, not when it ends, so stepsStarted reads back how many
    // have begun.
    bar_->setValue(bar_->value() + 1);
    if (!isVisible()) show();
    QCoreApplication::processEvents();
}

void UpgradeProgress::working() {
    // Pumps events without changing the display, keeping the window responsive inside a long step.
    QCoreApplication::processEvents();
}

void UpgradeProgress::backingUp(const QString& path) {
    step_->setText(QStringLiteral("Yedek alınıyor: ") + path);
    if (!isVisible()) show();
    QCoreApplication::processEvents();
}

void UpgradeProgress::backedUp(const QString& path) {
    messages_.inform(QStringLiteral("Güncellemeden önce veritabanının yedeği alındı:\n") + path);
}

QString UpgradeProgress::stepText() const {
    return step_->text();
}

int UpgradeProgress::stepsStarted() const {
    return bar_->value();
}

} // namespace app
