// The memo (unit kxMemo): the multi-line text editor.  Its inner control is a multi-line inner edit
// (TkxCustomInnerMemo) that keeps every forwarding rule of the text editor's inner edit and adds the
// memo's window styles, Lines, and the line-oriented settings it answers through IkxInnerMemo.
// Unfocused (in place, or before the inner control exists) the memo paints its text itself.
//
// Line breaks are CR LF.  The display text of a value (one row of a grid, a filter) is its first
// line, at most 250 characters; MaxLength counts code page 874 bytes, one character each.
#pragma once

#include <memory>
#include <string>

#include "controls/editors/text_edit/kx_inner_text_edit.h"
#include "controls/editors/text_edit/kx_text_edit.h"
#include "controls/editors/text_edit/kx_text_edit_view_data.h"
#include "controls/editors/text_edit/kx_text_edit_view_info.h"
#include "platform/core/strings/res_string.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/scrolling/scroll_style.h"

class TStringList;
class TStrings;

inline constexpr TResStringRec sMemoRegistryText = {65176, "Memo|Represents an edit control that allows editing memo data"};

// The longest display text of a value: the first line, cut to this many characters.
inline constexpr std::size_t kxMemoDisplayTextLimit = 250;

class TkxCustomMemoProperties : public TkxCustomTextEditProperties {
  PR_CLASS(TkxCustomMemoProperties, TkxCustomTextEditProperties)

 public:
  explicit TkxCustomMemoProperties(TPersistent* AOwner);
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomMemoProperties(AOwner); }

  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle Value);
  // The rows the memo is high at least (0: no minimum); a negative count is stored as 0.
  Integer VisibleLineCount() const { return visibleLineCount_; }
  void SetVisibleLineCount(Integer Value);
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool Value);
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool Value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool Value);

  void Assign(TPersistent* Source) override;
  bool KeepsTabKey() const override { return wantTabs_; }
  bool IsMultiLine() const override { return true; }
  // False for BLOB data of the defaults provider.
  bool HasExternalDisplayText(bool AEditFocused) const override;
  // The text editor's text; unless AEditFocused (the full text), cut at its first CR or LF and
  // to kxMemoDisplayTextLimit characters.
  void FormatDisplayText(const Variant& Value, bool AEditFocused, bool AByFocus, std::string& Text) const override;
  TkxCustomEditViewDataClass GetViewDataClass() const override;
  TkxEditViewInfoClass GetViewInfoClass() const override;
  TClass GetEditClass() const override;

 private:
  TScrollStyle scrollBars_ = ssNone;
  Integer visibleLineCount_ = 0;
  bool wantReturns_ = true;
  bool wantTabs_ = false;
  bool wordWrap_ = true;
};

class TkxMemoProperties : public TkxCustomMemoProperties {
  PR_CLASS(TkxMemoProperties, TkxCustomMemoProperties)

 public:
  using TkxCustomMemoProperties::TkxCustomMemoProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxMemoProperties(AOwner); }
};

class TkxCustomMemoViewInfo : public TkxCustomTextEditViewInfo {
  PR_CLASS(TkxCustomMemoViewInfo, TkxCustomTextEditViewInfo)

 public:
  static TkxContainerViewInfo* Create() { return new TkxCustomMemoViewInfo(); }
  // The text up to its first NUL, drawn as the text editor draws it (rows, selection, flags).
  void DrawText(TkxCanvas& Canvas) override;
};

class TkxCustomMemoViewData : public TkxCustomTextEditViewData {
  PR_CLASS(TkxCustomMemoViewData, TkxCustomTextEditViewData)

 public:
  using TkxCustomTextEditViewData::TkxCustomTextEditViewData;
  static TkxCustomEditViewData* Create(TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle,
                                       bool AIsInplace) {
    return new TkxCustomMemoViewData(AProperties, AStyle, AIsInplace);
  }

