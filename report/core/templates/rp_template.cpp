/*
 * Moves a template between its owner component and a file, a database field or a stream, in text
 * or binary form. Load checks the storage, puts the template on a per-thread chain that stops
 * endless nesting, buffers the bytes and hands them to LoadFromStream, which finds the layout,
 * reads the components and ends in AfterLoad whether or not the read succeeded. Saving goes
 * through Write, which builds the bytes in memory before they reach the target. Derived templates
 * hook in through the virtual Before, After and Reader methods, and rely on the order in which
 * LoadFromStream calls them.
 */
#include "report/core/templates/rp_template.h"

#include <array>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/components/component.h"
#include "platform/classes/filers/global_name_space.h"
#include "platform/classes/streams/file_stream.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/filers/object_text.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/format.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/variant/variant.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/folders/file_names.h"
#include "platform/os/folders/folders.h"
#include "platform/os/paths/full_folder_path.h"
#include "platform/os/paths/path.h"
#include "platform/os/files/output_file.h"
#include "platform/os/system/thread.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/forms/screen.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/objects/rp_designer.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/reports/rp_report_placement.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/templates/rp_report_template.h"
#include "report/core/templates/rp_template_dialogs.h"
#include "report/core/templates/rp_template_rtti.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/core/utilities/rp_file_utils.h"

PR_PUBLISH(TrpTemplateDBSettings) {
  p.Property("DataPipeline", &TrpTemplateDBSettings::DataPipeline, &TrpTemplateDBSettings::SetDataPipeline);
  p.Property("Name", &TrpTemplateDBSettings::Name, &TrpTemplateDBSettings::SetName);
  p.Property("NameField", &TrpTemplateDBSettings::NameField, &TrpTemplateDBSettings::SetNameField);
  p.Property("TemplateField", &TrpTemplateDBSettings::TemplateField, &TrpTemplateDBSettings::SetTemplateField);
}

PR_PUBLISH(TrpCustomTemplate) {
  p.Property("DatabaseSettings", &TrpCustomTemplate::DatabaseSettings, &TrpCustomTemplate::SetDatabaseSettings);
  p.Property("FileName", &TrpCustomTemplate::FileName, &TrpCustomTemplate::SetFileName);
  p.Property("Format", &TrpCustomTemplate::Format, &TrpCustomTemplate::SetFormat);
  p.Property("Offset", &TrpCustomTemplate::Offset, &TrpCustomTemplate::SetOffset);
  p.Property("SaveTo", &TrpCustomTemplate::SaveTo, &TrpCustomTemplate::SetSaveTo);
  p.Property("ShowBusyCursor", &TrpCustomTemplate::ShowBusyCursor, &TrpCustomTemplate::SetShowBusyCursor);
}

PR_IMPLEMENT_CLASS(TrpTemplate)

