// Filling and paging cost of the inner list box against the platform's list box, headless.
//
// Each side: a list of 300 x 200 pixels, owner-drawn fixed, default font, on a form (the inner list
// box inside a container that hosts it) is filled with the same 100,000 Thai items (code page 874,
// 10 to 30 bytes, fixed seed) through Items inside BeginUpdate / EndUpdate, then taken from the first
// item to the last with Page Down, every page painted before the next key (messages drained).  The
// sides alternate over several rounds in one run; each round reports milliseconds per side, and the
// last line the medians and their ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "controls/foundation/container/kx_container.h"
#include "controls/foundation/container/kx_inner_list_box.h"
#include "controls/foundation/foundation_units.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/standard_controls/list_box.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 3;
int kItems = 100000;   // the first argument may ask for fewer

void Drain() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

std::vector<std::string> ThaiItems() {
  std::mt19937 random(47);
  std::uniform_int_distribution<int> length(10, 30), letter(0xA1, 0xCE);   // the consonants
  std::vector<std::string> items(kItems);
  for (std::string& item : items) {
    item.resize(std::size_t(length(random)));
    for (char& c : item) c = char(letter(random));
  }
  return items;
}

// Fills the list, then pages to the end painting each page; answers milliseconds and the pages.
double FillAndPage(TCustomListBox* List, const std::vector<std::string>& Items, int& Pages) {
  const Clock::time_point start = Clock::now();
  List->Items()->BeginUpdate();
  for (const std::string& item : Items) List->Items()->Add(item);
  List->Items()->EndUpdate();
  List->SetItemIndex(0);
  Drain();
  Pages = 0;
  while (List->ItemIndex() < kItems - 1) {
    SendMessageA(List->Handle(), WM_KEYDOWN, VK_NEXT, 0);
    UpdateWindow(List->Handle());
    Drain();
    ++Pages;
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double RunInner(const std::vector<std::string>& Items, int& Pages) {
  auto* form = NewObject<TForm>(Application, TCustomForm::CreateNewTag{});
  form->SetBounds(0, 0, 340, 260);
  auto* host = new TkxContainer(form);
  host->SetBounds(10, 10, 304, 204);
  host->SetParent(form);
  auto* list = new TkxCustomInnerListBox(host);
  list->SetStyle(lbOwnerDrawFixed);
  list->SetParent(host);
  list->SetHostContainer(host);
  host->SetInnerControl(list);
  list->SetBounds(2, 2, 300, 200);
  form->Show();
  Drain();
  const double ms = FillAndPage(list, Items, Pages);
  delete form;
  Drain();
  return ms;
}

double RunPlatform(const std::vector<std::string>& Items, int& Pages) {
  auto* form = NewObject<TForm>(Application, TCustomForm::CreateNewTag{});
  form->SetBounds(0, 0, 340, 260);
  auto* list = new TListBox(form);
  list->SetStyle(lbOwnerDrawFixed);
  list->SetBorderStyle(bsNone);
  list->SetBounds(12, 12, 300, 200);
  list->SetParent(form);
  form->Show();
  Drain();
  const double ms = FillAndPage(list, Items, Pages);
  delete form;
  Drain();
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) kItems = std::max(1, std::atoi(argv[1]));
  InitializeUnits({FormsUnit});
  InitializeUnits(ControlFoundationUnits());
  const std::vector<std::string> items = ThaiItems();
  std::vector<double> inner, platform;
  for (int round = 0; round < kRounds; ++round) {
    int innerPages = 0, platformPages = 0;
    inner.push_back(RunInner(items, innerPages));
    platform.push_back(RunPlatform(items, platformPages));
    std::printf("round %d: inner list box %.1f ms (%d pages), platform list box %.1f ms (%d pages)\n", round + 1,
                inner.back(), innerPages, platform.back(), platformPages);
  }
  std::printf("median: inner list box %.1f ms, platform list box %.1f ms, ratio %.2fx\n", Median(inner),
              Median(platform), Median(inner) / Median(platform));
  FinalizeUnits();
  return 0;
}
