// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/initial_dir.h"

#include <gtest/gtest.h>

namespace vantile {
namespace {

// Table-driven checks of two string functions: one shortens the separators at the end of a path,
// the other turns a typed directory into the stored setting.
TEST(InitialDir, CollapsesOnlyTheFinalRunOfSeparators) {
  const struct {
    const char* Text;
    const char* Collapsed;
  } cases[] = {
      {"", ""}, {"/", "/"}, {"//", "/"}, {"a///", "a/"}, {"a//b//", "a//b/"}, {"ab", "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(CollapseTrailingSeparators(c.Text), c.Collapsed) << c.Text;
}

// The last row fixes the order of steps. Its 42 characters are cut to 40 first, which leaves a
// double slash at the end, and only then collapsed to 39. Collapsing first would miss that pair.
TEST(InitialDir, TheFieldBecomesTheSettingWithOneFinalSeparator) {
  const std::string d39 = "/" + std::string(38, 'd');
  const std::string d40 = "/" + std::string(39, 'd');
  const struct {
    std::string Text;
    std::string Stored;
  } cases[] = {
      {"/home/art", "/home/art/"},
      {"/home/art/", "/home/art/"},
      {"/home/art///", "/home/art/"},
      {"/", "/"},
      {"pictures", "pictures/"},  // relative, as typed
      {d39, d39 + "/"},           // 39 characters: 40 with the separator
      {d40, d40},                 // 40: the separator falls off
      {d40 + "xyz", d40},         // longer: cut to 40
      {"/" + std::string(37, 'e') + "//" + "zz", "/" + std::string(37, 'e') + "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(InitialDirFromField(c.Text), c.Stored) << c.Text;
}

}  // namespace
}  // namespace vantile
