/*
 * Turns the groups of search criteria into panels on the dialog, and later checks those panels and
 * writes their values back. Build makes the containers first, then walks each group's fields:
 * CreatePanel picks and makes a panel, PlacePanel parents it and has it build its controls, and
 * CalcSize measures the result last. Pages and groups are tied together only by caption and
 * description, so every lookup in either direction compares those texts. Groups, AllowTabMoves and
 * the two events must be set before Build, which reads them while it runs.
 */
#include "report/preview/autosearch_dialog/rp_auto_search_notebook.h"

#include <algorithm>

#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/common_controls/page_control.h"
#include "platform/ui/common_controls/tab_sheet.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/menus/menu_item.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/autosearch/rp_auto_search_groups.h"
#include "report/core/types/rp_messages.h"
#include "report/core/utilities/rp_file_utils.h"
#include "report/preview/autosearch_dialog/rp_between_search_panel.h"
#include "report/preview/autosearch_dialog/rp_in_list_search_panel.h"
#include "report/preview/dialogs/rp_scroll_box.h"

// The tab bullet of groups with an error.
#include "RPERRORBULLET.res.inc"

TrpAutoSearchNotebook::TrpAutoSearchNotebook(TForm* Dialog) : dialog_(Dialog) {}

// The criteria are not owned here and can outlive the dialog, so their pointers to panels and
// containers are cleared before the containers go; otherwise they would dangle.
TrpAutoSearchNotebook::~TrpAutoSearchNotebook() {
  if (Groups != nullptr) {
    for (Integer g = 0; g < Groups->GroupCount(); ++g) {
      TrpAutoSearchGroup* group = Groups->GetGroup(g);
      for (Integer f = 0; f < group->FieldCount(); ++f) {
        group->GetField(f)->SetSearchPanel(nullptr);
        group->GetField(f)->SetPanelParent(nullptr);
      }
    }
  }
  scrollBox_.reset();
  pageControl_.reset();
}

namespace {

// A page control's own frame and tabs above the panels of a page.
constexpr Integer kPageChrome = 28;
// What the page control is given around the widest and tallest page.
constexpr Integer kPageControlMargin = 20;
// The error bullet: 5 x 5, white transparent.
constexpr Integer kBulletSize = 5;
constexpr TColor kBulletMask = 0xFFFFFF;

}  // namespace

void TrpAutoSearchNotebook::Build() {
  CreateLayout();
  CalcSize();
}

// The dialog becomes the owner while Parent only decides where the box appears: the dialog itself,
// or a tab page.
TrpScrollBox* TrpAutoSearchNotebook::NewScrollBox(TWinControl* Parent) {
  auto* box = new TrpScrollBox(dialog_);
  box->SetParent(Parent);
  box->SetAlign(alClient);
  box->SetBorderStyle(bsNone);
  return box;
}

void TrpAutoSearchNotebook::CreateLayout() {
  // No groups at all also takes this branch, so a container still exists and CalcSize measures it
  // as 0 by 0.
  if (Groups->GroupCount() < 2) {
    scrollBox_.reset(NewScrollBox(dialog_));
  } else {
    CreatePageControl();
    CreateTabs();
  }
  // Runs after the tabs exist, because CreatePanels looks up each group's page by caption.
  for (Integer g = 0; g < Groups->GroupCount(); ++g) CreatePanels(Groups->GetGroup(g));
}

void TrpAutoSearchNotebook::CreatePageControl() {
  if (pageControl_ != nullptr) return;
  pageControl_.reset(new TPageControl(dialog_));
  pageControl_->SetParent(dialog_);
  pageControl_->SetAlign(alClient);
  // AllowTabMoves is read only here, so changing it after Build neither adds nor removes the menu
  // and its bullet images.
  if (AllowTabMoves) CreateTabMenu();
}

