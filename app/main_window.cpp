#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleHints>
#include <QUrl>

#include <algorithm>
#include <utility>

#include "app/accessibility.h"
#include "app/contrast.h"
#include "app/description.h"
#include "app/device_pixel_ratio.h"
#include "app/focus_ring.h"
#include "app/label.h"
#include "app/spin_edit.h"
#include "app/static_text.h"
#include "app/status_line.h"
#include "app/wrap_button.h"
#include "search/methods.h"

namespace varnok {

namespace {

// The client area, in design pixels.
constexpr QSize DesignSize(1066, 700);
constexpr int CreditLineDesignHeight = 23;
// Room for the title bar and the borders, in logical pixels: the window
// system draws them, and they are not known before the window is shown.
constexpr QSize FrameAllowance(16, 48);
constexpr QColor PaleYellow(0xFF, 0xFF, 0xDD);

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Arial where it is installed, else its metric twin.
QString DesignFontFamily() {
  static const QString family = QFontDatabase::families().contains(QStringLiteral("Arial"))
                                    ? QStringLiteral("Arial")
                                    : QStringLiteral("Liberation Sans");
  return family;
}

double PrimaryScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->logicalDotsPerInchY() : TDesignScale::DesignDpi;
}

// The screen's density, and the part of the user's scale factor that the
// window applies itself (device_pixel_ratio.h).
double WindowDpi() {
  return PrimaryScreenDpi() * WindowScaleRest(QGuiApplication::primaryScreen());
}

// The density at which the design, with its frame, fits the primary screen's
// free area: `dpi` where it fits already.
double FittingDpi(double dpi) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return dpi;
  const QSize room = screen->availableGeometry().size() - FrameAllowance;
  const double fitting =
      TDesignScale::DesignDpi * std::min(double(room.width()) / DesignSize.width(),
                                         double(room.height()) / DesignSize.height());
  return std::min(dpi, std::max(fitting, 1.0));
}

