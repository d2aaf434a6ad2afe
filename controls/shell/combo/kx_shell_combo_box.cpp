#include "controls/foundation/controls/kx_control_publishing.h"
#include "controls/shell/combo/kx_shell_combo_box.h"

#include "controls/edit_controls/editor_unit_registration.h"
#include "controls/editors/framework/kx_edit_data_binding.h"
#include "controls/editors/framework/kx_edit_properties.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/container/kx_container_routines.h"
#include "controls/foundation/container/kx_popup_list.h"
#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/shell/items/kx_shell_messages.h"
#include "controls/shell/kx_shell_paths.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/shims/accessibility/standard_accessible.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/strings/res_string.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"

PR_IMPLEMENT_CLASS(TkxShellComboBoxPopupWindow)
PR_IMPLEMENT_CLASS(TkxPopupShellTreeView)
PR_IMPLEMENT_CLASS(TkxCustomShellComboBox)
PR_IMPLEMENT_CLASS(TkxFilterShellComboBoxHelper)

PR_PUBLISH(TkxShellComboBox) {
  using E = TkxShellComboBox;
  PublishAlign(p);
  PublishAnchors(p);
  p.Property("AutoSize", &E::AutoSize, &E::SetAutoSize).Default(true);
  p.Property("BeepOnEnter", &E::BeepOnEnter, &E::SetBeepOnEnter).Default(true);
  PublishConstraints(p);
  PublishDragging(p);
  PublishEnabled(p);
  p.Property("ImeMode", &E::ImeMode, &E::SetImeMode).Default(imDontCare);
  p.Property("ImeName", &E::ImeName, &E::SetImeName);
  PublishParentColor(p, false);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishKxPopupMenu(p);
  p.Property("Properties", &E::Properties, &E::SetProperties);
  p.Property("ShellListView", &E::ShellListView, &E::SetShellListView);
  p.Property("ShellTreeView", &E::ShellTreeView, &E::SetShellTreeView);
  PublishShowHint(p);
  PublishContainerStyles(p);
  PublishTabOrder(p);
  PublishTabStop(p, true);
  PublishVisible(p);
  PublishEditorEvents(p);
}

namespace {

inline constexpr TResStringRec sShellComboBoxRegistryText = {
    65165, "ShellComboBox|Represents a combo box with a dropdown shell tree view"};

TkxEditorUnitClasses ShellComboBoxUnitClasses() {
  return {ClassOf<TkxShellComboBox>(), ClassOf<TkxShellComboBoxProperties>(), ClassOf<TkxFilterShellComboBoxHelper>(),
          &sShellComboBoxRegistryText};
}

// The folder a desktop-absolute list names, bound from the desktop (the desktop itself for the
// empty list); null when it cannot be bound.
TInterfacePtr<IShellFolder> ShellComboBindAbsolute(LPCITEMIDLIST list) {
  TInterfacePtr<IShellFolder> desktop = ShellDesktopFolder();
  if (PidlItemCount(list) == 0) return desktop;
  TInterfacePtr<IInterface> bound;
  if (FAILED(desktop->BindToObject(list, nullptr, IID_IShellFolder, bound))) return nullptr;
  return Supports<IShellFolder>(bound.get());
}

// The link a linked view's inner control keeps to the combo box.
TWinControl*& ShellComboLinkOf(TkxCustomShellTreeView* view) { return view->InnerTreeView()->ComboBoxControl; }
TWinControl*& ShellComboLinkOf(TkxCustomShellListView* view) { return view->InnerListView()->ComboBoxControl; }

// Whether a linked view may be told something: it is still whole.
bool ShellComboViewIsLive(const TComponent* view) {
  return view != nullptr && !view->ComponentState().Contains(csDestroying);
}

// Links `value` in place of `link` (nil unlinks): the old view forgets the combo box, the new one
// learns it; both sides hear of the other's freeing.
template <class View>
void ShellComboRelink(TkxCustomShellComboBox* combo, View*& link, View* value) {
  if (value == link) return;
  if (link != nullptr) {
    if (ShellComboViewIsLive(link)) ShellComboLinkOf(link) = nullptr;
    link->RemoveFreeNotification(combo);
  }
  link = value;
  if (link == nullptr) return;
  link->FreeNotification(combo);
  ShellComboLinkOf(link) = combo;
}

bool ShellComboIsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Whether the file-system path parses back to an item of the list's own icon and overlay (a path
// that leads elsewhere, as through a link, needs a named path).
bool ShellComboPathLeadsToItem(const std::u16string& APath, LPCITEMIDLIST AList, ShellViewFilter AFilter) {
  PItemIdList parsed = ShellFindChild(ShellDesktopFolder().get(), APath, AFilter);
  if (parsed == nullptr) return false;
  Integer icon1 = -1, overlay1 = -1, icon2 = -1, overlay2 = -1;
  GetPidlIconInfo(parsed, icon1, overlay1);
  GetPidlIconInfo(AList, icon2, overlay2);
  PidlFree(parsed);
  return icon1 == icon2 && overlay1 == overlay2;
}

// The remainder of APath below the root's path ARoot; APath itself when the root has no path or
// does not hold it (a match must end at a separator).
std::u16string ShellComboRelativePath(const std::u16string& APath, const std::u16string& ARoot) {
  if (ARoot.empty() || APath.compare(0, ARoot.size(), ARoot) != 0) return APath;
  const bool rootEndsAtSeparator = ShellComboIsSeparator(ARoot.back());
  if (!rootEndsAtSeparator && APath.size() > ARoot.size() && !ShellComboIsSeparator(APath[ARoot.size()])) return APath;
  std::u16string rest = APath.substr(std::min(APath.size(), ARoot.size() + (rootEndsAtSeparator ? 0 : 1)));
  if (!rest.empty() && ShellComboIsSeparator(rest.front())) rest.erase(0, 1);
  return rest;
}

}  // namespace

