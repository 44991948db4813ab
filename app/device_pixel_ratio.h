#pragma once

#include <QGuiApplication>

namespace varnok {

// Keeps the ratio of device to logical pixels whole: a screen scaled by 1.25
// or 1.5 is drawn at ratio 1, with the window's own scaling by the logical
// density doing the rest, and one scaled by 2 at ratio 2. At fractional
// ratios the styles lose the right and bottom lines of frames. To be called
// before the application object is made.
inline void KeepDevicePixelRatioWhole() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

}  // namespace varnok
