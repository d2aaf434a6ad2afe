// The resource manager: the program's own texts, language modules read as data files from the
// system folder, language switching, placeholders and the lookup after shutdown.
#include "report/core/messages/rp_resource_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "platform/classes/type_info/class_registry.h"
#include "platform/core/runtime/units.h"
#include "platform/os/system/environment.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/producer/rp_producer_rtti.h"
#include "report/core/messages/rp_language_module.h"
#include "report/core/types/rp_messages.h"
#include "report_test_classes.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/scoped_messages.h"

namespace {

// A fresh message unit per test, with the system folder (where modules are found) in a fresh
// temporary folder; the lookup as it was for the tests that follow in this process.
class ResourceManagerTest : public ::testing::Test {
 protected:
  void WriteModule(const std::string& FileName, const std::map<Integer, std::string>& Texts) {
    std::ofstream(IncludeTrailingSystemFolder() + FileName, std::ios::binary) << TrpLanguageModule::Compose(Texts);
  }
  static std::string IncludeTrailingSystemFolder() { return GetSystemDirectory() + "/"; }

  TempFolder config_;
  ScopedEnv configHome_{"XDG_CONFIG_HOME", config_.Path()};
  ScopedMessages messages_;
};

TEST_F(ResourceManagerTest, ProgramTextsAndPlaceholders) {
  EXPECT_EQ(LoadMessageText(18), "Page");
  EXPECT_EQ(LoadMessageText(1092), "Send");
  EXPECT_EQ(LoadMessageText(284), "");  // used by the library, worded only by language modules
  EXPECT_EQ(LoadMessageText(101), "");
  EXPECT_EQ(ConvertMessagePlaceholders(LoadMessageText(28)), "Printing page %s of %s for report %s on the %s");
  EXPECT_EQ(ConvertMessagePlaceholders("<name> and <name>, 100%"), "%s and %s, 100%");
  EXPECT_EQ(FormatMessageText(43, {"7"}), "Unable to find position for column 7.");
  EXPECT_EQ(FormatMessageText(28, {"3", "10", "Payroll"}), "Printing page 3 of 10 for report Payroll on the ");
}

TEST_F(ResourceManagerTest, LanguageWithoutModuleIsRefused) {
  TrpResourceManager* manager = GetResourceManager();
  RegisterResourceModule("viZivud");
  RegisterResourceModule("VIZIVUD");  // names ignore case: still one entry
  EXPECT_EQ(manager->ModuleNames(), std::vector<std::string>{"viZivud"});
  EXPECT_FALSE(manager->SetLanguage(lgEnglish));
  EXPECT_EQ(manager->Language(), lgDefault);
  EXPECT_EQ(manager->LoadedModuleCount(), 0);
  EXPECT_EQ(LoadMessageText(18), "Page");
  EXPECT_TRUE(manager->SetLanguage(lgDefault));
}

TEST_F(ResourceManagerTest, ModuleTextsComeFirstAndTheProgramsFillTheRest) {
  WriteModule("viZivud.deu", {{kReportMessageBase + 18, "Seite"}, {kReportMessageBase + 284, "Gruppe"}});
  TrpResourceManager* manager = GetResourceManager();
  RegisterResourceModule("viZivud");
  ASSERT_TRUE(manager->SetLanguage(lgGerman));
  EXPECT_EQ(manager->LoadedModuleCount(), 1);
  EXPECT_EQ(LoadMessageText(18), "Seite");
  EXPECT_EQ(LoadMessageText(284), "Gruppe");
  EXPECT_EQ(LoadMessageText(16), "of");  // the module has none: the program's
  // A language without module keeps German; back to the default, the program's texts.
  EXPECT_FALSE(manager->SetLanguage(lgFrench));
  EXPECT_EQ(manager->Language(), lgGerman);
  ASSERT_TRUE(manager->SetLanguage(lgDefault));
  EXPECT_EQ(manager->LoadedModuleCount(), 0);
  EXPECT_EQ(LoadMessageText(18), "Page");
  UnregisterResourceModule("viZivud");
  EXPECT_TRUE(manager->ModuleNames().empty());
}

// The producer's start-up registers the library's module (and the printer setup's class); a
// report's Language then switches the messages, and a language without module keeps the last.
TEST_F(ResourceManagerTest, AReportsLanguageSwitchesToTheLibrarysModule) {
  WriteModule("viZivud.deu", {{kReportMessageBase + 18, "Seite"}, {kReportMessageBase + 284, "Gruppe"}});
  const bool started = IsUnitInitialized("rpProd");
  rpProdUnit.initialize();  // registering again is harmless; here it meets this test's fresh manager
  EXPECT_EQ(GetResourceManager()->ModuleNames(), std::vector<std::string>{"viZivud"});
  EXPECT_EQ(GetClass("TrpPrinterSetup"), TrpPrinterSetup::StaticClass());
  auto* report = new reporttest::TTestReport(nullptr);
  report->SetLanguage(lgGerman);
  EXPECT_EQ(report->Language(), lgGerman);
  EXPECT_EQ(LoadMessageText(18), "Seite");
  EXPECT_EQ(LoadMessageText(284), "Gruppe");
  // No viZivud.fra: the report stays German, and until another language is chosen the texts are
  // the program's own (the German module was let go when French was tried).
  report->SetLanguage(lgFrench);
  EXPECT_EQ(report->Language(), lgGerman);
  EXPECT_EQ(LoadMessageText(18), "Page");
  report->SetLanguage(lgDefault);
  report->SetLanguage(lgGerman);
  EXPECT_EQ(LoadMessageText(18), "Seite");
  FreeObject(report);
  if (!started) rpProdUnit.finalize();
}

TEST_F(ResourceManagerTest, ModuleTextIsDataNeverAFormat) {
  // A module may hold any "%": it stays as written, placeholders are filled in order, and a
  // missing argument gives nothing.
  WriteModule("viZivud.dan", {{kReportMessageBase + 67, "100% %d %s: <filename> (<no>)"}});
  RegisterResourceModule("viZivud");
  ASSERT_TRUE(GetResourceManager()->SetLanguage(lgDanish));
  EXPECT_EQ(FormatMessageText(67, {"a.txt"}), "100% %d %s: a.txt ()");
  EXPECT_EQ(ConvertMessagePlaceholders(LoadMessageText(67)), "100% %d %s: %s (%s)");
}

TEST_F(ResourceManagerTest, MalformedModulesAreNoModules) {
  const std::string good = TrpLanguageModule::Compose({{kReportMessageBase + 18, "Side"}});
  const std::string cases[] = {"", "XXXX", good.substr(0, good.size() - 1),
                               std::string("RPLM\x01\x00\x00\x00\xFF\xFF", 10)};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    EXPECT_EQ(TrpLanguageModule::Parse(bytes), nullptr);
  }
  ASSERT_NE(TrpLanguageModule::Parse(good), nullptr);
  EXPECT_EQ(TrpLanguageModule::Parse(good)->LoadString(kReportMessageBase + 18), "Side");
  // A text is at most 1023 bytes.
  const std::string longText(2000, 'x');
  EXPECT_EQ(TrpLanguageModule::Parse(TrpLanguageModule::Compose({{1, longText}}))->LoadString(1).size(), 1023u);
}

