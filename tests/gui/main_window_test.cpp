// The window: its start state and layout, its colours on light and dark
// palettes, its place on the screen, runs started by clicks, STOP, the
// explanation button, the credit line, what a screen reader learns of the
// controls, and closing during a run.

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

#include "app/contrast.h"
#include "app/description.h"
#include "app/label.h"
#include "app/main_window.h"
#include "app/spin_edit.h"
#include "app/static_text.h"
#include "app/status_line.h"
#include "tests/gui/gui_tests.h"

namespace varnok {
namespace {

QStringList Lines(const QPlainTextEdit* memo) {
  return memo->toPlainText().split(QLatin1Char('\n'));
}

// Once a run shows STOP, does what the test wants done during the run, then
// stops it every few milliseconds until it is destroyed (so that a run that
// should not have started ends quickly as well): by a click on STOP, or by
// the given way.
class TStopClicker : public QObject {
 public:
  TStopClicker(TForm1& form, std::function<void()> duringRun = {}, std::function<void()> stop = {})
      : form_(form), duringRun_(std::move(duringRun)), stop_(std::move(stop)) {
    if (!stop_) stop_ = [this] { QTest::mouseClick(form_.Stopbtn, Qt::LeftButton); };
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start(5);
  }

  bool SawRun() const { return sawRun_; }

 private:
  void Tick() {
    if (!sawRun_ && !form_.Stopbtn->isVisible()) return;
    if (!sawRun_) {
      sawRun_ = true;
      if (duringRun_) duringRun_();
    }
    stop_();
  }

  TForm1& form_;
  std::function<void()> duringRun_;
  std::function<void()> stop_;
  QTimer timer_;
  bool sawRun_ = false;
};

// Takes the addresses the program asks the desktop to open.
class TUrlRecorder : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> Opened;

 public slots:
  void Open(const QUrl& url) { Opened.append(url); }
};

// A dark desktop's palette: light text on dark grey, and the stock blue of
// links, which does not read on it.
QPalette DarkPalette() {
  const QColor grey(0x42, 0x42, 0x45);
  const QColor darker(0x2B, 0x2B, 0x2D);
  QPalette palette(Qt::white, grey, grey.lighter(), grey.darker(), grey, Qt::white, Qt::white,
                   darker, grey);
  palette.setColor(QPalette::Link, Qt::blue);
  return palette;
}

// WCAG 2's least contrasts: of text, and of a mark such as a focus ring.
// Compared with these, not with the window's own constants, so that a
// constant lowered by mistake shows.
constexpr double WcagTextContrast = 4.5;
constexpr double WcagMarkContrast = 3.0;

// A face of mid grey on which the stock blue of links reads at 3.7:1 only.
QPalette MidGreyPalette() {
  const QColor grey(0xAA, 0xAA, 0xAA);
  QPalette palette(Qt::black, grey, grey.lighter(), grey.darker(), grey, Qt::black, Qt::black,
                   Qt::white, grey);
  palette.setColor(QPalette::Link, Qt::blue);
  return palette;
}

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

const QRegularExpression FinishedStatus(QStringLiteral(R"(^Total run time  \d+\.\d\d seconds $)"));
const QRegularExpression InterruptedStatus(
    QStringLiteral(R"(^Total run time  \d+\.\d\d seconds  - Interrupted$)"));

}  // namespace

class TForm1Test : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startState();
  void geometry_data();
  void geometry();
  void rightToLeftKeepsTheLayout();
  void colours();
  void textReadsOnEveryPalette_data();
  void textReadsOnEveryPalette();
  void titleBarStaysOnTheScreen_data();
  void titleBarStaysOnTheScreen();
  void labelsGrowToFitCaption();
  void resizingMovesOnlyCreditLine();
  void creditLineStaysInSightOverThePanel();
  void tabOrder();
  void stopButtonCoversMethodButtons();
  void runReadsPowerBox_data();
  void runReadsPowerBox();
  void method2RunShowsWholeMemo();
  void method3RunShowsExplainButton();
  void nextRunHidesExplainButton_data();
  void nextRunHidesExplainButton();
  void explainButtonAppendsExplanation();
  void stopInterruptsRun();
  void stopClickJustAfterTheStart_data();
  void stopClickJustAfterTheStart();
  void escapeStopsRun_data();
  void escapeStopsRun();
  void escapeWhenIdleAsksNothing();
  void startDuringRunIsIgnored();
  void focusFollowsTheRun_data();
  void focusFollowsTheRun();
  void runIsAnnounced();
  void focusRingShows_data();
  void focusRingShows();
  void focusReturnsToTheMethodButton_data();
  void focusReturnsToTheMethodButton();
  void enterClicksTheFocusedButton_data();
  void enterClicksTheFocusedButton();
  void closeDuringRunWaitsForItsEnd();
  void closeWhenIdleClosesAtOnce();
  void creditLineOpensHomePage();
  void creditLineShowsAddressWithoutBrowser();
  void creditLineOpensByKeyboard_data();
  void creditLineOpensByKeyboard();
  void accessibleRolesAndNames_data();
  void accessibleRolesAndNames();
  void powerBoxIsASpinBox();
  void separatorsFollowLocale_data();
  void separatorsFollowLocale();

 private:
  void SetPower(const QString& typed);
  void Click(QPushButton* button);
  void RunMethod(QPushButton* button, const QString& power);

  std::unique_ptr<TForm1> form_;
};

