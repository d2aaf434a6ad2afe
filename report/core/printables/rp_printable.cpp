/*
 * Keeps a report object's bounds, look, caption and data link, and turns the object into a draw
 * command when a page is printed. Bounds are held in thousandths of a millimetre, and the setters
 * in other units convert and pass on to the mm setters or SetBounds. Those announce the edit,
 * store it, notify through BoundsChange and reset the report. A pipeline is held by pointer and by
 * name, so a link that cannot be made while loading can be resolved afterwards. In generation
 * StartGeneration clears the marks of the last pass, Generate in a descendant does the layout, and
 * Print acts on drawComponent_.
 */
#include "report/core/printables/rp_printable.h"

#include <algorithm>
#include <cmath>

#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/data/rp_pipeline_name.h"
#include "report/core/data/rp_data_pipeline_list.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_font.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_reader_utils.h"
#include "report/core/types/rp_units.h"
#include "report/core/types/rp_utils.h"

PR_PUBLISH(TrpPrintable) { p.Property("OnPrint", &TrpPrintable::OnPrint); }

namespace {
constexpr Integer kHorizontal = 0;
constexpr Integer kVertical = 1;
}  // namespace

TrpPrintable::TrpPrintable(TComponent* AOwner)
    : TrpCacheable(AOwner), border_(std::make_unique<TrpBorder>(this)), font_(std::make_unique<TrpFont>()) {
  // 65 x 17 screen pixels, at the resolution of the screen the object is made on.
  mmHeight_ = ToMMThousandths(17, utScreenPixels, kVertical, nullptr);
  mmWidth_ = ToMMThousandths(65, utScreenPixels, kHorizontal, nullptr);
  // Edits made directly on the border or font object reach the design view through these handlers,
  // without passing through SetBorder or SetFont.
  border_->OnChange = [this](TObject*) { BorderChanged(); };
  font_->OnChange = [this](TObject*) { FontChanged(); };
}

TrpPrintable::~TrpPrintable() {
  // Ends the registration made by SetDataPipeline, so the pipeline does not go on notifying a
  // destroyed object.
  if (dataPipeline_ != nullptr) RemoveNotify(dataPipeline_);
}

void TrpPrintable::AfterConstruction() {
  TrpCacheable::AfterConstruction();
  // Asked here and not in the constructor, where the virtual call would reach this class's own
  // IsDataAware and answer false for every descendant.
  if (IsDataAware()) {
    defaultPropName_ = "DataField";
    defaultPropEditType_ = peDataAwareObject;
  }
}

bool TrpPrintable::IsReadingOrLoading() const {
  const TComponentState state = ComponentState();
  return state.Contains(csReading) || state.Contains(csLoading);
}

// --- bounds ------------------------------------------------------------------------------------

float TrpPrintable::MMThousandthsToUnits(Integer Value, TrpUnitType Unit, Integer Axis) const {
  return FromMMThousandths(Value, Unit, Axis, Unit == utPrinterPixels ? GetPrinter() : nullptr);
}

Integer TrpPrintable::UnitsToMMThousandths(TrpUnitType Unit, Integer Axis, float Value) const {
  return ToMMThousandths(Value, Unit, Axis, Unit == utPrinterPixels ? GetPrinter() : nullptr);
}

float TrpPrintable::Left() const { return MMThousandthsToUnits(mmLeft_, units_, kHorizontal); }
float TrpPrintable::Top() const { return MMThousandthsToUnits(mmTop_, units_, kVertical); }
float TrpPrintable::Width() const { return MMThousandthsToUnits(mmWidth_, units_, kHorizontal); }
float TrpPrintable::Height() const { return MMThousandthsToUnits(mmHeight_, units_, kVertical); }

