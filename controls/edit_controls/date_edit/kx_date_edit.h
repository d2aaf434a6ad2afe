// The date edit (unit kxCalendar): the popup editor for dates and date-times whose popup control is
// its own TkxPopupCalendar.  Its text is typed free-form (ikStandard), through the format
// controller's classic mask (ikMask) or through its regular-expression mask (ikRegExpr) and read by
// the format controller's date parsing; ckDateTime with ikMask hands the time part of its mask to
// the time edit's character correction.
//
// Values: Null (no date) or a date-time (days since 30 December 1899, the time as fraction); the
// null date (-700000) stands for Null.  SaveTime keeps the time of day while only the date is
// edited.  MinDate and MaxDate (0: no bound; a MaxDate not above MinDate bounds nothing) refuse a
// typed date outside them ("Value out of bounds") and clamp an unmodified editor's date.
//
// DateOnError decides what an unparsable text becomes when no OnValidate handler takes it: today
// (deToday), Null (deNull) or nothing new (deNoChange: the previous value stays and its text is
// shown again).  An empty text clears the value to Null and the saved time to 0.
#pragma once

#include <memory>
#include <string>

#include "controls/edit_controls/calendar/kx_calendar.h"
#include "controls/edit_controls/popup_edit/kx_popup_edit.h"
#include "controls/edit_controls/time_edit/kx_time_edit.h"
#include "controls/editors/values/kx_date_utils.h"
#include "controls/editors/mask_edit/kx_mask_edit_standard_mode.h"
#include "platform/core/runtime/units.h"

class TkxCustomDateEdit;

PR_ENUM(TDateOnError, deNoChange, deToday, deNull)
PR_ENUM(TkxInputKind, ikStandard, ikMask, ikRegExpr)

// The date edit's texts (numbers 65171, 65177 to 65179).
inline constexpr TResStringRec sDateEditRegistryText = {65171,
                                                        "DateEdit|Represents an edit control with a dropdown calendar"};
inline constexpr TResStringRec sDateEditCouldNotConvert = {65177, "Could not convert to date"};
inline constexpr TResStringRec sDateEditInvalidDate = {65178, "Invalid Date"};
inline constexpr TResStringRec sDateEditValueOutOfBounds = {65179, "Value out of bounds"};

class TkxDateEditPropertiesValues : public TkxTextEditPropertiesValues {
  PR_CLASS(TkxDateEditPropertiesValues, TkxTextEditPropertiesValues)

 public:
  using TkxTextEditPropertiesValues::TkxTextEditPropertiesValues;
  static TkxCustomEditPropertiesValues* Create(TkxCustomEditProperties* AOwner) {
    return new TkxDateEditPropertiesValues(AOwner);
  }

  bool DateButtons() const { return dateButtons_; }
  void SetDateButtons(bool Value);
  bool InputKind() const { return inputKind_; }
  void SetInputKind(bool Value);
  // MaxDate and MinDate are the text editor's MaxValue and MinValue flags.
  bool MaxDate() const { return MaxValue(); }
  void SetMaxDate(bool Value) { SetMaxValue(Value); }
  bool MinDate() const { return MinValue(); }
  void SetMinDate(bool Value) { SetMinValue(Value); }

  void Assign(TPersistent* Source) override;
  void RestoreDefaults() override;

 private:
  bool dateButtons_ = false;
  bool inputKind_ = false;
};

class TkxCustomDateEditProperties : public TkxCustomPopupEditProperties {
  PR_CLASS(TkxCustomDateEditProperties, TkxCustomPopupEditProperties)