void TForm1Test::init() {
  // The tests that click STOP at once expect it to stop the run at once;
  // stopClickJustAfterTheStart sets the double-click interval it needs.
  QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
  form_ = std::make_unique<TForm1>();
  form_->show();
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TForm1Test::cleanup() {
  form_.reset();
  QGuiApplication::styleHints()->setMouseDoubleClickInterval(-1);  // the platform's
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Types into the emptied power box, which keeps the focus.
void TForm1Test::SetPower(const QString& typed) {
  form_->SpinEdit1->setFocus();
  QTest::keyClick(form_->SpinEdit1, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(form_->SpinEdit1, Qt::Key_Delete);
  QTest::keyClicks(form_->SpinEdit1, typed);
  QCOMPARE(form_->SpinEdit1->text(), typed);
}

void TForm1Test::Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

void TForm1Test::RunMethod(QPushButton* button, const QString& power) {
  SetPower(power);
  Click(button);
}

void TForm1Test::startState() {
  QCOMPARE(form_->windowTitle(), QStringLiteral("Varnok's \"Toy\" Problem  V1.0"));
  QCOMPARE(form_->Memo1->toPlainText(), QStringLiteral(" "));
  QCOMPARE(form_->Label1->text(), QStringLiteral("Power (2..15)"));
  QCOMPARE(form_->Label2->text(), QStringLiteral("Label2"));
  QCOMPARE(form_->SpinEdit1->text(), QStringLiteral("2"));
  QCOMPARE(form_->Button1->text(), QStringLiteral("Button1"));
  QCOMPARE(form_->Button2->text(), QStringLiteral("Button2"));
  QCOMPARE(form_->Button3->text(), QStringLiteral("Button3"));
  QCOMPARE(form_->Stopbtn->text(), QStringLiteral("STOP"));
  QCOMPARE(form_->View3Btn->text(), QStringLiteral("Explain  \"Button 3\" Method"));
  QVERIFY(!form_->Stopbtn->isVisible());
  QVERIFY(!form_->View3Btn->isVisible());

  const QStringList paragraphs = form_->Memo5->toPlainText().split(QStringLiteral("\n\n"));
  QCOMPARE(paragraphs.size(), 5);
  for (const QString& paragraph : paragraphs) {
    QVERIFY(!paragraph.isEmpty() && !paragraph.contains(QLatin1Char('\n')));
  }
  QVERIFY(paragraphs[0].startsWith(QStringLiteral("Varnok's")));

  const QString credit = form_->StaticText1->text();
  QVERIFY(!credit.contains(QLatin1Char('\n')));
  QVERIFY(credit.contains(QStringLiteral("Varnok")));
  QVERIFY(credit.contains(QUrl(QStringLiteral(VARNOK_HOME_URL)).host()));
}

// Rows at 96 dpi (the offscreen screen) are the design pixels times 0.8;
// rows at 120 dpi are the design pixels themselves.
void TForm1Test::geometry_data() {
  QTest::addColumn<double>("dpi");
  QTest::addColumn<QString>("control");
  QTest::addColumn<QRect>("rect");
  const QList<std::pair<const char*, QRect>> at96 = {
      {"", QRect(0, 0, 853, 560)},              // client area
      {"StaticText1", QRect(0, 542, 853, 18)},  //
      {"Panel1", QRect(0, 0, 852, 538)},        //
      {"Memo5", QRect(26, 13, 654, 321)},       //
      {"Button1", QRect(710, 82, 69, 22)},      //
      {"Memo1", QRect(32, 365, 634, 161)},      //
      {"SpinEdit1", QRect(717, 45, 39, 21)},    //
      {"Button2", QRect(710, 114, 69, 22)},     //
      {"Button3", QRect(710, 147, 71, 20)},     //
      {"Stopbtn", QRect(710, 82, 90, 110)},     // moved onto Button1
      {"View3Btn", QRect(710, 186, 84, 52)}};
  for (const auto& [control, rect] : at96) {
    QTest::addRow("96 dpi %s", *control ? control : "window") << 96.0 << control << rect;
  }
  QTest::newRow("120 dpi window") << 120.0 << "" << QRect(0, 0, 1066, 700);
  QTest::newRow("120 dpi Memo1") << 120.0 << "Memo1" << QRect(40, 456, 793, 201);
  QTest::newRow("120 dpi Stopbtn") << 120.0 << "Stopbtn" << QRect(887, 103, 113, 137);
  QTest::newRow("144 dpi Button3") << 144.0 << "Button3" << QRect(1066, 221, 107, 30);
}

void TForm1Test::geometry() {
  QFETCH(double, dpi);
  QFETCH(QString, control);
  QFETCH(QRect, rect);
  QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
  std::unique_ptr<TForm1> injected;
  TForm1* form = form_.get();  // scaled by the screen's density
  if (dpi != 96.0) {
    injected = std::make_unique<TForm1>(dpi);
    form = injected.get();
  }
  const QWidget* widget = control.isEmpty() ? form : form->findChild<QWidget*>(control);
  QVERIFY(widget != nullptr);
  QCOMPARE(control.isEmpty() ? widget->rect() : widget->geometry(), rect);
}

// As -reverse asks: the window stays as it is, its scroll bars at the right.
void TForm1Test::rightToLeftKeepsTheLayout() {
  QGuiApplication::setLayoutDirection(Qt::RightToLeft);
  const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
  TForm1 reversed;
  reversed.show();
  QVERIFY(QTest::qWaitForWindowExposed(&reversed));
  for (const char* name : {"Memo5", "Memo1", "SpinEdit1", "Label2", "Stopbtn"}) {
    const auto* control = reversed.findChild<QWidget*>(QLatin1String(name));
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), form_->findChild<QWidget*>(QLatin1String(name))->geometry());
    QCOMPARE(control->layoutDirection(), Qt::LeftToRight);
  }
  const QScrollBar* scrollBar = reversed.Memo1->verticalScrollBar();
  QVERIFY(scrollBar->isVisible());
  QVERIFY(scrollBar->mapTo(reversed.Memo1, QPoint(0, 0)).x() > reversed.Memo1->width() / 2);
}

void TForm1Test::colours() {
  QCOMPARE(form_->palette().color(QPalette::Window), form_->palette().color(QPalette::Button));
  QCOMPARE(form_->Memo5->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xDD));
  QCOMPARE(form_->StaticText1->palette().color(QPalette::WindowText), QColor(Qt::blue));
  QCOMPARE(form_->StaticText1->alignment(), Qt::AlignCenter);
  QCOMPARE(form_->StaticText1->cursor().shape(), Qt::PointingHandCursor);
  for (const QPlainTextEdit* memo : {form_->Memo5, form_->Memo1}) {
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(!memo->isReadOnly());
  }
}

