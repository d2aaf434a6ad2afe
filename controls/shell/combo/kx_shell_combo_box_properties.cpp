/*
 * Turns an edit value, a shell path held as text, into the name or path, icon and overlay a combo
 * box shows, then measures and paints them. GetDisplayInfo is the centre: comparing, formatting
 * and the view data's drawing go through it, and it resolves paths under the root, which is itself
 * resolved on first need. One image list handle is shared by measuring and painting; until
 * BindSystemSmallIcons has run, sizes are 0 and no icon is drawn. Item lists made here are freed
 * here, except the one PathToPidl hands to its caller.
 */
#include "controls/shell/combo/kx_shell_combo_box_properties.h"

#include <algorithm>

#include "controls/edit_controls/drop_down/kx_drop_down_edit_publishing.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/graphics/kx_solid_brush_cache.h"
#include "controls/shell/combo/kx_shell_combo_box.h"
#include "controls/shell/kx_shell_paths.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/icons/image_list.h"
#include "platform/shims/shell/shell_icons.h"
#include "platform/ui/graphics/canvas.h"

PR_IMPLEMENT_CLASS(TkxCustomShellComboBoxProperties)
PR_IMPLEMENT_CLASS(TkxShellComboBoxViewInfo)
PR_IMPLEMENT_CLASS(TkxShellComboBoxViewData)
PR_IMPLEMENT_CLASS(TkxShellComboBoxLookupData)

PR_PUBLISH(TkxShellComboBoxRoot) {
  using R = TkxShellComboBoxRoot;
  p.Property("BrowseFolder", &R::BrowseFolder, &R::SetBrowseFolder).Default(bfDesktop);
  p.Property("CustomPath", &R::CustomPath, &R::SetCustomPath);
}

PR_PUBLISH(TkxShellComboBoxProperties) {
  using P = TkxShellComboBoxProperties;
  p.Property("Alignment", &P::PublishedAlignment, &P::SetAlignment).Stored(&P::IsAlignmentStored);
  p.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  p.Property("AutoSelect", &P::AutoSelect, &P::SetAutoSelect).Default(true);
  p.Property("ButtonGlyph", &P::ButtonGlyph, &P::SetButtonGlyph);
  p.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
  p.Property("DropDownSizeable", &P::DropDownSizeable, &P::SetDropDownSizeable).Default(true);
  p.Property("DropDownWidth", &P::DropDownWidth, &P::SetDropDownWidth).Default(250);
  p.Property("FastSearch", &P::FastSearch, &P::SetFastSearch).Default(false);
  p.Property("HideSelection", &P::HideSelection, &P::SetHideSelection).Default(true);
  p.Property("ImeMode", &P::ImeMode, &P::SetImeMode).Default(imDontCare);
  p.Property("ImeName", &P::ImeName, &P::SetImeName);
  p.Property("IncrementalSearch", &P::IncrementalSearch, &P::SetIncrementalSearch).Default(false);
  p.Property("PopupAlignment", &P::PopupAlignment, &P::SetPopupAlignment).Default(taLeftJustify);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("Root", &P::Root, &P::SetRoot);
  p.Property("ShowFullPath", &P::ShowFullPath, &P::SetShowFullPath).Default(sfpNever);
  p.Property("StoreRelativePath", &P::StoreRelativePath, &P::SetStoreRelativePath).Default(true);
  // The default is the set's bit mask, one bit for each option in enum order: 1 + 2 + 4 + 16 + 32
  // + 64 = 119. Reordering the enum moves the bits, and with them the meaning of masks already
  // written out.
  p.Property("TreeViewOptions", &P::TreeViewOptions, &P::SetTreeViewOptions)
      .Default(Integer(kPopupShellTreeViewDefaultOptions.ToMask()));
  p.Property("UseLeftAlignmentOnEditing", &P::UseLeftAlignmentOnEditing, &P::SetUseLeftAlignmentOnEditing)
      .Stored(&P::IsUseLeftAlignmentOnEditingStored);
  p.Property("ValidateOnEnter", &P::ValidateOnEnter, &P::SetValidateOnEnter).Default(true);
  p.Property("ViewOptions", &P::ViewOptions, &P::SetViewOptions).Default(0);
  p.Property("OnAddFolder", &P::OnAddFolder);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnCloseUp", &P::OnCloseUp);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
  p.Property("OnPopup", &P::OnPopup);
}