 public:
  explicit TkxCustomDateEditProperties(TPersistent* AOwner);
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomDateEditProperties(AOwner); }

  TkxDateEditPropertiesValues* AssignedValues() const;

  bool ArrowsForYear() const { return arrowsForYear_; }
  void SetArrowsForYear(bool Value);
  // When not assigned: [btnClear, btnNow] for ckDateTime, [btnClear, btnToday] for ckDate.
  TDateButtons DateButtons() const;
  void SetDateButtons(TDateButtons Value);
  bool IsDateButtonsStored() const { return AssignedValues()->DateButtons(); }
  TDateOnError DateOnError() const { return dateOnError_; }
  void SetDateOnError(TDateOnError Value);
  // When not assigned: ikMask for ckDateTime, ikRegExpr for ckDate.
  TkxInputKind InputKind() const;
  void SetInputKind(TkxInputKind Value);
  bool IsInputKindStored() const { return AssignedValues()->InputKind(); }
  TkxCalendarKind Kind() const { return kind_; }
  void SetKind(TkxCalendarKind Value);
  // 0 is no bound.
  TDateTime MaxDate() const { return MaxValue(); }
  void SetMaxDate(TDateTime Value) { SetMaxValue(Value); }
  TDateTime MinDate() const { return MinValue(); }
  void SetMinDate(TDateTime Value) { SetMinValue(Value); }
  bool SaveTime() const { return saveTime_; }
  void SetSaveTime(bool Value);
  bool ShowTime() const { return showTime_; }
  void SetShowTime(bool Value);
  bool WeekNumbers() const { return weekNumbers_; }
  void SetWeekNumbers(bool Value);
  bool YearsInMonthList() const { return yearsInMonthList_; }
  void SetYearsInMonthList(bool Value);

  // The editor's date of a text: Null for the mask's empty text and the empty date text, else the
  // parsed date; a text that does not parse gives today (deToday; the current date and time in
  // ckDateTime) or Null.
  Variant TextToDate(const std::string& Text) const;
  // The mask's empty text; while editing in ckDateTime with ikMask (the controller's classic mask
  // not pinned) its time part reads as midnight ("00:00:00").
  std::string EmptyDateText(bool AEditing) const;
  bool IsTimeShown(bool AEditing, TDateTime Date) const;
  // The editing text of a date (the editor's masked or plain form, trailing blanks removed).
  std::string DateToEditingText(TDateTime Date) const;
  // Only for ckDateTime with ikMask and the controller's own classic date-time mask: the time part
  // at the 1-based Position.
  bool GetTimePartInfo(Integer APosition, TkxTimeEditTimePartInfo& Info) const;
  // "0" at the digits of a time part, none at its designator, else a blank.
  char GetMaskBlankChar(Integer APosition) const;
  // Only with ikMask and the controller's own classic mask: the numeric day, month or year field at
  // the 1-based Position (its kind, 1-based Start and Length).
  bool GetDateFieldAt(Integer APosition, Byte& Kind, Integer& Start, Integer& Length) const;
  // With ikMask and the controller's own classic mask, a year field of Text that holds fewer digits
  // than the format's year.
  bool HasShortYear(const std::string& Text) const;

  // --- Overrides ---
  void Assign(TPersistent* Source) override;
  // The input kind's mask is applied (unless changes are locked), then the change is reported.
  void Changed() override;
  TkxCustomEditPropertiesValuesClass GetValuesFlagsClass() const override;
  Byte GetFormatSourceOptions() const override { return 3; }
  TClass GetEditClass() const override;
  bool AcceptsEditValue(const Variant& Value, bool AEditFocused) const override;
  void PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const override;
  void ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error, TkxCustomEdit* AEdit) override;
  bool HasExternalDisplayText(bool AEditFocused) const override { return IsDisplayFormatFromProvider(AEditFocused); }
  bool IsEditValueNumeric() const override { return true; }
  // Both bounds set: only when MaxDate > MinDate; else the one that is not 0.
  bool IsValueBoundDefined(Integer ABound) const override;
  bool CheckEditValue(std::string& Value, bool AEditFocused) const override;
  TkxMaskEditModeClass GetModeClass(TkxEditMaskKind Kind) const override;
  bool IsEditValueMaskText() const override { return false; }
  bool PostsValueAfterClose() const override { return true; }
  TkxCustomEditPopupWindowClass GetPopupWindowClass() const override;
  bool PopupCanAdjustToWorkArea() const override { return false; }

 private:
  // The mask of the input kind, set inside an update that reports nothing again.
  void ApplyInputKind();

  bool arrowsForYear_ = true;
  TDateButtons dateButtons_;
  TDateOnError dateOnError_ = deNoChange;
  TkxInputKind inputKind_ = ikRegExpr;
  TkxCalendarKind kind_ = ckDate;
  bool saveTime_ = true;
  bool showTime_ = true;
  bool weekNumbers_ = false;
  bool yearsInMonthList_ = true;
  bool applyingInputKind_ = false;
};

