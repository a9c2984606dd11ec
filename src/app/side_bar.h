#pragma once

#include <QWidget>
#include <functional>

class QPushButton;
class QVBoxLayout;

namespace app {

// One category panel of the main window's side bar: a header that expands or collapses a
// column of command buttons.
class SidePanel : public QWidget {
    Q_OBJECT
  public:
    SidePanel(const QString& caption, QWidget* parent = nullptr);

    QPushButton* addCommand(const QString& caption);
    QPushButton* command(const QString& caption) const;
    QPushButton* header() const { return header_; }

    bool expanded() const;
    void setExpanded(bool on);
    void setBodyHeight(int height);
    int bodyHeight() const;

  Q_SIGNALS:
    // The header was clicked; `expanding` tells which way it is about to go.
    void headerClicked(bool expanding);

  private:
    QPushButton* header_;
    QWidget* body_;
    QVBoxLayout* bodyLayout_;
};

} // namespace app
