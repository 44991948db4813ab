// The power box: what it reads, which keys it takes, stepping, paste and
// leaving the box.

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <limits>
#include <memory>

#include "app/spin_edit.h"
#include "tests/gui/gui_tests.h"

namespace varnok {
namespace {

// A shown, active window holding the box (2..15) and a button that can take
// the focus from it.
struct TBoxWindow {
  QWidget Window;
  TSpinEdit* Box = new TSpinEdit(2, 15, &Window);
  QPushButton* Other = new QPushButton(QStringLiteral("Other"), &Window);

  explicit TBoxWindow(const QString& text) {
    Window.resize(200, 80);
    Box->setGeometry(10, 10, 60, 24);
    Other->setGeometry(10, 44, 60, 24);
    Window.show();
    Window.activateWindow();
    Box->setFocus();
    Box->setText(text);
  }
};

}  // namespace

class TSpinEditTest : public QObject {
  Q_OBJECT

 private slots:
  void readsTextAsIntegerOrMinimum_data();
  void readsTextAsIntegerOrMinimum();
  void typing_data();
  void typing();
  void pastedTextIsTakenWhole();
  void arrowButtonsStepWithinBounds_data();
  void arrowButtonsStepWithinBounds();
  void leavingPullsIntegersIntoBounds_data();
  void leavingPullsIntegersIntoBounds();
  void menuOrWindowSwitchIsNoLeaving_data();
  void menuOrWindowSwitchIsNoLeaving();
};

void TSpinEditTest::readsTextAsIntegerOrMinimum_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("value");
  QTest::newRow("in range") << "7" << 7;
  QTest::newRow("plus sign") << "+7" << 7;
  QTest::newRow("above range, not pulled in") << "20" << 20;
  QTest::newRow("negative") << "-3" << -3;
  QTest::newRow("largest int32") << "2147483647" << std::numeric_limits<int>::max();
  QTest::newRow("smallest int32") << "-2147483648" << std::numeric_limits<int>::min();
  QTest::newRow("beyond int32") << "2147483648" << 2;
  QTest::newRow("blanks around") << " 7\t" << 7;
  QTest::newRow("blank after sign") << "- 7" << 2;
  QTest::newRow("leading zeros") << "0000000000000000000007" << 7;
  QTest::newRow("no-break space") << "\u00a07" << 2;
  QTest::newRow("empty") << "" << 2;
  QTest::newRow("lone minus") << "-" << 2;
  QTest::newRow("lone plus") << "+" << 2;
  QTest::newRow("fraction") << "1.5" << 2;
  QTest::newRow("letters") << "abc" << 2;
}

void TSpinEditTest::readsTextAsIntegerOrMinimum() {
  QFETCH(QString, text);
  QFETCH(int, value);
  TSpinEdit box(2, 15);
  box.setText(text);
  QCOMPARE(box.Value(), value);
}

void TSpinEditTest::typing_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QString>("start");
  QTest::addColumn<QTestEventList>("keys");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("refused");

  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  const auto keys = [](std::initializer_list<Qt::Key> list) {
    QTestEventList events;
    for (Qt::Key key : list) events.addKeyClick(key);
    return events;
  };
  const auto typed = [](const char* characters) {
    QTestEventList events;
    events.addKeyClicks(QString::fromLatin1(characters));
    return events;
  };

  QTest::newRow("digits") << english << "" << typed("12") << "12" << 0;
  QTest::newRow("signs") << english << "" << typed("+-") << "+-" << 0;
  QTest::newRow("English decimal point") << english << "1" << typed(".") << "1." << 0;
  QTest::newRow("comma in English") << english << "1" << typed(",") << "1" << 1;
  QTest::newRow("German decimal comma") << german << "1" << typed(",") << "1," << 0;
  QTest::newRow("point in German") << german << "1" << typed(".") << "1" << 1;
  QTest::newRow("letters") << english << "2" << typed("ab") << "2" << 2;
  QTest::newRow("blank") << english << "2" << typed(" ") << "2" << 1;
  QTest::newRow("Return") << english << "2" << keys({Qt::Key_Return}) << "2" << 1;
  QTest::newRow("keypad Enter") << english << "2" << keys({Qt::Key_Enter}) << "2" << 1;
  QTest::newRow("Backspace") << english << "12" << keys({Qt::Key_Backspace}) << "1" << 0;
  QTest::newRow("Up") << english << "7" << keys({Qt::Key_Up}) << "8" << 0;
  QTest::newRow("Down") << english << "7" << keys({Qt::Key_Down}) << "6" << 0;
  QTest::newRow("Up at maximum") << english << "15" << keys({Qt::Key_Up}) << "15" << 0;
  QTest::newRow("Down at minimum") << english << "2" << keys({Qt::Key_Down}) << "2" << 0;
  QTest::newRow("Down from above") << english << "20" << keys({Qt::Key_Down}) << "15" << 0;
  QTest::newRow("Up from below") << english << "-5" << keys({Qt::Key_Up}) << "2" << 0;
  QTest::newRow("Up from no integer") << english << "abc" << keys({Qt::Key_Up}) << "3" << 0;
  QTest::newRow("Up from largest int32")
      << english << "2147483647" << keys({Qt::Key_Up}) << "15" << 0;
}

