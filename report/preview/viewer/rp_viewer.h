// TrpViewer: the panel that shows a report's pages on screen.  It owns a screen device (the
// device's view, rp_screen_view.h) and, once loaded or first needed, a scroll box with a paint box
// in it.  Given a report, it attaches the device to the report's publisher, asks for pages by
// number, shows them at one of four zoom settings (the whole page, the page's width, 100 % or
// ZoomPercentage, 25 to 250), lets the user click clickable draw commands (their OnClick runs,
// the hand cursor shows over them) and prints the report from the preview, coming back to the
// screen afterwards.
//
// Notifications go out as events and through the viewer's communicator (Communicator(), no
// parameters): 94 page changed, 95 print state changed, 96 status changed, 97 reset, 129 mouse
// down on the page.
//
// Printing from the preview switches the report to the printer device and its auto-search dialog
// off; the report's end of run (event 89) restores both and the device's link to the publisher,
// and shows the pages again when printing changed the printer setup.  A print that ends without
// event 89 (it returned early or raised) restores the report all the same when the call returns.
// The print dialog keeps its choices for the viewer's life (rp_print_choices.h): the report's
// print dialog events (7 created, 8 closed) give it those of the last OK and take its new ones.
//
// While the page has the keys (the preview's key receiver tells it, FocusFrame), the viewer draws a
// thin dotted frame, black and white pixels in turn, along the edges of the part of the page it
// shows, over the page image: the frame stays where the view is while the page scrolls under it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/classes/components/event.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/standard_controls/paint_box.h"
#include "platform/ui/graphics/cursors.h"
#include "report/core/types/rp_types.h"
#include "report/devices/screen/rp_screen_view.h"
#include "report/preview/viewer/rp_print_choices.h"

class TrpCustomPrintDialog;
class TControlScrollBar;
class TrpCommunicator;
class TrpPage;
class TrpPrinterSetup;
class TrpScreenDevice;
class TrpScrollBox;
class TscParamList;

inline constexpr Integer kEventViewerPageChange = 94;
inline constexpr Integer kEventViewerPrintStateChange = 95;
inline constexpr Integer kEventViewerStatusChange = 96;
inline constexpr Integer kEventViewerReset = 97;
inline constexpr Integer kEventViewerMouseDown = 129;

// The paint box of a viewer: it shows its ScreenDevice's page image.
class TrpPaintBox : public TPaintBox {
  PR_CLASS(TrpPaintBox, TPaintBox)

 public:
  using TPaintBox::TPaintBox;
  TrpScreenDevice* ScreenDevice = nullptr;
};

class TrpViewer : public TCustomPanel, public TrpScreenView {
  PR_CLASS(TrpViewer, TCustomPanel)

 public:
  explicit TrpViewer(TComponent* AOwner);
  ~TrpViewer() override;

  // The device the viewer owns, made at construction.
  virtual TrpScreenDevice* CreateScreenDevice();
  TrpScreenDevice* ScreenDevice() const { return device_.get(); }
  TrpScrollBox* ScrollBox() const { return scrollBox_.get(); }
  TrpPaintBox* PaintBox() const { return paintBox_.get(); }
  TrpCommunicator* Communicator() const { return communicator_.get(); }

  TrpProducer* Report() const { return report_; }
  // Attaches the device to the report's publisher (detaches it with nil).
  void SetReport(TrpProducer* Value);
  TColor PageColor() const { return pageColor_; }
  // Shows from the next page display on.
  void SetPageColor(TColor Value);
  Integer ZoomPercentage() const { return zoomPercentage_; }
  // Clamped to 25..250; switches ZoomSetting to zsPercentage.
  void SetZoomPercentage(Integer Value);
  TrpZoomSettingType ZoomSetting() const { return zoomSetting_; }
  void SetZoomSetting(TrpZoomSettingType Value);

  // The device's page takes the size of the report's paper.
  void UpdatePageSize();
  void Reset();
  // The report made anew from its first page (nothing while a job runs).
  void RegenerateReport();
  void DisplayAutoSearchDialog();
  void Cancel();
  // The report printed to the printer (its print dialog first); nothing while a job runs or while
  // this viewer's print is on (a second Print from inside its print dialog's loop).  The viewer is
  // busy while its print is on (GetBusy), and says so as its job does (95, OnPrintStateChange).
  void Print();
  // Whether this viewer's print is on: from Print until the print's run has ended.
  bool Printing() const { return printing_; }
  // Cancels this viewer's print while it runs: nothing of it is printed or written, and the page
  // shown stays (the report's pages are not cancelled).
  void CancelPrint();
  // What the last Print made, in words for the status bar: "Sent to the printer " and its name, or
  // "Written to " and the file's name; for a run cancelled after its dialog, "Print cancelled: "
  // and what was not made ("nothing was sent to the printer " and its name, or the file's name and
  // " was not written"); for a printer or file that refused it (EPrintError), "Print failed (",
  // the reason, "): " and what was not made; "" when it made nothing else (its dialog cancelled,
  // another failure, a run handed to background printing).
  const std::string& PrintOutcome() const { return printOutcome_; }
  // Whether the last Print's run was cancelled after its dialog (PrintOutcome says what it did not make).
  bool PrintCancelled() const { return printCancelled_; }
  // Why the last print's job, sent to the printer, will not come out now (a stopped queue holds
  // it: LastPrintHeldJobNote); empty when it will, or the print went to a file or was cancelled.
  const std::string& PrintHeldNote() const { return printHeldNote_; }

