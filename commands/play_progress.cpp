// SPDX-License-Identifier: GPL-3.0-or-later
// A play's progress and its Stop.
#include "commands/play_progress.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

#include "commands/play_messages.h"

namespace vantile {
namespace {

// The report is one short line; anything longer is no report of ours.
constexpr std::streamsize LongestReport = 64;

// Follows a play through a small report file beside the play file, and stops it through the client
// link. InvitePlayReport leaves the file empty, ReadPlayReport hands its text to ParsePlayReport,
// and PlayProgress weighs the result against its own clock. Started has to come first, since
// Reported ignores reports until then; Running, Row and Text then answer for the moment they are
// given.
std::optional<int> Count(std::string_view& text) {
  const size_t end = std::min(text.find(' '), text.size());
  int value = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + end, value);
  // An empty field, a number that overflows, and trailing characters as in "12x" are all refused.
  // from_chars accepts a minus sign, hence the test for negative values.
  if (end == 0 || error != std::errc() || stop != text.data() + end || value < 0) {
    return std::nullopt;
  }
  // Takes the one blank after the number as well, so the next call starts at the next field.
  text.remove_prefix(end == text.size() ? end : end + 1);
  return value;
}

}  // namespace

std::optional<PlayReport> ParsePlayReport(std::string_view text) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  const size_t space = text.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::string_view word = text.substr(0, space);
  PlayReport report;
  if (word == "playing") {
    report.State = PlayReport::Stage::Playing;
  } else if (word == "done") {
    report.State = PlayReport::Stage::Done;
  } else if (word == "stopped") {
    report.State = PlayReport::Stage::Stopped;
  } else if (word == "refused") {
    report.State = PlayReport::Stage::Refused;
  } else {
    return std::nullopt;
  }
  text.remove_prefix(space + 1);
  const std::optional<int> sent = Count(text);
  // A blank left here means a third field or a trailing blank. "playing 3 10" passes with Sent 3
  // and Rows 10; "playing 3 10 " does not.
  if (!sent || text.find(' ') != std::string_view::npos) return std::nullopt;
  const std::optional<int> rows = Count(text);
  if (!rows || !text.empty() || *sent > *rows) return std::nullopt;
  report.Sent = *sent;
  report.Rows = *rows;
  return report;
}

std::filesystem::path PlayReportName(const std::filesystem::path& play_file) {
  std::filesystem::path name = play_file;
  name += ".progress";
  return name;
}

// Has to run before the client gets its play command, as in pbPlayClick, or it would wipe out a
// report already begun.
bool InvitePlayReport(const std::filesystem::path& play_file) {
  const std::filesystem::path report = PlayReportName(play_file);
  std::error_code error;
  // Whatever lies there goes first, a link among them, so that the empty file is a new one.
  std::filesystem::remove(report, error);
  std::ofstream out(report, std::ios::binary | std::ios::trunc);
  return static_cast<bool>(out);
}

std::optional<PlayReport> ReadPlayReport(const std::filesystem::path& play_file) {
  std::ifstream in(PlayReportName(play_file), std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(LongestReport, '\0');
  in.read(text.data(), LongestReport);
  // A short file sets the stream's fail state, so gcount tells how much was read. The empty file
  // from InvitePlayReport parses as no report.
  text.resize(static_cast<size_t>(in.gcount()));
  return ParsePlayReport(text);
}

void PlayProgress::Started(PlayClock::time_point now, int rows, std::string_view delay) {
  running_ = true;
  rows_ = std::max(rows, 0);
  start_ = now;
  pause_ = LinePause(delay);
  reckoned_.Started(now, rows_, delay);
  // Forgets the last play's report, so that the clock's reckoning counts until the new play
  // reports.
  report_.reset();
}

void PlayProgress::Reported(PlayClock::time_point now, const std::optional<PlayReport>& report) {
  if (!running_ || !report) return;
  // A different row count belongs to some other play. A refusal is taken whatever its count.
  if (report->Rows != rows_ && report->State != PlayReport::Stage::Refused) return;
  // The time moves only when the report changes. Reading the same one again does not put off the
  // end that Running sets after a silence.
  if (report != report_) {
    report_ = report;
    reported_at_ = now;
  }
}

bool PlayProgress::Running(PlayClock::time_point now) const {
  if (!running_) return false;
  // Without a report the reckoning decides; from the first accepted report on, only reports do. A
  // play given up for silence counts as running again if a changed report arrives.
  if (!report_) return reckoned_.Running(now);
  return report_->State == PlayReport::Stage::Playing && now < reported_at_ + pause_ + Silence;
}

int PlayProgress::Row(PlayClock::time_point now) const {
  if (!Running(now)) return rows_;
  if (report_) return report_->Sent;
  const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(now - start_);
  // The first row goes out without a pause, hence the 1 added below: 1200 ms at 500 ms a pause are
  // 2 whole pauses, so row 3. The lower bound covers a time before the start.
  const auto pauses = std::max<int64_t>(passed / pause_, 0);
  return static_cast<int>(std::min<int64_t>(pauses + 1, rows_));
}

std::string PlayProgress::Text(PlayClock::time_point now) const {
  return "Playing row " + std::to_string(Row(now)) + " of " + std::to_string(rows_);
}

std::string PlayRefusedText(std::string_view client) {
  const std::string name = client.empty() ? std::string("The client") : std::string(client);
  return name + " did not play the picture; its window says why.";
}

bool SendPlayStop(ClientLink& link, const std::string& service, Prompter& prompter) {
  link.SetNames(service, "command");
  if (!link.Open()) {
    const std::string failure = link.FailureMessage();
    ShowError(prompter, failure.empty() ? StopNotSentText(link.ClientName()) : failure);
    return false;
  }
  const bool taken = link.Poke(" ", "/play stop");
  // The name is read while the link is open, and the link is closed before a message can wait for
  // the user. A link that failed to open is not closed.
  const std::string client = link.ClientName();
  link.Close();
  if (!taken) ShowError(prompter, StopNotSentText(client));
  return taken;
}

}  // namespace vantile
