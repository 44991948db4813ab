// The power box: what it reads, which keys it takes, stepping, paste and
// leaving the box.

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <limits>
#include <memory>

#include "app/spin_edit.h"
#include "tests/gui/gui_tests.h"

namespace varnok {
namespace {

// The blanks the box reads around a number: ASCII white space.
constexpr const char* Blanks[] = {" ", "\t", "\n", "\v", "\f", "\r"};

// A shown, active window holding the box (2..15) and a button that can take
// the focus from it.
struct TBoxWindow {
  // Declared ahead of the two pointers, since their initializers pass its address as parent. As
  // the parent it deletes both children when the struct goes, so neither pointer may be deleted
  // separately.
  QWidget Window;
  TSpinEdit* Box = new TSpinEdit(2, 15, &Window);
  QPushButton* Other = new QPushButton(QStringLiteral("Other"), &Window);

  // The constructor only requests activation and focus; the window system may grant them later. A
  // test that depends on focus must wait for the window to become active first, as
  // leavingPullsIntegersIntoBounds does.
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

// Qt Test runs each slot whose name ends in _data first, to fill a table, and then calls the slot
// of the same name once for each row. A new table therefore needs both slots, with matching names.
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
  void wheelSteps_data();
  void wheelSteps();
  void leavingPullsIntegersIntoBounds_data();
  void leavingPullsIntegersIntoBounds();
  void menuOrWindowSwitchIsNoLeaving_data();
  void menuOrWindowSwitchIsNoLeaving();
};

// Any text that is not an int32 reads as 2, the box's minimum. An integer outside 2..15 is
// returned unchanged, so reading and pulling into bounds stay separate.
void TSpinEditTest::readsTextAsIntegerOrMinimum_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("value");
  QTest::newRow("in range") << "7" << 7;
  QTest::newRow("plus sign") << "+7" << 7;
  QTest::newRow("above range, not pulled in") << "20" << 20;
  QTest::newRow("negative") << "-3" << -3;
  QTest::newRow("largest int32") << "2147483647" << std::numeric_limits<int>::max();
  QTest::newRow("smallest int32") << "-2147483648" << std::numeric_limits<int>::min();
  // One more than the largest int32 counts as no integer here and gives 2. Stepping and leaving
  // treat such text differently: there it is a number too large and becomes 15.
  QTest::newRow("beyond int32") << "2147483648" << 2;
  QTest::newRow("blanks around") << " 7\t" << 7;
  QTest::newRow("blank after sign") << "- 7" << 2;
  for (const char* blank : Blanks) {
    const QString text = QString::fromLatin1(blank);
    // The code point goes into the row's name because the blank itself would be invisible in the
    // log, and because row names should differ.
    QTest::addRow("U+%04X before", blank[0]) << text + "7" << 7;
    QTest::addRow("U+%04X after", blank[0]) << "-7" + text << -7;
  }
  // The text has more digits than an int32 can have, so the value must decide what is out of
  // range, not the length.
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

// The last column counts the keyRefused signals a row expects. A refused key leaves the text as it
// was, while a step that is stopped at a bound is not a refusal and counts 0.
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
  // Keys are judged one at a time, not by the text they build: both signs get in although "+-" is
  // no integer.
  QTest::newRow("signs") << english << "" << typed("+-") << "+-" << 0;
  // This row and the next three show that the decimal separator accepted is that of the box's
  // locale, and that the other one is refused.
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
  // Text outside the bounds is pulled in first, then stepped.
  QTest::newRow("Down from above") << english << "20" << keys({Qt::Key_Down}) << "14" << 0;
  QTest::newRow("Up from below") << english << "-5" << keys({Qt::Key_Up}) << "3" << 0;
  // Text that is no integer steps from the minimum: "abc" counts as 2, and one up gives 3.
  QTest::newRow("Up from no integer") << english << "abc" << keys({Qt::Key_Up}) << "3" << 0;
  // Pulling in before stepping matters here: adding 1 to the largest int32 first would overflow.
  // The box goes to 15 and stays there.
  QTest::newRow("Up from largest int32")
      << english << "2147483647" << keys({Qt::Key_Up}) << "15" << 0;
  // The sign and size of the number still count beyond int32: this text starts from 15, not from
  // the 2 that Value() gives for it.
  QTest::newRow("Up from beyond int32")
      << english << "99999999999" << keys({Qt::Key_Up}) << "15" << 0;
  QTest::newRow("Down from beyond int32")
      << english << "99999999999" << keys({Qt::Key_Down}) << "14" << 0;
  QTest::newRow("Up from below int32")
      << english << "-99999999999" << keys({Qt::Key_Up}) << "3" << 0;
  QTest::newRow("Down from below int32")
      << english << "-99999999999" << keys({Qt::Key_Down}) << "2" << 0;
  QTest::newRow("Up from blanks around") << english << "\t7\r" << keys({Qt::Key_Up}) << "8" << 0;
  // A page is ten steps, held to the bounds: 3 goes to 13, 7 would reach 17 and stops at 15, 11
  // would reach 1 and stops at 2.
  QTest::newRow("PageUp") << english << "3" << keys({Qt::Key_PageUp}) << "13" << 0;
  QTest::newRow("PageUp to maximum") << english << "7" << keys({Qt::Key_PageUp}) << "15" << 0;
  QTest::newRow("PageDown to minimum") << english << "11" << keys({Qt::Key_PageDown}) << "2" << 0;
  // Pulled in to 15 first, then ten down: 5.
  QTest::newRow("PageDown from above")
      << english << "99999999999" << keys({Qt::Key_PageDown}) << "5" << 0;
}

// setText puts in the starting text without the key filter, so rows can begin with text that could
// not be typed, such as "abc". The spy is made after it and counts only what the simulated keys
// cause.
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

// The pasted text holds a letter, a blank, a comma and a semicolon, to show that the filter on
// typed keys does not apply to a paste. The test overwrites the clipboard.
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
  // From 13 the four clicks give 14, 15, 15 and 15: further clicks at a bound change nothing.
  QTest::newRow("up to maximum") << "UpButton"
                                 << "13" << 4 << "15";
  QTest::newRow("down to minimum") << "DownButton"
                                   << "4" << 5 << "2";
  QTest::newRow("down from above") << "DownButton"
                                   << "99" << 1 << "14";
  QTest::newRow("up from beyond int32") << "UpButton"
                                        << "99999999999" << 1 << "15";
  QTest::newRow("up from below int32") << "UpButton"
                                       << "-99999999999" << 1 << "3";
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

// A notch is 120 units, which is 15 degrees. Each full notch is one step, or ten with Ctrl.
void TSpinEditTest::wheelSteps_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<QList<int>>("turns");  // in eighths of a degree, up > 0
  QTest::addColumn<bool>("control");
  QTest::addColumn<QString>("text");
  QTest::newRow("a notch up") << "7" << QList<int>{120} << false << "8";
  QTest::newRow("a notch down") << "7" << QList<int>{-120} << false << "6";
  QTest::newRow("two notches at once") << "7" << QList<int>{240} << false << "9";
  // The box must add up partial turns: 60 and 60 make one notch and one step, while the single 60
  // in the next row makes none.
  QTest::newRow("two half notches") << "7" << QList<int>{60, 60} << false << "8";
  QTest::newRow("half a notch") << "7" << QList<int>{60} << false << "7";
  QTest::newRow("up at maximum") << "15" << QList<int>{120} << false << "15";
  QTest::newRow("from beyond int32") << "99999999999" << QList<int>{-120} << false << "14";
  QTest::newRow("Ctrl, a notch up") << "3" << QList<int>{120} << true << "13";
  // Ten down from 9 would be -1, so the box stops at 2.
  QTest::newRow("Ctrl, a notch down") << "9" << QList<int>{-120} << true << "2";
}