QString CreditCaption() {
  const QUrl home(QStringLiteral(VARNOK_HOME_URL));
  const QString site = home.host().isEmpty() ? home.toString() : home.host();
  return QString::fromUtf8(CreditText).arg(site);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(FittingDpi(WindowDpi()), parent) {}

TForm1::TForm1(double logicalDpi, QWidget* parent)
    : QWidget(parent), Run(*this), scale_(logicalDpi) {
  InstallAccessibility();
  setWindowTitle(QStringLiteral("Varnok's \"Toy\" Problem  V1.0"));
  // The layout is fixed, in pixels from the left: a right-to-left language
  // (or -reverse) mirrors none of it, not even the scroll bars.
  setLayoutDirection(Qt::LeftToRight);
  setFont(DesignFont(14));
  resize(scale_.Px(DesignSize.width()), scale_.Px(DesignSize.height()));
  CreateControls();
  CreateFocusRing();
  ApplyColours();
  CreateStopKey();
  CentreOnScreen();
  FormCreate();
}

// Sized in points, which Qt keeps fractional, and converted back to pixels
// by the screen's density: a whole pixel size would round the scaled size,
// and the device pixel ratio would scale that rounding again.
QFont TForm1::DesignFont(int designPixelSize) const {
  constexpr double PointsPerInch = 72.0;
  QFont font(DesignFontFamily());
  font.setPointSizeF(scale_.Exact(designPixelSize) * PointsPerInch / PrimaryScreenDpi());
  return font;
}

template <class TLabelKind>
TLabelKind* TForm1::AddLabel(const QString& caption, int left, int top) {
  auto* label = new TLabelKind(QString(), Panel1);
  label->setFont(DesignFont(20));
  label->move(scale_.Px(left), scale_.Px(top));
  label->SetCaption(caption);
  return label;
}

QPlainTextEdit* TForm1::AddMemo(const QRect& geometry) {
  auto* memo = new QPlainTextEdit(Panel1);
  memo->setGeometry(geometry);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setTabChangesFocus(true);
  return memo;
}

QPushButton* TForm1::AddButton(QPushButton* button, const QRect& geometry,
                               void (TForm1::*click)()) {
  button->setGeometry(geometry);
  // A click takes the focus first, so the power box is left (and pulled into
  // its bounds) before a run reads it.
  button->setFocusPolicy(Qt::StrongFocus);
  // Enter and the keypad's Enter click the focused button, as Space does.
  button->setAutoDefault(true);
  connect(button, &QPushButton::clicked, this, click);
  return button;
}

// Creation order is also the tab order.
void TForm1::CreateControls() {
  CreateCreditLine();

  Panel1 = new QWidget(this);
  Panel1->setGeometry(scale_.Rect(0, 0, 1065, 673));
  // Docked at the bottom, the credit line stays in sight over the panel
  // when the window is made shorter than the panel.
  StaticText1->raise();

  Label1 = AddLabel<TLabel>(QStringLiteral("Power (2..15)"), 896, 32);
  Label2 = AddLabel<TStatusLine>(QStringLiteral("Label2"), 40, 424);

  CreateDescription();

  Button1 = AddButton(new QPushButton(QStringLiteral("Button1"), Panel1),
                      scale_.Rect(887, 103, 86, 28), &TForm1::Button1Click);

  Memo1 = AddMemo(scale_.Rect(40, 456, 793, 201));
  Memo1->setPlainText(QStringLiteral(" "));

  SpinEdit1 = new TSpinEdit(MinPower, MaxPower, Panel1);
  SpinEdit1->setGeometry(scale_.Rect(896, 56, 49, 26));

  Button2 = AddButton(new QPushButton(QStringLiteral("Button2"), Panel1),
                      scale_.Rect(887, 143, 86, 28), &TForm1::Button2Click);
  Button3 = AddButton(new QPushButton(QStringLiteral("Button3"), Panel1),
                      scale_.Rect(888, 184, 89, 25), &TForm1::Button3Click);

  Stopbtn = AddButton(new QPushButton(QStringLiteral("STOP"), Panel1),
                      scale_.Rect(944, 408, 113, 137), &TForm1::StopbtnClickAfterStart);
  Stopbtn->setFont(DesignFont(23));
  Stopbtn->hide();

  View3Btn = AddButton(new TWrapButton(QStringLiteral("Explain  \"Button 3\" Method"), Panel1),
                       scale_.Rect(888, 232, 105, 65), &TForm1::View3BtnClick);
  View3Btn->hide();

  NameControls();
  DescribeControls();
  // The first control on the panel has the focus when the window opens; the
  // credit line, before the panel in the chain, is reached by Tab from the last.
  Memo5->setFocus(Qt::OtherFocusReason);
}

// Round the controls that take the focus and have no text area of their
// own to show it in: the buttons, the power box and the credit line.
void TForm1::CreateFocusRing() {
  constexpr int DesignThickness = 2;
  auto* ring = new TFocusRing(this, std::max(2, scale_.Px(DesignThickness)), 1);
  for (QWidget* control : std::initializer_list<QWidget*>{Button1, SpinEdit1, Button2, Button3,
                                                          Stopbtn, View3Btn, StaticText1}) {
    ring->Ring(control);
  }
}

// Escape does during a run what a click on STOP does, wherever the focus is.
void TForm1::CreateStopKey() {
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, [this] {
    if (running_) StopbtnClick();
  });
}

void TForm1::CreateCreditLine() {
  StaticText1 = new TStaticText(CreditCaption(), this);
  QFont creditFont = DesignFont(17);
  creditFont.setBold(true);
  creditFont.setUnderline(true);
  StaticText1->setFont(creditFont);
  StaticText1->setAlignment(Qt::AlignCenter);
  StaticText1->setCursor(Qt::PointingHandCursor);
  // Made shorter than the panel, the window shows the line over the panel's
  // bottom, on the window's own colour, not mixed with the text below.
  StaticText1->setAutoFillBackground(true);
  connect(StaticText1, &TStaticText::clicked, this, &TForm1::StaticText1Click);
  DockCreditLine();
}