// The handlers capture this notebook while the menu belongs to the dialog, so the notebook has to
// exist for as long as the menu can be opened.
void TrpAutoSearchNotebook::CreateTabMenu() {
  auto* menu = new TPopupMenu(dialog_);
  moveLeftItem_ = new TMenuItem(menu);
  moveLeftItem_->SetCaption(LoadMessageText(1025));
  moveLeftItem_->OnClick = [this](TObject* Sender) { MoveTabLeft(Sender); };
  moveRightItem_ = new TMenuItem(menu);
  moveRightItem_->SetCaption(LoadMessageText(1026));
  moveRightItem_->OnClick = [this](TObject* Sender) { MoveTabRight(Sender); };
  menu->Items()->Add(moveLeftItem_);
  menu->Items()->Add(moveRightItem_);
  menu->OnPopup = [this](TObject* Sender) { TabMenuPopup(Sender); };
  pageControl_->SetPopupMenu(menu);
  // The bullet (5 x 5, white ground) is embedded below; without it the list stays empty.
  auto* bullets = new TCustomImageList(dialog_, kBulletSize, kBulletSize);
  if (HBITMAP handle = LoadModuleBitmap("RPERRORBULLET")) {
    TBitmap bitmap;
    bitmap.SetHandle(handle);
    // The first image added gets index 0, the index MarkPage sets on a page with a failed panel.
    bullets->AddMasked(&bitmap, kBulletMask);
  }
  pageControl_->SetImages(bullets);
}

void TrpAutoSearchNotebook::CreateTabs() {
  std::vector<TrpAutoSearchGroup*> sorted;
  for (Integer g = 0; g < Groups->GroupCount(); ++g) sorted.push_back(Groups->GetGroup(g));
  // Groups of equal TabOrder keep their group order: every group gets its page.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](TrpAutoSearchGroup* a, TrpAutoSearchGroup* b) { return a->TabOrder() < b->TabOrder(); });
  // Renumbers the groups without gaps so that TabOrder equals the page index: groups A, B, C with
  // orders 5, 2, 2 become B 0, C 1, A 2. MoveTab relies on this match when it swaps two orders.
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    sorted[i]->SetTabOrder(static_cast<Integer>(i));
    CreateTab(sorted[i]);
  }
}

void TrpAutoSearchNotebook::CreateTab(TrpAutoSearchGroup* Group) {
  auto* page = new TTabSheet(dialog_);
  page->SetPageControl(pageControl_.get());
  page->SetCaption(Group->Description());
  page->SetImageIndex(-1);
  // The returned box is not kept: it is reached again as the page's control 0, so nothing else may
  // be put on the page before it.
  NewScrollBox(page);
}

TTabSheet* TrpAutoSearchNotebook::FindPage(const std::string& Description) const {
  for (Integer i = 0; i < pageControl_->PageCount(); ++i)
    if (SameText(pageControl_->Pages(i)->Caption(), Description)) return pageControl_->Pages(i);
  return nullptr;
}

// The cast is unchecked and relies on CreateTab having given the page its scroll box as first
// control.
TWinControl* TrpAutoSearchNotebook::ScrollBoxOf(const TTabSheet* Page) {
  return static_cast<TWinControl*>(Page->Controls(0));
}

// A page holds no pointer to its group, so its caption must stay equal to the description for this
// to find it; callers have to handle null.
TrpAutoSearchGroup* TrpAutoSearchNotebook::GroupOfPage(const TTabSheet* Page) const {
  for (Integer g = 0; g < Groups->GroupCount(); ++g)
    if (SameText(Groups->GetGroup(g)->Description(), Page->Caption())) return Groups->GetGroup(g);
  return nullptr;
}

void TrpAutoSearchNotebook::CreatePanels(TrpAutoSearchGroup* Group) {
  TWinControl* container = scrollBox_.get();
  if (pageControl_ != nullptr) {
    TTabSheet* page = FindPage(Group->Description());
    container = page != nullptr ? ScrollBoxOf(page) : nullptr;
  }
  // A group without a page has nowhere to show its criteria.
  if (container == nullptr) return;
  for (Integer f = 0; f < Group->FieldCount(); ++f) {
    TrpAutoSearchField* field = Group->GetField(f);
    // Must come before PlacePanel, which takes the container from the field's panel parent.
    field->SetPanelParent(container);
    PlacePanel(field, CreatePanel(field));
    if (field->Mandatory()) HasMandatory = true;
  }
}

