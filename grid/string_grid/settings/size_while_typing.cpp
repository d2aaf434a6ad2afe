// TSizeWhileTyping; see size_while_typing.h.
#include "grid/string_grid/settings/size_while_typing.h"

#include "platform/classes/type_info/publisher.h"

// Publishes the two growth switches for streaming, each with the false its field starts from as
// the default.
PR_PUBLISH(TSizeWhileTyping) {
  p.Property("Height", &TSizeWhileTyping::Height, &TSizeWhileTyping::SetHeight).Default(false);
  p.Property("Width", &TSizeWhileTyping::Width, &TSizeWhileTyping::SetWidth).Default(false);
}
