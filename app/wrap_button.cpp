#include "app/wrap_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>

namespace varnok {

namespace {

constexpr QChar NoBreakSpace(0x00A0);

// The caption with each blank between a pair of quotation marks made a
// no-break space, so that line breaking passes over quoted names.
QString QuotedNamesUnbroken(QString caption) {
  bool quoted = false;
  for (QChar& c : caption) {
    if (c == QLatin1Char('"')) quoted = !quoted;
    if (quoted && c == QLatin1Char(' ')) c = NoBreakSpace;
  }
  return caption;
}

}  // namespace

TWrapButton::TWrapButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

QRect TWrapButton::CaptionArea() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

QStringList TWrapButton::CaptionLines() const {
  const QString caption = QuotedNamesUnbroken(text());
  QTextLayout layout(caption, font());
  QTextOption wrapping;
  wrapping.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(wrapping);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(CaptionArea().width());
    lines.append(text().mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return lines;
}

// The style draws the button without its caption; the caption's lines
// follow, centred in the button's contents area.
void TWrapButton::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  const QRect area = CaptionArea();
  const QStringList lines = CaptionLines();
  const int lineHeight = fontMetrics().height();
  const auto lineCount = static_cast<int>(lines.size());
  QRect line(area.left(), area.top() + (area.height() - lineHeight * lineCount) / 2, area.width(),
             lineHeight);
  for (const QString& text : lines) {
    painter.drawItemText(line, Qt::AlignCenter, palette(), isEnabled(), text, QPalette::ButtonText);
    line.translate(0, lineHeight);
  }
}

}  // namespace varnok
