#include "app/wrap_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace varnok {

TWrapButton::TWrapButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

// The style draws the button without its caption; the caption follows,
// wrapped inside the button's contents area.
void TWrapButton::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  painter.drawItemText(contents, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), text(),
                       QPalette::ButtonText);
}

}  // namespace varnok
