// TProStringGrid: construction, loading, assignment, destruction, bounds, the settings objects'
// setters and the look properties.
#include "grid/string_grid/pro_string_grid.h"

#include <algorithm>
#include <iterator>

#include "grid/controls/arrow_window.h"
#include "grid/controls/popup_button.h"
#include "grid/foundation/base/pro_grid_error.h"
#include "grid/foundation/markup/draw_markup.h"
#include "grid/foundation/markup/html_hint_window.h"
#include "grid/foundation/markup/picture_cache.h"
#include "grid/foundation/markup/picture_container.h"
#include "grid/foundation/markup/pro_hint_info.h"
#include "grid/foundation/text/file_version_ms.h"
#include "grid/foundation/text/theme_api.h"
#include "grid/foundation/text/windows_version.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/data/control_list.h"
#include "grid/string_grid/data/floating_footer.h"
#include "grid/string_grid/data/grid_filter.h"
#include "grid/string_grid/data/int_list.h"
#include "grid/string_grid/data/search_footer.h"
#include "grid/string_grid/data/sort_index_list.h"
#include "grid/string_grid/editing/cell_checker.h"
#include "grid/string_grid/editing/edit_link.h"
#include "grid/string_grid/editing/grid_editor_controls.h"
#include "grid/string_grid/editing/pro_rich_edit.h"
#include "grid/string_grid/settings/background.h"
#include "grid/string_grid/settings/balloon_settings.h"
#include "grid/string_grid/settings/bands.h"
#include "grid/string_grid/settings/cell_node.h"
#include "grid/string_grid/settings/column_size.h"
#include "grid/string_grid/settings/control_look.h"
#include "grid/string_grid/settings/drag_drop_settings.h"
#include "grid/string_grid/settings/drag_scroll_options.h"
#include "grid/string_grid/settings/grid_progress_appearance.h"
#include "grid/string_grid/settings/grouping_settings.h"
#include "grid/string_grid/settings/html_settings.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "grid/string_grid/settings/navigation.h"
#include "grid/string_grid/settings/print_settings.h"
#include "grid/string_grid/settings/show_modified.h"
#include "grid/string_grid/settings/size_while_typing.h"
#include "grid/string_grid/settings/sort_settings.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/published_handlers.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/runtime/store_if_changed.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/grid/inplace_edit.h"
#include "platform/ui/forms/timer.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/system/system_parameters.h"

namespace {

// One byte for each of the four parts, the major one highest; GetVersionText takes them apart
// again.
constexpr Integer kVersionNumber = 0x03050301;
constexpr Integer kInitialRowHeight = 21;
// Replaces the minimum column width once the grid has been loaded, whatever it was before.
constexpr Integer kLoadedMinColWidth = 10;
constexpr TColor kDAVGradientFrom = 0xC0C0C0;

}   // namespace

// Order matters here. The footer panel must exist before CreateSettings, which hands it to the
// floating footer, and the settings must exist before the sizing calls, whose overrides in this
// class read them. The handler count comes last, when the parts it looks through are in place.
TProStringGrid::TProStringGrid(TComponent* AOwner) : TBaseGrid(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
  // The panels and both rich edits take the grid as their owner, which frees them with it; that is
  // why the destructor does not delete them.
  footerPanel_ = new TFooterPanel(this);
  searchPanel_ = new TSearchPanel(this);
  richEdit_ = new TProRichEdit(this);
  // A second edit besides the rendering one: its selection changes are reported to the grid, while
  // richEdit_ is refilled by drawing and could not hold a text being edited.
  richEditor_ = new TProRichEdit(this);
  richEditor_->OnSelectionChange = [this](TObject*) { OnRichEditSelectionChange(this); };
  CreateSettings();
  BindSearchFooter();
  SetRowCount(10);
  SetBounds(Left(), Top(), 400, 250);
  maxColCount_ = ColCount();
  SetScrollWidth(GetSystemMetrics(SM_CXVSCROLL));
  SetDefaultRowHeight(kInitialRowHeight);
  // System colours are resolved to plain RGB at once, as the two gradient setters do, so these
  // members hold no system colour index.
  fixedGradientFrom_ = ColorToRGB(clWhite);
  fixedGradientTo_ = ColorToRGB(clBtnFace);
  ReadPlatformFacts();
  rowCheckGraphic_ = std::make_unique<TCellGraphic>();
  CreateMoveIndicators();
  InstallFormFitting();
  CountOwnHandlersIn(&handlers_);
}

void TProStringGrid::CreateMoveIndicators() {
  // In the designer the arrows and the popup button stay null. HideMoveArrows and Loaded test for
  // that, and other code that touches them has to do the same.
  if (ComponentState().Contains(csDesigning)) return;
  for (Byte direction = 0; direction < 4; ++direction) arrows_[direction] = new TArrowWindow(this, direction);
  popupButton_ = new TPopupButton(this);
  // Hidden before it gets its parent, so that it does not appear on the grid for a moment.
  popupButton_->SetVisible(false);
  popupButton_->SetParent(this);
  popupButton_->SetEnabled(false);
}

