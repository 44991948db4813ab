#pragma once

#include <QPushButton>
#include <QStringList>

namespace varnok {

// A push button whose caption wraps at blanks to fit the button, but never
// inside a quoted name: "Button 3" stays on one line. The caption text itself
// is kept as it is given.
class TWrapButton : public QPushButton {
 public:
  explicit TWrapButton(const QString& caption, QWidget* parent = nullptr);

  // The lines the caption is painted in, at the button's size and font.
  QStringList CaptionLines() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect CaptionArea() const;
};

}  // namespace varnok
