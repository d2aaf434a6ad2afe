#include "report/preview/viewer/rp_viewer.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/gdi/classic_look/classic_glyphs.h"
#include "platform/shims/printing/print_context.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/scrolling/control_scroll_bar.h"
#include "platform/user/input/cursor.h"
#include "platform/user/painting/painting.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/producer/rp_run_messages.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/core/producer/rp_producer.h"
#include "report/core/reports/rp_report.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/preview/dialogs/rp_scroll_box.h"

PR_IMPLEMENT_CLASS(TrpPaintBox)

PR_PUBLISH(TrpViewer) {
  p.Property("PageColor", &TrpViewer::PageColor, &TrpViewer::SetPageColor).Default(clWindow);
  p.Property("ZoomPercentage", &TrpViewer::ZoomPercentage, &TrpViewer::SetZoomPercentage).Default(100);
  p.Property("ZoomSetting", &TrpViewer::ZoomSetting, &TrpViewer::SetZoomSetting).Default(zsWholePage);
  p.Property("OnPageChange", &TrpViewer::OnPageChange);
  p.Property("OnPrintStateChange", &TrpViewer::OnPrintStateChange);
  p.Property("OnStatusChange", &TrpViewer::OnStatusChange);
}

TrpViewer::TrpViewer(TComponent* AOwner) : TCustomPanel(AOwner) {
  Font()->SetName("MS Sans Serif");
  Font()->SetSize(8);
  Font()->SetStyle({});
  Font()->SetColor(clBtnShadow);
  SetBevelOuter(bvNone);
  SetColor(clBtnShadow);
  SetBounds(Left(), Top(), 320, 120);
  device_.reset(CreateScreenDevice());
  device_->OnJobStarted = [this](TObject*) {
    ready_ = true;
    DoPrintStateChange();
  };
  device_->OnJobEnded = [this](TObject*) { DoPrintStateChange(); };
  device_->OnJobCancelled = [this](TObject*) { DoPrintStateChange(); };
  communicator_.reset(NewObject<TrpCommunicator>(nullptr));
  for (const Integer event : {kEventRunEnded, kEventPrintDialogCreate, kEventPrintDialogClose, kEventProducerCancel})
    communicator_->EventMask().set(event);
  communicator_->OnEventNotify.Bind(this, &TrpViewer::ReportPrintEvent);
}

TrpViewer::~TrpViewer() {
  if (report_ != nullptr) report_->RemoveFreeNotification(this);
  communicator_.reset();
  device_.reset();
  paintBox_.reset();
  scrollBox_.reset();
}

TrpScreenDevice* TrpViewer::CreateScreenDevice() { return NewObject<TrpScreenDevice>(this); }

bool TrpViewer::Reading() const {
  return ComponentState().Contains(csReading) || ComponentState().Contains(csLoading);
}

void TrpViewer::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomPanel::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == report_) report_ = nullptr;
  if (AComponent == scrollBox_.get()) scrollBox_.release();
  if (AComponent == paintBox_.get()) paintBox_.release();
}

void TrpViewer::SetReport(TrpProducer* Value) {
  if (report_ != nullptr) {
    report_->RemoveEventNotify(device_.get());
    report_->RemoveFreeNotification(this);
  }
  report_ = Value;
  if (report_ != nullptr) {
    report_->FreeNotification(this);
    device_->SetPublisher(report_->Publisher());
    report_->AddEventNotify(device_.get());
  } else {
    device_->SetPublisher(nullptr);
  }
  UpdatePageSize();
}

void TrpViewer::UpdatePageSize() {
  if (report_ == nullptr) return;
  const TrpPageDef* paper = report_->PrinterSetup()->PageDef();
  TrpPageDef* page = device_->GetPage()->GetPageDef();
  page->SetmmHeight(paper->mmHeight());
  page->SetmmWidth(paper->mmWidth());
}

void TrpViewer::Reset() {
  UpdatePageSize();
  device_->ResetPageRequest();
  DoReset();
}

void TrpViewer::RegenerateReport() {
  if (device_->JobRunning() || report_ == nullptr) return;
  ready_ = false;
  {
    const ScopeExit readyAgain([this] { ready_ = true; });
    report_->Publisher()->Reset();
    Reset();
  }
  OnReset(this);
  device_->RequestPages();
}