void TProStringGrid::HideMoveArrows() {
  for (TArrowWindow* arrow : arrows_)
    if (arrow != nullptr) arrow->SetVisible(false);
}

// Creates the objects that hold the grid's settings, lists and caches and connects their change
// events. The grid holds them through unique pointers, so they live until its destructor body has
// finished.
void TProStringGrid::CreateSettings() {
  floatingFooter_ = std::make_unique<TFloatingFooter>(this, footerPanel_);
  searchFooter_ = std::make_unique<TSearchFooter>();
  printSettings_ = std::make_unique<TPrintSettings>(this);
  htmlSettings_ = std::make_unique<THTMLSettings>();
  // The settings below tell the grid of a change through their OnChange; most changes repaint.
  sortSettings_ = std::make_unique<TSortSettings>();
  sortSettings_->OnChange.Bind(this, &TProStringGrid::Repaint);
  // The sort settings ask for the number of fixed rows when they need it, so no copy can fall
  // behind the grid's own count.
  sortSettings_->OnGetFixedRows = [this](TObject*, Integer& Count) { Count = FixedRows(); };
  dragDropSettings_ = std::make_unique<TDragDropSettings>();
  // At run time a change takes effect on the drop target at once; in the designer the grid is not
  // made a drop target, and CreateWnd makes the same distinction.
  dragDropSettings_->OnChange = [this](TObject*) {
    if (!ComponentState().Contains(csDesigning)) UpdateOleDropTarget();
  };
  dragScrollOptions_ = std::make_unique<TDragScrollOptions>();
  controlLook_ = std::make_unique<TControlLook>();
  controlLook_->OnChange = [this](TObject*) {
    // The grid keeps resolved copies of the two gradient colours, so those changes go through its
    // setters, which convert and repaint. A change of the look needs just the repaint.
    switch (controlLook_->LastChange()) {
      case TControlLookChange::FixedGradientFrom: return SetFixedGradientFrom(controlLook_->FixedGradientFrom());
      case TControlLookChange::FixedGradientTo: return SetFixedGradientTo(controlLook_->FixedGradientTo());
      case TControlLookChange::Look: return Invalidate();
    }
  };
  navigation_ = std::make_unique<TNavigation>();
  columnSize_ = std::make_unique<TColumnSize>(this);
  cellNode_ = std::make_unique<TCellNode>();
  cellNode_->OnChange.Bind(this, &TProStringGrid::Repaint);
  bands_ = std::make_unique<TBands>();
  bands_->OnChange.Bind(this, &TProStringGrid::Repaint);
  sizeWhileTyping_ = std::make_unique<TSizeWhileTyping>();
  mouseActions_ = std::make_unique<TMouseActions>(this);
  mouseActions_->OnChange.Bind(this, &TProStringGrid::Repaint);
  grouping_ = std::make_unique<TGrouping>();
  columnHeaders_ = std::make_unique<TStringList>();
  columnHeaders_->OnChange.Bind(this, &TProStringGrid::ColumnHeadersChanged);
  // Name and style are set before OnChange is bound, so preparing a font does not call back into a
  // grid that is still being built. The active cell's font below follows the same order.
  fixedFont_ = std::make_unique<TFont>();
  fixedFont_->SetName("Tahoma");
  fixedFont_->SetStyle(TFontStyles{fsBold});
  fixedFont_->OnChange.Bind(this, &TProStringGrid::Repaint);
  activeCellFont_ = std::make_unique<TFont>();
  activeCellFont_->SetStyle(TFontStyles{fsBold});
  if (ComponentState().Contains(csDesigning)) activeCellFont_->SetName("Tahoma");
  activeCellFont_->OnChange.Bind(this, &TProStringGrid::Repaint);
  rowHeaders_ = std::make_unique<TStringList>();
  rowHeaders_->OnChange.Bind(this, &TProStringGrid::RowHeadersChanged);
  lookupItems_ = std::make_unique<TStringList>();
  rowSelect_ = std::make_unique<TIntList>(-1, -1);
  selectedRows_ = std::make_unique<TIntList>(-1, -1);
  colSelect_ = std::make_unique<TIntList>(-1, -1);
  modifiedRows_ = std::make_unique<TIntList>(-1, -1);
  mergeColumns_ = std::make_unique<TIntList>(0, 0);
  hiddenRows_ = std::make_unique<TCollection>(TGridItem::StaticClass());
  filter_ = std::make_unique<TFilter>(this);
  sortIndex_ = std::make_unique<TSortIndexList>();
  rowOrder_ = std::make_unique<TIntList>(-1, -1);
  colOrder_ = std::make_unique<TIntList>(-1, -1);
  // Columns start out visible; the array would otherwise say that they are hidden.
  std::fill(std::begin(visibleCols_), std::end(visibleCols_), true);
  backGround_ = std::make_unique<TBackGround>();
  backGround_->OnChange.Bind(this, &TProStringGrid::Repaint);
  cellControls_ = std::make_unique<TControlList>();
  progressAppearance_ = std::make_unique<TGridProgressAppearance>();
  progressAppearance_->OnChange.Bind(this, &TProStringGrid::Repaint);
  balloon_ = std::make_unique<TBalloonSettings>();
  balloon_->OnEnableChange.Bind(this, &TProStringGrid::BalloonEnableChanged);
  showModified_ = std::make_unique<TShowModified>();
  showModified_->OnChange.Bind(this, &TProStringGrid::ShowModifiedChanged);
  rowIndicator_ = std::make_unique<TBitmap>();
  pictureCache_ = std::make_unique<THTMLPictureCache>();
  officeHint_ = std::make_unique<TProHintInfo>();
}

