// The producer's settings, notifications and stream versions (writers held while printing, device
// types checked against the device classes, print and request notifications, the "Device" and
// "Version" properties of streams and what loading an older version converts), and its print flow
// over small test devices and scripted dialogs, each path as an event log beside the driver's
// transcript.
#include "report/core/producer/rp_producer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/filers/object_text.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/units.h"
#include "platform/os/system/clock.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/pictures/icon.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/producer/rp_producer_rtti.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/report_dialog_answers.h"
#include "report/core/settings/rp_background_print_settings.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report_test_classes.h"

namespace reporttest {
namespace {

// A producer the tests can drive without a run. SetPrinting is made public, so a test can put it
// into the printing state directly, and the two change callbacks record their calls in
// setupChanges in the order they come. PrinterSetupChanged only records, while PageDefChanged also
// runs the base behaviour.
class TTestProducer : public TrpProducer {
  PR_CLASS(TTestProducer, TrpProducer)

 public:
  explicit TTestProducer(TComponent* AOwner = nullptr) : TrpProducer(AOwner) {}
  using TrpProducer::SetPrinting;
  void PrinterSetupChanged() override { setupChanges.push_back("setup"); }
  void PageDefChanged() override {
    // Recorded before the base call, so that "paper" stands ahead of anything the base call may
    // add to the list.
    setupChanges.push_back("paper");
    TrpProducer::PageDefChanged();
  }
  std::vector<std::string> setupChanges;
};

PR_IMPLEMENT_CLASS(TTestProducer)

// Records the producer events it hears, with the producer's Producing flag at the time.
class TProducerListener : public TrpCommunicator {
 public:
  // Registers itself with the producer but has no destructor to undo that, so the test calls
  // RemoveEventNotify while both objects are still alive.
  explicit TProducerListener(TrpProducer* Producer) : TrpCommunicator(nullptr), producer_(Producer) {
    for (Integer code : {0, 1, 2, 70, 71}) EventMask().set(static_cast<std::size_t>(code));
    Producer->AddEventNotify(this);
  }
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override {
    TrpCommunicator::EventNotify(Sender, EventID, Params);
    // The code is followed by "p" when the producer counts as producing at that moment, so "70p"
    // means event 70 was heard with Producing true.
    heard.push_back(std::to_string(EventID) + (producer_->Producing() ? "p" : ""));
  }
  std::vector<std::string> heard;

 private:
  TrpProducer* producer_;
};

// A producer read from the text form of a stream (its properties between "object" and "end").
void ReadProducer(TTestProducer* Producer, const std::string& Properties) {
  // Properties must be whole lines, each ending in a newline, because "end" is put straight after
  // them. An empty string is fine and gives an object without properties.
  const std::string form = "object Producer: TTestProducer\n" + Properties + "end\n";
  TMemoryStream text, binary;
  text.WriteBuffer(form.data(), static_cast<Integer>(form.size()));
  // Writing leaves the position at the end of a stream, so both streams are rewound before they
  // are read. Without this the converter, and later ReadComponent, would start behind the data.
  text.SetPosition(0);
  ObjectTextToBinary(&text, &binary);
  binary.SetPosition(0);
  binary.ReadComponent(Producer);
}

// Device classes registered under the names the producer chooses among.
class ProducerTest : public ::testing::Test {
 protected:
  ProducerTest() {
    // The registered classes are not devices. These tests need only the names to be known to the
    // registry, since none of them starts a run.
    for (const char* name : {"Screen", "Printer", "TextFile", "ArchiveFile"}) RegisterDeviceClass(NewDeviceClass(name), name);
  }
  ~ProducerTest() override {
    // The registry outlives the fixture, so what the constructor registered is taken out again and
    // the next test can register the same classes.
    for (TClass device : devices_) UnRegisterDeviceClass(device);
  }
  TClass NewDeviceClass(const char*) {
    // One class per name: the registry lists each class once.
    static const TClass kClasses[] = {TComponent::StaticClass(), TrpCommunicator::StaticClass(),
                                      TrpRelative::StaticClass(), TrpCacheable::StaticClass()};
    // The number of classes handed out so far is the index of the next one. With four entries in
    // kClasses, a fixture can register at most four names; a fifth needs another class in the
    // array.
    devices_.push_back(kClasses[devices_.size()]);
    return devices_.back();
  }
  std::vector<TClass> devices_;
};

// The second BeginPrintNotify and the second EndPrintNotify add nothing, and neither does
// DoAfterPrint after the end, so two of each give just "1", "0". The request pair gives "70p",
// "71": Producing is already true when the begin event is heard and false again when the end event
// is. DoOnCancel adds the "2".
TEST_F(ProducerTest, NotificationsComeOncePerPairAndARequestCountsAsProducing) {
  TTestProducer producer;
  TProducerListener listener(&producer);
  producer.BeginPrintNotify();
  producer.BeginPrintNotify();
  producer.EndPrintNotify();
  producer.EndPrintNotify();
  producer.DoAfterPrint();  // no second end
  producer.BeginRequestNotify();
  producer.EndRequestNotify();
  producer.DoOnCancel();
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"1", "0", "70p", "71", "2"}));
  EXPECT_FALSE(producer.Producing());
  producer.RemoveEventNotify(&listener);
}

TEST_F(ProducerTest, DeviceTypeTakesOnlyRegisteredNamesOutsideLoading) {
  TTestProducer producer;
  EXPECT_EQ(producer.DeviceType(), "Screen");
  EXPECT_FALSE(producer.IsPrintingToDevice());
  // Names are matched without regard to case, and the spelling given is the one kept: "textfile"
  // is accepted for "TextFile" and read back in lower case. An unknown name is ignored without an
  // error and leaves the former value.
  producer.SetDeviceType("textfile");
  EXPECT_EQ(producer.DeviceType(), "textfile");
  EXPECT_TRUE(producer.IsPrintingToDevice());
  producer.SetDeviceType("Nowhere");
  EXPECT_EQ(producer.DeviceType(), "textfile");
  struct Case {
    Integer kind;
    const char* device;
  };
  // Kinds 0, 1 and 2 choose the printer, the screen and the text file. Kind 3 gives the archive,
  // and so do 4 and -1, which shows that numbers outside the range end at the archive too.
  for (const Case& c : {Case{0, "Printer"}, Case{1, "Screen"}, Case{2, "TextFile"}, Case{3, "ArchiveFile"},
                        Case{4, "ArchiveFile"}, Case{-1, "ArchiveFile"}}) {
    producer.SelectDevice(c.kind);
    EXPECT_EQ(producer.DeviceType(), c.device) << c.kind;
  }
  // While printing, the device type is held. "ArchiveFile" is what the last case of the loop, kind
  // -1, left behind.
  producer.SetPrinting(true);
  producer.SetDeviceType("Printer");
  EXPECT_EQ(producer.DeviceType(), "ArchiveFile");
  producer.SetPrinting(false);

  TTestProducer loaded;
  ReadProducer(&loaded, "  Version = '10.09'\n");
  loaded.SetDeviceType("Nowhere");  // after loading: refused
  EXPECT_EQ(loaded.DeviceType(), "Screen");
}