void TrpViewer::DisplayAutoSearchDialog() {
  if (device_->JobRunning() || report_ == nullptr) return;
  if (report_->DisplayAutoSearchDialog()) RegenerateReport();
}

void TrpViewer::Cancel() { device_->CancelReport(); }

// --- pages ---

void TrpViewer::GotoPage(Integer PageNo) { device_->GotoPage(PageNo); }

void TrpViewer::FirstPage() { device_->FirstPage(); }

void TrpViewer::LastPage() { device_->LastPage(); }

void TrpViewer::NextPage() {
  const TrpPage* page = device_->GetPage();
  if (page->LastPage()) return;
  GotoPage(page->AbsolutePageNo() + 1);
}

void TrpViewer::PriorPage() {
  const Integer pageNo = device_->GetAbsolutePageNo();
  if (pageNo <= 1) return;
  GotoPage(pageNo - 1);
}

void TrpViewer::ScrollPage(Integer Direction) {
  if (scrollBox_ == nullptr) return;
  TControlScrollBar* vertical = scrollBox_->VertScrollBar();
  TControlScrollBar* horizontal = scrollBox_->HorzScrollBar();
  switch (Direction) {
    case 0: vertical->SetPosition(vertical->Position() - scrollBox_->Height()); break;
    case 1: vertical->SetPosition(vertical->Position() + scrollBox_->Height()); break;
    case 2: horizontal->SetPosition(horizontal->Position() - scrollBox_->Width()); break;
    case 3: horizontal->SetPosition(horizontal->Position() + scrollBox_->Width()); break;
    default: break;
  }
}

Integer TrpViewer::GetAbsolutePageNo() const { return device_->GetAbsolutePageNo(); }

TrpPage* TrpViewer::GetCurrentPage() const { return device_->GetPage(); }

Integer TrpViewer::GetCalculatedZoom() const { return device_->CalculatedZoom(); }

std::string TrpViewer::GetStatus() const { return device_->StatusText(); }

bool TrpViewer::GetBusy() const { return device_->JobRunning() || printing_; }

// --- zoom and colour ---

void TrpViewer::SetPageColor(TColor Value) {
  pageColor_ = Value;
  Invalidate();
}

void TrpViewer::SetZoomPercentage(Integer Value) {
  zoomPercentage_ = std::clamp<Integer>(Value, 25, 250);
  SetZoomSetting(zsPercentage);
}

void TrpViewer::SetZoomSetting(TrpZoomSettingType Value) {
  zoomSetting_ = Value;
  if (ComponentState().Contains(csReading) || !IsReady()) return;
  if (!Visible()) {
    Invalidate();
    return;
  }
  paintBox_->SetVisible(false);
  device_->DisplayPage();
  resetScrollPosition_ = true;
  UpdateScrollBars();
  PaintPage();
  paintBox_->SetVisible(true);
}

// --- controls ---

void TrpViewer::Loaded() {
  TCustomPanel::Loaded();
  CreateControls();
}

bool TrpViewer::IsReady() {
  if (!controlsCreated_) CreateControls();
  return ready_ && !ComponentState().Contains(csDesigning) && !displaySuspended_ && controlsCreated_;
}