namespace {

// Ids for LoadMessageText, so these texts come from the message table; the constants further down
// that hold text are used as they stand.
constexpr Integer kTemplateMessageRecordNotFound = 45;
constexpr Integer kTemplateMessageFileNotFound = 46;
constexpr Integer kTemplateMessageErrorReadingDatabase = 47;
constexpr Integer kTemplateMessageInvalidTemplate = 49;
constexpr Integer kTemplateMessageIgnoreError = 50;
constexpr Integer kTemplateMessageFileReadOnly = 51;
constexpr Integer kTemplateMessageWrongFieldType = 53;
// Buffer size for both the reader and the writer; it sets how much is handled at a time and does
// not limit a template's size.
constexpr Integer kTemplateReaderBuffer = 1024;
constexpr char kTemplateTextSignature[] = "object";
constexpr char kTemplateBinarySignature[] = "TPF0";
constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";
// Templates loading inside templates (a child report's own template loads while its parent's stream
// is read): as deep as any layout needs, and a bound on the stack a chain of distinct files takes.
constexpr std::size_t kMaxTemplateNesting = 16;
constexpr const char* kTemplateIsFolder = "%s is a folder, not a template file";
constexpr const char* kTemplateAtOffset = "%s at offset %d";
// A name cut at its NUL byte would name another file: refused, the byte shown as the stream's #0.
constexpr const char* kTemplateNameHoldsNul = "The template name '%s' holds a NUL byte (#0): no file has such a name";

// Name as messages show it: a NUL byte as #0, so that no text is cut at it.
std::string ShownTemplateName(const std::string& Name) {
  return StringReplace(Name, std::string(1, '\0'), "#0", rfReplaceAll);
}
constexpr const char* kTemplateLoadingAlready = "%s is already being loaded (%s)";
constexpr const char* kTemplateNestedTooDeep = "%s would nest templates deeper than %d (%s)";

// The templates being loaded on this thread, outermost first: each by what tells it from another
// (a file by its folder's full path and its name, a database record by pipeline and name) and by
// the name a message shows.
struct TTemplateChainLink {
  std::string Identity;
  std::string Shown;
};
thread_local std::vector<TTemplateChainLink> tTemplateChain;

// "a.rtm -> b.rtm -> " and Shown.
std::string TemplateChainText(const std::string& Shown) {
  std::string text;
  for (const TTemplateChainLink& link : tTemplateChain) text += link.Shown + " -> ";
  return text + Shown;
}

// A template on the chain while it loads; a template already on it, or one past the bound, is
// refused before anything is read (a child report naming its own template loaded for ever).
class TemplateChainEntry {
 public:
  // Both refusals come before the push, and a constructor that throws gets no destructor call, so
  // each pop matches a push. With sixteen templates on the chain the seventeenth is refused.
  TemplateChainEntry(std::string Identity, std::string Shown) {
    for (const TTemplateChainLink& link : tTemplateChain)
      if (link.Identity == Identity)
        throw ETemplateLoadError(::Format(kTemplateLoadingAlready, {Shown, TemplateChainText(Shown)}));
    if (tTemplateChain.size() >= kMaxTemplateNesting)
      throw ETemplateLoadError(::Format(kTemplateNestedTooDeep,
                                        {Shown, static_cast<Integer>(kMaxTemplateNesting), TemplateChainText(Shown)}));
    tTemplateChain.push_back({std::move(Identity), std::move(Shown)});
  }
  // Popping the last link is right because entries are local variables: an inner load's entry goes
  // before the outer one's.
  ~TemplateChainEntry() { tTemplateChain.pop_back(); }
  TemplateChainEntry(const TemplateChainEntry&) = delete;
  TemplateChainEntry& operator=(const TemplateChainEntry&) = delete;
};

// A file by its folder's full path (links, "." and ".." resolved) and its name as found on disk.
std::string TemplateFileIdentity(const std::string& FileName) {
  const std::string folder = ExtractFileDir(FileName);
  // A bare name has no folder part, so "." stands in: "a.rtm" gets the same folder as "./a.rtm"
  // and a self-reference is noticed under either spelling.
  return "file:" + FullFolderPath(folder.empty() ? "." : folder) + "/" + ExtractFileName(ResolvePath(FileName));
}

// Whether the bytes at Position begin with Signature; the stream's position is kept.
bool TemplateSignatureAt(TStream* Stream, Int64 Position, const char* Signature) {
  // Offsets can be negative, since they come from a property; such a place holds nothing and the
  // stream is not touched.
  if (Position < 0) return false;
  const Int64 kept = Stream->Position();
  const std::size_t length = std::strlen(Signature);
  // Room for the longest signature, "object" with 6 bytes; a signature longer than 8 bytes would
  // need a larger array.
  char bytes[8] = {};
  Stream->SetPosition(Position);
  const Integer read = Stream->Read(bytes, static_cast<Integer>(length));
  Stream->SetPosition(kept);
  // Fewer bytes than the signature's length count as no match, so a stream that ends early gives
  // false here.
  return read == static_cast<Integer>(length) && std::memcmp(bytes, Signature, length) == 0;
}

// "object" as a word, as the text form's first line begins ("object Report: TrpReport"); a text
// that only begins with those letters ("objection") is no template.
bool TemplateTextSignatureAt(TStream* Stream, Int64 Position) {
  if (!TemplateSignatureAt(Stream, Position, kTemplateTextSignature)) return false;
  const Int64 after = Position + static_cast<Int64>(std::strlen(kTemplateTextSignature));
  // With "object" at position 0 the blank is looked for at byte 6. A stream that ends right after
  // the word has no blank and is no template.
  for (const char* blank : {" ", "\t", "\r", "\n"})
    if (TemplateSignatureAt(Stream, after, blank)) return true;
  return false;
}

// The text form, also as UTF-8 after a byte order mark (the text reader takes the mark).
bool TemplateTextAt(TStream* Stream, Int64 Position) {
  if (TemplateTextSignatureAt(Stream, Position)) return true;
  constexpr Int64 kMarkLength = 3;
  // With the mark at position 0, "object" must begin at 3. The layout's offset stays at the mark,
  // so the mark is part of what the text reader gets.
  return TemplateSignatureAt(Stream, Position, kUtf8ByteOrderMark) && TemplateTextSignatureAt(Stream, Position + kMarkLength);
}

bool TemplateDataAt(TStream* Stream, Int64 Position) {
  return TemplateTextAt(Stream, Position) || TemplateSignatureAt(Stream, Position, kTemplateBinarySignature);
}

// Shows the busy cursor while it lives, when asked to.
class TemplateBusyCursor {
 public:
  // Without a Screen, shown_ is false and the destructor leaves the cursor alone as well.
  explicit TemplateBusyCursor(bool Show) : shown_(Show && Screen != nullptr) {
    if (!shown_) return;
    kept_ = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
  }
  ~TemplateBusyCursor() {
    // Nested loads restore in turn: the inner one puts back the hourglass it found, and the
    // outermost puts back the cursor from before the load.
    if (shown_) Screen->SetCursor(kept_);
  }
  TemplateBusyCursor(const TemplateBusyCursor&) = delete;
  TemplateBusyCursor& operator=(const TemplateBusyCursor&) = delete;

