// TrpPreviewPlugIn: which preview class a preview window creates, and which search preview a
// preview embeds.  Both are process-wide class references, nil at start; with no preview class
// registered, CreatePreview makes (and from then on remembers) TrpPreview.
#pragma once

#include "platform/classes/type_info/type_info.h"

class TWinControl;
class TrpCustomPreview;
class TrpCustomSearchPreview;

class TrpPreviewPlugIn {
 public:
  static void Register(TClass PreviewClass);
  static void UnRegister();
  static TClass PreviewClass();
  // An instance of the registered preview class built in Parent (its owner).
  static TrpCustomPreview* CreatePreview(TWinControl* Parent);
  static void RegisterSearchPreview(TClass SearchPreviewClass);
  static void UnRegisterSearchPreview();
  // An instance of the registered search preview owned by Preview; nil when none is registered.
  static TrpCustomSearchPreview* CreateSearchPreview(TrpCustomPreview* Preview);
};