// The operator gives a default class, which OnGetPanelClass may replace through the reference; the
// replacement must derive from TrpAutoSearchPanel. OnPanelCreated fires before PlacePanel has run,
// so a handler cannot yet count on the panel's parent, field or controls.
TrpAutoSearchPanel* TrpAutoSearchNotebook::CreatePanel(TrpAutoSearchField* Field) {
  TClass panelClass = TrpSimpleSearchPanel::StaticClass();
  const TrpSearchOperatorType searchOperator = Field->SearchOperator();
  if (searchOperator == soBetween || searchOperator == soNotBetween) panelClass = TrpBetweenSearchPanel::StaticClass();
  else if (searchOperator == soInList || searchOperator == soNotInList) panelClass = TrpInListSearchPanel::StaticClass();
  OnGetPanelClass(dialog_, Field, panelClass);
  auto* panel = CreateInstance<TrpAutoSearchPanel>(panelClass, dialog_);
  Field->SetSearchPanel(panel);
  OnPanelCreated(dialog_, Field, panel);
  return panel;
}

// The order matters: CreateControls reads the field and looks at the parent to tell whether the
// panel is first and whether it stands on a tab page, and the two calls after it work on the
// controls it made.
void TrpAutoSearchNotebook::PlacePanel(TrpAutoSearchField* Field, TrpAutoSearchPanel* Panel) {
  auto* container = static_cast<TWinControl*>(Field->PanelParent());
  Panel->SetParent(container);
  Panel->SetField(Field);
  Panel->CreateControls();
  Panel->ArrangeTabOrder();
  Panel->UpdateControlStates();
  // The new panel is itself the last control, so its predecessor is at count - 2. It is moved
  // below that one before being aligned, because top-aligned controls stack by their Top: after a
  // panel at 60 with height 50 it starts at 110.
  const Integer count = container->ControlCount();
  if (count > 1) {
    const TControl* previous = container->Controls(count - 2);
    Panel->SetLeft(0);
    Panel->SetTop(previous->Top() + previous->Height());
  }
  Panel->SetAlign(alTop);
}

void TrpAutoSearchNotebook::MeasureContainer(TWinControl* Container, Integer& Width, Integer& Height) {
  Width = 0;
  Height = 0;
  for (Integer i = 0; i < Container->ControlCount(); ++i) {
    auto* panel = static_cast<TrpAutoSearchPanel*>(Container->Controls(i));
    Width = std::max(Width, panel->GetPanelWidth());
    Height += panel->GetPanelHeight();
  }
}

// Without pages the measures go straight into the members. With pages the largest of each counts:
// pages of 300 x 100 and 420 x 60 give a width of 420 and a height of 128 (100 + 28), and the page
// control is set to 440 x 148.
void TrpAutoSearchNotebook::CalcSize() {
  if (pageControl_ == nullptr) return MeasureContainer(scrollBox_.get(), RequiredWidth, RequiredHeight);
  RequiredWidth = 0;
  RequiredHeight = 0;
  for (Integer i = 0; i < pageControl_->PageCount(); ++i) {
    Integer width = 0;
    Integer height = 0;
    MeasureContainer(ScrollBoxOf(pageControl_->Pages(i)), width, height);
    RequiredWidth = std::max(RequiredWidth, width);
    RequiredHeight = std::max(RequiredHeight, height + kPageChrome);
  }
  pageControl_->SetWidth(RequiredWidth + kPageControlMargin);
  pageControl_->SetHeight(RequiredHeight + kPageControlMargin);
}

// The first panel of a page wipes the mark of the previous check, and any failing panel then sets
// it, so the clearing has to precede the setting and panels must be checked in container order.
// Running turns false once a panel of the same group has failed.
void TrpAutoSearchNotebook::MarkPage(bool Running, bool Valid, TrpAutoSearchPanel* Panel) {
  if (pageControl_ == nullptr) return;
  TWinControl* box = Panel->Parent();
  auto* page = static_cast<TTabSheet*>(box->Parent());
  if (box->Controls(0) == Panel) page->SetImageIndex(-1);
  if (!Valid) page->SetImageIndex(0);
  if (Running && pageControl_->ActivePage() != page) pageControl_->SetActivePage(page);
}

