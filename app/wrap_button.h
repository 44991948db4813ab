#pragma once

#include <QPushButton>

namespace varnok {

// A push button whose caption wraps at word boundaries to fit the button.
class TWrapButton : public QPushButton {
 public:
  explicit TWrapButton(const QString& caption, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace varnok