namespace {

// Belongs to the system, not to this unit, so it is borrowed and must not be destroyed.
HIMAGELIST shellComboSmallIcons = nullptr;

// Edit values hold code page 874 bytes while the shell path functions used here take UTF-16;
// results go back through Utf16ToCp874.
std::u16string ShellComboValueText(const Variant& Value) { return Cp874ToUtf16(VarToStr(Value)); }

// An empty string is not blank: only Null and Empty are. An empty text goes on to be resolved, and
// the fast display shows it as the root's name.
bool ShellComboValueIsBlank(const Variant& Value) { return Value.IsNull() || Value.IsEmpty(); }

// The part after the last separator, a final one not counting; the whole text without one.
std::u16string ShellComboLastName(const std::u16string& s) {
  // Keeps size() - 2 below from wrapping round for a text of 0 or 1 characters.
  if (s.size() < 2) return s;
  // The search starts one before the last character, so a final separator is passed over but stays
  // in the result: "C:\Data\Docs\" gives "Docs\", "C:\Data" gives "Data", and "C:\" has no earlier
  // separator and comes back whole.
  const std::size_t at = s.find_last_of(u"\\/", s.size() - 2);
  return at == std::u16string::npos ? s : s.substr(at + 1);
}

}  // namespace

// The empty list is the desktop: SHGetFileInfoA answers the small system list for it.
void BindSystemSmallIcons() {
  PItemIdList desktop = PidlNewEmpty();
  SHFILEINFOA info{};
  // With SHGFI_PIDL the first argument is read as an item list, not as a path, hence the cast.
  // With SHGFI_SYSICONINDEX the return value is the image list itself; the icon index left in info
  // is not needed.
  shellComboSmallIcons = reinterpret_cast<HIMAGELIST>(SHGetFileInfoA(
      reinterpret_cast<const char*>(desktop), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_SMALLICON));
  PidlFree(desktop);
}

// Only forgets the handle, since the system list must outlive this unit. After this
// SystemSmallIconSize answers 0 x 0 and painting skips the icon.
void ReleaseSystemSmallIcons() { shellComboSmallIcons = nullptr; }

HIMAGELIST SystemSmallIcons() { return shellComboSmallIcons; }

TSize SystemSmallIconSize() {
  int cx = 0, cy = 0;
  if (shellComboSmallIcons != nullptr) ImageList_GetIconSize(shellComboSmallIcons, &cx, &cy);
  return TSize{cx, cy};
}

// Both results are set to -1 first, so a nil list or a failed query leaves "no icon, no overlay"
// rather than the caller's old numbers.
void GetPidlIconInfo(LPCITEMIDLIST list, Integer& iconIndex, Integer& overlay) {
  iconIndex = -1;
  overlay = -1;
  SHFILEINFOA info{};
  // Read as input because of SHGFI_ATTR_SPECIFIED: it limits the query to these two attributes.
  // The call then overwrites it with the ones the item has.
  info.dwAttributes = SFGAO_LINK | SFGAO_SHARE;
  if (list == nullptr ||
      SHGetFileInfoA(reinterpret_cast<const char*>(list), 0, &info, sizeof info,
                     SHGFI_ATTR_SPECIFIED | SHGFI_SYSICONINDEX | SHGFI_ATTRIBUTES | SHGFI_PIDL | SHGFI_SMALLICON) == 0)
    return;
  iconIndex = info.iIcon;
  // The link is tested first, so an item that is both a link and shared gets the link overlay, 1.
  if ((info.dwAttributes & SFGAO_LINK) != 0) overlay = 1;
  else if ((info.dwAttributes & SFGAO_SHARE) != 0) overlay = 0;
}

// --- TkxShellComboBoxRoot ---

TkxShellComboBoxRoot::TkxShellComboBoxRoot(TkxCustomShellComboBoxProperties* AOwner)
    : TkxCustomShellRoot(AOwner, nullptr), properties_(AOwner) {}