void TForm1Test::textReadsOnEveryPalette_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::addColumn<bool>("afterOpening");
  QTest::newRow("light") << QApplication::palette() << false;
  QTest::newRow("dark") << DarkPalette() << false;
  QTest::newRow("dark, set once the window is open") << DarkPalette() << true;
  QTest::newRow("mid-grey face") << MidGreyPalette() << false;
}

// The description keeps its pale yellow and the credit line its blue where
// that reads; the status line and the credit line are drawn on the window.
void TForm1Test::textReadsOnEveryPalette() {
  QFETCH(QPalette, palette);
  QFETCH(bool, afterOpening);
  const QPalette original = QApplication::palette();
  const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
  if (!afterOpening) {
    QApplication::setPalette(palette);
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  } else {
    QApplication::setPalette(palette);
  }
  // A new palette of the application's reaches the widgets as posted events.
  QTRY_COMPARE(form_->palette().color(QPalette::Window), palette.color(QPalette::Button));
  const QColor window = form_->palette().color(QPalette::Window);
  const QPalette description = form_->Memo5->palette();
  QCOMPARE(description.color(QPalette::Base), QColor(0xFF, 0xFF, 0xDD));
  const QColor credit = form_->StaticText1->palette().color(QPalette::WindowText);
  const QColor status = form_->Label2->palette().color(QPalette::WindowText);
  const std::pair<const char*, double> contrasts[] = {
      {"description",
       Contrast(description.color(QPalette::Text), description.color(QPalette::Base))},
      {"credit line", Contrast(credit, window)},
      {"status line", Contrast(status, window)}};
  for (const auto& [text, contrast] : contrasts) {
    QVERIFY2(contrast >= WcagTextContrast,
             qPrintable(QStringLiteral("%1: contrast %2").arg(QLatin1String(text)).arg(contrast)));
  }
  QVERIFY(form_->StaticText1->autoFillBackground());
}

// The tests' screen is 3000 x 2400 (offscreen_screen.json); a window made
// for a density is not fitted to it: at 96 dpi it fits and is centred, at
// 360 dpi it is wider than the screen, at 480 dpi wider and taller. Along an
// edge it does not fit, it starts at the screen's edge.
void TForm1Test::titleBarStaysOnTheScreen_data() {
  QTest::addColumn<double>("dpi");
  QTest::addColumn<bool>("fitsAcross");
  QTest::addColumn<bool>("fitsDown");
  QTest::newRow("96 dpi") << 96.0 << true << true;
  QTest::newRow("360 dpi") << 360.0 << false << true;
  QTest::newRow("480 dpi") << 480.0 << false << false;
}

void TForm1Test::titleBarStaysOnTheScreen() {
  QFETCH(double, dpi);
  QFETCH(bool, fitsAcross);
  QFETCH(bool, fitsDown);
  TForm1 form(dpi);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect frame = form.frameGeometry();
  // Placed before the frame is known: centred within the frame's width.
  const int margin = frame.width() - form.width();
  const auto placed = [margin](int start, int extent, int areaStart, int areaExtent, bool fits) {
    if (!fits) return extent > areaExtent && start == areaStart;
    return extent <= areaExtent &&
           qAbs(2 * (start - areaStart) + extent - areaExtent) <= margin + 1;
  };
  QVERIFY(area.contains(frame.topLeft()));
  QVERIFY(placed(frame.left(), frame.width(), area.left(), area.width(), fitsAcross));
  QVERIFY(placed(frame.top(), frame.height(), area.top(), area.height(), fitsDown));
}

void TForm1Test::labelsGrowToFitCaption() {
  QCOMPARE(form_->Label1->pos(), QPoint(717, 26));
  QCOMPARE(form_->Label2->pos(), QPoint(32, 339));
  QCOMPARE(form_->Label1->size(), form_->Label1->sizeHint());
  const QSize designCaption = form_->Label2->size();
  QCOMPARE(designCaption, form_->Label2->sizeHint());

  form_->SetStatus("Total run time  1234.56 seconds  - Interrupted");
  QCOMPARE(form_->Label2->text(), QStringLiteral("Total run time  1234.56 seconds  - Interrupted"));
  QCOMPARE(form_->Label2->size(), form_->Label2->sizeHint());
  QVERIFY(form_->Label2->width() > designCaption.width());
  QCOMPARE(form_->Label2->pos(), QPoint(32, 339));
}

void TForm1Test::resizingMovesOnlyCreditLine() {
  const QList<QWidget*> panelControls = {form_->Panel1, form_->Memo5, form_->Memo1, form_->Button1,
                                         form_->SpinEdit1};
  QList<QRect> before;
  for (const QWidget* control : panelControls) before.append(control->geometry());

  form_->resize(1000, 700);
  QTRY_COMPARE(form_->size(), QSize(1000, 700));
  QCOMPARE(form_->StaticText1->geometry(), QRect(0, 682, 1000, 18));
  for (qsizetype i = 0; i < panelControls.size(); ++i) {
    QCOMPARE(panelControls[i]->geometry(), before[i]);
  }
}

