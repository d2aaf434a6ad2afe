// TrpCustomComponent: the base of the report's fixed-size printable components; TrpCustomText adds
// one text with font, alignment, optional word wrap, rotation and the text-export settings;
// TrpLabel is the static text.
//
// Generation: the band engine calls Generate once per band generation; the component computes its
// print rectangle on the current page (from its band, or its region, in thousandths of a
// millimetre from the page's top-left corner) and the space it uses, and Print makes a TrpDrawText
// that PropertiesToDrawCommand fills.  Per page the one-byte record DrawComponent is cached.
//
// A text with an angle (0 to 359 degrees, counter-clockwise) never wraps; its box and the start
// point of its text (RotatedOriginLeft, RotatedOriginTop) follow the turned text (rp_rotated_text.h).
// While printing, an auto-sized turned text's print rectangle is the box the devices draw it in,
// never above its box's top, between the page's margins and, in a band that cannot grow, never
// below the page's bottom.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/classes/components/event.h"
#include "platform/core/variant/variant.h"
#include "report/core/bands/rp_component.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/types/rp_types.h"

class TStringList;
class TrpBorder;
class TrpMeasuringCanvas;

using TrpGetTextEvent = Event<void(TObject* Sender, std::string& Text)>;
using TrpFormatEvent = Event<void(TObject* Sender, const std::string& DisplayFormat, TrpDataType DataType,
                                  const Variant& Value, std::string& Text)>;

// The scripting event a text's OnGetText travels as (parameter "Text", by reference).
inline constexpr Integer kEventGetText = 53;

class TrpCustomComponent : public TrpComponent {
  PR_CLASS(TrpCustomComponent, TrpComponent)

 public:
  explicit TrpCustomComponent(TComponent* AOwner);

  // The print rectangle and SpaceUsed on the current page; OutOfSpace when a dynamic parent has
  // no room for it.
  virtual void CalcPrintRect();
  virtual void CalcSpaceUsed() {}

  void Generate() override;
  void SaveToCache(Integer Page) override;
  void RestoreFromCache(Integer Page) override;

 protected:
  // Reads the legacy "ShiftWithBand" and "StretchWithBand" (never written).
  void DefineProperties(TFiler* Filer) override;
};

class TrpCustomText : public TrpCustomComponent, public IrpTextComponent {
  PR_CLASS(TrpCustomText, TrpCustomComponent)

 public:
  explicit TrpCustomText(TComponent* AOwner);
  ~TrpCustomText() override;

  // The raw text: the caption here, a field's value in the data-bound text.
  virtual std::string GetTextValue() const { return Caption(); }
  virtual void SetDisplayFormat(const std::string& Value);

  Integer Angle() const { return angle_; }
  // -359..-1 stored as Value + 360, 0..359 as given, others ignored (the box is re-sized anyway); a
  // non-zero Value turns WordWrap off.
  void SetAngle(Integer Value);
  bool CharWrap() const { return charWrap_; }
  void SetCharWrap(bool Value);
  const std::string& DisplayFormat() const { return displayFormat_; }
  Integer RotatedOriginLeft() const { return rotatedOriginLeft_; }
  Integer RotatedOriginTop() const { return rotatedOriginTop_; }
  bool Save() const override { return save_; }
  void SetSave(bool Value);
  // The index in the band's save list, -1 without band.
  Integer GetSaveOrder() const;
  void SetSaveOrder(Integer Value);
  // The order read from a stream, which the band rebuilds its save list from.
  Integer SaveOrder() const override { return pendingSaveOrder_; }
  Integer GetStoredSaveOrder() const { return pendingSaveOrder_; }
  Integer SaveLength() const { return saveLength_; }
  void SetSaveLength(Integer Value);
  // The save handler an old stream named on the text (read, never written).
  const std::string& OnSaveName() const { return onSaveName_; }
  // The lines of the last word wrap, nil before the first.
  TStringList* WrappedLines() const { return wrappedLines_.get(); }
  // Moves the text to Index in its band's save list (only with Save; bit 15 set means 0, beyond the
  // list means its end).
  void MoveSave(Integer Index);
  // The box for a measured text W x H (thousandths of a millimetre): as bounds Left, Top, Width,
  // Height.
  TrpBounds AdjustBounds(Integer W, Integer H);

