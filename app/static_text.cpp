#include "app/static_text.h"

#include <QMouseEvent>

namespace varnok {

TStaticText::TStaticText(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

void TStaticText::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void TStaticText::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) emit clicked();
}

}  // namespace varnok
