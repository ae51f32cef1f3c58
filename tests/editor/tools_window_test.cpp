// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/tools_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QKeySequence>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <set>
#include <string>

#include "app/program.h"
#include "editor/ui/canvas_widget.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "tests/fakes/fake_editor_window.h"
#include "tests/fakes/fake_tool.h"
#include "tests/fakes/qstring_printer.h"
#include "tests/fakes/recording_prompter.h"
#include "tests/fakes/scratch_dir.h"
#include "tests/fakes/test_glyphs.h"

namespace vantile {
namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The window over a canvas, as the main window puts them together, without the rest of the
// program.
class ToolsWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearArt();
    model.ForgetHistory();
    canvas.resize(381, 383);
    canvas.show();
  }

  // Which buttons are pressed, by their names.
  std::set<std::string> Pressed() const {
    std::set<std::string> pressed;
    for (const QToolButton* button : tools.findChildren<QToolButton*>()) {
      if (button->isChecked()) pressed.insert(button->objectName().toStdString());
    }
    return pressed;
  }

  FakeEditorWindow window;
  CanvasModel model{window};
  CanvasWidget canvas{model, TestGlyphs()};
  ToolsWindow tools{model, TestGlyphs(), &canvas};
};

// Each tool and each option of the tables has its button, with an icon of its own and a tooltip
// naming it and its key; the tools are one exclusive group, the options each their own toggle.
TEST_F(ToolsWindowTest, EveryToolAndOptionOfTheTablesHasItsButton) {
  EXPECT_EQ(tools.windowTitle(), "Tools");
  EXPECT_TRUE(tools.windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(tools.parentWidget(), &canvas);  // stays above the window it belongs to
  std::vector<QImage> icons;
  size_t buttons = 0;
  const auto check = [&](QToolButton* button, std::string_view name) {
    ASSERT_NE(button, nullptr) << name;
    ++buttons;
    EXPECT_EQ(button->objectName(), Text(name));
    EXPECT_TRUE(button->isCheckable()) << name;
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << name;  // the canvas keeps the keys
    const QImage icon = button->icon().pixmap(24, 24).toImage();
    EXPECT_FALSE(icon.isNull()) << name;
    for (const QImage& other : icons) EXPECT_NE(icon, other) << name;
    icons.push_back(icon);
  };
  for (const ToolEntry& entry : ToolTable()) {
    QToolButton* button = tools.ToolButton(entry.Id);
    check(button, entry.Name);
    if (!button) continue;
    EXPECT_EQ(button->toolTip(), Text(entry.Name) + " (" + ToolKeyText(entry.Key) + ")");
    EXPECT_EQ(button->group(), tools.ToolButton(FirstToolId)->group());
    EXPECT_TRUE(button->group()->exclusive());
  }
  for (const OptionEntry& entry : OptionTable()) {
    QToolButton* button = tools.OptionButton(entry.Option);
    check(button, entry.Name);
    if (!button) continue;
    EXPECT_EQ(button->group(), nullptr);
  }
  // And one that opens the Characters window, which stays up.
  ASSERT_NE(tools.CharactersButton(), nullptr);
  EXPECT_FALSE(tools.CharactersButton()->isCheckable());
  EXPECT_EQ(tools.CharactersButton()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(tools.CharactersButton()->toolTip(), "Characters (Alt+C)");
  EXPECT_EQ(tools.findChildren<QToolButton*>().size(),
            static_cast<qsizetype>(ToolTable().size() + OptionTable().size() + 1));
  EXPECT_EQ(buttons, ToolTable().size() + OptionTable().size());

  // The tooltips as a person reads them.
  const struct {
    std::variant<std::string_view, ToolOption> Button;
    const char* Tooltip;
  } tooltips[] = {
      {"brush", "Brush (Alt+B)"},
      {"line", "Line (Alt+L)"},
      {"filled_rectangle", "Filled rectangle (Alt+Shift+R)"},
      {"filled_ellipse", "Filled ellipse (Alt+Shift+E)"},
      {"shading", "Shading brush (Alt+S)"},
      {ToolOption::PaintFore, "Paint foreground"},
      {ToolOption::PaintCharacter, "Paint character"},
      {ToolOption::HalfBlock, "Half-block mode (Alt+H)"},
      {ToolOption::MirrorColumns, "Mirror left-right (Alt+X)"},
      {ToolOption::MirrorRows, "Mirror top-bottom (Alt+Y)"},
  };
  for (const auto& c : tooltips) {
    QToolButton* button = std::holds_alternative<std::string_view>(c.Button)
                              ? tools.ToolButton(std::get<std::string_view>(c.Button))
                              : tools.OptionButton(std::get<ToolOption>(c.Button));
    ASSERT_NE(button, nullptr) << c.Tooltip;
    EXPECT_EQ(button->toolTip(), c.Tooltip);
  }

  // At first: the brush, painting both colours and keeping the characters.
  EXPECT_EQ(Pressed(), (std::set<std::string>{"Brush", "Paint foreground", "Paint background"}));
}

// A click on a tool's button chooses it in the canvas and presses it alone; a click on an
// option's button turns the option over and leaves the other options and the tool as they are.
TEST_F(ToolsWindowTest, ClickingChoosesTheToolOrTurnsTheOptionOver) {
  for (const ToolEntry& entry : ToolTable()) {
    QToolButton* button = tools.ToolButton(entry.Id);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(model.ToolId(), entry.Id);
    EXPECT_EQ(Pressed(), (std::set<std::string>{std::string(entry.Name), "Paint foreground",
                                                "Paint background"}));
  }
  QTest::mouseClick(tools.ToolButton("line"), Qt::LeftButton);
  for (const OptionEntry& entry : OptionTable()) {
    const ToolOptions before = model.Options();
    QTest::mouseClick(tools.OptionButton(entry.Option), Qt::LeftButton);
    ToolOptions turned = before;
    turned.*OptionField(entry.Option) = !(before.*OptionField(entry.Option));
    EXPECT_EQ(model.Options(), turned) << entry.Name;
    EXPECT_EQ(tools.OptionButton(entry.Option)->isChecked(), turned.*OptionField(entry.Option))
        << entry.Name;
    EXPECT_EQ(model.ToolId(), "line");
  }
  // Every option turned once: the toggles that were on are off, the others on.
  EXPECT_EQ(Pressed(), (std::set<std::string>{"Line", "Paint character", "Half-block mode",
                                              "Mirror left-right", "Mirror top-bottom"}));
  QTest::mouseClick(tools.OptionButton(ToolOption::HalfBlock), Qt::LeftButton);
  EXPECT_FALSE(model.Options().HalfBlock);
  // A second click on the pressed tool keeps it.
  QTest::mouseClick(tools.ToolButton("line"), Qt::LeftButton);
  EXPECT_EQ(model.ToolId(), "line");
  EXPECT_TRUE(tools.ToolButton("line")->isChecked());
}

// The keys on the canvas choose as the buttons do, and the buttons show what they chose.
TEST_F(ToolsWindowTest, AKeyOnTheCanvasPressesItsButton) {
  const struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    std::set<std::string> Pressed;
  } keys[] = {
      {Qt::Key_L, Qt::AltModifier, {"Line", "Paint foreground", "Paint background"}},
      {Qt::Key_R,
       Qt::AltModifier | Qt::ShiftModifier,
       {"Filled rectangle", "Paint foreground", "Paint background"}},
      {Qt::Key_X,
       Qt::AltModifier,
       {"Filled rectangle", "Paint foreground", "Paint background", "Mirror left-right"}},
      {Qt::Key_H,
       Qt::AltModifier,
       {"Filled rectangle", "Paint foreground", "Paint background", "Mirror left-right",
        "Half-block mode"}},
      {Qt::Key_E,
       Qt::AltModifier,
       {"Ellipse", "Paint foreground", "Paint background", "Mirror left-right", "Half-block mode"}},
      {Qt::Key_X,
       Qt::AltModifier,
       {"Ellipse", "Paint foreground", "Paint background", "Half-block mode"}},
      {Qt::Key_F,
       Qt::AltModifier,
       {"Fill", "Paint foreground", "Paint background", "Half-block mode"}},
      {Qt::Key_B,
       Qt::AltModifier,
       {"Brush", "Paint foreground", "Paint background", "Half-block mode"}},
  };
  for (const auto& c : keys) {
    QTest::keyClick(&canvas, c.Key, c.Modifiers);
    EXPECT_EQ(Pressed(), c.Pressed) << QKeySequence(c.Key | c.Modifiers).toString().toStdString();
  }
  // A tool that no table lists leaves no tool's button pressed, and a key presses one again.
  std::vector<std::string> heard;
  model.SetTool(std::make_unique<FakeTool>(heard));
  EXPECT_EQ(Pressed(),
            (std::set<std::string>{"Paint foreground", "Paint background", "Half-block mode"}));
  QTest::keyClick(&canvas, Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(Pressed(), (std::set<std::string>{"Shading brush", "Paint foreground",
                                              "Paint background", "Half-block mode"}));
}

TEST(ToolsWindowPlace, BesideTheMainWindowsLeftEdgeOnTheScreen) {
  const QSize tools(74, 250);
  const struct {
    QRect Main;
    QRect Screen;
    QPoint Expected;
  } cases[] = {
      // Room to the left: outside the main window, a gap between them, level with its top.
      {{300, 200, 622, 464}, {0, 0, 1280, 1024}, {218, 200}},
      // No room: at the screen's left edge, over the main window.
      {{40, 200, 622, 464}, {0, 0, 1280, 1024}, {0, 200}},
      // A main window above the screen's top, or too low for the Tools window to fit.
      {{300, -30, 622, 464}, {0, 0, 1280, 1024}, {218, 0}},
      {{300, 900, 622, 464}, {0, 0, 1280, 1024}, {218, 774}},
      // A second screen to the left of the first, below a panel.
      {{-1500, 100, 622, 464}, {-1920, 30, 1920, 1050}, {-1582, 100}},
      {{-1900, 10, 622, 464}, {-1920, 30, 1920, 1050}, {-1920, 30}},
      // A screen smaller than the Tools window: its top-left corner.
      {{10, 10, 622, 464}, {0, 0, 60, 200}, {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToolsWindowPlace(c.Main, tools, c.Screen), c.Expected)
        << c.Main.x() << "," << c.Main.y();
  }
}

// The program puts the Tools window beside its main window at start; closing it hides it, the
// canvas menu's Tools shows it again, and the settings file keeps which it was for the next
// start.
class ToolsWindowProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    dir.MakeCurrent();
    Settings = {};
  }
  void TearDown() override { program.reset(); }
  ToolsWindow& Start() {
    program = std::make_unique<VantileProgram>(prompter, TestGlyphs());
    program->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&program->Window()));
    return program->Window().Tools();
  }
  void End() {
    program->End();
    program.reset();
  }
  // The settings file's ShowTools, "" when it has none.
  std::string Entry() const {
    const IniText ini = IniFile(dir / "VANTILE1.INI").Read();
    return std::string(ini.Find(SettingsSection, "ShowTools").value_or(""));
  }

  ScratchDir dir;
  RecordingPrompter prompter;
  std::unique_ptr<VantileProgram> program;
};

