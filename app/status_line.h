#pragma once

#include <QString>

#include "app/label.h"

namespace varnok {

// The status line under the description: a label whose caption changes
// many times a second during a run. To assistive technology it is a status
// bar named "Status" that tells only what `Announce` is given (a run began,
// a run ended), once each, and not every caption (see accessibility.cpp).
class TStatusLine : public TLabel {
  Q_OBJECT

 public:
  explicit TStatusLine(const QString& caption, QWidget* parent = nullptr);

  // Tells a screen reader `message`, and keeps it as the status bar's text.
  void Announce(const QString& message);
  const QString& Announcement() const { return announcement_; }

 signals:
  // After each message it was given to tell.
  void announced(const QString& message);

 private:
  QString announcement_;
};

}  // namespace varnok