void TkxShellComboBoxRoot::NotifyRootUpdated() {
  inherited::NotifyRootUpdated();
  properties_->RootUpdated();
  // Called directly, so an open BeginUpdate on the properties does not hold this event back as it
  // can hold back their change report.
  if (OnFolderResolved) OnFolderResolved(this);
}

// --- TkxCustomShellComboBoxProperties ---

TkxCustomShellComboBoxProperties::TkxCustomShellComboBoxProperties(TPersistent* AOwner)
    : TkxCustomPopupEditProperties(AOwner), root_(std::make_unique<TkxShellComboBoxRoot>(this)) {
  // PopupSizeable and ValidateOnEnter must agree with the defaults published above for
  // DropDownSizeable and ValidateOnEnter, both true; change them together.
  SetPopupSizeable(true);
  SetImmediateDropDown(false);
  SetPopupAutoSize(false);
  SetValidateOnEnter(true);
}

// root_ is destroyed after this body has run. Clearing its handlers first keeps it from calling
// out while the properties are being torn down.
TkxCustomShellComboBoxProperties::~TkxCustomShellComboBoxProperties() {
  root_->OnChange = nullptr;
  root_->OnFolderResolved = nullptr;
}

void TkxCustomShellComboBoxProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomShellComboBoxProperties*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  BeginUpdate();
  // Runs EndUpdate on leaving, also when a setter throws, so the update opened above cannot stay
  // open.
  const ScopeExit endUpdate([this] { EndUpdate(); });
  inherited::Assign(Source);
  SetFastSearch(source->fastSearch_);
  SetIncrementalSearch(source->incrementalSearch_);
  // Copies the settings into this object's own root. The root object itself is not shared, because
  // it keeps a pointer back to the properties that own it.
  root_->Assign(source->root_.get());
  SetShowFullPath(source->showFullPath_);
  SetStoreRelativePath(source->storeRelativePath_);
  SetTreeViewOptions(source->treeViewOptions_);
  SetViewOptions(source->viewOptions_);
  OnAddFolder = source->OnAddFolder;
}

TClass TkxCustomShellComboBoxProperties::GetEditClass() const { return ClassOf<TkxShellComboBox>(); }

TkxCustomEditViewDataClass TkxCustomShellComboBoxProperties::GetViewDataClass() const {
  return &TkxShellComboBoxViewData::Create;
}

TkxEditViewInfoClass TkxCustomShellComboBoxProperties::GetViewInfoClass() const {
  return &TkxShellComboBoxViewInfo::Create;
}

TkxTextEditLookupDataClass TkxCustomShellComboBoxProperties::GetLookupDataClass() const {
  return &TkxShellComboBoxLookupData::Create;
}

TkxCustomEditPopupWindowClass TkxCustomShellComboBoxProperties::GetPopupWindowClass() const {
  return &TkxShellComboBoxPopupWindow::Create;
}

// Display requests are const yet may be the first to need the root, hence the const_cast.
// EndUpdate(false) closes the update without reporting a change, so merely reading a value does
// not count as changing the settings. If the root still has no folder afterwards, the next call
// tries again.
void TkxCustomShellComboBoxProperties::EnsureRootResolved() const {
  if (root_->ShellFolder() != nullptr) return;
  auto* self = const_cast<TkxCustomShellComboBoxProperties*>(this);
  self->BeginUpdate();
  const ScopeExit endUpdate([self] { self->EndUpdate(false); });
  root_->CheckRoot();
}

// Used both for resolving a path and for checking a shell-GUID path in the fast display, so a new
// view option added here reaches both.
ShellViewFilter TkxCustomShellComboBoxProperties::GetViewFilter() const {
  ShellViewFilter filter = viewOptions_.Contains(scvoShowFiles) ? svfFolders | svfNonFolders : svfFolders;
  if (viewOptions_.Contains(scvoShowHidden)) filter |= svfHidden;
  return filter;
}

PItemIdList TkxCustomShellComboBoxProperties::PathToPidl(const Variant& Value) const {
  // Comes before the blank test, so the root gets resolved even when the value is Null or Empty
  // and nil is returned.
  EnsureRootResolved();
  if (ShellComboValueIsBlank(Value)) return nullptr;
  return ShellPathToPidl(ShellComboValueText(Value), *root_, GetViewFilter(), true);
}

