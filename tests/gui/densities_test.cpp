// The device pixel ratio and the window's scale per density and per scale
// factor the user sets, each in a process of its own started with its
// environment: the ratio stays whole, and the window's own scaling does the
// rest.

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
};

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
  QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
    variables.remove(QLatin1String(name));
  }
  variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (const QString& variable : environment) {
    variables.insert(variable.section(QLatin1Char('='), 0, 0),
                     variable.section(QLatin1Char('='), 1));
  }
  QProcess window;
  window.setProcessEnvironment(variables);
  window.start(QCoreApplication::applicationFilePath(), {QStringLiteral("window_scale")});
  QVERIFY(window.waitForFinished(60000));
  QCOMPARE(window.exitCode(), 0);
  const QStringList words = QString::fromLatin1(window.readAllStandardOutput()).split(' ');
  QCOMPARE(words.size(), 2);
  QCOMPARE(words[0].toDouble(), ratio);
  QCOMPARE(words[1].toInt(), buttonWidth);
}

namespace gui_tests {

int RunDensitiesTests(int argc, char** argv) {
  TDensitiesTest test;
  return QTest::qExec(&test, argc, argv);
}

int PrintWindowScale(int /*argc*/, char** /*argv*/) {
  const TForm1 form;
  std::printf("%g %d", QGuiApplication::primaryScreen()->devicePixelRatio(), form.Button3->width());
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace gui_tests
}  // namespace varnok

#include "densities_test.moc"