  // With a horizontal bar the fixed height grows by the bar; with VisibleLineCount the least
  // content height is the margins plus that many "Zg" rows.
  void GetFixedPartSize(TCanvas* Canvas, TkxCustomEditViewInfo& AViewInfo, TSize& FixedSize,
                        TSize& MinContentSize) override;
  TSize CalculateContentSize(TCanvas* Canvas, const Variant& Value, const TkxEditSizeProperties& ASize) override;
  Integer GetMaxLineCount() const override;
  // Whole rows, tabs expanded, left edge kept; words break (long ones anywhere) when the memo
  // wraps and has no horizontal bar; the horizontal alignment.
  TkxTextOutFlags GetTextFlags() const override;
  // (1, 1, 1, 3) standalone, (1, 1, 1, 1) in place.
  TRect GetTextMargins() const override;
  TSize GetTextMarginsSize() const;

  const TkxCustomMemoProperties* MemoProperties() const;
};

class TkxCustomInnerMemo;

// The memo's line-oriented settings of its inner control, next to the IkxInnerTextEdit the same
// helper implements (kept apart so that one helper object implements each interface once).
class IkxInnerMemo {
 public:
  // (column, line) of the caret.
  virtual TPoint GetCaretPos() = 0;
  virtual TStrings* GetLines() = 0;
  virtual TScrollStyle GetScrollBars() = 0;
  virtual bool GetWantReturns() = 0;
  virtual bool GetWantTabs() = 0;
  virtual bool GetWordWrap() = 0;
  // The caret at the line's first character plus AColumn (EM_LINEINDEX, then EM_SETSEL).
  virtual void SetCaretPos(TPoint Value) = 0;
  virtual void SetScrollBars(TScrollStyle Value) = 0;
  virtual void SetWantReturns(bool Value) = 0;
  virtual void SetWantTabs(bool Value) = 0;
  virtual void SetWordWrap(bool Value) = 0;

 protected:
  ~IkxInnerMemo() = default;
};

class TkxCustomInnerMemoHelper : public TkxCustomInnerTextEditHelper, public IkxInnerMemo {
  PR_CLASS(TkxCustomInnerMemoHelper, TkxCustomInnerTextEditHelper)

 public:
  // Made while AEdit's base is being constructed: AEdit is a TkxCustomInnerMemo only once made.
  explicit TkxCustomInnerMemoHelper(TkxCustomInnerTextEdit* AEdit);

  // The edit value is the text of Lines; without a window the text is set directly, with one the
  // memo's change events are locked around it (in place with WordWrap the lines are cleared first).
  void SetEditValue(const Variant& Value) override;
  bool GetMultiLine() override { return true; }
  TPoint GetCaretPos() override;
  TStrings* GetLines() override;
  TScrollStyle GetScrollBars() override;
  bool GetWantReturns() override;
  bool GetWantTabs() override;
  bool GetWordWrap() override;
  void SetCaretPos(TPoint Value) override;
  void SetScrollBars(TScrollStyle Value) override;
  void SetWantReturns(bool Value) override;
  void SetWantTabs(bool Value) override;
  void SetWordWrap(bool Value) override;

  // The inherited operations reach IkxInnerTextEdit through the base.
  using TkxCustomInnerTextEditHelper::CallDefWndProc;

 private:
  TkxCustomInnerMemo* Memo() const;
  TkxCustomInnerTextEdit* edit_;
};

class TkxCustomMemo;

class TkxCustomInnerMemo : public TkxCustomInnerTextEdit {
  PR_CLASS(TkxCustomInnerMemo, TkxCustomInnerTextEdit)

 public:
  explicit TkxCustomInnerMemo(TComponent* AOwner);
  ~TkxCustomInnerMemo() override;

  TkxCustomMemo* GetMemo() const;
  TkxCustomInnerMemoHelper* MemoHelper() const { return static_cast<TkxCustomInnerMemoHelper*>(GetHelper()); }
  TStrings* Lines() const { return lines_.get(); }
  TScrollStyle ScrollBars() const { return scrollBars_; }
  // ScrollBars and WordWrap are window styles: a change makes the window again.
  void SetScrollBars(TScrollStyle Value);
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool Value) { wantReturns_ = Value; }
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool Value) { wantTabs_ = Value; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool Value);
  // Raised while the memo itself sets the text: WM_SETTEXT then leaves the edit value alone.
  Integer InternalTextSetting = 0;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Dispatch(TMessage& Message) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void WndProc(TMessage& Message) override;
  // Tab with WantTabs; Enter whenever it reaches the edit (the memo decided in KeyDown).
  bool TypesChar(char Key) const override;

 private:
  void EMReplaceSel(TMessage& Message);
  void WMSetText(TMessage& Message);

  std::unique_ptr<TStrings> lines_;
  // Set while an Escape key-down is handled: the dialog code then leaves Escape to the form.
  bool escapePressed_ = false;
  TScrollStyle scrollBars_ = ssNone;
  bool wantReturns_ = true;
  bool wantTabs_ = false;
  bool wordWrap_ = true;
};

