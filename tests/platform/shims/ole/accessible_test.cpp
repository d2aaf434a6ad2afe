// The accessibility library: the platform's own, replaced while a test stands in for it, and the
// child-identifier values a client passes.
#include <gtest/gtest.h>

#include "platform/shims/ole/accessible.h"
#include "platform/shims/ole/ole_init.h"

namespace oletest {
namespace {

// Checks that an export table installed with OverrideLibraryImage takes the place of the
// platform's own oleacc.dll and that the platform's exports return once the override is cleared.
// StandInResult is the replacement export: it answers its WPARAM plus one, so a test can see that
// its call arrived there. A second test checks the type tags of the variant helpers, the reference
// a dispatch variant holds, and how CoDisconnectObject answers an object and null.
LRESULT StandInResult(const IID&, WPARAM WParam, IInterface*) { return static_cast<LRESULT>(WParam) + 1; }

TEST(AccessibilityLibraryTest, PresentAndReplacedWhileAnImageStandsIn) {
  HMODULE own = LoadLibraryA("oleacc.dll");
  ASSERT_NE(own, nullptr);
  EXPECT_NE(GetProcAddress(own, "LresultFromObject"), nullptr);
  EXPECT_NE(GetProcAddress(own, "AccessibleObjectFromWindow"), nullptr);
  EXPECT_TRUE(FreeLibrary(own));
  static const TLibraryExport exports[] = {
      {"LresultFromObject", ExportAddress<LresultFromObjectProc>(&StandInResult)}};
  TExportTableImage standIn(exports);
  // The override is installed as "OLEACC.DLL" and loaded below as "oleacc", so the lookup must
  // ignore both case and a missing extension.
  ASSERT_TRUE(OverrideLibraryImage("OLEACC.DLL", &standIn));
  HMODULE module = LoadLibraryA("oleacc");
  ASSERT_NE(module, nullptr);
  auto call = reinterpret_cast<LresultFromObjectProc>(GetProcAddress(module, "LresultFromObject"));
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call(IID_IAccessible, 41, nullptr), 42);
  EXPECT_EQ(GetProcAddress(module, "AccessibleObjectFromWindow"), nullptr);
  EXPECT_TRUE(FreeLibrary(module));
  // Clearing the override has to happen before the test returns, because standIn is a local that
  // the override refers to by pointer.
  OverrideLibraryImage("OLEACC.DLL", nullptr);
  own = LoadLibraryA("OLEACC.DLL");
  EXPECT_NE(GetProcAddress(own, "AccessibleObjectFromWindow"), nullptr);
  EXPECT_TRUE(FreeLibrary(own));
}

TEST(AccessibilityLibraryTest, VariantsCarryTheirTypeAndAReference) {
  struct TDispatchObject final : TOleInterfacedObject<IOleDispatch> {
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, DWORD, void**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID&, const char16_t* const*, UINT, DWORD, LONG*) override { return E_NOTIMPL; }
    HRESULT Invoke(LONG, const IID&, DWORD, WORD, void*, VARIANT*, void*, UINT*) override { return E_NOTIMPL; }
  };
  TInterfacePtr<TDispatchObject> object(new TDispatchObject);
  {
    // The inner scope bounds the variant's life: the count is 2 while both object and v hold the
    // dispatch object, and 1 again once v is destroyed.
    const VARIANT v = VariantOfDispatch(object.get());
    EXPECT_EQ(v.vt, VT_DISPATCH);
    EXPECT_EQ(object->RefCount(), 2);
  }
  EXPECT_EQ(object->RefCount(), 1);
  EXPECT_EQ(VariantOfDispatch(nullptr).vt, VT_EMPTY);
  EXPECT_EQ(VariantOfI2(-2).vt, VT_I2);
  EXPECT_EQ(VariantOfI4(7).lVal, 7);
  EXPECT_EQ(CoDisconnectObject(static_cast<IOleDispatch*>(object.get()), 0), S_OK);
  EXPECT_EQ(CoDisconnectObject(nullptr, 0), E_INVALIDARG);
}

}  // namespace
}  // namespace oletest
