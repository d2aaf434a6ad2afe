// The preview over a report of four pages whose outline grows page by page: the zoom and page
// edits, keys and the wheel, the Cancel/Close button against the busy state, print and e-mail
// pressed during a run, the page shown again after an e-mail, the e-mail button,
// the outline viewer (growing with "...more...", collapsing, clicks, its popup menu), search
// preview hooks around actions, and the preview form as the producer shows and closes it.
#include "report/core/printables/rp_font.h"
#include "report/preview/window/rp_preview.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/strings/cp874.h"
#include "platform/shims/accessibility/accessibility_library.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/scrolling/control_scroll_bar.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/hooks/rp_email_hooks.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/printables/rp_font.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/producer/rp_producer.h"
#include "report/core/settings/rp_email_settings.h"
#include "report/core/settings/rp_preview_form_settings.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/core/types/rp_exceptions.h"
#include "report/delivery/email/rp_email.h"
#include "report/delivery/email/rp_email_dialog.h"
#include "report/delivery/email/rp_email_message.h"
#include "report/delivery/email/rp_smtp_custom.h"
#include "report/devices/pdf/rp_pdf_units.h"
#include "report/devices/screen/rp_preview_units.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/output/outline/rp_outline.h"
#include "report/output/outline/rp_outline_draw_command.h"
#include "report/preview/dialogs/rp_scroll_box.h"
#include "report/preview/window/rp_custom_search_preview.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/preview/window/rp_outline_viewer.h"
#include "report/preview/window/rp_page_reading.h"
#include "report/preview/window/rp_preview_edit.h"
#include "report/preview/window/rp_preview_plug_in.h"
#include "report/preview/window/rp_print_preview.h"
#include "report/preview/viewer/rp_viewer.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/scoped_units.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/report_dialog_answers.h"
#include "tests/support/report/screen_runs.h"
#include "tests/support/report/test_pages.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/themed_bars/rp_tbt_edit_item.h"
#include "toolbar/themed_bars/rp_tbt_item.h"
#include "report/toolbar/rp_toolbar.h"
#include "toolbar/views/rp_tb_popup_menu.h"

namespace uitest {
namespace {

constexpr Integer kPreviewPages = 4;

// An outline command: a report entry on page 1 with one entry per page up to Pages.
TrpOutlineDrawCommand* MakeOutline(Integer Pages, bool Completed) {
  auto* command = NewObject<TrpOutlineDrawCommand>(nullptr);
  TrpOutlineNode* root = TrpOutlineNode::Make(nullptr, "", ntRoot, -1);
  TrpOutlineNode* report = TrpOutlineNode::Make(root, "Report", ntReport, 1);
  for (Integer no = 1; no <= Pages; ++no) TrpOutlineNode::Make(report, "Page " + std::to_string(no), ntPage, no);
  command->SetOutlineTree(root);
  command->SetCompleted(Completed);
  return command;
}

// Four A4 pages reading "Page n"; each carries the outline as far as it goes, completed on the
// last.  Printing is on while pages are made, and CloseDuring closes the preview form in the middle
// of a run (handling the messages then waiting with MessagesDuring); WhileMaking, when set, runs after the second page, as a click the run lets in.
// Printed, when set, stands for the report's Print (the preview's print reaching it).
class TPreviewTestReport : public TrpProducer {
  PR_CLASS(TPreviewTestReport, TrpProducer)

 public:
  explicit TPreviewTestReport(TComponent* AOwner) : TrpProducer(AOwner) {
    OnPageRequest = [this](TObject*, TrpPageRequest*) { Generate(); };
  }
  void Generate() {
    SetPrinting(true);
    for (Integer no = 1; no <= kPreviewPages; ++no) {
      PagePtr page = MakeTestPage(no, kPreviewPages);
      page->GetPageDef()->SetmmWidth(210000);
      page->GetPageDef()->SetmmHeight(297000);
      AddTestText(page.get(), 20000, "Page " + std::to_string(no))->Font()->SetSize(24);
      page->AddDrawCommand(MakeOutline(no, no == kPreviewPages));
      Publisher()->ReceivePage(page.get());
      if (no == 2 && closeDuring && PreviewForm() != nullptr) {
        PreviewForm()->Close();
        // As the engine does between its steps: the messages then waiting are handled in the run.
        if (messagesDuring) ProcessMessages();
      }
      if (no == 2 && whileMaking) whileMaking();
    }
    SetPrinting(false);
  }
  void Print() override {
    if (printed) return printed();
    TrpProducer::Print();
  }
  bool closeDuring = false;
  bool messagesDuring = false;
  std::function<void()> whileMaking;
  std::function<void()> printed;
};

PR_IMPLEMENT_CLASS(TPreviewTestReport)

// Notes the hooks the preview calls around its actions.
class TRecordingSearchPreview : public TrpCustomSearchPreview {
  PR_CLASS(TRecordingSearchPreview, TrpCustomSearchPreview)

