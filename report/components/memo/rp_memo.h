// TrpCustomMemo: a multi-line text always word-wrapped to its width, with tab stops, leading, full
// justification and character wrapping.  A stretching memo in a parent that can grow takes the
// room its lines need; when the page is full it overflows and its band continues it on the next
// page from the character where it stopped (Position, kept per page in the cache record).
// TrpMemo holds its text in Lines; TrpDBMemo takes it from a data field or an OnGetMemo handler
// and can suppress a value that repeats.
//
// Lengths are thousandths of a millimetre: Leading, the tab stops (one integer a string) and the
// print rectangle.  The text is code page 874 bytes: Lines, each followed by CR LF, is MemoStream,
// rebuilt only when Lines change, and wrapped in place (a memo of megabytes is never copied once
// per page).
//
// A memo that cannot place one line in the room left on a page keeps its resume position and
// overflows to the next page; one that cannot place a line even on a page that holds nothing else
// fails the run through the report's error routine, as a band that never fits does.
//
// Cache record (16 bytes): 0 DrawComponent, 1 generating shifters, 2 KeptTogether, 4-7 the shifter
// resume index, 8 OverFlow, 9 PartialGeneration (the stretchable's but for 2), 12-15 Position.  TrpDBMemo's 18 bytes add
// 10 AlreadyPrinted, 16 PriorValueSame and 17 ResetOnCompute.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/classes/components/event.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/bands/rp_stretchable.h"

class TMemoryStream;
class TStringList;
class TStrings;

using TrpMemoEvent = Event<void(TObject* Sender, TStrings* aLines)>;

// The scripting event a data memo's OnGetMemo travels as (parameter "Lines").
inline constexpr Integer kEventGetMemo = 86;
inline constexpr Integer kMemoRecordSize = 16;
inline constexpr Integer kDBMemoRecordSize = 18;

class TrpCustomMemo : public TrpStretchable, public IrpMemoComponent {
  PR_CLASS(TrpCustomMemo, TrpStretchable)

 public:
  explicit TrpCustomMemo(TComponent* AOwner);
  ~TrpCustomMemo() override;

  // Virtual operations, in the order of the class's slots.
  // LinesChanged first (a data memo reloads its text), then Lines.
  virtual TStrings* GetLines();
  virtual TMemoryStream* GetMemoStream();
  virtual TStrings* GetPrintLines();
  // MemoStream follows Lines again; the design view is refreshed.
  virtual void LinesChanged();
  virtual void SetLines(TStrings* Value);
  // A zero-terminated copy of MemoStream; nil for an empty text.
  virtual std::unique_ptr<char[]> GetTextBuffer();

  // The text MemoStream holds, valid until Lines next change.
  std::string_view MemoText();
  Integer Position() const { return position_; }
  bool CharWrap() const { return charWrap_; }
  void SetCharWrap(bool Value);
  Integer mmLeading() const { return leading_; }
  // Leading in Units (vertical axis); while reading, Value is thousandths, truncated.
  float GetLeading() const;
  void SetLeading(float Value);
  // Leading in screen pixels, truncated.
  Integer spLeading() const;
  // While loading or writing the stored list (thousandths); otherwise the stops in Units.
  TStrings* GetTabStopPositions();
  // Stored as given; outside reading and loading converted from Units into thousandths.
  void SetTabStopPositions(TStrings* Value);
  TStrings* StoredTabStopPositions() const;

  // IrpMemoComponent.
  TStrings* TabStopPositions() override { return GetTabStopPositions(); }

  std::string GetText() const override;
  void SetText(const std::string& Value) override;
  bool CanFullJustify() const override { return true; }
  void CalcSpaceUsed() override;
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override;
  void FontChanged() override;
  void Init() override;
  void ConvertVersion(Integer Version) override;
  void SaveToCache(Integer Page) override;
  void RestoreFromCache(Integer Page) override;

 protected:
  void DefineProperties(TFiler* Filer) override;
  // Lines without reloading them.
  TStrings* StoredLines() const;
  // The whole text of GetLines, placed or dropped as the parent's height allows.
  void WrapText();
  // Writes the memo's 16 bytes into Record (of at least that size) / takes them from it.
  void FillMemoRecord(Byte* Record) const;
  void TakeMemoRecord(const Byte* Record);

 private:
  // Not one line fitted on a page with nothing else on it: no later page has more room.
  bool OnEmptyPage() const;
  void FailNoLineFits();
  void WrapStretching(std::string_view Text, Integer LineHeightRoom);
  // Text, whose number the box's lines (holding it up to Resume) cut, prints the fill mark in the
  // number's place (report/text/rp_number_fill.h), and the report is told.
  void HideCutNumber(std::string_view Text, int Resume);
  // A box lower than one line prints nothing of Text: the report is told.
  void TellTooLow(std::string_view Text);

  Integer position_ = 0;
  std::unique_ptr<TStringList> tabStopDisplay_;
  bool charWrap_ = false;
  Integer leading_ = 0;
  std::unique_ptr<TStringList> lines_;
  std::unique_ptr<TMemoryStream> memoStream_;
  // MemoStream no longer holds Lines.
  bool memoStale_ = true;
  std::unique_ptr<TStringList> printLines_;
  // The text the fill mark stands in on this page, empty when the text shows.
  std::string hiddenNumber_;
  std::unique_ptr<TStringList> tabStopPositions_;
};

class TrpMemo : public TrpCustomMemo {
  PR_CLASS(TrpMemo, TrpCustomMemo)

 public:
  explicit TrpMemo(TComponent* AOwner);
  TStrings* Lines() { return GetLines(); }
  void SetLines(TStrings* Value) override;
};

class TrpDBMemo : public TrpCustomMemo {
  PR_CLASS(TrpDBMemo, TrpCustomMemo)

 public:
  explicit TrpDBMemo(TComponent* AOwner);

  bool AutoDisplay() const { return autoDisplay_; }
  void SetAutoDisplay(bool Value);
  bool AlreadyPrinted() const { return alreadyPrinted_; }
  const std::string& PriorValue() const { return priorValue_; }
  bool PriorValueSame() const { return priorValueSame_; }
  bool SuppressRepeatedValues() const { return suppressRepeatedValues_; }
  void SetSuppressRepeatedValues(bool Value);

  TrpMemoEvent OnGetMemo;

  bool IsDataAware() const override { return true; }
  bool ResetOnInit() const override { return suppressRepeatedValues_; }
  void LinesChanged() override;
  void SetDataField(const std::string& Value) override;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;
  void Init() override;
  void Reset() override;
  void Compute() override;
  void CalcSpaceUsed() override;
  void SaveToCache(Integer Page) override;
  void RestoreFromCache(Integer Page) override;

 private:
  // The current text becomes the prior value unless it repeats it (ResetOnCompute forces it).
  void ComparePriorValue();
  void ClearPrintState();
  bool AtFirstRecord() const;

  bool autoDisplay_ = true;
  bool alreadyPrinted_ = false;
  std::string priorValue_;
  bool priorValueSame_ = false;
  bool suppressRepeatedValues_ = false;
  // The lines are being loaded: their change does not load them again.
  bool loadingLines_ = false;
};