void BindSystemSmallIcons();
void ReleaseSystemSmallIcons();

const Unit kxShellComboBoxUnit = {"kxShellComboBox",
                                  [] {
                                    RegisterEditorUnitClasses(ShellComboBoxUnitClasses());
                                    BindSystemSmallIcons();
                                  },
                                  [] {
                                    ReleaseSystemSmallIcons();
                                    UnregisterEditorUnitClasses(ShellComboBoxUnitClasses());
                                    // This unit, unlike most editor units, takes its entry back.
                                    GetEditPropertiesRegistry().UnregisterClassEntry(
                                        ClassOf<TkxShellComboBoxProperties>());
                                  }};

// --- TkxShellComboBoxPopupWindow ---

void TkxShellComboBoxPopupWindow::Dispatch(TMessage& Message) {
  inherited::Dispatch(Message);
  if (Message.Msg != WM_ENABLE || IsTogglingProcessWindows()) return;
  if (Message.WParam != 0) ReenableProcessWindows();
  else DisableProcessWindows(true);
}

// --- TkxPopupShellTreeView ---

TkxCustomShellComboBox* TkxPopupShellTreeView::OwnerCombo() const {
  auto* window = dynamic_cast<TkxCustomEditPopupWindow*>(Parent());
  return window != nullptr ? dynamic_cast<TkxCustomShellComboBox*>(window->Edit()) : nullptr;
}

void TkxPopupShellTreeView::CloseOwnerPopup(Byte AReason) {
  if (TkxCustomShellComboBox* combo = OwnerCombo()) combo->HidePopup(AReason);
}

void TkxPopupShellTreeView::KeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_TAB)
    if (TkxCustomShellComboBox* combo = OwnerCombo()) combo->DoEditKeyDown(Key, Shift);
  inherited::KeyDown(Key, Shift);
  const bool alt = Shift.Contains(ssAlt);
  switch (Key) {
    case VK_RETURN:
      if (!Shift.Contains(ssShift) && !alt && !Shift.Contains(ssCtrl) && InnerTreeView()->Selected() != nullptr)
        CloseOwnerPopup(4);
      break;
    case VK_ESCAPE:
      CloseOwnerPopup(3);
      Key = 0;
      break;
    case VK_UP:
    case VK_DOWN:
      if (alt) {
        CloseOwnerPopup(2);
        Key = 0;
      }
      break;
    case VK_F4:
      if (!alt) {
        CloseOwnerPopup(2);
        Key = 0;
      }
      break;
    default:
      break;
  }
}

// A click on a node's label (or on the item with label and icon) accepts; on its icon alone not.
void TkxPopupShellTreeView::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  const THitTests hit = InnerTreeView()->GetHitTestInfoAt(X, Y);
  const THitTests accepting = {htOnItem, htOnIcon, htOnLabel};
  const THitTests iconAlone = {htOnItem, htOnIcon};
  const bool rightSelects = RightClickSelect();
  if (((Button == mbLeft && !rightSelects) || (Button == mbRight && rightSelects)) && !(hit * accepting).Empty() &&
      hit != iconAlone)
    CloseOwnerPopup(4);
}

// --- TkxCustomShellComboBox: life ---