bool TkxCustomShellComboBoxProperties::ShowsFullPath(bool AFocused) const {
  return showFullPath_ == sfpAlways || (showFullPath_ == sfpNotFocused && !AFocused);
}

void TkxCustomShellComboBoxProperties::GetDisplayInfo(const Variant& Value, bool AFocused, Integer& AOverlay,
                                                      Integer& AIconIndex, std::string& AText) const {
  // Callers may pass fields of a reused view info, as EditValueToDrawValue does, so all three
  // results are reset before any path can return. With FastSearch the icon and overlay stay -1.
  AIconIndex = -1;
  AOverlay = -1;
  AText.clear();
  if (fastSearch_) return GetFastDisplayText(Value, AText);
  // A blank value skips the lookup and shows an empty text through the else branch, as does a
  // value naming no folder, which shows its own text. A list that is found belongs to this method
  // and is freed once text and icon have been read.
  if (PItemIdList list = ShellComboValueIsBlank(Value) ? nullptr : PathToPidl(Value)) {
    AText = Utf16ToCp874(PidlDisplayText(list, ShowsFullPath(AFocused)));
    GetPidlIconInfo(list, AIconIndex, AOverlay);
    PidlFree(list);
  } else {
    AText = VarToStr(Value);
  }
  ApplyEchoMode(AText);
}

// Nothing is resolved but a shell-GUID path: the text shows the path's last name.
void TkxCustomShellComboBoxProperties::GetFastDisplayText(const Variant& Value, std::string& AText) const {
  if (ShellComboValueIsBlank(Value)) return;
  std::u16string s = ShellComboValueText(Value);
  EnsureRootResolved();
  // The empty relative path is the root itself, so the root's name is shown.
  if (s.empty()) {
    AText = Utf16ToCp874(PidlDisplayText(root_->Pidl(), false));
    return;
  }
  // For a path of any other kind the text alone is cut, without asking whether the folder exists:
  // "C:\Data\Docs" shows "Docs".
  if (ShellPathKind(s, PidlFileSystemPath(root_->Pidl()), false) != spkShellGuid) {
    AText = Utf16ToCp874(ShellComboLastName(s));
    return;
  }
  // The attributes go in as the ones to ask about and come back as the ones the item has, ready
  // for the filter test below.
  ULONG eaten = 0, attributes = SFGAO_FOLDER | SFGAO_HIDDEN;
  PItemIdList found = nullptr;
  ShellDesktopFolder()->ParseDisplayName(nullptr, nullptr, s.c_str(), &eaten, &found, &attributes);
  // The call's result code is not looked at; a list that is still nil means the parse failed. An
  // item the view options leave out is treated the same way, and the path is shown as it stands.
  if (found != nullptr && !ShellItemPassesFilter(GetViewFilter(), attributes)) {
    PidlFree(found);
    found = nullptr;
  }
  AText = Utf16ToCp874(found != nullptr ? PidlDisplayText(found, false) : s);
  PidlFree(found);
}

// Compares what is shown without the focus, not the stored texts, so two different paths that show
// the same name and icon count as equal. Unless FastSearch is set, both values are looked up in
// the shell on every call.
bool TkxCustomShellComboBoxProperties::AreEditValuesEqual(const Variant& V1, const Variant& V2) const {
  Integer overlay1 = -1, icon1 = -1, overlay2 = -1, icon2 = -1;
  std::string text1, text2;
  GetDisplayInfo(V1, false, overlay1, icon1, text1);
  GetDisplayInfo(V2, false, overlay2, icon2, text2);
  return text1 == text2 && (fastSearch_ || (icon1 == icon2 && overlay1 == overlay2));
}

// FormatDisplayText is virtual, so a descendant that overrides it changes this text too.
std::u16string TkxCustomShellComboBoxProperties::GetValueText(const Variant& Value) const {
  std::string text;
  FormatDisplayText(Value, false, false, text);
  return Cp874ToUtf16(text);
}

void TkxCustomShellComboBoxProperties::FormatDisplayText(const Variant& Value, bool, bool, std::string& Text) const {
  Integer overlay = -1, icon = -1;
  GetDisplayInfo(Value, false, overlay, icon, Text);
}