 private:
  bool shown_;
  TCursor kept_ = crDefault;
};

bool TemplateFieldTypeAccepted(TrpDataType Type) { return Type == dtString || Type == dtBLOB || Type == dtMemo; }

}  // namespace

// Tries the given offset, then the stream's start, then the place its first four bytes point to.
// With Offset 0 and first bytes that hold the Integer 12, a template found at 12 gives the layout
// offset 12. When no place holds a signature it throws EInvalidTemplateError. The stream's
// position is put back, so a caller must seek to the offset found.
TrpTemplateLayout DetectTemplateLayout(TStream* Stream, Integer Offset) {
  Integer offset = Offset;
  if (!TemplateDataAt(Stream, offset)) {
    if (TemplateDataAt(Stream, 0)) {
      offset = 0;
    } else {
      Integer pointer = 0;
      const Int64 kept = Stream->Position();
      try {
        Stream->SetPosition(0);
        if (Stream->Read(&pointer, 4) != 4) pointer = 0;
      } catch (const Exception&) {
        // A stream that fails here counts as one without a pointer, and so ends in the invalid
        // template message below instead of a read error.
        pointer = 0;
      }
      Stream->SetPosition(kept);
      // Start 0 was tried already and a negative value is no position, so only a positive pointer
      // is worth a look.
      if (pointer <= 0 || !TemplateDataAt(Stream, pointer))
        throw EInvalidTemplateError(LoadMessageText(kTemplateMessageInvalidTemplate));
      offset = pointer;
    }
  }
  // One of the two forms was found at offset, so whatever is not text there is binary.
  return {TemplateTextAt(Stream, offset) ? ftASCII : ftBinary, offset};
}

TrpTemplateDBSettings::TrpTemplateDBSettings() = default;

void TrpTemplateDBSettings::SetDataPipeline(TrpDataPipeline* Value) {
  // The hook runs before the field changes: a listener still gets the old pipeline from
  // DataPipeline() and the new one as its argument. TrpReportTemplate::DataPipelineChanged needs
  // both to move its notification, so the two lines must keep their order.
  OnPipelineChanged(Value);
  dataPipeline_ = Value;
}

void TrpTemplateDBSettings::SetName(const std::string& Value) {
  name_ = Value;
  // Here the hook runs after the change, so a listener reads the new name. It runs even when the
  // name is the same as before.
  OnNameChanged(this);
}

void TrpTemplateDBSettings::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TrpTemplateDBSettings*>(Source);
  if (source == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // The pipeline and the name go through their setters so that this object's hooks hear of them;
  // the other fields have no hook and are copied directly. The hooks themselves are not copied.
  SetDataPipeline(source->dataPipeline_);
  SetName(source->name_);
  nameField_ = source->nameField_;
  templateField_ = source->templateField_;
  folderID_ = source->folderID_;
}

TrpCustomTemplate::TrpCustomTemplate(TComponent* AOwner)
    : databaseSettings_(std::make_unique<TrpTemplateDBSettings>()), owner_(AOwner) {}

TrpCustomTemplate::~TrpCustomTemplate() = default;

TPersistent* TrpCustomTemplate::GetOwner() const { return owner_; }

std::string TrpCustomTemplate::GetDescription() const {
  // The text that names this template in load messages and on the chain: the file name for stFile,
  // the record's name otherwise.
  return saveTo_ == stFile ? fileName_ : databaseSettings_->Name();
}

void TrpCustomTemplate::SetDatabaseSettings(TrpTemplateDBSettings* Value) { databaseSettings_->Assign(Value); }

void TrpCustomTemplate::SetFileName(const std::string& Value) { fileName_ = Value; }

void TrpCustomTemplate::SetDescription(const std::string& Value) {
  if (saveTo_ == stFile)
    SetFileName(Value);
  else
    databaseSettings_->SetName(Value);
}

bool TrpCustomTemplate::HasDatabaseSettings() {
  // Only tells whether the settings are filled in; whether the record exists is for
  // FindTemplateRecord to say.
  return databaseSettings_->DataPipeline() != nullptr && !databaseSettings_->TemplateField().empty() &&
         !databaseSettings_->NameField().empty();
}

