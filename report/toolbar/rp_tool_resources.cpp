/*
 * Keeps toolbar glyphs in one shared image list and hands out their indexes by resource name. A
 * lookup searches names_ first and loads the bitmap through AddResource on a miss.
 */
#include "report/toolbar/rp_tool_resources.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/pictures/bitmap.h"
#include "report/core/utilities/rp_file_utils.h"

// The glyphs (glyphs/draw_glyphs.py draws them), embedded with the list that loads them.
#include "RPAUTOSEARCH.res.inc"
#include "RPCOLLAPSEOUTLINE.res.inc"
#include "RPEMAIL.res.inc"
#include "RPEXPANDOUTLINE.res.inc"
#include "RPFIRSTPAGE.res.inc"
#include "RPLASTPAGE.res.inc"
#include "RPNEW.res.inc"
#include "RPNEXTPAGE.res.inc"
#include "RPNOBITMAP.res.inc"
#include "RPPRINT.res.inc"
#include "RPPRIORPAGE.res.inc"
#include "RPTEXTSEARCH.res.inc"
#include "RPZOOM100PERCENT.res.inc"
#include "RPZOOMPAGEWIDTH.res.inc"
#include "RPZOOMWHOLEPAGE.res.inc"

PR_IMPLEMENT_CLASS(TrpToolImageList)

namespace {

constexpr const char* kFallbackGlyph = "RPNOBITMAP";

// Owns the shared list; GetToolImageList hands out a plain pointer that callers must not free.
std::unique_ptr<TrpToolImageList, TObjectDeleter> toolImageList;

}  // namespace

TrpToolImageList::TrpToolImageList(TComponent* AOwner)
    : TImageList(AOwner, 16, 16), names_(std::make_unique<TStringList>()) {}

TrpToolImageList::~TrpToolImageList() = default;

// Image and name are added in pairs, so a position in names_ is also the image's index; adding one
// without the other, or sorting the names, would break every later lookup. A fallback picture is
// stored under the requested Name, which saves loading it again.
Integer TrpToolImageList::AddResource(const std::string& Name, bool Fallback) {
  HBITMAP handle = LoadModuleBitmap(Name);
  if (handle == nullptr && !Fallback) return -1;
  if (handle == nullptr) handle = LoadModuleBitmap(kFallbackGlyph);
  TBitmap bitmap;
  if (handle != nullptr) bitmap.SetHandle(handle);
  bitmap.SetSize(Width(), Height());
  // With a height of 16 this reads pixel (0, 15). A blank picture has no such key pixel, so white
  // is used.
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

// Start-up also clears the pointer, which frees a list made earlier.
const Unit rpToolResourcesUnit = {"rpToolResources", [] { toolImageList = nullptr; },
                                  [] { toolImageList.reset(); }};
