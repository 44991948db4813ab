// The window at the screen's density: whole device pixel ratios, fonts at
// their design size, the whole description in sight, whole frames, the
// explanation button's caption and the power box's arrows. Run once for each
// density the test's environment sets (QT_FONT_DPI, and QT_SCALE_FACTOR as a
// user sets it), with the density that makes in VARNOK_DEVICE_DPI.

#include <QFontInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <cmath>
#include <memory>

#include "app/main_window.h"
#include "app/spin_edit.h"
#include "app/wrap_button.h"
#include "tests/gui/gui_tests.h"

namespace varnok {
namespace {

double DevicePixelRatio() { return QGuiApplication::primaryScreen()->devicePixelRatio(); }

// Device pixels per inch: the density the window is to be drawn at, the
// screen's scaled by the user's factor, as the test's environment gives it
// (VARNOK_DEVICE_DPI; 96 when unset).
double DeviceDpi() {
  bool ok = false;
  const double dpi = qEnvironmentVariable("VARNOK_DEVICE_DPI").toDouble(&ok);
  return ok ? dpi : 96.0;
}

// A design size (pixels at 120 dpi) in device pixels.
double DeviceSize(double designPixels) { return designPixels * DeviceDpi() / 120.0; }

double FontDevicePixels(const QFont& font) {
  const double logical =
      font.pixelSize() > 0
          ? font.pixelSize()
          : font.pointSizeF() * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 72.0;
  return logical * DevicePixelRatio();
}

// The control as drawn, in device pixels.
QImage Drawn(QWidget* widget) { return widget->grab().toImage(); }

// The bounding box of the pixels much darker than the image's corner.
QRect DarkPixels(const QImage& image) {
  const int background = qGray(image.pixel(0, 0));
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < background / 2) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

}  // namespace

class TScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void devicePixelRatioIsWhole();
  void windowHasItsDesignSize();
  void fonts_data();
  void fonts();
  void descriptionShowsWhole();
  void framesAreWhole_data();
  void framesAreWhole();
  void explainCaptionKeepsQuotedNameOnOneLine();
  void spinArrowsFillTheBox();

 private:
  std::unique_ptr<TForm1> form_;
};

void TScalingTest::init() {
  form_ = std::make_unique<TForm1>();
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void TScalingTest::cleanup() { form_.reset(); }

void TScalingTest::devicePixelRatioIsWhole() {
  const double ratio = DevicePixelRatio();
  QCOMPARE(ratio, std::round(ratio));
  QCOMPARE(form_->windowHandle()->devicePixelRatio(), ratio);
}

void TScalingTest::windowHasItsDesignSize() {
  const QSizeF device = QSizeF(form_->size()) * DevicePixelRatio();
  QVERIFY2(std::abs(device.width() - DeviceSize(1066)) <= DevicePixelRatio() &&
               std::abs(device.height() - DeviceSize(700)) <= DevicePixelRatio(),
           qPrintable(QStringLiteral("%1 x %2").arg(device.width()).arg(device.height())));
}

void TScalingTest::fonts_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("designSize");
  QTest::addColumn<bool>("boldUnderlined");
  QTest::newRow("window") << "" << 14 << false;
  QTest::newRow("Memo1") << "Memo1" << 14 << false;
  QTest::newRow("SpinEdit1") << "SpinEdit1" << 14 << false;
  QTest::newRow("Button1") << "Button1" << 14 << false;
  QTest::newRow("View3Btn") << "View3Btn" << 14 << false;
  QTest::newRow("Label1") << "Label1" << 20 << false;
  QTest::newRow("Label2") << "Label2" << 20 << false;
  QTest::newRow("Memo5") << "Memo5" << 17 << false;
  QTest::newRow("StaticText1") << "StaticText1" << 17 << true;
  QTest::newRow("Stopbtn") << "Stopbtn" << 23 << false;
}