// Made shorter than the panel, the window still shows the credit line at
// its bottom, and a click there reaches it. The description below it does
// not show through: beside its text the line is the window's colour.
void TForm1Test::creditLineStaysInSightOverThePanel() {
  form_->resize(form_->width(), 300);
  QTRY_COMPARE(form_->height(), 300);
  const QRect credit = form_->StaticText1->geometry();
  QCOMPARE(credit.bottom(), form_->height() - 1);
  QVERIFY(form_->Memo5->geometry().intersects(credit));
  for (const QPoint point : {credit.center(), credit.topLeft(), credit.bottomRight()}) {
    QCOMPARE(form_->childAt(point), form_->StaticText1);
  }
  const QImage shown = form_->grab().toImage();
  const QPoint besideText(form_->Memo5->geometry().left() + 10, credit.center().y());
  QCOMPARE(shown.pixelColor(besideText * shown.devicePixelRatio()),
           form_->palette().color(QPalette::Window));
}

void TForm1Test::tabOrder() {
  const QStringList named = {"StaticText1", "Panel1",  "Memo5",   "Button1", "Memo1",
                             "SpinEdit1",   "Button2", "Button3", "Stopbtn", "View3Btn"};
  QStringList chain;
  for (QWidget* widget = form_->nextInFocusChain(); widget != form_.get();
       widget = widget->nextInFocusChain()) {
    if (named.contains(widget->objectName())) chain.append(widget->objectName());
  }
  QCOMPARE(chain, named);

  form_->Memo5->setFocus();
  QTest::keyClick(form_->Memo5, Qt::Key_Tab);
  QVERIFY(form_->Button1->hasFocus());
  QTest::keyClick(form_->Button1, Qt::Key_Tab);
  QVERIFY(form_->Memo1->hasFocus());
}

void TForm1Test::stopButtonCoversMethodButtons() {
  QCOMPARE(form_->Stopbtn->pos(), form_->Button1->pos());
  form_->Stopbtn->show();
  for (const QPushButton* button : {form_->Button1, form_->Button2, form_->Button3}) {
    const QRect area = button->geometry();
    for (const QPoint corner : {area.topLeft(), area.bottomRight()}) {
      QCOMPARE(form_->Panel1->childAt(corner), form_->Stopbtn);
    }
  }
}

// The click on the method button takes the focus from the power box first,
// so the box pulls an integer into 2..15 before the run reads it.
void TForm1Test::runReadsPowerBox_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("power");
  QTest::addColumn<QString>("shown");
  QTest::newRow("above") << "20" << 15 << "15";
  QTest::newRow("below") << "1" << 2 << "2";
  QTest::newRow("inside") << "4" << 4 << "4";
  QTest::newRow("empty") << "" << 2 << "";
  QTest::newRow("lone minus") << "-" << 2 << "-";
  QTest::newRow("fraction") << "2.5" << 2 << "2.5";
  QTest::newRow("just beyond int32") << "2147483648" << 15 << "15";
  QTest::newRow("beyond int32") << "99999999999" << 15 << "15";
  QTest::newRow("forty nines") << QString(40, QLatin1Char('9')) << 15 << "15";
  QTest::newRow("far below") << "-99999999999" << 2 << "2";
}

void TForm1Test::runReadsPowerBox() {
  QFETCH(QString, typed);
  QFETCH(int, power);
  QFETCH(QString, shown);
  TStopClicker stop(*form_);
  RunMethod(form_->Button2, typed);
  QCOMPARE(form_->Run.Power, power);
  QCOMPARE(form_->SpinEdit1->text(), shown);
  QCOMPARE(Lines(form_->Memo1).value(0), QStringLiteral("Method 2"));
}

