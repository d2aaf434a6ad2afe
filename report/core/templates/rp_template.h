// Report templates: the persistent form of a report (or of a report module) as one component
// stream, in a file or in a field of a database record reached through a data pipeline.
//
// Stream layout: `Offset` bytes of anything, then either the binary component stream ("TPF0", the
// owner component, the end-of-list byte 0) or its text form (beginning "object").  Reading looks
// for the data at `Offset`, then at 0, then at the little-endian Int32 N held by the first four
// bytes; `Format` and `Offset` take what was found.  docs/format-report-template.md describes it.
//
// TrpTemplateDBSettings says where in a database a template lives; TrpCustomTemplate holds the
// published settings; TrpTemplate loads and saves.  During a load the template keeps a copy of
// its own settings (BackupTemplate) and puts it back afterwards; a successful load keeps the
// Format and Offset found.  A failed load leaves the owner as it was (the descendants restore
// it), frees everything read, and its exception reaches the caller after OnLoadDone.
//
// Saving to a file replaces the file only when the whole template is written; a failed save
// leaves the owner's modified flag as it was.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/components/event.h"
#include "platform/classes/components/persistent.h"
#include "platform/core/runtime/units.h"
#include "report/core/types/rp_types.h"

class TComponent;
class TMemoryStream;
class TReader;
class TObjectTextLines;
class TStream;
class TrpDataPipeline;
class TrpFormDesigner;
struct TMethodEntry;

class TrpTemplateDBSettings : public TPersistent {
  PR_CLASS(TrpTemplateDBSettings, TPersistent)

 public:
  TrpTemplateDBSettings();

  TrpDataPipeline* DataPipeline() const { return dataPipeline_; }
  // OnPipelineChanged runs first, while the old pipeline is still set.
  void SetDataPipeline(TrpDataPipeline* Value);
  // The pipeline is being freed: forgotten without the callback.
  void ForgetDataPipeline() { dataPipeline_ = nullptr; }
  Integer FolderID() const { return folderID_; }
  void SetFolderID(Integer Value) { folderID_ = Value; }
  const std::string& Name() const { return name_; }
  // OnNameChanged runs after the store.
  void SetName(const std::string& Value);
  const std::string& NameField() const { return nameField_; }
  void SetNameField(const std::string& Value) { nameField_ = Value; }
  const std::string& TemplateField() const { return templateField_; }
  void SetTemplateField(const std::string& Value) { templateField_ = Value; }
  void Assign(TPersistent* Source) override;

  // Set by the owning template.
  TNotifyEvent OnNameChanged;
  Event<void(TrpDataPipeline* Pipeline)> OnPipelineChanged;

 private:
  TrpDataPipeline* dataPipeline_ = nullptr;
  Integer folderID_ = 0;
  std::string name_;
  std::string nameField_;
  std::string templateField_;
};

class TrpCustomTemplate : public TPersistent {
  PR_CLASS(TrpCustomTemplate, TPersistent)

 public:
  using TCreateArg = TComponent*;
  explicit TrpCustomTemplate(TComponent* AOwner);
  ~TrpCustomTemplate() override;

  // Virtual operations, in the order of the class's slots.
  // FileName for stFile, else the database name.
  virtual std::string GetDescription() const;
  virtual void SetDatabaseSettings(TrpTemplateDBSettings* Value);
  virtual void SetFileName(const std::string& Value);
  virtual void SetDescription(const std::string& Value);
  // True when the pipeline is set and both field names are given.
  virtual bool HasDatabaseSettings();

  TrpTemplateDBSettings* DatabaseSettings() const { return databaseSettings_.get(); }
  const std::string& FileName() const { return fileName_; }
  TrpFormatType Format() const { return format_; }
  void SetFormat(TrpFormatType Value) { format_ = Value; }
  Integer Offset() const { return offset_; }
  void SetOffset(Integer Value) { offset_ = Value; }
  TrpSaveToType SaveTo() const { return saveTo_; }
  void SetSaveTo(TrpSaveToType Value) { saveTo_ = Value; }
  bool ShowBusyCursor() const { return showBusyCursor_; }
  void SetShowBusyCursor(bool Value) { showBusyCursor_ = Value; }
  // The component whose stream the template is.
  TComponent* Owner() const { return owner_; }
  TPersistent* GetOwner() const override;
  void Assign(TPersistent* Source) override;