// Each value set here differs from the default it is compared with, so a setter that took effect
// while printing would show up. For example, AllowPrintToArchive is set to true and must still
// read false, and TextFileType is set to ftTab and must still read ftComma.
TEST_F(ProducerTest, OutputSettingsAreHeldWhilePrinting) {
  TTestProducer producer;
  producer.SetPrinting(true);
  producer.SetAllowPrintToArchive(true);
  producer.SetAllowPrintToFile(true);
  producer.SetArchiveFileName("a.raf");
  producer.SetTextFileName("a.txt");
  producer.SetTextFileType(ftTab);
  producer.SetModalCancelDialog(false);
  producer.SetModalPreview(false);
  producer.SetShowCancelDialog(false);
  producer.SetShowPrintDialog(false);
  producer.SetLanguage(lgDefault);
  EXPECT_EQ((std::vector<bool>{producer.AllowPrintToArchive(), producer.AllowPrintToFile(), producer.ModalCancelDialog(),
                               producer.ModalPreview(), producer.ShowCancelDialog(), producer.ShowPrintDialog()}),
            (std::vector<bool>{false, false, true, true, true, true}));
  EXPECT_EQ(producer.ArchiveFileName() + producer.TextFileName(), "");
  EXPECT_EQ(producer.TextFileType(), ftComma);
  // Once printing is off, the same calls take effect, so it was the printing state that held them
  // back and not the values.
  producer.SetPrinting(false);
  producer.SetArchiveFileName("a.raf");
  producer.SetTextFileType(ftTab);
  EXPECT_EQ(producer.ArchiveFileName(), "a.raf");
  EXPECT_EQ(producer.TextFileType(), ftTab);
}

TEST_F(ProducerTest, StreamsReadTheLegacyDeviceAndWriteTheirVersion) {
  struct Case {
    const char* ident;
    const char* device;
  };
  // The old Device property is turned into a device type even in a stream of the current version,
  // and doing so does not mark the producer as converted. An identifier that is not known, such as
  // dvPlotter, ends as "Screen" and raises no error.
  for (const Case& c : {Case{"dvScreen", "Screen"}, Case{"dvPrinter", "Printer"}, Case{"dvFile", "TextFile"},
                        Case{"dvArchive", "ArchiveFile"}, Case{"dvPlotter", "Screen"}}) {
    TTestProducer producer;
    ReadProducer(&producer, std::string("  Device = ") + c.ident + "\n  Version = '10.09'\n");
    EXPECT_EQ(producer.DeviceType(), c.device) << c.ident;
    EXPECT_FALSE(producer.Converted());
  }
  TTestProducer producer;
  TMemoryStream binary, text;
  binary.WriteComponent(&producer);
  binary.SetPosition(0);
  ObjectBinaryToText(&binary, &text);
  const std::string form(static_cast<const char*>(text.Memory()), static_cast<std::size_t>(text.Size()));
  EXPECT_NE(form.find("Version = '10.09'"), std::string::npos) << form;
  // The search is for a part of a word, so it rules out DeviceType as well as the old Device: a
  // producer still at its default device writes neither of them.
  EXPECT_EQ(form.find("Device"), std::string::npos) << form;
}

TEST_F(ProducerTest, LoadingAnOlderVersionMarksItConverted) {
  struct Case {
    const char* properties;
    bool converted;
    bool pre40;
    bool textSearch;
  };
  for (const Case& c : {Case{"", true, true, false},  // no version: 1.0
                        Case{"  Version = '10.09'\n", false, false, true}, Case{"  Version = '7.01'\n", true, false, true},
                        Case{"  Version = '7.00'\n", true, false, false}, Case{"  Version = '3.52'\n", true, true, false},
                        Case{"  Version = '10.09 Beta Build 7'\n", true, true, false},
                        Case{"  Version = '10.09 Beta Build 5'\n", true, true, false}}) {
    TTestProducer producer;
    ReadProducer(&producer, c.properties);
    EXPECT_EQ(producer.Converted(), c.converted) << c.properties;
    EXPECT_EQ(producer.ConvertedFromPre40(), c.pre40) << c.properties;
    EXPECT_EQ(producer.TextSearchSettings()->Enabled(), c.textSearch) << c.properties;
    // Whatever version the stream named, the producer reports the current one after loading.
    // VersionNo is the same version times 1000: 10.09 becomes 10090.
    EXPECT_EQ(producer.Version(), "10.09");
    EXPECT_EQ(producer.VersionNo(), 10090);
  }
  TTestProducer producer;
  // A beta string whose build is not a number makes the load fail with an exception; it is not
  // taken as some old version.
  EXPECT_THROW(ReadProducer(&producer, "  Version = '10.09 Beta Build x'\n"), Exception);
}

