/*
 * Holds a picture, sizes and names it, and copies it with its display settings into a TrpDrawImage
 * command. Before the print rectangle is worked out GetPicture is called, and for the data-aware
 * image that reloads the picture from an event handler, from the field's bytes or from a file the
 * field names. Changes to the picture come back through OnChange to PictureChanged, which may
 * resize the component, redraws it in the designer and moves the counter used in the image's name.
 * The graphic type registry at the top tells the data-aware image which class decodes a field's
 * bytes.
 */
#include "report/components/graphics/rp_images.h"

#include <map>
#include <string_view>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/guid.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/format.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/folders/file_names.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/gif_image.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/graphics/graphics_errors.h"
#include "platform/ui/pictures/icon.h"
#include "platform/ui/pictures/jpeg_image.h"
#include "platform/ui/pictures/metafile.h"
#include "platform/ui/pictures/picture.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_printable_publishing.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_units.h"
#include "report/core/utilities/rp_file_utils.h"
#include "report/output/draw_commands/rp_draw_image.h"

PR_IMPLEMENT_CLASS(TrpCustomImage)

PR_PUBLISH(TrpImage) {
  PublishPlacementSettings(p);
  p.Property("AutoSize", &TrpImage::AutoSize, &TrpImage::SetAutoSize).Default(false);
  p.Property("Border", &TrpImage::Border, &TrpImage::SetBorder);
  p.Property("Center", &TrpImage::Center, &TrpImage::SetCenter).Default(true);
  p.Property("DirectDraw", &TrpImage::DirectDraw, &TrpImage::SetDirectDraw).Default(false);
  p.Property("MaintainAspectRatio", &TrpImage::MaintainAspectRatio, &TrpImage::SetMaintainAspectRatio).Default(false);
  p.Property("Picture", &TrpImage::Picture, &TrpImage::SetPicture);
  p.Property("Stretch", &TrpImage::Stretch, &TrpImage::SetStretch).Default(false);
  p.Property("Transparent", &TrpImage::Transparent, &TrpImage::SetTransparent).Default(false);
  p.Property("Visible", &TrpImage::Visible, &TrpImage::SetVisible).Default(true);
}

PR_PUBLISH(TrpDBImage) {
  PublishPlacementSettings(p);
  p.Property("AutoDisplay", &TrpDBImage::AutoDisplay, &TrpDBImage::SetAutoDisplay).Default(true);
  p.Property("Border", &TrpDBImage::Border, &TrpDBImage::SetBorder);
  p.Property("Center", &TrpDBImage::Center, &TrpDBImage::SetCenter).Default(true);
  p.Property("DataField", &TrpDBImage::DataField, &TrpDBImage::SetDataField);
  p.Property("DataPipeline", &TrpDBImage::DataPipeline, &TrpDBImage::SetDataPipeline).Stored(false);
  p.Property("DirectDraw", &TrpDBImage::DirectDraw, &TrpDBImage::SetDirectDraw).Default(false);
  p.Property("GraphicType", &TrpDBImage::GraphicType, &TrpDBImage::SetGraphicType);
  p.Property("MaintainAspectRatio", &TrpDBImage::MaintainAspectRatio, &TrpDBImage::SetMaintainAspectRatio)
      .Default(false);
  p.Property("OnGetPicture", &TrpDBImage::OnGetPicture);
  p.Property("Stretch", &TrpDBImage::Stretch, &TrpDBImage::SetStretch).Default(false);
  p.Property("Transparent", &TrpDBImage::Transparent, &TrpDBImage::SetTransparent).Default(false);
  p.Property("Visible", &TrpDBImage::Visible, &TrpDBImage::SetVisible).Default(true);
}