// Every LF directly followed by CR becomes CR LF CR LF; CR LF pairs and other characters stay.
std::string NormalizeMemoLineBreaks(const std::string& Text);

class TkxCustomMemo : public TkxCustomTextEdit {
  PR_CLASS(TkxCustomMemo, TkxCustomTextEdit)

 public:
  explicit TkxCustomMemo(TComponent* AOwner) : TkxCustomMemo(AOwner, false) {}
  TkxCustomMemo(TComponent* AOwner, bool AIsInplace)
      : TkxCustomMemo(AOwner, AIsInplace, &TkxCustomMemoProperties::Create) {}
  ~TkxCustomMemo() override;

  TkxCustomMemoProperties* ActiveProperties() const {
    return static_cast<TkxCustomMemoProperties*>(GetActiveProperties());
  }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCustomMemoProperties::Create; }
  TkxCustomInnerMemo* InnerMemo() const;
  IkxInnerMemo* GetInnerMemo() const;
  // The inner memo's lines (null without it); writing assigns into them.  While a form image is
  // read they are collected apart, because the properties read after them show the (empty) edit
  // value again; Loaded makes them the edit value.
  TStrings* Lines() const;
  void SetLines(TStrings* Value);

  // Enter with WantReturns or Ctrl, Tab with WantTabs or as a typed character.
  bool IsMemoInputKey(Word Key, TShiftState Shift, bool ATyped);
  void KeyDown(Word& Key, TShiftState Shift) override;
  bool ForwardsActivationChar(char Key) override { return Key != '\r'; }
  void PropertiesChanged(TObject* Sender) override;
  void HandleTextChanged() override;
  void AdjustInnerEditPosition() override;
  bool IsHeightAutomatic() override;
  bool NeedsScrollBars() override;
  void ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& ScrollPos) override;
  bool AllowsWheelScrollWithoutBars(TkxDirection Direction) override {
    return Direction == dirUp || Direction == dirDown;
  }
  void Dispatch(TMessage& Message) override;
  void NotifyFontChanged() override;

 protected:
  TkxCustomMemo(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass);

  // The memo's window class drops the redraw styles as the inner memo's does.
  void CreateParams(TCreateParams& Params) override;

  bool IsValueChangingKey(Word Key, TShiftState Shift) override;
  bool IsValueChangingChar(char Ch) override;
  bool WantsTabKey() override;
  // Ctrl+A selects all (with at least one line) and is consumed.
  void DoEditKeyDown(Word& Key, TShiftState Shift) override;
  // Lines read with a form image become the edit value.
  void Loaded() override;

 private:
  mutable std::unique_ptr<TStringList> readLines_;
  bool scrollBarsApplied_ = false;
};

class TkxMemo : public TkxCustomMemo {
  PR_CLASS(TkxMemo, TkxCustomMemo)

 public:
  explicit TkxMemo(TComponent* AOwner) : TkxCustomMemo(AOwner, false, &TkxMemoProperties::Create) {}

  TkxMemoProperties* Properties() const { return static_cast<TkxMemoProperties*>(TkxCustomEdit::Properties()); }
  void SetProperties(TkxMemoProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxMemoProperties::Create; }
};

class TkxFilterMemoHelper : public TkxFilterTextEditHelper {
  PR_CLASS(TkxFilterMemoHelper, TkxFilterTextEditHelper)

 public:
  TClass GetFilterEditorClass() const override;
  // The text-pattern operators 7 to 10 only.
  TkxFilterOperators GetSupportedFilterOperators(TkxCustomEditProperties* AProperties,
                                                 TkxValueTypeClass AValueTypeClass, bool AExtended) const override;
};

extern const Unit kxMemoUnit;
