#pragma once

#include <cmath>

#include <QRect>

namespace varnok {

// The window is laid out in pixels at 120 pixels per inch. A scale converts
// those design pixels to the pixels of a screen with a given logical density,
// rounding each value to the nearest pixel.
class TDesignScale {
 public:
  static constexpr double DesignDpi = 120.0;

  explicit TDesignScale(double logicalDpi) : factor_(logicalDpi / DesignDpi) {}

  int Px(int designPixels) const { return static_cast<int>(std::lround(Exact(designPixels))); }
  // The same, not rounded.
  double Exact(double designPixels) const { return designPixels * factor_; }

  QRect Rect(int left, int top, int width, int height) const {
    return QRect(Px(left), Px(top), Px(width), Px(height));
  }

 private:
  double factor_;
};

}  // namespace varnok