// Each font is its design size scaled by the density, within half a device
// pixel, in Arial or its metric twin.
void TScalingTest::fonts() {
  QFETCH(QString, control);
  QFETCH(int, designSize);
  QFETCH(bool, boldUnderlined);
  const QWidget* widget = control.isEmpty() ? form_.get() : form_->findChild<QWidget*>(control);
  QVERIFY(widget != nullptr);
  const QFont font = widget->font();
  QVERIFY2(std::abs(FontDevicePixels(font) - DeviceSize(designSize)) <= 0.5,
           qPrintable(QStringLiteral("%1 device pixels, %2 wanted")
                          .arg(FontDevicePixels(font))
                          .arg(DeviceSize(designSize))));
  QCOMPARE(font.bold(), boldUnderlined);
  QCOMPARE(font.underline(), boldUnderlined);
  const QString family = QFontInfo(font).family();
  QVERIFY2(family == QStringLiteral("Arial") || family == QStringLiteral("Liberation Sans"),
           qPrintable(family));
}

void TScalingTest::descriptionShowsWhole() {
  QCOMPARE(form_->Memo5->verticalScrollBar()->maximum(), 0);
}

void TScalingTest::framesAreWhole_data() {
  QTest::addColumn<QString>("control");
  QTest::newRow("Memo5") << "Memo5";
  QTest::newRow("Memo1") << "Memo1";
}

// The right and bottom frame lines are drawn like the left and top ones,
// within the last logical pixel (a line one device pixel wide fills only part
// of it at ratio 2).
void TScalingTest::framesAreWhole() {
  QFETCH(QString, control);
  const QImage image = Drawn(form_->findChild<QWidget*>(control));
  const int lastPixel = static_cast<int>(DevicePixelRatio());
  const int middleRow = image.height() / 2;
  const int middleColumn = image.width() / 4;  // clear of the scroll bar
  const QColor left = image.pixelColor(0, middleRow);
  const QColor top = image.pixelColor(middleColumn, 0);
  bool right = false;
  bool bottom = false;
  for (int i = 1; i <= lastPixel; ++i) {
    right = right || image.pixelColor(image.width() - i, middleRow) == left;
    bottom = bottom || image.pixelColor(middleColumn, image.height() - i) == top;
  }
  QVERIFY2(right, "no right frame line");
  QVERIFY2(bottom, "no bottom frame line");
}

void TScalingTest::explainCaptionKeepsQuotedNameOnOneLine() {
  const auto* button = dynamic_cast<TWrapButton*>(form_->View3Btn);
  QVERIFY(button != nullptr);
  const QStringList lines = button->CaptionLines();
  QCOMPARE(lines, QStringList({"Explain", "\"Button 3\"", "Method"}));
  QVERIFY(button->fontMetrics().height() * lines.size() <= button->height());
}

// The two arrow buttons share the box's height and take the width its widest
// value leaves; each arrow fills most of its button.
void TScalingTest::spinArrowsFillTheBox() {
  TSpinEdit* box = form_->SpinEdit1;
  for (const char* name : {"UpButton", "DownButton"}) {
    auto* arrow = box->findChild<QToolButton*>(QLatin1String(name));
    QVERIFY(arrow != nullptr);
    QVERIFY(box->rect().contains(arrow->geometry()));
    QVERIFY(arrow->height() >= box->height() / 2);
    QVERIFY2(arrow->width() >= box->width() * 2 / 5, qPrintable(QString::number(arrow->width())));
    const QImage drawn = Drawn(arrow);
    const QRect triangle = DarkPixels(drawn);
    QVERIFY2(triangle.width() >= drawn.width() / 2 && triangle.height() >= drawn.height() / 4,
             qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                            .arg(triangle.width())
                            .arg(triangle.height())
                            .arg(drawn.width())
                            .arg(drawn.height())));
  }
}

namespace gui_tests {

int RunScalingTests(int argc, char** argv) {
  TScalingTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace gui_tests
}  // namespace varnok

#include "scaling_test.moc"