TkxCustomShellComboBox::TkxCustomShellComboBox(TComponent* AOwner, bool AIsInplace,
                                               TkxCustomEditPropertiesClass APropertiesClass)
    : TkxCustomPopupEdit(AOwner, AIsInplace, APropertiesClass) {
  InstallRootEvents();
  if (ComponentState().Contains(csDesigning) || PopupWindow() == nullptr) return;
  // The drop-down base made the popup window: the shell combo's never runs a modal loop.
  PopupWindow()->RunsModalLoop = false;
  popupTree_ = GetPopupTreeClass()(PopupWindow());
  popupTree_->FreeNotification(this);
  ActiveProperties()->SetPopupControl(popupTree_);
  popupTree_->GetStyle()->LookAndFeel()->SetMaster(PopupLookAndFeel());
  popupTree_->SetParentColor(true);
  popupTree_->SetParent(PopupWindow());
  popupTree_->Options()->SetShowNonFolders(false);
  popupTree_->GetStyle()->SetBorderStyle(cbsNone);
  popupTree_->GetStyle()->SetHotTrack(false);
  popupTree_->GetStyle()->SetTransparentBorder(false);
  popupTree_->SetTreeHotTrack(true);
  popupTree_->InnerTreeView()->SetShowInfoTips(false);
  popupTree_->InnerTreeView()->WatchesShownFolders = true;
  popupTree_->OnAddFolder = [this](TObject* Sender, TkxShellFolder* AFolder, bool& ACanAdd) {
    FireAddFolder(Sender, AFolder, ACanAdd);
  };
  popupTree_->OnChange = [this](TObject* Sender, TTreeNode* ANode) { HandleTreeSelectionChanged(Sender, ANode); };
}

TkxCustomShellComboBox::~TkxCustomShellComboBox() {
  PidlFree(currentPidl_);
  currentPidl_ = nullptr;
  ClearLinkedViewLinks();
  if (popupTree_ != nullptr) {
    popupTree_->OnChange = nullptr;
    popupTree_->OnAddFolder = nullptr;
  }
  Properties()->Root()->OnChange = nullptr;
  Properties()->Root()->OnFolderResolved = nullptr;
}

void TkxCustomShellComboBox::ClearLinkedViewLinks() {
  if (ShellComboViewIsLive(shellTreeView_)) ShellComboLinkOf(shellTreeView_) = nullptr;
  if (ShellComboViewIsLive(shellListView_)) ShellComboLinkOf(shellListView_) = nullptr;
}

void TkxCustomShellComboBox::InstallRootEvents() {
  TkxShellComboBoxRoot* root = ActiveProperties()->Root();
  root->OnChange = [this](TObject*) { PassRootToLinkedViews(); };
  root->OnFolderResolved = [this](TObject*) { HandleFolderResolved(); };
}

TkxPopupShellTreeView* TkxCustomShellComboBox::PopupTree() const {
  return popupTree_ != nullptr && !popupTree_->ComponentState().Contains(csDestroying) ? popupTree_ : nullptr;
}

TkxPopupShellTreeViewClass TkxCustomShellComboBox::GetPopupTreeClass() const {
  return [](TComponent* AOwner) { return new TkxPopupShellTreeView(AOwner); };
}

void TkxCustomShellComboBox::FireAddFolder(TObject*, TkxShellFolder* AFolder, bool& ACanAdd) {
  if (Properties()->OnAddFolder) Properties()->OnAddFolder(this, AFolder, ACanAdd);
  if (ACanAdd && RepositoryProperties() != nullptr && ActiveProperties()->OnAddFolder)
    ActiveProperties()->OnAddFolder(this, AFolder, ACanAdd);
}

void TkxCustomShellComboBox::PropertiesChanged(TObject* Sender) {
  inherited::PropertiesChanged(Sender);
  TkxCustomShellComboBoxProperties* properties = ActiveProperties();
  // The tree goes with the popup window; its free notifications report a change on the way.
  TkxPopupShellTreeView* popup = PopupTree();
  properties->SetPopupControl(popup);
  if (popup == nullptr) return;
  const TkxPopupShellTreeViewOptions treeOptions = properties->TreeViewOptions();
  const TkxShellComboBoxViewOptions view = properties->ViewOptions();
  TkxShellTreeViewOptions* options = popup->Options();
  options->ContextMenus = treeOptions.Contains(tvoContextMenus);
  options->SetShowHidden(view.Contains(scvoShowHidden));
  options->SetShowNonFolders(view.Contains(scvoShowFiles));
  options->SetShowToolTip(treeOptions.Contains(tvoShowToolTip));
  popup->SetRightClickSelect(treeOptions.Contains(tvoRightClickSelect));
  popup->SetShowButtons(treeOptions.Contains(tvoShowButtons));
  popup->SetShowInfoTips(treeOptions.Contains(tvoShowInfoTips));
  popup->SetShowLines(treeOptions.Contains(tvoShowLines));
  popup->SetShowRoot(treeOptions.Contains(tvoShowRoot));
  popup->SetTreeHotTrack(treeOptions.Contains(tvoHotTrack));
}

