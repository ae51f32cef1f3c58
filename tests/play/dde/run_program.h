// Runs a program to its end, for the tests that compare what Linux and Windows programs do.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "play/dde/child_process.h"

namespace vantile::dde_test {

struct ProgramResult {
  std::optional<int> status;  // nullopt when it could not start or ran past the limit
  std::string out;
};

inline ProgramResult RunProgram(const std::vector<std::string>& argv,
                                std::chrono::seconds limit = std::chrono::seconds(30)) {
  std::optional<ChildProcess> run = ChildProcess::Start(argv);
  if (!run) return {};
  const auto deadline = ChildProcess::Clock::now() + limit;
  ProgramResult result;
  result.out = run->ReadAll(deadline);
  result.status = run->Wait(deadline);
  return result;
}

}  // namespace vantile::dde_test
