// TrpBand: the base of every band of a report.
//
// A band holds the components placed on it in an ordered object list (their z-order and the order
// they generate in; the end of the list is drawn last, on top), keeps two side lists (its text
// components that take part in text export, in save order, and its variables in calculation
// order), carries its height and print-height mode, and fires the band events around generation
// and printing.  It belongs to one report, which keeps its bands in its own list sorted by band
// rank.  The band kinds (title, header, detail, footer, ...) derive from it and say their rank and
// kind bit.  Lengths are thousandths of a millimetre; the published ones are in Units.
//
// Invariants: a component is in the object list iff its Band is this band; the save and variables
// lists hold only objects of the object list; the band frees its objects, last first, and leaves
// its report when it is freed; the previous rectangle is the band's bounds when it was made,
// joined its report, was loaded or last realigned its objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/components/event.h"
#include "report/core/cache/rp_cacheable.h"
#include "report/core/types/rp_types.h"

class TTimer;
class TrpComponent;
class TrpCustomReport;
class TrpDataPipeline;
class TrpDataPipelineList;

// Event codes a band sends its listeners.
inline constexpr Integer kEventBandAfterPrint = 23;
inline constexpr Integer kEventBandBeforePrint = 24;
inline constexpr Integer kEventBandAfterGenerate = 25;
inline constexpr Integer kEventBandBeforeGenerate = 26;
inline constexpr Integer kEventBandHeightChanging = 119;   // "NewHeight", by-reference "IsValid"
inline constexpr Integer kEventBandHeightChanged = 120;    // "OldHeight"
inline constexpr Integer kEventBandTop = 121;              // by-reference "Value"
inline constexpr Integer kEventBandTopChanged = 122;       // "Value"
inline constexpr Integer kEventBandAlign = 125;
inline constexpr Integer kEventObjectAdded = 126;
inline constexpr Integer kEventObjectRemoved = 127;
inline constexpr Integer kEventBandCaption = 128;

class TrpBand : public TrpCacheable {
  PR_CLASS(TrpBand, TrpCacheable)

 public:
  explicit TrpBand(TComponent* AOwner);
  ~TrpBand() override;

  // Virtual operations, in the order of the class's slots.
  virtual void DoAfterGenerate();
  virtual void DoAfterPrint();
  virtual void DoBeforeGenerate();
  virtual void DoBeforePrint();
  virtual Byte GetDefaultPrintMode() const { return 1; }
  // The band kind's sort key in its report.
  virtual std::string GetRank() const = 0;
  // The band kind's bit in the engine's print-state set.
  virtual Word GetBandKindFlag() const = 0;
  virtual void SetCaption(const std::string& Value);
  virtual void SetPrintHeight(TrpPrintHeightType Value);
  virtual void SetReport(TrpCustomReport* Value);
  virtual void ResetLookAhead();
  virtual void EndOfPage() {}
  virtual void ReplaceDataPipeline(TrpDataPipeline* NewPipeline, const std::string& OldUserName);
  // Generates the band onto the page under construction (the engine then reads OutOfSpace).
  virtual void Generate() = 0;
  virtual TrpDataPipeline* GetDataPipeline() const;
  virtual std::string GetDefaultCaption() const = 0;
  virtual void InitObjects();
  virtual bool PrintsInColumns() const { return true; }
  virtual bool IsDetailOrPageStyle() const { return false; }
  virtual void LanguageChanged();
  virtual void StartOfPage();
  virtual void AlignObjects();
  virtual void ResolvePipelineReferences(TrpDataPipelineList* PipelineList);
  virtual void StartOfReport();
  virtual void StartOfPass();
  virtual void ConvertVersion(Integer Version);

  // The object list.
  Integer ObjectCount() const { return static_cast<Integer>(objects_.size()); }
  TrpComponent* Objects(Integer Index) const { return objects_.at(static_cast<std::size_t>(Index)); }
  Integer IndexOfObject(const TrpComponent* Component) const;
  // The first object whose component Name is Name (letter case counts).
  bool FindObjectByName(const std::string& Name, Integer& Index) const;
  // Called by TrpComponent::SetBand.
  void AddObject(TrpComponent* Component);
  void RemoveObject(TrpComponent* Component);
  // ToIndex beyond the end means the end.
  void MoveObject(Integer FromIndex, Integer ToIndex);
  void BringObjectToFront(TrpComponent* Component);
  void SendObjectToBack(TrpComponent* Component);
  // The save list (text components with Save) and the variables list.
  Integer SaveCount() const { return static_cast<Integer>(saves_.size()); }
  TrpComponent* Saves(Integer Index) const { return saves_.at(static_cast<std::size_t>(Index)); }
  Integer IndexOfSave(const TrpComponent* Component) const;
  void AddSave(TrpComponent* Component);
  void InsertSave(Integer Index, TrpComponent* Component);
  void RemoveSave(TrpComponent* Component);
  Integer VariableCount() const { return static_cast<Integer>(variables_.size()); }
  TrpComponent* Variables(Integer Index) const { return variables_.at(static_cast<std::size_t>(Index)); }
  Integer IndexOfVariable(const TrpComponent* Component) const;
  void AddVariable(TrpComponent* Component);
  void InsertVariable(Integer Index, TrpComponent* Component);
  void RemoveVariable(TrpComponent* Component);