namespace {

constexpr Integer kImageDefaultSize = 50;
constexpr Integer kImageDirectDrawVersion = 4200;
constexpr Integer kImageLoadErrorMessage = 290;
constexpr const char* kImageFileMissing = "No image file of that name (record %s)";
// Filled in this order: file, component name, record number, reason.
constexpr const char* kImageFileUnreadable = "%s (%s, record %s): %s";

// What the first bytes of a picture file must be for its extension, judged before the rest is
// read; "" when it starts as its extension says, or the extension has no fixed start.
std::string PictureStartProblem(const std::string& FileName) {
  if (!IsRegularFile(FileName)) return {};   // a FIFO or a device is read once, as it comes
  std::string ext = LowerCase(ExtractFileExt(FileName));
  // Drops the leading dot, so ".JPG" becomes "jpg".
  if (!ext.empty()) ext.erase(0, 1);
  // The extension lists begin and end with a space so that whole words can be matched. A signature
  // containing zero bytes needs its length spelled out, since a plain literal would end at the
  // first zero and match nothing but an empty start.
  const struct {
    const char* extensions;
    const char* kind;
    std::size_t offset;
    std::string_view signature;
  } kStarts[] = {{" bmp dib ", "a bitmap", 0, "BM"},
                 {" png ", "a PNG picture", 0, std::string_view("\x89PNG\r\n\x1a\n", 8)},
                 {" jpg jpeg jpe jfif ", "a JPEG picture", 0, "\xff\xd8\xff"},
                 {" gif ", "a GIF picture", 0, "GIF8"},
                 {" ico ", "an icon", 0, std::string_view("\0\0\1\0", 4)},
                 {" cur ", "a cursor", 0, std::string_view("\0\0\2\0", 4)},
                 {" emf ", "an enhanced metafile", 40, " EMF"}};
  for (const auto& start : kStarts) {
    // The extension is searched for with a space on each side, so "jp" does not match inside " jpg
    // jpeg jpe jfif ".
    if (ext.empty() || std::string_view(start.extensions).find(" " + ext + " ") == std::string_view::npos) continue;
    // Reads no more than the check needs: 40 + 4 = 44 bytes for an emf, 8 for a png.
    const std::string head = ReadFileHead(FileName, start.offset + start.signature.size());
    const std::size_t length = start.offset + start.signature.size();
    // A file shorter than its signature's end fails here. The size test also has to come first,
    // because compare throws when its start lies beyond the string, as with a 10-byte emf and
    // offset 40.
    if (head.size() == length && head.compare(start.offset, std::string::npos, start.signature) == 0) return {};
    return std::string("it does not start as ") + start.kind + " does";
  }
  // An extension in none of the lists is let through, and the loader decides.
  return {};
}

// Orders names without regard to case, so "metafile" finds "MetaFile" and the two cannot be
// separate entries.
struct GraphicTypeLess {
  bool operator()(const std::string& A, const std::string& B) const { return CompareText(A, B) < 0; }
};
using GraphicTypeMap = std::map<std::string, TClass, GraphicTypeLess>;

struct GraphicTypeRegistry {
  GraphicTypeMap types;
  // Tells whether the built-in types are in; resetting it makes the next lookup fill the map
  // again.
  bool made = false;
};

// A local static is built on the first call, so other units can use the registry whatever the
// order of initialisation.
GraphicTypeRegistry& TheGraphicTypes() {
  static GraphicTypeRegistry registry;
  return registry;
}

// The registry, filled on first use.
GraphicTypeMap& GraphicTypes() {
  GraphicTypeRegistry& registry = TheGraphicTypes();
  if (!registry.made) {
    // This replaces the whole map, so it has to run before any addition. RegisterGraphicType
    // ensures that by reaching the map through GraphicTypes().
    registry.types = {{"Bitmap", TBitmap::StaticClass()},
                      {"MetaFile", TMetafile::StaticClass()},
                      {"Icon", TIcon::StaticClass()},
                      {"GIF", TGIFImage::StaticClass()},
                      {"JPEG", TJPEGImage::StaticClass()}};
    registry.made = true;
  }
  return registry.types;
}

}  // namespace

// A name already present gets the new class, in any spelling of its case: "jpeg" replaces the
// class held under "JPEG".
void RegisterGraphicType(const std::string& Name, TClass GraphicClass) { GraphicTypes()[Name] = GraphicClass; }

// Null for an unknown name; SetGraphicType relies on that to refuse it.
TClass GraphicTypeClass(const std::string& Name) {
  const GraphicTypeMap& types = GraphicTypes();
  const auto it = types.find(Name);
  return it != types.end() ? it->second : nullptr;
}

// Goes to TheGraphicTypes directly, because GraphicTypes() would fill an unused map just to empty
// it.
void ClearGraphicTypes() {
  TheGraphicTypes().types.clear();
  TheGraphicTypes().made = false;
}

// --- TrpCustomImage -------------------------------------------------------------------------------

