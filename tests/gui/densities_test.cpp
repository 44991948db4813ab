// The device pixel ratio and the window's scale per density and per scale
// factor the user sets, each in a process of its own started with its
// environment: the ratio stays whole, and the window's own scaling does the
// rest; on a screen too small for the design so scaled, the window scales
// down to fit it.

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>

#include "app/main_window.h"
#include "tests/gui/gui_tests.h"

namespace varnok {

class TDensitiesTest : public QObject {
  Q_OBJECT

 private slots:
  void ratioAndScale_data();
  void ratioAndScale();
  void windowFitsTheScreen_data();
  void windowFitsTheScreen();
};

namespace {

// What the window reports in a process of its own (PrintWindowScale): the
// device pixel ratio, Button3's width, the window's frame and the screen's
// free area, in logical pixels.
struct TWindowScale {
  double Ratio = 0;
  int ButtonWidth = 0;
  QRect Frame;
  QRect Area;
};

bool RunWindow(const QStringList& environment, const QString& screens, TWindowScale& scale) {
  QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
    variables.remove(QLatin1String(name));
  }
  variables.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=%1/%2").arg(VARNOK_GUI_TEST_DIR, screens));
  for (const QString& variable : environment) {
    variables.insert(variable.section(QLatin1Char('='), 0, 0),
                     variable.section(QLatin1Char('='), 1));
  }
  QProcess window;
  window.setProcessEnvironment(variables);
  window.start(QCoreApplication::applicationFilePath(), {QStringLiteral("window_scale")});
  if (!window.waitForFinished(60000) || window.exitCode() != 0) return false;
  const QStringList words = QString::fromLatin1(window.readAllStandardOutput()).split(' ');
  if (words.size() != 10) return false;
  const auto rect = [&words](int first) {
    return QRect(words[first].toInt(), words[first + 1].toInt(), words[first + 2].toInt(),
                 words[first + 3].toInt());
  };
  scale = {words[0].toDouble(), words[1].toInt(), rect(2), rect(6)};
  return true;
}

}  // namespace

// Button3 is 89 design pixels wide: 71 at 96 dpi, 107 at 144.
void TDensitiesTest::ratioAndScale_data() {
  QTest::addColumn<QStringList>("environment");
  QTest::addColumn<double>("ratio");
  QTest::addColumn<int>("buttonWidth");
  QTest::newRow("96 dpi") << QStringList{"QT_FONT_DPI=96"} << 1.0 << 71;
  QTest::newRow("120 dpi") << QStringList{"QT_FONT_DPI=120"} << 1.0 << 89;
  QTest::newRow("144 dpi") << QStringList{"QT_FONT_DPI=144"} << 1.0 << 107;
  QTest::newRow("192 dpi") << QStringList{"QT_FONT_DPI=192"} << 2.0 << 71;
  QTest::newRow("scale factor 1.5") << QStringList{"QT_SCALE_FACTOR=1.5"} << 1.0 << 107;
  QTest::newRow("scale factor 2") << QStringList{"QT_SCALE_FACTOR=2"} << 2.0 << 71;
  QTest::newRow("scale factor 2.5") << QStringList{"QT_SCALE_FACTOR=2.5"} << 2.0 << 89;
  QTest::newRow("scale factor 0.75") << QStringList{"QT_SCALE_FACTOR=0.75"} << 1.0 << 53;
  QTest::newRow("screen factor 1.5") << QStringList{"QT_SCREEN_SCALE_FACTORS=1.5"} << 1.0 << 107;
  QTest::newRow("144 dpi and scale factor 1.5")
      << QStringList{"QT_FONT_DPI=144", "QT_SCALE_FACTOR=1.5"} << 1.0 << 160;
}

void TDensitiesTest::ratioAndScale() {
  QFETCH(QStringList, environment);
  QFETCH(double, ratio);
  QFETCH(int, buttonWidth);
  TWindowScale scale;
  QVERIFY(RunWindow(environment, QStringLiteral("offscreen_screen.json"), scale));
  QCOMPARE(scale.Ratio, ratio);
  QCOMPARE(scale.ButtonWidth, buttonWidth);
}

// A screen of 1600 x 1000 pixels: at scale factors up to 1.5 the window
// fits as designed; at 2 (an area of 800 x 500) the design, 853 x 560, is
// scaled down until the window with its frame fits.
void TDensitiesTest::windowFitsTheScreen_data() {
  QTest::addColumn<QStringList>("environment");
  QTest::addColumn<int>("buttonWidth");  // 0: narrower than at 96 dpi
  QTest::newRow("scale factor 1") << QStringList{} << 71;
  QTest::newRow("scale factor 1.5") << QStringList{"QT_SCALE_FACTOR=1.5"} << 107;
  QTest::newRow("scale factor 2") << QStringList{"QT_SCALE_FACTOR=2"} << 0;
  QTest::newRow("192 dpi") << QStringList{"QT_FONT_DPI=192"} << 0;
}

void TDensitiesTest::windowFitsTheScreen() {
  QFETCH(QStringList, environment);
  QFETCH(int, buttonWidth);
  TWindowScale scale;
  QVERIFY(RunWindow(environment, QStringLiteral("offscreen_1600x1000.json"), scale));
  QVERIFY2(scale.Area.contains(scale.Frame),
           qPrintable(QStringLiteral("frame %1 %2 %3 x %4 in %5 x %6")
                          .arg(scale.Frame.x())
                          .arg(scale.Frame.y())
                          .arg(scale.Frame.width())
                          .arg(scale.Frame.height())
                          .arg(scale.Area.width())
                          .arg(scale.Area.height())));
  if (buttonWidth > 0) {
    QCOMPARE(scale.ButtonWidth, buttonWidth);
  } else {
    QVERIFY(scale.ButtonWidth < 71);
  }
}

namespace gui_tests {

int RunDensitiesTests(int argc, char** argv) {
  TDensitiesTest test;
  return QTest::qExec(&test, argc, argv);
}

int PrintWindowScale(int /*argc*/, char** /*argv*/) {
  TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  const QRect frame = form.frameGeometry();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  std::printf("%g %d %d %d %d %d %d %d %d %d", QGuiApplication::primaryScreen()->devicePixelRatio(),
              form.Button3->width(), frame.x(), frame.y(), frame.width(), frame.height(), area.x(),
              area.y(), area.width(), area.height());
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace gui_tests
}  // namespace varnok

#include "densities_test.moc"
