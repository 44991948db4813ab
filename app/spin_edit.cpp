#include "app/spin_edit.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QToolButton>

#include "app/spin_text.h"

namespace varnok {

TSpinEdit::TSpinEdit(int minimum, int maximum, QWidget* parent)
    : QLineEdit(QString::number(minimum), parent),
      minimum_(minimum),
      maximum_(maximum),
      upButton_(AddArrowButton(Qt::UpArrow, +1, "UpButton")),
      downButton_(AddArrowButton(Qt::DownArrow, -1, "DownButton")) {
  connect(this, &TSpinEdit::keyRefused, this, [] { QApplication::beep(); });
}

QToolButton* TSpinEdit::AddArrowButton(Qt::ArrowType arrow, int step, const char* name) {
  auto* button = new QToolButton(this);
  button->setObjectName(QString::fromLatin1(name));
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::ArrowCursor);
  button->setAutoRepeat(true);
  connect(button, &QToolButton::clicked, this, [this, step] {
    setFocus(Qt::MouseFocusReason);
    StepBy(step);
  });
  return button;
}

namespace {

std::u16string_view Utf16(const QString& text) {
  const QStringView view(text);
  return {view.utf16(), static_cast<std::size_t>(view.size())};
}

}  // namespace

int TSpinEdit::Value() const { return SpinTextValue(Utf16(text()), minimum_); }

int TSpinEdit::Bounded(long long value) const {
  return static_cast<int>(std::clamp<long long>(value, minimum_, maximum_));
}

void TSpinEdit::StepBy(int step) {
  setText(QString::number(Bounded(static_cast<long long>(Value()) + step)));
}

void TSpinEdit::PullIntoBounds() {
  const std::optional<int> bound = SpinTextPulledIntoBounds(Utf16(text()), minimum_, maximum_);
  if (bound) setText(QString::number(*bound));
}

// Control characters other than Enter (Backspace, the Ctrl shortcuts for
// copy and paste) pass, as do digits, the signs and the decimal separator.
bool TSpinEdit::IsTypeable(const QString& typed) const {
  const QString decimalSeparator = locale().decimalPoint();
  return std::all_of(typed.begin(), typed.end(), [&](QChar c) {
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) return false;
    if (c.unicode() < 0x20) return true;
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
           c == QLatin1Char('-') || decimalSeparator.contains(c);
  });
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    StepBy(event->key() == Qt::Key_Up ? +1 : -1);
    event->accept();
  } else if (event->modifiers().testFlag(Qt::ControlModifier) || IsTypeable(event->text())) {
    QLineEdit::keyPressEvent(event);
  } else {
    event->accept();
    emit keyRefused();
  }
}

void TSpinEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (IsTypeable(event->commitString())) {
    QLineEdit::inputMethodEvent(event);
  } else {
    event->accept();
    emit keyRefused();
  }
}

// Only a move of the focus to another control counts as leaving the box; a
// context menu or a switch to another window does not.
void TSpinEdit::focusOutEvent(QFocusEvent* event) {
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
    PullIntoBounds();
  }
  QLineEdit::focusOutEvent(event);
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  const int buttonWidth = std::max(10, height() * 3 / 5);
  const int upHeight = height() / 2;
  upButton_->setGeometry(width() - buttonWidth, 0, buttonWidth, upHeight);
  downButton_->setGeometry(width() - buttonWidth, upHeight, buttonWidth, height() - upHeight);
  setTextMargins(0, 0, buttonWidth, 0);
}

}  // namespace varnok