// The visual-style flag, the common-controls flag and the wheel: read once, at construction.
void TProStringGrid::ReadPlatformFacts() {
  // The theme function can be missing, in which case the pointer is null; it is tested before the
  // call and the flag stays false.
  const IsThemeActiveProc themeActive = VerUZED::IsThemeActive();
  isWinXP_ = IsWindowsXPOrLater() && themeActive != nullptr && themeActive() != FALSE;
  // An unreadable version (-1) has every bit set and so counts as above 5.
  isComCtl6_ = ((GetFileVersionMS("COMCTL32.DLL") >> 16) & 0xFF) > 5;
  // The wheel driver window of early systems does not exist on a system of this version.
  wheelMessage_ = WM_MOUSEWHEEL;
  // Starts at 0 so that a failing query leaves a defined value. The system setting for scrolling a
  // whole page is reported as the largest unsigned number and becomes -1 in the signed member.
  UINT lines = 0;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  wheelScrollLines_ = static_cast<Integer>(lines);
}

// Works while the settings, the cells and the window support are still there: the members go after
// this body and the base classes after them. Steps that need a setting or call the grid's own
// methods therefore belong here.
TProStringGrid::~TProStringGrid() {
  // Set before anything else because CreateWnd checks it: a step below that asks for a window
  // handle then cannot bring a new window to life.
  destroying_ = true;
  Destroying();   // the grid and its editors, which it owns, know from here on
  // The count goes before the grid: handlers that the class library's end of the grid calls count
  // nowhere, and a control that outlives the grid (a program's, taken off it) keeps no link to it.
  CountOwnHandlersIn(nullptr);
  for (Integer i = 0; i < ControlCount(); ++i) CountControlHandlersIn(Controls(i), nullptr);
  DropEditForDestruction();
  DestroyTooltipWindow();
  ReleaseOleDropTarget();
  RemoveFormFitting();
  // A destructor cannot pass the store's error on: the widths are then not saved.
  if (columnSize_->Save()) {
    // Needs columnSize_ and the columns, so it runs before the cells are emptied. An exception
    // leaving a destructor would end the program.
    try {
      SaveColumnSizes();
    } catch (const std::exception&) {
    }
  }
  editorControls_.reset();
  FreeHiddenRows();
  // A shrinking grid frees the properties of the cells it cuts off, so the cells of the current
  // counts are every cell that can still hold any.  One walk frees them with what they hold and
  // empties every slot (other objects are not the grid's): the base destructor's walk is spared.
  AssertCellGraphicsSound();
  // The callback receives the objects found in the cells and leaves it to FreeDetachedProperties
  // which of them are the grid's to free.
  ReleaseAllCellObjects([this](TObject* Object) { FreeDetachedProperties(Object); });
}

// ---- Freeing deferred out of a handler ----

void TProStringGrid::CountOwnHandlersIn(THandlerCount* Count) {
  // A count attaches the grid's events to it, null detaches them: the constructor passes
  // handlers_, the destructor null. An event that is neither published nor listed below would run
  // uncounted, and FreeMustWait would not notice it.
  CountPublishedHandlersIn(this, Count);
  // The events the grid does not publish.
  OnChooseDelimiter.CountHandlersIn(Count);
  OnGetDisplText.CountHandlersIn(Count);
  OnGetDisplWideText.CountHandlersIn(Count);
}

void TProStringGrid::CountControlHandlersIn(TControl* Control, THandlerCount* Count) {
  // Goes down through nested containers, so a button on a panel on the grid is reached too. A
  // control that is not a TWinControl has no children to visit.
  CountPublishedHandlersIn(Control, Count);
  if (auto* container = dynamic_cast<TWinControl*>(Control))
    for (Integer i = 0; i < container->ControlCount(); ++i) CountControlHandlersIn(container->Controls(i), Count);
}

