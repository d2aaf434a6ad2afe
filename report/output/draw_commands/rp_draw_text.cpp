/*
 * Holds a text command's content, font, layout flags and save-order numbers, and moves them
 * through properties, stream entries, copying and comparing. The font and the two string lists are
 * created once and owned here, and setters copy into them. Two alignment fields describe the same
 * thing at different detail, and their setters keep them in step. Devices can take the lines to
 * show from ShownLines, which prefers the wrapped lines over the raw text.
 */
#include "report/output/draw_commands/rp_draw_text.h"

#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/lists/string_list.h"
#include "platform/classes/filers/writer.h"
#include "platform/core/strings/format.h"
#include "report/core/printables/rp_font.h"
#include "report/core/types/rp_reader_utils.h"

PR_PUBLISH(TrpDrawText) {
  p.Property("Angle", &TrpDrawText::Angle, &TrpDrawText::SetAngle);
  p.Property("AutoSize", &TrpDrawText::AutoSize, &TrpDrawText::SetAutoSize).Default(false);
  p.Property("Color", &TrpDrawText::Color, &TrpDrawText::SetColor).Type(ColorTypeInfo()).Default(0xFFFFFF);
  p.Property("Font", &TrpDrawText::Font, &TrpDrawText::SetFont);
  p.Property("ForceJustifyLastLine", &TrpDrawText::ForceJustifyLastLine, &TrpDrawText::SetForceJustifyLastLine)
      .Default(false);
  p.Property("IsMemo", &TrpDrawText::IsMemo, &TrpDrawText::SetIsMemo).Default(false);
  p.Property("Leading", &TrpDrawText::Leading, &TrpDrawText::SetLeading).Default(0);
  p.Property("TabStopPositions", &TrpDrawText::TabStopPositions, &TrpDrawText::SetTabStopPositions);
  p.Property("Text", &TrpDrawText::Text, &TrpDrawText::SetText);
  p.Property("TextAlignment", &TrpDrawText::TextAlignment, &TrpDrawText::SetTextAlignment).Default(taLeftJustified);
  p.Property("Transparent", &TrpDrawText::Transparent, &TrpDrawText::SetTransparent).Default(false);
  p.Property("WordWrap", &TrpDrawText::WordWrap, &TrpDrawText::SetWordWrap).Default(false);
  p.Property("WrappedText", &TrpDrawText::WrappedText, &TrpDrawText::SetWrappedText);
  p.Property("BandSave", &TrpDrawText::BandSave, &TrpDrawText::SetBandSave).Default(false);
  p.Property("BandSaveNo", &TrpDrawText::BandSaveNo, &TrpDrawText::SetBandSaveNo).Default(0);
  p.Property("ComponentSave", &TrpDrawText::ComponentSave, &TrpDrawText::SetComponentSave).Default(false);
  p.Property("ComponentSaveNo", &TrpDrawText::ComponentSaveNo, &TrpDrawText::SetComponentSaveNo).Default(0);
  p.Property("SaveLength", &TrpDrawText::SaveLength, &TrpDrawText::SetSaveLength).Default(0);
}

TrpDrawText::TrpDrawText(TComponent* AOwner)
    : TrpDrawCommand(AOwner),
      font_(std::make_unique<TrpFont>()),
      tabStopPositions_(std::make_unique<TStringList>()),
      wrappedText_(std::make_unique<TStringList>()) {}

TrpDrawText::~TrpDrawText() = default;

void TrpDrawText::SetFont(TFont* Value) {
  // Copies the font's values into the command's own font, so later changes to Value don't reach
  // it; null is ignored.
  if (Value != nullptr) font_->Assign(Value);
}

TStrings* TrpDrawText::TabStopPositions() const { return tabStopPositions_.get(); }

void TrpDrawText::SetTabStopPositions(TStrings* Value) {
  if (Value != nullptr) tabStopPositions_->Assign(Value);
}

TStrings* TrpDrawText::WrappedText() const { return wrappedText_.get(); }

void TrpDrawText::SetWrappedText(TStrings* Value) {
  if (Value != nullptr) wrappedText_->Assign(Value);
}

std::vector<std::string> TrpDrawText::ShownLines() const {
  // With nothing wrapped, the whole text is the single line, even when it is empty, so the result
  // has at least one entry.
  if (wrappedText_->Count() == 0) return {text_};
  std::vector<std::string> lines;
  for (Integer i = 0; i < wrappedText_->Count(); ++i) {
    std::string line = wrappedText_->Strings(i);
    // Each search starts again from the front after a removal, so the loop ends only when no mark
    // is left anywhere in the line. The stored wrapped text keeps its marks, as only the copy is
    // changed.
    for (std::size_t at; (at = line.find(kEndOfParagraphMark)) != std::string::npos;)
      line.erase(at, kEndOfParagraphMark.size());
    lines.push_back(std::move(line));
  }
  return lines;
}

void TrpDrawText::SetAlignment(TAlignment Value) {
  // An unchanged value returns early and leaves textAlignment_ alone. If that holds a kind which
  // alignment_ can only express as left, setting taLeftJustify here doesn't replace it.
  if (Value == alignment_) return;
  alignment_ = Value;
  // The cast relies on both enumerations giving left, right and centre the same numbers, so
  // neither can be reordered alone.
  textAlignment_ = static_cast<TrpTextAlignment>(static_cast<int>(Value));
}

