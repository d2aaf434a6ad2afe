/*
 * Wraps small platform routines for text, locale, arithmetic and ownership; nothing here keeps
 * state, and text positions are 1-based bytes, as Pos reports them, so each is lowered by 1 before
 * it indexes C++ storage.
 */
#include "controls/foundation/classes/kx_classes.h"

#include <cstring>
#include <vector>

#include "platform/core/strings/ansi_strings.h"
#include "platform/os/locale/locale.h"
#include "platform/user/system/char_next.h"

namespace {

// GetOwner is protected: a descendant may name it for any persistent through a member pointer.
struct OwnerReader : TPersistent {
  // The call stays virtual, so an override such as TkxRect::GetOwner supplies the answer.
  static TPersistent* OwnerOf(const TPersistent* p) { return (p->*&OwnerReader::GetOwner)(); }
};

}  // namespace

std::string ExtractRegistryName(std::string_view Text) {
  const Integer bar = Pos("|", Text);
  return std::string(bar == 0 ? Text : Text.substr(0, std::size_t(bar - 1)));
}

std::string ReadLocaleInfoString(LCID Locale, LCTYPE ItemType, const std::string& Default) {
  // The null buffer asks for the size, terminating null included: an item "," gives 2, so one
  // character is returned.
  const Integer size = GetLocaleInfoA(Locale, ItemType, nullptr, 0);
  if (size == 0) return Default;
  std::vector<char> buffer(std::size_t(size), '\0');
  GetLocaleInfoA(Locale, ItemType, buffer.data(), size);
  return std::string(buffer.data(), std::size_t(size - 1));
}

const char* CharPtrAt(const std::string& Text, Integer Position) { return Text.c_str() + (Position - 1); }

Integer GetCharLengthAt(const std::string& Text, Integer Position) {
  const char* character = CharPtrAt(Text, Position);
  return Integer(CharNextA(character) - character);
}

TSize MakeSize(Integer cx, Integer cy) { return {cx, cy}; }

Integer GetMidpoint(Integer A, Integer B) {
  // Summing in 64 bits avoids overflow. Division truncates toward zero, so a negative sum is
  // rounded up in magnitude: -3 becomes -((3 + 1) / 2) = -2.
  const Int64 sum = Int64(A) + B;
  return Integer(sum >= 0 ? sum / 2 : -((-sum + 1) / 2));
}

Integer GetSignFactor(double Value) { return Value >= 0.0 ? 1 : -1; }

void MoveBytes(const void* Source, void* Destination, Integer Count) {
  // A negative count would turn into a huge size_t, so it copies nothing, as zero does.
  if (Count > 0) std::memmove(Destination, Source, std::size_t(Count));
}

void CallNotifyEvent(TObject* Sender, const TNotifyEvent& Event) { Event(Sender); }

TPersistent* GetPersistentOwner(const TPersistent* APersistent) { return OwnerReader::OwnerOf(APersistent); }

std::string LoadResStringOrReplacement(PResStringRec ResString) { return LoadResString(ResString); }