class TkxDateEditProperties : public TkxCustomDateEditProperties {
  PR_CLASS(TkxDateEditProperties, TkxCustomDateEditProperties)

 public:
  using TkxCustomDateEditProperties::TkxCustomDateEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxDateEditProperties(AOwner); }
};

// The classic mode of a date mask: the properties answer each position's blank character.
class TkxDateEditMaskStandardMode : public TkxMaskEditStandardMode {
 public:
  using TkxMaskEditStandardMode::TkxMaskEditStandardMode;
  static TkxMaskEditCustomMode* Create(TkxCustomMaskEdit* AEdit, TkxCustomMaskEditProperties* AProperties) {
    return new TkxDateEditMaskStandardMode(AEdit, AProperties);
  }
  char GetBlankChar(Integer Position) override;
  // A typed date separator inside a day, month or year field finishes it (FinishDateField).
  bool PressChar(char& Key) override;

 private:
  // The digits typed before the caret in its day, month or year field move to the field's end (a
  // day or month takes leading zeros, a year blanks after them, which validation refuses) and the
  // caret goes to the next field; a separator at a field's start does nothing.  False outside such
  // a field.
  bool FinishDateField();
};

// The calendar in a date edit's popup.
class TkxPopupCalendar : public TkxCustomCalendar {
  PR_CLASS(TkxPopupCalendar, TkxCustomCalendar)

 public:
  explicit TkxPopupCalendar(TComponent* AOwner) : TkxCustomCalendar(AOwner) {}

  TkxCustomDateEdit* Edit() const { return edit_; }
  void SetEdit(TkxCustomDateEdit* Value) { edit_ = Value; }
  // (Sender, closing reason): the date edit closes its popup with the reason.
  Event<void(TObject* Sender, Byte AReason)> OnHidePopup;

  // Tracks only while the editor's popup is visible.
  void UpdateHotTrackRegion() override;
  void RequestHide(TObject* Sender, Byte AReason) override;

 protected:
  // After the calendar's keys: Tab (date mode) posts with PostPopupValueOnTab and goes to the
  // editor; Enter accepts (4); Escape cancels (3) or closes a month-only list; Alt+Up, Alt+Down and
  // F4 toggle (2).
  void KeyDown(Word& Key, TShiftState Shift) override;
  // Dragging outside the client area puts the selection back to the editor's date.
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;

 private:
  friend class TkxDateEditPopupWindow;
  TkxCustomDateEdit* edit_ = nullptr;
};

// The popup window: keys that close the popup go to the calendar from any control in it.
class TkxDateEditPopupWindow : public TkxPopupEditPopupWindow {
  PR_CLASS(TkxDateEditPopupWindow, TkxPopupEditPopupWindow)

 public:
  explicit TkxDateEditPopupWindow(TkxCustomDropDownEdit* AEdit) : TkxPopupEditPopupWindow(AEdit) {}
  static TkxCustomEditPopupWindow* Create(TkxCustomDropDownEdit* AEdit) { return new TkxDateEditPopupWindow(AEdit); }

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;

 private:
  // Escape on a button or an unmodified time editor, Alt+Up, Alt+Down, F4 without Alt.
  bool IsCalendarKey(Word Key, TShiftState Shift);
};

class TkxCustomDateEdit : public TkxCustomPopupEdit {
  PR_CLASS(TkxCustomDateEdit, TkxCustomPopupEdit)

 public:
  explicit TkxCustomDateEdit(TComponent* AOwner) : TkxCustomDateEdit(AOwner, false) {}
  TkxCustomDateEdit(TComponent* AOwner, bool AIsInplace)
      : TkxCustomDateEdit(AOwner, AIsInplace, &TkxCustomDateEditProperties::Create) {}