// Outside reading the value is taken in the object's Units: with inches, 1.5 becomes 38100
// thousandths and goes through SetmmLeft with its notifications. While csReading is set the number
// goes straight into the field, unconverted and unannounced. The other three setters follow the
// same pattern.
void TrpPrintable::SetLeft(float Value) {
  if (ComponentState().Contains(csReading)) mmLeft_ = TrpHReaderUtils::CheckedInteger(Value);
  else SetmmLeft(UnitsToMMThousandths(units_, kHorizontal, Value));
}
void TrpPrintable::SetTop(float Value) {
  if (ComponentState().Contains(csReading)) mmTop_ = TrpHReaderUtils::CheckedInteger(Value);
  else SetmmTop(UnitsToMMThousandths(units_, kVertical, Value));
}
void TrpPrintable::SetWidth(float Value) {
  if (ComponentState().Contains(csReading)) mmWidth_ = TrpHReaderUtils::CheckedInteger(Value);
  else SetmmWidth(UnitsToMMThousandths(units_, kHorizontal, Value));
}
void TrpPrintable::SetHeight(float Value) {
  if (ComponentState().Contains(csReading)) mmHeight_ = TrpHReaderUtils::CheckedInteger(Value);
  else SetmmHeight(UnitsToMMThousandths(units_, kVertical, Value));
}

// A fraction of a pixel left by the conversion is dropped, not rounded, here and in the three
// getters below.
Integer TrpPrintable::spLeft() const { return TruncToInteger(FromMMThousandths(mmLeft_, utScreenPixels, kHorizontal, nullptr)); }
Integer TrpPrintable::spTop() const { return TruncToInteger(FromMMThousandths(mmTop_, utScreenPixels, kVertical, nullptr)); }
Integer TrpPrintable::spWidth() const { return TruncToInteger(FromMMThousandths(mmWidth_, utScreenPixels, kHorizontal, nullptr)); }
Integer TrpPrintable::spHeight() const { return TruncToInteger(FromMMThousandths(mmHeight_, utScreenPixels, kVertical, nullptr)); }

void TrpPrintable::SetspLeft(Integer Value) {
  SetmmLeft(ToMMThousandths(static_cast<float>(Value), utScreenPixels, kHorizontal, nullptr));
}
void TrpPrintable::SetspTop(Integer Value) {
  SetmmTop(ToMMThousandths(static_cast<float>(Value), utScreenPixels, kVertical, nullptr));
}
void TrpPrintable::SetspWidth(Integer Value) {
  SetmmWidth(ToMMThousandths(static_cast<float>(Value), utScreenPixels, kHorizontal, nullptr));
}
void TrpPrintable::SetspHeight(Integer Value) {
  SetmmHeight(ToMMThousandths(static_cast<float>(Value), utScreenPixels, kVertical, nullptr));
}

TRect TrpPrintable::GetSpBoundsRect() const {
  const auto pixels = [](Integer mm, Integer axis) {
    return TruncToInteger(FromMMThousandths(mm, utScreenPixels, axis, nullptr));
  };
  // Each edge is converted on its own, the sums taken in thousandths.
  return TRect{pixels(mmLeft_, kHorizontal), pixels(mmTop_, kVertical),
               pixels(TruncToInteger(static_cast<double>(mmLeft_) + mmWidth_), kHorizontal),
               pixels(TruncToInteger(static_cast<double>(mmTop_) + mmHeight_), kVertical)};
}

void TrpPrintable::SetSpBounds(Integer Left, Integer Top, Integer Width, Integer Height) {
  const auto mm = [](Integer pixels, Integer axis) {
    return ToMMThousandths(static_cast<float>(pixels), utScreenPixels, axis, nullptr);
  };
  // One SetBounds call gives one announcement and one report reset, where the four single setters
  // would give four.
  SetBounds(mm(Left, kHorizontal), mm(Top, kVertical), mm(Width, kHorizontal), mm(Height, kVertical));
}

void TrpPrintable::StoreBounds(Integer Left, Integer Top, Integer Width, Integer Height) {
  mmLeft_ = Left;
  mmTop_ = Top;
  mmWidth_ = Width;
  mmHeight_ = Height;
}

// PropertyChanging runs before the store, so whatever it calls still finds the old height. There
// is no test for an equal value: setting the same height again still announces, notifies and
// resets the report. The other mm setters work alike.
void TrpPrintable::SetmmHeight(Integer Value) {
  PropertyChanging("ResizeBounds");
  mmHeight_ = Value;
  BoundsChange();
  ResetReport();
}

