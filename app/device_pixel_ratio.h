#pragma once

class QScreen;

namespace varnok {

// The window is drawn at a whole ratio of device to logical pixels, whatever
// sets the ratio: at fractional ratios the styles lose the right and bottom
// lines of frames. A screen scaled by 1.25 or 1.5 is drawn at ratio 1 and one
// scaled by 2 at ratio 2, the window's own scaling by the logical density
// doing the rest. A factor the user sets (QT_SCALE_FACTOR, or a screen's in
// QT_SCREEN_SCALE_FACTORS) is taken the same way: Qt gets its whole ratio, and
// the window scales itself by the rest (WindowScaleRest). To be called before
// the application object is made.
void KeepDevicePixelRatioWhole();

// The whole ratio a scale factor is drawn at: the nearest whole number, a half
// rounded down, and at least 1.
double WholeRatio(double factor);

// The part of the user's scale factors for the screen that Qt does not apply:
// 1 where they were whole or unset.
double WindowScaleRest(const QScreen* screen);

}  // namespace varnok
