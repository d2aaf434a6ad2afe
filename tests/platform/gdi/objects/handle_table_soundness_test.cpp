// The handle table's soundness check fires on a table broken on purpose (compiled where asserts
// are): Count walks the whole table first.
#include <gtest/gtest.h>

#ifndef NDEBUG

#include <cstdint>

#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/objects/pens_brushes.h"

namespace gdi {

// The test-only door into the table.
struct HandleTableTestDoor {
  // The handle is cut to 32 bits and masked with kSlotMask, so its other bits play no part in
  // finding the slot.
  static std::uint32_t SlotOf(const void* handle) {
    return std::uint32_t(reinterpret_cast<std::uintptr_t>(handle)) & HandleTable::kSlotMask;
  }
  // Pushes the slot without looking whether it is in use or already listed, which is what lets the
  // cases build both kinds of broken list.
  static void ListAsFree(const void* handle) { HandleTable::Instance().freeSlots_.push_back(SlotOf(handle)); }
  // Overwrites only the value in the slot; the object's own handle_ keeps the old one, so the two
  // disagree.
  static void Publish(const void* handle, std::uint32_t value) {
    HandleTable::Instance().SlotAt(SlotOf(handle))->value.store(value);
  }
};

namespace {

TEST(HandleTableSoundnessDeathTest, ABrokenTableFiresTheCheck) {
  const struct {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and each case makes its own pen.
    void (*breakTable)();
    const char* assertion;
  } cases[] = {
      {"a live object's slot on the free list",
       [] { HandleTableTestDoor::ListAsFree(CreatePen(PS_SOLID, 1, 0)); }, "listed\\[slot\\] =="},
      {"a free slot listed twice",
       [] {
         const HPEN pen = CreatePen(PS_SOLID, 1, 0);
         DeleteObject(pen);
         HandleTableTestDoor::ListAsFree(pen);
       },
       "!listed\\[slot\\]"},
      {"a slot publishing another handle",
       [] {
         const HPEN pen = CreatePen(PS_SOLID, 1, 0);
         // Flipping one bit guarantees a value different from the pen's real handle.
         HandleTableTestDoor::Publish(pen, std::uint32_t(reinterpret_cast<std::uintptr_t>(pen)) ^ (1u << 25));
       },
       "value == object->handle_"},
  };
  for (const auto& c : cases) {
    // The statement runs in a child process, so the damage to the shared table never reaches the
    // next case.
    EXPECT_DEATH(
        {
          c.breakTable();
          HandleTable::Instance().Count(ObjectKind::Pen);
        },
        c.assertion)
        << c.what;
  }
}

}  // namespace
}  // namespace gdi

#endif
