// A 40-item toolbar and a 30-item menu laid out and painted in the classic look, against filling
// the same rectangles, drawing a raised edge on each and drawing the same captions straight on a
// canvas.  Both sides alternate in one run; each round repeats its work REPEATS times (argument 1,
// default 50).  The layout is invalidated before every toolbar and menu paint.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/core/runtime/units.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/bitmap.h"
#include "toolbar/items/rp_tb_item.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

struct Scene {
  TrpTBRootItem root{nullptr};
  TrpTBView* view = nullptr;
  TBitmap target;
  std::vector<TRect> rects;
  std::vector<std::string> captions;

  Scene(int Items, bool Toolbar, const char* Prefix) {
    for (int i = 0; i < Items; ++i) {
      auto* item = new TrpTBCustomItem(nullptr);
      item->SetCaption(std::string(Prefix) + std::to_string(i));
      item->SetChecked(i % 7 == 3);
      root.Add(item);
    }
    view = new TrpTBView(nullptr, nullptr, &root, nullptr, Toolbar, false, false);
    view->ValidateLayout();
    TPoint size{1, 1};
    for (Integer i = 0; i < view->ViewerCount(); ++i) {
      const TRect r = view->Viewers(i)->Bounds;
      rects.push_back(r);
      captions.push_back(view->Viewers(i)->Caption());
      size = TPoint{std::max(size.X, r.Right), std::max(size.Y, r.Bottom)};
    }
    target.SetSize(size.X, size.Y);
    view->SetHot(view->Viewers(1));
  }
  ~Scene() { delete view; }

  void PaintViews() {
    view->InvalidateLayout();
    view->ValidateLayout();
    view->DrawAll(target.Canvas());
  }
  void PaintDirect() {
    TCanvas* canvas = target.Canvas();
    canvas->Font()->Assign(view->ItemFont());
    HDC dc = canvas->Handle();
    for (size_t i = 0; i < rects.size(); ++i) {
      TRect r = rects[i];
      canvas->Brush()->SetColor(clBtnFace);
      canvas->FillRect(r);
      DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
      canvas->Brush()->SetStyle(bsClear);
      DrawTextA(dc, captions[i].c_str(), -1, &r, 0x25);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int repeats = PositiveArgument(argc, argv, 1, 50, "toolbar_paint_frames [REPEATS]");
  InitializeUnits({FormsUnit});
  {
    Scene toolbar(40, true, "Tool ");
    Scene menu(30, false, "Menu entry ");
    auto timed = [&](auto Work) {
      const double start = NowSeconds();
      for (int i = 0; i < repeats; ++i) Work();
      return SecondsSince(start) * 1000.0;
    };
    RunAlternatingSides(
        21, "views", [&] { return timed([&] { toolbar.PaintViews(), menu.PaintViews(); }); }, "direct",
        [&] { return timed([&] { toolbar.PaintDirect(), menu.PaintDirect(); }); });
  }
  std::printf("load average: %s\n", LoadAverage().c_str());
  FinalizeUnits();
  return 0;
}