 public:
  explicit TRecordingSearchPreview(TComponent* AOwner) : TrpCustomSearchPreview(AOwner) {}
  void BeforePreviewAction(TrpPreviewActionType Action) override { calls.push_back("before " + std::to_string(Action)); }
  void AfterPreviewAction(TrpPreviewActionType Action) override { calls.push_back("after " + std::to_string(Action)); }
  void BeforeGotoPage(Integer PageNo) override { calls.push_back("goto " + std::to_string(PageNo)); }
  bool IsSearchRunning() const override { return running; }
  std::vector<std::string> calls;
  bool running = false;
};

PR_IMPLEMENT_CLASS(TRecordingSearchPreview)

class PreviewTest : public UiTest {
 protected:
  static void SetUpTestSuite() {
    StartPageUnits();
    if (!IsUnitInitialized("rpScreenDevice")) InitializeUnits({rpScreenDeviceUnit});
    if (!IsUnitInitialized("rpOutline")) InitializeUnits({rpOutlineUnit});
    if (!IsUnitInitialized("rpPrintPreview")) InitializeUnits({rpPrintPreviewUnit});
  }

  PreviewTest() {
    form_ = NewForm("PreviewForm");
    form_->SetBounds(0, 0, 640, 400);
    report_ = new TPreviewTestReport(form_);
    preview_ = static_cast<TrpPreview*>(TrpPreviewPlugIn::CreatePreview(form_));
    preview_->OnClose = [this](TObject*) { ++closes_; };
    Viewer()->SetReport(report_);
    preview_->BeforePreview();
    Viewer()->ScreenDevice()->RequestPages();
    // Only a banded report's settings show the outline at the start; the user shows it here.
    preview_->SetOutlineVisible(true);
    driver_->Settle();
  }
  ~PreviewTest() override { FreeObject(preview_); }

  TrpViewer* Viewer() const { return preview_->Viewer(); }
  TrpOutlineViewer* Outline() const { return preview_->OutlineViewer(); }
  Integer Shown() const { return Viewer()->GetAbsolutePageNo(); }
  std::vector<std::string> TreeTexts() const {
    std::vector<std::string> texts;
    for (Integer i = 0; i < Outline()->Items()->Count(); ++i) texts.push_back(Outline()->Items()->Item(i)->Text());
    return texts;
  }
  // Text typed into the edit on the toolbar and Enter pressed, as a person does; answers what the
  // edit shows then.
  std::string Accept(TrpTBTEditItem* Edit, const std::string& Text) {
    const std::optional<TScriptPlace> place = driver_->FindPlace(Edit->Name());
    EXPECT_TRUE(place.has_value()) << Edit->Name();
    if (place) driver_->EnterInPlace(*place, Text);
    return Edit->Text();
  }

