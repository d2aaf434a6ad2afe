/*
 * Keeps one draw variable per look-ahead key and passes later texts on to the commands already
 * printed under it. SetValue appends an item for a new key; for a known one it updates the item
 * and announces the text through the owner. PrintUnder shows the recorded text and, in the first
 * pass, registers the command with that same owner.
 */
#include "report/components/calc/rp_look_ahead_list.h"

#include <algorithm>

#include "report/core/objects/rp_communicator.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/output/draw_commands/rp_draw_variable.h"

namespace {

void FreeLookAheadItem(TrpDrawVariable* Item) { FreeObject(Item); }

}  // namespace

TrpLookAheadList::TrpLookAheadList(TrpCommunicator* Owner) : owner_(Owner) {}

TrpLookAheadList::~TrpLookAheadList() { Clear(); }

void TrpLookAheadList::SetValue(const std::string& Key, Integer TraversalCount, const std::string& Text) {
  const auto found = indexByKey_.find(Key);
  if (found != indexByKey_.end()) {
    // The items before it hold keys that are done: on this event they would stop listening.
    PassTo(found->second);
    // The item takes the text itself, also when a value of another key ended its listening.
    TrpDrawVariable* item = items_[found->second].get();
    // At a stored count of 5, a text at 5 is ignored and one at 6 replaces it; the event below
    // goes out either way.
    if (TraversalCount > item->TraversalCount()) {
      item->SetText(Text);
      item->SetTraversalCount(TraversalCount);
    }
    // The parameters take the addresses of these locals, so they must live until the send returns.
    std::string key = Key, text = Text;
    Integer count = TraversalCount;
    TscParamList params;
    params.SetValuePointer(params.AddParam("aLookAheadKey", sdtString), &key);
    params.SetValuePointer(params.AddParam("aTraversalCount", sdtInteger), &count);
    params.SetValuePointer(params.AddParam("aText", sdtString), &text);
    owner_->SendEventNotify(owner_, kEventLookAheadValue, &params);
    return;
  }
  auto* item = NewObject<TrpDrawVariable>(nullptr);
  items_.emplace_back(item, FreeLookAheadItem);
  item->SetText(Text);
  item->SetLookAhead(true);
  item->SetLookAheadKey(Key);
  item->SetTraversalCount(TraversalCount);
  owner_->AddEventNotify(item->Listener());
  // Positions stay valid because items are only appended or all cleared together.
  indexByKey_.emplace(Key, items_.size() - 1);
}

TrpDrawVariable* TrpLookAheadList::Find(const std::string& Key) {
  const auto found = indexByKey_.find(Key);
  if (found == indexByKey_.end()) return nullptr;
  PassTo(found->second);
  return items_[found->second].get();
}

std::string TrpLookAheadList::GetValue(const std::string& Key, const std::string& Default) {
  const TrpDrawVariable* item = Find(Key);
  return item != nullptr ? item->Text() : Default;
}

void TrpLookAheadList::PrintUnder(TrpDrawVariable* Command, const std::string& Key, Integer TraversalCount,
                                  bool FirstPass) {
  Command->SetText(GetValue(Key, Command->Text()));
  if (!FirstPass) return;
  Command->SetLookAhead(true);
  Command->SetLookAheadKey(Key);
  Command->SetTraversalCount(TraversalCount);
  owner_->AddEventNotify(Command->Listener());
}

void TrpLookAheadList::PassTo(std::size_t Index) {
  // With the cursor at 1, Index 3 unregisters items 1 and 2 and leaves 3 listening; an Index at or
  // below the cursor changes nothing.
  for (; cursor_ < Index; ++cursor_)
    if (TrpCommunicator* listener = items_[cursor_]->Listener()) owner_->RemoveEventNotify(listener);
}

void TrpLookAheadList::RemoveListeners() {
  // The cursor ends past the last item, so a key added afterwards still listens.
  cursor_ = 0;
  PassTo(items_.size());
}

void TrpLookAheadList::Clear() {
  // A freed item's listener unlinks itself from the owner.
  items_.clear();
  indexByKey_.clear();
  cursor_ = 0;
}
