// varnok: the window that searches for the integers equal to the sum of the
// N-th powers of their digits, three ways side by side.

#include <QApplication>

#include "app/main_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  varnok::TForm1 form;
  form.show();
  return application.exec();
}
