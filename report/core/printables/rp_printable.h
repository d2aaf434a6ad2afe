// TrpPrintable: the base of everything a band draws (through TrpComponent).
//
// It holds the bounds in thousandths of a millimetre (mmLeft, mmTop, mmWidth, mmHeight) with their
// views in the object's Units (Left, Top, Width, Height: Single, converted on every read and write)
// and in screen pixels (spLeft ...), the font, colours, border, caption and text, the link to a
// data pipeline field, the flags through which a band steers its generation page by page, and the
// making of the draw command that puts the object on a page.  Descendants generate (decide what
// prints and how much room it takes) and name the draw-command class.
//
// State bits (rp_communicator.h): 1 design state; 8 passed down from the band, lets a data link
// count as valid in the design state; 32 lets bounds and caption changes notify while the object is
// read or loaded (Loaded clears it); 64 and 128 keep changes from reaching the designer.
//
// A length read from a stream into a published bound (old streams wrote them) is stored as read,
// truncated, and converted by ConvertVersion; one that is no number or does not fit an Integer is
// refused as the reader refuses a bad value.  Lengths typed in saturate (rp_units.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/components/event.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/controls/control_types.h"
#include "report/core/cache/rp_cacheable.h"
#include "report/core/printables/rp_reference_problem.h"
#include "report/core/types/rp_types.h"

class TFont;
class TStrings;
class TrpBorder;
class TrpDataPipeline;
class TrpDataPipelineList;
class TrpDrawCommand;
class TrpFont;
class TrpPage;

using TrpDrawCommandEvent = Event<void(TObject* Sender, TObject* DrawCommand)>;

// Event codes a printable sends its listeners.
inline constexpr Integer kEventPrint = 32;
inline constexpr Integer kEventDrawCommandCreate = 84;
inline constexpr Integer kEventDrawCommandClick = 85;
inline constexpr Integer kEventBoundsChange = 113;
inline constexpr Integer kEventInvalidateDesignControl = 114;

class TrpPrintable : public TrpCacheable {
  PR_CLASS(TrpPrintable, TrpCacheable)

 public:
  explicit TrpPrintable(TComponent* AOwner);
  ~TrpPrintable() override;
  void AfterConstruction() override;

