// A small drop-down editor for the tests of the drop-down base and its popup window: its popup
// shows a panel of a fixed size (200 x 150) with an edit in it, takes the focus when asked, and
// notes every event of its popup in a log.
#pragma once

#include <string>
#include <vector>

#include "controls/edit_controls/drop_down/kx_drop_down_edit.h"
#include "controls/edit_controls/popup_window/kx_edit_popup_window.h"
#include "controls/editors/text_edit/kx_edit_list_box.h"
#include "controls/editors/text_edit/kx_text_edit_lookup_data.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/standard_controls/panel.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {

using Lines = std::vector<std::string>;

// A drop-down editor whose popup shows a fixed-size panel (and, when asked, takes the focus with an
// edit in it that notes what it is typed); it notes every event of its popup.
class PanelProperties : public TkxCustomDropDownEditProperties {
 public:
  using TkxCustomDropDownEditProperties::TkxCustomDropDownEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new PanelProperties(AOwner); }
  bool PopupTakesFocus() const override { return takesFocus; }
  bool PostsValueAfterClose() const override { return postsAfterClose; }
  bool takesFocus = false;
  bool postsAfterClose = false;
};

class PanelDropDown : public TkxCustomDropDownEdit {
 public:
  PanelDropDown(TComponent* AOwner, Lines& Log, bool AIsInplace = false)
      : TkxCustomDropDownEdit(AOwner, AIsInplace, &PanelProperties::Create), log_(Log) {
    panel = new TPanel(this);
    panel->SetBounds(0, 0, 200, 150);
    panel->SetParent(PopupWindow());
    inner = new TEdit(this);
    inner->SetParent(panel);
    inner->SetBounds(4, 4, 100, 21);
    Properties()->OnInitPopup = NotifyEvent([this](TObject*) { Note("InitPopup"); });
    Properties()->OnPopup = NotifyEvent([this](TObject*) { Note("Popup"); });
    Properties()->OnCloseUp = NotifyEvent([this](TObject*) { Note("CloseUp"); });
    Properties()->OnClosePopup = [this](TObject*, Byte Reason) { Note("ClosePopup " + std::to_string(Reason)); };
  }
  PanelProperties* Settings() const { return static_cast<PanelProperties*>(Properties()); }
  bool CanShowPopup() override { return true; }
  TSize GetPopupContentSize() override { return TSize{200, 150}; }
  void PlacePopupContent(const TRect& R) override { panel->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }
  TWinControl* GetPopupFocusControl() override { return Settings()->takesFocus ? inner : TkxCustomDropDownEdit::GetPopupFocusControl(); }
  void HandlePopupClosed(TObject* Sender) override {
    Note("Closed");
    TkxCustomDropDownEdit::HandlePopupClosed(Sender);
  }
  void Note(const std::string& Line) { log_.push_back(Line); }

  TPanel* panel;
  TEdit* inner;

 private:
  Lines& log_;
};

// A drop-down editor whose lookup items show in a list in its popup (the list class the lookup
// names): the popup is the list at its preferred size.
// It notes the sizes the popup window offers its visual area and refuses them when asked.
class ListLookup : public TkxCustomTextEditLookupData {
 public:
  using TkxCustomTextEditLookupData::TkxCustomTextEditLookupData;
  TkxEditListBoxClass GetListBoxClass() override {
    return [](TComponent* AOwner) -> TkxCustomEditListBox* { return new TkxCustomEditListBox(AOwner); };
  }
  bool CanResizeVisualArea(TSize& NewSize, Integer MaxHeight, Integer MaxWidth) override {
    offered.push_back(NewSize);
    maxSize = TSize{MaxWidth, MaxHeight};
    return !refuseResize;
  }
  std::vector<TSize> offered;
  TSize maxSize{};
  bool refuseResize = false;
};

class ListProperties : public TkxCustomDropDownEditProperties {
 public:
  using TkxCustomDropDownEditProperties::TkxCustomDropDownEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new ListProperties(AOwner); }
  TkxTextEditLookupDataClass GetLookupDataClass() const override {
    return [](TPersistent* AOwner) -> TkxCustomTextEditLookupData* { return new ListLookup(AOwner); };
  }
};

class ListDropDown : public TkxCustomDropDownEdit {
 public:
  explicit ListDropDown(TComponent* AOwner) : TkxCustomDropDownEdit(AOwner, false, &ListProperties::Create) {}
  bool CanShowPopup() override { return true; }
  TSize GetPopupContentSize() override { return TSize{150, 100}; }
  TkxCustomEditListBox* List() const {
    return static_cast<TkxCustomEditListBox*>(GetLookupDataInterface()->GetList());
  }
  ListLookup* Lookup() const { return static_cast<ListLookup*>(GetLookupDataInterface()->GetObject()); }
};

}  // namespace uitest
