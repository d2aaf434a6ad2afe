// TrpPreview: the standard preview.  In its parent window it builds, top to bottom and left to
// right: a dock with the toolbar (print, e-mail, auto-search, text search, the three zoom
// buttons, the zoom edit, first/prior, the page edit, next/last, and Cancel/Close), the outline
// pane with the outline viewer (and the search panel above it when text search runs), a splitter,
// and the viewer inside a panel.  A hidden edit of no size (the key receiver) keeps the focus so
// that keys and wheel turns reach the preview; every action gives the focus back to it, but a
// search action that the find panel keeps the keys for (Find Next, a search that moves).
//
// The toolbar follows the viewer: while a job runs the edits are disabled and the last button
// reads "Cancel"; when idle it reads "Close", and a cancelled job leaves the toolbar disabled.
#pragma once

#include "report/preview/window/rp_custom_preview.h"

class TPanel;
class TSplitter;
class TrpEdit;
class TrpOutlineViewer;
class TrpTBCustomItem;
class TrpTBTEditItem;
class TrpDock;
class TrpTBTItem;
class TrpToolbar;

class TrpPreview : public TrpCustomPreview {
  PR_CLASS(TrpPreview, TrpCustomPreview)

 public:
  explicit TrpPreview(TComponent* AOwner);
  ~TrpPreview() override;

  TrpOutlineViewer* OutlineViewer() const { return outlineViewer_; }
  TrpToolbar* Toolbar() const { return toolbar_; }
  TrpDock* Dock() const { return dock_; }
  TPanel* OutlinePanel() const { return outlinePanel_; }
  TPanel* SearchPanel() const { return searchPanel_; }
  TPanel* ViewerPanel() const { return viewerPanel_; }
  TSplitter* Splitter() const { return splitter_; }
  TrpEdit* KeyReceiver() const { return keyReceiver_; }
  TrpTBTEditItem* ZoomEdit() const { return zoomEdit_; }
  TrpTBTEditItem* PageNoEdit() const { return pageNoEdit_; }
  // The toolbar button of an action (nil for the actions without one).
  TrpTBTItem* ActionButton(TrpPreviewActionType Action) const;
  bool ShowOutline() const { return showOutline_; }

  // TrpCustomPreview.
  void PanelsChanged() override;
  bool GetOutlineVisible() override;
  void PageChanged() override;
  void PrintStateChanged() override;
  void SetOutlineVisible(bool Value) override;
  // A search action leaves the keys where the find panel keeps them (a search that moves, Find
  // Next); anywhere else the page takes them.  Leaving the panel (Escape, Done) gives them the page.
  void SearchStateChanged() override;
  void SearchPanelLeft() override { FocusKeyReceiver(); }
  void ViewerReset() override;
  void ViewerMouseDown() override { FocusKeyReceiver(); }
  void ToggleTextSearch() override;
  // The Find Text button down exactly while the search panel shows, with the hint that says so.
  void ShowTextSearchButtonState();
  void BeforePreview() override;
  void Cancel() override;
  void LanguageChanged() override;
  void SetZoomSetting(TrpZoomSettingType Value) override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;

  virtual void DisableToolbar();
  virtual void KeyReceiverKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  virtual void KeyReceiverKeyPress(TObject* Sender, char& Key);
  virtual void KeyReceiverMouseWheel(TObject* Sender, TShiftState Shift, Integer WheelDelta, TPoint MousePos,
                                     bool& Handled);
  virtual void ItemClickAndFocus(TObject* Sender);
  virtual void ArrangeSearchPanel();
  virtual void CreateOutlineViewer();
  virtual void CreateToolbar();
  virtual void CreateToolbarItems();
  virtual void PageNoAccept(TObject* Sender, std::string& Text, bool& Accept);
  virtual void ZoomAccept(TObject* Sender, std::string& Text, bool& Accept);
  virtual void ItemClick(TObject* Sender);

  void FocusKeyReceiver();
  void UpdateSearchButtons();

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TrpTBTItem* AddActionButton(const char* Image, TrpPreviewActionType Action);
  void AddGap();
  void SetZoomButtons();
  void ShowZoomText();
  void UpdateOutlineForPage();
  void ApplyOutlineSettings();
  void ReapplyZoom();
  void SetHints();
  void SetToolbarCursor(TCursor Cursor);
  void BeginToolbarUpdate();
  void EndToolbarUpdate();
  void UpdatePageButtons();
  // A zoom or page edit item named Name, 37 pixels wide, accepting also when left by a click.
  TrpTBTEditItem* AddAcceptingEdit(const char* Name);
  // The Cancel/Close button reads "Cancel" while Busy, else "Close", and keeps the widest width
  // either caption gave it: each page shown starts and ends a job, and a caption that changed the
  // button's width would lay out, resize and repaint the whole bar twice a page.
  void SetCloseCaption(bool Busy);

  bool searchPanelSized_ = false;
  bool showOutline_ = true;
  bool initializing_ = false;
  TPanel* outlinePanel_ = nullptr;
  TrpOutlineViewer* outlineViewer_ = nullptr;
  TrpToolbar* toolbar_ = nullptr;
  TPanel* searchPanel_ = nullptr;
  TrpEdit* keyReceiver_ = nullptr;
  TPanel* viewerPanel_ = nullptr;
  TSplitter* splitter_ = nullptr;
  TrpDock* dock_ = nullptr;
  TrpTBTEditItem* zoomEdit_ = nullptr;
  TrpTBTEditItem* pageNoEdit_ = nullptr;
  // The buttons by action code (paPrint .. paCancel); paClose shares the Cancel/Close button.
  TrpTBTItem* buttons_[paClose] = {};
  Integer toolbarUpdates_ = 0;
};
