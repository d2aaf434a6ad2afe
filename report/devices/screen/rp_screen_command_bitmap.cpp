/*
 * Builds a temporary page holding just a coloured background, shows it on an off-screen device,
 * draws the command over it and cuts out the command's rectangle. Page, view and device last only
 * for the call.
 */
#include "report/devices/screen/rp_screen_command_bitmap.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/devices/screen/rp_fixed_zoom_view.h"

std::unique_ptr<TBitmap> DrawCommandOnScreenPage(TrpDrawCommand* Command, Integer ZoomPercent, TColor BackgroundColor) {
  const Integer margin = ToMMThousandths(0.25f, utInches, 0, nullptr);
  const Integer width = Command->Left() + Command->Width() + margin;
  const Integer height = Command->Top() + Command->Height() + margin;

  const std::unique_ptr<TrpPage, TObjectDeleter> page(NewObject<TrpPage>(nullptr));
  page->GetPageDef()->SetmmWidth(width);
  page->GetPageDef()->SetmmHeight(height);
  auto* background = NewObject<TrpDrawShape>(nullptr);
  background->SetShapeType(stRectangle);
  background->Brush()->SetColor(BackgroundColor);
  background->SetWidth(width);
  background->SetHeight(height);
  page->AddDrawCommand(background);

  // Declared before the device, so destroyed after it: the device keeps a pointer to its view.
  TrpFixedZoomView view(ZoomPercent);
  const std::unique_ptr<TrpScreenDevice, TObjectDeleter> device(NewObject<TrpScreenDevice>(&view));
  // A new device asks for the first page only; psAll makes it take this page whatever its number.
  device->PageRequest()->SetPageSetting(psAll);
  // Also sets the scale and page offsets that drawing the command and CalcDrawRect depend on.
  device->ReceivePage(page.get());
  // Drawn after the page's own commands, as the page's last command would be, but left on the
  // page it belongs to (a writer walks that page's commands meanwhile).
  Command->Draw(device.get());
  device->CalcDrawRect(Command);

  const TRect rect = Command->GetDrawRect();
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(std::max<Integer>(0, rect.Width()), std::max<Integer>(0, rect.Height()));
  // A rectangle from (40, 60) to (140, 90) gives a 100 by 30 bitmap, with the page drawn at (-40,
  // -60).
  bitmap->Canvas()->Draw(-rect.Left, -rect.Top, device->PageImage());
  return bitmap;
}
