#include "report/devices/pdf/renderers/rp_pdf_renderer_generic.h"

#include <string>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/picture.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report/core/types/rp_exceptions.h"
#include "report/devices/pdf/rp_pdf_module_shapes.h"
#include "report/devices/pdf/rp_pdf_text_capture.h"
#include "report/devices/pdf/rp_pdf_utils.h"
#include "report/output/draw_commands/rp_command_bitmap.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/output/printer/rp_printer.h"

PR_IMPLEMENT_CLASS(TrpPDFRendererGeneric)

namespace {

// Pixels per inch of the pictures of commands that draw themselves at any resolution: a printer's,
// so that a bar code's modules and a rich text's glyphs come out as a printer prints them.
constexpr Integer kPictureDpi = 600;
const TColor kPictureBackground = TColor(0xFFFFFF);

}  // namespace

TrpPDFRendererGeneric::TrpPDFRendererGeneric() = default;

TrpPDFRendererGeneric::~TrpPDFRendererGeneric() {
  while (!renderers_.empty()) renderers_.pop_back();
  while (!images_.empty()) images_.pop_back();
}

TClass TrpPDFRendererGeneric::DrawCommandClass() const { return TrpDrawCommand::StaticClass(); }

void TrpPDFRendererGeneric::Render() {
  TrpDrawCommand* command = DrawCommand();
  const TClass imageRendererClass = TrpPDFRendererManager().FindRendererClass(TrpDrawImage::StaticClass());
  if (imageRendererClass == nullptr || imageRendererClass == ClassType())
    throw EPrintError("No PDF renderer places the picture of " + command->ClassName());
  std::unique_ptr<TrpDrawImage, TObjectDeleter> image(NewObject<TrpDrawImage>(nullptr));
  std::unique_ptr<TrpPDFRenderer> imageRenderer(CreateInstance<TrpPDFRenderer>(imageRendererClass));

  // A bar code's modules are paths, and the text a command draws (rich text, a caption) text runs,
  // over the picture of the rest (background, decorations, border).
  const double left = TrpPDFUtils::MMThousandthsToPoints(command->Left());
  const double top = PageHeight() - TrpPDFUtils::MMThousandthsToPoints(command->Top());
  TrpPDFModuleShapes modules(left, top, kPictureDpi);
  TrpPDFTextCapture texts(left, top, kPictureDpi);
  {
    // The picture's pixels are made once and shared, not copied, by the command (TBitmap's copies
    // share them); the bitmap and this picture are gone before the pixels are read.
    std::unique_ptr<TBitmap> bitmap =
        DrawCommandAtResolution(command, kPictureDpi, kPictureBackground, &modules, CanWriteText() ? &texts : nullptr);
    if (bitmap == nullptr) bitmap = DrawCommandToBitmap(command, 100, kPictureBackground);
    TPicture picture;
    picture.SetGraphic(bitmap.get());
    image->SetPicture(&picture);
  }
  image->SetImageName("rpGeneric" + std::to_string(images_.size()));
  // The picture fills the command's rectangle whatever its pixel size.
  image->SetStretch(true);
  image->SetMaintainAspectRatio(false);
  image->SetWidth(command->Width());
  image->SetHeight(command->Height());
  image->SetTop(command->Top());
  image->SetLeft(command->Left());

  TrpDrawImage* placed = images_.emplace_back(std::move(image)).get();
  TrpPDFRenderer* renderer = renderers_.emplace_back(std::move(imageRenderer)).get();
  renderer->SetDrawCommand(placed);
  renderer->SetStream(Stream());
  renderer->SetPDFSettings(PictureSettings());
  renderer->SetXref(Xref());
  renderer->SetPageHeight(PageHeight());
  renderer->Render();
  // The pixels are in the image object's stream now: a document's pictures at 600 pixels per inch
  // are not all held until its end.
  placed->Picture()->SetGraphic(nullptr);
  WriteModules(modules);
  WriteTexts(texts);
}

bool TrpPDFRendererGeneric::CanWriteText() const { return Printer() != nullptr; }

void TrpPDFRendererGeneric::WriteTexts(const TrpPDFTextCapture& Texts) {
  if (Texts.Empty()) return;
  const TrpDrawCommand* command = DrawCommand();
  const double left = TrpPDFUtils::MMThousandthsToPoints(command->Left());
  const double top = PageHeight() - TrpPDFUtils::MMThousandthsToPoints(command->Top());
  // The text stays inside the command's rectangle, as its pixels did.
  WriteLine("q");
  TrpPDFUtils::WriteClipPath(Stream(), left, left + TrpPDFUtils::MMThousandthsToPoints(command->Width()),
                             top - TrpPDFUtils::MMThousandthsToPoints(command->Height()), top);
  Texts.Write(Stream(), Xref(), Printer()->GetCanvas());
  WriteLine("Q");
}

void TrpPDFRendererGeneric::WriteModules(const TrpPDFModuleShapes& Modules) {
  if (Modules.Lines().empty()) return;
  WriteLine("q");
  for (const std::string& line : Modules.Lines()) WriteLine(line);
  WriteLine("Q");
}

TrpPDFSettings* TrpPDFRendererGeneric::PictureSettings() {
  if (pictureSettings_ == nullptr) pictureSettings_ = std::make_unique<TrpPDFSettings>();
  if (PDFSettings() != nullptr) pictureSettings_->Assign(PDFSettings());
  pictureSettings_->SetScaleImages(false);
  return pictureSettings_.get();
}

const Unit rpPDFRendererGenericUnit = {
    "rpPDFRendererGeneric", [] { TrpPDFRendererManager::RegisterRenderer(TrpPDFRendererGeneric::StaticClass()); },
    [] { TrpPDFRendererManager::UnRegisterRenderer(TrpPDFRendererGeneric::StaticClass()); }};
