// SPDX-License-Identifier: GPL-3.0-or-later
// How far a play that a client's script sends row by row has come, and when it ends: from the
// rows the script reports where it can, else from the delay and the time since the start.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "commands/play_run.h"
#include "platform/prompter.h"
#include "play/client_link.h"

namespace vantile {

// What the script last wrote beside the play file: "<state> <rows sent> <rows>".
struct PlayReport {
  enum class Stage { Playing, Done, Stopped, Refused };
  Stage State = Stage::Playing;
  int Sent = 0;
  int Rows = 0;
  bool operator==(const PlayReport&) const = default;
};

// The report in the text: "playing 3 50", "done 50 50", "stopped 3 50" or "refused 0 50", with
// or without a line end. nullopt for anything else, the empty file put there before the play
// among them.
std::optional<PlayReport> ParsePlayReport(std::string_view text);

// Where the script reports the play of the file: its name with ".progress" after it.
std::filesystem::path PlayReportName(const std::filesystem::path& play_file);
// Puts an empty report beside the play file, which asks the script to report into it; a report
// left by an earlier play goes. False when it cannot be written: the progress is then reckoned.
bool InvitePlayReport(const std::filesystem::path& play_file);
// The report beside the play file as it stands; nullopt when there is none yet.
std::optional<PlayReport> ReadPlayReport(const std::filesystem::path& play_file);

class PlayProgress {
 public:
  // How often the window looks at the report.
  static constexpr std::chrono::milliseconds PollInterval{100};
  // A script that reported once reports again a pause after each row; this much longer without
  // a word and the client is taken to have gone (ended, or killed) with the play.
  static constexpr std::chrono::milliseconds Silence{5000};

  // A play of rows rows at the delay as typed, that the client took at now.
  void Started(PlayClock::time_point now, int rows, std::string_view delay);
  // What the report held at now (nullopt: no report yet). A report of another number of rows
  // is an earlier play's and counts for nothing, but for a refusal, which a script may make
  // before it has counted the rows.
  void Reported(PlayClock::time_point now, const std::optional<PlayReport>& report);
  // The Stop button: the play ends here.
  void Stopped() { running_ = false; }

  bool Running(PlayClock::time_point now) const;
  // The script did not play the file (not a channel, a row too long, ...) and said so.
  bool Refused() const { return report_ && report_->State == PlayReport::Stage::Refused; }
  // The row the client sent last, from 1: the report's, else the rows that the delay lets pass
  // since the start, the first at once. Rows() once the play is over.
  int Row(PlayClock::time_point now) const;
  int Rows() const { return rows_; }
  // "Playing row 3 of 50".
  std::string Text(PlayClock::time_point now) const;

 private:
  bool running_ = false;
  int rows_ = 0;
  PlayClock::time_point start_{};
  std::chrono::milliseconds pause_{};
  PlayRun reckoned_;
  std::optional<PlayReport> report_;
  PlayClock::time_point reported_at_{};  // when the report last changed
};

// What the window says when the script did not play the file: the client says why.
std::string PlayRefusedText(std::string_view client);

// The Stop button's command: "/play stop" to the client named by service, which stops after the
// row it sends. A link that cannot be opened shows its own message, or says the stop was not
// sent, as does a link that did not take it. True when the client took it.
bool SendPlayStop(ClientLink& link, const std::string& service, Prompter& prompter);

}  // namespace vantile