// True while a counted handler runs, since freeing the grid then would pull it from under the code
// that called the handler. Once destruction has begun there is nothing left to postpone.
bool TProStringGrid::FreeMustWait() const {
  return handlers_.Running() && !ComponentState().Contains(csDestroying);
}

// Waiting relies on the grid's window. If a handler is running and there is no window, the request
// is refused with EProGridError instead.
bool TProStringGrid::DefersFree() {
  if (FreeMustWait() && !HandleAllocated()) throw EProGridError(SFreedInHandler);
  return inherited::DefersFree();
}

// Takes the storage from the global operator because the destroying delete below gives it back
// through the global one; the pair must stay matched.
void* TProStringGrid::operator new(std::size_t Size) { return ::operator new(Size); }

void TProStringGrid::operator delete(void* Storage) noexcept { ::operator delete(Storage); }

// With this form of delete the destructor has not run yet on entry, so the function can decide to
// leave the grid alive. After a delete inside one of the grid's handlers the object therefore
// still exists until the deferred free takes place.
void TProStringGrid::operator delete(TProStringGrid* Grid, std::destroying_delete_t) {
  if (Grid->FreeMustWait()) {
    if (Grid->HandleAllocated()) Grid->TWinControl::DefersFree();   // waits as a windowed control does
    return;
  }
  // Must be taken while the object is alive, as the cast reads its run-time type. A derived class
  // may begin at another address than its TProStringGrid part, and the storage has to be released
  // at its true start.
  void* const storage = dynamic_cast<void*>(Grid);   // the whole object's, whatever class derives
  Grid->~TProStringGrid();
  ::operator delete(storage);
}

// Has the signature of a change event so that settings can bind to it; the sender is of no
// interest. It goes through the virtual Invalidate, which includes the floating footer.
void TProStringGrid::Repaint(TObject*) { Invalidate(); }

// ---- Window, loading, assignment ----

void TProStringGrid::CreateWnd() {
  // Code running during destruction may still ask for a handle; refusing here keeps it from
  // creating a window for a dying grid.
  if (destroying_ || ComponentState().Contains(csDestroying)) return;
  inherited::CreateWnd();
  StartGridTimer();
  // While the form is being read the tooltip is left to Loaded, when the balloon settings have
  // their final values.
  if (balloon_->Enable() && !ComponentState().Contains(csLoading)) CreateBalloonTooltip();
  if (dragDropSettings_->OleDropTarget() && !ComponentState().Contains(csDesigning)) UpdateOleDropTarget();
  // The child controls need a parented grid. The rendering edit is prepared again for the new
  // window, and saved column widths are applied to it.
  if (Parent() != nullptr) {
    footerPanel_->SetVisible(floatingFooter_->Visible());
    footerPanel_->SetParent(this);
    searchPanel_->SetParent(this);
    ParentRenderingRichEdit();
    if (columnSize_->Save()) LoadColumnSizes();
  }
  // The font name is preset just for a grid newly placed in the designer; a grid being read keeps
  // the font that its form stores.
  const bool newInDesigner = ComponentState().Contains(csDesigning) && !ComponentState().Contains(csLoading) &&
                             !ComponentState().Contains(csReading);
  if (newInDesigner) Font()->SetName("Tahoma");
}

// Turns the values that were read into the grid's working state: headers go into cells, the counts
// just loaded become the reference values, and loaded_ marks the end of it. What depends on the
// final options, such as the tooltip, scroll bars and theme, follows after that.
void TProStringGrid::Loaded() {
  inherited::Loaded();
  ApplyColumnHeaders();
  ApplyRowHeaders();
  // This look brings its own colours and so replaces gradient colours that were read with the
  // form. The popup button is missing in the designer.
  if (look_ == glDAV) {
    fixedGradientFrom_ = kDAVGradientFrom;
    fixedGradientTo_ = ColorToRGB(clWhite);
    if (popupButton_ != nullptr) {
      popupButton_->SetGradFrom(kDAVGradientFrom);
      popupButton_->SetGradTo(clWhite);
    }
  }
  if (columnSize_->Save()) LoadColumnSizes();
  searchFooter_->SetAutoThemeAdapt(autoThemeAdapt_);
  // From here on these members remember the counts as loaded, so they must be taken after the
  // headers and widths are applied and before later changes.
  loadedFixedRows_ = FixedRows();
  loadedFixedCols_ = FixedCols();
  minRowHeight_ = DefaultRowHeight();
  minColWidth_ = kLoadedMinColWidth;
  loadedRowCount_ = RowCount();
  savedFixedRows_ = FixedRows();
  savedFixedCols_ = FixedCols();
  maxRowCount_ = RowCount();
  loaded_ = true;
  if (balloon_->Enable()) CreateBalloonTooltip();
  // The permanent editor is handled by the navigation settings, so the base grid's option is
  // exchanged for AlwaysEdit; leaving it set would have both at work.
  if (Options().Contains(goAlwaysShowEditor)) {
    SetOptions(Options() - TGridOptions{goAlwaysShowEditor});
    navigation_->SetAlwaysEdit(true);
  }
  const bool runTime = !ComponentState().Contains(csDesigning);
  // Without an active theme the themed control style falls back to the classic one. The designer
  // keeps the chosen style, so it is not lost when the form is saved.
  if (runTime && !isWinXP_ && controlLook_->ControlStyle() == ProGrid::csTheme)
    controlLook_->SetControlStyle(ProGrid::csClassic);
  UpdateScrollBarsAlways(false);
  if (autoThemeAdapt_) ThemeChanged();
}

