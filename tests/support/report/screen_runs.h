// The text a screen device draws: a listener of its page drawing (the events it sends before and
// after it draws a page) that hears every run of text drawn on the page image, with its place.
// The preview's tests read the lines a page shows from it, at any zoom, whoever made the device
// (a test's own, or the viewer of a preview form).
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/text/text_capture.h"
#include "report/core/objects/rp_communicator.h"

class TrpScreenDevice;

struct ScreenRun {
  std::string Text;              // UTF-8
  double Left = 0, Top = 0;      // the run's cell box's top-left corner, pixels of the page image
  int Width = 0, Height = 0;     // its advance and its font's cell height, pixels
};

class TScreenRunsListener : public TrpCommunicator {
  PR_CLASS(TScreenRunsListener, TrpCommunicator)

 public:
  // Listens to Device from now on, until either is freed.
  explicit TScreenRunsListener(TrpScreenDevice* Device);
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;

  // The runs of the page drawn last, in the order they were drawn.
  const std::vector<ScreenRun>& Runs() const { return runs_; }
  std::vector<std::string> Texts() const;
  // The pages the device drew since the listener started.
  int PagesDrawn() const { return pagesDrawn_; }

 private:
  class RunLog : public gdi::TextCapture {
   public:
    explicit RunLog(std::vector<ScreenRun>& Runs) : runs_(Runs) {}
    bool TakeRun(const gdi::CapturedRun& Run) override;

   private:
    std::vector<ScreenRun>& runs_;
  };

  TrpScreenDevice* device_;
  std::vector<ScreenRun> runs_;
  RunLog log_{runs_};
  int pagesDrawn_ = 0;
};