void TrpDrawText::SetTextAlignment(TrpTextAlignment Value) {
  if (Value == textAlignment_) return;
  textAlignment_ = Value;
  // Any kind other than right or centred falls back to left, since alignment_ has no closer value.
  alignment_ = Value == taRightJustified ? taRightJustify : Value == taCentered ? taCenter : taLeftJustify;
}

// Each number is padded with blanks to eight places, so comparing keys as strings follows the
// numbers: 9 sorts before 10 because a blank sorts before a digit. The band number decides first,
// then the component number. This holds for non-negative numbers of up to eight digits.
std::string TrpDrawText::SaveOrderKey() const { return Format("%8d%8d", {bandSaveNo_, componentSaveNo_}); }

void TrpDrawText::Assign(TPersistent* Source) {
  TrpDrawCommand::Assign(Source);
  const auto* other = dynamic_cast<const TrpDrawText*>(Source);
  if (other == nullptr || other == this) return;
  // Both alignment fields are copied directly; going through SetAlignment could lose a finer text
  // alignment.
  alignment_ = other->alignment_;
  angle_ = other->angle_;
  autoSize_ = other->autoSize_;
  color_ = other->color_;
  // The font and the lists are copied by content, so each command goes on owning its own.
  font_->Assign(other->font_.get());
  forceJustifyLastLine_ = other->forceJustifyLastLine_;
  isMemo_ = other->isMemo_;
  leading_ = other->leading_;
  tabStopPositions_->Assign(other->tabStopPositions_.get());
  text_ = other->text_;
  textAlignment_ = other->textAlignment_;
  transparent_ = other->transparent_;
  wordWrap_ = other->wordWrap_;
  wrappedText_->Assign(other->wrappedText_.get());
  hiddenNumber_ = other->hiddenNumber_;
  bandSave_ = other->bandSave_;
  bandSaveNo_ = other->bandSaveNo_;
  componentSave_ = other->componentSave_;
  componentSaveNo_ = other->componentSaveNo_;
  saveLength_ = other->saveLength_;
  rotatedOriginLeft_ = other->rotatedOriginLeft_;
  rotatedOriginTop_ = other->rotatedOriginTop_;
  textComponent_ = other->textComponent_;
  drawnFontHeight_ = other->drawnFontHeight_;
  drawnLineHeight_ = other->drawnLineHeight_;
  drawnWidth_ = other->drawnWidth_;
}

// Compares the base first, then the text, its wrapping and its look. The lists are compared
// through their joined text. The band and component save numbers and the drawn measurements take
// no part, so commands that differ only there still count as equal.
bool TrpDrawText::IsEqual(const TrpDrawCommand* Other) const {
  if (!TrpDrawCommand::IsEqual(Other)) return false;
  const auto* other = dynamic_cast<const TrpDrawText*>(Other);
  return other != nullptr && alignment_ == other->alignment_ && textAlignment_ == other->textAlignment_ &&
         forceJustifyLastLine_ == other->forceJustifyLastLine_ && autoSize_ == other->autoSize_ &&
         color_ == other->color_ && font_->Name() == other->font_->Name() && font_->Size() == other->font_->Size() &&
         font_->Style() == other->font_->Style() && isMemo_ == other->isMemo_ && leading_ == other->leading_ &&
         saveLength_ == other->saveLength_ && text_ == other->text_ && transparent_ == other->transparent_ &&
         tabStopPositions_->Text() == other->tabStopPositions_->Text() && wordWrap_ == other->wordWrap_ &&
         wrappedText_->Text() == other->wrappedText_->Text() && hiddenNumber_ == other->hiddenNumber_;
}

// Adds the stream entries that aren't published properties, after the base's own.
void TrpDrawText::DefineProperties(TFiler* Filer) {
  TrpDrawCommand::DefineProperties(Filer);
  Filer->DefineProperty(
      "Alignment",
      [this](TReader* r) {
        const Integer alignment = TrpHReaderUtils::ReadAlignmentIdent(r);
        // A negative answer leaves the alignment as it was. Otherwise SetAlignment also brings
        // textAlignment_ into line. The entry has no writer and its flag is false, so it is read
        // but not written.
        if (alignment >= 0) SetAlignment(static_cast<TAlignment>(alignment));
      },
      nullptr, false);
  // The flag is worked out when the entries are defined: on writing, the two origin entries go out
  // only for text whose angle isn't 0.
  const bool rotated = angle_ != 0;
  Filer->DefineProperty(
      "RotatedOriginLeft", [this](TReader* r) { rotatedOriginLeft_ = r->ReadInteger(); },
      [this](TWriter* w) { w->WriteInteger(rotatedOriginLeft_); }, rotated);
  Filer->DefineProperty(
      "RotatedOriginTop", [this](TReader* r) { rotatedOriginTop_ = r->ReadInteger(); },
      [this](TWriter* w) { w->WriteInteger(rotatedOriginTop_); }, rotated);
  // Written only when there is a number to keep, so an empty one adds nothing to the stream.
  Filer->DefineProperty(
      "HiddenNumber", [this](TReader* r) { hiddenNumber_ = r->ReadString(); },
      [this](TWriter* w) { w->WriteString(hiddenNumber_); }, !hiddenNumber_.empty());
}