TEST_F(ProducerTest, TheScriptingDescriptionTellsKindTypeEventAndAccess) {
  const TscRTTI& description = TscTrpProducerRTTI::Class();
  struct Case {
    const char* name;
    TscScriptDataType type;
    Integer eventID;
    bool readOnly;
    bool hasParams;
  };
  // An event is described as a method with its event number, while plain methods and properties
  // carry -1. The lower-case "onpagerequest" shows that names are found without regard to case.
  // Language is read-only to scripts although the class has a setter for it, and OnSaveText is the
  // one case here that has parameters.
  for (const Case& c : {Case{"AfterPrint", sdtMethod, 0, true, false}, Case{"onpagerequest", sdtMethod, 140, true, false},
                        Case{"OnAssignPreviewFormSettings", sdtMethod, 105, true, false},
                        Case{"OnSaveText", sdtMethod, 9, true, true}, Case{"ShowPrintDialog", sdtBoolean, -1, false, false},
                        Case{"Producing", sdtBoolean, -1, true, false}, Case{"DeviceType", sdtString, -1, false, false},
                        Case{"Version", sdtString, -1, true, false}, Case{"VersionNo", sdtInteger, -1, true, false},
                        Case{"Language", sdtEnum, -1, true, false}, Case{"TextFileType", sdtEnum, -1, false, false},
                        Case{"Publisher", sdtClass, -1, true, false}, Case{"Cancel", sdtMethod, -1, true, false},
                        Case{"SendMail", sdtMethod, -1, true, false}}) {
    TscPropRec rec;
    ASSERT_TRUE(description.GetPropRec(TTestProducer::StaticClass(), c.name, rec)) << c.name;
    EXPECT_EQ(rec.DataType, c.type) << c.name;
    EXPECT_EQ(rec.EventID, c.eventID) << c.name;
    EXPECT_EQ(rec.ReadOnly, c.readOnly) << c.name;
    EXPECT_EQ(rec.Params != nullptr && rec.Params->Count() > 0, c.hasParams) << c.name;
  }
  TTestProducer producer;
  TscValue value;
  value.StringValue = "Printer";
  EXPECT_TRUE(description.SetPropValue(&producer, "DeviceType", value));
  EXPECT_EQ(producer.DeviceType(), "Printer");
  value.IntegerValue = ftFixedLength;
  EXPECT_TRUE(description.SetPropValue(&producer, "TextFileType", value));
  ASSERT_TRUE(description.GetPropValue(&producer, "TextFileType", value));
  EXPECT_EQ(value.IntegerValue, ftFixedLength);
  // Setting a read-only property is answered with false and not with an exception, so a caller has
  // to look at the result.
  EXPECT_FALSE(description.SetPropValue(&producer, "Producing", value));
  ASSERT_TRUE(description.GetPropValue(&producer, "Publisher", value));
  EXPECT_EQ(value.ObjectValue, producer.Publisher());
  EXPECT_TRUE(description.CallMethod(&producer, "Cancel", nullptr, 0));
  EXPECT_TRUE(producer.Cancelled());
}

// Icon is loaded from a one-entry icon file of one 32-bit pixel.
void LoadOnePixelIcon(TIcon& Icon) {
  // Appends each value with its lowest byte first, as the icon format wants, in the number of
  // bytes given beside it. For example, {32, 2} becomes the bytes 20 00 in hexadecimal.
  const auto put = [](std::string& Bytes, std::initializer_list<std::pair<std::uint32_t, int>> Fields) {
    for (const auto& [value, size] : Fields)
      for (int i = 0; i < size; ++i) Bytes += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  std::string file;
  put(file, {{0, 2}, {1, 2}, {1, 2}});                                                        // icon file, one entry
  // The image takes 48 bytes: a 40-byte header, 4 for the pixel and 4 for the mask row. It starts
  // at offset 22, after the 6-byte file header and this 16-byte entry. A change to the image below
  // has to be carried into these two numbers.
  put(file, {{1, 1}, {1, 1}, {0, 1}, {0, 1}, {1, 2}, {32, 2}, {40 + 4 + 4, 4}, {22, 4}});  // 1 x 1, 32 bits
  // The height in the bitmap header is 2 for a picture one pixel high, because an icon counts its
  // colour rows and its mask rows together.
  put(file, {{40, 4}, {1, 4}, {2, 4}, {1, 2}, {32, 2}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}});
  // With the lowest byte first the pixel is stored as 99 66 33 FF, which is blue, green, red and a
  // full alpha. The mask needs one bit, but bitmap rows are padded to 4 bytes.
  put(file, {{0xFF336699, 4}, {0, 4}});                                                    // the pixel, its mask row
  TMemoryStream stream;
  stream.WriteBuffer(file.data(), static_cast<Integer>(file.size()));
  stream.SetPosition(0);
  Icon.LoadFromStream(&stream);
}

// The producer keeps a copy of the icon it is given, hands it on in Transfer and shows it to
// scripts.
TEST_F(ProducerTest, TheIconIsKeptAsACopyTransferredAndDescribed) {
  TIcon icon;
  LoadOnePixelIcon(icon);
  ASSERT_FALSE(icon.Empty());

  TTestProducer source, target;
  EXPECT_TRUE(source.Icon()->Empty());
  source.SetIcon(&icon);
  // A different object with the same width shows that the producer took a copy, so the caller's
  // icon stays the caller's to change or destroy.
  EXPECT_NE(source.Icon(), &icon);
  EXPECT_EQ(source.Icon()->Width(), 1);
  target.Transfer(&source);
  EXPECT_EQ(target.Icon()->Width(), 1);
  TscValue value;
  ASSERT_TRUE(TscTrpProducerRTTI::Class().GetPropValue(&target, "Icon", value));
  EXPECT_EQ(value.ObjectValue, target.Icon());
  // Null is a valid value here and empties the producer's icon; it does not leave the former one
  // in place.
  source.SetIcon(nullptr);
  EXPECT_TRUE(source.Icon()->Empty());
}

TEST_F(ProducerTest, ThePrinterSetupTellsItsProducerWhatChanged) {
  TTestProducer producer;
  producer.PrinterSetup()->SetCopies(3);
  producer.PrinterSetup()->SetMarginLeft(0.5f);
  // A change of copies reports the setup alone. A change of margin belongs to the page definition
  // as well, so it reports "paper" first and "setup" after it.
  EXPECT_EQ(producer.setupChanges, (std::vector<std::string>{"setup", "paper", "setup"}));
}

