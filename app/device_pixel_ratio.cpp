#include "app/device_pixel_ratio.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace varnok {

namespace {

constexpr char GlobalFactorVariable[] = "QT_SCALE_FACTOR";
constexpr char ScreenFactorsVariable[] = "QT_SCREEN_SCALE_FACTORS";

// A screen's factor in QT_SCREEN_SCALE_FACTORS, given by name ("HDMI-1=1.5")
// or by place in the list of screens ("1.5;2").
struct TScreenRest {
  QString Name;
  qsizetype Index = 0;
  double Rest = 1.0;
};

// What Qt was not given of the user's factors.
struct TScaleRests {
  double Global = 1.0;
  std::vector<TScreenRest> Screens;
};

TScaleRests& Rests() {
  static TScaleRests rests;
  return rests;
}

// A factor as Qt reads it: a number above 0, else none.
bool ReadFactor(const QByteArray& text, double& factor) {
  bool ok = false;
  factor = text.toDouble(&ok);
  return ok && factor > 0 && std::isfinite(factor);
}

QByteArray FactorText(double factor) { return QByteArray::number(factor, 'g', 17); }

void TakeGlobalFactor() {
  double factor = 0;
  if (!ReadFactor(qgetenv(GlobalFactorVariable), factor)) return;
  const double whole = WholeRatio(factor);
  Rests().Global = factor / whole;
  qputenv(GlobalFactorVariable, FactorText(whole));
}

// Each entry keeps its name or place, with its factor made whole.
void TakeScreenFactors() {
  if (!qEnvironmentVariableIsSet(ScreenFactorsVariable)) return;
  QList<QByteArray> entries = qgetenv(ScreenFactorsVariable).split(';');
  for (qsizetype index = 0; index < entries.size(); ++index) {
    QByteArray& entry = entries[index];
    const qsizetype equals = entry.lastIndexOf('=');
    const QByteArray name = equals > 0 ? entry.left(equals) : QByteArray();
    double factor = 0;
    if (!ReadFactor(equals > 0 ? entry.mid(equals + 1) : entry, factor)) continue;
    const double whole = WholeRatio(factor);
    Rests().Screens.push_back({QString::fromLocal8Bit(name), index, factor / whole});
    entry = (equals > 0 ? name + '=' : QByteArray()) + FactorText(whole);
  }
  qputenv(ScreenFactorsVariable, entries.join(';'));
}

double ScreenRest(const QScreen* screen) {
  const qsizetype index = QGuiApplication::screens().indexOf(const_cast<QScreen*>(screen));
  for (const TScreenRest& rest : Rests().Screens) {
    if (rest.Name.isEmpty() ? rest.Index == index : rest.Name == screen->name()) return rest.Rest;
  }
  return 1.0;
}

}  // namespace

double WholeRatio(double factor) {
  const double floor = std::floor(factor);
  return std::max(1.0, factor - floor <= 0.5 ? floor : floor + 1);
}

void KeepDevicePixelRatioWhole() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
  TakeGlobalFactor();
  TakeScreenFactors();
}

double WindowScaleRest(const QScreen* screen) {
  return Rests().Global * (screen != nullptr ? ScreenRest(screen) : 1.0);
}

}  // namespace varnok