void TrpCustomTemplate::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TrpCustomTemplate*>(Source);
  if (source == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Copies the settings' values into this template's own settings object, so that object and its
  // hooks stay. The owner is not copied either, which lets BeforeLoad use an ownerless template as
  // a backup.
  databaseSettings_->Assign(source->databaseSettings_.get());
  SetFileName(source->fileName_);
  offset_ = source->offset_;
  saveTo_ = source->saveTo_;
  format_ = source->format_;
  showBusyCursor_ = source->showBusyCursor_;
}

// Root is the owner's owner, so components read from a stream land beside the template's owner and
// not inside it.
TrpTemplate::TrpTemplate(TComponent* AOwner)
    : TrpCustomTemplate(AOwner), root_(AOwner != nullptr ? AOwner->Owner() : nullptr) {
  DatabaseSettings()->OnNameChanged = [this](TObject*) { FileNameChanged(); };
  DatabaseSettings()->OnPipelineChanged = [this](TrpDataPipeline* Pipeline) { DataPipelineChanged(Pipeline); };
}

TrpTemplate::~TrpTemplate() {
  // The settings outlive the template's hooks by a moment: cut them first.
  DatabaseSettings()->OnNameChanged = nullptr;
  DatabaseSettings()->OnPipelineChanged = nullptr;
}

void TrpTemplate::SetFileName(const std::string& Value) {
  TrpCustomTemplate::SetFileName(Value);
  FileNameChanged();
}

// Incomplete settings give false, while complete ones that name a field other than a string, BLOB
// or memo throw. Both Store and LoadOnChain ask this before they look for the record.
bool TrpTemplate::HasDatabaseSettings() {
  const bool result = TrpCustomTemplate::HasDatabaseSettings();
  if (result && !TemplateFieldTypeAccepted(DatabaseSettings()->DataPipeline()->GetFieldDataType(
                    DatabaseSettings()->TemplateField())))
    throw ETemplateSaveError(LoadMessageText(kTemplateMessageWrongFieldType));
  return result;
}

void TrpTemplate::DoLoadBegin(TStream* Stream) { OnLoadBegin(this, Stream); }

void TrpTemplate::DoSaveDone(TStream* Stream) {
  OnSaveDone(this, Stream);
  if (broadcastEvents_) BroadcastSaveDone(this, Stream);
}

// An empty name counts as writable, so FileIsReadOnly is asked only about a real name.
bool TrpTemplate::GetReadOnly() const { return !FileName().empty() && FileIsReadOnly(FileName()); }

void TrpTemplate::ReaderSetName(TReader* Reader, TComponent* Component, std::string& Name) {
  // Gets the name as read: the overrides call this first and make a clashing name unique
  // afterwards.
  CheckPlacement(Component, Name, Reader->Parent());
  // Kept for ReaderFindMethod, which is given only a method's name and has to tell the resolver
  // which component it belongs to.
  currentComponent_ = Component;
}

void TrpTemplate::ReaderFindMethod(TReader*, const std::string& MethodName, const TMethodEntry*& Address,
                                   bool& Error) {
  // Steps in only after the reader failed to find the method itself, and only in design mode.
  // Clearing Error below tells the reader that the method was found after all.
  if (!Error || root_ == nullptr || !root_->ComponentState().Contains(csDesigning)) return;
  TrpFormDesigner* resolver = GetMethodResolver();
  if (resolver == nullptr) return;
  if (const TMethodEntry* method = resolver->ResolveMethod(currentComponent_, MethodName)) {
    Address = method;
    Error = false;
  }
}

void TrpTemplate::ReaderError(TReader*, const std::string& Message, bool& Handled) {
  // Handled stays true when the user ignores the error. It turns false when no dialog class is
  // registered or the user cancels; mrAll also silences later errors until LoadFromStream resets
  // the flag.
  Handled = true;
  if (ignoreAllErrors_) return;
  const TClass dialogClass = GetDialogClass(TrpCustomTemplateErrorDialog::StaticClass());
  if (dialogClass == nullptr) {
    Handled = false;
    return;
  }
  std::unique_ptr<TrpCustomTemplateErrorDialog> dialog(
      CreateInstance<TrpCustomTemplateErrorDialog>(dialogClass, Application));
  dialog->SetLanguageIndex(languageIndex_);
  dialog->SetMessage(Message + "\r\n" + LoadMessageText(kTemplateMessageIgnoreError));
  const TModalResult result = dialog->ShowModal();
  if (result == mrCancel)
    Handled = false;
  else if (result == mrAll)
    ignoreAllErrors_ = true;
}

bool TrpTemplate::BeforeLoad() {
  if (backupTemplate_ == nullptr)
    backupTemplate_.reset(CreateInstance<TrpTemplate>(ClassType(), nullptr));
  // Keeps the template's own file name, storage, offset and format, which the load may overwrite.
  // The backup has no owner, so for a TrpReportTemplate its report is null and its hooks do
  // nothing.
  backupTemplate_->Assign(this);
  return true;
}