void TForm1::CreateDescription() {
  Memo5 = AddMemo(scale_.Rect(32, 16, 817, 401));
  Memo5->setFont(DesignFont(17));
  Memo5->setPlainText(QString::fromUtf8(DescriptionText));
}

// Object names are the control names, for lookups and style sheets.
void TForm1::NameControls() {
  const std::pair<QObject*, const char*> names[] = {{StaticText1, "StaticText1"},
                                                    {Panel1, "Panel1"},
                                                    {Label1, "Label1"},
                                                    {Label2, "Label2"},
                                                    {Memo5, "Memo5"},
                                                    {Button1, "Button1"},
                                                    {Memo1, "Memo1"},
                                                    {SpinEdit1, "SpinEdit1"},
                                                    {Button2, "Button2"},
                                                    {Button3, "Button3"},
                                                    {Stopbtn, "Stopbtn"},
                                                    {View3Btn, "View3Btn"}};
  for (const auto& [control, name] : names) control->setObjectName(QLatin1String(name));
}

// What a screen reader says of each control beside its role: the controls
// whose caption says little get a name that begins with the caption.
void TForm1::DescribeControls() {
  struct TDescription {
    QWidget* Control;
    const char* Name;  // nullptr: the caption or the title
    const char* Description;
  };
  const TDescription descriptions[] = {
      {this, nullptr,
       "Searches for the integers equal to the sum of the N-th powers of their "
       "digits, three ways side by side"},
      {Memo5, "Description", "The problem and what each button does"},
      {Memo1, "Results", "The results of the last run"},
      {SpinEdit1, "Power", "The power N, from 2 to 15"},
      {Button1, "Button1, method 1", "Tests every N-digit tuple"},
      {Button2, "Button2, method 2", "Counts through the range of N-digit numbers"},
      {Button3, "Button3, method 3", "Visits each multiset of N digits once"},
      {Stopbtn, nullptr, "Stops the run; the Escape key does the same"},
      {View3Btn, nullptr, "Appends how method 3 works to the results"},
      {Label2, nullptr, "The status of the run"},
      {StaticText1, nullptr, "Opens the home page in the web browser"}};
  for (const auto& [control, name, description] : descriptions) {
    if (name != nullptr) control->setAccessibleName(QString::fromUtf8(name));
    control->setAccessibleDescription(QString::fromUtf8(description));
  }
  Label1->setBuddy(SpinEdit1);
}

// Each colour that the window fixes comes with the one drawn on it: the
// window takes the palette's button face and button text, the description
// its pale yellow and black, the credit line a link colour that reads on
// the button face.
void TForm1::ApplyColours() {
  applyingColours_ = true;
  const QScopeGuard done([this] { applyingColours_ = false; });
  const QPalette system = QGuiApplication::palette();
  const QColor face = system.color(QPalette::Button);
  const QColor faceText = system.color(QPalette::ButtonText);
  SetColour(this, QPalette::Window, face);
  SetColour(this, QPalette::WindowText, faceText);
  SetColour(Memo5, QPalette::Base, PaleYellow);
  SetColour(Memo5, QPalette::Text, Qt::black);
  SetColour(StaticText1, QPalette::WindowText, LinkColour(face, faceText));
}

// A new palette for the application (the desktop's theme changed) reaches
// the window as a change of its own palette, as do the window's own colours.
void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange && !applyingColours_) ApplyColours();
}

void TForm1::DockCreditLine() {
  const int lineHeight = scale_.Px(CreditLineDesignHeight);
  StaticText1->setGeometry(0, height() - lineHeight, width(), lineHeight);
}

// Never above or left of the screen's free area, so that the title bar of a
// window larger than the screen stays on it, to be dragged by.
void TForm1::CentreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QPoint centred =
      QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), area).topLeft();
  move(std::max(centred.x(), area.left()), std::max(centred.y(), area.top()));
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  DockCreditLine();
}