void TSpinEditTest::typing() {
  QFETCH(QLocale, locale);
  QFETCH(QString, start);
  QFETCH(QTestEventList, keys);
  QFETCH(QString, text);
  QFETCH(int, refused);
  TSpinEdit box(2, 15);
  box.setLocale(locale);
  box.setText(start);
  QSignalSpy refusals(&box, &TSpinEdit::keyRefused);
  keys.simulate(&box);
  QCOMPARE(box.text(), text);
  QCOMPARE(refusals.count(), refused);
}

void TSpinEditTest::pastedTextIsTakenWhole() {
  TSpinEdit box(2, 15);
  box.clear();
  QGuiApplication::clipboard()->setText(QStringLiteral("x 1,5;"));
  QSignalSpy refusals(&box, &TSpinEdit::keyRefused);
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(box.text(), QStringLiteral("x 1,5;"));
  QCOMPARE(refusals.count(), 0);
}

void TSpinEditTest::arrowButtonsStepWithinBounds_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("start");
  QTest::addColumn<int>("clicks");
  QTest::addColumn<QString>("text");
  QTest::newRow("up") << "UpButton"
                      << "2" << 3 << "5";
  QTest::newRow("up to maximum") << "UpButton"
                                 << "13" << 4 << "15";
  QTest::newRow("down to minimum") << "DownButton"
                                   << "4" << 5 << "2";
  QTest::newRow("down from above") << "DownButton"
                                   << "99" << 1 << "15";
}

void TSpinEditTest::arrowButtonsStepWithinBounds() {
  QFETCH(QString, button);
  QFETCH(QString, start);
  QFETCH(int, clicks);
  QFETCH(QString, text);
  TSpinEdit box(2, 15);
  box.setText(start);
  auto* arrow = box.findChild<QToolButton*>(button);
  QVERIFY(arrow != nullptr);
  for (int i = 0; i < clicks; ++i) QTest::mouseClick(arrow, Qt::LeftButton);
  QCOMPARE(box.text(), text);
}

void TSpinEditTest::leavingPullsIntegersIntoBounds_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("left");
  QTest::newRow("above") << "20"
                         << "15";
  QTest::newRow("below") << "1"
                         << "2";
  QTest::newRow("negative") << "-7"
                            << "2";
  QTest::newRow("inside") << "9"
                          << "9";
  QTest::newRow("empty") << ""
                         << "";
  QTest::newRow("lone minus") << "-"
                              << "-";
  QTest::newRow("fraction") << "1.5"
                            << "1.5";
  QTest::newRow("beyond int32") << "99999999999"
                                << "15";
  QTest::newRow("below int32") << "-99999999999"
                               << "2";
}

void TSpinEditTest::leavingPullsIntegersIntoBounds() {
  QFETCH(QString, text);
  QFETCH(QString, left);
  TBoxWindow window(text);
  QVERIFY(QTest::qWaitForWindowActive(&window.Window));
  QVERIFY(window.Box->hasFocus());
  QTest::mouseClick(window.Other, Qt::LeftButton);
  QVERIFY(window.Other->hasFocus());
  QCOMPARE(window.Box->text(), left);
}

void TSpinEditTest::menuOrWindowSwitchIsNoLeaving_data() {
  QTest::addColumn<Qt::FocusReason>("reason");
  QTest::newRow("context menu") << Qt::PopupFocusReason;
  QTest::newRow("other window") << Qt::ActiveWindowFocusReason;
}

void TSpinEditTest::menuOrWindowSwitchIsNoLeaving() {
  QFETCH(Qt::FocusReason, reason);
  TSpinEdit box(2, 15);
  box.setText(QStringLiteral("20"));
  QFocusEvent focusOut(QEvent::FocusOut, reason);
  QCoreApplication::sendEvent(&box, &focusOut);
  QCOMPARE(box.text(), QStringLiteral("20"));
}

namespace gui_tests {

int RunSpinEditTests(int argc, char** argv) {
  TSpinEditTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace gui_tests
}  // namespace varnok

#include "spin_edit_test.moc"
