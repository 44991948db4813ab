#include "app/accessibility.h"

#include <QAccessibleWidget>

#include "app/main_window.h"
#include "app/spin_edit.h"
#include "app/static_text.h"
#include "app/status_line.h"

namespace varnok {

namespace {

// The power box: its text is its value, which moves within its bounds by one.
class TAccessibleSpinEdit : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TAccessibleSpinEdit(TSpinEdit* box) : QAccessibleWidget(box, QAccessible::SpinBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? Box()->text() : QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    return state;
  }

  QVariant currentValue() const override { return Box()->Value(); }
  void setCurrentValue(const QVariant& value) override { Box()->SetValue(value.toInt()); }
  QVariant maximumValue() const override { return Box()->Maximum(); }
  QVariant minimumValue() const override { return Box()->Minimum(); }
  QVariant minimumStepSize() const override { return 1; }

 private:
  TSpinEdit* Box() const { return static_cast<TSpinEdit*>(widget()); }
};

// The credit line: a link, pressed as a click on it.
class TAccessibleLink : public QAccessibleWidget {
 public:
  explicit TAccessibleLink(TStaticText* link) : QAccessibleWidget(link, QAccessible::Link) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return Link()->text();
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.linked = true;
    return state;
  }

  QStringList actionNames() const override {
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action == pressAction()) {
      emit Link()->clicked();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

 private:
  TStaticText* Link() const { return static_cast<TStaticText*>(widget()); }
};

// The status line: a status bar whose text is the last message it was
// given to tell (TStatusLine::Announce), read only and on one line, so that
// every boundary a screen reader asks for spans the whole text.
class TAccessibleStatusBar : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TAccessibleStatusBar(TStatusLine* line)
      : QAccessibleWidget(line, QAccessible::StatusBar) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? Message() : QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
  }

  // QAccessibleTextInterface
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override { return Message().mid(start, end - start); }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType, int* start,
                           int* end) const override {
    return Span(offset > 0 ? 0 : -1, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType, int* start,
                          int* end) const override {
    return Span(offset < 0 ? 0 : -1, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType, int* start,
                       int* end) const override {
    return Span(offset >= 0 && offset <= characterCount() ? 0 : -1, start, end);
  }
  int characterCount() const override { return static_cast<int>(Message().size()); }
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }

 private:
  const QString& Message() const { return static_cast<TStatusLine*>(widget())->Announcement(); }

  // The whole text when `from` is 0, else nothing (from -1).
  QString Span(int from, int* start, int* end) const {
    *start = from < 0 ? -1 : 0;
    *end = from < 0 ? -1 : characterCount();
    return from < 0 ? QString() : Message();
  }
};

QAccessibleInterface* AccessibleInterface(const QString& className, QObject* object) {
  if (className == QLatin1String("varnok::TForm1")) {
    return new QAccessibleWidget(static_cast<TForm1*>(object), QAccessible::Window);
  }
  if (className == QLatin1String("varnok::TSpinEdit")) {
    return new TAccessibleSpinEdit(static_cast<TSpinEdit*>(object));
  }
  if (className == QLatin1String("varnok::TStatusLine")) {
    return new TAccessibleStatusBar(static_cast<TStatusLine*>(object));
  }
  if (className == QLatin1String("varnok::TStaticText")) {
    return new TAccessibleLink(static_cast<TStaticText*>(object));
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(AccessibleInterface);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace varnok
