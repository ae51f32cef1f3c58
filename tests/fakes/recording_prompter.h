// SPDX-License-Identifier: GPL-3.0-or-later
// A prompter for tests: records every box it is asked to show and gives scripted answers.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/prompter.h"

namespace vantile {

class RecordingPrompter : public Prompter {
 public:
  struct Box {
    std::string Text;
    std::string Caption;
    PromptButtons Buttons;
    PromptIcon Icon;
  };

  PromptAnswer Show(const std::string& text, const std::string& caption, PromptButtons buttons,
                    PromptIcon icon) override {
    Boxes.push_back({text, caption, buttons, icon});
    if (Answers.empty()) return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::No;
    const PromptAnswer answer = Answers.front();
    Answers.pop_front();
    return answer;
  }

  std::vector<Box> Boxes;
  std::deque<PromptAnswer> Answers;  // for questions, in order; No when none is left
};

}  // namespace vantile
