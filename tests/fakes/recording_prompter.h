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
    std::string text;
    std::string caption;
    PromptButtons buttons;
    PromptIcon icon;
  };

  PromptAnswer Show(const std::string& text, const std::string& caption, PromptButtons buttons,
                    PromptIcon icon) override {
    boxes.push_back({text, caption, buttons, icon});
    if (answers.empty()) return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::No;
    const PromptAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::vector<Box> boxes;
  std::deque<PromptAnswer> answers;  // for questions, in order; No when none is left
};

}  // namespace vantile