TEST_F(ProducerTest, TransferCopiesTheOutputSettingsButNotThePreviewChoices) {
  TTestProducer source, target;
  source.SetAllowPrintToFile(true);
  source.SetArchiveFileName("s.raf");
  source.SetDeviceType("TextFile");
  source.SetTextFileName("s.txt");
  source.SetShowPrintDialog(false);
  source.SetModalPreview(false);
  source.SetSavePrinterSetup(true);
  source.SetShowAutoSearchDialog(true);
  source.SetTag(7);
  source.BackgroundPrintSettings()->SetEnabled(true);
  source.BackgroundPrintSettings()->SetActive(true);
  source.PDFSettings()->SetAuthor("Source");
  // Each handler adds a different power of ten, so the sum tells which of them were transferred: 1
  // for AfterPrint, 10 for OnSaveText, 100 for OnPageRequest. The 11 at the end means the first
  // two arrived at the target and the page request did not; the handlers keep a reference to this
  // local.
  int fired = 0;
  source.AfterPrint = [&fired](TObject*) { ++fired; };
  source.OnPageRequest = [&fired](TObject*, TrpPageRequest*) { fired += 100; };
  source.OnSaveText = [&fired](TObject*, std::string&) { fired += 10; };
  target.Transfer(&source);
  EXPECT_TRUE(target.AllowPrintToFile());
  EXPECT_EQ(target.ArchiveFileName() + "|" + target.DeviceType() + "|" + target.TextFileName(), "s.raf|TextFile|s.txt");
  EXPECT_FALSE(target.ShowPrintDialog());
  EXPECT_EQ(target.Tag(), 7);
  EXPECT_TRUE(target.BackgroundPrintSettings()->Active());
  // The PDF settings stay with the source, unlike the background print settings checked just
  // above.
  EXPECT_EQ(target.PDFSettings()->Author(), "");
  EXPECT_TRUE(target.ModalPreview());
  EXPECT_FALSE(target.SavePrinterSetup());
  EXPECT_FALSE(target.ShowAutoSearchDialog());
  target.DoAfterPrint();
  target.DoOnPageRequest(&target, nullptr);
  std::string text;
  target.SaveText(&target, text);
  EXPECT_EQ(fired, 11);
}

}  // namespace
}  // namespace reporttest

namespace reporttest {
namespace {

// What the print-flow tests see: one line per device call and producer event.
std::vector<std::string>& FlowLog() {
  // One log shared by the devices, the listener and the fixture's handlers, so that their entries
  // stand in the order they happened. It lives as long as the process, which is why the fixture
  // clears it before each test.
  static std::vector<std::string> log;
  return log;
}

// The pages a device output, as "3 pages: 1,2,3".
std::string PagesText(const std::vector<Integer>& Pages) {
  // The word stays plural whatever the count: a single page 2 gives "1 pages: 2", and no pages
  // give "0 pages:" without a space behind it.
  std::string text = IntToStr(static_cast<Integer>(Pages.size())) + " pages:";
  for (std::size_t i = 0; i < Pages.size(); ++i) text += (i == 0 ? " " : ",") + IntToStr(Pages[i]);
  return text;
}

// Where the file devices' writes fail: at the page of that number (0: none), or at the end.
struct FlowWriteFailure {
  // Compared with a page's absolute number, which counts from 1 in these tests, so 0 matches no
  // page. Both fields are shared by the file devices and stay set until they are changed, so the
  // fixture resets them.
  static inline Integer atPage = 0;
  static inline bool atEnd = false;
  [[noreturn]] static void Raise() { throw EWriteError("Unable to write out.txt: No space left on device"); }
};

// Writes the numbers of the pages it output into its file when its job ends.
template <class Base>
class TFlowFileDevice : public Base {
 public:
  using Base::Base;
  // The base starts the job before the line is logged, so a start that throws leaves no "starts"
  // entry. Members of Base need this-> throughout this template, because Base is a template
  // parameter and plain names would not be looked up in it.
  void StartJob() override {
    Base::StartJob();
    FlowLog().push_back(this->DeviceName() + " starts " + this->FileName());
  }
  void ReceivePage(TrpPage* Page) override {
    Base::ReceivePage(Page);
    // A page counts as output only when the job is running and not cancelled, the page is among
    // those wanted, and the device does not discard it. The checks come after the base has
    // received the page.
    if (this->JobRunning() && !this->JobCancelled() && this->PageWanted() && !this->DiscardPage()) {
      // Raised before the page is recorded, so the failing page is neither in the list nor passed
      // to OutputPage. With atPage at 2, page 1 has been output and page 2 has not.
      if (Page->AbsolutePageNo() == FlowWriteFailure::atPage) FlowWriteFailure::Raise();
      pages.push_back(Page->AbsolutePageNo());
      OutputPage(Page);
    }
  }
  void EndJob() override {
    // Raised before anything is written and before the base ends the job, so such a run stops with
    // its job unfinished. A device whose job is not running does not fail.
    if (this->JobRunning() && FlowWriteFailure::atEnd) FlowWriteFailure::Raise();
    // Through the job's file, which takes FileName's place as the job ends.
    if (this->JobRunning()) {
      const std::string text = Contents() + PagesText(pages) + "\n";
      this->Write(text.data(), static_cast<Integer>(text.size()));
    }
    Base::EndJob();
  }
  void CancelJob() override {
    FlowLog().push_back(this->DeviceName() + " cancelled");
    Base::CancelJob();
  }
  std::vector<Integer> pages;

 protected:
  // The two points where a device differs: OutputPage is called for each page that is output, and
  // Contents gives the text that goes ahead of the page list when the job ends. By default both
  // add nothing, so the file holds the page list alone.
  virtual void OutputPage(TrpPage*) {}
  virtual std::string Contents() { return {}; }
};

class TFlowTextFileDevice : public TFlowFileDevice<TrpTextFileDevice> {
  // The parent named here is the device class itself and not the template in between, which has no
  // class declaration of its own.
  PR_CLASS(TFlowTextFileDevice, TrpTextFileDevice)

 public:
  using TFlowFileDevice::TFlowFileDevice;

 protected:
  // One saved line per page, through the producer's handler.
  void OutputPage(TrpPage* Page) override {
    std::string text = "page " + IntToStr(Page->AbsolutePageNo());
    // The handler may change the text through the reference, and the changed text is what gets
    // saved. With the OnSaveText handler of the first file test, "page 1" becomes "<page 1>" and
    // then, by way of the listener, "<page 1> (heard)".
    SaveTextHandler(this, nullptr, text);
    lines_ += text + "\n";
  }
  std::string Contents() override { return "type " + IntToStr(FileType()) + "\n" + lines_; }

 private:
  std::string lines_;
};

class TFlowArchiveDevice : public TFlowFileDevice<TrpArchiveDevice> {
  PR_CLASS(TFlowArchiveDevice, TrpArchiveDevice)

 public:
  using TFlowFileDevice::TFlowFileDevice;
};

class TFlowPdfDevice : public TFlowFileDevice<TrpFileDevice> {
  PR_CLASS(TFlowPdfDevice, TrpFileDevice)

 public:
  using TFlowFileDevice::TFlowFileDevice;
  static std::string DeviceTypeName() { return "PDF"; }
  std::string DeviceName() const override { return DeviceTypeName(); }
  TrpPDFSettings* PDFSettings() const { return settings_; }
  // Keeps the pointer and owns nothing, so the settings must live until the job ends, when
  // Contents reads the author from them.
  void SetPDFSettings(TrpPDFSettings* Value) { settings_ = Value; }

