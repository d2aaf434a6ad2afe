// The viewer of an edit item (items/rp_tb_edit_item.h): a text box drawn in the classic look with
// system colours, and the editing itself.
//
// Edit mode (RunEdit, from RequestExecute) is modal: a real edit control, without owner, is put
// over the box inside the view's host window and a message loop of its own runs until Enter
// (text accepted, the menu loop ends), Tab (accepted, the next selectable viewer becomes hot,
// the previous with Shift), Escape (nothing accepted), a click elsewhere or lost focus (accepted
// only with ExtendedAccept), or a system key (nothing accepted, the menu loop ends; Alt with a
// keypad digit still types a character).  Afterwards the edit control is freed, the focus goes
// back to the window that had it (unless it left the box for another control meanwhile: a click
// there, or an accept handler that gave it away) and the menu loop's capture window gets the
// capture again.
#pragma once

#include <memory>

#include "platform/ui/controls/control.h"
#include "platform/ui/edit/edit.h"
#include "toolbar/views/rp_tb_item_viewer.h"

class TrpTBEditItem;

// EditStatus bits.
inline constexpr Byte esEditing = 0x01, esAccepted = 0x02, esCloseMenu = 0x04;
// The text role an edit viewer reports.
inline constexpr Integer ROLE_SYSTEM_TEXT = 42;

class TrpTBEditItemViewer : public TrpTBItemViewer {
  PR_CLASS(TrpTBEditItemViewer, TrpTBItemViewer)

 public:
  using TrpTBItemViewer::TrpTBItemViewer;
  ~TrpTBEditItemViewer() override;
  static TrpTBItemViewer* Make(TrpTBView* View, TrpTBCustomItem* Item);

  TrpTBEditItem* EditItem() const;
  // Exists only during edit mode.
  TEdit* EditControl() const { return editControl_.get(); }
  Byte EditStatus = 0;

  void MeasureSize(TCanvas* Canvas, Integer& Width, Integer& Height) override;
  bool RequestExecute() override;
  Integer AccessibleRole() override { return ROLE_SYSTEM_TEXT; }
  bool AccessibleValue(std::u16string& Value) override;
  void CaptionText(std::string& S) override;
  void QueryCursor(TPoint Point, HCURSOR& Cursor) override;
  void HandleMouseDown(TShiftState Shift, Integer X, Integer Y, bool& MouseDownOnMenu) override;
  void HandleMouseUp(Integer X, Integer Y, bool MouseWasDownOnMenu) override;
  void PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool IsHot, bool IsPushed, bool Embossed) override;
  bool SharesWidth() override { return false; }
  bool ShowsCaption() override;

  // The class of the edit control edit mode creates (TEdit here).
  virtual TClass GetEditControlClass();
  // The box in the view's window.
  virtual void GetEditRect(TRect& R);

 protected:
  // Runs edit mode (see above); true when the menu loop is to end.
  bool RunEdit(HWND CaptureWnd);
  // The edit control's window procedure during edit mode.
  void EditWndProc(TMessage& Message);
  // Offers the control's text to the item and takes it when accepted.
  void AcceptEditText();
  // The control's own window procedure (what EditWndProc hands other messages to).
  TWndMethod ControlWndProc;

 private:
  void BeginEditOrCancel();
  void EditMessageLoop(HWND CaptureWnd);
  // Creates, places and focuses the control.
  void CreateEditControl(const TRect& R);
  // Hands focus, activation and capture back after edit mode.
  void RestoreAfterEdit(HWND CaptureWnd, HWND SavedActive, HWND SavedFocus);

  std::unique_ptr<TEdit, TObjectDeleter> editControl_;
};
