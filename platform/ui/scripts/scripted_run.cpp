/*
 * Chooses from environment variables between a run for a person and a scripted one, and turns
 * start-up failures into exit codes. The constructor may set PR_DISPLAY, so it has to run before
 * the display backend is chosen. Start opens the transcript first, so that a bad time limit or an
 * unusable script can still be written there, and creates the player last. Finish and Note then go
 * by whether a player exists.
 */
#include "platform/ui/scripts/scripted_run.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ui/scripts/script_player.h"
#include "platform/ui/scripts/ui_transcript.h"
#include "platform/user/system/backend.h"

namespace {

constexpr UInt64 kDefaultTimeLimitMs = 120000;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

// Takes digits, then optionally a dot and more digits. For "0.5" the scale drops from 1000 to 100
// and the fraction becomes 5 * 100 = 500 ms. From the fourth decimal on the scale is 0, so
// "1.2345" gives 1234. "5." is accepted, ".5" is refused.
std::optional<UInt64> ParseScriptTimeLimit(const std::string& Seconds) {
  UInt64 whole = 0, fraction = 0, scale = 1000;
  std::size_t i = 0;
  for (; i < Seconds.size() && Seconds[i] >= '0' && Seconds[i] <= '9'; ++i) {
    whole = whole * 10 + UInt64(Seconds[i] - '0');
    // Tested after each digit, so neither the next multiplication by 10 nor the final one by 1000
    // can overflow 64 bits.
    if (whole > 1000000000) return std::nullopt;
  }
  if (i == 0) return std::nullopt;
  if (i < Seconds.size() && Seconds[i] == '.') {
    for (++i; i < Seconds.size() && Seconds[i] >= '0' && Seconds[i] <= '9'; ++i) {
      scale /= 10;
      fraction += UInt64(Seconds[i] - '0') * scale;
    }
  }
  if (i != Seconds.size()) return std::nullopt;
  return whole * 1000 + fraction;
}

TScriptedRun::TScriptedRun(std::string ProgramName)
    : programName_(std::move(ProgramName)),
      scriptPath_(Environment("PR_UI_SCRIPT")),
      transcriptPath_(Environment("PR_UI_TRANSCRIPT")),
      timeLimitText_(Environment("PR_UI_SCRIPT_TIMEOUT")) {
  if (Scripted() && Environment("PR_DISPLAY") != "sdl") setenv("PR_DISPLAY", "headless", 1);
}

TScriptedRun::~TScriptedRun() = default;

std::optional<Integer> TScriptedRun::Start() {
  if (!Scripted()) {
    if (std::string(user::CurrentBackend().Name()) != "headless") return std::nullopt;
    std::fprintf(stderr,
                 "%s: there is no display to show the windows on: set DISPLAY, or PR_UI_SCRIPT to play a script\n",
                 programName_.c_str());
    return 2;
  }
  try {
    transcript_ = std::make_unique<TUiTranscript>(transcriptPath_);
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s: %s\n", programName_.c_str(), e.Message().c_str());
    return 3;
  }
  const std::optional<UInt64> limit =
      timeLimitText_.empty() ? kDefaultTimeLimitMs : ParseScriptTimeLimit(timeLimitText_);
  if (!limit) return FailBeforePlaying(0, "PR_UI_SCRIPT_TIMEOUT=" + timeLimitText_ + " is not a number of seconds");
  try {
    player_ = std::make_unique<TScriptPlayer>(TUiScript::Load(scriptPath_), *transcript_, *limit);
  } catch (const EUiScriptError& e) {
    return FailBeforePlaying(e.Line(), e.Message());
  }
  player_->Start();
  return std::nullopt;
}

std::optional<Integer> TScriptedRun::FailBeforePlaying(Integer Line, const std::string& Reason) {
  transcript_->Fail(Line, Reason);
  transcript_->Exit(3);
  return 3;
}

Integer TScriptedRun::Finish(Integer ProgramExitCode) {
  return player_ != nullptr ? player_->Finish(ProgramExitCode) : ProgramExitCode;
}

void TScriptedRun::Note(const std::string& Text) {
  // After a failed start there is a transcript but no player; testing both keeps EXIT the last
  // line.
  if (transcript_ != nullptr && player_ != nullptr) transcript_->Note(Text);
}