// Every row gets a new box, so a partial turn left by one row cannot add to the next.
void TSpinEditTest::wheelSteps() {
  QFETCH(QString, start);
  QFETCH(QList<int>, turns);
  QFETCH(bool, control);
  QFETCH(QString, text);
  TSpinEdit box(2, 15);
  box.resize(60, 24);
  box.setText(start);
  const QPointF centre = QRectF(box.rect()).center();
  for (const int turn : turns) {
    QWheelEvent wheel(centre, box.mapToGlobal(centre), QPoint(), QPoint(0, turn), Qt::NoButton,
                      control ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&box, &wheel);
    // The event must be accepted even when the text does not change, as after half a notch or at
    // the maximum; an ignored wheel event would go on to the parent widget.
    QVERIFY(wheel.isAccepted());
  }
  QCOMPARE(box.text(), text);
  QCOMPARE(box.focusPolicy(), Qt::WheelFocus);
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
  // Text that is no integer stays as written in this and the next two rows, although Value() reads
  // it as 2.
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
  // Integers at the bounds stay as they are written.
  QTest::newRow("plus sign at minimum") << "+2"
                                        << "+2";
  QTest::newRow("leading zero at minimum") << "02"
                                           << "02";
  QTest::newRow("leading zero at maximum") << "015"
                                           << "015";
  QTest::newRow("plus sign below") << "+1"
                                   << "2";
  QTest::newRow("leading zero above") << "016"
                                      << "15";
  for (const char* blank : Blanks) {
    const QString text = QString::fromLatin1(blank);
    // Blanks survive when the number is within bounds, since the text is then left alone. In the
    // next two rows the number is replaced, and the blank goes with it.
    QTest::addRow("U+%04X before, inside", blank[0]) << text + "7" << text + "7";
    QTest::addRow("U+%04X before, above", blank[0]) << text + "20"
                                                    << "15";
    QTest::addRow("U+%04X after, below", blank[0]) << "-20" + text << "2";
  }
}

