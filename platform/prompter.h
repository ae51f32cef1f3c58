// SPDX-License-Identifier: GPL-3.0-or-later
// Modal message boxes and questions, behind an interface so that core code runs without a window
// and tests script the answers.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vantile {

enum class PromptButtons { Ok, YesNo };
enum class PromptIcon { None, Warning, Stop };
enum class PromptAnswer { Ok, Yes, No };

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual PromptAnswer Show(const std::string& text, const std::string& caption,
                            PromptButtons buttons, PromptIcon icon) = 0;
  // A question with buttons of its own, answers[0] the default and the last one the answer that
  // does nothing (Cancel, which Escape gives); the index of the button pressed. A prompter that
  // cannot ask (a program without a window) tells the text and gives that last answer.
  virtual size_t Choose(const std::string& text, const std::string& caption,
                        const std::vector<std::string>& answers, PromptIcon icon) {
    Show(text, caption, PromptButtons::Ok, icon);
    return answers.empty() ? 0 : answers.size() - 1;
  }
};

// An expected failure: caption "Error", one OK button, no icon.
inline void ShowError(Prompter& prompter, const std::string& text) {
  prompter.Show(text, "Error", PromptButtons::Ok, PromptIcon::None);
}

}  // namespace vantile
