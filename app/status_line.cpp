#include "app/status_line.h"

#include <QAccessible>
#include <QtGlobal>

#include <utility>

namespace varnok {

TStatusLine::TStatusLine(const QString& caption, QWidget* parent) : TLabel(caption, parent) {
  // With a name of its own, a label no longer tells each new caption as a
  // change of its name.
  setAccessibleName(QStringLiteral("Status"));
}

// The status bar's text is replaced by the message; a screen reader hears
// the text it was told is new. From Qt 6.8 on the message is also sent as
// an announcement, the event made for this.
void TStatusLine::Announce(const QString& message) {
  const QString before = std::exchange(announcement_, message);
  QAccessibleTextUpdateEvent replaced(this, 0, before, announcement_);
  QAccessible::updateAccessibility(&replaced);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QAccessibleAnnouncementEvent announcement(this, announcement_);
  QAccessible::updateAccessibility(&announcement);
#endif
  emit announced(announcement_);
}

}  // namespace varnok