void TrpTemplate::AfterLoad(bool Success) {
  if (backupTemplate_ == nullptr) return;
  // The settings from before the load come back on success and on failure. After that a successful
  // load keeps the layout it found: a template set to Offset 0 but found at 12 ends with 12, and a
  // failed load ends with 0 again.
  Assign(backupTemplate_.get());
  backupTemplate_.reset();
  if (!Success) return;
  SetFormat(foundFormat_);
  SetOffset(foundOffset_);
}

// Event handlers come before the pipeline. When both are set, the broadcast handler's answer
// replaces the first one, and Locate runs only if neither was there to answer, so a handler that
// returns false also prevents the search.
bool TrpTemplate::FindTemplateRecord() {
  const std::string name = DatabaseSettings()->Name();
  bool found = false;
  bool answered = false;
  if (OnFindTemplateRecord) {
    found = OnFindTemplateRecord(this, name);
    answered = true;
  }
  if (broadcastEvents_ && BroadcastFindTemplateRecord) {
    found = BroadcastFindTemplateRecord(this, name);
    answered = true;
  }
  if (answered) return found;
  TrpDataPipeline* pipeline = DatabaseSettings()->DataPipeline();
  return pipeline != nullptr && pipeline->Locate(DatabaseSettings()->NameField(), Variant(name));
}

void TrpTemplate::ReadStorage(TMemoryStream& Buffer) {
  if (SaveTo() == stFile) {
    NoteInputFile(FileName(), "template");
    RefuseFileAbove(FileName(), kMaxTemplateFileBytes, "template file");
    if (IsRegularFile(FileName())) {
      // Its first bytes are judged before the rest is read: a file that holds no template at its
      // offset, at its start or where its first four bytes point is refused without reading it.
      // (A FIFO or a device is read once, as it comes.)
      TFileStream head(FileName(), fmOpenRead | fmShareDenyWrite);
      // Called only for the exception it may throw; the layout is worked out again from the buffer
      // in LoadFromStream.
      DetectTemplateLayout(&head, Offset());
    }
    Buffer.LoadFromFile(FileName());
    return;
  }
  TrpDataPipeline* pipeline = DatabaseSettings()->DataPipeline();
  const std::string& field = DatabaseSettings()->TemplateField();
  try {
    if (pipeline->GetFieldDataType(field) == dtString) {
      // A string field may hold the template itself or the name of a file with it. A value such as
      // "a.rtm" is read from disk if that file exists; any other value is taken as the template's
      // own bytes.
      const std::string value = VarToStr(pipeline->GetFieldValue(field));
      if (!value.empty() && FileExists(value)) {
        NoteInputFile(value, "template");
        RefuseFileAbove(value, kMaxTemplateFileBytes, "template file");
        Buffer.LoadFromFile(value);
      }
      else
        pipeline->ReadFieldToStream(field, &Buffer);
    } else {
      pipeline->ReadFieldToStream(field, &Buffer);
    }
  } catch (const Exception&) {
    // Whatever goes wrong in the database branch, a linked file that is too large included, is
    // reported with this one message.
    throw ETemplateLoadError(LoadMessageText(kTemplateMessageErrorReadingDatabase));
  }
}

void TrpTemplate::Load() {
  if (tTemplateChain.empty()) {
    LoadOnChain();
    return;
  }
  // Inside the read of another template (a child report's own template): a failure names this
  // template and the one naming it, whose reader adds the line: "c.rtm: Error reading L1.Captoin:
  // ... on line 4; named in b.rtm on line 7".
  const std::string outer = tTemplateChain.back().Shown;
  try {
    LoadOnChain();
  } catch (Exception& e) {
    const std::string name = ShownTemplateName(GetDescription());
    // The name is put in front only if the message lacks it, so a text that already names the file
    // does not name it twice.
    e.SetMessage((e.Message().find(name) != std::string::npos ? "" : name + ": ") + e.Message() + "; named in " +
                 outer);
    // Rethrows the same exception object, so callers still catch its own class, now with the
    // longer text.
    throw;
  }
}