TrpCustomImage::TrpCustomImage(TComponent* AOwner) : TrpCustomComponent(AOwner), picture_(std::make_unique<TPicture>()) {
  // The callback holds this component's address, so the destructor has to remove it.
  picture_->OnChange = [this](TObject*) { PictureChanged(); };
  SetSpBounds(0, 0, kImageDefaultSize, kImageDefaultSize);
  SetDrawCommandClass(TrpDrawImage::StaticClass());
}

// Cleared before picture_ is destroyed, so that a change reported while it goes cannot call into a
// component half taken down.
TrpCustomImage::~TrpCustomImage() { picture_->OnChange = nullptr; }

void TrpCustomImage::PictureChanged() {
  // Nothing counts as a change while the component is being read, or while PropertiesToDrawCommand
  // copies the picture.
  if (IsReadingOrLoading() || copyingPicture_) return;
  // With AutoSize a 120 x 80 picture makes the component 120 x 80 at the same left and top. An
  // empty picture leaves the bounds alone, so the component does not shrink to nothing.
  if (AutoSize() && picture_->Width() > 0 && picture_->Height() > 0)
    SetSpBounds(spLeft(), spTop(), picture_->Width(), picture_->Height());
  InvalidateDesignControl();
  // DrawCommandImageName appends this counter, so moving it gives the picture a new name. Inside a
  // band of a report it moves only while a new page is being generated.
  if (Band() == nullptr || GetMainReport() == nullptr || GeneratingNewPage()) ++imageCounter_;
}

void TrpCustomImage::SetPicture(TPicture* Value) {
  // Told before the assignment, while the old picture is still in place.
  PropertyChanging("Picture");
  picture_->Assign(Value);
  PictureChanged();
  Change();
}

void TrpCustomImage::SetCenter(bool Value) {
  if (Value == center_) return;
  PropertyChanging("Center");
  center_ = Value;
  PictureChanged();
  Change();
}

void TrpCustomImage::SetMaintainAspectRatio(bool Value) {
  if (Value == maintainAspectRatio_) return;
  PropertyChanging("MaintainAspectRatio");
  maintainAspectRatio_ = Value;
  PictureChanged();
  Change();
}

void TrpCustomImage::SetStretch(bool Value) {
  PropertyChanging("Stretch");
  stretch_ = Value;
  PictureChanged();
  Change();
}

void TrpCustomImage::SetDirectDraw(bool Value) {
  directDraw_ = Value;
  PictureChanged();
  Change();
}

void TrpCustomImage::SetTransparent(bool Value) {
  TrpCustomComponent::SetTransparent(Value);
  PictureChanged();
  Change();
}

void TrpCustomImage::SetAutoSize(bool Value) {
  TrpCustomComponent::SetAutoSize(Value);
  // Applies the new setting to the present picture at once, rather than at its next change.
  PictureChanged();
}

// A data-aware image with a field shows the field's alias, or the bare field name when no pipeline
// is set; otherwise the user name is shown.
std::string TrpCustomImage::GetCaption() {
  if (!IsDataAware() || DataField().empty()) return GetUserName();
  return DataPipeline() != nullptr ? DataPipeline()->GetFieldAlias(DataField()) : DataField();
}

void TrpCustomImage::CalcPrintRect() {
  // Called for its effect, and before the base: with AutoSize a newly loaded picture changes the
  // bounds from which the rectangle is worked out.
  GetPicture();
  TrpCustomComponent::CalcPrintRect();
}

std::string TrpCustomImage::DrawCommandImageName() {
  // Without a name, two unnamed images with equal counters would share one image name. With the
  // name Logo and counter 3 the result is "Logo3".
  if (Name().empty()) SetName(GetUniqueName(this));
  return Name() + IntToStr(imageCounter_);
}