  TkxCustomDateEditProperties* ActiveProperties() const {
    return static_cast<TkxCustomDateEditProperties*>(GetActiveProperties());
  }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCustomDateEditProperties::Create; }

  // The null date for Null; a number or date as it is; a text through DisplayToEditValue.
  TDateTime GetDate();
  // The null date makes the value Null; in date mode a date without time keeps the saved time
  // (SaveTime).  NaN and days outside 0001-01-01 .. 9999-12-31 raise EConvertError naming the
  // value, and change nothing.
  void SetDate(TDateTime Value);
  TkxPopupCalendar* Calendar() const { return calendar_; }
  // The time of day the editor keeps for SaveTime.
  TDateTime SavedTime() const { return savedTime_; }
  // The date the popup opened on.
  TDateTime DateAtPopup() const { return dateAtPopup_; }

  // The edit value of a text (editing).
  Variant TextToEditValue();

  // --- Overrides ---
  Variant DisplayToEditValue() override { return TextToEditValue(); }
  Variant GetValueToValidate() override { return TextToEditValue(); }
  void DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool AEditFocused) override;
  void ClearValue() override { SetDate(NullDate); }
  // Into the classic mask of a focused editor a pasted text (less the blanks around it) is typed,
  // character by character, so a date separator in it finishes its field as a typed one does;
  // otherwise the masked editor's paste.  It is typed whole or not at all: a character typing
  // refuses (no position takes it, none is left) puts the text, selection and modified state back,
  // beeps, and no change is reported.
  void PasteFromClipboard() override;
  bool CanEnterChar(char& Key, Integer Position) override;
  void HandlePopupClosed(TObject* Sender) override;
  void HandlePopupShown(TObject* Sender) override;
  TWinControl* GetPopupFocusControl() override { return calendar_; }
  // The calendar is the editor's own: it lives in the popup window and is never adopted.
  bool CanShowPopup() override;
  TSize GetPopupContentSize() override;
  void PlacePopupContent(const TRect& R) override;
  void AdoptPopupControl() override {}
  void RestorePopupControl() override {}

 protected:
  TkxCustomDateEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass);

  void InternalSetEditValue(const Variant& Value) override;
  void InternalSetDisplayValue(const Variant& Value) override;
  // After every change of the settings, while bounds are defined, a designed or unmodified editor's
  // date is clamped into them (ApplyEditingFormat).
  void CheckEditingFormat() override;
  void ApplyEditingFormat() override;
  std::string InternalGetEditingText() override { return ReadDisplayText(); }
  bool InternalSetEditingText(const std::string& Text) override { return TrySetDisplayText(Text); }
  void RequestPopup() override;
  void ConfigurePopupWindow() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  virtual void CreateCalendar();
  virtual TkxPopupCalendar* MakeCalendar() { return new TkxPopupCalendar(this); }

 private:
  friend class TkxCustomDateEditProperties;
  friend class TkxPopupCalendar;
  // The calendar's choice into the editor (OnDateChosen).
  void ApplyCalendarDate(TObject* Sender);
  // Text typed into the classic mask key by key, control characters left out; false at the first
  // key typing refuses (a date separator never is: typed at a field's start it does nothing).
  bool TypePastedText(TkxDateEditMaskStandardMode& Mode, const std::string& Text);

  TkxPopupCalendar* calendar_ = nullptr;
  TDateTime dateAtPopup_ = NullDate;
  TDateTime savedTime_ = 0;
};

class TkxDateEdit : public TkxCustomDateEdit {
  PR_CLASS(TkxDateEdit, TkxCustomDateEdit)

 public:
  explicit TkxDateEdit(TComponent* AOwner) : TkxCustomDateEdit(AOwner, false, &TkxDateEditProperties::Create) {}

  TkxDateEditProperties* Properties() const { return static_cast<TkxDateEditProperties*>(TkxCustomEdit::Properties()); }
  void SetProperties(TkxDateEditProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxDateEditProperties::Create; }
  // The published Date.
  TDateTime Date() const { return const_cast<TkxDateEdit*>(this)->GetDate(); }
};

class TkxFilterDateEditHelper : public TkxFilterDropDownEditHelper {
  PR_CLASS(TkxFilterDateEditHelper, TkxFilterDropDownEditHelper)

 public:
  TClass GetFilterEditorClass() const override;
  TkxFilterOperators GetSupportedFilterOperators(TkxCustomEditProperties* AProperties,
                                                 TkxValueTypeClass AValueTypeClass, bool AExtended) const override;
  // The masked editor's step, then DateButtons [btnClear, btnToday], DateOnError deNull, InputKind
  // ikRegExpr and SaveTime.
  void InitializeProperties(TkxCustomEditProperties* AProperties, TkxCustomEditProperties* AEditProperties,
                            bool AHasButtons) const override;
};

extern const Unit kxCalendarUnit;
