// TrpDrawText: a text, a memo or a rotated text on a page.
//
// Alignment (left, right, centre) is kept in step with TextAlignment: full justification shows as
// left.  A memo leaves Text empty and carries its lines in WrappedText with TabStopPositions and
// Leading (thousandths of a millimetre).  The save fields order the text export: SaveOrderKey is
// BandSaveNo and ComponentSaveNo, each formatted "%8d".  A rotated text (Angle not 0) streams its
// origin as "RotatedOriginLeft" and "RotatedOriginTop"; an old stream's "Alignment" identifier is
// read and never written.
//
// A number its box cannot show whole is never shown in part: its text is the fill mark ('#' as
// wide as the box holds, kNumberFillMark) in the number's place, beside the words the box holds
// ("Net ######"), and HiddenNumber keeps the whole text for the outputs that write whole values
// (the comma, tab and custom text files); streamed as "HiddenNumber" when set.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphics/colors.h"
#include "platform/ui/controls/control_types.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/utilities/rp_number_cuts.h"

class TFont;
class TStrings;
class TStringList;
class TrpFont;

// Marks the last wrapped line of each paragraph of fully justified text (the layout's
// TrpTextMarkups::EndOfParagraph): the devices justify by it, and no output shows it.
inline constexpr std::string_view kEndOfParagraphMark = "$\xB6";

// The character the fill mark of a hidden number repeats.
inline constexpr char kNumberFillMark = '#';
// The fill mark Count characters long (none for a Count below one).
inline std::string NumberFillMarkOf(Integer Count) {
  return std::string(static_cast<std::size_t>(Count > 0 ? Count : 0), kNumberFillMark);
}
// A box's fill (report/core/utilities/rp_number_cuts.h) as the text it shows: "Net ######".
inline std::string NumberFillText(const TrpNumberFill& Fill) {
  return Fill.before + NumberFillMarkOf(Fill.marks) + Fill.after;
}

class TrpDrawText : public TrpDrawCommand {
  PR_CLASS(TrpDrawText, TrpDrawCommand)

 public:
  explicit TrpDrawText(TComponent* AOwner);
  ~TrpDrawText() override;
  void Assign(TPersistent* Source) override;
  // The base's, then alignment, colour, font (name, size, style), texts, memo and wrapping
  // settings and SaveLength; Angle and the other save fields are not compared.
  bool IsEqual(const TrpDrawCommand* Other) const override;

  Integer Angle() const { return angle_; }
  void SetAngle(Integer Value) { angle_ = Value; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool Value) { autoSize_ = Value; }
  TColor Color() const { return color_; }
  void SetColor(TColor Value) { color_ = Value; }
  TrpFont* Font() const { return font_.get(); }
  void SetFont(TFont* Value);   // copies
  bool ForceJustifyLastLine() const { return forceJustifyLastLine_; }
  void SetForceJustifyLastLine(bool Value) { forceJustifyLastLine_ = Value; }
  bool IsMemo() const { return isMemo_; }
  void SetIsMemo(bool Value) { isMemo_ = Value; }
  Integer Leading() const { return leading_; }
  void SetLeading(Integer Value) { leading_ = Value; }
  TStrings* TabStopPositions() const;
  void SetTabStopPositions(TStrings* Value);   // copies
  const std::string& Text() const { return text_; }
  void SetText(const std::string& Value) { text_ = Value; }
  TrpTextAlignment TextAlignment() const { return textAlignment_; }
  void SetTextAlignment(TrpTextAlignment Value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment Value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool Value) { transparent_ = Value; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool Value) { wordWrap_ = Value; }
  TStrings* WrappedText() const;
  void SetWrappedText(TStrings* Value);   // copies
  // The lines the command shows: its wrapped lines without the end-of-paragraph mark, else its
  // text as one line.
  std::vector<std::string> ShownLines() const;
  // The text the fill mark stands in (the number, or the text with words holding it); empty when
  // the text shows.
  const std::string& HiddenNumber() const override { return hiddenNumber_; }
  void SetHiddenNumber(const std::string& Value) { hiddenNumber_ = Value; }
  bool BandSave() const { return bandSave_; }
  void SetBandSave(bool Value) { bandSave_ = Value; }
  Integer BandSaveNo() const { return bandSaveNo_; }
  void SetBandSaveNo(Integer Value) { bandSaveNo_ = Value; }
  bool ComponentSave() const { return componentSave_; }
  void SetComponentSave(bool Value) { componentSave_ = Value; }
  Integer ComponentSaveNo() const { return componentSaveNo_; }
  void SetComponentSaveNo(Integer Value) { componentSaveNo_ = Value; }
  Integer SaveLength() const { return saveLength_; }
  void SetSaveLength(Integer Value) { saveLength_ = Value; }
  std::string SaveOrderKey() const;

  // What the screen device drew last, for text search to place its marks: the font height (the
  // canvas's, pixels at the zoom), the line height and the text's width (thousandths of a mm).
  Integer DrawnFontHeight() const { return drawnFontHeight_; }
  void SetDrawnFontHeight(Integer Value) { drawnFontHeight_ = Value; }
  Integer DrawnLineHeight() const { return drawnLineHeight_; }
  void SetDrawnLineHeight(Integer Value) { drawnLineHeight_ = Value; }
  Integer DrawnWidth() const { return drawnWidth_; }
  void SetDrawnWidth(Integer Value) { drawnWidth_ = Value; }

  Integer RotatedOriginLeft() const { return rotatedOriginLeft_; }
  void SetRotatedOriginLeft(Integer Value) { rotatedOriginLeft_ = Value; }
  Integer RotatedOriginTop() const { return rotatedOriginTop_; }
  void SetRotatedOriginTop(Integer Value) { rotatedOriginTop_ = Value; }
  // The text component that made the command (its display format is read through it).
  TComponent* TextComponent() const { return textComponent_; }
  void SetTextComponent(TComponent* Value) { textComponent_ = Value; }

 protected:
  void DefineProperties(TFiler* Filer) override;

 private:
  Integer angle_ = 0;
  bool autoSize_ = false;
  TColor color_ = 0xFFFFFF;
  std::unique_ptr<TrpFont> font_;
  bool forceJustifyLastLine_ = false;
  bool isMemo_ = false;
  Integer leading_ = 0;
  std::unique_ptr<TStringList> tabStopPositions_;
  std::string text_;
  TrpTextAlignment textAlignment_ = taLeftJustified;
  TAlignment alignment_ = taLeftJustify;
  bool transparent_ = false;
  bool wordWrap_ = false;
  std::unique_ptr<TStringList> wrappedText_;
  std::string hiddenNumber_;
  bool bandSave_ = false;
  Integer bandSaveNo_ = 0;
  bool componentSave_ = false;
  Integer componentSaveNo_ = 0;
  Integer saveLength_ = 0;
  Integer drawnFontHeight_ = 0;
  Integer drawnLineHeight_ = 0;
  Integer drawnWidth_ = 0;
  Integer rotatedOriginLeft_ = 0;
  Integer rotatedOriginTop_ = 0;
  TComponent* textComponent_ = nullptr;
};