void TrpPrintable::SetmmLeft(Integer Value) {
  PropertyChanging("MoveBounds");
  mmLeft_ = Value;
  BoundsChange();
  ResetReport();
}

void TrpPrintable::SetmmTop(Integer Value) {
  PropertyChanging("MoveBounds");
  mmTop_ = Value;
  BoundsChange();
  ResetReport();
}

void TrpPrintable::SetmmWidth(Integer Value) {
  PropertyChanging("ResizeBounds");
  mmWidth_ = Value;
  BoundsChange();
  ResetReport();
}

void TrpPrintable::SetBounds(Integer Left, Integer Top, Integer Width, Integer Height) {
  // A call that keeps left and top counts as a resize, and one that changes either counts as a
  // move even if the size changes too. From 0, 0, 100, 50 a call with 0, 0, 120, 50 is a resize,
  // and one with 10, 0, 120, 50 is a move.
  PropertyChanging(Left == mmLeft_ && Top == mmTop_ ? "ResizeBounds" : "MoveBounds");
  StoreBounds(Left, Top, Width, Height);
  BoundsChange();
  ResetReport();
}

void TrpPrintable::BoundsChange() {
  // Bounds changes matter to listeners only at design time. While the object is read or loaded
  // they stay silent, unless kStateLoadingWork asks for them.
  if (!DesignState() || IsPrinting() || (IsReadingOrLoading() && !HasState(kStateLoadingWork))) return;
  NotifyBoundsChange();
  Change();
  // The size last acted on is remembered, so a pure move does not ask for a repaint here. Both
  // remembered values start at 0, so the first change that gets this far with a size other than 0
  // by 0 does.
  if (mmHeight_ != notifiedHeight_ || mmWidth_ != notifiedWidth_) {
    notifiedHeight_ = mmHeight_;
    notifiedWidth_ = mmWidth_;
    InvalidateDesignControl();
  }
}

void TrpPrintable::NotifyBoundsChange() { SendEventNotify(this, kEventBoundsChange, nullptr); }

TRect TrpPrintable::GetSpClientRect() { return TRect{0, 0, spWidth(), spHeight()}; }

// --- data link ---------------------------------------------------------------------------------

bool TrpPrintable::IsDataLinkValidUnguarded() {
  // checkDataLink_ starts out false, so the link stays invalid until SetDataField, StartOfReport
  // or StartOfPass sets it.
  if (dataField_.empty() || !checkDataLink_ || dataPipeline_ == nullptr || !dataPipeline_->Active()) return false;
  if (dataPipeline_->GetFieldForName(dataField_) == nullptr && IsPrinting()) {
    // Not looked up again until the next report, pass or field.
    checkDataLink_ = false;
    return false;
  }
  // A field the pipeline hides at design time makes the link invalid in the designer only, so the
  // caption falls back to the field's display name there.
  if (ComponentState().Contains(csDesigning) && dataPipeline_->ExcludesFieldAtDesignTime(dataField_)) return false;
  if (DesignState() && !HasState(kStatePassedDown) && !IsPrinting()) return false;
  return true;
}

bool TrpPrintable::IsDataLinkValid() {
  if (!IsDataAware()) return false;
  try {
    return IsDataLinkValidUnguarded();
  } catch (const std::exception&) {
    return false;   // a pipeline that fails while asked makes the link invalid
  }
}

std::string TrpPrintable::FieldCaption() {
  return dataPipeline_ != nullptr ? dataPipeline_->GetFieldAlias(dataField_) : dataField_;
}

// This getter also writes: it refreshes caption_, which Caption() returns as it stands. An empty
// caption in the designer is filled from GetText. For a data-aware object with an invalid link the
// field's display name then replaces whatever was there.
std::string TrpPrintable::GetCaption() {
  if (caption_.empty() && DesignState() && !IsPrinting()) caption_ = GetText();
  if (IsDataAware() && !IsDataLinkValid()) caption_ = FieldCaption();
  return caption_;
}

