// SPDX-License-Identifier: GPL-3.0-or-later
// The prompter as real modal message boxes.
#pragma once

#include "platform/prompter.h"

class QWidget;

namespace vantile {

class QtPrompter : public Prompter {
 public:
  PromptAnswer Show(const std::string& text, const std::string& caption, PromptButtons buttons,
                    PromptIcon icon) override;
  size_t Choose(const std::string& text, const std::string& caption,
                const std::vector<std::string>& answers, PromptIcon icon) override;
};

}  // namespace vantile
