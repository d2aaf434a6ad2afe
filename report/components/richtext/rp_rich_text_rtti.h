// The scripting descriptions of the rich text components and the start-up unit registering them.
//
// TscTrpCustomRichTextRTTI: the property "PlainText" and the methods FindText, LoadFromFile,
// LoadFromRTFStream, SaveToFile and SaveToRTFStream join the names; OnGetRichText (event 53, the
// by-reference string "Text") and OnMailMerge (event 142); StartCharPos, EndCharPos (integers) and
// PlainText (string) read-only; RichText, SelText (strings), SelStart, SelLength (integers)
// read-write; RichTextStream, RichTextStrings, Paragraph and SelAttributes objects, read-only.
// TscTrpDBRichTextRTTI adds AutoDisplay (Boolean).  Every other name goes to the parent.
#pragma once

#include <memory>
#include <span>

#include "platform/core/runtime/units.h"
#include "report/core/bands/rp_printable_rtti.h"

class TscTrpCustomRichTextRTTI : public TscTrpStretchableRTTI {
  SC_DESCRIPTION(TscTrpCustomRichTextRTTI, TscTrpStretchableRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

class TscTrpDBRichTextRTTI : public TscTrpCustomRichTextRTTI {
  SC_DESCRIPTION(TscTrpDBRichTextRTTI, TscTrpCustomRichTextRTTI)

  TClass RefClass() const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

// The two components for streaming and on the designer's palette ("Standard Components" 2, "Data
// Components" 2) and their descriptions; all undone at exit.
extern const Unit rpRichTextUnit;

// The rich text library's units in their start-up order: the draw command's, then the components'.
std::span<const Unit> RichTextUnits();
