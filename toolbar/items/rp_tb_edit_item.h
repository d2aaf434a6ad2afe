// Edit items: a toolbar or menu item that shows a text box.  The item keeps the text and how it is
// edited (case, length limit, width of the box, a caption left of the box in menus); its viewer
// (views/rp_tb_edit_viewer.h) runs the editing itself.
//
// Text only changes through SetTextEx, which lets DoTextChanging re-case the new text first and
// reports a real change with DoTextChanged and the reason.  A text from the edit control is
// offered to DoAcceptText (OnAcceptText may change or refuse it) before it is taken.
//
// In a vertical view the item shows as an ordinary button with its Caption unless EditOptions
// hold tboUseEditWhenVertical; a view re-creates the viewer when that answer changes.
#pragma once

#include <string>

#include "platform/classes/type_info/enum_set.h"
#include "platform/ui/controls/control_types.h"
#include "platform/ui/edit/edit.h"
#include "toolbar/items/rp_tb_item.h"

class TrpTBEditItem;
class TrpTBEditItemViewer;

PR_ENUM(TrpTBEditItemOption, tboUseEditWhenVertical)
using TrpTBEditItemOptions = TSet<TrpTBEditItemOption>;
PR_ENUM(TrpTBEditItemTextChangeReason, tcrSetProperty, tcrActionLink, tcrEditControl)

using TrpTBAcceptTextEvent = Event<void(TObject* Sender, std::string& NewText, bool& Accept)>;
using TrpTBBeginEditEvent = Event<void(TrpTBEditItem* Sender, TrpTBEditItemViewer* Viewer, TEdit* EditControl)>;

class TrpTBEditItem : public TrpTBCustomItem {
  PR_CLASS(TrpTBEditItem, TrpTBCustomItem)

 public:
  static constexpr Integer kDefaultEditWidth = 64;
  explicit TrpTBEditItem(TComponent* AOwner);

  TEditCharCase CharCase() const { return charCase_; }
  // Re-cases the current text at once.
  void SetCharCase(TEditCharCase Value);
  const std::string& EditCaption() const { return editCaption_; }
  void SetEditCaption(const std::string& Value);
  TrpTBEditItemOptions EditOptions() const { return editOptions_; }
  void SetEditOptions(TrpTBEditItemOptions Value);
  Integer EditWidth() const { return editWidth_; }
  void SetEditWidth(Integer Value);
  // Bytes the edit control takes; 0: no limit.
  Integer MaxLength() const { return maxLength_; }
  void SetMaxLength(Integer Value);
  const std::string& Text() const { return text_; }
  void SetText(const std::string& Value) { SetTextEx(Value, tcrSetProperty); }
  void SetTextEx(const std::string& Value, TrpTBEditItemTextChangeReason Reason);

  // Leaving the box other than by Enter, Tab or Escape (a click elsewhere, focus lost) also
  // offers the text.
  bool ExtendedAccept = false;
  TrpTBAcceptTextEvent OnAcceptText;
  TrpTBBeginEditEvent OnBeginEdit;

  TrpTBItemViewerClass GetItemViewerClass(TrpTBView* View) override;
  bool ViewerNeedsRecreate(TrpTBItemViewer* Viewer) override;

  // Accept := True, then OnAcceptText; the answer is Accept.
  virtual bool DoAcceptText(std::string& NewText);
  virtual void DoBeginEdit(TrpTBEditItemViewer* Viewer);
  virtual void DoTextChanging(const std::string& OldText, std::string& NewText,
                              TrpTBEditItemTextChangeReason Reason);
  virtual void DoTextChanged(TrpTBEditItemTextChangeReason) {}

 protected:
  TClass GetActionLinkClass() const override;
  // The viewers this item shows through: the edit viewer, else the ordinary button.
  virtual TrpTBItemViewerClass EditViewerClass();
  virtual TrpTBItemViewerClass ButtonViewerClass();

 private:
  std::string editCaption_;
  std::string text_;
  TrpTBEditItemOptions editOptions_;
  Integer editWidth_ = kDefaultEditWidth;
  Integer maxLength_ = 0;
  TEditCharCase charCase_ = ecNormal;
};

// An action never supplies the edit item's own properties, so the link is the item link.
class TrpTBEditItemActionLink : public TrpTBCustomItemActionLink {
  PR_CLASS(TrpTBEditItemActionLink, TrpTBCustomItemActionLink)

 public:
  using TrpTBCustomItemActionLink::TrpTBCustomItemActionLink;
};
