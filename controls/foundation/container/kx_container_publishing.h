// The four state styles a container class publishes ("Style", "StyleDisabled", "StyleFocused",
// "StyleHot"): one declaration for every class that streams them.
//
// Only .cpp files include this header (it holds the publisher template).
#pragma once

#include "controls/foundation/container/kx_container.h"
#include "platform/classes/type_info/publisher.h"

template <class C>
void PublishContainerStyles(TPublisher<C>& p) {
  p.Property("Style", &TkxContainer::GetStyle, &TkxContainer::SetStyle);
  p.Property("StyleDisabled", &TkxContainer::GetStyleDisabled, &TkxContainer::SetStyleDisabled);
  p.Property("StyleFocused", &TkxContainer::GetStyleFocused, &TkxContainer::SetStyleFocused);
  p.Property("StyleHot", &TkxContainer::GetStyleHot, &TkxContainer::SetStyleHot);
}