 protected:
  // The "-" marks settings that never arrived, which tells that case apart from settings with an
  // empty author.
  std::string Contents() override { return "author " + (settings_ != nullptr ? settings_->Author() : "-") + "\n"; }

 private:
  TrpPDFSettings* settings_ = nullptr;
};

// A fake printer: whether it has a device context, and the paper its dialog chose ("" keeps the
// producer's).
struct FakePrinter {
  static inline bool hasContext = true;
  static inline std::string chosenPaper;
};

class TFlowPrinterDevice : public TrpPrinterDevice {
  PR_CLASS(TFlowPrinterDevice, TrpPrinterDevice)

 public:
  using TrpPrinterDevice::TrpPrinterDevice;
  // The setup handed over is kept as a copy and later returned by GetPrinterSetup, the way a real
  // printer dialog would return what the user left or changed. A chosenPaper that is not empty
  // plays the part of the user's change of paper.
  void ApplyPrinterSetup(TrpPrinterSetup* Setup) override { applied_.Assign(Setup); }
  bool GetPrinterSetup(TrpPrinterSetup* Setup) const override {
    // Assign takes a pointer to a non-const setup, while this method is const and so sees its
    // member as const; the cast bridges the two.
    Setup->Assign(const_cast<TrpPrinterSetup*>(&applied_));
    if (!FakePrinter::chosenPaper.empty()) Setup->SetPaperName(FakePrinter::chosenPaper);
    return true;
  }
  bool CanPrint() const override { return FakePrinter::hasContext; }
  void ReceivePage(TrpPage* Page) override {
    TrpPrinterDevice::ReceivePage(Page);
    if (JobRunning() && PageWanted()) FlowLog().push_back("Printer page " + IntToStr(Page->AbsolutePageNo()));
  }

 private:
  TrpPrinterSetup applied_{nullptr};
};

class TFlowScreenDevice : public TrpDevice {
  PR_CLASS(TFlowScreenDevice, TrpDevice)

 public:
  using TrpDevice::TrpDevice;
  std::string DeviceName() const override { return "Screen"; }
  // This device does not ask for final pages, so it puts no such demand on the run behind a
  // preview.
  bool RequiresFinalPages() const override { return false; }
};

// Publishing the property lets the settings be set through the type information. The "author
// Somchai" line in the first file test shows that the producer's settings do reach the device.
PR_PUBLISH(TFlowPdfDevice) { p.Property("PDFSettings", &TFlowPdfDevice::PDFSettings, &TFlowPdfDevice::SetPDFSettings); }
PR_IMPLEMENT_CLASS(TFlowTextFileDevice)
PR_IMPLEMENT_CLASS(TFlowArchiveDevice)
PR_IMPLEMENT_CLASS(TFlowPrinterDevice)
PR_IMPLEMENT_CLASS(TFlowScreenDevice)

// The dialogs, answered by the test driver.
class TFlowPrintDialog : public TrpCustomPrintDialog {
  PR_CLASS(TFlowPrintDialog, TrpCustomPrintDialog)

 public:
  // The caption is part of what the tests compare: the transcript names the dialog as
  // TFlowPrintDialog "Print".
  explicit TFlowPrintDialog(TComponent* AOwner) : TrpCustomPrintDialog(AOwner) { SetCaption("Print"); }
};

class TFlowPreviewer : public TrpCustomPreviewer {
  PR_CLASS(TFlowPreviewer, TrpCustomPreviewer)

 public:
  explicit TFlowPreviewer(TComponent* AOwner) : TrpCustomPreviewer(AOwner) { SetCaption("Preview"); }

 protected:
  void DoClose(TCloseAction& Action) override {
    TrpCustomPreviewer::DoClose(Action);
    // Set after the base call, so it overrides whatever close action the base chose. The form then
    // frees itself while messages are processed, which is why tests with a preview end with
    // ProcessMessages.
    Action = caFree;
  }
};

class TFlowCancelDialog : public TrpCustomCancelDialog {
  PR_CLASS(TFlowCancelDialog, TrpCustomCancelDialog)

 public:
  using TrpCustomCancelDialog::TrpCustomCancelDialog;
};

PR_IMPLEMENT_CLASS(TFlowPrintDialog)
PR_IMPLEMENT_CLASS(TFlowPreviewer)
PR_IMPLEMENT_CLASS(TFlowCancelDialog)

// The producer events of a run.
class TFlowListener : public TrpCommunicator {
 public:
  explicit TFlowListener(TrpProducer* Producer) : TrpCommunicator(nullptr), producer_(Producer) {
    for (Integer code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 89, 105}) EventMask().set(static_cast<std::size_t>(code));
    Producer->AddEventNotify(this);
  }
  // Uses the producer, so the listener has to be destroyed first; the fixture's destructor resets
  // it before freeing the producer.
  ~TFlowListener() override { producer_->RemoveEventNotify(this); }
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override {
    TrpCommunicator::EventNotify(Sender, EventID, Params);
    // Saved text is answered and not logged: the listener reads parameter 0, adds " (heard)" and
    // puts it back, so the mark in the output file proves that the event went round through here.
    // It would otherwise add a log line for every saved page.
    if (EventID == kEventSaveText) {
      std::string text;
      Params->GetParamValue(0, text);
      Params->SetParamValue(0, text + " (heard)");
      return;
    }
    FlowLog().push_back("event " + IntToStr(EventID));
  }