TEST_F(ResourceManagerTest, AfterShutdownNoManagerAndTheProgramsTexts) {
  RegisterResourceModule("viZivud");
  rpMessagesUnit.finalize();
  EXPECT_EQ(GetResourceManager(), nullptr);
  EXPECT_EQ(GetResourceManager(), nullptr);  // and none was created by asking
  EXPECT_EQ(LoadMessageText(18), "Page");
  EXPECT_EQ(FormatMessageText(67, {"x"}), "Unable to open file: x.");
  UnregisterResourceModule("viZivud");  // nothing to do, no crash
  RegisterResourceModule("viZivud");
  EXPECT_EQ(GetResourceManager(), nullptr);
}

TEST(LanguageCodes, EveryLanguage) {
  const char* expected[] = {"dft", "dan", "nld", "eng", "fra", "deu", "ita",
                            "ptb", "ptg", "esp", "esm", "sve", "nor", "cst"};
  for (Integer language = lgDefault; language <= lgCustom; ++language) {
    EXPECT_EQ(GetLanguageCode(static_cast<TrpLanguageType>(language)), expected[language]);
  }
  EXPECT_EQ(TrpResourceManager::ModuleFileName("viZivud", lgEnglish)
                .substr(TrpResourceManager::ModuleFileName("viZivud", lgEnglish).size() - 11),
            "viZivud.eng");
}

}  // namespace