void TrpPrintable::SetCaption(const std::string& Value) {
  // Decided before caption_ is overwritten, as the comparison would otherwise always find the two
  // equal. A data-aware object gets its caption from its data link, so a new one is not announced
  // as an edit.
  const bool announced = !IsDataAware() && Value != caption_;
  if (announced) PropertyChanging("Caption");
  const bool changed = Value != caption_;
  caption_ = Value;
  // Written directly and not through SetText, which would call Change a second time for an object
  // that is not data-aware.
  text_ = caption_;
  if (autoSize_ && changed) DoAutoSize();
  InvalidateDesignControl();
  if (announced) Change();
}

void TrpPrintable::SetDataField(const std::string& Value) {
  if (!IsDataAware()) return;
  if (Value != dataField_) PropertyChanging("DataField");
  dataField_ = Value;
  // Must be set before IsDataLinkValid is asked below: a field not found in an earlier run leaves
  // the flag false, and the new field would be called invalid without being looked up.
  checkDataLink_ = true;
  // With no field the object shows its component name. A valid link leaves the caption alone.
  if (Value.empty()) SetCaption(Name());
  else if (!IsDataLinkValid()) SetCaption(FieldCaption());
  ResetReport();
}

void TrpPrintable::SetDataPipeline(TrpDataPipeline* Value) {
  const bool differs = Value != dataPipeline_;
  if (differs) PropertyChanging("DataPipeline");
  // The old registration goes before the pointer is replaced, so the object is registered with at
  // most the pipeline it now holds. Passing null simply unlinks it.
  if (dataPipeline_ != nullptr) RemoveNotify(dataPipeline_);
  dataPipeline_ = Value;
  if (Value != nullptr) AddNotify(Value);
  Notify(dataPipeline_, kNotifyDataLinkChanged);
  // While the object is read or loaded the name from the stream is kept. Clearing it for a link
  // that is still null would leave ResolvePipelineReferences nothing to search for.
  if (IsReadingOrLoading()) return;
  if (!HasState(kStateTemplateLoading)) dataPipelineName_ = StreamedPipelineName(Value, std::string());
  DesignNotify(1132, 0, this);
  ResetReport();
  if (differs) Change();
}

// Writes the field name directly, so no announcement, caption update or report reset follows.
// Objects linked to another pipeline keep their field even if it has the same name.
void TrpPrintable::RenameDataField(TrpDataPipeline* Pipeline, const std::string& OldName, const std::string& NewName) {
  if (IsDataAware() && GetDataPipeline() == Pipeline && EqualText(dataField_, OldName)) dataField_ = NewName;
}

void TrpPrintable::ReplaceDataPipeline(TrpDataPipeline* NewPipeline, const std::string& OldUserName) {
  // The old pipeline is recognised by its user name, so the caller needs no pointer to it.
  if (IsDataAware() && dataPipeline_ != nullptr && dataPipeline_->GetUserName() == OldUserName)
    SetDataPipeline(NewPipeline);
}

void TrpPrintable::ResolvePipelineReferences(TrpDataPipelineList* PipelineList) {
  // An existing link is never replaced here, only a missing one that still has a name. If the list
  // holds no such pipeline the name stays, so it can be reported by CheckReferences and tried
  // again with another list.
  if (!IsDataAware() || dataPipeline_ != nullptr || dataPipelineName_.empty() || PipelineList == nullptr) return;
  if (TrpDataPipeline* pipeline = PipelineList->FindByName(dataPipelineName_)) SetDataPipeline(pipeline);
}

void TrpPrintable::CheckReferences(TrpReferenceProblems& Problems) {
  if (!IsDataAware()) return;
  CheckPipelineReference(Problems, this, dataPipelineName_, dataPipeline_);
  // GetDataPipeline is virtual, so the field is checked against the pipeline a descendant answers
  // with, while the check above concerns the link held in this class.
  CheckFieldReference(Problems, this, "DataField", GetDataPipeline(), dataField_);
}