 private:
  TrpProducer* producer_;
};

// Runs the real print flow between fakes: the registered test devices take the output, scripted
// answers stand in for the user, and GeneratePages takes the place of a report engine behind
// OnPageRequest. A test sets up the producer, calls Print and compares the log, the files and the
// transcript.
class PrintFlowTest : public ReportTest {
 protected:
  PrintFlowTest() : answers_(*driver_) {
    // Units stay initialised from one test to the next within a process, so this is done only when
    // it has not happened yet.
    if (!IsUnitInitialized("rpRTTI")) InitializeUnits({rpRTTIUnit});
    FlowLog().clear();
    FakePrinter::hasContext = true;
    FakePrinter::chosenPaper.clear();
    FlowWriteFailure::atPage = 0;
    FlowWriteFailure::atEnd = false;
    RegisterDeviceClass(TFlowScreenDevice::StaticClass(), "Screen");
    RegisterDeviceClass(TFlowPrinterDevice::StaticClass(), "Printer");
    RegisterDeviceClass(TFlowTextFileDevice::StaticClass(), "TextFile");
    RegisterDeviceClass(TFlowArchiveDevice::StaticClass(), "ArchiveFile");
    RegisterDeviceClass(TFlowPdfDevice::StaticClass(), "PDF");
    answers_.UseForm(TrpCustomPrintDialog::StaticClass(), TFlowPrintDialog::StaticClass());
    answers_.UseForm(TrpCustomPreviewer::StaticClass(), TFlowPreviewer::StaticClass());
    producer_ = new TTestProducer(form_);
    // No form is set for the cancel dialog here, so it is off by default; the icon test sets one
    // and turns it on.
    producer_->SetShowCancelDialog(false);
    producer_->OnPageRequest = [this](TObject*, TrpPageRequest*) { GeneratePages(); };
    producer_->BeforePrint = [](TObject*) { FlowLog().push_back("BeforePrint"); };
    producer_->AfterPrint = [](TObject*) { FlowLog().push_back("AfterPrint"); };
    listener_ = std::make_unique<TFlowListener>(producer_);
  }
  ~PrintFlowTest() override {
    // The order matters: the listener unregisters from the producer, then the producer goes, and
    // the device classes are unregistered last, when no producer is left that might use them.
    listener_.reset();
    FreeObject(producer_);
    for (TClass device : {TFlowScreenDevice::StaticClass(), TFlowPrinterDevice::StaticClass(),
                          TFlowTextFileDevice::StaticClass(), TFlowArchiveDevice::StaticClass(),
                          TFlowPdfDevice::StaticClass()})
      UnRegisterDeviceClass(device);
  }
  // Three final pages of the producer's own.
  void GeneratePages() {
    FlowLog().push_back("generate");
    ++generations_;
    for (Integer no = 1; no <= 3; ++no) {
      // Each page lives for one turn of the loop, so whatever keeps pages beyond ReceivePage, such
      // as the publisher's cache, cannot hold on to this object.
      TrpPage page(nullptr);
      page.SetAbsolutePageNo(no);
      page.SetAbsolutePageCount(3);
      page.SetPageNo(no);
      page.SetPageCount(3);
      page.SetFirstPage(no == 1);
      page.SetLastPage(no == 3);
      page.SetFinal(true);
      producer_->Publisher()->ReceivePage(&page);
    }
  }
  // Returns the log and leaves it empty in one step, so a second check in the same test sees only
  // what happened after the first.
  std::vector<std::string> TakeLog() { return std::exchange(FlowLog(), {}); }

  TempFolder folder_;
  ReportDialogAnswers answers_;
  TTestProducer* producer_;
  std::unique_ptr<TFlowListener> listener_;
  Integer generations_ = 0;
};

TEST_F(PrintFlowTest, FileDevicesWriteTheirFilesWithoutAPrintDialog) {
  producer_->SetShowPrintDialog(false);
  producer_->SetTextFileName(folder_ / "out.txt");
  producer_->SetArchiveFileName(folder_ / "out.raf");
  producer_->SetTextFileType(ftTab);
  producer_->PDFSettings()->SetAuthor("Somchai");
  producer_->OnSaveText = [](TObject*, std::string& Text) { Text = "<" + Text + ">"; };
  producer_->SetDeviceType("TextFile");
  producer_->Print();
  // Event 7 comes whether or not a print dialog was made.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"event 7", "BeforePrint", "TextFile starts " + (folder_ / "out.txt"),
                                                 "generate", "AfterPrint", "event 89"}));
  // The first line shows the file type that was set, ftTab, as its number 1. Each saved line
  // passed through the OnSaveText handler first and the listener second, since " (heard)" stands
  // outside the brackets.
  EXPECT_EQ(ReadRawFile(folder_ / "out.txt"),
            "type 1\n<page 1> (heard)\n<page 2> (heard)\n<page 3> (heard)\n3 pages: 1,2,3\n");
  EXPECT_FALSE(producer_->Producing());
  EXPECT_EQ(producer_->FileDevice(), nullptr);

  producer_->SetDeviceType("ArchiveFile");
  producer_->Print();
  EXPECT_EQ(ReadRawFile(folder_ / "out.raf"), "3 pages: 1,2,3\n");
  producer_->SetDeviceType("PDF");
  // The PDF device takes its file name from TextFileName; there is no separate setting for it in
  // this test.
  producer_->SetTextFileName(folder_ / "out.pdf");
  producer_->Print();
  EXPECT_EQ(ReadRawFile(folder_ / "out.pdf"), "author Somchai\n3 pages: 1,2,3\n");
  EXPECT_TRUE(driver_->Problems().empty());
}