void TrpViewer::CreateControls() {
  if (controlsCreated_ || Reading()) return;
  controlsCreated_ = true;
  scrollBox_.reset(new TrpScrollBox(this));
  scrollBox_->SetParent(this);
  scrollBox_->SetBorderStyle(bsNone);
  scrollBox_->HorzScrollBar()->SetTracking(true);
  scrollBox_->VertScrollBar()->SetTracking(true);
  // Not double buffered: the paint box paints every pixel of itself from the finished page image
  // in one copy (it is opaque), so nothing flickers, and a page shown costs one copy rather than a
  // cleared buffer, an erased background, the copy and the buffer's own copy to the window.
  scrollBox_->SetVisible(false);
  scrollBox_->SetAlign(alClient);

  paintBox_.reset(new TrpPaintBox(this));
  paintBox_->ScreenDevice = device_.get();
  paintBox_->SetParent(scrollBox_.get());
  paintBox_->SetVisible(false);
  // Not aligned: the scroll box moves only its non-aligned children when it scrolls, and the paint
  // box is the page image's size at the image's place (PlacePaintBox), so that it shows the part
  // of the image the bars point at whichever way they were moved.
  paintBox_->SetAlign(alNone);
  paintBox_->SetColor(clBtnShadow);
  paintBox_->SetControlStyle(paintBox_->ControlStyle() + TControlStyle{csOpaque});
  paintBox_->SetCursor(Cursor());
  paintBox_->OnClick.Bind(this, &TrpViewer::PaintBoxClick);
  paintBox_->OnMouseDown.Bind(this, &TrpViewer::PaintBoxMouseDown);
  paintBox_->OnMouseMove.Bind(this, &TrpViewer::PaintBoxMouseMove);
  paintBox_->OnPaint.Bind(this, &TrpViewer::PaintBoxPaint);
  paintBox_->OnDblClick = OnDblClick;
  paintBox_->OnMouseUp = OnMouseUp;
  paintBox_->OnDragDrop = OnDragDrop;
  paintBox_->OnDragOver = OnDragOver;
  normalCursor_ = Cursor();
  Invalidate();
}

// The scroll box's whole extent, its bars' room included: the area a zoom fits the page into must not
// depend on the bars the page shown before needed (a whole page after 100 % would be fitted into the
// area those bars left, and the next page, the bars gone, into a larger one).
Integer TrpViewer::PageAreaWidth() {
  if (scrollBox_ != nullptr && scrollBox_->HandleAllocated()) return scrollBox_->Width();
  return HandleAllocated() ? ClientWidth() : Width();
}

Integer TrpViewer::PageAreaHeight() {
  if (scrollBox_ != nullptr && scrollBox_->HandleAllocated()) return scrollBox_->Height();
  return HandleAllocated() ? ClientHeight() : Height();
}

void TrpViewer::SetUpdating(bool Value) { updateCount_ += Value ? 1 : -1; }

void TrpViewer::Resize() {
  TCustomPanel::Resize();
  if (ComponentState().Contains(csDestroying) || ComponentState().Contains(csReading) || !IsReady()) return;
  SetUpdating(true);
  const ScopeExit updated([this] { SetUpdating(false); });
  device_->DisplayPage();
  UpdateScrollBars();
  if (!ComponentState().Contains(csLoading)) DoPageChange();
  PaintPage();
}

// Each change of a bar's range or visibility sets both bars of the scroll box again and draws its
// frame anew; paging through pages of one size changes neither, so nothing is set then (the scroll
// box follows its own size changes itself).  The first range set also ends automatic ranges.
void TrpViewer::SetScrollBar(TControlScrollBar* Bar, Integer Range, bool Visible) {
  if (!scrollBox_->AutoScroll() && Bar->Range() == Range && Bar->Visible() == Visible) return;
  Bar->SetRange(Range);
  Bar->SetVisible(Visible);
}

void TrpViewer::UpdateScrollBars() {
  if (Reading() || !IsReady()) return;
  const TBitmap* image = device_->PageImage();
  TControlScrollBar* horizontal = scrollBox_->HorzScrollBar();
  TControlScrollBar* vertical = scrollBox_->VertScrollBar();
  const bool wide = scrollBox_->Width() < image->Width(), tall = scrollBox_->Height() < image->Height();
  SetScrollBar(horizontal, wide ? image->Width() : ClientWidth(), wide);
  SetScrollBar(vertical, tall ? image->Height() : ClientHeight(), tall);
  if (resetScrollPosition_) {
    horizontal->SetPosition(0);
    vertical->SetPosition(0);
    resetScrollPosition_ = false;
  }
  PlacePaintBox();
}

// The paint box covers the page image, shifted by the bars' positions: its pixels are the image's.
void TrpViewer::PlacePaintBox() {
  const TBitmap* image = device_->PageImage();
  const Integer width = std::max(image->Width(), scrollBox_->ClientWidth());
  const Integer height = std::max(image->Height(), scrollBox_->ClientHeight());
  paintBox_->SetBounds(-scrollBox_->HorzScrollBar()->Position(), -scrollBox_->VertScrollBar()->Position(), width,
                       height);
}

