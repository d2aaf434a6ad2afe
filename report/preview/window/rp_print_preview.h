// TrpPrintPreview: the window a report is previewed in, registered for TrpCustomPreviewer.  A
// thin host: a status bar at its bottom and, above it, the preview that the plug-in registry
// creates; its keys go to the preview, the preview's close action closes it, and a closed form
// frees itself (and with it the preview).  Init hands the report to the preview's viewer and
// starts the preview.
#pragma once

#include <memory>

#include "platform/core/runtime/units.h"
#include "report/core/producer/rp_dialogs.h"

class TStatusBar;
class TrpCustomPreview;

class TrpPrintPreview : public TrpCustomPreviewer {
  PR_CLASS(TrpPrintPreview, TrpCustomPreviewer)

 public:
  explicit TrpPrintPreview(TComponent* AOwner);
  ~TrpPrintPreview() override;

  TStatusBar* StatusBar() const { return statusBar_; }
  TrpCustomPreview* Preview() const { return preview_.get(); }

  TObject* GetViewer() override;
  void Init() override;
  // Not while the preview's run is on: the close waits for the run's end (ClosesAfterTheRun).
  bool CloseQuery() override;
  void ApplyZoom(TrpZoomSettingType Setting, Integer Percentage) override;
  void LanguageChanged() override;

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

 protected:
  // Alt or F10 alone (WM_SYSCOMMAND SC_KEYMENU) while a run lets messages in, or while a close
  // waits for a run's end, does nothing: the toolbar's keyboard mode runs a loop of its own, inside
  // which the run would stand still, and a close asked meanwhile (a termination signal included)
  // with it, until that mode ended.  The release of a window manager's Alt+F4 comes after its close,
  // often after the print that close cut has ended: a menu mode then opened on a closing window.
  void Dispatch(TMessage& Message) override;

 private:
  void PreviewClose(TObject* Sender);
  void FitToScreen();

  TStatusBar* statusBar_ = nullptr;
  std::unique_ptr<TrpCustomPreview, TObjectDeleter> preview_;
};

// Registers TrpPrintPreview as the previewer and TrpPreview as the preview; undone at exit.
extern const Unit rpPrintPreviewUnit;
