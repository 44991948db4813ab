#include "app/label.h"

namespace varnok {

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(parent) { SetCaption(caption); }

void TLabel::SetCaption(const QString& caption) {
  setText(caption);
  adjustSize();
}

}  // namespace varnok