void TForm1Test::method2RunShowsWholeMemo() {
  RunMethod(form_->Button2, QStringLiteral("3"));
  QCOMPARE(Lines(form_->Memo1),
           QStringList({"Method 2",
                        "Searching integers whose sum of third powers of digits equals the number",
                        "There are 1,000 3-tuples and 220 sums of powers of digits of 3-tuples", "",
                        "153", "370", "371", "407", "4 solutions"}));
  QVERIFY2(FinishedStatus.match(form_->Label2->text()).hasMatch(),
           qPrintable(form_->Label2->text()));
  QCOMPARE(form_->Label2->size(), form_->Label2->sizeHint());
  QVERIFY(!form_->Stopbtn->isVisible());
  QVERIFY(!form_->View3Btn->isVisible());
  QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TForm1Test::method3RunShowsExplainButton() {
  RunMethod(form_->Button3, QStringLiteral("3"));
  QCOMPARE(
      Lines(form_->Memo1),
      QStringList(
          {"Method 3", "Searching integers whose sum of third powers of digits equals the number",
           "There are 1,000 3-tuples and 220 sums of powers of digits of 3-tuples", "",
           "Solution: 370", "Solution: 407", "Solution: 153", "Solution: 371", "4 solutions"}));
  QVERIFY(form_->View3Btn->isVisible());
  QVERIFY(!form_->Stopbtn->isVisible());
  QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TForm1Test::nextRunHidesExplainButton_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("title");
  QTest::addColumn<bool>("visible");
  QTest::newRow("method 1") << "Button1"
                            << "Button 1" << false;
  QTest::newRow("method 2") << "Button2"
                            << "Method 2" << false;
  QTest::newRow("method 3 again") << "Button3"
                                  << "Method 3" << true;
}

void TForm1Test::nextRunHidesExplainButton() {
  QFETCH(QString, button);
  QFETCH(QString, title);
  QFETCH(bool, visible);
  RunMethod(form_->Button3, QStringLiteral("3"));
  QVERIFY(form_->View3Btn->isVisible());
  Click(form_->findChild<QPushButton*>(button));
  QCOMPARE(Lines(form_->Memo1).value(0), title);
  QCOMPARE(form_->View3Btn->isVisible(), visible);
}

void TForm1Test::explainButtonAppendsExplanation() {
  const QString explanation = QString::fromUtf8(ExplanationText);
  QVERIFY(explanation.startsWith(QStringLiteral("Button 3 Explanation:")));
  QVERIFY(!explanation.contains(QLatin1Char('\n')));
  form_->View3Btn->show();
  Click(form_->View3Btn);
  Click(form_->View3Btn);
  QCOMPARE(Lines(form_->Memo1), QStringList({" ", "", explanation, "", explanation}));
}

void TForm1Test::stopClickJustAfterTheStart_data() {
  QTest::addColumn<int>("interval");
  QTest::addColumn<QString>("power");
  QTest::addColumn<bool>("interrupted");
  QTest::newRow("the second click of a double-click") << 400 << "7" << false;
  QTest::newRow("clicks on after a short interval") << 50 << "8" << true;
}

// The first click of a double-click on Button2 starts the run, the second
// lands on STOP, which has taken its place; only clicks after the
// double-click interval stop the run. (N = 7 takes about 0.15 s, N = 8 a
// second.)
void TForm1Test::stopClickJustAfterTheStart() {
  QFETCH(int, interval);
  QFETCH(QString, power);
  QFETCH(bool, interrupted);
  QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval);
  const auto clickStop = [this] { QTest::mouseClick(form_->Stopbtn, Qt::LeftButton); };
  // The second click: once the run shows STOP, and for the rest of the run
  // either none or one every few milliseconds.
  TStopClicker stop(
      *form_, clickStop, interrupted ? std::function<void()>(clickStop) : [] {});
  RunMethod(form_->Button2, power);
  QVERIFY(stop.SawRun());
  const QRegularExpression& status = interrupted ? InterruptedStatus : FinishedStatus;
  QVERIFY2(status.match(form_->Label2->text()).hasMatch(), qPrintable(form_->Label2->text()));
  if (!interrupted) QCOMPARE(Lines(form_->Memo1).constLast(), QStringLiteral("4 solutions"));
}

// Method 2 with N = 9 finds its first solution only after 140 checkpoints,
// so a prompt STOP leaves it with none.
void TForm1Test::stopInterruptsRun() {
  bool busyDuringRun = false;
  TStopClicker stop(*form_, [&] {
    const QCursor* cursor = QApplication::overrideCursor();
    busyDuringRun = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
  });
  RunMethod(form_->Button2, QStringLiteral("9"));
  QVERIFY(stop.SawRun());
  QVERIFY(busyDuringRun);
  QVERIFY2(InterruptedStatus.match(form_->Label2->text()).hasMatch(),
           qPrintable(form_->Label2->text()));
  QCOMPARE(form_->Label2->size(), form_->Label2->sizeHint());
  QCOMPARE(Lines(form_->Memo1).value(0), QStringLiteral("Method 2"));
  QCOMPARE(Lines(form_->Memo1).constLast(), QStringLiteral("No solutions"));
  QVERIFY(!form_->Stopbtn->isVisible());
  QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TForm1Test::escapeStopsRun_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<int>("interval");
  QTest::newRow("on the results") << "Memo1" << 0;
  QTest::newRow("on the description") << "Memo5" << 0;
  QTest::newRow("on the power box") << "SpinEdit1" << 0;
  QTest::newRow("on STOP") << "Stopbtn" << 0;
  QTest::newRow("on STOP, within the double-click interval") << "Stopbtn" << 5000;
}

// Wherever the focus is during the run, Escape stops it as STOP does, and
// at once: the grace that keeps the second click of a double-click on a
// method button from stopping the run is for clicks only.
void TForm1Test::escapeStopsRun() {
  QFETCH(QString, focus);
  QFETCH(int, interval);
  QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval);
  auto* focused = form_->findChild<QWidget*>(focus);
  QVERIFY(focused != nullptr);
  QWidget* focusDuringRun = nullptr;
  TStopClicker escape(
      *form_, [&] { focused->setFocus(); },
      [&] {
        focusDuringRun = QApplication::focusWidget();
        QTest::keyClick(focusDuringRun, Qt::Key_Escape);
      });
  QSignalSpy stopClicks(form_->Stopbtn, &QPushButton::clicked);
  RunMethod(form_->Button2, QStringLiteral("9"));
  QVERIFY(escape.SawRun());
  QCOMPARE(focusDuringRun, focused);
  QCOMPARE(stopClicks.count(), 0);
  QVERIFY2(InterruptedStatus.match(form_->Label2->text()).hasMatch(),
           qPrintable(form_->Label2->text()));
  QCOMPARE(Lines(form_->Memo1).constLast(), QStringLiteral("No solutions"));
  QVERIFY(!form_->Stopbtn->isVisible());
  QCOMPARE(QApplication::focusWidget(), form_->Button2);
}

// With no run, Escape leaves no stop request behind.
void TForm1Test::escapeWhenIdleAsksNothing() {
  form_->Memo1->setFocus();
  QTest::keyClick(form_->Memo1, Qt::Key_Escape);
  QCOMPARE(form_->Label2->Tag, 0);
}