// A source that is not a TProStringGrid is ignored without an error. Look and settings come first,
// then the size, then the cell texts, which need the rows and columns to be there.
void TProStringGrid::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TProStringGrid*>(Source);
  if (source == nullptr) return;
  const Reload reload(this);
  Font()->Assign(source->Font());
  SetActiveCellColor(source->activeCellColor_);
  SetActiveCellColorTo(source->activeCellColorTo_);
  SetActiveCellFont(source->ActiveCellFont());
  SetActiveCellShow(source->activeCellShow_);
  SetActiveRowShow(source->ActiveRowShow());
  SetAlign(source->Align());
  SetAnchorHint(source->AnchorHint());
  SetAutoNumAlign(source->AutoNumAlign());
  // Stored directly because SetAutoSize would fit the columns at once, to this grid's old cells.
  autoSize_ = source->autoSize_;
  SetAutoThemeAdapt(source->AutoThemeAdapt());
  searchFooter_->Assign(source->SearchFooter());
  AssignSettings(source);
  filter_->Assign(source->Filter());
  ShowEveryRowUnfiltered();   // this grid's hidden rows would come back into the copy
  SetColCount(source->ColCount());
  // A source showing 10 rows with 3 more hidden gives a copy of 13 rows, none of them hidden.
  SetRowCount(source->RowCount() + source->NumHiddenRows());   // its hidden rows come as rows
  SetFixedRows(source->FixedRowsAllShown());   // as many as its header has with them
  SetFixedCols(source->FixedCols());
  SetDefaultColWidth(source->DefaultColWidth());
  SetDefaultRowHeight(source->DefaultRowHeight());
  SetOptions(source->Options());
  // The whole grid, fixed cells included, whatever either grid's IncludeFixedCells says.
  auto stream = std::make_unique<TMemoryStream>();
  source->WriteGridTextOf(stream.get(), true);
  // The text was just written, so the position is at its end; reading has to start at the
  // beginning.
  stream->SetPosition(0);
  ReadGridTextInto(stream.get(), true, true);
  // The source's order before its sorts covers its real rows, which the copy holds in their places:
  // the copy's undo puts them back as the source's would.  The reading made an order of the rows
  // as they came when the source has none for them.
  if (source->rowOrder_->Count() != RowCount()) return;
  // Replaces the order that the reading may have made. Both lists cover the same number of rows
  // here, as the test above ensures.
  rowOrder_->Clear();
  for (Integer i = 0; i < RowCount(); ++i) rowOrder_->Add(source->rowOrder_->GetItem(i));
}

// Assign copies neither here nor in its own body the control look, drag and drop, column size,
// floating footer, background, balloon, size-while-typing and show-modified objects. A new
// settings object has to be added by hand to be copied.
void TProStringGrid::AssignSettings(TProStringGrid* Source) {
  mouseActions_->Assign(Source->MouseActions());
  navigation_->Assign(Source->Navigation());
  grouping_->Assign(Source->Grouping());
  printSettings_->Assign(Source->PrintSettings());
  htmlSettings_->Assign(Source->HTMLSettings());
  bands_->Assign(Source->Bands());
  cellNode_->Assign(Source->CellNode());
  sortSettings_->Assign(Source->SortSettings());
  dragScrollOptions_->Assign(Source->DragScrollOptions());
  progressAppearance_->Assign(Source->ProgressAppearance());
  officeHint_->Assign(Source->OfficeHint());
}

// Clears the grid's pointer when a component it refers to goes away, so that no later drawing or
// editing uses a freed object. It relies on the setters having asked for the notification, which
// matters for components with another owner.
void TProStringGrid::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent == gridImages_) gridImages_ = nullptr;
  if (Operation == opRemove && AComponent == pictureContainer_) pictureContainer_ = nullptr;
  if (Operation == opRemove && AComponent == cellChecker_) cellChecker_ = nullptr;
  if (Operation == opRemove && AComponent == editLink_) editLink_ = nullptr;
  inherited::Notification(AComponent, Operation);
}

// ---- Bounds and repainting ----