  TForm* form_ = nullptr;
  TPreviewTestReport* report_ = nullptr;
  TrpPreview* preview_ = nullptr;
  Integer closes_ = 0;
};

TEST_F(PreviewTest, ZoomAndPageEditsAcceptNumbersAndIgnoreTheRest) {
  Viewer()->SetZoomPercentage(100);
  struct Case {
    const char* typed;
    Integer zoom;
    const char* shown;
  } zooms[] = {{"150%", 150, "150%"}, {"120", 120, "120%"}, {"10", 25, "25%"},         {"junk", 25, "25%"},
               {"", 25, "25%"},         {"2147483648", 250, "250%"}, {"0", 250, "250%"}, {"-5", 250, "250%"},
               {"120", 120, "120%"},    {"99999999999%", 250, "250%"}};
  for (const Case& c : zooms) {
    EXPECT_EQ(Accept(preview_->ZoomEdit(), c.typed), c.shown) << c.typed;
    EXPECT_EQ(Viewer()->GetCalculatedZoom(), c.zoom) << c.typed;
  }
  struct Page {
    const char* typed;
    Integer shown;
  } pages[] = {{"3", 3}, {"0", 3}, {"x", 3}, {"-3", 1}, {"4", 4}};
  for (const Page& p : pages) {
    EXPECT_EQ(Accept(preview_->PageNoEdit(), p.typed), std::to_string(p.shown)) << p.typed;
    EXPECT_EQ(Shown(), p.shown) << p.typed;
  }
}

TEST_F(PreviewTest, KeysPageAndScrollAndEscapeCloses) {
  Viewer()->SetZoomPercentage(100);
  driver_->Settle();
  TControlScrollBar* bar = Viewer()->ScrollBox()->VertScrollBar();
  struct Case {
    Word key;
    TShiftState shift;
    Integer page, scroll, closes;
  } cases[] = {{VK_END, {ssCtrl}, 4, 0, 0},  {VK_HOME, {ssCtrl}, 1, 0, 0}, {VK_NEXT, {ssCtrl}, 2, 0, 0},
               {VK_PRIOR, {ssCtrl}, 1, 0, 0}, {VK_ESCAPE, {}, 1, 0, 1}};
  for (const Case& c : cases) {
    bar->SetPosition(0);
    Word key = c.key;
    preview_->KeyReceiverKeyDown(nullptr, key, c.shift);
    EXPECT_EQ(Shown(), c.page) << c.key;
    EXPECT_EQ(bar->Position(), c.scroll) << c.key;
    EXPECT_EQ(closes_, c.closes) << c.key;
  }
  Word down = VK_DOWN;
  preview_->KeyReceiverKeyDown(nullptr, down, {});
  EXPECT_EQ(bar->Position(), Viewer()->ScrollBox()->Height());
  // Where the page cannot scroll further, PgDn and PgUp page (the next page from its top, the one
  // before from its foot), End and Home go to the last and the first page.
  const Integer foot = bar->Range() - Viewer()->ScrollBox()->ClientHeight();
  struct Step {
    Word key;
    Integer page, scroll;
  } steps[] = {{VK_END, 1, foot},  {VK_NEXT, 2, 0}, {VK_PRIOR, 1, foot}, {VK_END, 4, foot}, {VK_NEXT, 4, foot},
               {VK_HOME, 4, 0},    {VK_HOME, 1, 0}, {VK_PRIOR, 1, 0}};
  bar->SetPosition(0);
  for (const Step& s : steps) {
    Word key = s.key;
    preview_->KeyReceiverKeyDown(nullptr, key, {});
    EXPECT_EQ(Shown(), s.page) << s.key;
    EXPECT_EQ(bar->Position(), s.scroll) << s.key;
  }
  bar->SetPosition(0);
  bool handled = false;
  preview_->KeyReceiverMouseWheel(nullptr, {}, -120, TPoint(), handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(bar->Position(), 24);
  // The whole page cannot scroll: PgDn pages at once.
  preview_->SetZoomSetting(zsWholePage);
  Word next = VK_NEXT;
  preview_->KeyReceiverKeyDown(nullptr, next, {});
  EXPECT_EQ(Shown(), 2);
}

// A page read aloud: its texts line by line from the top, each line from the left (a text a little
// lower on the same line stays on it), a memo by its wrapped lines; drawings, empty texts and marks
// laid over the page say nothing.
TEST(PageReadingTest, TextsAreReadLineByLineFromTheLeft) {
  PagePtr page = MakeTestPage(1, 1);
  auto place = [&](Integer Left, Integer Top, const std::string& Text) {
    AddTestText(page.get(), Top, Text, 40000, 5000)->SetLeft(Left);
  };
  place(90000, 30500, std::string("รวม"_cp874) + " 9,000.00");
  place(10000, 30000, "Total");
  place(10000, 10000, "Employee list");
  place(10000, 50000, "");
  TrpDrawText* memo = AddTestText(page.get(), 40000, "", 40000, 8000);
  memo->SetWordWrap(true);
  memo->WrappedText()->Add("first line");
  memo->WrappedText()->Add("second line");
  page->AddDrawCommand(NewObject<TrpDrawShape>(nullptr));
  EXPECT_EQ(PageTextInReadingOrder(page.get()),
            "Employee list\nTotal " + std::string("รวม"_cp874) + " 9,000.00\nfirst line\nsecond line\n");
  EXPECT_EQ(PageTextInReadingOrder(nullptr), "");
  // A mark laid over the page (a search's highlight of "Total") is no text of it.
  const TrpDrawText* mark = AddTestText(page.get(), 30000, "Total", 10000, 5000);
  const TPageReading read = ReadPage(page.get(), [mark](const TrpDrawCommand* Command) { return Command == mark; });
  EXPECT_EQ(read.Text, "Employee list\nTotal " + std::string("รวม"_cp874) + " 9,000.00\nfirst line\nsecond line\n");
  // Each command's first line in that text (by the page's order): none for the empty text, the
  // drawing and the mark.
  EXPECT_EQ(read.FirstLines, (std::vector<Integer>{1, 1, 0, -1, 2, -1, -1}));
  EXPECT_EQ(ReadingLine(read.Text, 1), "Total " + std::string("รวม"_cp874) + " 9,000.00");
  EXPECT_EQ(ReadingLine(read.Text, 4), "");
}

// To a screen reader the key receiver is the page on display, a document named by its number;
// Tab reaches the outline and Escape there gives the keys back to the page, without closing; a
// page typed into the page edit gives them to the page whoever had them.
TEST_F(PreviewTest, ThePageIsNamedAndTheOutlineIsReachedByTabAndLeftByEscape) {
  preview_->KeyReceiver()->SetFocus();
  const auto said = [this](LONG& Role) {
    TInterfacePtr<IOleDispatch> object;
    AccessibleObjectFromWindow(preview_->KeyReceiver()->Handle(), DWORD(OBJID_CLIENT), IID_IAccessible, object);
    auto* page = Supports<IAccessible>(object.get());
    VARIANT role;
    page->get_accRole(VariantOfI4(CHILDID_SELF), role);
    Role = role.lVal;
    TOleText name, value;
    page->get_accName(VariantOfI4(CHILDID_SELF), name);
    // Its text is the page's texts in reading order, its place the viewer's box on the screen.
    EXPECT_EQ(page->get_accValue(VariantOfI4(CHILDID_SELF), value), S_OK);
    EXPECT_EQ(value, Cp874ToUtf16(PageTextInReadingOrder(Viewer()->GetCurrentPage())));
    LONG left = 0, top = 0, width = 0, height = 0;
    page->accLocation(&left, &top, &width, &height, VariantOfI4(CHILDID_SELF));
    const TPoint corner = Viewer()->ClientToScreen(TPoint{0, 0});
    EXPECT_EQ((std::vector<LONG>{left, top, width, height}),
              (std::vector<LONG>{corner.X, corner.Y, Viewer()->Width(), Viewer()->Height()}));
    return name.value_or(u"");
  };
  LONG role = 0;
  EXPECT_EQ(said(role), u"Page 1 of 4");
  EXPECT_EQ(role, ROLE_SYSTEM_DOCUMENT);
  driver_->PressKey(VK_NEXT, {ssCtrl});
  EXPECT_EQ(said(role), u"Page 2 of 4");
  EXPECT_EQ(preview_->ZoomEdit()->Hint, "Zoom");
  EXPECT_EQ(preview_->PageNoEdit()->Hint, "Page");

  driver_->PressKey(VK_TAB);
  EXPECT_EQ(driver_->FocusedControl(), Outline());
  driver_->PressKey(VK_ESCAPE);
  EXPECT_EQ(driver_->FocusedControl(), preview_->KeyReceiver());
  EXPECT_EQ(closes_, 0);
  // A page typed into the page edit while the outline had the keys: the page has them afterwards.
  Outline()->SetFocus();
  EXPECT_EQ(Accept(preview_->PageNoEdit(), "3"), "3");
  EXPECT_EQ(driver_->FocusedControl(), preview_->KeyReceiver());
}

// Where the keys are shows: the page framed by the viewer while the key receiver has them; the
// outline reached by Tab frames its first node, which Down selects (showing its page); Escape gives
// the page its frame back.
TEST_F(PreviewTest, ThePageAndTheOutlineShowWhenTheyHaveTheKeys) {
  // Dots of a focus frame: neighbouring pixels of the node's text's top edge that differ.
  const auto framed = [this](Integer index) {
    driver_->Settle();
    const TRect rect = Outline()->Items()->Item(index)->DisplayRect(true);
    Integer changes = 0;
    for (Integer x = rect.Left + 1; x < rect.Right; ++x)
      changes += driver_->Pixel(Outline(), x, rect.Top) != driver_->Pixel(Outline(), x - 1, rect.Top) ? 1 : 0;
    return changes > rect.Width() / 2;
  };
  preview_->KeyReceiver()->SetFocus();
  driver_->Settle();
  EXPECT_TRUE(Viewer()->FocusFrame());
  EXPECT_FALSE(framed(0));
  driver_->PressKey(VK_TAB);
  ASSERT_EQ(driver_->FocusedControl(), Outline());
  EXPECT_FALSE(Viewer()->FocusFrame());
  EXPECT_EQ(Outline()->Selected(), nullptr);
  EXPECT_TRUE(framed(0));
  driver_->PressKey(VK_DOWN);
  driver_->PressKey(VK_DOWN);
  EXPECT_EQ(Outline()->Selected(), Outline()->Items()->Item(1));
  EXPECT_TRUE(framed(1));
  EXPECT_FALSE(framed(0));
  EXPECT_EQ(Shown(), 1);
  driver_->PressKey(VK_ESCAPE);
  EXPECT_EQ(driver_->FocusedControl(), preview_->KeyReceiver());
  EXPECT_TRUE(Viewer()->FocusFrame());
  EXPECT_FALSE(framed(1));
}

TEST_F(PreviewTest, TheCloseButtonFollowsTheBusyStateAndACancelDisablesTheToolbar) {
  TrpTBTItem* close = preview_->ActionButton(paCancel);
  TrpScreenDevice* device = Viewer()->ScreenDevice();
  EXPECT_EQ(close->Caption(), "Close");
  const Integer idleWidth = preview_->Toolbar()->Width();
  device->StartJob();
  EXPECT_EQ(close->Caption(), "Cancel");
  // Every page shown starts and ends a job: the wider caption must not resize (and so lay out and
  // repaint) the whole bar each time.
  EXPECT_EQ(preview_->Toolbar()->Width(), idleWidth);
  EXPECT_FALSE(preview_->ZoomEdit()->Enabled());
  EXPECT_FALSE(preview_->PageNoEdit()->Enabled());
  preview_->ItemClick(close);  // busy: a cancel, not a close
  EXPECT_EQ(closes_, 0);
  device->CancelJob();
  EXPECT_EQ(close->Caption(), "Close");
  for (auto action : {paPrint, paEmail, paWholePage, paFirstPage, paNextPage, paLastPage})
    EXPECT_FALSE(preview_->ActionButton(action)->Enabled()) << action;
  EXPECT_FALSE(preview_->PageNoEdit()->Enabled());
  EXPECT_TRUE(preview_->ZoomEdit()->Enabled());
  preview_->ItemClick(close);  // idle: closes
  EXPECT_EQ(closes_, 1);
}

// Print and E-mail pressed while the page's run is on (a two-pass report's calculation lets the
// click in) wait for the run's end and then run once each, in the order pressed, from the message
// loop: sent from inside the run, the report printed nothing to its attachment, and a print was
// dropped unsaid.  A cancelled run drops them.
TEST_F(PreviewTest, PrintOrEmailPressedDuringTheRunRunsOnceTheRunHasEnded) {
  std::vector<std::string> ran;   // each action that reached the report, "busy" when the run was on
  const auto note = [&](const std::string& Action) {
    ran.push_back(Action + (Viewer()->ScreenDevice()->JobRunning() ? " busy" : ""));
  };
  const TrpCreateEmailHook create = SetCreateEmailHook([] { return new TObject(); });
  const TrpSendEmailHook send = SetSendEmailHook([&](TObject*, TComponent*) {
    note("email");
    return true;
  });
  report_->printed = [&] { note("print"); };
  const ScopeExit restore([&] {
    SetCreateEmailHook(create);
    SetSendEmailHook(send);
    SetPreviewCancelled(false);
    report_->printed = nullptr;
  });
  using Ran = std::vector<std::string>;
  const struct {
    std::vector<TrpPreviewActionType> pressed;
    bool cancel;
    Ran ran;
  } cases[] = {{{paEmail}, false, {"email"}},
               {{paEmail}, true, {}},
               {{paPrint}, false, {"print"}},
               {{paPrint}, true, {}},
               {{paPrint, paEmail, paPrint, paEmail}, false, {"print", "email"}},
               {{paEmail, paPrint}, true, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.pressed) + (c.cancel ? " cancelled" : ""));
    ran.clear();
    report_->whileMaking = [&] {
      for (const TrpPreviewActionType action : c.pressed) preview_->ItemClick(preview_->ActionButton(action));
      if (!c.cancel) return;
      preview_->Cancel();
      Viewer()->ScreenDevice()->CancelJob();   // the engine's cancel reaching the page's device
    };
    Viewer()->ScreenDevice()->RequestPages();
    report_->whileMaking = nullptr;
    EXPECT_EQ(ran, Ran{}) << "nothing runs from inside the run";
    driver_->Settle();
    EXPECT_EQ(ran, c.ran);
  }
}

// Takes each message, counting the attachments of each: the mail transport of the test.
class TKeptMail : public TrpSMTPCustom {
  PR_CLASS(TKeptMail, TrpSMTPCustom)