void TrpCustomImage::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TrpCustomComponent::PropertiesToDrawCommand(DrawCommand);
  // The cast relies on the constructor having set TrpDrawImage as the draw command class.
  auto* command = static_cast<TrpDrawImage*>(DrawCommand);
  const TRect& print = PrintRect();
  command->SetLeft(print.Left);
  command->SetTop(print.Top);
  // Subtracted in 64 bits, since edges at -1,000,000,000 and 2,000,000,000 lie 3,000,000,000
  // apart, more than a 32-bit Integer holds; SaturatedLength then limits the result.
  command->SetWidth(SaturatedLength(Int64{print.Right} - print.Left));
  command->SetHeight(SaturatedLength(Int64{print.Bottom} - print.Top));
  command->SetStretch(stretch_);
  command->SetCenter(center_);
  command->SetMaintainAspectRatio(maintainAspectRatio_);
  command->SetDirectDraw(directDraw_);
  command->SetTransparent(Transparent());
  // Copying may make the picture's handle, which it reports as a change; the picture is the same.
  {
    // The guard restores the flag when the block ends, even by an exception. Without it a reported
    // change could move imageCounter_ and give an unchanged picture a new name.
    const ScopedValue copying(copyingPicture_, true);
    command->SetPicture(picture_.get());
  }
  command->SetImageName(DrawCommandImageName());
}

void TrpCustomImage::ConvertVersion(Integer Version) {
  TrpCustomComponent::ConvertVersion(Version);
  // For streams up to and including 4200, DirectDraw follows the picture: on for a metafile, off
  // for another graphic or none. The picture has to be loaded by then. The field is set directly,
  // so no change is told.
  if (Version <= kImageDirectDrawVersion)
    directDraw_ = picture_->Graphic() != nullptr && dynamic_cast<TMetafile*>(picture_->Graphic()) != nullptr;
}

void TrpImage::PictureChanged() {
  TrpCustomImage::PictureChanged();
  if (!IsReadingOrLoading()) Change();
}

// --- TrpDBImage -----------------------------------------------------------------------------------

TrpDBImage::TrpDBImage(TComponent* AOwner) : TrpCustomImage(AOwner) {}

TrpDBImage::~TrpDBImage() = default;

void TrpDBImage::SetAutoDisplay(bool Value) {
  if (Value == autoDisplay_) return;
  autoDisplay_ = Value;
  // Switching on loads at once. Switching off keeps the present picture until the next LoadPicture
  // clears it.
  if (autoDisplay_) LoadPicture();
}

void TrpDBImage::SetGraphicType(const std::string& Value) {
  // An unregistered name is ignored without an error and the old type stays.
  if (GraphicTypeClass(Value) == nullptr || Value == graphicType_) return;
  PropertyChanging("GraphicType");
  graphicType_ = Value;
  // While reading, only the name is stored, so that DirectDraw, a published property of its own,
  // is not overwritten. Otherwise MetaFile switches it on and another type switches it off.
  if (IsReadingOrLoading()) return;
  SetDirectDraw(SameText(graphicType_, "MetaFile"));
  Change();
  ResetReport();
}

void TrpDBImage::SetDataField(const std::string& Value) {
  TrpCustomImage::SetDataField(Value);
  LoadPicture();
  Change();
}

TPicture* TrpDBImage::GetPicture() {
  LoadPicture();
  return Picture();
}

std::string TrpDBImage::GetDescription() {
  return DataField().empty() ? GetUserName() : GetUserName() + ": " + DataField();
}

void TrpDBImage::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpCustomImage::Notify(Sender, Operation);
  const bool pipelineEvent = (Operation == 0 || Operation == 2) && Sender != nullptr && Sender == DataPipeline();
  // Reloads only in the designer; during a run CalcPrintRect fetches the picture. A component
  // being destroyed must not load again.
  if (pipelineEvent && DesignState() && !IsPrinting() && !ComponentState().Contains(csDestroying)) LoadPicture();
}

void TrpDBImage::LoadPicture() {
  // Cleared first, so that the previous record's picture does not stay when one of the steps below
  // loads nothing.
  Picture()->Assign(nullptr);
  const bool listened = HasEventNotify(kEventGetPicture);
  // AutoDisplay off stops loading from the field only; a handler or a listener is still asked.
  if (!autoDisplay_ && !OnGetPicture && !listened) return;
  // A handler takes the place of the field, which is not read even when the handler leaves the
  // picture empty.
  if (OnGetPicture || listened) {
    OnGetPicture(this, Picture());
    if (listened) {
      TscParamList params;
      // The parameter is given the address of this local variable, so it has to live until
      // SendEventNotify returns.
      TObject* picture = Picture();
      params.SetValuePointer(params.AddParam("aPicture", sdtClass, TPicture::StaticClass()), &picture);
      SendEventNotify(this, kEventGetPicture, &params);
    }
  } else if (IsDataLinkValid()) {
    LoadFieldPicture();
  }
  InvalidateDesignControl();
}

