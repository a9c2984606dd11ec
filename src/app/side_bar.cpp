/*
 * Builds one collapsible panel: a styled header button above a body of command buttons, starting
 * collapsed. A header click only emits headerClicked with the opposite of the current state. The
 * owner decides and calls setExpanded. Command buttons are found again by their caption through
 * the object name.
 */
#include "side_bar.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace app {

SidePanel::SidePanel(const QString& caption, QWidget* parent) : QWidget(parent) {
    setObjectName(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    header_ = new QPushButton(caption, this);
    header_->setObjectName(QStringLiteral("header"));
    header_->setFocusPolicy(Qt::NoFocus);
    header_->setStyleSheet(QStringLiteral("QPushButton { background: #1f4e79; color: white; font-weight: "
                                          "bold; text-align: left; padding: 6px 10px;"
                                          " border: none; border-bottom: 1px solid #163a5a; }"
                                          "QPushButton:hover { background: #2a6399; }"));
    body_ = new QWidget(this);
    body_->setStyleSheet(QStringLiteral(
        "QPushButton { text-align: left; padding: 2px 16px; border: none; background: #eef3f8; }"
        "QPushButton:hover { background: #d4e3f1; }"));
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(0, 2, 0, 2);
    bodyLayout_->setSpacing(1);
    // Buttons sit at the top; the panel takes only the height it needs.
    bodyLayout_->setAlignment(Qt::AlignTop);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(header_);
    layout->addWidget(body_);
    body_->hide();
    // Emits without toggling, so the receiver controls which panels open.
    connect(header_, &QPushButton::clicked, this, [this] { Q_EMIT headerClicked(!expanded()); });
}

QPushButton* SidePanel::addCommand(const QString& caption) {
    auto* b = new QPushButton(caption, body_);
    // The caption doubles as object name so command() can find the button. With duplicate
    // captions, findChild returns just one of them.
    b->setObjectName(caption);
    b->setCursor(Qt::PointingHandCursor);
    bodyLayout_->addWidget(b);
    return b;
}

QPushButton* SidePanel::command(const QString& caption) const {
    return body_->findChild<QPushButton*>(caption);
}

bool SidePanel::expanded() const {
    // isHidden reflects the body's own state even while the panel itself is not shown.
    return !body_->isHidden();
}

void SidePanel::setExpanded(bool on) {
    body_->setVisible(on);
}

void SidePanel::setBodyHeight(int height) {
    // A fixed height sets both minimum and maximum, which is why bodyHeight reads maximumHeight
    // back. Before any call, it returns Qt's default maximum.
    body_->setFixedHeight(height);
}

int SidePanel::bodyHeight() const {
    return body_->maximumHeight();
}

} // namespace app