  // Virtual operations, in the order of the class's slots.
  virtual void DoAutoSize() { InvalidateDesignControl(); }
  virtual void BoundsChange();
  virtual bool IsDataLinkValid();
  virtual void CreateDrawCommand(TrpPage* Page);
  virtual void DrawCommandClick(TObject* DrawCommand);
  virtual void FontChanged();
  virtual std::string GetCaption();
  virtual TrpDataPipeline* GetDataPipeline() const { return dataPipeline_; }
  virtual std::string GetDefaultPropHint();
  virtual std::string GetDescription() { return GetUserName(); }
  virtual TrpDesigner* GetReportDesigner() const = 0;
  virtual Integer GetLanguageIndex() const = 0;
  virtual TObject* GetPrinter() const { return nullptr; }
  virtual bool GetShiftWithParent() const { return false; }
  virtual void InvalidateDesignControl();
  virtual void StartOfPage() {}
  virtual void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand);
  virtual void ForceDraw();
  virtual void SetAlignment(TAlignment Value);
  virtual void SetAutoSize(bool Value);
  virtual void SetBorder(TrpBorder* Value);
  virtual void SetColor(TColor Value);
  virtual void SetCaption(const std::string& Value);
  virtual void SetDataField(const std::string& Value);
  // Outside reading and loading the pipeline name follows (the pipeline's Name, "" for nil).
  virtual void SetDataPipeline(TrpDataPipeline* Value);
  virtual void SetFont(TFont* Value);
  virtual void SetForceJustifyLastLine(bool Value);
  virtual void SetmmHeight(Integer Value);
  virtual void SetmmLeft(Integer Value);
  virtual void SetmmTop(Integer Value);
  virtual void SetmmWidth(Integer Value);
  virtual void SetParentHeight(bool Value) { parentHeight_ = Value; }
  virtual void SetParentWidth(bool Value) { parentWidth_ = Value; }
  virtual void SetReprintOnOverFlow(bool Value);
  virtual void SetResetOnCompute(bool Value) { resetOnCompute_ = Value; }
  virtual void SetShiftWithParent(bool /*Value*/) {}
  virtual void SetSpaceUsed(Integer Value) { spaceUsed_ = Value; }
  virtual void SetStretchWithParent(bool Value);
  virtual void SetTextAlignment(TrpTextAlignment Value);
  virtual void SetTransparent(bool Value);
  virtual void SetWordWrap(bool Value);
  virtual void SetUnits(TrpUnitType Value) { units_ = Value; }
  virtual TRect GetSpClientRect();
  virtual void NotifyBoundsChange();
  virtual std::string GetClassDescription() const { return ClassName(); }
  virtual void EnsureReport() {}
  virtual void EndGeneration();
  virtual bool CanFullJustify() const { return false; }
  virtual void StartGeneration();
  virtual void Reset() { resetOnCompute_ = true; }
  virtual void Compute() {}
  virtual void RenameDataField(TrpDataPipeline* Pipeline, const std::string& OldName, const std::string& NewName);
  virtual void ResetLookAhead() {}
  virtual void ReplaceDataPipeline(TrpDataPipeline* NewPipeline, const std::string& OldUserName);
  virtual void Generate() = 0;
  virtual void GetFillColor(TColor& Color, bool& Transparent) const;
  virtual void GetLineColor(TColor& Color, bool& Transparent) const;
  virtual std::string GetText() const { return text_; }
  virtual void GetDataPipelines(std::vector<TrpDataPipeline*>& List);
  virtual void GetDefaultPropValues(TStrings* /*Strings*/) {}
  virtual void ReservedHook() {}
  virtual bool HasFillColor() const { return true; }
  virtual bool HasLineColor() const { return true; }
  virtual void Init();
  virtual bool ResetOnInit() const { return false; }
  virtual bool ReservedQuery() const { return true; }
  virtual bool IsDataAware() const { return false; }
  virtual void LanguageChanged() {}
  virtual bool IsPrinting() const { return false; }
  virtual void Print(TrpPage* Page);
  virtual void ResetReport() {}
  virtual void ResolvePipelineReferences(TrpDataPipelineList* PipelineList);
  // Adds what this object refers to that nothing answers (after ResolvePipelineReferences): here,
  // a data-aware object's pipeline name and data field.
  virtual void CheckReferences(TrpReferenceProblems& Problems);
  virtual void SetBounds(Integer Left, Integer Top, Integer Width, Integer Height);
  virtual void SetText(const std::string& Value);
  virtual void SetFillColor(TColor Color, bool Transparent);
  virtual void SetLineColor(TColor Color);
  virtual void SetLineWidth(Integer /*Value*/) {}
  virtual void StartOfReport() { checkDataLink_ = true; }
  virtual void StartOfPass() { checkDataLink_ = true; }
  virtual void ConvertVersion(Integer Version);

  // Published lengths in Units (Single) and in screen pixels.
  float Left() const;
  void SetLeft(float Value);
  float Top() const;
  void SetTop(float Value);
  float Width() const;
  void SetWidth(float Value);
  float Height() const;
  void SetHeight(float Value);
  Integer spLeft() const;
  void SetspLeft(Integer Value);
  Integer spTop() const;
  void SetspTop(Integer Value);
  Integer spWidth() const;
  void SetspWidth(Integer Value);
  Integer spHeight() const;
  void SetspHeight(Integer Value);
  TRect GetSpBoundsRect() const;
  TRect GetSpSizeRect() const { return TRect{0, 0, spWidth(), spHeight()}; }
  // Each converted from screen pixels, then SetBounds.
  void SetSpBounds(Integer Left, Integer Top, Integer Width, Integer Height);
  // Conversions that pass GetPrinter only for printer pixels.
  float MMThousandthsToUnits(Integer Value, TrpUnitType Unit, Integer Axis) const;
  Integer UnitsToMMThousandths(TrpUnitType Unit, Integer Axis, float Value) const;

  // Fields.
  TAlignment Alignment() const { return alignment_; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSizeDirect(bool Value) { autoSize_ = Value; }
  TrpBorder* Border() const { return border_.get(); }
  const std::string& Caption() const { return caption_; }
  TColor Color() const { return color_; }
  const std::string& DataField() const { return dataField_; }
  TrpDataPipeline* DataPipeline() const { return dataPipeline_; }
  // The pipeline name read from a stream (written back while no pipeline of that name is linked,
  // rp_pipeline_name.h); "" once a linked pipeline is freed.
  const std::string& DataPipelineName() const { return dataPipelineName_; }
  TrpPropEditType DefaultPropEditType() const { return defaultPropEditType_; }
  const std::string& DefaultPropName() const { return defaultPropName_; }
  TClass DrawCommandClass() const { return drawCommandClass_; }
  bool DrawComponent() const { return drawComponent_; }
  void SetDrawComponent(bool Value) { drawComponent_ = Value; }
  // DrawComponent as the current generation pass began: the object was due to print in it, whatever
  // it decided while laying out (a repeated value left blank clears DrawComponent).
  bool DueToPrint() const { return dueToPrint_; }
  TrpFont* Font() const { return font_.get(); }
  bool GetForceJustifyLastLine() const { return forceJustifyLastLine_; }
  bool GenerationComplete() const { return generationComplete_; }
  void SetGenerationComplete(bool Value) { generationComplete_ = Value; }
  Integer mmHeight() const { return mmHeight_; }
  Integer mmLeft() const { return mmLeft_; }
  Integer mmTop() const { return mmTop_; }
  Integer mmWidth() const { return mmWidth_; }
  bool LookupPipeline() const { return lookupPipeline_; }
  bool OutOfSpace() const { return outOfSpace_; }
  void SetOutOfSpace(bool Value) { outOfSpace_ = Value; }
  bool OverFlow() const { return overFlow_; }
  void SetOverFlow(bool Value) { overFlow_ = Value; }
  bool ParentHeight() const { return parentHeight_; }
  bool ParentWidth() const { return parentWidth_; }
  const TRect& PrintRect() const { return printRect_; }
  void SetPrintRect(const TRect& Value) { printRect_ = Value; }
  bool ReprintOnOverFlow() const { return reprintOnOverFlow_; }
  bool ResetOnCompute() const { return resetOnCompute_; }
  Integer NotifiedHeight() const { return notifiedHeight_; }
  Integer NotifiedWidth() const { return notifiedWidth_; }
  Integer SpaceUsed() const { return spaceUsed_; }
  bool StretchWithParent() const { return stretchWithParent_; }
  const std::string& Text() const { return text_; }
  TrpTextAlignment TextAlignment() const { return textAlignment_; }
  bool Transparent() const { return transparent_; }
  TrpUnitType Units() const { return units_; }
  bool Visible() const { return visible_; }
  void SetVisible(bool Value);
  bool WordWrap() const { return wordWrap_; }
  Integer ZOrder() const { return zOrder_; }
  void SetZOrder(Integer Value) { zOrder_ = Value; }
  bool CheckDataLink() const { return checkDataLink_; }
  const std::string& LegacyDataSource() const { return legacyDataSource_; }
  const std::string& LegacyReportField() const { return legacyReportField_; }

  TrpDrawCommandEvent OnDrawCommandCreate;
  TrpDrawCommandEvent OnDrawCommandClick;
  TNotifyEvent OnPrint;
  // Fires OnPrint, then sends event 32.
  void DoOnPrint();
  // The border's and the font's change handlers.
  void BorderChanged();

  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  void StateChanged(Word ChangedBits) override;
  void ReadState(TReader* Reader) override;
  void Loaded() override;
  void Change() override;
  void SetName(const std::string& NewName) override;
  void SetUserName(const std::string& Value) override;

 protected:
  void DefineProperties(TFiler* Filer) override;
  void SetDrawCommandClass(TClass Value) { drawCommandClass_ = Value; }
  void SetDefaultPropEditType(TrpPropEditType Value) { defaultPropEditType_ = Value; }
  void SetDefaultPropName(const std::string& Value) { defaultPropName_ = Value; }
  // The bound fields, stored without notifications.
  void StoreBounds(Integer Left, Integer Top, Integer Width, Integer Height);
  bool DesignState() const { return HasState(kStateDesign); }
  bool IsReadingOrLoading() const;

 private:
  bool IsDataLinkValidUnguarded();
  // The caption shown for a data field whose link is not valid: its display name, or the field.
  std::string FieldCaption();
  void SendDrawCommandEvent(Integer EventID, TrpDrawCommand* DrawCommand);

  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = false;
  std::unique_ptr<TrpBorder> border_;
  std::string caption_;
  TColor color_ = 0xFFFFFF;
  std::string dataField_;
  TrpDataPipeline* dataPipeline_ = nullptr;
  std::string dataPipelineName_;
  TrpPropEditType defaultPropEditType_ = pePlainObject;
  std::string defaultPropName_;
  TClass drawCommandClass_ = nullptr;
  bool drawComponent_ = false;
  bool dueToPrint_ = false;
  std::unique_ptr<TrpFont> font_;
  bool forceJustifyLastLine_ = false;
  bool generationComplete_ = false;
  Integer mmHeight_ = 0;
  Integer mmLeft_ = 0;
  bool lookupPipeline_ = false;
  bool outOfSpace_ = false;
  bool overFlow_ = false;
  bool parentHeight_ = false;
  bool parentWidth_ = false;
  TRect printRect_;
  bool reprintOnOverFlow_ = false;
  bool resetOnCompute_ = false;
  Integer notifiedHeight_ = 0;
  Integer notifiedWidth_ = 0;
  Integer spaceUsed_ = 0;
  bool stretchWithParent_ = false;
  std::string text_;
  TrpTextAlignment textAlignment_ = taLeftJustified;
  Integer mmTop_ = 0;
  bool transparent_ = false;
  TrpUnitType units_ = utInches;
  bool visible_ = true;
  Integer mmWidth_ = 0;
  bool wordWrap_ = false;
  Integer zOrder_ = 0;
  bool checkDataLink_ = false;
  std::string legacyDataSource_;
  std::string legacyReportField_;
};

// Sorts List by ascending ZOrder and prints each one on Page, calling Between after each; Between
// answers whether to go on (a run cancelled meanwhile stops the page where it stands).
void PrintInZOrder(std::vector<TrpPrintable*>& List, TrpPage* Page, const std::function<bool()>& Between);
