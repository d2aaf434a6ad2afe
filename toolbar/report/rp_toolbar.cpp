/*
 * Provides toolbars and submenu items that fill themselves through CreateItems, and one shared
 * image list that loads glyphs by resource name. The list keeps names_ in step with its images, so
 * that a name's position is its image index. A toolbar takes the shared list in its constructor
 * and builds its items in Init, a submenu item in AfterConstruction.
 */
#include "toolbar/report/rp_toolbar.h"

#include <memory>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "report/core/utilities/rp_file_utils.h"

PR_IMPLEMENT_CLASS(TrpToolImageList)
PR_IMPLEMENT_CLASS(TrpToolbar)
PR_IMPLEMENT_CLASS(TrpSubMenuItem)

namespace {

std::unique_ptr<TrpToolImageList, TObjectDeleter> toolImageList;

}  // namespace

TrpToolImageList::TrpToolImageList(TComponent* AOwner)
    : TImageList(AOwner, 16, 16), names_(std::make_unique<TStringList>()) {}

TrpToolImageList::~TrpToolImageList() = default;

// Image and name are appended as a pair. An image added to the list by any other way would shift
// the index of every glyph loaded later.
Integer TrpToolImageList::AddResource(const std::string& Name, bool Fallback) {
  HBITMAP handle = LoadModuleBitmap(Name);
  if (handle == nullptr && !Fallback) return -1;
  if (handle == nullptr) handle = LoadModuleBitmap("RPNOBITMAP");
  TBitmap bitmap;
  if (handle != nullptr) bitmap.SetHandle(handle);
  // Sizing comes before the pixel is read, so that row Height() - 1, which is 15 here, exists for
  // a smaller resource too.
  bitmap.SetSize(Width(), Height());
  const TColor transparent = handle != nullptr ? bitmap.Canvas()->Pixels(0, Height() - 1) : clWhite;
  AddMasked(&bitmap, transparent);
  names_->Add(Name);
  return names_->Count() - 1;
}

Integer TrpToolImageList::GetImageIndex(const std::string& Name) {
  const Integer index = IndexOfName(Name);
  return index >= 0 ? index : AddResource(Name, true);
}

Integer TrpToolImageList::TryGetImageIndex(const std::string& Name) {
  const Integer index = IndexOfName(Name);
  return index >= 0 ? index : AddResource(Name, false);
}

TrpToolImageList* GetToolImageList() {
  if (toolImageList == nullptr) toolImageList.reset(new TrpToolImageList(nullptr));
  return toolImageList.get();
}

const Unit rpToolResourcesUnit = {"rpToolResources", [] { toolImageList = nullptr; },
                                  [] { toolImageList.reset(); }};

TrpToolbar::TrpToolbar(TComponent* AOwner) : TrpTBTToolbar(AOwner) {
  SetChevronPriorityForNewItems(tbcpLowest);
  SetImages(GetToolImageList());
  SetShowHint(true);
}

TrpToolbar::~TrpToolbar() = default;

// The constructor cannot build the items, since a virtual call there would not reach a derived
// CreateItems; the creator has to call Init afterwards. A second call runs CreateItems again.
void TrpToolbar::Init(TWinControl* Parent) {
  SetParent(Parent);
  CreateItems();
}

TrpTBTItem* TrpToolbar::AddButton() {
  auto* item = new TrpTBTItem(nullptr);
  Items()->Add(item);
  return item;
}

TrpSubMenuItem::TrpSubMenuItem(TComponent* AOwner) : TrpTBTSubmenuItem(AOwner) {}

TrpSubMenuItem::~TrpSubMenuItem() = default;

void TrpSubMenuItem::AfterConstruction() {
  TrpTBTSubmenuItem::AfterConstruction();
  CreateItems();
}

TrpTBTItem* TrpSubMenuItem::AddItem() {
  auto* item = new TrpTBTItem(nullptr);
  Add(item);
  return item;
}

TrpTBTSeparatorItem* TrpSubMenuItem::AddSeparator() {
  auto* item = new TrpTBTSeparatorItem(nullptr);
  Add(item);
  return item;
}