void TProStringGrid::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // Whole default rows fit: the height becomes s + 2b plus the largest multiple of the row height
  // that fits in AHeight - s - b (b: 2 with a single border; s: the horizontal bar while not every
  // column shows).
  const Integer rowHeight = DefaultRowHeight();
  // A zero row height would divide by zero. With a border of 2, rows of 21 and no bar, 200 becomes
  // 200 + 2 - (198 % 21) = 193, which is nine rows and 4 pixels of border. During an update the
  // height is taken as given.
  if (integralHeight_ && updateCount_ == 0 && rowHeight > 0) {
    const Integer border = BorderStyle() == bsSingle ? 2 : 0;
    // VisibleColCount leaves the fixed columns out, so they are added before comparing with the
    // total.
    const bool allColumnsShow = VisibleColCount() + FixedCols() >= ColCount();
    const Integer bar = allColumnsShow ? 0 : GetSystemMetrics(SM_CYHSCROLL);
    AHeight = AHeight + border - ((AHeight - bar - border) % rowHeight);
  }
  inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// The floating footer is a separate panel and has to be told as well. It is still null for a
// repaint asked for before CreateSettings has run in the constructor.
void TProStringGrid::Invalidate() {
  inherited::Invalidate();
  if (floatingFooter_ != nullptr && floatingFooter_->Visible() && !ComponentState().Contains(csLoading))
    floatingFooter_->Invalidate();
}

void TProStringGrid::Resize() {
  inherited::Resize();
  // Stretching is passed over while a scroll bar is kept permanently visible; the columns are then
  // matched to the width by the other routine.
  if (columnSize_->Stretch() && scrollBarAlways_ == saNone) StretchColumn(columnSize_->StretchColumn());
  else SynchColumnsWithWidth();
  const TBackGroundDisplay display = backGround_->Display();
  // A gradient spreads over the whole area, so a new size changes the colour of parts that were
  // already drawn. Without a second colour there is no gradient and this repaint is spared.
  const bool gradient = display == bdGradientHorz || display == bdGradientVert;
  if (gradient && backGround_->ColorTo() != clNone) Invalidate();
  UpdateScrollBarsAlways(false);
}

// Active bands take the brush colour and the second colour out of the inherited style, setting
// both to clNone; font, alignment, wrapping and gradient direction stay as inherited.
void TProStringGrid::GetInitialCellStyle(Integer ACol, Integer ARow, TFont* AFont, TBrush* ABrush, TColor& ColorTo,
                                         TAlignment& Alignment, TVAlignment& VAlignment, bool& WordWrap,
                                         TCellGradientDirection& GradientDirection) {
  inherited::GetInitialCellStyle(ACol, ARow, AFont, ABrush, ColorTo, Alignment, VAlignment, WordWrap,
                                 GradientDirection);
  if (!bands_->Active()) return;
  ABrush->SetColor(clNone);
  ColorTo = clNone;
}

// With saNone the bars are left alone unless HideWhenFitting asks to hide those not needed.
// Otherwise a bar whose content fits is shown greyed if it was asked for and hidden if not, and a
// bar that is needed is enabled. With saVert and few rows and columns, a disabled vertical bar
// shows and no horizontal one.
void TProStringGrid::UpdateScrollBarsAlways(bool HideWhenFitting) {
  if (!HandleAllocated()) return;
  const bool rowsFit = VisibleRowCount() + FixedRows() >= RowCount();
  const bool colsFit = VisibleColCount() + FixedCols() >= ColCount();
  if (scrollBarAlways_ == saNone) {
    if (!HideWhenFitting) return;
    if (rowsFit) ShowScrollBar(WindowHandle(), SB_VERT, FALSE);
    if (colsFit) ShowScrollBar(WindowHandle(), SB_HORZ, FALSE);
    return;
  }
  auto apply = [this](int bar, bool fits, bool asked) {
    // A fitting bar is disabled as well as shown or hidden, so one that stays visible cannot be
    // dragged.
    if (fits) {
      ShowScrollBar(WindowHandle(), bar, asked ? TRUE : FALSE);
      EnableScrollBar(WindowHandle(), static_cast<UINT>(bar), ESB_DISABLE_BOTH);
    } else {
      EnableScrollBar(WindowHandle(), static_cast<UINT>(bar), ESB_ENABLE_BOTH);
    }
  };
  apply(SB_VERT, rowsFit, scrollBarAlways_ == saVert || scrollBarAlways_ == saBoth);
  apply(SB_HORZ, colsFit, scrollBarAlways_ == saHorz || scrollBarAlways_ == saBoth);
}

// ---- Version ----

Integer TProStringGrid::GetVersionNumber() const { return kVersionNumber; }

std::string TProStringGrid::GetVersionText() const {
  const auto version = static_cast<Cardinal>(GetVersionNumber());
  return std::to_string(version >> 24) + "." + std::to_string((version >> 16) & 0xFF) + "." +
         std::to_string((version >> 8) & 0xFF) + "." + std::to_string(version & 0xFF);
}

// ---- Settings objects: setting one copies the given object ----

