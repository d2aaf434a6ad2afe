/*
 * Keeps three link slots in step with what a descendant lists in CollectFakeLinks, and cuts the
 * weak links to the component when it dies. Loaded refreshes the slots after the base has finished
 * loading.
 */
#include "controls/foundation/classes/kx_component.h"

#include "controls/foundation/classes/kx_object_link.h"
#include "platform/classes/type_info/publisher.h"

PR_PUBLISH(TkxComponent) {
  p.Property("FakeComponentLink1", &TkxComponent::FakeComponentLink1, &TkxComponent::SetFakeComponentLink1)
      .Stored(false);
  p.Property("FakeComponentLink2", &TkxComponent::FakeComponentLink2, &TkxComponent::SetFakeComponentLink2)
      .Stored(false);
  p.Property("FakeComponentLink3", &TkxComponent::FakeComponentLink3, &TkxComponent::SetFakeComponentLink3)
      .Stored(false);
}

TkxComponent::~TkxComponent() { ClearObjectLinksTo(this); }

void TkxComponent::Loaded() {
  TComponent::Loaded();
  RefreshFakeLinks();
}

void TkxComponent::BeforeDestruction() {
  // Puts the component in the destroying state before the base runs, unless it is there already.
  if (!ComponentState().Contains(csDestroying)) Destroying();
  TComponent::BeforeDestruction();
}

void TkxComponent::CollectFakeLinks(std::vector<TComponent*>&) {}

void TkxComponent::RefreshFakeLinks() {
  const TComponentState state = ComponentState();
  if (!state.Contains(csDesigning) || state.Contains(csDestroying) || Owner() == nullptr) return;
  std::vector<TComponent*> list;
  CollectFakeLinks(list);
  // Slots beyond the list are reset to nil and items beyond the third are dropped: two items fill
  // slots 0 and 1 and clear 2.
  for (Integer i = 0; i < FakeLinkCount; ++i) SetFakeLink(i, std::size_t(i) < list.size() ? list[std::size_t(i)] : nullptr);
}

void TkxComponent::SetFakeLink(Integer Index, TComponent* Value) { fakeLinks_[Index] = Value; }
