// Component streaming and the property table: writing and reading a form of many components in
// the binary form, converting it to and from the text form, growing a memory stream, finding
// properties by name, and a sorted string list.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/filers/object_text.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/lists/string_list.h"
#include "test_components.h"

namespace {

// Times streaming on one form of 200 linked widgets. MakeForm builds it before the timed loop, and
// WriteForm turns it into the binary image that the read and conversion benchmarks take as input.
// A stream carries a position, so loops rewind what they read and clear what they write before a
// pass. The growth and string list benchmarks need no form and build their objects inside the
// loop, so that construction and destruction are timed too.
constexpr int kWidgets = 200;

std::unique_ptr<TTestForm> MakeForm() {
  RegisterTestClasses();
  auto form = std::make_unique<TTestForm>(nullptr);
  form->SetName("Form1");
  for (int i = 0; i < kWidgets; ++i) {
    // The form is passed as owner and nothing here deletes the widget; the buddy line below finds
    // it again through the form.
    auto* w = new TTestWidget(form.get());
    w->SetName("Widget" + std::to_string(i));
    w->Int = i * 1000;
    w->Caption = "Caption of widget " + std::to_string(i);
    w->Ratio = i / 7.0;
    w->Color = tcGreen;
    w->Styles = {tsBold};
    w->Lines()->SetText("one\r\ntwo\r\n");
    static_cast<TTestItem*>(w->Items()->Add())->Caption = "item";
    // Links a widget to the one before it, 199 references in all. Index i - 1 is right only while
    // the form holds nothing but these widgets, in creation order.
    if (i > 0) w->SetBuddy(static_cast<TTestWidget*>(form->Components(i - 1)));
  }
  return form;
}

void WriteForm(TComponent* form, TMemoryStream& out) {
  // Without this a reused stream would go on from its old position, and Size() would no longer be
  // the length of one image.
  out.Clear();
  out.WriteComponent(form);
}

void BM_WriteBinary(benchmark::State& state) {
  auto form = MakeForm();
  TMemoryStream out;
  for (auto _ : state) WriteForm(form.get(), out);
  state.SetItemsProcessed(state.iterations() * kWidgets);
  state.SetBytesProcessed(state.iterations() * out.Size());
}
BENCHMARK(BM_WriteBinary);

void BM_ReadBinary(benchmark::State& state) {
  auto form = MakeForm();
  TMemoryStream image;
  WriteForm(form.get(), image);
  for (auto _ : state) {
    image.SetPosition(0);
    // The copy is destroyed at the end of the pass, so the time covers freeing the components as
    // well as reading them.
    std::unique_ptr<TComponent> copy(image.ReadComponent(nullptr));
    benchmark::DoNotOptimize(copy.get());
  }
  state.SetItemsProcessed(state.iterations() * kWidgets);
  state.SetBytesProcessed(state.iterations() * image.Size());
}
BENCHMARK(BM_ReadBinary);

void BM_BinaryToText(benchmark::State& state) {
  auto form = MakeForm();
  TMemoryStream image, text;
  WriteForm(form.get(), image);
  for (auto _ : state) {
    image.SetPosition(0);
    text.Clear();
    ObjectBinaryToText(&image, &text);
  }
  state.SetBytesProcessed(state.iterations() * image.Size());
}
BENCHMARK(BM_BinaryToText);

void BM_TextToBinary(benchmark::State& state) {
  auto form = MakeForm();
  TMemoryStream image, text, back;
  WriteForm(form.get(), image);
  image.SetPosition(0);
  ObjectBinaryToText(&image, &text);
  for (auto _ : state) {
    text.SetPosition(0);
    back.Clear();
    ObjectTextToBinary(&text, &back);
  }
  state.SetBytesProcessed(state.iterations() * text.Size());
}
BENCHMARK(BM_TextToBinary);

// A large image written in the writer's 4 KB flushes: the cost of growing the block.
void BM_MemoryStreamGrowth(benchmark::State& state) {
  const std::string chunk(4096, 'x');
  const auto total = state.range(0);
  for (auto _ : state) {
    TMemoryStream s;
    // 64 KB takes 16 writes and 4 MB takes 1024. Totals must be multiples of 4096, or more would
    // be written than is reported.
    for (Int64 written = 0; written < total; written += 4096) s.WriteBuffer(chunk.data(), 4096);
    benchmark::DoNotOptimize(s.Memory());
  }
  state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(BM_MemoryStreamGrowth)->Arg(64 << 10)->Arg(4 << 20);

void BM_GetPropInfoByName(benchmark::State& state) {
  const char* names[] = {"Name", "Caption", "OnClick", "Buddy", "wIdEcApTiOn"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(GetPropInfo(TTestWidget::StaticClass(), names[i++ % 5]));
}
BENCHMARK(BM_GetPropInfoByName);

void BM_SortedStringListAdd(benchmark::State& state) {
  for (auto _ : state) {
    TStringList list;
    list.SetSorted(true);
    // 7919 shares no factor with 2000, so the 2000 keys are all different and arrive out of order:
    // 0, 1919, 1838 and so on.
    for (int k = 0; k < 2000; ++k) list.Add("item " + std::to_string((k * 7919) % 2000));
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_SortedStringListAdd);

}  // namespace