void TrpPrintable::GetDataPipelines(std::vector<TrpDataPipeline*>& List) {
  TrpDataPipeline* pipeline = GetDataPipeline();
  // Objects often share a pipeline, and the search keeps it from being listed twice when one list
  // is passed from object to object.
  if (IsDataAware() && pipeline != nullptr && std::find(List.begin(), List.end(), pipeline) == List.end())
    List.push_back(pipeline);
}

std::string TrpPrintable::GetDefaultPropHint() {
  if (IsDataAware()) return LoadMessageText(203);
  if (defaultPropName_ == "Caption") return LoadMessageText(154);
  return {};
}

// --- look --------------------------------------------------------------------------------------

void TrpPrintable::InvalidateDesignControl() {
  if (DesignState() && !IsPrinting()) SendEventNotify(this, kEventInvalidateDesignControl, nullptr);
}

// Does not call Change, which SetFont and SetLineColor call themselves after altering the font.
void TrpPrintable::FontChanged() {
  DoAutoSize();
  InvalidateDesignControl();
}

// SetBorder only assigns, so the Change that follows an edited border comes from this handler.
void TrpPrintable::BorderChanged() {
  DoAutoSize();
  InvalidateDesignControl();
  Change();
}

void TrpPrintable::SetAlignment(TAlignment Value) {
  if (Value == alignment_) return;
  PropertyChanging("Alignment");
  alignment_ = Value;
  // Both alignment fields are kept in step. The other one is written directly, since calling
  // SetTextAlignment would announce the same edit twice.
  textAlignment_ = Value == taRightJustify ? taRightJustified : Value == taCenter ? taCentered : taLeftJustified;
  InvalidateDesignControl();
  Change();
}

void TrpPrintable::SetTextAlignment(TrpTextAlignment Value) {
  // Full justification is silently ignored unless the descendant allows it through CanFullJustify.
  if (Value == textAlignment_ || (Value == taFullJustified && !CanFullJustify())) return;
  PropertyChanging("TextAlignment");
  textAlignment_ = Value;
  // TAlignment has no full justification, so that case is stored as left. Setting Alignment to
  // left afterwards finds no difference and therefore keeps the text fully justified.
  alignment_ = Value == taRightJustified ? taRightJustify : Value == taCentered ? taCenter : taLeftJustify;
  InvalidateDesignControl();
  DoAutoSize();
  Change();
}

void TrpPrintable::SetAutoSize(bool Value) {
  // Only the flag is stored while reading, because the caption, font and bounds that sizing
  // depends on may not have been read yet.
  if (IsReadingOrLoading()) {
    autoSize_ = Value;
    return;
  }
  if (Value == autoSize_) return;
  PropertyChanging("AutoSize");
  autoSize_ = Value;
  DoAutoSize();
  Change();
}

void TrpPrintable::SetBorder(TrpBorder* Value) { border_->Assign(Value); }

void TrpPrintable::SetColor(TColor Value) {
  if (!HasFillColor() || Value == color_) return;
  PropertyChanging("Color");
  color_ = Value;
  InvalidateDesignControl();
  Change();
  ResetReport();
}

void TrpPrintable::SetFont(TFont* Value) {
  PropertyChanging("Font");
  // The object keeps its own TrpFont and takes over the settings of Value, so the caller still
  // owns the font it passed.
  font_->Assign(Value);
  Change();
}

void TrpPrintable::SetForceJustifyLastLine(bool Value) {
  if (Value == forceJustifyLastLine_) return;
  PropertyChanging("ForceJustifyLastLine");
  forceJustifyLastLine_ = Value;
  InvalidateDesignControl();
  Change();
}

void TrpPrintable::SetReprintOnOverFlow(bool Value) {
  if (Value == reprintOnOverFlow_) return;
  reprintOnOverFlow_ = Value;
  Change();
  ResetReport();
}

void TrpPrintable::SetStretchWithParent(bool Value) {
  if (Value == stretchWithParent_) return;
  stretchWithParent_ = Value;
  Change();
  ResetReport();
}

void TrpPrintable::SetTransparent(bool Value) {
  if (Value == transparent_) return;
  PropertyChanging("Transparent");
  transparent_ = Value;
  InvalidateDesignControl();
  Change();
  ResetReport();
}

