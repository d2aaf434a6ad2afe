/*
 * Keeps the two registered classes in file-level variables and creates instances from them on
 * request.
 */
#include "report/preview/window/rp_preview_plug_in.h"

#include "platform/classes/components/object.h"
#include "platform/ui/controls/win_control.h"
#include "report/preview/window/rp_custom_search_preview.h"
#include "report/preview/window/rp_preview.h"

namespace {

TClass previewClass = nullptr;
TClass searchPreviewClass = nullptr;

}  // namespace

void TrpPreviewPlugIn::Register(TClass PreviewClass) { previewClass = PreviewClass; }
void TrpPreviewPlugIn::UnRegister() { previewClass = nullptr; }
TClass TrpPreviewPlugIn::PreviewClass() { return previewClass; }

TrpCustomPreview* TrpPreviewPlugIn::CreatePreview(TWinControl* Parent) {
  // The default is stored, not just used, so PreviewClass returns TrpPreview from here on until
  // Register or UnRegister changes it.
  if (previewClass == nullptr) previewClass = TrpPreview::StaticClass();
  return CreateInstance<TrpCustomPreview>(previewClass, Parent);
}

void TrpPreviewPlugIn::RegisterSearchPreview(TClass SearchPreviewClass) { searchPreviewClass = SearchPreviewClass; }
void TrpPreviewPlugIn::UnRegisterSearchPreview() { searchPreviewClass = nullptr; }

TrpCustomSearchPreview* TrpPreviewPlugIn::CreateSearchPreview(TrpCustomPreview* Preview) {
  // Unlike the preview class this one has no default: callers must expect null and do without text
  // search.
  if (searchPreviewClass == nullptr) return nullptr;
  return CreateInstance<TrpCustomSearchPreview>(searchPreviewClass, Preview);
}
