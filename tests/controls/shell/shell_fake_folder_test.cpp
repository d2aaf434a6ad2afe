// Producers and detail columns over a folder with extended details: the tree's root folder seen
// through a fake that adds columns (on by default, off, hidden), names one item "", and whose
// enumerator rejects every other request, as some folders do.  The enumeration reaches the
// owner's window as 0xB13B.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/shell/items/kx_item_producer.h"
#include "controls/shell/items/kx_shell_details.h"
#include "controls/shell/items/kx_shell_messages.h"
#include "platform/shims/shell/shell_items.h"
#include "platform/ui/controls/win_control.h"
#include "platform/user/windows/window_styles.h"
#include "tests/controls/shell/shell_forwarding_folder.h"
#include "tests/controls/shell/shell_test_support.h"
#include "tests/support/shims/shell_test_tree.h"
#include "tests/support/user/message_log.h"
#include "tests/support/user/user_test_fixture.h"

namespace {

// Answers E_INVALIDARG to every other Next, whatever the count.
class TRejectingEnumerator final : public TOleInterfacedObject<IEnumIDList> {
 public:
  explicit TRejectingEnumerator(TInterfacePtr<IEnumIDList> real) : real_(std::move(real)) {}
  // Calls 1, 3, 5 and so on fail before the real enumerator is touched, so its position does not
  // move and no item is lost: the same request made again gets what the rejected one would have
  // got. On a rejection items and fetched are left unwritten.
  HRESULT Next(ULONG count, LPITEMIDLIST* items, ULONG* fetched) override {
    if (++calls % 2 == 1) return E_INVALIDARG;
    return real_->Next(count, items, fetched);
  }
  HRESULT Skip(ULONG count) override { return real_->Skip(count); }
  HRESULT Reset() override { return real_->Reset(); }
  // The copy comes from the real enumerator, so it rejects nothing and does not add to calls.
  HRESULT Clone(TInterfacePtr<IEnumIDList>& clone) override { return real_->Clone(clone); }
  int calls = 0;

 private:
  TInterfacePtr<IEnumIDList> real_;
};

// The real folder with four columns: "Name" and "Size" on by default, "Owner" off, "Secret" on but
// hidden.  Item `nameless` has no name.
class TDetailedFolder final : public TForwardingShellFolder<IShellFolder2> {
 public:
  // `nameless` holds the raw bytes of a relative item list, as ShellItem builds them, not a
  // display name.
  TDetailedFolder(IShellFolder* real, std::string nameless)
      : TForwardingShellFolder(real), nameless_(std::move(nameless)) {}

  HRESULT EnumObjects(HWND w, DWORD flags, TInterfacePtr<IEnumIDList>& enumerator) override {
    TInterfacePtr<IEnumIDList> real;
    const HRESULT result = Real()->EnumObjects(w, flags, real);
    // Kept in a member as well, so that a test can read the call count after the enumeration is
    // over; another EnumObjects replaces it.
    lastEnumerator = new TRejectingEnumerator(real);
    enumerator = lastEnumerator.get();
    return result;
  }
  HRESULT GetDisplayNameOf(LPCITEMIDLIST item, DWORD flags, STRRET* name) override {
    // The bytes are compared exactly, so with "Data" as the nameless item its neighbour "DATA"
    // keeps its name. The call succeeds with an empty text instead of failing, which is the case
    // the producer has to notice by itself.
    if (PidlBytes(item) != nameless_) return Real()->GetDisplayNameOf(item, flags, name);
    shell::SetStrRet(*name, "");
    return S_OK;
  }
  HRESULT GetDefaultColumn(DWORD, ULONG*, ULONG*) override { return E_NOTIMPL; }
  HRESULT GetDefaultColumnState(UINT column, DWORD* flags) override {
    constexpr DWORD kOn = 0x10, kHidden = 0x100;
    // "Secret" carries both bits, 0x110, so a reader that tests the on-by-default bit alone would
    // show it.
    static constexpr DWORD states[] = {kOn, kOn, 0, kOn | kHidden};
    // The interface has no call for the number of columns; a failure for column 4 is how a caller
    // counting upwards finds the end.
    if (column >= 4) return E_INVALIDARG;
    *flags = states[column];
    return S_OK;
  }
  // A null item asks for the column's heading, any other for that item's text. Column 1 answers
  // format 1, right-aligned, and a width of 10 + 1 = 11 characters.
  HRESULT GetDetailsOf(LPCITEMIDLIST item, UINT column, SHELLDETAILS* details) override {
    static constexpr const char* captions[] = {"Name", "Size", "Owner", "Secret"};
    if (column >= 4) return E_INVALIDARG;
    details->fmt = column == 1 ? 1 : 0;
    details->cxChar = 10 + int(column);
    shell::SetStrRet(details->str, item == nullptr ? captions[column] : "text " + std::to_string(column));
    return S_OK;
  }

  TInterfacePtr<TRejectingEnumerator> lastEnumerator;

