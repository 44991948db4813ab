// Runs searches in the real window, shown on the display, as clicks on its
// method buttons, and prints the total run time each run shows in its status
// line beside the wall time of the whole click and the longest time the run
// went without letting events through (a zero-interval timer's longest gap
// between two firings), for bench/window_vs_cli.sh.
//
//   window_timing METHOD POWER [METHOD POWER ...]     (METHOD 1, 2 or 3)
//
// prints one line per run: METHOD POWER SHOWN_SECONDS CLICK_SECONDS GAP_MS

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/main_window.h"
#include "app/spin_edit.h"
#include "app/status_line.h"

namespace {

// "Total run time  12.34 seconds " as seconds, or -1.
double ShownSeconds(const QString& status) {
  static const QRegularExpression total(QStringLiteral(R"(^Total run time  (\d+\.\d+) seconds)"));
  const QRegularExpressionMatch match = total.match(status);
  return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

using TClock = std::chrono::steady_clock;

// Fires whenever events are let through and keeps the longest gap.
class TGapTimer {
 public:
  TGapTimer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const TClock::time_point now = TClock::now();
      longest_ = std::max(longest_, now - last_);
      last_ = now;
    });
    timer_.start(0);
  }
  double LongestMilliseconds() const {
    return std::chrono::duration<double, std::milli>(longest_).count();
  }

 private:
  QTimer timer_;
  TClock::time_point last_ = TClock::now();
  TClock::duration longest_{};
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 3 || argc % 2 == 0) {
    std::fputs("usage: window_timing METHOD POWER [METHOD POWER ...]\n", stderr);
    return 2;
  }
  QLocale::setDefault(QLocale::c());
  varnok::TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    std::fputs("window_timing: the window was not shown\n", stderr);
    return 1;
  }
  QPushButton* const buttons[] = {form.Button1, form.Button2, form.Button3};
  for (int i = 1; i + 1 < argc; i += 2) {
    const int method = std::atoi(argv[i]);
    if (method < 1 || method > 3) {
      std::fprintf(stderr, "window_timing: no method %s\n", argv[i]);
      return 2;
    }
    form.SpinEdit1->setText(QString::fromLatin1(argv[i + 1]));
    const TGapTimer gaps;
    const TClock::time_point start = TClock::now();
    buttons[method - 1]->click();
    const std::chrono::duration<double> click = TClock::now() - start;
    std::printf("%d %s %.2f %.2f %.1f\n", method, argv[i + 1], ShownSeconds(form.Label2->text()),
                click.count(), gaps.LongestMilliseconds());
    std::fflush(stdout);
  }
  return 0;
}
