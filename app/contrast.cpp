#include "app/contrast.h"

#include <algorithm>
#include <cmath>

namespace varnok {

namespace {

// A channel of sRGB, from 0 to 1, in linear light.
double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double Contrast(const QColor& first, const QColor& second) {
  const double a = RelativeLuminance(first) + 0.05;
  const double b = RelativeLuminance(second) + 0.05;
  return std::max(a, b) / std::min(a, b);
}

QColor LinkColour(const QColor& background, const QColor& text) {
  const QColor candidates[] = {QColor(Qt::blue), QColor(0x8C, 0xB4, 0xFF), text};
  for (const QColor& candidate : candidates) {
    if (Contrast(candidate, background) >= ReadableContrast) return candidate;
  }
  return *std::max_element(std::begin(candidates), std::end(candidates),
                           [&](const QColor& a, const QColor& b) {
                             return Contrast(a, background) < Contrast(b, background);
                           });
}

QColor IndicatorColour(const QColor& background, const QColor& preferred) {
  if (Contrast(preferred, background) >= NonTextContrast) return preferred;
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  return Contrast(black, background) >= Contrast(white, background) ? black : white;
}

}  // namespace varnok