void TProStringGrid::SetFloatingFooter(TFloatingFooter* Value) { floatingFooter_->Assign(Value); }

void TProStringGrid::SetSearchFooter(TSearchFooter* Value) { searchFooter_->Assign(Value); }

// The search footer holds its own copy of the flag and is kept in step. Switching on adapts at
// once, even if it was on already; switching off restores no earlier colours here.
void TProStringGrid::SetAutoThemeAdapt(bool Value) {
  autoThemeAdapt_ = Value;
  searchFooter_->SetAutoThemeAdapt(Value);
  if (Value) ThemeChanged();
}
void TProStringGrid::SetPrintSettings(TPrintSettings* Value) { printSettings_->Assign(Value); }
void TProStringGrid::SetHTMLSettings(THTMLSettings* Value) { htmlSettings_->Assign(Value); }
void TProStringGrid::SetSortSettings(TSortSettings* Value) { sortSettings_->Assign(Value); }
void TProStringGrid::SetDragDropSettings(TDragDropSettings* Value) { dragDropSettings_->Assign(Value); }
void TProStringGrid::SetDragScrollOptions(TDragScrollOptions* Value) { dragScrollOptions_->Assign(Value); }
void TProStringGrid::SetControlLook(TControlLook* Value) { controlLook_->Assign(Value); }
void TProStringGrid::SetNavigation(TNavigation* Value) { navigation_->Assign(Value); }
void TProStringGrid::SetColumnSize(TColumnSize* Value) { columnSize_->Assign(Value); }
void TProStringGrid::SetCellNode(TCellNode* Value) { cellNode_->Assign(Value); }
void TProStringGrid::SetBands(TBands* Value) { bands_->Assign(Value); }
void TProStringGrid::SetSizeWhileTyping(TSizeWhileTyping* Value) { sizeWhileTyping_->Assign(Value); }
void TProStringGrid::SetMouseActions(TMouseActions* Value) { mouseActions_->Assign(Value); }
void TProStringGrid::SetGrouping(TGrouping* Value) { grouping_->Assign(Value); }
void TProStringGrid::SetProgressAppearance(TGridProgressAppearance* Value) { progressAppearance_->Assign(Value); }
void TProStringGrid::SetBalloon(TBalloonSettings* Value) { balloon_->Assign(Value); }
void TProStringGrid::SetShowModified(TShowModified* Value) { showModified_->Assign(Value); }

// Repaints column 0 alone, first in the fixed rows and then in the scrolled ones. The bound
// reaches one row past the fully visible ones to take in a partly shown row: with TopRow 1 and 5
// visible rows it goes to row 6, or to the last row if that comes first.
void TProStringGrid::ShowModifiedChanged(TObject* /*Sender*/) {
  const Integer last = std::min(RowCount() - 1, TopRow() + VisibleRowCount());
  for (Integer row = 0; row < FixedRows(); ++row) InvalidateCell(0, row);
  for (Integer row = TopRow(); row <= last; ++row) InvalidateCell(0, row);
}

void TProStringGrid::SetBackGround(TBackGround* Value) {
  backGround_->Assign(Value);
  Invalidate();
}

void TProStringGrid::SetFixedFont(TFont* Value) {
  fixedFont_->Assign(Value);
  Invalidate();
}

void TProStringGrid::SetActiveCellFont(TFont* Value) {
  activeCellFont_->Assign(Value);
  Invalidate();
}

TStrings* TProStringGrid::LookupItems() const { return lookupItems_.get(); }

void TProStringGrid::SetLookupItems(TStrings* Value) {
  // Null is ignored and does not empty the list.
  if (Value != nullptr) lookupItems_->Assign(Value);
}

void TProStringGrid::SetRowIndicator(TBitmap* Value) {
  rowIndicator_->Assign(Value);
  // The cell redrawn is the one in the first column of the current row; without a fixed column
  // there is nothing to refresh.
  if (FixedCols() > 0) RepaintCell(0, Row());
}

