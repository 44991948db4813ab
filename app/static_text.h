#pragma once

#include <QLabel>

namespace varnok {

// A line of text that answers a left click like a button does: pressed and
// released over the text. It takes the focus by Tab, shows it with the
// style's focus frame, and Enter, the keypad's Enter and Space click it.
class TStaticText : public QLabel {
  Q_OBJECT

 public:
  explicit TStaticText(const QString& caption, QWidget* parent = nullptr);

  // The area of its text, with a little room at the ends.
  QRect TextArea() const;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace varnok