void TkxCustomShellComboBox::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove || AComponent == nullptr) return;
  if (AComponent == shellTreeView_) shellTreeView_ = nullptr;
  if (AComponent == shellListView_) shellListView_ = nullptr;
  if (AComponent == popupTree_) popupTree_ = nullptr;
}

void TkxCustomShellComboBox::SetShellListView(TkxCustomShellListView* Value) {
  ShellComboRelink(this, shellListView_, Value);
}

void TkxCustomShellComboBox::SetShellTreeView(TkxCustomShellTreeView* Value) {
  ShellComboRelink(this, shellTreeView_, Value);
}

// --- The root and the linked views ---

void TkxCustomShellComboBox::PassRootToLinkedViews() {
  if (IsComponentLoading(this)) return;
  const WPARAM root = WPARAM(ActiveProperties()->Root());
  if (shellListView_ != nullptr && shellListView_->HandleAllocated())
    SendMessageA(shellListView_->InnerListView()->Handle(), KXSM_TAKEROOT, root, 0);
  if (shellTreeView_ != nullptr && shellTreeView_->HandleAllocated())
    SendMessageA(shellTreeView_->InnerTreeView()->Handle(), KXSM_TAKEROOT, root, 0);
}

void TkxCustomShellComboBox::HandleFolderResolved() {
  if (!ComponentState().Contains(csDesigning) && PopupTree() != nullptr)
    PopupTree()->Root()->Assign(ActiveProperties()->Root());
  if (!ActiveProperties()->AreChangesLocked() && !EditModified()) SynchronizeDisplayValue();
}

void TkxCustomShellComboBox::SetCurrentPidl(LPCITEMIDLIST AList) {
  if (PidlSame(currentPidl_, AList)) return;
  PidlFree(currentPidl_);
  currentPidl_ = nullptr;
  if (AList == nullptr) return;
  currentPidl_ = PidlClone(AList);
  PassFolderToLinkedViews();
}

void TkxCustomShellComboBox::PassFolderToLinkedViews() {
  if (passingFolder_ || receivingFolder_ || currentPidl_ == nullptr) return;
  const ScopedValue<bool> passing(passingFolder_, true);
  PItemIdList copy = PidlClone(currentPidl_);
  const ScopeExit freeCopy([copy] { PidlFree(copy); });
  if (shellTreeView_ != nullptr && shellTreeView_->HandleAllocated())
    SendMessageA(shellTreeView_->InnerTreeView()->Handle(), KXSM_SHOWFOLDER, WPARAM(copy), 0);
  if (shellListView_ != nullptr) shellListView_->ShowFolder(copy);
  SyncTreeToFolder();
}

void TkxCustomShellComboBox::SyncTreeToFolder() {
  if (currentPidl_ == nullptr || ComponentState().Contains(csDesigning) || PopupTree() == nullptr ||
      !IsPopupVisible())
    return;
  TWinControl* window = PopupTree()->Parent();
  if (window == nullptr || !window->HandleAllocated() || PopupTree()->InnerTreeView() == nullptr) return;
  SendMessageA(PopupTree()->InnerTreeView()->Handle(), KXSM_SHOWFOLDER, WPARAM(currentPidl_), 0);
}

void TkxCustomShellComboBox::ReceiveFolder(LPCITEMIDLIST AList) {
  if (passingFolder_ || receivingFolder_) return;
  const ScopedValue<bool> receiving(receivingFolder_, true);
  // A linked view's own folder, when one is linked, is what it shows.
  PItemIdList copy = shellTreeView_ != nullptr   ? shellTreeView_->SelectedPidl()
                     : shellListView_ != nullptr ? shellListView_->RootPidl()
                                                 : nullptr;
  const ScopeExit freeCopy([copy] { PidlFree(copy); });
  LPCITEMIDLIST folder = shellTreeView_ != nullptr || shellListView_ != nullptr ? copy : AList;
  TkxCustomShellComboBoxProperties* properties = ActiveProperties();
  properties->EnsureRootResolved();
  LPCITEMIDLIST root = properties->Root()->Pidl();
  if (folder == nullptr) folder = root;
  else if (!PidlStartsWith(root, folder)) return;
  TWinControl* window = PopupTree() != nullptr ? PopupTree()->Parent() : nullptr;
  if (!ComponentState().Contains(csDesigning) && window != nullptr && window->HandleAllocated()) {
    SendMessageA(PopupTree()->InnerTreeView()->Handle(), KXSM_SHOWFOLDER, WPARAM(folder), 0);
    SynchronizeEditValue();
  } else {
    SetFolder(folder, std::string());
  }
}

void TkxCustomShellComboBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case KXSM_SHOWFOLDER:
      return ReceiveFolder(reinterpret_cast<LPCITEMIDLIST>(Message.WParam));
    case KXSM_TAKEROOT:
      if (!IsComponentLoading(this))
        ActiveProperties()->Root()->AssignLinked(reinterpret_cast<TkxCustomShellRoot*>(Message.WParam));
      return;
    default:
      inherited::Dispatch(Message);
  }
}

// --- The value ---

bool TkxCustomShellComboBox::ShowsFullPath() { return ActiveProperties()->ShowsFullPath(IsFocused()); }

void TkxCustomShellComboBox::SetIconInfo(Integer AIconIndex, Integer AOverlay) {
  iconIndex_ = AIconIndex;
  overlay_ = AOverlay;
  if (auto* info = dynamic_cast<TkxShellComboBoxViewInfo*>(GetViewInfo())) {
    info->IconIndex = AIconIndex;
    info->Overlay = AOverlay;
  }
  InvalidateIcon();
}

void TkxCustomShellComboBox::InvalidateIcon() {
  auto* info = dynamic_cast<TkxShellComboBoxViewInfo*>(GetViewInfo());
  if (info != nullptr && HandleAllocated()) InvalidateRect(info->IconRect(), false);
}

void TkxCustomShellComboBox::ShowDisplayText(const std::string& AText) {
  SaveModifiedState();
  const ScopeExit restore([this] { RestoreModifiedState(); });
  DataBinding()->SetDisplayValue(Variant(AText));
}

// A named path walks the list's items from the root (StoreRelativePath, for a folder under it) or
// the desktop, joining their in-folder names; false when an item cannot be named or a folder on
// the way not bound.
bool TkxCustomShellComboBox::NamedPathOf(LPCITEMIDLIST AList, std::string& APath, std::string& ALastName) {
  TkxCustomShellComboBoxProperties* properties = ActiveProperties();
  // A folder outside the root has no items below the root's to walk.
  const bool relative = properties->StoreRelativePath() && PidlStartsWith(properties->Root()->Pidl(), AList);
  TInterfacePtr<IShellFolder> folder =
      relative ? TInterfacePtr<IShellFolder>(properties->Root()->ShellFolder()) : ShellDesktopFolder();
  std::u16string path(relative ? kShellRootPathPrefix : kShellDesktopPathPrefix);
  const auto* bytes = reinterpret_cast<const Byte*>(AList);
  LPCITEMIDLIST item =
      relative ? reinterpret_cast<LPCITEMIDLIST>(bytes + PidlByteSize(properties->Root()->Pidl())) : AList;
  std::u16string name;
  for (int left = PidlItemCount(item); left > 0; --left, item = PidlNextItem(item)) {
    if (!folder) return false;
    PItemIdList one = PidlCloneFirst(item);
    const ScopeExit freeOne([one] { PidlFree(one); });
    name = ShellItemName(folder.get(), one);
    if (name.empty()) return false;
    path += u"\\" + name;
    if (left == 1) break;
    TInterfacePtr<IInterface> bound;
    folder = SUCCEEDED(folder->BindToObject(one, nullptr, IID_IShellFolder, bound)) ? Supports<IShellFolder>(bound.get())
                                                                                     : nullptr;
  }
  APath = Utf16ToCp874(path);
  ALastName = Utf16ToCp874(name);
  return true;
}

bool TkxCustomShellComboBox::FolderValueAndText(LPCITEMIDLIST AList, std::string& AValue, std::string& AText) {
  TkxCustomShellComboBoxProperties* properties = ActiveProperties();
  properties->EnsureRootResolved();
  LPCITEMIDLIST root = properties->Root()->Pidl();
  const bool full = ShowsFullPath();
  AText = Utf16ToCp874(PidlDisplayText(AList, full));
  if (properties->StoreRelativePath() && PidlSame(root, AList)) {
    AValue.clear();
    return true;
  }
  const std::u16string path = PidlFileSystemPath(AList);
  if (path.empty() || !ShellComboPathLeadsToItem(path, AList, properties->GetViewFilter()))
    return NamedPathOf(AList, AValue, AText);
  AValue = Utf16ToCp874(properties->StoreRelativePath() ? ShellComboRelativePath(path, PidlFileSystemPath(root)) : path);
  return true;
}