bool TrpViewer::CanScroll(Integer Direction) {
  if (scrollBox_ == nullptr) return false;
  TControlScrollBar* bar = Direction < 2 ? scrollBox_->VertScrollBar() : scrollBox_->HorzScrollBar();
  const Integer extent = Direction < 2 ? scrollBox_->ClientHeight() : scrollBox_->ClientWidth();
  if (!bar->IsScrollBarVisible()) return false;
  return Direction % 2 == 0 ? bar->Position() > 0 : bar->Position() < bar->Range() - extent;
}

void TrpViewer::ScrollToFoot(bool Foot) {
  if (scrollBox_ == nullptr) return;
  TControlScrollBar* bar = scrollBox_->VertScrollBar();
  bar->SetPosition(Foot ? bar->Range() : 0);
}

// The paint box shows the page image pixel for pixel: what it must paint is copied from the same
// place of the image.
void TrpViewer::PaintPage() {
  if (!IsReady() || paintBox_ == nullptr || !paintBox_->Visible()) return;
  paintBox_->Invalidate();
}

// The paint box is opaque: what the page image does not cover (before the first page, or for a
// moment after the box grew) is filled with the view's colour.
void TrpViewer::PaintBoxPaint(TObject*) {
  TCanvas* canvas = paintBox_->Canvas();
  const TRect clip = canvas->ClipRect();
  const TBitmap* image = IsReady() ? device_->PageImage() : nullptr;
  const TRect covered = image != nullptr ? TRect{0, 0, image->Width(), image->Height()} : TRect{};
  if (covered.Right < clip.Right || covered.Bottom < clip.Bottom) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(TRect{std::max(clip.Left, covered.Right), clip.Top, clip.Right, clip.Bottom});
    canvas->FillRect(TRect{clip.Left, std::max(clip.Top, covered.Bottom), clip.Right, clip.Bottom});
  }
  if (image != nullptr) {
    TRect shown;
    if (IntersectRect(&shown, &clip, &covered)) canvas->CopyRect(shown, device_->PageImage()->Canvas(), shown);
  }
  DrawFocusFrame(clip);
}

void TrpViewer::SetFocusFrame(bool Value) {
  if (focusFrame_ == Value) return;
  focusFrame_ = Value;
  if (paintBox_ != nullptr && paintBox_->Visible()) paintBox_->Invalidate();
}

// The frame lies on the edges of the scroll box's client area, which the paint box's coordinates
// reach at the bars' positions.
void TrpViewer::DrawFocusFrame(const TRect& Clip) {
  if (!focusFrame_ || scrollBox_ == nullptr) return;
  const Integer left = scrollBox_->HorzScrollBar()->Position(), top = scrollBox_->VertScrollBar()->Position();
  const Integer right = left + scrollBox_->ClientWidth(), bottom = top + scrollBox_->ClientHeight();
  const TRect edges[] = {{left, top, right, top + 1},
                         {left, bottom - 1, right, bottom},
                         {left, top + 1, left + 1, bottom - 1},
                         {right - 1, top + 1, right, bottom - 1}};
  HDC dc = paintBox_->Canvas()->Handle();
  for (const TRect& edge : edges) {
    TRect part;
    if (IntersectRect(&part, &edge, &Clip)) gdi::FillCheckerboard(dc, part, RGB(0, 0, 0), RGB(255, 255, 255));
  }
}

// --- the device's view ---

void TrpViewer::StatusChanged() {
  DoStatusChange();
  ProcessMessagesOfTheRun();
}

void TrpViewer::PageReceived() {
  UpdateScrollBars();
  PaintPage();
  DoPageChange();
}

void TrpViewer::ReportRemoved() {
  report_ = nullptr;
  Reset();
}

void TrpViewer::ShowPageArea(TFunctionRef<void()> MakeImage) {
  if (!controlsCreated_) CreateControls();
  if (scrollBox_ == nullptr || scrollBox_->Visible()) return MakeImage();
  // The first display: the scroll box appears with the page already drawn, in one paint.
  const HWND parentWindow = Parent() != nullptr && Parent()->HandleAllocated() ? Parent()->Handle() : nullptr;
  const bool locked = parentWindow != nullptr && LockWindowUpdate(parentWindow);
  {
    const ScopeExit unlock([locked] {
      if (locked) LockWindowUpdate(nullptr);
    });
    scrollBox_->SetVisible(true);
    MakeImage();
  }
  Invalidate();
}