// A run whose output fails goes no further: a failure while pages are written cancels the jobs
// (nothing more is written, nor finished), one while they end ends the run all the same, and the
// error reaches the caller with the run's devices freed.
TEST_F(PrintFlowTest, AFailedWriteEndsTheRunAndReachesTheCaller) {
  producer_->SetShowPrintDialog(false);
  producer_->SetDeviceType("TextFile");
  producer_->SetTextFileName(folder_ / "out.txt");
  const std::string starts = "TextFile starts " + (folder_ / "out.txt");
  // The two failures end differently. On page 2 the jobs are cancelled and AfterPrint still comes;
  // at the end of the job there is neither a cancellation nor AfterPrint. Both runs end with event
  // 89, and as they use the same producer, the second also shows that a failed run does not block
  // the next.
  struct Case {
    Integer atPage;
    bool atEnd;
    std::vector<std::string> log;
  } cases[] = {
      {2, false, {"event 7", "BeforePrint", starts, "generate", "TextFile cancelled", "AfterPrint", "event 89"}},
      {0, true, {"event 7", "BeforePrint", starts, "generate", "event 89"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.atEnd ? "at the end" : "on a page");
    FlowWriteFailure::atPage = c.atPage;
    FlowWriteFailure::atEnd = c.atEnd;
    EXPECT_THROW(producer_->Print(), EWriteError);
    EXPECT_EQ(TakeLog(), c.log);
    EXPECT_FALSE(producer_->Producing());
    EXPECT_EQ(producer_->FileDevice(), nullptr);
  }
}

TEST_F(PrintFlowTest, ACancelledPrintDialogEndsTheRunWithoutOutput) {
  producer_->SetDeviceType("TextFile");
  producer_->SetTextFileName(folder_ / "out.txt");
  answers_.Answer("TFlowPrintDialog", mrCancel);
  producer_->Print();
  // Event 8 follows the cancelled dialog, and the run ends with 89 without BeforePrint or a page
  // request. The 2 in the transcript is the value of mrCancel.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"event 7", "event 8", "event 89"}));
  EXPECT_EQ(answers_.Transcript(), (std::vector<std::string>{"TFlowPrintDialog \"Print\" -> 2"}));
  EXPECT_EQ(ReadRawFile(folder_ / "out.txt"), "");
  EXPECT_EQ(generations_, 0);
  EXPECT_FALSE(producer_->Producing());
  EXPECT_EQ(producer_->PrintDialog(), nullptr);
}

TEST_F(PrintFlowTest, ThePrintDialogsFileChoiceMakesADeviceOfItsTypeForItsPages) {
  producer_->SetDeviceType("Printer");
  // The current page is what the dialog offers as the requested page. When the dialog then asks
  // for a single page, that 2 is the one page of the three generated that reaches the file.
  producer_->SetCurrentPage(2);
  Integer offered = 0;
  answers_.Answer("TFlowPrintDialog", mrOk, [&](TCustomForm& Form, TTestDriver&) {
    auto& dialog = dynamic_cast<TFlowPrintDialog&>(Form);
    offered = dialog.PageRequest()->PageRequested();
    dialog.PrintToFile = true;
    dialog.DeviceType = "TextFile";
    dialog.TextFileName = folder_ / "chosen.txt";
    dialog.PageRequest()->SetPageSetting(psSinglePage);
  });
  producer_->Print();
  EXPECT_EQ(offered, 2);
  EXPECT_EQ(ReadRawFile(folder_ / "chosen.txt"), "type 0\npage 2 (heard)\n1 pages: 2\n");
  // The dialog's choice holds for this run alone: the file came from a TextFile device, yet the
  // producer's own setting is still "Printer".
  EXPECT_EQ(producer_->DeviceType(), "Printer");
}

// The preview, the print dialog and the cancel dialog show the report's icon; without one they keep
// their own (none).
TEST_F(PrintFlowTest, TheDialogsShowTheReportsIcon) {
  answers_.UseForm(TrpCustomCancelDialog::StaticClass(), TFlowCancelDialog::StaticClass());
  // The preview run needs a screen device joined to the producer's publisher. The form owns it, so
  // the test does not free it.
  auto* screen = new TFlowScreenDevice(form_);
  screen->SetPublisher(producer_->Publisher());
  std::vector<Integer> iconWidths;  // preview, print dialog, cancel dialog, per run
  const auto keepWidth = [&](TCustomForm& Form, TTestDriver&) { iconWidths.push_back(Form.Icon()->Width()); };
  answers_.Answer("TFlowPreviewer", mrOk, keepWidth);
  answers_.Answer("TFlowPrintDialog", mrOk, keepWidth);
  producer_->SetShowCancelDialog(true);
  producer_->SetModalCancelDialog(false);
  // The cancel dialog is not modal here, so no scripted answer reaches it. Its icon is read in the
  // creation handler, which shows that the icon is already in place when that handler runs.
  producer_->OnCancelDialogCreate = [&](TObject*) { iconWidths.push_back(producer_->CancelDialog()->Icon()->Width()); };
  TIcon icon;
  LoadOnePixelIcon(icon);
  producer_->SetIcon(&icon);
  producer_->SetDeviceType("Screen");
  producer_->Print();
  producer_->SetDeviceType("Printer");
  producer_->Print();
  // The screen run adds the preview's width, the printer run those of the print dialog and the
  // cancel dialog. Without an icon only the printer run is repeated, so two widths of 0 are
  // expected below.
  EXPECT_EQ(iconWidths, (std::vector<Integer>{1, 1, 1}));

  producer_->SetIcon(nullptr);
  iconWidths.clear();
  answers_.Answer("TFlowPrintDialog", mrOk, keepWidth);
  producer_->Print();
  EXPECT_EQ(iconWidths, (std::vector<Integer>{0, 0}));
  Application->ProcessMessages();  // the preview frees itself
}

TEST_F(PrintFlowTest, ASecondFileDeviceIsRefused) {
  producer_->SetShowPrintDialog(false);
  producer_->SetDeviceType("TextFile");
  producer_->SetTextFileName(folder_ / "out.txt");
  // Printing again from inside the page request meets the file device of the run still going on.
  // The error leaves the inner call and then the outer one, which is where it is caught.
  producer_->OnPageRequest = [this](TObject*, TrpPageRequest*) { producer_->Print(); };
  try {
    producer_->Print();
    ADD_FAILURE() << "no error";
  } catch (const EDuvudiDuzoderError& e) {
    EXPECT_EQ(e.Message(), "TrpProducer.PrintToPrinter: The file device has already been created.");
  }
  EXPECT_EQ(producer_->FileDevice(), nullptr);  // the run ended all the same
}

TEST_F(PrintFlowTest, APrinterWithoutContextShowsTheWarningAndEndsTheRun) {
  producer_->SetShowPrintDialog(false);
  producer_->SetDeviceType("Printer");
  FakePrinter::hasContext = false;
  // The answer has to be waiting before Print, because the warning comes up as a message box
  // within that call.
  driver_->AnswerNextMessageBox(mrOk);
  producer_->Print();
  ASSERT_EQ(driver_->Transcript().size(), 1u);
  EXPECT_EQ(driver_->Transcript()[0].Text, LoadMessageText(1020));
  // The run stops before BeforePrint and without asking for pages, yet event 89 still closes it.
  // The same producer then prints normally once the printer has a context again.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"event 7", "event 89"}));
  EXPECT_EQ(generations_, 0);

  FakePrinter::hasContext = true;
  producer_->Print();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"event 7", "BeforePrint", "generate", "Printer page 1",
                                                 "Printer page 2", "Printer page 3", "AfterPrint", "event 89"}));
}