 public:
  static inline std::vector<Integer> sent;
  bool IsConnected() override { return false; }
  bool UsesConnectionSettings() override { return false; }
  bool Connect() override { return true; }
  bool Disconnect() override { return true; }
  bool SendMail(TrpEmailMessage* Message) override {
    sent.push_back(Message->Attachments()->Count());
    return true;
  }
};

PR_IMPLEMENT_CLASS(TKeptMail)

// After an e-mail, sent with or without its dialog or cancelled in it, the preview shows at once
// the page it showed before: the send, giving the report its archive name back with the page's
// device attached again, reset that device, whose page went blank until the person paged.
TEST_F(PreviewTest, ThePageShownBeforeAnEmailShowsAgainAtOnceAfterIt) {
  TempFolder temp;
  const ScopedEnv tmpdir("TMPDIR", temp.Path());
  const ScopedUnits pdf(ReportPDFUnits());
  const ScopedUnits email{rpEmailUnit};
  TrpSMTPPlugIn::RegisterMailer(TKeptMail::StaticClass());
  TKeptMail::sent.clear();
  ReportDialogAnswers answers(*driver_);
  answers.UseForm(TrpCustomEmailDialog::StaticClass(), TrpEmailDialog::StaticClass());
  const std::unique_ptr<TScreenRunsListener, TObjectDeleter> drawn(
      NewObject<TScreenRunsListener>(Viewer()->ScreenDevice()));
  preview_->GotoPage(3);
  driver_->Settle();
  // What the viewer shows where the page's text lies, painted anew (as when a dialog over it goes),
  // and the texts its device drew last.
  TRect text;
  for (Integer i = 0; i < Viewer()->GetCurrentPage()->GetDrawCommandCount(); ++i)
    if (auto* command = dynamic_cast<TrpDrawText*>(Viewer()->GetCurrentPage()->GetDrawCommands(i)))
      text = command->GetDrawRect();
  ASSERT_FALSE(IsRectEmpty(&text));
  const auto shown = [&] {
    Viewer()->PaintBox()->Invalidate();
    driver_->Settle();
    std::vector<COLORREF> pixels;
    for (Integer y = text.Top; y < text.Bottom; ++y)
      for (Integer x = text.Left; x < text.Right; ++x) pixels.push_back(driver_->Pixel(Viewer()->ScrollBox(), x, y));
    return pixels;
  };
  const std::vector<COLORREF> before = shown();
  ASSERT_NE(std::count(before.begin(), before.end(), before.front()), std::ptrdiff_t(before.size()))
      << "the page's text shows";
  ASSERT_EQ(drawn->Texts(), std::vector<std::string>{"Page 3"});
  const struct {
    bool dialog;
    TModalResult answer;
    std::size_t sent;
  } cases[] = {{true, mrCancel, 0}, {false, mrNone, 1}, {true, mrOk, 2}};
  using Sent = std::vector<Integer>;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dialog) + " " + std::to_string(c.answer));
    report_->EmailSettings()->SetShowEmailDialog(c.dialog);
    if (c.dialog) answers.Answer("TrpEmailDialog", c.answer);
    preview_->ItemClick(preview_->ActionButton(paEmail));
    EXPECT_EQ(TKeptMail::sent, Sent(c.sent, 1)) << "each send attaches the report once";
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(drawn->Texts(), std::vector<std::string>{"Page 3"});
    EXPECT_TRUE(shown() == before) << "the page's text shows as before";
  }
  EXPECT_EQ(answers.Transcript().size(), 2u);
  // Paging goes on from the page shown.
  preview_->KeyReceiver()->SetFocus();
  driver_->PressKey(VK_NEXT, {ssCtrl});
  EXPECT_EQ(Shown(), 4);
  EXPECT_EQ(drawn->Texts(), std::vector<std::string>{"Page 4"});
}

