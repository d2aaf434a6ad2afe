// A toolbar's top-level items as places that scripts and tests reach by the item's Name or caption.
#pragma once

#include <optional>
#include <string_view>

#include "platform/ui/scripts/script_places.h"

// The item named Name, or else captioned Name (without its '&'), in any case, on a toolbar among
// Form's controls: its toolbar and its rectangle there, visible only while the item is shown on
// the bar.
std::optional<TScriptPlace> FindToolbarItemPlace(TCustomForm* Form, std::string_view Name);
