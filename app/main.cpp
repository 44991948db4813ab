// varnok: the window that searches for the integers equal to the sum of the
// N-th powers of their digits, three ways side by side.

#include <QApplication>

#include "app/application_icon.h"
#include "app/device_pixel_ratio.h"
#include "app/main_window.h"

int main(int argc, char** argv) {
  varnok::KeepDevicePixelRatioWhole();
  QApplication application(argc, argv);
  // Ties the window to its desktop entry where the window system asks for it.
  QGuiApplication::setDesktopFileName(QStringLiteral(VARNOK_APP_ID));
  QApplication::setWindowIcon(varnok::ApplicationIcon());
  varnok::TForm1 form;
  form.show();
  return application.exec();
}