TEST_F(PreviewTest, TheEmailButtonShowsOnlyForReportsThatMail) {
  for (bool mails : {false, true}) {
    report_->EmailSettings()->SetEnabled(mails);
    preview_->BeforePreview();
    EXPECT_EQ(preview_->ActionButton(paEmail)->Visible(), mails);
  }
}

TEST_F(PreviewTest, TheOutlineGrowsWithMoreUntilCompleteAndAClickShowsItsPage) {
  ASSERT_TRUE(Outline()->Visible());
  ASSERT_TRUE(preview_->OutlinePanel()->Visible());
  EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"Report", "Page 1", "", "...more..."}));
  EXPECT_FALSE(Outline()->Completed());
  Viewer()->LastPage();
  EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"Report", "Page 1", "Page 2", "Page 3", "Page 4"}));
  EXPECT_TRUE(Outline()->Completed());
  TTreeNode* page3 = Outline()->Items()->Item(3);
  driver_->ClickAt(Outline(), Outline()->ScreenToClient(Outline()->ClientToScreen(
                                  TPoint(page3->DisplayRect(true).Left + 2, page3->DisplayRect(true).Top + 2))));
  EXPECT_EQ(Shown(), 3);
}

// Each page scrolls the outline to the first node that names it (a group before its page), found
// without walking the tree: nothing for a page without a node, nothing while a node is selected,
// and nodes that went (the tree built again, or cleared) are never reached again.
TEST_F(PreviewTest, ThePageShownScrollsTheOutlineToItsFirstNode) {
  constexpr Integer kPages = 60;
  auto* command = NewObject<TrpOutlineDrawCommand>(nullptr);
  TrpOutlineNode* root = TrpOutlineNode::Make(nullptr, "", ntRoot, -1);
  TrpOutlineNode* report = TrpOutlineNode::Make(root, "Report", ntReport, 1);
  for (Integer no = 1; no <= kPages; ++no) {
    TrpOutlineNode* parent = report;
    if (no % 10 == 0) parent = TrpOutlineNode::Make(report, "Group " + std::to_string(no), ntGroup, no);
    TrpOutlineNode::Make(parent, "Page " + std::to_string(no), ntPage, no);
  }
  command->SetOutlineTree(root);
  command->SetCompleted(true);
  PagePtr page = MakeTestPage(1, kPages);
  page->AddDrawCommand(command);
  Outline()->ClearOutline();
  Outline()->UpdateOutline(page.get());
  struct Case {
    Integer page;
    const char* top;
  } cases[] = {{40, "Group 40"}, {41, "Page 41"}, {1, "Report"}, {7, "Page 7"}, {kPages + 5, "Page 7"}, {0, "Page 7"}};
  for (const Case& c : cases) {
    Outline()->ScrollToPage(c.page);
    ASSERT_NE(Outline()->TopItem(), nullptr);
    EXPECT_EQ(Outline()->TopItem()->Text(), c.top) << c.page;
  }
  Outline()->SetSelected(Outline()->Items()->Item(3));
  TTreeNode* top = Outline()->TopItem();
  Outline()->ScrollToPage(50);
  EXPECT_EQ(Outline()->TopItem(), top);
  Outline()->SetSelected(nullptr);
  Outline()->ClearOutline();
  Outline()->ScrollToPage(40);
  EXPECT_EQ(Outline()->TopItem(), nullptr);
  Outline()->UpdateOutline(page.get());
  Outline()->ScrollToPage(30);
  EXPECT_EQ(Outline()->TopItem()->Text(), "Group 30");
}