void TrpPrintable::SetWordWrap(bool Value) {
  if (Value == wordWrap_) return;
  PropertyChanging("WordWrap");
  wordWrap_ = Value;
  DoAutoSize();
  Change();
  ResetReport();
}

void TrpPrintable::SetVisible(bool Value) {
  if (Value == visible_) return;
  visible_ = Value;
  Change();
  ResetReport();
}

void TrpPrintable::SetText(const std::string& Value) {
  text_ = Value;
  // The text of a data-aware object comes from its data, so replacing it does not count as an edit
  // of the template.
  if (!IsDataAware()) Change();
}

void TrpPrintable::GetFillColor(TColor& Color, bool& Transparent) const {
  Color = HasFillColor() ? color_ : 0xFFFFFF;
  Transparent = transparent_;
}

void TrpPrintable::GetLineColor(TColor& Color, bool& Transparent) const {
  // Color is left as the caller had it on this path, so it has a meaning only if Transparent comes
  // back false.
  if (!HasLineColor()) {
    Transparent = true;
    return;
  }
  Color = font_->Color();
  Transparent = transparent_;
}

void TrpPrintable::SetFillColor(TColor Color, bool Transparent) {
  SetTransparent(Transparent);
  // Going transparent leaves color_ untouched, so the old fill colour is still there when
  // transparency is switched off.
  if (!Transparent) SetColor(Color);
}

void TrpPrintable::SetLineColor(TColor Color) {
  if (!HasLineColor()) return;
  PropertyChanging("Font.Color");
  font_->SetColor(Color);
  Change();
}

// --- generation --------------------------------------------------------------------------------

void TrpPrintable::ForceDraw() {
  if (visible_) drawComponent_ = true;
}

void TrpPrintable::EndGeneration() {
  // An object whose generation is not complete stays marked for drawing, so it can continue on a
  // later page.
  if (generationComplete_) drawComponent_ = false;
}

void TrpPrintable::StartGeneration() {
  // Copied before Generate runs, as a descendant may clear drawComponent_ during layout. overFlow_
  // is not reset here but in Init, so it survives from one generation pass to the next.
  dueToPrint_ = drawComponent_;
  generationComplete_ = false;
  spaceUsed_ = 0;
  outOfSpace_ = false;
}

void TrpPrintable::Init() {
  overFlow_ = false;
  if (ResetOnInit()) Reset();
}

void TrpPrintable::Print(TrpPage* Page) {
  // Both conditions are needed, since hiding an object does not clear a drawComponent_ that was
  // set earlier.
  if (drawComponent_ && visible_) CreateDrawCommand(Page);
}

void TrpPrintable::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  DrawCommand->SetTag(Tag());
  DrawCommand->SetBorder(border_.get());
  // A valid link guarantees that dataPipeline_ is not null. Without one the command keeps its own
  // default data type.
  if (IsDataLinkValid()) DrawCommand->SetDataType(dataPipeline_->GetFieldDataType(dataField_));
}

void TrpPrintable::SendDrawCommandEvent(Integer EventID, TrpDrawCommand* DrawCommand) {
  TscParamList params;
  // The parameter takes the address of a TObject pointer, and the address of DrawCommand itself
  // would be of another type.
  TObject* command = DrawCommand;
  params.SetValuePointer(params.AddParam("aDrawCommand", sdtClass, TrpDrawCommand::StaticClass()), &command);
  SendEventNotify(this, EventID, &params);
}