  void GotoPage(Integer PageNo);
  void FirstPage();
  void PriorPage();
  void NextPage();
  void LastPage();
  // 0 up, 1 down by the scroll box's height, 2 left, 3 right by its width.
  void ScrollPage(Integer Direction);
  // Whether ScrollPage(Direction) would move the page.
  bool CanScroll(Integer Direction);
  // The page shown from its foot (Foot) or its top.
  void ScrollToFoot(bool Foot);

  Integer GetAbsolutePageNo() const;
  TrpPage* GetCurrentPage() const;
  Integer GetCalculatedZoom() const;
  std::string GetStatus() const;
  bool GetBusy() const;
  bool IsUpdating() const { return updateCount_ > 0; }
  bool DisplaySuspended() const { return displaySuspended_; }
  void SetDisplaySuspended(bool Value) { displaySuspended_ = Value; }
  // Pages may be shown now (makes the scroll box and paint box when they are missing).
  bool IsReady();
  bool FocusFrame() const { return focusFrame_; }
  // Shows or hides the frame that says the page has the keys.
  void SetFocusFrame(bool Value);

  void DoPageChange();
  void DoStatusChange();
  void DoPrintStateChange();
  void DoReset();
  void PaintPage();
  void UpdateScrollBars();
  void SetScrollBar(TControlScrollBar* Bar, Integer Range, bool Visible);

  // TrpScreenView.
  TrpZoomSettingType ViewZoomSetting() const override { return zoomSetting_; }
  Integer ViewZoomPercentage() const override { return zoomPercentage_; }
  Integer PageAreaWidth() override;
  Integer PageAreaHeight() override;
  TColor ViewColor() const override { return Color(); }
  TColor ViewPageColor() const override { return pageColor_; }
  TrpProducer* ViewReport() const override { return report_; }
  bool ViewEnabled() const override { return Enabled(); }
  bool ViewDestroying() const override { return ComponentState().Contains(csDestroying); }
  void StatusChanged() override;
  void PageReceived() override;
  void ReportRemoved() override;
  void ShowPageArea(TFunctionRef<void()> MakeImage) override;
  void PageDrawn() override;
  void ShowImageRect(const TRect& Rect) override;

  TNotifyEvent OnPageChange;
  TNotifyEvent OnPrintStateChange;
  TNotifyEvent OnStatusChange;
  TNotifyEvent OnReset;

 protected:
  void Loaded() override;
  void Resize() override;
  void WndProc(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void CreateControls();
  void PlacePaintBox();
  bool Reading() const;
  void SetUpdating(bool Value);
  void PaintBoxPaint(TObject* Sender);
  // The focus frame's pixels within Clip (paint box coordinates), when it shows.
  void DrawFocusFrame(const TRect& Clip);
  void PaintBoxClick(TObject* Sender);
  void PaintBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void PaintBoxMouseMove(TObject* Sender, TShiftState Shift, Integer X, Integer Y);
  void RefreshCursor();
  void SetHoverCursor(TCursor Value);
  // The report's events while it prints from the preview: its print dialog made and closed, the
  // end of the run.
  void ReportPrintEvent(TObject* Sender, TrpCommunicator* Communicator, Integer EventID, TscParamList* Params);
  // Gives the report back what Print changed; Redisplay shows the pages again when the printer
  // setup changed meanwhile.
  void RestoreReport(bool Redisplay);
  // Where the print goes, as its dialog closed.
  void NoteDestination(TrpCustomPrintDialog* Dialog);
  struct PrintDestination;
  static PrintDestination PrinterDestination(const std::string& Name);
  static PrintDestination FileDestination(const std::string& Name);
  void SendViewerEvent(Integer EventID);

  bool displaySuspended_ = false;
  bool resetScrollPosition_ = true;
  std::unique_ptr<TrpPaintBox, TObjectDeleter> paintBox_;   // one its parent frees first leaves through Notification
  TColor pageColor_ = clWindow;
  TrpProducer* report_ = nullptr;
  TCursor normalCursor_ = crDefault;
  std::unique_ptr<TrpScreenDevice, TObjectDeleter> device_;
  std::unique_ptr<TrpScrollBox, TObjectDeleter> scrollBox_;   // as the paint box: Notification releases it
  bool changingCursor_ = false;
  Integer zoomPercentage_ = 100;
  TrpZoomSettingType zoomSetting_ = zsWholePage;
  bool ready_ = false;
  Integer updateCount_ = 0;
  // What printing from the preview changed, kept while it runs.
  bool printing_ = false;
  std::string savedDeviceType_;
  std::unique_ptr<TrpPrinterSetup> savedPrinterSetup_;
  bool savedShowAutoSearchDialog_ = false;
  TrpPrintChoices printChoices_;
  // Where the print runs to (the file chosen in its dialog, else the printer) in the words of a
  // print made and of one cancelled, none after its dialog was cancelled; whether the run reached
  // its end; and what it made.
  struct PrintDestination {
    std::string Made;
    std::string NotMade;
  };
  std::optional<PrintDestination> printDestination_;
  bool printRunEnded_ = false;
  bool printCancelled_ = false;
  std::string printOutcome_;
  std::string printHeldNote_;
  bool printToPrinter_ = false;
  std::unique_ptr<TrpCommunicator, TObjectDeleter> communicator_;
  bool controlsCreated_ = false;
  bool focusFrame_ = false;
};