// Every check runs before the template joins the chain or a byte is read. For a database,
// FindTemplateRecord is also expected to leave the pipeline on the record, since ReadStorage reads
// the current record's field.
void TrpTemplate::LoadOnChain() {
  std::string identity;
  if (SaveTo() == stDatabase) {
    const std::string notFound = LoadMessageText(kTemplateMessageRecordNotFound) + " " + DatabaseSettings()->Name();
    TrpDataPipeline* pipeline = DatabaseSettings()->DataPipeline();
    if (pipeline == nullptr) throw ETemplateLoadError(notFound);
    // The pipeline is opened first because the checks below ask it for a field type and a record.
    if (!pipeline->GetActive()) pipeline->Open();
    if (!HasDatabaseSettings() || !FindTemplateRecord()) throw ETemplateLoadError(notFound);
    identity = "record:" + pipeline->Name() + ":" + DatabaseSettings()->Name();
  } else if (FileName().find('\0') != std::string::npos) {
    throw ETemplateLoadError(::Format(kTemplateNameHoldsNul, {ShownTemplateName(FileName())}));
  } else if (DirectoryExists(FileName())) {
    throw ETemplateLoadError(::Format(kTemplateIsFolder, {FileName()}));
  } else if (!FileExists(FileName())) {
    throw ETemplateLoadError(LoadMessageText(kTemplateMessageFileNotFound) + " " + FileName());
  } else {
    identity = TemplateFileIdentity(FileName());
  }
  // Lives until this method returns, so the template is on the chain during LoadFromStream, where
  // child templates load.
  const TemplateChainEntry onChain(std::move(identity), GetDescription());
  TMemoryStream buffer;
  TemplateBusyCursor busy(ShowBusyCursor());
  ReadStorage(buffer);
  buffer.SetPosition(0);
  LoadFromStream(&buffer);
}

void TrpTemplate::LoadFromFile() {
  const TrpSaveToType kept = SaveTo();
  SetSaveTo(stFile);
  // Runs after Load, also when it throws. AfterLoad cannot do this: the backup it restores was
  // taken with SaveTo already switched.
  ScopeExit restore([&] { SetSaveTo(kept); });
  Load();
}

void TrpTemplate::LoadFromDatabase() {
  const TrpSaveToType kept = SaveTo();
  SetSaveTo(stDatabase);
  ScopeExit restore([&] { SetSaveTo(kept); });
  Load();
}

void TrpTemplate::FreeComponentsRead() {
  std::vector<std::unique_ptr<TComponent, TObjectDeleter>> read;
  // Leaves componentsRead_ empty, so the clean-up in LoadFromStream finds nothing to release a
  // second time.
  read.swap(componentsRead_);
  if (read.empty()) return;
  // Everything the owner took in since the first component read was made by this load: freed as
  // the owner frees its own, in time growing with what is freed (one at a time, each would be told
  // to all the others).  A component read that is neither among them nor held by one of them is
  // freed on its own.
  TComponent* owner = read.front()->Owner();
  const Integer from = owner != nullptr ? read.front()->ComponentIndex() : -1;
  // With no owner to go by, the unique pointers in read free each component on return.
  if (from < 0) return;
  std::unordered_set<const TComponent*> going;
  for (Integer i = from; i < owner->ComponentCount(); ++i) going.insert(owner->Components(i));
  for (auto& component : read) {
    for (const TComponent* o = component.get(); o != nullptr; o = o->Owner())
      if (going.contains(o)) {
        // Given up here because DestroyComponentsFrom below frees it, directly or through its
        // owner. If the first component read has index 5, everything from index 5 on goes;
        // components still held by read are freed when it leaves scope.
        component.release();
        break;
      }
  }
  owner->DestroyComponentsFrom(from);
}

std::string TrpTemplate::Located(const std::string& Message, Int64 Position, const TObjectTextLines* Lines) const {
  if (Lines != nullptr) return Lines->Annotated(Message, Position);
  // Position counts from the template's first byte, the message from the start of the storage: a
  // template at 12 with a fault at 30 is reported at offset 42.
  return ::Format(kTemplateAtOffset, {Message, foundOffset_ + Position});
}

void TrpTemplate::ReadComponents(TStream& Binary, const TObjectTextLines* Lines) {
  TReader reader(&Binary, kTemplateReaderBuffer);
  // The lambdas call virtual methods, which is how a derived template's overrides get to rename
  // components and redirect references.
  reader.OnSetName = [this](TReader* r, TComponent* c, std::string& name) { ReaderSetName(r, c, name); };
  reader.OnFindMethod = [this](TReader* r, const std::string& name, const TMethodEntry*& address, bool& error) {
    ReaderFindMethod(r, name, address, error);
  };
  reader.OnReferenceName = [this](TReader* r, std::string& name) { ReaderReferenceName(r, name); };
  reader.OnWarning = [this, Lines](TReader* r, const std::string& message) {
    OnReadWarning(this, Located(message, r->ItemPosition(), Lines));
  };
  // The interactive handler only where a dialog may show: never on a worker thread.
  if ((root_ != nullptr && root_->ComponentState().Contains(csDesigning)) || IsMainThread())
    reader.OnError = [this, Lines](TReader* r, const std::string& message, bool& handled) {
      ReaderError(r, Located(message, r->ItemPosition(), Lines), handled);
    };
  Binary.SetPosition(0);
  // Held for the whole read; the scope exit below gives it back when the read throws, too.
  GlobalNameSpace().BeginWrite();
  ScopeExit unlock([] { GlobalNameSpace().EndWrite(); });
  try {
    reader.ReadComponents(root_, nullptr, [this](TComponent* component) {
      // Recorded before ComponentRead gets it: if that refuses the component, it is already on the
      // list that FreeComponentsRead clears.
      componentsRead_.emplace_back(component);
      ComponentRead(component);
    });
  } catch (EReadError& e) {
    // A signature followed by too few bytes for even a component's header holds no component.
    if (componentsRead_.empty() && e.Message() == classes_text::kReadError)
      throw EInvalidTemplateError(LoadMessageText(kTemplateMessageInvalidTemplate));
    // The exception keeps its class and gains a place: a line for text, an offset for binary.
    e.SetMessage(Located(e.Message(), reader.ItemPosition(), Lines));
    throw;
  } catch (EInvalidTemplateError& e) {
    // A verdict on the whole stream (another class, a second component), at no one offset.
    if (Lines != nullptr) Lines->Annotate(e, reader.ItemPosition());
    throw;
  } catch (Exception& e) {
    e.SetMessage(Located(e.Message(), reader.ItemPosition(), Lines));
    throw;
  }
  // A signature followed at once by the end of the list reads without an error but brings no
  // component, and that counts as an invalid template.
  if (componentsRead_.empty()) throw EInvalidTemplateError(LoadMessageText(kTemplateMessageInvalidTemplate));
}