 private:
  std::unique_ptr<TrpTemplateDBSettings> databaseSettings_;
  std::string fileName_;
  TrpFormatType format_ = ftBinary;
  Integer offset_ = 0;
  TrpSaveToType saveTo_ = stFile;
  bool showBusyCursor_ = true;
  TComponent* owner_;
};

using TrpStreamEvent = Event<void(TObject* Sender, TStream* Stream)>;
using TrpFindTemplateRecordEvent = Event<bool(TObject* Sender, const std::string& Name)>;

class TrpTemplate : public TrpCustomTemplate {
  PR_CLASS(TrpTemplate, TrpCustomTemplate)

 public:
  explicit TrpTemplate(TComponent* AOwner);
  ~TrpTemplate() override;

  // Virtual operations, in the order of the class's slots.
  // The in-memory copy of the stream, before it is parsed.
  virtual void RawStreamRead(TStream* /*Stream*/) {}
  virtual void DoLoadBegin(TStream* Stream);
  virtual void DoSaveDone(TStream* Stream);
  // The design-time resolver of event-handler names; none here.
  virtual TrpFormDesigner* GetMethodResolver() { return nullptr; }
  // FileName names an existing file that cannot be written.
  virtual bool GetReadOnly() const;
  // Each top-level component read.
  virtual void ComponentRead(TComponent* /*Component*/) {}
  // Each object read, as its name is set: one that cannot stand where it is read (no component
  // inside a band, no field inside a pipeline, a criterion under a child report) is refused, naming
  // it (reports/rp_report_placement.h).
  virtual void ReaderSetName(TReader* Reader, TComponent* Component, std::string& Name);
  virtual void ReaderFindMethod(TReader* Reader, const std::string& MethodName, const TMethodEntry*& Address,
                                bool& Error);
  virtual void ReaderError(TReader* Reader, const std::string& Message, bool& Handled);
  // Whether loading may go on: takes the copy of the settings.
  virtual bool BeforeLoad();
  // The text form, before it is converted.
  virtual void TextStreamRead(TStream* /*Stream*/) {}
  // Puts the settings copy back (a successful load keeps the Format and Offset found).
  virtual void AfterLoad(bool Success);
  virtual bool BeforeSave() { return true; }
  virtual void AfterSave(bool /*Success*/) {}
  virtual void FileNameChanged() {}
  // Before DatabaseSettings.DataPipeline changes to Pipeline.
  virtual void DataPipelineChanged(TrpDataPipeline* /*Pipeline*/) {}
  virtual void ReaderReferenceName(TReader* /*Reader*/, std::string& /*Name*/) {}
  virtual void Load();
  virtual void LoadFromStream(TStream* Stream);
  virtual void LoadFromDatabase();
  virtual void LoadFromFile();
  virtual void Save();
  virtual void SaveToDatabase();
  virtual void SaveToFile();
  virtual void SaveToStream(TStream* Stream);
  virtual void New();

  void SetFileName(const std::string& Value) override;
  // The inherited test, then the template field's data type must be string, BLOB or memo
  // (ETemplateSaveError "Cannot store a template to a field of this type." otherwise).
  bool HasDatabaseSettings() override;

  TComponent* CurrentComponent() const { return currentComponent_; }
  const std::string& FileExtension() const { return fileExtension_; }
  void SetFileExtension(const std::string& Value) { fileExtension_ = Value; }
  const std::string& FileFilter() const { return fileFilter_; }
  void SetFileFilter(const std::string& Value) { fileFilter_ = Value; }
  bool IgnoreAllErrors() const { return ignoreAllErrors_; }
  Integer LanguageIndex() const { return languageIndex_; }
  void SetLanguageIndex(Integer Value) { languageIndex_ = Value; }
  TComponent* Root() const { return root_; }
  void SetRoot(TComponent* Value) { root_ = Value; }
  TrpTemplate* BackupTemplate() const { return backupTemplate_.get(); }
  bool BroadcastEvents() const { return broadcastEvents_; }
  void SetBroadcastEvents(bool Value) { broadcastEvents_ = Value; }