// The link is not owned by the grid. The old one's notification is withdrawn and the new one's
// requested, so that Notification can reset the pointer when the link is freed; setting the same
// link again must not disturb that.
void TProStringGrid::SetEditLink(TEditLink* Value) {
  if (Value == editLink_) return;
  if (editLink_ != nullptr) editLink_->RemoveFreeNotification(this);
  editLink_ = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TProStringGrid::SetGridImages(TCustomImageList* Value) {
  if (Value == gridImages_) return;
  gridImages_ = Value;
  // Lets Notification reset the pointer if the list is freed before the grid, for instance along
  // with another form.
  if (Value != nullptr) Value->FreeNotification(this);
}

void TProStringGrid::SetPictureContainer(TPictureContainer* Value) {
  if (Value == pictureContainer_) return;
  if (pictureContainer_ != nullptr) pictureContainer_->RemoveFreeNotification(this);
  pictureContainer_ = Value;
  if (Value != nullptr) Value->FreeNotification(this);
  // Markup in the cells can name pictures of the container, so a new container can change what
  // they show.
  Invalidate();
}

// Hands the markup drawing the places to look for pictures. The pointers are lent, not given away,
// and the image list and the container may be null.
void TProStringGrid::FillPictureSources(TDrawMarkupInput& In) const {
  In.Images = gridImages_;
  In.PictureContainer = pictureContainer_;
  In.PictureCache = pictureCache_.get();
}

void TProStringGrid::SetOfficeHint(TProHintInfo* Value) { officeHint_->Assign(Value); }

// ---- Look properties ----

void TProStringGrid::SetSelectionColor(TColor Value) {
  // StoreIfChanged reports whether the value differed, so setting the same colour again costs no
  // repaint. The selection setters below work the same way.
  if (StoreIfChanged(selectionColor_, Value)) Invalidate();
}

void TProStringGrid::SetSelectionColorTo(TColor Value) {
  if (StoreIfChanged(selectionColorTo_, Value)) Invalidate();
}

void TProStringGrid::SetSelectionTextColor(TColor Value) {
  if (StoreIfChanged(selectionTextColor_, Value)) Invalidate();
}

void TProStringGrid::SetSelectionRectangle(bool Value) {
  if (StoreIfChanged(selectionRectangle_, Value)) Invalidate();
}

void TProStringGrid::SetSelectionResizer(bool Value) {
  if (StoreIfChanged(selectionResizer_, Value)) Invalidate();
}

void TProStringGrid::SetShowSelection(bool Value) {
  if (StoreIfChanged(showSelection_, Value)) Invalidate();
}

void TProStringGrid::SetActiveCellShow(bool Value) {
  activeCellShow_ = Value;
  Invalidate();
}

void TProStringGrid::SetActiveCellColor(TColor Value) {
  activeCellColor_ = Value;
  Invalidate();
}

void TProStringGrid::SetActiveCellColorTo(TColor Value) {
  activeCellColorTo_ = Value;
  Invalidate();
}

void TProStringGrid::SetURLShow(bool Value) {
  urlShow_ = Value;
  Invalidate();
}

void TProStringGrid::SetURLColor(TColor Value) {
  urlColor_ = Value;
  // The colour shows just while URLs are marked; otherwise the repaint can wait, since SetURLShow
  // makes one when the marking is switched on.
  if (urlShow_) Invalidate();
}

void TProStringGrid::SetURLFull(bool Value) {
  urlFull_ = Value;
  if (urlShow_) Invalidate();
}

void TProStringGrid::SetLook(TGridLook Value) {
  if (!StoreIfChanged(look_, Value)) return;
  Invalidate();
  // Invalidate covers the client area; the frame around it is drawn separately and needs its own
  // call.
  RedrawFrame();
  if (!ComponentState().Contains(csLoading)) floatingFooter_->Invalidate();
}

void TProStringGrid::SetFlat(bool Value) {
  flat_ = Value;
  // While loading, storing the value is enough; the grid is drawn when the form is complete.
  if (ComponentState().Contains(csLoading)) return;
  Invalidate();
  RedrawFrame();
}

void TProStringGrid::SetVAlignment(TVAlignment Value) {
  vAlignment_ = Value;
  // Keeps the text-drawing flag in step with the property, so the two must change together. A
  // value other than centre or bottom means top. During an update the repaint is left out.
  vAlignFlag_ = Value == vtaCenter ? DT_VCENTER : Value == vtaBottom ? DT_BOTTOM : DT_TOP;
  if (updateCount_ == 0) Invalidate();
}

void TProStringGrid::SetMaxEditLength(Integer Value) {
  maxEditLength_ = Value;
  // The editor may not exist yet; the stored limit remains for later, and an existing editor takes
  // it over at once.
  if (InplaceEditor() != nullptr) InplaceEditor()->SetMaxLength(Value);
}

// Switching on fits every normal column and widens it by 10 pixels.
void TProStringGrid::SetAutoSize(bool Value) {
  autoSize_ = Value;
  // Switching off leaves the widths as they are.
  if (Value) AutoSizeColumns(false, 10);
}

void TProStringGrid::SetIntegralHeight(bool Value) {
  integralHeight_ = Value;
  // Setting the present bounds again runs the rounding in SetBounds. A height that already fits
  // stays put: the 193 from the example there comes out as 193 again. Switching off keeps the
  // rounded height.
  SetBounds(Left(), Top(), Width(), Height());
}

// Also reached from the control look's change event. The colour is resolved now, so a later change
// of the system colours does not alter it by itself.
void TProStringGrid::SetFixedGradientFrom(TColor Value) {
  fixedGradientFrom_ = ColorToRGB(Value);
  Invalidate();
}

void TProStringGrid::SetFixedGradientTo(TColor Value) {
  fixedGradientTo_ = ColorToRGB(Value);
  Invalidate();
}
