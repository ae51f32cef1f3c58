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

  // A question with buttons of its own goes to Questions, apart from the boxes; its answer comes
  // from Choices.
  size_t Choose(const std::string& text, const std::string& caption,
                const std::vector<std::string>& answers, PromptIcon icon) override {
    Questions.push_back({text, caption, answers, icon});
    const size_t last = answers.empty() ? 0 : answers.size() - 1;
    if (Choices.empty()) return last;
    const size_t choice = Choices.front();
    Choices.pop_front();
    return choice < answers.size() ? choice : last;
  }

  struct Question {
    std::string Text;
    std::string Caption;
    std::vector<std::string> Answers;
    PromptIcon Icon;
  };

  std::vector<Box> Boxes;
  std::deque<PromptAnswer> Answers;  // for questions, in order; No when none is left
  std::vector<Question> Questions;
  std::deque<size_t> Choices;  // for Choose, in order; the last answer when none is left
};

}  // namespace vantile