// Clicks on the method buttons, hidden under STOP, reach the window while
// the run lets events through (through the accessibility actions, say).
void TForm1Test::startDuringRunIsIgnored() {
  TStopClicker stop(*form_, [&] {
    form_->Button2->click();
    form_->Button1->click();
  });
  RunMethod(form_->Button2, QStringLiteral("9"));
  QVERIFY(stop.SawRun());
  QCOMPARE(Lines(form_->Memo1),
           QStringList({"Method 2",
                        "Searching integers whose sum of ninth powers of digits equals the number",
                        "There are 1,000,000,000 9-tuples and 48,620 sums of powers of digits of "
                        "9-tuples",
                        "", "No solutions"}));
  QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TForm1Test::focusFollowsTheRun_data() {
  QTest::addColumn<QString>("start");
  QTest::newRow("a click") << "click";
  QTest::newRow("Space on the focused button") << "space";
  QTest::newRow("the accessibility action, the focus on the power box") << "action";
}

// However the run starts, STOP has the focus during it, Tab and Backtab
// never reach the hidden method buttons, and the button that started the
// run has the focus again at its end.
void TForm1Test::focusFollowsTheRun() {
  QFETCH(QString, start);
  QWidget* focusDuringRun = nullptr;
  QStringList tabbedTo;  // the controls Tab and Backtab reached, and whether they showed
  TStopClicker stop(*form_, [&] {
    focusDuringRun = QApplication::focusWidget();
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab,
                              Qt::Key_Backtab, Qt::Key_Backtab}) {
      QTest::keyClick(QApplication::focusWidget(), key);
      const QWidget* reached = QApplication::focusWidget();
      tabbedTo.append(reached->objectName() + (reached->isVisible() ? "" : " (hidden)"));
    }
    form_->Stopbtn->setFocus();
  });
  SetPower(QStringLiteral("9"));
  if (start == "click") {
    Click(form_->Button2);
  } else if (start == "space") {
    form_->Button2->setFocus();
    QTest::keyClick(form_->Button2, Qt::Key_Space);
  } else {
    Accessible(form_->Button2)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
  }
  QTRY_VERIFY(stop.SawRun());  // the action clicks after a moment
  QCOMPARE(focusDuringRun, form_->Stopbtn);
  QCOMPARE(tabbedTo,
           QStringList({"StaticText1", "Memo5", "StaticText1", "Stopbtn", "SpinEdit1", "Memo1"}));
  QCOMPARE(QApplication::focusWidget(), form_->Button2);
  for (const QPushButton* button : {form_->Button1, form_->Button2, form_->Button3}) {
    QVERIFY(button->isVisible());
  }
}

void TForm1Test::focusReturnsToTheMethodButton_data() {
  QTest::addColumn<QString>("power");
  QTest::addColumn<bool>("stopped");
  QTest::newRow("finished run") << "3" << false;
  QTest::newRow("run stopped by a click on STOP") << "9" << true;
}

// Wherever the focus went during the run (a click on STOP takes it), the
// button that started the run has it again afterwards, and the next key
// typed goes to no memo.
void TForm1Test::focusReturnsToTheMethodButton() {
  QFETCH(QString, power);
  QFETCH(bool, stopped);
  std::unique_ptr<TStopClicker> stop;
  if (stopped) stop = std::make_unique<TStopClicker>(*form_);
  RunMethod(form_->Button2, power);
  stop.reset();
  QVERIFY(!form_->Stopbtn->isVisible());
  QCOMPARE(QApplication::focusWidget(), form_->Button2);
  const QString description = form_->Memo5->toPlainText();
  const QString results = form_->Memo1->toPlainText();
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
  QCOMPARE(form_->Memo5->toPlainText(), description);
  QCOMPARE(form_->Memo1->toPlainText(), results);
}

void TForm1Test::enterClicksTheFocusedButton_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("key");
  QTest::newRow("Button1, Return") << "Button1" << int(Qt::Key_Return);
  QTest::newRow("Button2, keypad Enter") << "Button2" << int(Qt::Key_Enter);
  QTest::newRow("Button3, Return") << "Button3" << int(Qt::Key_Return);
  QTest::newRow("Stopbtn, Return") << "Stopbtn" << int(Qt::Key_Return);
  QTest::newRow("Stopbtn, keypad Enter") << "Stopbtn" << int(Qt::Key_Enter);
  QTest::newRow("View3Btn, Return") << "View3Btn" << int(Qt::Key_Return);
}

// As Space does; the power box still refuses Enter (its own tests).
void TForm1Test::enterClicksTheFocusedButton() {
  QFETCH(QString, button);
  QFETCH(int, key);
  auto* pushButton = form_->findChild<QPushButton*>(button);
  QVERIFY(pushButton != nullptr);
  pushButton->show();
  pushButton->setFocus();
  QVERIFY(pushButton->hasFocus());
  QSignalSpy clicks(pushButton, &QPushButton::clicked);
  const Qt::KeyboardModifiers modifiers =
      key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
  QTest::keyClick(pushButton, static_cast<Qt::Key>(key), modifiers);
  QCOMPARE(clicks.count(), 1);
}

void TForm1Test::closeDuringRunWaitsForItsEnd() {
  bool closedAtOnce = true;
  bool visibleAfterClose = false;
  TStopClicker stop(*form_, [&] {
    closedAtOnce = form_->close();
    visibleAfterClose = form_->isVisible();
  });
  RunMethod(form_->Button2, QStringLiteral("9"));
  QVERIFY(stop.SawRun());
  QVERIFY(!closedAtOnce);
  QVERIFY(visibleAfterClose);
  QVERIFY(InterruptedStatus.match(form_->Label2->text()).hasMatch());
  QCOMPARE(Lines(form_->Memo1).constLast(), QStringLiteral("No solutions"));
  QVERIFY(!form_->isVisible());
}