void TrpPrintable::CreateDrawCommand(TrpPage* Page) {
  // A descendant that names no draw-command class prints nothing, and no creation event is raised
  // for it.
  if (drawCommandClass_ == nullptr) return;
  // Held by a smart pointer until it is placed, so an exception while it is filled in or in the
  // OnDrawCommandCreate handler still frees it.
  std::unique_ptr<TrpDrawCommand, TObjectDeleter> command(CreateInstance<TrpDrawCommand>(drawCommandClass_, nullptr));
  PropertiesToDrawCommand(command.get());
  // Decided once, when the command is made: a click handler or listener added later does not make
  // commands already on a page clickable.
  command->SetClickable(static_cast<bool>(OnDrawCommandClick) || HasEventNotify(kEventDrawCommandClick));
  command->OnClick = [this](TObject* sender) { DrawCommandClick(sender); };
  command->SetComponent(this);
  const TrpPageDef* def = Page->GetPageDef();
  // The page less its margins, as edges and not as a size. A page 210000 wide with side margins of
  // 6350 gives a left edge of 6350 and a right edge of 203650.
  command->SetPrintableArea(TRect{def->mmMarginLeft(), def->mmMarginTop(), def->mmWidth() - def->mmMarginRight(),
                                  def->mmHeight() - def->mmMarginBottom()});
  // The handler runs before the command is on the page and can still alter it. Event listeners are
  // told only after SetPage, so they find the command in place.
  OnDrawCommandCreate(this, command.get());
  // Given up before SetPage, so that leaving this method does not free a command the page is
  // using.
  TrpDrawCommand* placed = command.release();
  placed->SetPage(Page);
  SendDrawCommandEvent(kEventDrawCommandCreate, placed);
}

void TrpPrintable::DrawCommandClick(TObject* DrawCommand) {
  // The click arrives with a plain TObject sender. Null or an object of another class yields null
  // here and is ignored.
  auto* command = dynamic_cast<TrpDrawCommand*>(DrawCommand);
  if (command == nullptr) return;
  OnDrawCommandClick(this, command);
  SendDrawCommandEvent(kEventDrawCommandClick, command);
}

void TrpPrintable::DoOnPrint() {
  OnPrint(this);
  SendEventNotify(this, kEventPrint, nullptr);
}

// --- communicator overrides --------------------------------------------------------------------

void TrpPrintable::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpCacheable::Notify(Sender, Operation);
  if (Operation == kNotifyRemove && Sender != nullptr && Sender == dataPipeline_) {
    // Cleared directly and not through SetDataPipeline, which would call RemoveNotify on a
    // pipeline that is just going away.
    dataPipeline_ = nullptr;
    dataPipelineName_.clear();
    ResetReport();
  }
}

void TrpPrintable::StateChanged(Word ChangedBits) {
  TrpCacheable::StateChanged(ChangedBits);
  // This bit decides whether a link may count as valid in the design state, so a change of it, set
  // or cleared, is treated like a change of the link itself.
  if (IsDataAware() && (ChangedBits & kStatePassedDown) != 0) Notify(dataPipeline_, kNotifyDataLinkChanged);
}

void TrpPrintable::ReadState(TReader* Reader) {
  // Taken before the base class reads the properties, so a DataPipelineName found in the stream
  // comes later and replaces it.
  if (IsDataAware()) dataPipelineName_ = TrpHReaderUtils::ReadIdentProperty(Reader, "DataPipeline");
  TrpCacheable::ReadState(Reader);
}

void TrpPrintable::Loaded() {
  // Cleared before the base class runs, so BoundsChange is silent again for as long as csLoading
  // remains set.
  if (HasState(kStateLoadingWork)) ExcludeState(kStateLoadingWork);
  TrpCacheable::Loaded();
}

void TrpPrintable::Change() {
  if (!IsPrinting() && !HasState(kStateNoDesignNotify | kStateTemplateLoading)) DesignModified();
}

void TrpPrintable::SetName(const std::string& NewName) {
  TrpCacheable::SetName(NewName);
  InvalidateDesignControl();
  DesignNotify(1124, 0, this);
}

void TrpPrintable::SetUserName(const std::string& Value) {
  TrpCacheable::SetUserName(Value);
  InvalidateDesignControl();
  DesignNotify(1124, 0, this);
}

// --- streaming ---------------------------------------------------------------------------------

