// The process-wide list of the report library's toolbar glyphs.
//
// Glyphs are 16 x 16 bitmap resources loaded by name on first use (LoadModuleBitmap); the bottom-
// left pixel's colour is their transparent colour.  A name no resource has gets the "RPNOBITMAP"
// picture, or a blank one when that is missing too, and keeps it.  The list only grows: a name
// keeps its index for the life of the process.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/lists/string_list.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/pictures/image_list.h"

class TrpToolImageList : public TImageList {
  PR_CLASS(TrpToolImageList, TImageList)

 public:
  explicit TrpToolImageList(TComponent* AOwner);
  ~TrpToolImageList() override;
  // The image of the bitmap resource Name, loaded on first use (see above).
  Integer GetImageIndex(const std::string& Name);
  // The same without the fall-back: -1, and nothing added, when no resource has that name.
  Integer TryGetImageIndex(const std::string& Name);
  Integer IndexOfName(const std::string& Name) const { return names_->IndexOf(Name); }

 private:
  Integer AddResource(const std::string& Name, bool Fallback);

  std::unique_ptr<TStringList> names_;
};

// The shared glyph list, made on first use; rpToolResourcesUnit's finalisation frees it.
TrpToolImageList* GetToolImageList();
extern const Unit rpToolResourcesUnit;