// A close request during a run is kept until the run has ended.
void TForm1::closeEvent(QCloseEvent* event) {
  if (running_) {
    closePending_ = true;
    event->ignore();
    return;
  }
  event->accept();
}

void TForm1::FormCreate() { Stopbtn->move(Button1->pos()); }

// One run at a time: a start request that arrives while a run lets events
// through is ignored.
void TForm1::RunSearch(QPushButton* methodButton, int method, void (*search)(TSearchRun&)) {
  if (running_) return;
  running_ = true;
  runButton_ = methodButton;
  runMethod_ = method;
  runClock_.start();
  search(Run);
  running_ = false;
  if (closePending_) close();
}

void TForm1::Button1Click() { RunSearch(Button1, 1, SearchAllTuples); }
void TForm1::Button2Click() { RunSearch(Button2, 2, SearchByCounting); }
void TForm1::Button3Click() { RunSearch(Button3, 3, SearchMultisets); }

void TForm1::StopbtnClick() { Label2->Tag = 1; }

// STOP takes the place of the method buttons, so the second click of a
// double-click on one of them lands on it: a click within the double-click
// interval of the start is that, and leaves the run going. Escape stops it
// at any time.
void TForm1::StopbtnClickAfterStart() {
  if (runClock_.isValid() &&
      runClock_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
    return;
  }
  StopbtnClick();
}

void TForm1::View3BtnClick() {
  Memo1->appendPlainText(QString());
  Memo1->appendPlainText(QString::fromUtf8(ExplanationText));
}

// With no browser to open it in, the address is shown, to be copied.
void TForm1::StaticText1Click() {
  const QUrl home(QStringLiteral(VARNOK_HOME_URL));
  if (!QDesktopServices::openUrl(home)) ShowHomeAddress(home);
}

// Not modal, so that STOP and Escape still reach a run behind it.
void TForm1::ShowHomeAddress(const QUrl& home) {
  auto* box =
      new QMessageBox(QMessageBox::Information, windowTitle(),
                      QStringLiteral("No web browser could be opened.\nThe home page is at %1")
                          .arg(home.toString()),
                      QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("HomeAddressBox"));
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
}

int TForm1::ReadPower() { return SpinEdit1->Value(); }

void TForm1::ClearResults() { Memo1->clear(); }

void TForm1::AppendResult(std::string_view line) { Memo1->appendPlainText(FromUtf8(line)); }

void TForm1::SetStatus(std::string_view text) {
  Label2->SetCaption(FromUtf8(text));
  Label2->repaint();
}

void TForm1::LetEventsThrough() { QCoreApplication::processEvents(); }

bool TForm1::StopRequested() const { return Label2->Tag > 0; }

void TForm1::ClearStopRequest() { Label2->Tag = 0; }

void TForm1::SetBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void TForm1::SetStopButtonVisible(bool visible) {
  if (visible) {
    ShowRunStart();
  } else {
    ShowRunEnd();
  }
}

// STOP takes the place of the method buttons and the focus, however the run
// was started; the buttons under it hide, so that Tab does not pass through
// them and a screen reader finds STOP in their place.
void TForm1::ShowRunStart() {
  Stopbtn->show();
  Stopbtn->setFocus(Qt::OtherFocusReason);
  for (QPushButton* button : {Button1, Button2, Button3}) button->hide();
  Label2->Announce(QStringLiteral("Method %1, N = %2, running").arg(runMethod_).arg(Run.Power));
}

// The method buttons come back and the one that started the run has the
// focus again before STOP hides (else the focus would move on along the
// chain from STOP into a memo); a screen reader is told the result line.
void TForm1::ShowRunEnd() {
  for (QPushButton* button : {Button1, Button2, Button3}) button->show();
  if (runButton_ != nullptr) runButton_->setFocus(Qt::OtherFocusReason);
  Stopbtn->hide();
  Label2->Announce(Label2->text());
}

void TForm1::SetExplainButtonVisible(bool visible) { View3Btn->setVisible(visible); }

TNumberSeparators TForm1::Separators() const {
  const QLocale locale;
  return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

}  // namespace varnok
