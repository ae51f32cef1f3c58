// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes for the art reader, handed out one at a time or a block at a time: from memory or from a
// file. A source can go back to a byte it handed out, so that a reader may read part of it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <span>
#include <string_view>

namespace vantile {

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // The next byte into byte; false at the end.
  bool Next(uint8_t& byte) {
    if (pos_ == end_ && !Refill()) return false;
    byte = *pos_++;
    return true;
  }
  // True when Next would give a byte.
  bool HasMore() { return pos_ != end_ || Refill(); }

  // The bytes of the block under way that Next has not given yet, refilled when none are left:
  // empty only at the end. Take(count) hands the first count of them out.
  std::span<const uint8_t> Ahead() {
    if (pos_ == end_ && !Refill()) return {};
    return {pos_, static_cast<size_t>(end_ - pos_)};
  }
  void Take(size_t count) { pos_ += count; }

  // How many bytes the source holds in all, as far as it can tell before they are read (a file's
  // size, which may change while it is read); 0 when it cannot.
  virtual uint64_t Length() const { return 0; }

  // How many bytes were handed out.
  uint64_t Position() const { return block_start_ + static_cast<uint64_t>(pos_ - block_); }
  // Goes back to position, one that Position gave, so that the bytes from there on are handed
  // out again. Throws as the source's reads do.
  void GoBackTo(uint64_t position) {
    GoBack(position);
    block_start_ = position;
    block_ = pos_ = end_ = nullptr;
  }

  // Passes over the bytes before the next one that is first or second, which Next then gives,
  // a block at a time; false when the source ends first.
  bool SkipUntil(uint8_t first, uint8_t second) {
    for (;;) {
      if (pos_ == end_ && !Refill()) return false;
      const size_t left = static_cast<size_t>(end_ - pos_);
      const auto* found = static_cast<const uint8_t*>(std::memchr(pos_, first, left));
      const size_t before = found ? static_cast<size_t>(found - pos_) : left;
      if (const void* other = std::memchr(pos_, second, before))
        found = static_cast<const uint8_t*>(other);
      if (found) {
        pos_ = found;
        return true;
      }
      pos_ = end_;
    }
  }

 protected:
  // Hands the next block over through SetBlock; false at the end. It is called once every byte
  // of the block before was handed out.
  virtual bool Refill() = 0;
  // The next Refill hands out the bytes from position on.
  virtual void GoBack(uint64_t position) = 0;
  void SetBlock(const uint8_t* begin, const uint8_t* end) {
    block_start_ += static_cast<uint64_t>(end_ - block_);
    block_ = pos_ = begin;
    end_ = end;
  }

 private:
  const uint8_t* block_ = nullptr;
  const uint8_t* pos_ = nullptr;
  const uint8_t* end_ = nullptr;
  // The position of the block's first byte.
  uint64_t block_start_ = 0;
};

// Bytes that are already in memory; they must outlive the source. A block size smaller than the
// whole hands them out the way a file arrives, in pieces.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes,
                        size_t block_size = std::numeric_limits<size_t>::max());

  uint64_t Length() const override;

 protected:
  bool Refill() override;
  void GoBack(uint64_t position) override;

 private:
  const uint8_t* begin_;
  const uint8_t* delivered_;
  const uint8_t* end_;
  size_t block_size_;
};

// A file read in blocks, so that a file of any size takes the same memory.
class FileSource final : public ByteSource {
 public:
  // Throws AppError naming the file when it cannot be opened; a folder, a FIFO or a device counts
  // as such a file, and is refused without waiting for a writer.
  explicit FileSource(const std::filesystem::path& file);
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  ~FileSource() override;

  uint64_t Length() const override { return length_; }

 protected:
  // Both throw AppError naming the file on a read error.
  bool Refill() override;
  void GoBack(uint64_t position) override;

 private:
  std::filesystem::path file_;
  int fd_ = -1;
  bool at_end_ = false;
  uint64_t length_ = 0;
  std::unique_ptr<uint8_t[]> buffer_;
};

}  // namespace vantile