TEST_F(PreviewTest, ACompletedOutlineWithoutNewEntriesLosesOnlyItsMoreNode) {
  PagePtr unfinished = MakeTestPage(1, 2);
  unfinished->AddDrawCommand(MakeOutline(1, false));
  PagePtr finished = MakeTestPage(2, 2);
  finished->AddDrawCommand(MakeOutline(1, true));
  Outline()->ClearOutline();
  Outline()->UpdateOutline(unfinished.get());
  Outline()->UpdateOutline(finished.get());
  EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"Report", "Page 1", ""}));

  PagePtr lone = MakeTestPage(1, 1);
  auto* single = NewObject<TrpOutlineDrawCommand>(nullptr);
  TrpOutlineNode* root = TrpOutlineNode::Make(nullptr, "", ntRoot, -1);
  TrpOutlineNode::Make(root, "Report", ntReport, 1);
  single->SetOutlineTree(root);
  single->SetCompleted(true);
  lone->AddDrawCommand(single);
  Outline()->ClearOutline();
  Outline()->SetHotTrack(true);
  Outline()->UpdateOutline(lone.get());
  EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"Report"}));
  EXPECT_FALSE(Outline()->HotTrack());
  EXPECT_FALSE(Outline()->ToolTips());
}

TEST_F(PreviewTest, CollapsingASingleReportKeepsItOpenAndTheMenuFollowsVisibility) {
  Viewer()->LastPage();
  TTreeNode* report = Outline()->Items()->GetFirstNode();
  ASSERT_NE(report, nullptr);
  Outline()->CollapseAll();
  EXPECT_TRUE(report->Expanded());
  Outline()->ExpandAll();
  EXPECT_TRUE(report->Expanded());

  TrpPopupMenuBase* menu = Outline()->OutlinePopupMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Viewer()->PopupMenu(), menu);
  TrpTBCustomItem* items = menu->Items();
  EXPECT_EQ(items->GetItem(1)->ImageIndex(), GetToolImageList()->IndexOfName("RPEXPANDOUTLINE"));
  EXPECT_EQ(items->GetItem(2)->ImageIndex(), GetToolImageList()->IndexOfName("RPCOLLAPSEOUTLINE"));
  EXPECT_EQ(items->GetItem(0)->Caption(), "Hide Outline");
  items->GetItem(0)->Click();  // hide
  EXPECT_FALSE(Outline()->Visible());
  EXPECT_FALSE(preview_->OutlinePanel()->Visible());
  EXPECT_EQ(items->GetItem(0)->Caption(), "Show Outline");
  EXPECT_FALSE(items->GetItem(1)->Enabled());
  preview_->SetOutlineVisible(true);
  EXPECT_TRUE(preview_->OutlinePanel()->Visible());
  EXPECT_TRUE(items->GetItem(2)->Enabled());
}