// The display text of a folder that cannot be named, or failing that the names its parsing walk
// reads.
std::string TkxCustomShellComboBox::UnnamedFolderText(LPCITEMIDLIST AList) {
  std::u16string text = PidlDisplayText(AList, ShowsFullPath());
  if (text.empty()) text = PidlDisplayText(AList, true);
  return Utf16ToCp874(text);
}

void TkxCustomShellComboBox::SetFolder(LPCITEMIDLIST AList, const std::string& ADisplayText) {
  std::string value, text;
  Integer icon = -1, overlay = -1;
  if (AList != nullptr && FolderValueAndText(AList, value, text)) {
    SetCurrentPidl(AList);
    GetPidlIconInfo(AList, icon, overlay);
  } else {
    // No folder, or one that cannot be named: its text is the value, without an icon; without
    // any text, the field's own.
    SetCurrentPidl(nullptr);
    text = AList != nullptr ? UnnamedFolderText(AList) : std::string();
    value = text.empty() ? ReadDisplayText() : text;
    if (text.empty()) text = ADisplayText;
  }
  StoreValue(value, text, icon, overlay);
}

void TkxCustomShellComboBox::StoreValue(const std::string& AValue, const std::string& AText, Integer AIconIndex,
                                        Integer AOverlay) {
  const bool changed = !VarSameTypeAndValue(GetEditValue(), Variant(AValue));
  SetEditValueDirectly(Variant(AValue));
  ShowDisplayText(AText);
  SetIconInfo(AIconIndex, AOverlay);
  if (changed) DoEditValueChanged();
}

// An emptied field stays empty: its value "" names the root (under StoreRelativePath), but showing
// the root's name in place of the cleared text would hand that name to a form reading the text.
void TkxCustomShellComboBox::SynchronizeEditValue() {
  if (!DataBinding()->DataAvailable()) return SetIconInfo(-1, -1);
  if (ReadDisplayText().empty()) return TakeBlankValue();
  PItemIdList list = ResolveTypedPath();
  const ScopeExit freeList([list] { PidlFree(list); });
  SetFolder(list, ReadDisplayText());
}

void TkxCustomShellComboBox::TakeBlankValue() {
  TkxCustomShellComboBoxProperties* properties = ActiveProperties();
  properties->EnsureRootResolved();
  SetCurrentPidl(properties->Root()->Pidl());
  StoreValue("", "", -1, -1);
}

// A blank value (Null, Empty or "") names the root but shows an empty field, as it was left: the
// root's name appears only when the root is chosen.
void TkxCustomShellComboBox::SynchronizeDisplayValue() {
  if (!DataBinding()->DataAvailable()) return SetIconInfo(-1, -1);
  TkxCustomShellComboBoxProperties* properties = ActiveProperties();
  const Variant value = GetEditValue();
  const std::string valueText = value.IsNull() || value.IsEmpty() ? std::string() : VarToStr(value);
  PItemIdList list = nullptr;
  if (valueText.empty()) {
    properties->EnsureRootResolved();
    list = PidlClone(properties->Root()->Pidl());
  } else {
    list = properties->PathToPidl(value);
  }
  const ScopeExit freeList([list] { PidlFree(list); });
  SetCurrentPidl(list);
  Integer icon = -1, overlay = -1;
  std::string text = valueText;
  if (list != nullptr && !valueText.empty()) {
    text = Utf16ToCp874(PidlDisplayText(list, ShowsFullPath()));
    GetPidlIconInfo(list, icon, overlay);
  }
  ShowDisplayText(text);
  SetIconInfo(icon, overlay);
}

// --- Typed paths ---