void TForm1Test::closeWhenIdleClosesAtOnce() {
  RunMethod(form_->Button2, QStringLiteral("3"));
  QVERIFY(form_->close());
  QVERIFY(!form_->isVisible());
}

void TForm1Test::creditLineOpensHomePage() {
  const QUrl home(QStringLiteral(VARNOK_HOME_URL));
  TUrlRecorder recorder;
  QDesktopServices::setUrlHandler(home.scheme(), &recorder, "Open");
  QTest::mouseClick(form_->StaticText1, Qt::LeftButton);
  QDesktopServices::unsetUrlHandler(home.scheme());
  QCOMPARE(recorder.Opened, QList<QUrl>({home}));
  QCOMPARE(form_->findChild<QMessageBox*>(), nullptr);
}

// The offscreen platform opens no address, as a desktop without a browser.
void TForm1Test::creditLineShowsAddressWithoutBrowser() {
  const QString home = QUrl(QStringLiteral(VARNOK_HOME_URL)).toString();
  QTest::mouseClick(form_->StaticText1, Qt::LeftButton);
  const auto* box = form_->findChild<QMessageBox*>(QStringLiteral("HomeAddressBox"));
  QVERIFY(box != nullptr);
  QVERIFY(box->isVisible());
  QVERIFY(!box->isModal());
  QVERIFY2(box->text().contains(home), qPrintable(box->text()));
  QVERIFY(box->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
}

void TForm1Test::creditLineOpensByKeyboard_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

// Tab from the last control on the panel (STOP and the explanation button
// are hidden between runs) reaches the credit line, and Tab from there the
// description again.
void TForm1Test::creditLineOpensByKeyboard() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  form_->Button3->setFocus();
  QTest::keyClick(form_->Button3, Qt::Key_Tab);
  QVERIFY(form_->StaticText1->hasFocus());
  const QUrl home(QStringLiteral(VARNOK_HOME_URL));
  TUrlRecorder recorder;
  QDesktopServices::setUrlHandler(home.scheme(), &recorder, "Open");
  QTest::keyClick(form_->StaticText1, static_cast<Qt::Key>(key),
                  static_cast<Qt::KeyboardModifiers>(modifiers));
  QDesktopServices::unsetUrlHandler(home.scheme());
  QCOMPARE(recorder.Opened, QList<QUrl>({home}));
  QTest::keyClick(form_->StaticText1, Qt::Key_Tab);
  QVERIFY(form_->Memo5->hasFocus());
}

void TForm1Test::accessibleRolesAndNames_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("role");
  QTest::addColumn<QString>("name");
  const QString title = QStringLiteral("Varnok's \"Toy\" Problem  V1.0");
  QTest::newRow("window") << "" << int(QAccessible::Window) << title;
  QTest::newRow("Memo5") << "Memo5" << int(QAccessible::EditableText) << "Description";
  QTest::newRow("Memo1") << "Memo1" << int(QAccessible::EditableText) << "Results";
  QTest::newRow("SpinEdit1") << "SpinEdit1" << int(QAccessible::SpinBox) << "Power";
  QTest::newRow("Button1") << "Button1" << int(QAccessible::Button) << "Button1, method 1";
  QTest::newRow("Button2") << "Button2" << int(QAccessible::Button) << "Button2, method 2";
  QTest::newRow("Button3") << "Button3" << int(QAccessible::Button) << "Button3, method 3";
  QTest::newRow("Stopbtn") << "Stopbtn" << int(QAccessible::Button) << "STOP";
  QTest::newRow("View3Btn") << "View3Btn" << int(QAccessible::Button)
                            << "Explain  \"Button 3\" Method";
  QTest::newRow("StaticText1") << "StaticText1" << int(QAccessible::Link) << "";
  QTest::newRow("Label2") << "Label2" << int(QAccessible::StatusBar) << "Status";
}

// Each control has a role, a name and a description; the credit line's
// name is its text, and it can be pressed as a click on it.
void TForm1Test::accessibleRolesAndNames() {
  QFETCH(QString, control);
  QFETCH(int, role);
  QFETCH(QString, name);
  QObject* object =
      control.isEmpty() ? static_cast<QObject*>(form_.get()) : form_->findChild<QWidget*>(control);
  QVERIFY(object != nullptr);
  QAccessibleInterface* accessible = Accessible(object);
  QVERIFY(accessible != nullptr);
  QCOMPARE(int(accessible->role()), role);
  if (name.isEmpty()) name = form_->StaticText1->text();
  QCOMPARE(accessible->text(QAccessible::Name), name);
  QVERIFY(!accessible->text(QAccessible::Description).isEmpty());
  if (role != int(QAccessible::Link)) return;
  QVERIFY(accessible->state().focusable);
  QAccessibleActionInterface* actions = accessible->actionInterface();
  QVERIFY(actions != nullptr);
  QSignalSpy clicks(form_->StaticText1, &TStaticText::clicked);
  actions->doAction(QAccessibleActionInterface::pressAction());
  QCOMPARE(clicks.count(), 1);
}

