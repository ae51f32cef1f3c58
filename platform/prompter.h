// SPDX-License-Identifier: GPL-3.0-or-later
// Modal message boxes and questions, behind an interface so that core code runs without a window
// and tests script the answers.
#pragma once

#include <string>

namespace vantile {

enum class PromptButtons { Ok, YesNo };
enum class PromptIcon { None, Warning, Stop };
enum class PromptAnswer { Ok, Yes, No };

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual PromptAnswer Show(const std::string& text, const std::string& caption,
                            PromptButtons buttons, PromptIcon icon) = 0;
};

// An expected failure: caption "Error", one OK button, no icon.
inline void ShowError(Prompter& prompter, const std::string& text) {
  prompter.Show(text, "Error", PromptButtons::Ok, PromptIcon::None);
}

}  // namespace vantile
