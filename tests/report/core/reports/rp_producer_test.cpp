// The producer's settings, notifications and stream versions: writers held while printing, device
// types checked against the device classes, print and request notifications, the "Device" and
// "Version" properties of streams and what loading an older version converts.
#include "report/core/reports/rp_producer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/memory_stream.h"
#include "platform/classes/object_text.h"
#include "platform/classes/publisher.h"
#include "report/core/seams/rp_device_classes.h"
#include "report/core/settings/rp_background_print_settings.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report_test_classes.h"

namespace reporttest {
namespace {

class TTestProducer : public TrpProducer {
  PR_CLASS(TTestProducer, TrpProducer)

 public:
  explicit TTestProducer(TComponent* AOwner = nullptr) : TrpProducer(AOwner) {}
  using TrpProducer::SetPrinting;
};

PR_IMPLEMENT_CLASS(TTestProducer)

// Records the producer events it hears, with the producer's Producing flag at the time.
class TProducerListener : public TrpCommunicator {
 public:
  explicit TProducerListener(TrpProducer* Producer) : TrpCommunicator(nullptr), producer_(Producer) {
    for (Integer code : {0, 1, 2, 70, 71}) EventMask().set(static_cast<std::size_t>(code));
    Producer->AddEventNotify(this);
  }
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override {
    TrpCommunicator::EventNotify(Sender, EventID, Params);
    heard.push_back(std::to_string(EventID) + (producer_->Producing() ? "p" : ""));
  }
  std::vector<std::string> heard;

 private:
  TrpProducer* producer_;
};

// Device classes registered under the names the producer chooses among.
class ProducerTest : public ::testing::Test {
 protected:
  ProducerTest() {
    for (const char* name : {"Screen", "Printer", "TextFile", "ArchiveFile"}) RegisterDeviceClass(NewDeviceClass(name), name);
  }
  ~ProducerTest() override {
    for (TClass device : devices_) UnRegisterDeviceClass(device);
  }
  TClass NewDeviceClass(const char*) {
    // One class per name: the registry lists each class once.
    static const TClass kClasses[] = {TComponent::StaticClass(), TrpCommunicator::StaticClass(),
                                      TrpRelative::StaticClass(), TrpCacheable::StaticClass()};
    devices_.push_back(kClasses[devices_.size()]);
    return devices_.back();
  }
  // A producer read from the text form of a stream (its properties between "object" and "end").
  void ReadProducer(TTestProducer* Producer, const std::string& Properties) {
    const std::string form = "object Producer: TTestProducer\n" + Properties + "end\n";
    TMemoryStream text, binary;
    text.WriteBuffer(form.data(), static_cast<Integer>(form.size()));
    text.SetPosition(0);
    ObjectTextToBinary(&text, &binary);
    binary.SetPosition(0);
    binary.ReadComponent(Producer);
  }
  std::vector<TClass> devices_;
};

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
  producer.SetDeviceType("textfile");
  EXPECT_EQ(producer.DeviceType(), "textfile");
  EXPECT_TRUE(producer.IsPrintingToDevice());
  producer.SetDeviceType("Nowhere");
  EXPECT_EQ(producer.DeviceType(), "textfile");
  struct Case {
    Integer kind;
    const char* device;
  };
  for (const Case& c : {Case{0, "Printer"}, Case{1, "Screen"}, Case{2, "TextFile"}, Case{3, "ArchiveFile"},
                        Case{4, "ArchiveFile"}, Case{-1, "ArchiveFile"}}) {
    producer.SelectDevice(c.kind);
    EXPECT_EQ(producer.DeviceType(), c.device) << c.kind;
  }
  producer.SetPrinting(true);
  producer.SetDeviceType("Printer");
  EXPECT_EQ(producer.DeviceType(), "ArchiveFile");
  producer.SetPrinting(false);

  TTestProducer loaded;
  ReadProducer(&loaded, "  Version = '10.09'\n");
  loaded.SetDeviceType("Nowhere");  // after loading: refused
  EXPECT_EQ(loaded.DeviceType(), "Screen");
}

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
  EXPECT_EQ(form.find("Device"), std::string::npos) << form;
}

TEST_F(ProducerTest, LoadingAnOlderVersionMarksItConverted) {
  struct Case {
    const char* properties;
    bool converted;
    bool pre40;
  };
  for (const Case& c : {Case{"", true, true},  // no version: 1.0
                        Case{"  Version = '10.09'\n", false, false}, Case{"  Version = '7.03'\n", true, false},
                        Case{"  Version = '3.52'\n", true, true},
                        Case{"  Version = '10.09 Beta Build 7'\n", true, true},
                        Case{"  Version = '10.09 Beta Build 5'\n", true, true}}) {
    TTestProducer producer;
    ReadProducer(&producer, c.properties);
    EXPECT_EQ(producer.Converted(), c.converted) << c.properties;
    EXPECT_EQ(producer.ConvertedFromPre40(), c.pre40) << c.properties;
    EXPECT_EQ(producer.Version(), "10.09");
    EXPECT_EQ(producer.VersionNo(), 10090);
  }
  TTestProducer producer;
  EXPECT_THROW(ReadProducer(&producer, "  Version = '10.09 Beta Build x'\n"), Exception);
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
  int fired = 0;
  source.AfterPrint = [&fired](TObject*) { ++fired; };
  source.OnPageRequest = [&fired](TObject*, TrpPageRequest*) { fired += 100; };
  target.Transfer(&source);
  EXPECT_TRUE(target.AllowPrintToFile());
  EXPECT_EQ(target.ArchiveFileName() + "|" + target.DeviceType() + "|" + target.TextFileName(), "s.raf|TextFile|s.txt");
  EXPECT_FALSE(target.ShowPrintDialog());
  EXPECT_EQ(target.Tag(), 7);
  EXPECT_TRUE(target.BackgroundPrintSettings()->Active());
  EXPECT_EQ(target.PDFSettings()->Author(), "");
  EXPECT_TRUE(target.ModalPreview());
  EXPECT_FALSE(target.SavePrinterSetup());
  EXPECT_FALSE(target.ShowAutoSearchDialog());
  target.DoAfterPrint();
  target.DoOnPageRequest(&target, nullptr);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace reporttest