  // Fired after every load attempt with the owner.
  TNotifyEvent OnLoadDone;
  // A value the load could not keep as the stream holds it (a text with characters outside code
  // page 874, a language no module answers), the load going on: "Reading Comp.Prop: ..." and, for
  // the text form, " on line N"; once per property.
  Event<void(TObject* Sender, const std::string& Message)> OnReadWarning;
  TrpStreamEvent OnLoadBegin;
  // Replaces the pipeline's search for the record of Name.
  TrpFindTemplateRecordEvent OnFindTemplateRecord;
  TNotifyEvent OnNewTemplate;
  // The finished stream, before it is stored.
  TrpStreamEvent OnSaveDone;
  // Before writing, with the owner.
  TNotifyEvent OnSaveBegin;
  // The library's second handlers, called after the first while BroadcastEvents is set.
  TNotifyEvent BroadcastNewTemplate;
  TNotifyEvent BroadcastLoadDone;
  TrpFindTemplateRecordEvent BroadcastFindTemplateRecord;
  TrpStreamEvent BroadcastSaveDone;

 protected:
  // The names the reader changed during a load, each with the component that carries it now;
  // empty outside a load.
  struct TrpModifiedName {
    std::string OldName;
    TComponent* Component;
  };
  std::vector<TrpModifiedName>& ModifiedNames() { return modifiedNames_; }
  // Whether the record of DatabaseSettings.Name is found (and current).
  bool FindTemplateRecord();
  // Frees every top-level component the current load has read; the descendants call it when they
  // refuse what was read.
  void FreeComponentsRead();
  const std::vector<std::unique_ptr<TComponent, TObjectDeleter>>& ComponentsRead() const { return componentsRead_; }

 private:
  // Fills Buffer from the place SaveTo names (the load's steps 1 to 4).
  void ReadStorage(TMemoryStream& Buffer);
  // Load's work, with the template on the chain of templates loading on this thread: one already
  // on it (a child report naming its own template) or one past the bound is refused.
  void LoadOnChain();
  // Lines, for a template read in the text form, adds the line a read error concerns to its text.
  void ReadComponents(TStream& Binary, const TObjectTextLines* Lines);
  // Message with the place in the template it concerns, Position counted in the component data: its
  // line in the text form ("... on line 12"), its offset from the stream's start in the binary
  // form ("... at offset 40").
  std::string Located(const std::string& Message, Int64 Position, const TObjectTextLines* Lines) const;
  // The owner as a template, in Format, into Target (after Offset bytes skipped).
  void Write(TStream* Target);
  void StoreToDatabase(TMemoryStream& Buffer);
  void StoreToFile(TMemoryStream& Buffer);
  void Store(TrpSaveToType Kind);

  TComponent* currentComponent_ = nullptr;
  std::string fileExtension_;
  std::string fileFilter_;
  bool ignoreAllErrors_ = false;
  std::vector<TrpModifiedName> modifiedNames_;
  std::vector<std::unique_ptr<TComponent, TObjectDeleter>> componentsRead_;   // the load's until it succeeds
  Integer languageIndex_ = 0;
  TComponent* root_ = nullptr;
  std::unique_ptr<TrpTemplate> backupTemplate_;
  bool broadcastEvents_ = true;
  // What the detection found during the current load.
  TrpFormatType foundFormat_ = ftBinary;
  Integer foundOffset_ = 0;
};

// Where the component data of a template stream starts and its form, found as the template reads
// it (the stream's position is left as it was); EInvalidTemplateError "Invalid Template Format"
// when neither form is at Offset, at 0 or at the position the first four bytes hold.
struct TrpTemplateLayout {
  TrpFormatType Format;
  Integer Offset;
};
TrpTemplateLayout DetectTemplateLayout(TStream* Stream, Integer Offset);

// Registers the template classes for streaming; unregisters them at exit.
extern const Unit rpTemplateUnit;