PItemIdList TkxCustomShellComboBox::ResolveTypedPath() {
  std::u16string s = Cp874ToUtf16(ReadDisplayText());
  TkxCustomShellComboBoxProperties* properties = ActiveProperties();
  properties->EnsureRootResolved();
  TkxShellComboBoxRoot* root = properties->Root();
  if (s.empty()) return PidlClone(root->Pidl());
  const bool designing = ComponentState().Contains(csDesigning);
  TTreeNode* selected = designing || PopupTree() == nullptr ? nullptr : PopupTree()->InnerTreeView()->Selected();
  PItemIdList base = selected != nullptr ? PopupTree()->AbsolutePidlOfNode(selected) : PidlClone(root->Pidl());
  const ShellPathKindValue kind = ShellPathKind(s, PidlFileSystemPath(base), true);
  const ShellViewFilter filter = properties->GetViewFilter();
  PItemIdList result = nullptr;
  switch (kind) {
    case spkAbsolute:
    case spkNetwork:
    case spkShellGuid:
      result = ShellFindChild(ShellDesktopFolder().get(), s, filter);
      break;
    case spkRelative: {
      TInterfacePtr<IShellFolder> parent =
          selected != nullptr ? ShellComboBindAbsolute(base) : TInterfacePtr<IShellFolder>(root->ShellFolder());
      if (PItemIdList child = parent ? ShellFindChild(parent.get(), s, filter) : nullptr) {
        result = PidlJoin(base, child);
        PidlFree(child);
      }
      if (result == nullptr && !designing)
        if (TTreeNode* node = FindNodeByText(Utf16ToCp874(s))) result = PopupTree()->AbsolutePidlOfNode(node);
      if (result == nullptr) result = SpecialFolderNamed(s, filter);
      break;
    }
    case spkDesktopRelative:
    case spkRootRelative:
      result = ShellResolveNamedPath(s, *root, filter);
      break;
    case spkInvalid:
      break;
  }
  PidlFree(base);
  if (result != nullptr && !PidlStartsWith(root->Pidl(), result)) {
    PidlFree(result);
    result = nullptr;
  }
  return result;
}

TTreeNode* TkxCustomShellComboBox::FindNodeByText(const std::string& AText) {
  if (PopupTree() == nullptr) return nullptr;
  TTreeNode* selected = PopupTree()->InnerTreeView()->Selected();
  for (const bool exact : {true, false}) {
    const auto matches = [&](const TTreeNode* node) {
      return exact ? node->Text() == AText : AnsiUpperCase(node->Text()) == AnsiUpperCase(AText);
    };
    if (selected != nullptr && matches(selected)) return selected;
    for (TTreeNode* node = PopupTree()->InnerTreeView()->Items()->GetFirstNode(); node != nullptr;) {
      if (matches(node)) return node;
      // Depth first through expanded nodes only.
      if (node->Expanded() && node->GetFirstChild() != nullptr) {
        node = node->GetFirstChild();
        continue;
      }
      while (node != nullptr && node->GetNextSibling() == nullptr) node = node->Parent();
      if (node != nullptr) node = node->GetNextSibling();
    }
  }
  return nullptr;
}

void TkxCustomShellComboBox::ExpandFirstNode() {
  if (PopupTree() == nullptr) return;
  if (TTreeNode* first = PopupTree()->InnerTreeView()->Items()->GetFirstNode())
    if (!first->Expanded()) first->Expand(false);
}

TTreeNode* TkxCustomShellComboBox::VisibleNodeAt(Integer& APosition, TTreeNode* ANode) {
  if (PopupTree() == nullptr) {
    APosition = 0;
    return nullptr;
  }
  ExpandFirstNode();
  Integer counter = 0;
  TTreeNode* node = PopupTree()->InnerTreeView()->Items()->GetFirstNode();
  while (node != nullptr) {
    if (counter == APosition || node == ANode) break;
    ++counter;
    if (node->Expanded() && node->GetFirstChild() != nullptr) {
      node = node->GetFirstChild();
      continue;
    }
    while (node != nullptr && node->GetNextSibling() == nullptr) node = node->Parent();
    if (node != nullptr) node = node->GetNextSibling();
  }
  APosition = counter;
  return node;
}

// --- The drop-down ---

void TkxCustomShellComboBox::HandleTreeSelectionChanged(TObject*, TTreeNode* ANode) {
  if (ANode == nullptr || (!IsPopupVisible() && !receivingFolder_)) return;
  Integer position = -1;
  VisibleNodeAt(position, ANode);
  if (auto* lookup = dynamic_cast<TkxCustomTextEditLookupData*>(GetLookupDataInterface()))
    lookup->SetCurrentIndex(position);
  if (openingPopup_ || !(popupShowing_ || EditModified() || RequestEditing())) return;
  PItemIdList list = PopupTree()->AbsolutePidlOfNode(ANode);
  const std::string text = Utf16ToCp874(PidlDisplayText(list, ActiveProperties()->ShowFullPath() == sfpAlways));
  PidlFree(list);
  ShowDisplayText(text);
  if (popupShowing_) SetEditModified(false);
  else if (IsFocused()) SetEditModified(true);
  SetSelStart(Integer(VarToStr(DataBinding()->GetDisplayValue()).size()));
  SetIconInfo(ANode->ImageIndex(), ANode->OverlayIndex());
  if (ActiveProperties()->ImmediatePost() && IsEditingActive() && ValidateInput(true)) InternalPostEditValue(false);
}