void TrpViewer::PageDrawn() {
  if (paintBox_ != nullptr && !paintBox_->Visible()) paintBox_->SetVisible(true);
}

void TrpViewer::ShowImageRect(const TRect& Rect) {
  if (paintBox_ == nullptr || !paintBox_->Visible()) return;
  const ScopedValue suspended(displaySuspended_, true);
  paintBox_->Canvas()->CopyRect(Rect, device_->PageImage()->Canvas(), Rect);
  DrawFocusFrame(Rect);
}

// --- mouse ---

void TrpViewer::PaintBoxClick(TObject*) {
  TPoint cursor;
  GetCursorPos(&cursor);
  const TPoint at = paintBox_->ScreenToClient(cursor);
  if (TrpDrawCommand* command = device_->FindClickableCommand(at.X, at.Y)) {
    command->DoClick();
    if (command->RedrawPage()) {
      command->SetRedrawPage(false);
      device_->PageRequest()->SetPageSetting(psSinglePage);
      device_->PageRequest()->SetPageRequested(device_->GetAbsolutePageNo());
      device_->RequestPages();
      RefreshCursor();
    }
  }
  Click();
}

// The mouse moved a pixel and back, so that the cursor over the page is chosen again.
void TrpViewer::RefreshCursor() {
  TPoint cursor;
  GetCursorPos(&cursor);
  SetCursorPos(cursor.X - 1, cursor.Y - 1);
  if (Application != nullptr) Application->ProcessMessages();
  SetCursorPos(cursor.X, cursor.Y);
  if (Application != nullptr) Application->ProcessMessages();
}

void TrpViewer::PaintBoxMouseMove(TObject*, TShiftState Shift, Integer X, Integer Y) {
  SetHoverCursor(device_->FindClickableCommand(X, Y) != nullptr ? TCursor(crHandPoint) : normalCursor_);
  MouseMove(Shift, X, Y);
}

void TrpViewer::SetHoverCursor(TCursor Value) {
  const ScopedValue hovering(changingCursor_, true);
  SetCursor(Value);
}

void TrpViewer::PaintBoxMouseDown(TObject*, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  SendViewerEvent(kEventViewerMouseDown);
  MouseDown(Button, Shift, X, Y);
}

void TrpViewer::WndProc(TMessage& Message) {
  if (Message.Msg == CM_CURSORCHANGED && paintBox_ != nullptr) {
    paintBox_->SetCursor(Cursor());
    if (!changingCursor_) normalCursor_ = Cursor();
  }
  TCustomPanel::WndProc(Message);
}

// --- printing from the preview ---

void TrpViewer::Print() {
  // A print asked for while this viewer's print is on (its print dialog open) is no second print.
  if (printing_ || device_->JobRunning() || report_ == nullptr) return;
  device_->SetPublisher(nullptr);
  const Integer pageNo = device_->GetAbsolutePageNo();
  report_->SetCurrentPage(pageNo > 0 ? pageNo : 1);
  savedDeviceType_ = report_->DeviceType();
  savedPrinterSetup_ = std::make_unique<TrpPrinterSetup>(nullptr);
  savedPrinterSetup_->Assign(report_->PrinterSetup());
  savedShowAutoSearchDialog_ = report_->ShowAutoSearchDialog();
  printing_ = true;
  printOutcome_.clear();
  printHeldNote_.clear();
  printCancelled_ = false;
  printToPrinter_ = true;
  printDestination_ = PrinterDestination(report_->PrinterSetup()->GetResolvedPrinterName());
  printRunEnded_ = false;
  DoPrintStateChange();
  report_->AddEventNotify(communicator_.get());
  report_->SetShowAutoSearchDialog(false);
  report_->SetDeviceType(TrpPrinterDevice::DeviceTypeName());
  // A print that raises, or returns before its run ended (no event 89), gives the report back too.
  ScopeExit restoreOnError([this] {
    if (printing_) RestoreReport(false);
  });
  try {
    if (auto* report = dynamic_cast<TrpReport*>(report_)) report->PrintReport();
    else report_->Print();
  } catch (const EPrintError& e) {
    // The printer refused the document (a queue not accepting jobs, a printer gone) or the file
    // could not be made: nothing was printed, and the preview stays to print again, saying why.
    // (The refusal used to leave the preview and end the program.)
    if (printing_) RestoreReport(true);
    printOutcome_ = "Print failed (" + e.Message() + ")" + (printDestination_ ? ": " + printDestination_->NotMade : "");
    return;
  }
  restoreOnError.Dismiss();
  if (printing_) RestoreReport(true);
  if (!printRunEnded_ || !printDestination_) return;
  printOutcome_ = printCancelled_ ? "Print cancelled: " + printDestination_->NotMade : printDestination_->Made;
  if (printToPrinter_ && !printCancelled_) printHeldNote_ = LastPrintHeldJobNote();
}