void TrpTemplate::LoadFromStream(TStream* Stream) {
  ignoreAllErrors_ = false;
  // A false answer ends the load quietly: neither AfterLoad nor the load-done events run.
  if (!BeforeLoad()) return;
  bool success = false;
  {
    ScopeExit finish([&] {
      modifiedNames_.clear();
      // Must come before AfterLoad: the overrides there take it that a failed load's components
      // are gone and only drop their pointers.
      if (!success) FreeComponentsRead();
      for (auto& component : componentsRead_) component.release();   // loaded: their owner's from now on
      componentsRead_.clear();
      AfterLoad(success);
      OnLoadDone(Owner());
      if (broadcastEvents_) BroadcastLoadDone(Owner());
    });
    // Inside the guarded block, so an exception from a handler still reaches AfterLoad and the
    // backup is put back.
    DoLoadBegin(Stream);
    const TrpTemplateLayout layout = DetectTemplateLayout(Stream, Offset());
    foundFormat_ = layout.Format;
    foundOffset_ = layout.Offset;
    SetFormat(layout.Format);
    SetOffset(layout.Offset);
    TMemoryStream raw;
    Stream->SetPosition(layout.Offset);
    // The template runs from its offset to the stream's end: a size of 100 and an offset of 12
    // leave 88 bytes. Zero must not reach CopyFrom, which takes it to mean the whole source.
    const Int64 count = Stream->Size() - layout.Offset;
    if (count > 0) raw.CopyFrom(Stream, count);
    // Derived templates get a copy in memory, so what they change never touches the caller's
    // stream. The position is reset afterwards because the copy, or the hook, may leave it
    // elsewhere.
    RawStreamRead(&raw);
    raw.SetPosition(0);
    if (layout.Format == ftASCII) {
      TextStreamRead(&raw);
      raw.SetPosition(0);
      TMemoryStream binary;
      TObjectTextLines lines;
      ObjectTextToBinary(&raw, &binary, &lines);
      // The text form holds one object and no end of list, yet the reader goes on until it meets
      // one; this zero byte is that marker, as WriteListEnd writes it for the binary form.
      const char endOfList = 0;
      binary.WriteBuffer(&endOfList, 1);
      ReadComponents(binary, &lines);
      // After the components: a fault inside the report is named before what follows its end.
      CheckObjectTextEnded(&raw);
    } else {
      ReadComponents(raw, nullptr);
    }
    // Set last, so that any exception above makes the scope exit treat the load as failed.
    success = true;
  }
}

void TrpTemplate::Write(TStream* Target) {
  TMemoryStream binary;
  {
    // The inner block ends the writer's life, and so flushes its buffer, before binary is read
    // below.
    TWriter writer(&binary, kTemplateReaderBuffer);
    writer.SetRoot(root_);
    writer.WriteSignature();
    // The cast holds because the constructor takes the owner as a TComponent.
    writer.WriteComponent(static_cast<TComponent*>(Owner()));
    writer.WriteListEnd();
  }
  TMemoryStream text;
  TMemoryStream* chosen = &binary;
  if (Format() == ftASCII) {
    binary.SetPosition(0);
    ObjectBinaryToText(&binary, &text);
    chosen = &text;
  }
  // Skips ahead from the target's current position: with Offset 12 in a new buffer, the template
  // begins at byte 12, where a load with the same offset looks first.
  if (Offset() > 0) Target->Seek(Offset(), soCurrent);
  chosen->SetPosition(0);
  // A count of 0 copies the whole of chosen from its start.
  Target->CopyFrom(chosen, 0);
}