// The status line tells a screen reader once that a run began and once how
// it ended, and none of the captions it shows ten times a second between.
// (The offscreen platform has no accessibility bridge to send events to, so
// the messages are taken from the line's own signal; screen_reader.sh hears
// them through AT-SPI.)
void TForm1Test::runIsAnnounced() {
  QSignalSpy announced(form_->Label2, &TStatusLine::announced);
  RunMethod(form_->Button2, QStringLiteral("7"));
  const QString result = form_->Label2->text();
  QVERIFY2(FinishedStatus.match(result).hasMatch(), qPrintable(result));
  QCOMPARE(announced.count(), 2);
  QCOMPARE(announced[0][0].toString(), QStringLiteral("Method 2, N = 7, running"));
  QCOMPARE(announced[1][0].toString(), result);
  QAccessibleInterface* status = Accessible(form_->Label2);
  // A name of its own keeps the label from telling each caption as a new name.
  QCOMPARE(form_->Label2->accessibleName(), QStringLiteral("Status"));
  QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Status"));
  QCOMPARE(status->text(QAccessible::Value), result);
  QAccessibleTextInterface* text = status->textInterface();
  QVERIFY(text != nullptr);
  QCOMPARE(text->text(0, text->characterCount()), result);
}

void TForm1Test::focusRingShows_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::addColumn<QString>("control");
  for (const auto& [name, palette] :
       {std::pair{"light", QApplication::palette()}, std::pair{"dark", DarkPalette()},
        std::pair{"mid-grey", MidGreyPalette()}}) {
    for (const char* control : {"Button1", "SpinEdit1", "StaticText1", "View3Btn"}) {
      QTest::addRow("%s, %s", name, control) << palette << control;
    }
  }
}

// Focused, a control gains a mark at least as long as its outline whose
// pixels differ by 3:1 or more from what was there without the focus.
void TForm1Test::focusRingShows() {
  QFETCH(QPalette, palette);
  QFETCH(QString, control);
  const QPalette original = QApplication::palette();
  const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
  QApplication::setPalette(palette);
  QTRY_COMPARE(form_->palette().color(QPalette::Window), palette.color(QPalette::Button));
  auto* focused = form_->findChild<QWidget*>(control);
  QVERIFY(focused != nullptr);
  focused->show();
  const auto shown = [this](QWidget* focus) {
    focus->setFocus();
    static_cast<void>(QTest::qWaitFor([focus] { return focus->hasFocus(); }));
    QCoreApplication::processEvents();
    return form_->grab().toImage();
  };
  const QImage before = shown(form_->Memo1);
  const QImage after = shown(focused);
  QVERIFY(focused->hasFocus());
  const qreal ratio = after.devicePixelRatio();
  QRect outline(focused->mapTo(form_.get(), QPoint(0, 0)), focused->size());
  if (const auto* link = qobject_cast<TStaticText*>(focused)) {
    outline = link->TextArea().translated(outline.topLeft());
  }
  const QRect around = outline.adjusted(-6, -6, 6, 6).intersected(form_->rect());
  int marked = 0;
  for (int y = int(around.top() * ratio); y < int((around.bottom() + 1) * ratio); ++y) {
    for (int x = int(around.left() * ratio); x < int((around.right() + 1) * ratio); ++x) {
      if (Contrast(after.pixelColor(x, y), before.pixelColor(x, y)) >= WcagMarkContrast) ++marked;
    }
  }
  const double perimeter = 2 * (outline.width() + outline.height()) * ratio;
  QVERIFY2(marked >= perimeter,
           qPrintable(QStringLiteral("%1 pixels marked, outline %2").arg(marked).arg(perimeter)));
}

// A value within 2..15, set and read through the interface, a label that
// names it, and two arrows with names that step it.
void TForm1Test::powerBoxIsASpinBox() {
  QAccessibleInterface* box = Accessible(form_->SpinEdit1);
  QAccessibleValueInterface* value = box->valueInterface();
  QVERIFY(value != nullptr);
  QCOMPARE(value->currentValue().toInt(), 2);
  QCOMPARE(value->minimumValue().toInt(), 2);
  QCOMPARE(value->maximumValue().toInt(), 15);
  QCOMPARE(value->minimumStepSize().toInt(), 1);
  value->setCurrentValue(20);
  QCOMPARE(form_->SpinEdit1->text(), QStringLiteral("15"));
  QCOMPARE(box->text(QAccessible::Value), QStringLiteral("15"));
  QVERIFY(box->state().editable);

  const auto labels = box->relations(QAccessible::Label);
  QCOMPARE(labels.size(), 1);
  QCOMPARE(labels[0].first->object(), form_->Label1);

  QStringList arrows;
  for (int i = 0; i < box->childCount(); ++i) {
    QAccessibleInterface* arrow = box->child(i);
    QCOMPARE(arrow->role(), QAccessible::Button);
    arrows.append(arrow->text(QAccessible::Name));
  }
  QCOMPARE(arrows, QStringList({"Increase", "Decrease"}));
  box->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QCOMPARE(form_->SpinEdit1->text(), QStringLiteral("14"));
}

void TForm1Test::separatorsFollowLocale_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QByteArray>("decimal");
  QTest::addColumn<QByteArray>("thousands");
  QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << QByteArray(".")
                           << QByteArray(",");
  QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QByteArray(",")
                          << QByteArray(".");
  QTest::newRow("French, narrow no-break space")
      << QLocale(QLocale::French, QLocale::France) << QByteArray(",") << QByteArray("\xE2\x80\xAF");
}

void TForm1Test::separatorsFollowLocale() {
  QFETCH(QLocale, locale);
  QFETCH(QByteArray, decimal);
  QFETCH(QByteArray, thousands);
  QLocale::setDefault(locale);
  const TNumberSeparators separators = form_->Separators();
  QCOMPARE(QByteArray::fromStdString(separators.Decimal), decimal);
  QCOMPARE(QByteArray::fromStdString(separators.Thousands), thousands);
}

namespace gui_tests {

int RunMainWindowTests(int argc, char** argv) {
  TForm1Test test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace gui_tests
}  // namespace varnok

#include "main_window_test.moc"
