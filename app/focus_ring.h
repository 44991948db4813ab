#pragma once

#include <QPointer>
#include <QWidget>

namespace varnok {

// A ring drawn round the control that has the focus, among those given to
// `Ring`, in a colour of at least 3:1 against the window's face on which it
// lies (the styles' own focus marks can fall to about 1.1:1 on a dark
// palette). It is a child of the window above every other, transparent to
// the mouse, and follows the focus, and the control as it moves.
class TFocusRing : public QWidget {
 public:
  // `thickness` and `gap` (between the control and the ring) in pixels.
  TFocusRing(QWidget* window, int thickness, int gap);

  void Ring(QWidget* control);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Follow(QWidget* focused);
  void Place();
  // The ring's outer edge, in the window.
  QRect RingArea() const;

  int thickness_;
  int gap_;
  QList<QWidget*> controls_;
  QPointer<QWidget> around_;
};

}  // namespace varnok
