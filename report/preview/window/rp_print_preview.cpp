#include "report/preview/window/rp_print_preview.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/bars/status_bar.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/messages/message_ids.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/producer/rp_producer.h"
#include "report/core/producer/rp_run_messages.h"
#include "report/core/types/rp_messages.h"
#include "report/preview/window/rp_custom_preview.h"
#include "report/preview/window/rp_preview.h"
#include "report/preview/window/rp_preview_edit.h"
#include "report/preview/window/rp_preview_plug_in.h"
#include "report/preview/viewer/rp_viewer.h"

PR_IMPLEMENT_CLASS(TrpPrintPreview)

namespace {

constexpr Integer kMsgPrintPreview = 23;
// Status panel 0's width, in pixels.
constexpr Integer kPreviewStatusWidth = 275;
// The form's share of the screen's work area, in tenths.
constexpr Integer kScreenShare = 9;

}  // namespace

TrpPrintPreview::TrpPrintPreview(TComponent* AOwner) : TrpCustomPreviewer(AOwner) {
  SetCaption("Print Preview");
  SetBounds(208, 131, 555, 353);
  FitToScreen();
  SetColor(clBtnFace);
  Font()->SetName("MS Sans Serif");
  Font()->SetHeight(-11);
  SetPosition(poScreenCenter);
  OnClose.Bind(this, &TrpPrintPreview::FormClose);
  OnKeyDown.Bind(this, &TrpPrintPreview::FormKeyDown);
  FormCreate(this);
}

TrpPrintPreview::~TrpPrintPreview() { FormDestroy(this); }

// The form takes nine tenths of the screen's work area in height and as much in width (the
// outline beside a portrait page), so that the whole page is large enough to read: at 555 x 353 a
// page showed at 20 %.
void TrpPrintPreview::FitToScreen() {
  if (Screen == nullptr) return;
  const TRect work = Screen->WorkAreaRect();
  const Integer height = std::max<Integer>(Height(), (work.Bottom - work.Top) * kScreenShare / 10);
  const Integer width = std::max<Integer>(Width(), std::min<Integer>((work.Right - work.Left) * kScreenShare / 10, height));
  SetBounds(Left(), Top(), width, height);
}

void TrpPrintPreview::FormCreate(TObject*) {
  statusBar_ = new TStatusBar(this);
  statusBar_->SetParent(this);
  statusBar_->SetSimplePanel(false);
  statusBar_->SetAlign(alBottom);
  statusBar_->Panels()->Add()->SetWidth(kPreviewStatusWidth);
  preview_.reset(TrpPreviewPlugIn::CreatePreview(this));
  preview_->SetStatusBar(statusBar_);
  preview_->OnClose.Bind(this, &TrpPrintPreview::PreviewClose);
  // Keys and wheel turns go to the preview from the start.
  if (auto* preview = dynamic_cast<TrpPreview*>(preview_.get())) SetActiveControl(preview->KeyReceiver());
}

void TrpPrintPreview::FormDestroy(TObject*) { preview_.reset(); }

// The preview's close (its Close button, or a close that waited for the run) may come while a dialog
// runs over the form (the run ended as an e-mail's error box showed): the dialog closes first, and
// the form after it, never freed under the dialog's caller.
void TrpPrintPreview::PreviewClose(TObject*) {
  if (Application != nullptr && Application->CloseModalFormOver(this)) return;
  Close();
}

bool TrpPrintPreview::CloseQuery() {
  if (preview_ != nullptr && preview_->ClosesAfterTheRun()) return false;
  return TrpCustomPreviewer::CloseQuery();
}

void TrpPrintPreview::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TrpPrintPreview::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_SYSCOMMAND && (Message.WParam & 0xFFF0) == SC_KEYMENU &&
      (RunLetsMessagesIn() || (preview_ != nullptr && preview_->CloseWaits())))
    return;
  TrpCustomPreviewer::Dispatch(Message);
}

void TrpPrintPreview::FormKeyDown(TObject*, Word& Key, TShiftState Shift) {
  if (preview_ != nullptr) preview_->KeyDown(Key, Shift);
}

TObject* TrpPrintPreview::GetViewer() { return preview_ != nullptr ? preview_->Viewer() : nullptr; }

void TrpPrintPreview::ApplyZoom(TrpZoomSettingType Setting, Integer Percentage) {
  TrpViewer* viewer = preview_->Viewer();
  viewer->SetZoomSetting(Setting);
  if (Setting == zsPercentage) viewer->SetZoomPercentage(Percentage);
}

void TrpPrintPreview::Init() {
  if (auto* report = dynamic_cast<TrpProducer*>(Report())) preview_->Viewer()->SetReport(report);
  preview_->BeforePreview();
}

void TrpPrintPreview::LanguageChanged() {
  SetCaption(LoadMessageText(kMsgPrintPreview));
  if (preview_ != nullptr) preview_->LanguageChanged();
}

const Unit rpPrintPreviewUnit = {"rpPrintPreview",
                                 [] {
                                   RegisterDialogClass(TrpCustomPreviewer::StaticClass(),
                                                       TrpPrintPreview::StaticClass());
                                   TrpPreviewPlugIn::Register(TrpPreview::StaticClass());
                                 },
                                 [] {
                                   TrpPreviewPlugIn::UnRegister();
                                   UnregisterDialogClass(TrpCustomPreviewer::StaticClass());
                                 }};