void TrpViewer::CancelPrint() {
  if (printing_ && report_ != nullptr) report_->Cancel();
}

void TrpViewer::ReportPrintEvent(TObject*, TrpCommunicator* Communicator, Integer EventID, TscParamList*) {
  if (!printing_ || report_ == nullptr || Communicator != report_) return;
  switch (EventID) {
    case kEventPrintDialogCreate: printChoices_.GiveTo(report_->PrintDialog()); break;
    case kEventPrintDialogClose:
      printChoices_.TakeFrom(report_->PrintDialog());
      NoteDestination(report_->PrintDialog());
      break;
    // The run's cancel (its cancel dialog's, the preview's, or the report's own: no data to print) is
    // told as the run ends, and a producer forgets it then; one that keeps it says so at its end.
    case kEventProducerCancel: printCancelled_ = true; break;
    case kEventRunEnded:
      printCancelled_ = printCancelled_ || report_->Cancelled();
      printRunEnded_ = true;
      RestoreReport(true);
      break;
    default: break;
  }
}

void TrpViewer::NoteDestination(TrpCustomPrintDialog* Dialog) {
  if (Dialog == nullptr) return;
  printToPrinter_ = Dialog->ModalResult() == mrOk && !Dialog->PrintToArchive && !Dialog->PrintToFile;
  if (Dialog->ModalResult() != mrOk) printDestination_.reset();
  else if (Dialog->PrintToArchive) printDestination_ = FileDestination(Dialog->ArchiveFileName);
  else if (Dialog->PrintToFile) printDestination_ = FileDestination(Dialog->TextFileName);
  else printDestination_ = PrinterDestination(report_->PrinterSetup()->GetResolvedPrinterName());
}

TrpViewer::PrintDestination TrpViewer::PrinterDestination(const std::string& Name) {
  return {"Sent to the printer " + Name, "nothing was sent to the printer " + Name};
}

TrpViewer::PrintDestination TrpViewer::FileDestination(const std::string& Name) {
  return {"Written to " + Name, Name + " was not written"};
}

void TrpViewer::RestoreReport(bool Redisplay) {
  printing_ = false;
  const std::unique_ptr<TrpPrinterSetup> saved = std::move(savedPrinterSetup_);
  DoPrintStateChange();
  if (report_ == nullptr) return;
  report_->RemoveEventNotify(communicator_.get());
  report_->SetDeviceType(savedDeviceType_);
  report_->SetShowAutoSearchDialog(savedShowAutoSearchDialog_);
  device_->SetPublisher(report_->Publisher());
  if (Redisplay && saved != nullptr && !saved->IsEqual(report_->PrinterSetup())) device_->RequestPages();
}

// --- notifications ---

void TrpViewer::SendViewerEvent(Integer EventID) {
  if (communicator_ != nullptr) communicator_->SendEventNotify(communicator_.get(), EventID, nullptr);
}

void TrpViewer::DoPageChange() {
  OnPageChange(this);
  SendViewerEvent(kEventViewerPageChange);
}

void TrpViewer::DoStatusChange() {
  OnStatusChange(this);
  SendViewerEvent(kEventViewerStatusChange);
}

void TrpViewer::DoPrintStateChange() {
  PaintPage();
  OnPrintStateChange(this);
  SendViewerEvent(kEventViewerPrintStateChange);
}

void TrpViewer::DoReset() {
  OnReset(this);
  SendViewerEvent(kEventViewerReset);
}
