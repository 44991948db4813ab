#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include "app/design_scale.h"
#include "search/run_frame.h"
#include "search/search_view.h"

class QPlainTextEdit;
class QPushButton;
class QUrl;

namespace varnok {

class TFocusRing;
class TLabel;
class TSpinEdit;
class TStaticText;
class TStatusLine;

// The program's one window: the description of the problem, the power box,
// the three method buttons, STOP, the explanation button, the results memo,
// the status line and the credit line. Searches run inside the click
// handlers, on this thread, and reach the screen through TSearchView.
class TForm1 : public QWidget, public TSearchView {
  Q_OBJECT

 public:
  // Scaled by the logical density of the primary screen, and by the part of
  // the user's scale factor that is not drawn as the device pixel ratio;
  // less where that would not fit the screen's free area.
  explicit TForm1(QWidget* parent = nullptr);
  // Scaled by the given logical density, in dots per inch.
  explicit TForm1(double logicalDpi, QWidget* parent = nullptr);

  // The controls, in creation order.
  TStaticText* StaticText1 = nullptr;
  QWidget* Panel1 = nullptr;
  TLabel* Label1 = nullptr;
  TStatusLine* Label2 = nullptr;  // status line; its Tag > 0 asks a run to stop
  QPlainTextEdit* Memo5 = nullptr;
  QPushButton* Button1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  TSpinEdit* SpinEdit1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Stopbtn = nullptr;
  QPushButton* View3Btn = nullptr;

  TSearchRun Run;

  // TSearchView
  int ReadPower() override;
  void ClearResults() override;
  void AppendResult(std::string_view line) override;
  void SetStatus(std::string_view text) override;
  void LetEventsThrough() override;
  bool StopRequested() const override;
  void ClearStopRequest() override;
  void SetBusy(bool busy) override;
  void SetStopButtonVisible(bool visible) override;
  void SetExplainButtonVisible(bool visible) override;
  TNumberSeparators Separators() const override;

 public slots:
  void FormCreate();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void StopbtnClick();
  void View3BtnClick();
  void StaticText1Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void CreateControls();
  void CreateStopKey();
  void CreateCreditLine();
  void CreateDescription();
  void NameControls();
  void DescribeControls();
  void ApplyColours();
  void StopbtnClickAfterStart();
  void ShowHomeAddress(const QUrl& home);
  QFont DesignFont(int designPixelSize) const;
  template <class TLabelKind>
  TLabelKind* AddLabel(const QString& caption, int left, int top);
  void CreateFocusRing();
  QPlainTextEdit* AddMemo(const QRect& geometry);
  QPushButton* AddButton(QPushButton* button, const QRect& geometry, void (TForm1::*click)());
  void DockCreditLine();
  void CentreOnScreen();
  void RunSearch(QPushButton* methodButton, int method, void (*search)(TSearchRun&));
  void ShowRunStart();
  void ShowRunEnd();

  TDesignScale scale_;
  bool running_ = false;
  bool closePending_ = false;
  bool applyingColours_ = false;
  QPushButton* runButton_ = nullptr;  // the method button that started the run
  int runMethod_ = 0;                 // and its method's number
  QElapsedTimer runClock_;            // since the run started
};

}  // namespace varnok
