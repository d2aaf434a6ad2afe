/*
 * Connects the text search classes to the registries the preview looks them up in, through one
 * start-up function and one finalisation function that undoes each registration. The registries
 * hold classes, except for the toolbox, which is handed over as a ready object.
 */
#include "report/preview/text_search/rp_text_search_preview_unit.h"

#include "platform/ui/edit/rich_edit.h"
#include "report/components/richtext/rp_draw_rich_text.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/preview/window/rp_preview_plug_in.h"
#include "report/preview/text_search/rp_text_search_preview.h"
#include "report/preview/text_search/rp_text_search_highlighters.h"
#include "report/preview/text_search/rp_text_search_registries.h"
#include "report/preview/text_search/rp_text_search_rich_text_engine.h"
#include "report/preview/text_search/rp_text_search_rich_text_highlighter.h"
#include "report/preview/text_search/rp_text_search_toolbox.h"

namespace {

// Stands for the base toolbox class for the whole process.
const TrpTextSearchToolbox standardToolbox;

}  // namespace

const Unit rpTextSearchPreviewUnit = {
    "rpTextSearchPreview",
    [] {
      TrpPreviewPlugIn::RegisterSearchPreview(ClassOf<TrpTextSearchPreview>());
      TrpTextSearchEngineRegistry::Register<TrpTextSearchRichTextEngine>();
      TrpTextSearchDrawCommandHighlightRegistry::Register(ClassOf<TrpDrawText>(),
                                                          ClassOf<TrpTextSearchSelectionHighlighter>());
      // Each draw command class is paired with its own highlighter class. Only the class is stored
      // here; the highlighter object is made when one is first asked for.
      TrpTextSearchDrawCommandHighlightRegistry::Register(ClassOf<TrpDrawRichText>(),
                                                          ClassOf<TrpTextSearchRichTextHighlighter>());
      // The registry keeps this address without copying the object, which is why the toolbox is a
      // global and not a local of this function.
      TrpTextSearchToolboxRegistry::Register(&standardToolbox);
    },
    [] {
      TrpPreviewPlugIn::UnRegisterSearchPreview();
      TrpTextSearchEngineRegistry::UnRegister(ClassOf<TrpTextSearchRichTextEngine>());
      // Removes the pair only; a highlighter object already made stays in the registry's list.
      TrpTextSearchDrawCommandHighlightRegistry::UnRegister(ClassOf<TrpDrawText>(),
                                                            ClassOf<TrpTextSearchSelectionHighlighter>());
      TrpTextSearchDrawCommandHighlightRegistry::UnRegister(ClassOf<TrpDrawRichText>(),
                                                            ClassOf<TrpTextSearchRichTextHighlighter>());
      // From here on GetToolbox answers with its own base toolbox.
      TrpTextSearchToolboxRegistry::UnRegister();
    }};