void TrpDBImage::LoadFieldPicture() {
  TrpDataPipeline* pipeline = DataPipeline();
  TrpDataType type = dtNotKnown;
  try {
    type = pipeline->GetFieldDataType(DataField());
  } catch (const Exception&) {
    // A field whose type cannot be found matches no branch below, so the picture stays empty and
    // the run goes on.
    type = dtNotKnown;
  }
  if (type == dtBLOB || type == dtMemo || type == dtGraphic) {
    try {
      const TClass graphicClass = GraphicTypeClass(graphicType_);
      // Bitmaps go through the pipeline's own conversion; the other types are decoded here from
      // the field's bytes.
      if (graphicClass == TBitmap::StaticClass()) {
        Picture()->Assign(pipeline->GetFieldAsPicture(DataField()));
      } else if (graphicClass != nullptr) {
        TMemoryStream stream;
        pipeline->ReadFieldToStream(DataField(), &stream);
        // An empty field leaves the picture cleared and is no error.
        if (stream.Size() > 0) {
          // Filling the stream leaves its position at the end, so it is rewound for the loader.
          stream.SetPosition(0);
          std::unique_ptr<TGraphic> graphic(CreateInstance<TGraphic>(graphicClass));
          graphic->LoadFromStream(&stream);
          Picture()->SetGraphic(graphic.get());
        }
      }
    } catch (const Exception&) {
      // Drops whatever was partly loaded, then cancels the run with the load error message instead
      // of passing the exception on.
      Picture()->Assign(nullptr);
      CancelRun(Exception(LoadMessageText(kImageLoadErrorMessage)));
    }
  } else if (type == dtString) {
    const Variant value = pipeline->GetFieldValue(DataField());
    if (!value.IsNull()) LoadPictureFile(value.AsString());
  }
}

// The field names a picture file.  One that is missing prints nothing, as always, and is noted in
// the main report's RunProblems; one that cannot be read ends the run with an error that names the
// file, the component and the record.
void TrpDBImage::LoadPictureFile(const std::string& FileName) {
  // Record numbers start at 0 and are reported from 1.
  const std::string record = IntToStr(DataPipeline()->RecordNo() + 1);
  if (!FileExists(FileName)) {
    if (TrpCustomReport* report = GetMainReport())
      AddReferenceProblem(report->RunProblems(), this, DataField(), FileName,
                          Format(kImageFileMissing, {record}));
    return;
  }
  FileStamp stamp;
  // The stamp is taken before the file is read, so a file altered during the read differs from it
  // next time and is read again.
  const bool stamped = GetFileStamp(FileName, stamp);
  // Consecutive records naming the same unchanged file, such as a logo, read it once. Only the
  // last file is kept.
  if (stamped && loadedPicture_ != nullptr && FileName == loadedFile_ && stamp == loadedStamp_) {
    Picture()->Assign(loadedPicture_.get());
    return;
  }
  // Dropped before the attempt, so that a failed load leaves no picture to match later.
  loadedPicture_.reset();
  try {
    NoteInputFile(FileName, "picture");
    // Judged before it is read: a file too large to hold, or one that is no picture of its kind.
    RefuseFileAbove(FileName, kMaxPictureFileBytes, "picture file");
    // Thrown inside the try, so this message also gains the file, component and record below.
    if (const std::string problem = PictureStartProblem(FileName); !problem.empty()) throw EInvalidGraphic(problem);
    Picture()->LoadFromFile(FileName);
  } catch (Exception& e) {
    // The exception is caught by reference and thrown on with its own type, so a caller sees the
    // same exception with the longer message.
    e.SetMessage(Format(kImageFileUnreadable, {FileName, Name(), record, e.Message()}));
    throw;
  }
  // Without a stamp a later change to the file could not be noticed, so the picture is not kept.
  if (!stamped) return;
  loadedPicture_ = std::make_unique<TPicture>();
  loadedPicture_->Assign(Picture());
  loadedFile_ = FileName;
  loadedStamp_ = stamp;
}

// The picture can differ at each record, so the name comes from a fresh GUID and not from the
// counter. The substr call cuts the braces from the text.
std::string TrpDBImage::DrawCommandImageName() {
  TGUID guid;
  if (!CreateGUID(guid)) return "rpImage";
  const std::string text = GUIDToString(guid);
  return "rpImage" + text.substr(1, text.size() - 2);
}