TEST_F(PreviewTest, ASearchPreviewHearsEveryActionAndKeepsCancelACancelWhileSearching) {
  TrpPreviewPlugIn::RegisterSearchPreview(TRecordingSearchPreview::StaticClass());
  report_->TextSearchSettings()->SetEnabled(true);
  preview_->BeforePreview();
  TrpPreviewPlugIn::UnRegisterSearchPreview();
  auto* search = dynamic_cast<TRecordingSearchPreview*>(preview_->SearchPreview());
  ASSERT_NE(search, nullptr);
  EXPECT_TRUE(preview_->ActionButton(paTextSearch)->Visible());
  search->calls.clear();
  preview_->ItemClick(preview_->ActionButton(paNextPage));
  preview_->GotoPage(4);
  search->running = true;
  preview_->ItemClick(preview_->ActionButton(paCancel));
  EXPECT_EQ(search->calls,
            (std::vector<std::string>{"before 9", "after 9", "goto 4", "before 11", "after 11"}));
  EXPECT_EQ(closes_, 0);
  // Only their owners free the embedded objects.
  EXPECT_THROW(FreeObject(search), ESearchError);
  EXPECT_EQ(preview_->SearchPreview(), search);
  EXPECT_THROW(FreeObject(Outline()->Communicator()), EDuvudiDuzoderError);
}