TEST_F(PrintFlowTest, AModalPreviewGeneratesOnlyOnceItShows) {
  producer_->SetDeviceType("Screen");
  auto* screen = new TFlowScreenDevice(form_);
  screen->SetPublisher(producer_->Publisher());
  Integer generatedWhenShown = -1;
  // This runs while the preview is on the screen. No pages exist at that point; the loop then
  // handles messages until the request has been carried out, so it depends on the preview setting
  // off the generation through the message queue.
  answers_.Answer("TFlowPreviewer", mrOk, [&](TCustomForm&, TTestDriver&) {
    generatedWhenShown = generations_;
    while (generations_ == 0) Application->HandleMessage();
  });
  producer_->Print();
  EXPECT_EQ(generatedWhenShown, 0);
  EXPECT_EQ(generations_, 1);
  // Event 105 lets the preview's settings be assigned, 5 comes before the pages and 6 after them.
  // Events 7 and 89, which frame a run to a printer or a file, do not appear.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"event 105", "event 5", "BeforePrint", "generate", "AfterPrint",
                                                 "event 6"}));
  EXPECT_FALSE(producer_->Producing());
  Application->ProcessMessages();  // the preview frees itself
  EXPECT_EQ(producer_->PreviewForm(), nullptr);
}

TEST_F(PrintFlowTest, ARequestThatStartsNoRunLeavesProducingAsItWas) {
  UnregisterDialogClass(TrpCustomPreviewer::StaticClass());  // no preview form class
  producer_->SetDeviceType("Screen");
  producer_->Print();
  EXPECT_FALSE(producer_->Producing());
  // The type is set while its class is still registered, since an unknown name would be refused.
  // Taking the class away afterwards leaves the producer with a device type it cannot create.
  producer_->SetDeviceType("PDF");
  UnRegisterDeviceClass(TFlowPdfDevice::StaticClass());
  producer_->Print();
  EXPECT_FALSE(producer_->Producing());
  EXPECT_EQ(generations_, 0);
}

TEST_F(PrintFlowTest, BackgroundPrintingHandsTheJobOverAndGeneratesNothing) {
  std::vector<std::string> jobs;
  // The hook is global and its lambda refers to the local jobs, so the previous hook is kept and
  // put back before the test ends.
  const TrpBackgroundPrintHook previous = SetBackgroundPrintHook(
      [&](TComponent* Producer, TrpPageRequest*, const std::string& Device, const std::string&, const std::string& Text) {
        jobs.push_back(Producer->Name() + " " + Device + " " + Text);
      });
  producer_->SetName("Report1");
  producer_->SetTextFileName("t.txt");
  producer_->BackgroundPrintSettings()->SetEnabled(true);
  producer_->BackgroundPrintSettings()->SetActive(true);
  producer_->SetDeviceType("Printer");
  producer_->PrintToDevices();
  EXPECT_EQ(jobs, (std::vector<std::string>{"Report1 Printer t.txt"}));
  EXPECT_EQ(generations_, 0);
  try {
    // Background printing has no place for the screen, so this device name is refused with an
    // exception even though a hook is set.
    producer_->InternalPrintInBackground(nullptr, "Screen", "", "");
    ADD_FAILURE() << "no error";
  } catch (const EBackgroundPrintError& e) {
    EXPECT_EQ(e.Message(), "TrpProducer.InternalPrintInBackground: Cannot print to the screen in the background.");
  }
  SetBackgroundPrintHook(previous);
}

TEST_F(PrintFlowTest, ThePrinterSetupComesBackUnlessSavedAndAnotherPaperDropsThePages) {
  producer_->SetDeviceType("Printer");
  producer_->Publisher()->SetCachePages(true);
  producer_->PrinterSetup()->SetPaperName("A4");
  TrpPrinterSetup before(nullptr);
  // A copy of the whole setup, so that the runs that do not save are checked for more than the
  // paper name.
  before.Assign(producer_->PrinterSetup());
  std::vector<Integer> cachedWhenGenerating;
  producer_->OnPageRequest = [&](TObject*, TrpPageRequest*) {
    cachedWhenGenerating.push_back(producer_->Publisher()->GetCachedPageCount());
    GeneratePages();
  };
  // Runs one after the other, the pages of each kept: the second finds three pages cached, which
  // another paper drops before it generates (else it would print them from the cache).
  struct Case {
    const char* paper;
    bool save;
    const char* paperAfter;
    Integer cachedAfter;
  };
  // The first run keeps A4 and its three pages stay cached. The second chooses Letter, drops those
  // pages, and A4 comes back afterwards with nothing left in the cache. The third chooses Letter
  // and saves it, so Letter remains, again with an empty cache.
  for (const Case& c : {Case{"", false, "A4", 3}, Case{"Letter", false, "A4", 0}, Case{"Letter", true, "Letter", 0}}) {
    FakePrinter::chosenPaper = c.paper;
    producer_->SetSavePrinterSetup(c.save);
    answers_.Answer("TFlowPrintDialog", mrOk);
    producer_->Print();
    EXPECT_EQ(producer_->PrinterSetup()->PaperName(), c.paperAfter) << c.paper << c.save;
    if (!c.save) {
      EXPECT_TRUE(producer_->PrinterSetup()->IsEqual(&before)) << c.paper;
    }
    EXPECT_EQ(producer_->Publisher()->GetCachedPageCount(), c.cachedAfter) << c.paper << c.save;
  }
  // Three entries show that each run generated its pages anew, and the zeros that the cache was
  // empty each time, also in the second run, which began with three pages cached.
  EXPECT_EQ(cachedWhenGenerating, (std::vector<Integer>{0, 0, 0}));
}

TEST_F(PrintFlowTest, AStreamBeforeVersionFourWaitsASecondBeforeItsFirstPrint) {
  auto* old = new TTestProducer(form_);
  // Without a Version property the stream counts as 1.0 and so as before 4.0, and dvFile makes the
  // device a text file.
  ReadProducer(old, "  Device = dvFile\n");
  old->SetShowPrintDialog(false);
  old->SetTextFileName(folder_ / "old.txt");
  old->OnPageRequest = [&](TObject*, TrpPageRequest*) { ++generations_; };
  driver_->AnswerNextMessageBox(mrOk);
  const UInt64 start = CurrentClock().TickCount();
  old->Print();
  // The ticks are milliseconds, so the first print must take at least one second.
  EXPECT_GE(CurrentClock().TickCount() - start, 1000u);
  ASSERT_EQ(driver_->Transcript().size(), 1u);
  EXPECT_EQ(driver_->Transcript()[0].Text, "This report will be converted to 4.0 format before printing.");
  // The first print clears the mark, which is why the second one below shows no message; only one
  // answer was prepared for the driver.
  EXPECT_FALSE(old->ConvertedFromPre40());
  EXPECT_EQ(generations_, 1);
  old->Print();  // converted now: no second wait
  EXPECT_EQ(driver_->Transcript().size(), 1u);
  FreeObject(old);
}

}  // namespace
}  // namespace reporttest