  // The band's place in its report's band list, -1 without report.
  Integer Index() const;
  Integer GetPrintableWidth() const;
  TObject* GetPrinter() const;
  Integer GetLanguageIndex() const;
  bool IsPrinting() const;
  void ResetReport();
  // Appends every object that is a sub-report.
  void GetSubReports(std::vector<TrpComponent*>& List) const;
  bool GeneratingNewPage() const;
  void RenameDataField(TrpDataPipeline* Pipeline, const std::string& OldName, const std::string& NewName);
  // Every object takes the unit too.
  void SetUnits(TrpUnitType Value);

  // Height (through the listeners' veto of event 119), bottom offset and print position, in Units.
  float Height() const;
  void SetHeight(float Value);
  // The core behind every height write: Value in thousandths.
  void SetHeightMM(Integer Value);
  float BottomOffset() const;
  void SetBottomOffset(float Value);
  float PrintPosition() const;
  void SetPrintPosition(float Value);
  // Design-time values in screen pixels.
  Integer spHeight() const;
  void SetspHeight(Integer Value);
  Integer spWidth() const;
  Integer spTop();
  void SetspTop(Integer Value);
  Integer mmTop();

  Integer mmBottomOffset() const { return mmBottomOffset_; }
  const std::string& Caption() const { return caption_; }
  Integer CaptionIndex() const { return captionIndex_; }
  void SetCaptionIndex(Integer Value) { captionIndex_ = Value; }
  bool DrawPage() const { return drawPage_; }
  void SetDrawPage(bool Value) { drawPage_ = Value; }
  Integer mmHeight() const { return mmHeight_; }
  bool LastBand() const { return lastBand_; }
  void SetLastBand(bool Value) { lastBand_ = Value; }
  const TrpBounds& PrevRect() const { return prevRect_; }
  Integer PrintCount() const { return printCount_; }
  void SetPrintCount(Integer Value);
  TrpPrintHeightType PrintHeight() const { return printHeight_; }
  Integer mmPrintPosition() const { return mmPrintPosition_; }
  Byte PrintMode() const { return printMode_; }
  TrpCustomReport* Report() const { return report_; }
  bool Save() const { return save_; }
  void SetSave(bool Value);
  TrpUnitType Units() const { return units_; }
  bool Visible() const { return visible_; }
  void SetVisible(bool Value);
  const std::string& LegacyEventName() const { return legacyEventName_; }

  TNotifyEvent AfterGenerate;
  TNotifyEvent AfterPrint;
  TNotifyEvent BeforeGenerate;
  TNotifyEvent BeforePrint;

  void Loaded() override;
  void ReadState(TReader* Reader) override;
  void Change() override;
  void ChangeOwner(TComponent* NewOwner) override;
  void Notify(TrpCommunicator* Sender, Byte Operation) override { TrpCacheable::Notify(Sender, Operation); }
  void IncludeState(Word Bits) override;
  void ExcludeState(Word Bits) override;
  using TrpCacheable::ExcludeState;
  using TrpCacheable::IncludeState;
  bool IsValidUserName(const std::string& /*Name*/) override { return true; }
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void AfterConstruction() override;

 protected:
  void DefineProperties(TFiler* Filer) override;
  bool IsReadingOrLoading() const;
  bool IsReading() const;

 private:
  // The previous rectangle becomes the band's current bounds.
  void RememberBounds();
  void RestoreSaveOrder();
  void RestoreVariableOrder();
  // Replaces every legacy calculation component of the band by a variable or system variable.
  void ReplaceLegacyCalcs();
  void LegacyCalcTimerFired();

  Integer mmBottomOffset_ = 0;
  std::string caption_;
  Integer captionIndex_ = 0;
  bool drawPage_ = false;
  Integer mmHeight_ = 13229;
  bool lastBand_ = false;
  std::vector<TrpComponent*> objects_;
  TrpBounds prevRect_;
  Integer printCount_ = 0;
  TrpPrintHeightType printHeight_ = phStatic;
  Integer mmPrintPosition_ = 0;
  Byte printMode_ = 1;
  TrpCustomReport* report_ = nullptr;
  bool save_ = false;
  std::vector<TrpComponent*> saves_;
  TrpUnitType units_ = utInches;
  std::vector<TrpComponent*> variables_;
  bool visible_ = true;
  std::string legacyEventName_;
  // The one-shot timer that replaces legacy calculations after an old stream was read; kept,
  // disabled, once it has run, never freed inside its own handler.
  TTimer* legacyCalcTimer_ = nullptr;
};