TEST_F(ToolsWindowProgramTest, ClosingHidesItTheMenuShowsItAgainAndTheSettingsKeepIt) {
  ToolsWindow& tools = Start();
  TfrmPrincipal& main = program->Window();
  ASSERT_TRUE(tools.isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&tools));
  const QRect screen = main.screen()->availableGeometry();
  EXPECT_EQ(tools.frameGeometry().topLeft(),
            ToolsWindowPlace(main.frameGeometry(), tools.frameGeometry().size(), screen));
  if (main.frameGeometry().left() - screen.left() > tools.frameGeometry().width()) {
    EXPECT_LT(tools.frameGeometry().right(), main.frameGeometry().left());
  }
  EXPECT_EQ(tools.frameGeometry().top(), main.frameGeometry().top());

  // The canvas's keys reach the window that the program shows.
  QTest::keyClick(&main.CanvasView(), Qt::Key_E, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_TRUE(tools.ToolButton("filled_ellipse")->isChecked());

  EXPECT_TRUE(tools.close());
  EXPECT_FALSE(tools.isVisible());
  EXPECT_TRUE(main.isVisible());
  EXPECT_FALSE(Settings.ShowTools);
  End();
  EXPECT_EQ(Entry(), "0");

  // Closed at the end of the last run: not shown until the menu asks for it.
  {
    ToolsWindow& again = Start();
    EXPECT_FALSE(again.isVisible());
    QAction* show = program->Window().CanvasView().Action(EditCommand::Tools);
    EXPECT_EQ(show->text(), "Tools");
    show->trigger();
    EXPECT_TRUE(again.isVisible());
    EXPECT_TRUE(Settings.ShowTools);
    // Where it would have been at start.
    const QRect main_frame = program->Window().frameGeometry();
    EXPECT_EQ(again.frameGeometry().topLeft(),
              ToolsWindowPlace(main_frame, again.frameGeometry().size(),
                               program->Window().screen()->availableGeometry()));
    End();
  }
  EXPECT_EQ(Entry(), "1");

  // The main window's end, closing it included, leaves the Tools window's setting as it was.
  {
    ToolsWindow& third = Start();
    EXPECT_TRUE(third.isVisible());
    program->Window().close();
    EXPECT_TRUE(Settings.ShowTools);
    End();
  }
  EXPECT_EQ(Entry(), "1");
}

}  // namespace
}  // namespace vantile
