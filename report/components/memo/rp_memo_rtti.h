// The scripting descriptions of the memos and the start-up unit that registers them.
//
// TscTrpCustomMemoRTTI: CharWrap, Color, Leading (in Units), Lines, TabStopPositions (read-write),
// MemoStream, mmLeading, PrintLines, spLeading (read-only), and Text in its list of names.
// TscTrpDBMemoRTTI adds AutoDisplay (read-write) and the event OnGetMemo (event 86, the parameter
// "Lines").  Every other name goes to the stretchable's description.
#pragma once

#include <memory>

#include "platform/core/runtime/units.h"
#include "report/core/bands/rp_printable_rtti.h"

class TscTrpCustomMemoRTTI : public TscTrpStretchableRTTI {
  SC_DESCRIPTION(TscTrpCustomMemoRTTI, TscTrpStretchableRTTI)

  TClass RefClass() const override;
  void GetPropList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

class TscTrpDBMemoRTTI : public TscTrpCustomMemoRTTI {
  SC_DESCRIPTION(TscTrpDBMemoRTTI, TscTrpCustomMemoRTTI)

  TClass RefClass() const override;
  void GetEventList(TClass Class, TStrings* Names) const override;
  bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const override;
  std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const override;
  bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const override;
  bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const override;
};

// Registers the memo and the data memo for streaming, as report components (palette pages
// "Standard Components" and "Data Components", position 1) and their descriptions; all go at exit.
extern const Unit rpMemoUnit;
