#pragma once

#include <QColor>

namespace varnok {

// Contrast as WCAG 2 defines it: the ratio of the relative luminances of two
// colours, each plus 0.05, the lighter over the darker; from 1 (the same) to
// 21 (black on white). Text is readable from 4.5.
inline constexpr double ReadableContrast = 4.5;

// What a mark that is not text (a focus ring) needs against what lies
// next to it.
inline constexpr double NonTextContrast = 3.0;

double RelativeLuminance(const QColor& colour);
double Contrast(const QColor& first, const QColor& second);

// The colour of a link on the given background: classic blue where it reads,
// else a light blue, else the given text colour; whichever reads best if none
// reaches ReadableContrast.
QColor LinkColour(const QColor& background, const QColor& text);

// The colour of a mark on the given background: the preferred colour where
// it reaches NonTextContrast, else black or white, whichever contrasts more.
QColor IndicatorColour(const QColor& background, const QColor& preferred);

}  // namespace varnok
