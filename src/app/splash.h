/*
 * Declares the elliptical splash window, which paints itself and keeps only the version line as
 * state.
 */
#pragma once

#include <QWidget>

class QLabel;

namespace app {

// The elliptical start-up window.
class TFRMSPLASH : public QWidget {
    Q_OBJECT
  public:
    explicit TFRMSPLASH(QWidget* parent = nullptr);
    void setVersionLine(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QString version_;
};

} // namespace app