  TrpGetTextEvent OnGetText;
  TrpFormatEvent OnFormat;

  // IrpTextComponent.
  void SetSaveOrderPosition(Integer Index) override { MoveSave(Index); }
  void AddGroup(TComponent* Group) override;
  void RemoveGroup(TComponent* Group) override;

  std::string GetText() const override;
  std::string GetDescription() override;
  void Init() override;
  void TruncateCache(Integer Page) override;
  void CalcSpaceUsed() override;
  void DoAutoSize() override;
  void BoundsChange() override;
  void SetCaption(const std::string& Value) override;
  void SetTextAlignment(TrpTextAlignment Value) override;
  void SetWordWrap(bool Value) override;
  void SetName(const std::string& NewName) override;
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override;
  // A stream older than 3100 that named a save handler on the text hands it to the report, which
  // makes it its text-save handler.
  void ConvertVersion(Integer Version) override;

 protected:
  void DefineProperties(TFiler* Filer) override;
  void StoreDisplayFormat(const std::string& Value) { displayFormat_ = Value; }

 private:
  void AutoSizeUpright();
  void AutoSizeRotated();
  // An auto-sized word-wrapped text's lines in Bounds down to the page's end.  In a band that grows,
  // a text the page ends inside moves on to the next page (OutOfSpace, nothing placed) or, on a
  // page where nothing printed yet, places the lines that fit and goes on there (OutOfSpace with
  // SpaceUsed): false then, with SpaceUsed set.  True when the text ends on this page.
  bool WrapToPageEnd(const std::string& Text, TRect Bounds, Integer LineHeight);
  // An auto-sized turned text's print rectangle made the box it prints in, and the room it takes.
  void FitTurnedBox(const std::string& Text);
  // That box moved onto the page: between its left and right margins, and above its bottom where
  // its band cannot grow.
  TRect TurnedBoxOnPage(const TRect& Box) const;
  // An auto-sized upright text's print rectangle made as wide as what it prints.
  void FitPrintWidth(TrpMeasuringCanvas& Measuring, const std::string& Text);
  // A fixed box's Text whose number the box cuts (its one line clipped inside a number, or its
  // wrapped lines, which hold Text up to Resume, ending in or right before one) prints the fill mark
  // in the number's place (rp_number_fill.h), and the report is told.
  void HideNumberItsBoxCuts(TrpMeasuringCanvas& Measuring, const std::string& Text, int Resume);
  // The same for a turned text's one line in a fixed box: the run its angle takes through the box.
  void HideTurnedNumberItsBoxCuts(const std::string& Text);

  Integer angle_ = 0;
  std::vector<TComponent*> groups_;
  bool charWrap_ = false;
  std::string displayFormat_;
  Integer rotatedOriginLeft_ = 0;
  Integer rotatedOriginTop_ = 0;
  Integer pendingSaveOrder_ = -1;
  bool save_ = false;
  Integer saveLength_ = 0;
  std::string onSaveName_;
  std::unique_ptr<TStringList> wrappedLines_;
  // Where an auto-sized wrapped text goes on after a page ended inside it (a byte of its text; 0:
  // from its start), and where it went on in each column of each page (by absolute page number and
  // column) it did, so that a page made again starts it at the same place.  Columns of one page
  // are kept apart: keyed by the page alone, the second column began the text where the first had.
  Integer resume_ = 0;
  std::map<std::pair<Integer, Integer>, Integer> resumeByColumn_;
  // The text the fill mark stands in on this page (empty when the text shows), and what its one line
  // shows instead.
  std::string hiddenNumber_;
  std::string fillMark_;
  // The border's sides at the last adjustment of the bounds.
  TrpBorderPositions adjustedBorderPositions_;
};

class TrpLabel : public TrpCustomText {
  PR_CLASS(TrpLabel, TrpCustomText)

 public:
  explicit TrpLabel(TComponent* AOwner);
  std::string GetDefaultPropHint() override;
  // A caption equal to the old user name follows the new one.
  void SetUserName(const std::string& Value) override;
};