void TrpTemplate::StoreToFile(TMemoryStream& Buffer) {
  // Runs before anything is written, so a handler can still change the buffer; the view of its
  // bytes is taken only afterwards, as a change may move them.
  DoSaveDone(&Buffer);
  if (GetReadOnly()) throw ETemplateSaveError(LoadMessageText(kTemplateMessageFileReadOnly));
  const std::string_view bytes(static_cast<const char*>(Buffer.Memory()), static_cast<std::size_t>(Buffer.Size()));
  // A name the user gave: a file of another spelling is never replaced, a device, FIFO or link is
  // written as output_file.h says.
  try {
    WriteWholeFile(FileName(), bytes, FileName());
  } catch (const EOutputError& e) {
    // Callers get the stream library's usual create error, with the file's name and the cause.
    throw EFCreateError(::Format(classes_text::kFCreateError, {FileName(), e.Cause()}));
  }
}

void TrpTemplate::StoreToDatabase(TMemoryStream& Buffer) {
  TrpDataPipeline* pipeline = DatabaseSettings()->DataPipeline();
  if (!pipeline->GetActive()) pipeline->Open();
  // A record that exists is edited in place; otherwise a new one is inserted and given the name,
  // so that the next search by name finds it.
  if (FindTemplateRecord()) {
    pipeline->Edit();
  } else {
    pipeline->Insert();
    pipeline->SetFieldValue(DatabaseSettings()->NameField(), Variant(DatabaseSettings()->Name()));
  }
  // As with a file, handlers see the buffer before it is stored, here with the record already open
  // for editing.
  DoSaveDone(&Buffer);
  pipeline->WriteFieldFromStream(DatabaseSettings()->TemplateField(), &Buffer);
  pipeline->Post();
}

void TrpTemplate::Store(TrpSaveToType Kind) {
  // Incomplete database settings end the save without an error and without any save event; a wrong
  // field type throws instead.
  if (Kind == stDatabase && !HasDatabaseSettings()) return;
  if (!BeforeSave()) return;
  bool success = false;
  // AfterSave runs once BeforeSave has agreed, whatever happens next, and gets true only if the
  // storing finished.
  ScopeExit done([&] { AfterSave(success); });
  OnSaveBegin(Owner());
  TemplateBusyCursor busy(ShowBusyCursor());
  TMemoryStream buffer;
  Write(&buffer);
  buffer.SetPosition(0);
  if (Kind == stFile)
    StoreToFile(buffer);
  else
    StoreToDatabase(buffer);
  success = true;
}

void TrpTemplate::Save() { Store(SaveTo()); }

// Kind is passed along instead of changing SaveTo, so there is nothing to put back afterwards,
// unlike in LoadFromFile.
void TrpTemplate::SaveToFile() { Store(stFile); }

void TrpTemplate::SaveToDatabase() { Store(stDatabase); }

void TrpTemplate::SaveToStream(TStream* Stream) {
  if (!BeforeSave()) return;
  bool success = false;
  ScopeExit done([&] { AfterSave(success); });
  OnSaveBegin(Owner());
  // Writes straight to the caller's stream from its current position, so here the save-done
  // handlers run after the bytes are out and not before, as they do for a file or a record.
  Write(Stream);
  DoSaveDone(Stream);
  success = true;
}

// Only tells the listeners; emptying the owner is left to the overrides, which call this once they
// have done so.
void TrpTemplate::New() {
  OnNewTemplate(this);
  if (broadcastEvents_) BroadcastNewTemplate(this);
}

namespace {

// One list for both start and exit, so that what is registered is also what gets unregistered.
std::array<TscRTTIClass, 4> TemplateDescriptions() {
  return {&TscTrpTemplateDBSettingsRTTI::Class(), &TscTrpCustomTemplateRTTI::Class(), &TscTrpTemplateRTTI::Class(),
          &TscTrpReportTemplateRTTI::Class()};
}

void InitializeTemplates() {
  RegisterClasses({TrpTemplateDBSettings::StaticClass(), TrpCustomTemplate::StaticClass(), TrpTemplate::StaticClass(),
                   TrpReportTemplate::StaticClass()});
  for (TscRTTIClass description : TemplateDescriptions()) RegisterRTTIClass(description);
}

void FinalizeTemplates() {
  // Undoes InitializeTemplates in reverse order: the descriptions go before the classes.
  for (TscRTTIClass description : TemplateDescriptions()) UnregisterRTTIClass(description);
  UnRegisterClasses({TrpTemplateDBSettings::StaticClass(), TrpCustomTemplate::StaticClass(),
                     TrpTemplate::StaticClass(), TrpReportTemplate::StaticClass()});
}

}  // namespace

const Unit rpTemplateUnit = {"rpTemplate", InitializeTemplates, FinalizeTemplates};
