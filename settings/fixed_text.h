// SPDX-License-Identifier: GPL-3.0-or-later
// A text field of fixed capacity that keeps only the first N bytes of every value stored into it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantile {

template <std::size_t N>
class FixedText {
 public:
  static constexpr std::size_t Capacity = N;

  FixedText() = default;
  explicit FixedText(std::string_view text) : text_(text.substr(0, N)) {}

  FixedText& operator=(std::string_view text) {
    text_.assign(text.substr(0, N));
    return *this;
  }

  const std::string& Str() const { return text_; }
  operator std::string_view() const { return text_; }
  bool empty() const { return text_.empty(); }
  std::size_t size() const { return text_.size(); }

  friend bool operator==(const FixedText& a, const FixedText& b) = default;
  friend bool operator==(const FixedText& a, std::string_view b) { return a.text_ == b; }

 private:
  std::string text_;
};

}  // namespace vantile
