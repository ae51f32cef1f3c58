// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy: the picture written beside the settings while it has changes that no file
// holds, so that a closed window, a killed program or a machine that went down loses little.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/art_changes.h"

namespace vantile {

// How often the window writes a picture that changed: a kill loses at most this much work.
inline constexpr std::chrono::seconds RecoveryInterval{30};

// How the run that wrote a copy stood. Running: it had not ended then, so a copy read at start
// that still says so tells of a run that never reached its end (killed, crashed, the machine
// went down). Ended: written by a normal end, or an offer the user declined.
enum class RunState : uint8_t { Ended, Running };

// The copy's bytes: "VREC", a version, the run state and the byte-order mark flag, then the whole
// picture in the clipboard's packed format (PackClip), which keeps its size, its encoding and
// every cell exactly; the text of Save As would not give control codes back.
std::string RecoveryBytes(const TArtPicture& picture, RunState state);

struct RecoveredPicture {
  TArtPicture Picture;
  RunState State = RunState::Ended;
};

// The picture of RecoveryBytes; nothing unless the bytes are exactly such a copy.
std::optional<RecoveredPicture> ReadRecoveryBytes(std::string_view bytes);

// The copy in file, when that is a regular file of our own (never what a planted link points
// to) holding such bytes; nothing otherwise.
std::optional<RecoveredPicture> ReadRecoveryFile(const std::filesystem::path& file);

// The "Keep a recovery copy" setting.
enum class RecoveryUse : uint8_t { Keep, Off };

// The copy of the live picture. It listens to the picture from its making on: the start-up's
// picture counts as kept, what changes afterwards as not saved until a save of the whole picture
// or Start New drops the copy. Errors never leave it: a copy that cannot be written is noted once
// (TakeNote) and tried again at the next tick.
class RecoveryCopy : private ArtListener {
 public:
  // picture: the live picture, which outlives the copy.
  RecoveryCopy(const TArtPicture& picture, std::filesystem::path file, RecoveryUse use);
  ~RecoveryCopy() override;
  RecoveryCopy(const RecoveryCopy&) = delete;
  RecoveryCopy& operator=(const RecoveryCopy&) = delete;

  // Once, at start, with the start-up picture in place: reads what an earlier run left. Gives its
  // picture to offer when that run never reached its end and left another picture than the one
  // shown now. Of a copy that a normal end left it reads only the header.
  std::optional<TArtPicture> StartUp();
  // The offer was declined: the copy stays for "Restore last picture" and is offered no more.
  void KeepForLater(const TArtPicture& offered);

  // The file holds an earlier run's picture that this run has not replaced (of a normal end's
  // copy: its header and its size say so; its cells are checked when EarlierPicture reads them).
  bool HoldsEarlierPicture() const { return earlier_; }
  // That picture, read now; nothing when it is gone or no longer readable.
  std::optional<TArtPicture> EarlierPicture() const;

  // The interval passed: the picture is written when it changed since the copy was last written.
  void Tick();
  // The program ends normally: the copy is written as ended when this run has one to keep.
  void End();
  // The whole picture is in a file the user named, or given up for a new one: the copy goes.
  void Drop();
  // Off drops the copy at once and writes none; Keep writes again from the next tick.
  void SetUse(RecoveryUse use);

  // Whether the picture changed since the copy was last written (or dropped).
  bool Changed() const { return changed_; }
  // What to tell the user about a copy that could not be written, once until one is written
  // again.
  std::optional<std::string> TakeNote();

  const std::filesystem::path& File() const { return file_; }

 private:
  void CellChanged(CellPos) override { changed_ = true; }
  void EverythingChanged() override { changed_ = true; }
  // True when the picture is on the disk as the copy.
  bool Write(const TArtPicture& picture, RunState state);
  void Failed(const std::string& reason);

  const TArtPicture& picture_;
  std::filesystem::path file_;
  RecoveryUse use_;
  bool changed_ = false;
  bool written_ = false;  // this run wrote the file as running
  bool earlier_ = false;  // the file holds an earlier run's picture
  bool noted_ = false;    // the failures since the last written copy were told
  std::optional<std::string> note_;
};

}  // namespace vantile