void TrpPrintable::DefineProperties(TFiler* Filer) {
  TrpCacheable::DefineProperties(Filer);
  const auto* ancestor = dynamic_cast<const TrpPrintable*>(Filer->Ancestor());
  // Worked out once, so the test for writing and the text written agree. The writer captures it by
  // value.
  const std::string pipelineName = StreamedPipelineName(dataPipeline_, dataPipelineName_);
  // Without an ancestor the name is written only if there is one. With an ancestor it is written
  // whenever the two differ, even when empty, so a descendant form can clear an inherited name.
  Filer->DefineProperty(
      "DataPipelineName", [this](TReader* r) { dataPipelineName_ = r->ReadString(); },
      [pipelineName](TWriter* w) { w->WriteString(pipelineName); },
      ancestor != nullptr ? StreamedPipelineName(ancestor->dataPipeline_, ancestor->dataPipelineName_) != pipelineName
                          : !pipelineName.empty());
  TrpHReaderUtils::DefineLengthProperty(Filer, "mmHeight", mmHeight_, ancestor != nullptr ? &ancestor->mmHeight_ : nullptr);
  TrpHReaderUtils::DefineLengthProperty(Filer, "mmLeft", mmLeft_, ancestor != nullptr ? &ancestor->mmLeft_ : nullptr);
  TrpHReaderUtils::DefineLengthProperty(Filer, "mmTop", mmTop_, ancestor != nullptr ? &ancestor->mmTop_ : nullptr);
  TrpHReaderUtils::DefineLengthProperty(Filer, "mmWidth", mmWidth_, ancestor != nullptr ? &ancestor->mmWidth_ : nullptr);
  // Read only: what older streams held.
  Filer->DefineProperty("DataSource", [this](TReader* r) { legacyDataSource_ = r->ReadIdent(); }, nullptr, false);
  // The value is dropped but must still be read, because the reader has to stand behind it to find
  // the next property.
  Filer->DefineProperty("OnFormatText", [](TReader* r) { r->ReadIdent(); }, nullptr, false);
  Filer->DefineProperty("Region", [](TReader* r) { r->ReadIdent(); }, nullptr, false);
  // Kept until ConvertVersion, which makes it the data field for streams below version 1270.
  Filer->DefineProperty("ReportField", [this](TReader* r) { legacyReportField_ = r->ReadString(); }, nullptr, false);
  Filer->DefineProperty("ParentDataSource", [](TReader* r) { r->ReadBoolean(); }, nullptr, false);
  Filer->DefineProperty(
      "Alignment",
      [this](TReader* r) {
        const Integer alignment = TrpHReaderUtils::ReadAlignmentIdent(r);
        // A negative result leaves the current alignment as it is. SetAlignment also brings
        // textAlignment_ into line.
        if (alignment >= 0) SetAlignment(static_cast<TAlignment>(alignment));
      },
      nullptr, false);
}

// The tests are independent, so a stream of version 1200 passes through all three steps. Run it
// once for each load: a second call below version 2097 would take the converted thousandths for
// pixels and scale them again.
void TrpPrintable::ConvertVersion(Integer Version) {
  if (Version < 1270) dataField_ = legacyReportField_;
  if (Version < 2097) {
    // The bounds held screen pixels.
    const auto mm = [](Integer pixels, Integer axis) {
      return ToMMThousandths(static_cast<float>(pixels), utScreenPixels, axis, nullptr);
    };
    // Stored without notifications, as this is a change of unit and not an edit. At 96 pixels to
    // the inch a stored 96 becomes 25400.
    StoreBounds(mm(mmLeft_, kHorizontal), mm(mmTop_, kVertical), mm(mmWidth_, kHorizontal), mm(mmHeight_, kVertical));
  }
  if (Version < 3530) SetUserName(Name());
}

void PrintInZOrder(std::vector<TrpPrintable*>& List, TrpPage* Page, const std::function<bool()>& Between) {
  // Reorders the caller's list itself. The sort is stable, so objects of equal ZOrder keep their
  // order: A, B and C with 2, 1 and 2 print as B, A, C.
  std::stable_sort(List.begin(), List.end(),
                   [](const TrpPrintable* a, const TrpPrintable* b) { return a->ZOrder() < b->ZOrder(); });
  for (TrpPrintable* object : List) {
    object->Print(Page);
    if (!Between()) return;
  }
}
