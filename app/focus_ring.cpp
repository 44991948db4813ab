#include "app/focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include "app/contrast.h"
#include "app/static_text.h"

namespace varnok {

TFocusRing::TFocusRing(QWidget* window, int thickness, int gap)
    : QWidget(window), thickness_(thickness), gap_(gap) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
}

void TFocusRing::Ring(QWidget* control) {
  controls_.append(control);
  control->installEventFilter(this);
}

void TFocusRing::Follow(QWidget* focused) {
  around_ = controls_.contains(focused) ? focused : nullptr;
  Place();
}

// The ring follows its control when the control moves, changes size or
// hides, and when the window is resized (the credit line moves with it).
bool TFocusRing::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      if (watched == around_) Place();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void TFocusRing::Place() {
  if (around_ == nullptr || !around_->isVisible()) {
    hide();
    return;
  }
  setGeometry(RingArea());
  raise();
  show();
  update();
}

// Round the control, clear of it; round a link's text, within the link's
// line, which has little room above and below the text.
QRect TFocusRing::RingArea() const {
  const int margin = gap_ + thickness_;
  QRect area = around_->rect().adjusted(-margin, -margin, margin, margin);
  if (const auto* link = qobject_cast<const TStaticText*>(around_.data())) {
    area = link->TextArea().adjusted(-margin, -margin, margin, margin).intersected(link->rect());
  }
  return QRect(around_->mapTo(parentWidget(), area.topLeft()), area.size());
}

void TFocusRing::paintEvent(QPaintEvent* /*event*/) {
  const QPalette& palette = parentWidget()->palette();
  const QColor colour =
      IndicatorColour(palette.color(QPalette::Window), palette.color(QPalette::WindowText));
  QPainter painter(this);
  const QRect outer = rect();
  const QRect inner = outer.adjusted(thickness_, thickness_, -thickness_, -thickness_);
  painter.setClipRegion(QRegion(outer).subtracted(QRegion(inner)));
  painter.fillRect(outer, colour);
}

}  // namespace varnok