// Dest receives the display text, not the path. With sfpNotFocused the focus decides which: the
// folder's name while focused, its full path otherwise.
void TkxCustomShellComboBoxProperties::PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const {
  Integer overlay = -1, icon = -1;
  std::string text;
  GetDisplayInfo(Source, AEditFocused, overlay, icon, text);
  Dest = Variant(text);
}

// Like the setters below, reports a change only when the value differs, so assigning equal
// settings causes no refresh.
void TkxCustomShellComboBoxProperties::SetFastSearch(bool Value) {
  if (Value == fastSearch_) return;
  fastSearch_ = Value;
  Changed();
}

void TkxCustomShellComboBoxProperties::SetIncrementalSearch(bool Value) {
  if (Value == incrementalSearch_) return;
  incrementalSearch_ = Value;
  Changed();
}

void TkxCustomShellComboBoxProperties::SetShowFullPath(TkxShellComboBoxShowFullPath Value) {
  if (Value == showFullPath_) return;
  showFullPath_ = Value;
  Changed();
}

// Only stores the choice and reports the change; a value already held is not rewritten here from
// relative to full or back.
void TkxCustomShellComboBoxProperties::SetStoreRelativePath(bool Value) {
  if (Value == storeRelativePath_) return;
  storeRelativePath_ = Value;
  Changed();
}

void TkxCustomShellComboBoxProperties::SetTreeViewOptions(TkxPopupShellTreeViewOptions Value) {
  if (Value == treeViewOptions_) return;
  treeViewOptions_ = Value;
  Changed();
}

void TkxCustomShellComboBoxProperties::SetViewOptions(TkxShellComboBoxViewOptions Value) {
  if (Value == viewOptions_) return;
  viewOptions_ = Value;
  Changed();
}

// --- TkxShellComboBoxViewInfo ---

TRect TkxShellComboBoxViewInfo::IconRect() const {
  const TSize size = SystemSmallIconSize();
  return TRect{IconX, IconY, IconX + size.cx, IconY + size.cy};
}

void TkxShellComboBoxViewInfo::PaintBackgroundAndBorder(TkxCanvas& Canvas) {
  // The icon is painted before the base and its rectangle is then cut out of the clip region, so
  // the base's background cannot cover it. The fill clears what was there before, since the list
  // is drawn with a transparent background. When Transparent is set, neither the fill nor the cut
  // is made.
  if (IconIndex != -1 && SystemSmallIcons() != nullptr) {
    const TRect r = IconRect();
    if (!Transparent) FillRect(Canvas.GetHandle(), &r, GetCachedSolidBrush(BackgroundColor));
    // Overlay masks count from 1 and 0 means none, hence the + 1: -1 becomes 0 (none), 0 becomes 1
    // (share) and 1 becomes 2 (link).
    ImageList_Draw(SystemSmallIcons(), IconIndex, Canvas.GetHandle(), IconX, IconY,
                   ILD_TRANSPARENT | INDEXTOOVERLAYMASK(UINT(Overlay + 1)));
    if (!Transparent) Canvas.ExcludeClipRect(r);
  }
  inherited::PaintBackgroundAndBorder(Canvas);
}

// The icon's position is kept in the same coordinates as the base's rectangles, so it must move
// with them or it would be drawn at the old place.
void TkxShellComboBoxViewInfo::OffsetRects(Integer DX, Integer DY) {
  inherited::OffsetRects(DX, DY);
  IconX += DX;
  IconY += DY;
}

// --- TkxShellComboBoxViewData ---

std::string TkxShellComboBoxViewData::ValueToDisplayText(const Variant& Value) const {
  Integer overlay = -1, icon = -1;
  std::string text;
  ShellProperties()->GetDisplayInfo(Value, Focused, overlay, icon, text);
  return text;
}

void TkxShellComboBoxViewData::GetFixedPartSize(TCanvas* Canvas, TkxCustomEditViewInfo& AViewInfo, TSize& FixedSize,
                                                TSize& MinContentSize) {
  inherited::GetFixedPartSize(Canvas, AViewInfo, FixedSize, MinContentSize);
  // Only the height is raised. Without the small-icon list the icon height is 0 and the base's
  // value stands.
  if (IsInplace || (Edit != nullptr && Edit->AutoSize()))
    MinContentSize.cy = std::max(MinContentSize.cy, SystemSmallIconSize().cy);
}