// Uses a real window and a real click, so the box loses focus the way it does for a user.
void TSpinEditTest::leavingPullsIntegersIntoBounds() {
  QFETCH(QString, text);
  QFETCH(QString, left);
  TBoxWindow window(text);
  QVERIFY(QTest::qWaitForWindowActive(&window.Window));
  QVERIFY(window.Box->hasFocus());
  QTest::mouseClick(window.Other, Qt::LeftButton);
  // Without this check, rows whose text should stay the same would pass even if the focus had not
  // moved.
  QVERIFY(window.Other->hasFocus());
  QCOMPARE(window.Box->text(), left);
}

void TSpinEditTest::menuOrWindowSwitchIsNoLeaving_data() {
  QTest::addColumn<Qt::FocusReason>("reason");
  QTest::newRow("context menu") << Qt::PopupFocusReason;
  QTest::newRow("other window") << Qt::ActiveWindowFocusReason;
}

// The text 20 is above the maximum, so a box that took this for leaving would show 15. The event
// is sent straight to the box, which needs no window and no real focus.
void TSpinEditTest::menuOrWindowSwitchIsNoLeaving() {
  QFETCH(Qt::FocusReason, reason);
  TSpinEdit box(2, 15);
  box.setText(QStringLiteral("20"));
  QFocusEvent focusOut(QEvent::FocusOut, reason);
  QCoreApplication::sendEvent(&box, &focusOut);
  QCOMPARE(box.text(), QStringLiteral("20"));
}

namespace gui_tests {

// The tests create widgets, so the caller must already have a QApplication. The result is 0 when
// all tests pass.
int RunSpinEditTests(int argc, char** argv) {
  TSpinEditTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace gui_tests
}  // namespace varnok

#include "spin_edit_test.moc"