 private:
  std::string nameless_;
};

// Counts the enumeration reports its window gets.
class TEnumerationWindow final : public TWinControl {
 public:
  using TWinControl::TWinControl;
  void WndProc(TMessage& Message) override {
    // Noted before the base class handles the message, one entry for each report, so comparing the
    // whole vector checks both how many reports came and the count each carried.
    if (Message.Msg == KXSM_ITEMSENUMERATED) counts.push_back(int(Message.WParam));
    TWinControl::WndProc(Message);
  }
  std::vector<int> counts;
};

// Refuses the folder "Reports".
class TRefusingProducer final : public TkxCustomItemProducer {
 public:
  explicit TRefusingProducer(TWinControl* owner) : TkxCustomItemProducer(owner) {}
  // Cleared here and not left to the base destructor: by then this class's overrides could no
  // longer be reached by virtual calls.
  ~TRefusingProducer() override { ClearAll(); }
  bool WantsBackgroundFetch() override { return false; }
  bool AcceptFolder(TkxShellFolder* folder) override {
    return PidlBytes(folder->RelativePidl()) != ShellItem('D', "Reports");
  }
  // Hidden items are not asked for, which is why ".cache" is missing from the names expected
  // below.
  DWORD EnumerationFlags() override { return SHCONTF_FOLDERS | SHCONTF_NONFOLDERS; }
  // There is no worker in these tests, in keeping with WantsBackgroundFetch answering false and
  // ReportItemFetched doing nothing.
  TkxShellItemsInfoGatherer* InfoGatherer() override { return nullptr; }
  bool InfoTipsEnabled() override { return false; }
  void ReportItemFetched(const InfoRequest&) override {}
};

class ShellFakeFolderTest : public usertest::UserTest {
 protected:
  // Gives the items' list bytes instead of their captions, so the kind letter and the exact
  // spelling are compared too.
  std::vector<std::string> Names(TkxCustomItemProducer& producer) {
    std::vector<std::string> names;
    for (int i = 0; i < producer.Count(); ++i) names.push_back(PidlBytes(producer.Item(i)->Folder()->RelativePidl()));
    return names;
  }

  ScopedShellUnit unit_;
  ShellTestTree tree_;
  TTestShellRoot root_{ShellItem('C', "") + ShellItem('R', tree_.Root())};
  TInterfacePtr<TDetailedFolder> folder_{new TDetailedFolder(root_.ShellFolder(), ShellItem('D', "Data"))};
};

TEST_F(ShellFakeFolderTest, RejectedRequestsAreAskedAgainAndNamelessAndRefusedItemsDropped) {
  TEnumerationWindow window(nullptr);
  window.SetParentWindow(usertest::CreateLogWindow("host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr));
  // The window must exist before the fill, since the enumeration is reported to it by message.
  window.HandleNeeded();
  TRefusingProducer producer(&window);
  producer.FillFromFolder(folder_.get(), root_.Pidl(), 0);
  const std::vector<std::string> names = Names(producer);
  // Folders first, then the collation without case: Latin before Thai.
  EXPECT_EQ(names, (std::vector<std::string>{ShellItem('D', "café"), ShellItem('D', "DATA"), ShellItem('D', "home"),
                                             ShellItem('d', "link"), ShellItem('D', "เอกสาร"), ShellItem('F', "a.txt"),
                                             ShellItem('F', "B.TXT"), ShellItem('F', kOddName)}));
  // Each answered request has a rejected one before it, so eight items fetched one at a time take
  // at least 16 calls. A producer that gave up at the first E_INVALIDARG would have no items at
  // all.
  EXPECT_GE(folder_->lastEnumerator->calls, 2 * int(names.size()));
  // Exactly one report, and its count is taken after "Data" and "Reports" were dropped.
  EXPECT_EQ(window.counts, std::vector<int>{producer.Count()});
}

TEST_F(ShellFakeFolderTest, ExtendedDetailsShowTheColumnsOnByDefaultAndNotHidden) {
  TkxShellDetails details;
  details.Build(6, folder_.get(), true);
  ASSERT_EQ(details.Count(), 2);
  EXPECT_EQ(details.Items(0).Caption, "Name");
  EXPECT_EQ(details.Items(1).Caption, "Size");
  // Eleven characters from GetDetailsOf times the 6 given to Build.
  EXPECT_EQ(details.Items(1).Width, 66);
  EXPECT_EQ(details.Items(1).Alignment, taRightJustify);
  EXPECT_EQ(details.Items(1).ColumnId, 1);

  // No owner window this time: the fill has to work with nobody to report to.
  TRefusingProducer producer(nullptr);
  producer.FillFromFolder(folder_.get(), root_.Pidl(), 0);
  TkxShellItemInfo* item = producer.Item(0);
  item->LoadDetails(nullptr, folder_.get(), details);
  ASSERT_EQ(item->Details()->Count(), 1) << "the name column is the item's own";
  // Text 0 belongs to the second column shown, whose ColumnId 1 is the number the folder is asked
  // for.
  EXPECT_EQ(item->Details()->Strings(0), "text 1");
}

}  // namespace