void TkxShellComboBoxViewData::Calculate(TCanvas* Canvas, const TRect& ABounds, TPoint P, Integer Button,
                                         TShiftState Shift, TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) {
  // The base runs first because the icon is placed from the BorderRect read below.
  inherited::Calculate(Canvas, ABounds, P, Button, Shift, AViewInfo, IsMouseEvent);
  auto* info = dynamic_cast<TkxShellComboBoxViewInfo*>(&AViewInfo);
  if (info == nullptr) return;
  const TRect& border = info->BorderRect;
  info->IconX = border.Left + 1;
  // With a border from 10 to 32 and a 16 pixel icon this gives 10 + (22 - 16) / 2 = 13.
  info->IconY = border.Top + (border.Bottom - border.Top - SystemSmallIconSize().cy) / 2;
  // A live combo box already keeps the icon of its folder, so nothing is resolved here. Without
  // one, the icon set by EditValueToDrawValue is left alone.
  if (const auto* combo = dynamic_cast<const TkxCustomShellComboBox*>(Edit)) {
    info->IconIndex = combo->IconIndex();
    info->Overlay = combo->IconOverlay();
  }
}

void TkxShellComboBoxViewData::EditValueToDrawValue(TCanvas*, const Variant& AEditValue,
                                                    TkxCustomEditViewInfo& AViewInfo) {
  auto* info = dynamic_cast<TkxShellComboBoxViewInfo*>(&AViewInfo);
  if (info == nullptr) return;
  std::string text;
  // Writes the overlay and icon straight into the view info. HideText below empties only the text,
  // so the icon is still drawn.
  ShellProperties()->GetDisplayInfo(AEditValue, false, info->Overlay, info->IconIndex, text);
  FireDisplayTextEvent(text);
  info->Text = HideText ? std::string() : text;
  // The text has just been replaced, so output data prepared for the previous one must not be
  // reused.
  info->TextOutData.Initialized = false;
  CalculateSelection(*info);
}

TRect TkxShellComboBoxViewData::GetClientExtent(TCanvas* Canvas, const TkxCustomEditViewInfo& AViewInfo) const {
  TRect extent = inherited::GetClientExtent(Canvas, AViewInfo);
  // The room does not depend on whether this value has an icon, so texts stay aligned: with 16
  // pixel icons Left moves by 20. A FastSearch value drawn without an editor has no icon to make
  // room for, while an editor keeps the room because its icon comes from the combo box.
  if (SystemSmallIcons() != nullptr && !(ShellProperties()->FastSearch() && Edit == nullptr))
    extent.Left += SystemSmallIconSize().cx + 4;
  return extent;
}

// --- TkxShellComboBoxLookupData ---

namespace {

TkxCustomShellComboBox* ShellComboOfLookup(TkxCustomTextEditLookupData& ALookup) {
  // Nil when the lookup serves another kind of editor; the lookup then reports no items and empty
  // texts.
  return dynamic_cast<TkxCustomShellComboBox*>(ALookup.GetEdit());
}

}  // namespace

void TkxShellComboBoxLookupData::GetItem(Integer AIndex, std::string& Text) {
  Text.clear();
  if (TkxCustomShellComboBox* combo = ShellComboOfLookup(*this)) {
    // VisibleNodeAt overwrites its argument, so it gets a copy. An index beyond the visible nodes
    // leaves the text empty.
    Integer position = AIndex;
    if (TTreeNode* node = combo->VisibleNodeAt(position)) Text = node->Text();
  }
}

Integer TkxShellComboBoxLookupData::GetItemCount() {
  TkxCustomShellComboBox* combo = ShellComboOfLookup(*this);
  if (combo == nullptr || !combo->ActiveProperties()->IncrementalSearch()) return 0;
  // No node stands at -1, so the search runs to the end and leaves the visible count in position:
  // with five visible nodes it comes back as 5.
  Integer position = -1;
  combo->VisibleNodeAt(position);
  return position;
}
