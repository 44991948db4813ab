#pragma once

#include <QLabel>

namespace varnok {

// A desktop label: it grows or shrinks to fit its caption whenever the
// caption changes, and carries an integer Tag for its owner's use.
class TLabel : public QLabel {
 public:
  explicit TLabel(const QString& caption, QWidget* parent = nullptr);

  void SetCaption(const QString& caption);

  int Tag = 0;
};

}  // namespace varnok