bool TrpAutoSearchNotebook::ValidateGroup(TrpAutoSearchGroup* Group, std::vector<TrpAutoSearchPanel*>& Checked,
                                          std::vector<TrpSearchPanelValues>& Pending) {
  bool valid = true;
  for (Integer f = 0; f < Group->FieldCount(); ++f) {
    auto* panel = static_cast<TrpAutoSearchPanel*>(Group->GetField(f)->SearchPanel());
    // A group that found no page has fields without panels; they are skipped and do not count as
    // errors.
    if (panel == nullptr) continue;
    TrpSearchPanelValues values;
    const bool passed = panel->CheckValues(values);
    // Gets the group's result as it stood before this panel, so valid is updated only afterwards.
    MarkPage(valid, passed, panel);
    if (!passed) valid = false;
    // Both lists grow together, failed panels included, so that entry i of one belongs to entry i
    // of the other.
    Checked.push_back(panel);
    Pending.push_back(values);
  }
  return valid;
}

// Works in two passes so that one bad value leaves all criteria untouched: the first only
// collects, the second writes. Without any panels the result is true.
bool TrpAutoSearchNotebook::ValidateAll() {
  std::vector<TrpAutoSearchPanel*> checked;
  std::vector<TrpSearchPanelValues> pending;
  bool valid = true;
  for (Integer g = 0; g < Groups->GroupCount(); ++g)
    if (!ValidateGroup(Groups->GetGroup(g), checked, pending)) valid = false;
  if (!valid) return false;
  for (std::size_t i = 0; i < checked.size(); ++i) checked[i]->WriteValues(pending[i]);
  return true;
}

TrpAutoSearchPanel* TrpAutoSearchNotebook::FirstPanel() const {
  if (Groups->GroupCount() == 0) return nullptr;
  // Page 0 belongs to the group with the lowest TabOrder, which need not be group 0.
  TWinControl* container = pageControl_ != nullptr ? ScrollBoxOf(pageControl_->Pages(0)) : scrollBox_.get();
  if (container->ControlCount() == 0) return nullptr;
  return dynamic_cast<TrpAutoSearchPanel*>(container->Controls(0));
}

void TrpAutoSearchNotebook::FocusFirstPanel() {
  if (TrpAutoSearchPanel* panel = FirstPanel()) panel->SetFocus();
}

// Swaps the active page with its neighbour, doing nothing at either end. Moving page 2 by -1 gives
// it order 1, and the neighbour gets 1 - (-1) = 2.
void TrpAutoSearchNotebook::MoveTab(Integer Step) {
  TTabSheet* page = pageControl_ != nullptr ? pageControl_->ActivePage() : nullptr;
  if (page == nullptr) return;
  const Integer index = page->PageIndex() + Step;
  if (index < 0 || index >= pageControl_->PageCount()) return;
  // Fetched before the move, since afterwards this index would return the moved page itself.
  TTabSheet* neighbour = pageControl_->Pages(index);
  page->SetPageIndex(index);
  if (TrpAutoSearchGroup* group = GroupOfPage(page)) group->SetTabOrder(index);
  if (TrpAutoSearchGroup* group = GroupOfPage(neighbour)) group->SetTabOrder(index - Step);
}

void TrpAutoSearchNotebook::MoveTabLeft(TObject* /*Sender*/) { MoveTab(-1); }
void TrpAutoSearchNotebook::MoveTabRight(TObject* /*Sender*/) { MoveTab(1); }

// With three pages, page 0 can only go right and page 2 only left; without an active page the
// index is -1 and both items are disabled. Needs the items made by CreateTabMenu.
void TrpAutoSearchNotebook::TabMenuPopup(TObject* /*Sender*/) {
  const TTabSheet* page = pageControl_->ActivePage();
  const Integer index = page != nullptr ? page->TabIndex() : -1;
  moveLeftItem_->SetEnabled(index > 0);
  moveRightItem_->SetEnabled(index >= 0 && index < pageControl_->PageCount() - 1);
}
