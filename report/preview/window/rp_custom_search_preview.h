// TrpCustomSearchPreview: what a report preview asks of the text search it embeds.  The preview
// creates one through the plug-in registry only when the report's text search settings are
// enabled; every hook does nothing here, and a text search fills them in.  The preview calls
// BeforePreviewAction and AfterPreviewAction around every action, BeforeGotoPage before a jump to
// a typed page number, and reads the search's state through IsSearchActive and IsSearchRunning.
// Announcements back to the preview: event 102 (panel visibility), 103 (search state) and 106 (the
// person left the search's panel for the page: Escape, Done).
#pragma once

#include "platform/ui/controls/control_types.h"
#include "report/core/objects/rp_communicator.h"
#include "report/preview/window/rp_preview_actions.h"

class TStatusBar;
class TWinControl;
class TrpDrawCommand;
class TrpTextSearchSettings;
class TrpViewer;

inline constexpr Integer kEventSearchPanelVisibility = 102;
inline constexpr Integer kEventSearchStateChange = 103;
inline constexpr Integer kEventSearchPanelLeft = 106;

class TrpCustomSearchPreview : public TrpCommunicator {
  PR_CLASS(TrpCustomSearchPreview, TrpCommunicator)

 public:
  explicit TrpCustomSearchPreview(TComponent* AOwner) : TrpCommunicator(AOwner) {}
  // Refuses (ESearchError) while the preview that owns it still embeds it: only the preview frees
  // its search preview.
  void BeforeDestruction() override;

  virtual void SetViewer(TrpViewer*) {}
  virtual void SetStatusBar(TStatusBar*) {}
  virtual void SetTextSearchSettings(TrpTextSearchSettings*) {}
  virtual void SetKeyDownHandler(const TKeyEvent&) {}
  // The panel the controls go into (not owned).
  virtual void CreateControls(TWinControl*) {}
  virtual void ArrangeVertically() {}
  virtual void BeforePreview() {}
  virtual void AfterPreview() {}
  virtual void BeforePreviewAction(TrpPreviewActionType) {}
  virtual void AfterPreviewAction(TrpPreviewActionType) {}
  virtual void BeforeGotoPage(Integer) {}
  virtual void ToggleSearchPanel() {}
  virtual void CancelSilently() {}
  virtual void ActivatePanel() {}
  virtual void StatusChange() {}
  virtual void LanguageChanged() {}
  virtual bool IsSearchActive() const { return false; }
  virtual bool IsSearchRunning() const { return false; }
  // Whether its panel is shown (the preview's Find Text button is down exactly then).
  virtual bool IsPanelVisible() const { return false; }
  // The width the arranged controls need.
  virtual Integer RequiredWidth() const { return 0; }
  // Whether Command is a mark of its own laid over the shown page (a found text's highlight): no
  // text of the page's own.
  virtual bool IsPageMark(const TrpDrawCommand*) const { return false; }
};