void TkxCustomShellComboBox::HandleLookupSelection(TObject*) {
  IkxTextEditLookupData* lookup = GetLookupDataInterface();
  if (lookup == nullptr) return;
  Variant key;
  lookup->GetCurrentKey(key);
  Integer position = LookupKeyToItemIndex(key);
  PItemIdList list = PopupTree() != nullptr ? PopupTree()->AbsolutePidlOfNode(VisibleNodeAt(position)) : nullptr;
  SetFolder(list, std::string());
  PidlFree(list);
  SelectAllText();
}

void TkxCustomShellComboBox::HidePopup(Byte AReason) {
  if (!IsPopupVisible()) return;
  if (AReason == 1 || AReason == 4) {
    ValidateInput(true);
    SelectAllText();
  } else if (AReason == 3) {
    RestoreShownAtOpening();
  }
  SetCloseReason(AReason);
  PostPopupCloseMessage(PopupWindow());
}

// The field's folder selected again first: the selection shows its text, which the text shown at
// the opening (typed, perhaps) then replaces.
void TkxCustomShellComboBox::RestoreShownAtOpening() {
  SyncTreeToFolder();
  ShowDisplayText(shownAtOpening_.Text);
  SetEditModified(shownAtOpening_.Modified);
  SetIconInfo(shownAtOpening_.IconIndex, shownAtOpening_.Overlay);
}

// The selection last: closing gives the field the keys again, which selects its whole text.
void TkxCustomShellComboBox::HandlePopupClosed(TObject* Sender) {
  const TkxScopedObjectLink self(this);
  // A closed drop-down hears of no change: it reads the disk again at its next opening.
  if (PopupTree() != nullptr) PopupTree()->InnerTreeView()->StopWatching();
  inherited::HandlePopupClosed(Sender);
  if (self.Alive() && CloseReason() == 3) SetSelection(shownAtOpening_.SelStart, shownAtOpening_.SelLength);
}

void TkxCustomShellComboBox::RequestPopup() {
  openingPopup_ = true;
  inherited::RequestPopup();
}

void TkxCustomShellComboBox::PreparePopupContent() {
  inherited::PreparePopupContent();
  ActiveProperties()->SetPopupControl(PopupTree());
}

void TkxCustomShellComboBox::ConfigurePopupWindow() {
  inherited::ConfigurePopupWindow();
  TkxCustomEditPopupWindow* window = PopupWindow();
  window->ShowSystemPanel = ActiveProperties()->PopupSizeable();
  // The tree opens at least as wide as the field, so the folder path the field shows fits its
  // nodes too (the tool's forms ask for 313 pixels under fields of 425).
  if (window->PreferredWidth > 0 && window->PreferredWidth < Width()) window->PreferredWidth = Width();
  TkxContainerStyle* style = GetCurrentStyle();
  if (PopupTree() != nullptr) PopupTree()->SetColor(style->Color());
  window->Font()->Assign(style->GetEffectiveFont());
}

void TkxCustomShellComboBox::HandlePopupShowing(TObject* Sender) {
  const ScopeExit opened([this] { openingPopup_ = false; });
  popupShowing_ = true;
  shownAtOpening_ = {ReadDisplayText(), SelStart(), SelLength(), iconIndex_, overlay_, EditModified()};
  // No label stands beside the drop-down tree: a reader hears it (and its inner tree, which has
  // the keys) by the field's name, its label's ("Folder:"), as it is when the list drops.
  if (PopupTree() != nullptr) PopupTree()->SetAccessibleName(Utf16ToCp874(DescribeWindow(Handle()).Name));
  inherited::HandlePopupShowing(Sender);
  // The folders as the disk has them now: the tree is read again from its root each opening, and
  // watched while it shows (from HandlePopupShown).
  if (PopupTree() != nullptr && PopupTree()->InnerTreeView()->HandleAllocated())
    PopupTree()->InnerTreeView()->SetUpNode(nullptr, false);
  SyncTreeToFolder();
  ExpandFirstNode();
}

// The watch starts once the tree has its window, which its notices go to: started while an opening
// is being shown, where the tree has no window yet, it keeps its folders without a registration,
// and that opening hears of nothing (seen at a first opening on Xvfb).
void TkxCustomShellComboBox::HandlePopupShown(TObject* Sender) {
  inherited::HandlePopupShown(Sender);
  popupShowing_ = false;
  if (PopupTree() != nullptr) PopupTree()->InnerTreeView()->WatchShownFolders();
}

// --- TkxFilterShellComboBoxHelper ---

TClass TkxFilterShellComboBoxHelper::GetFilterEditorClass() const { return ClassOf<TkxShellComboBox>(); }