TEST_F(PreviewTest, AFormFreedBeforeItsPreviewLeavesThePreviewNothingToReach) {
  // The form frees the viewer and the outline first (they are its controls), then the preview.
  const Integer devices = report_->Publisher()->GetDeviceCount();
  auto* form = NewForm("OtherForm");
  auto* preview = TrpPreviewPlugIn::CreatePreview(form);
  preview->Viewer()->SetReport(report_);
  preview->BeforePreview();
  EXPECT_EQ(report_->Publisher()->GetDeviceCount(), devices + 1);
  FreeObject(form);
  EXPECT_EQ(report_->Publisher()->GetDeviceCount(), devices);
}

class PreviewFormTest : public PreviewTest {};

// A close in the middle of the run cancels it, and the form goes once the run is over.  A close
// handled among the messages the run lets in (one waiting as the run starts, as when rtm preview is
// closed as it comes up) freed the form at once, and the run went on into its freed screen device.
TEST_F(PreviewFormTest, TheProducerOpensTheFormAtItsZoomAndClosingItCancelsTheRun) {
  struct Case {
    bool closeDuring;
    bool messagesDuring;
    bool closeWaiting;   // a close posted before the run starts
    bool cancelled;
  } cases[] = {{false, false, false, false}, {true, false, false, true}, {true, true, false, true},
               {false, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.closeDuring) + std::to_string(c.messagesDuring) + std::to_string(c.closeWaiting));
    auto* report = new TPreviewTestReport(form_);
    report->SetDeviceType("Screen");
    report->SetModalPreview(false);
    report->PreviewFormSettings()->SetZoomSetting(zsPercentage);
    report->PreviewFormSettings()->SetZoomPercentage(150);
    report->closeDuring = c.closeDuring;
    report->messagesDuring = c.messagesDuring;
    Integer closed = 0, cancels = 0;
    report->OnPreviewFormClose = [&](TObject*) { ++closed; };
    report->OnCancel = [&](TObject*) { ++cancels; };
    if (c.closeWaiting)
      report->OnPreviewFormCreate = [report](TObject*) { PostMessageA(report->PreviewForm()->Handle(), WM_CLOSE, 0, 0); };
    report->Print();
    auto* previewer = dynamic_cast<TrpPrintPreview*>(report->PreviewForm());
    if (!c.closeDuring && !c.closeWaiting) {
      ASSERT_NE(previewer, nullptr);
      auto* viewer = static_cast<TrpViewer*>(previewer->GetViewer());
      EXPECT_EQ(viewer->GetCalculatedZoom(), 150);
      EXPECT_EQ(previewer->Caption(), "Print Preview");
      Word escape = VK_ESCAPE;
      previewer->FormKeyDown(previewer, escape, {});
    }
    driver_->Settle();
    clock_.Advance(100);   // a close that waited for the run looks again
    driver_->Settle();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(cancels, c.cancelled ? 1 : 0);
    EXPECT_EQ(report->PreviewForm(), nullptr);
  }
}

// A close that waited for the run may come once a dialog shows over the form (the run ended as an
// e-mail's error box came up): the dialog closes as by its close box, and the form once the
// dialog's loop has ended.  Before, the form was freed under the box, whose caller went on into it.
TEST_F(PreviewFormTest, ACloseThatWaitedForTheRunClosesADialogOverTheFormFirst) {
  auto* report = new TPreviewTestReport(form_);
  report->SetDeviceType("Screen");
  report->SetModalPreview(false);
  report->OnPreviewFormCreate = [report](TObject*) { PostMessageA(report->PreviewForm()->Handle(), WM_CLOSE, 0, 0); };
  Integer closed = 0;
  report->OnPreviewFormClose = [&](TObject*) { ++closed; };
  report->Print();
  ASSERT_NE(report->PreviewForm(), nullptr) << "the close did not wait for the run";
  FreeWatch watch(report->PreviewForm());
  auto* box = new TForm(Application, TCustomForm::CreateNewTag{});
  driver_->OnNextModal([&](TCustomForm&, TTestDriver& Driver) {
    clock_.Advance(100);   // the waiting close looks again, inside the box's loop
    Driver.Settle();
  });
  EXPECT_EQ(box->ShowModal(), mrCancel);
  EXPECT_FALSE(watch.Freed());
  EXPECT_EQ(closed, 0);
  FreeObject(box);
  driver_->Settle();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(report->PreviewForm(), nullptr);
  EXPECT_TRUE(watch.Freed());
  EXPECT_TRUE(driver_->Problems().empty());
}

}  // namespace
}  // namespace uitest
