// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout, start-up, end, and the handlers that have no subsystem of their own.
#include "editor/ui/main_window.h"

#include <qdrawutil.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <utility>

#include "artfile/art_reader.h"
#include "editor/ui/canvas_widget.h"
#include "editor/ui/characters_window.h"
#include "editor/ui/color_picker.h"
#include "editor/ui/more_colors_popup.h"
#include "editor/ui/status_line.h"
#include "editor/ui/tools_window.h"
#include "editor/window_layout.h"
#include "model/art_changes.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_window_look.h"
#include "render/ui/qt_colors.h"
#include "render/ui/qt_text.h"
#include "settings/app_dir.h"
#include "settings/settings.h"

namespace vantile {
namespace {

constexpr const char* ProgramTitle = "Vantile 1.1";

// The title bar: a raised outer and a lowered inner bevel around the name, in the colours of an
// active title bar. After the name it shows the picture's encoding when that is not the 8-bit one.
class TitlePanel : public QLabel, private ArtListener {
 public:
  TitlePanel(const TArtPicture& picture, QWidget* parent) : QLabel(parent), picture_(picture) {
    ShowEncoding();
    AddArtListener(*this);
  }
  ~TitlePanel() override { RemoveArtListener(*this); }
  TitlePanel(const TitlePanel&) = delete;
  TitlePanel& operator=(const TitlePanel&) = delete;

 protected:
  void paintEvent(QPaintEvent* event) override {
    {
      QPainter painter(this);
      const QBrush fill = palette().brush(QPalette::Highlight);
      qDrawShadePanel(&painter, rect(), palette(), /*sunken=*/false, 1, &fill);
      qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), /*sunken=*/true, 1);
    }
    QLabel::paintEvent(event);
  }

 private:
  // Read when the event loop next turns, as the canvas reads the cells: a writer may set the
  // encoding right after it told of the whole picture.
  void EncodingChanged() override {
    if (queued_) return;
    queued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          queued_ = false;
          ShowEncoding();
        },
        Qt::QueuedConnection);
  }

  void ShowEncoding() {
    const QString name = QString::fromLatin1(ProgramTitle);
    setText(picture_.Encoding == TextEncoding::Utf8 ? name + " (UTF-8)" : name);
  }

  const TArtPicture& picture_;
  bool queued_ = false;
};

// The controls that take the focus, in the order of Tab, the file panel's among them.
constexpr const char* TabOrder[] = {"pbExit",    "pbGrava", "dg1",     "dfNome",   "lbDirs",
                                    "cmbDrives", "lbArqs",  "dfWidth", "pbConfig", "pbHideCaret",
                                    "pbNew",     "pbPlay",  "pbUndo",  "dfDelay"};

static_assert(ClientSize{}.Width == BaseClientWidth && ClientSize{}.Height == BaseClientHeight,
              "the window opens at its first size until the settings keep another");

QPushButton* Button(QWidget* parent, const char* name, const char* text) {
  auto* button = Named(new QPushButton(QString::fromLatin1(text), parent), name);
  button->setAutoDefault(false);
  return button;
}

RecoveryUse RecoveryUseOf(const TSettings& settings) {
  return settings.KeepRecovery ? RecoveryUse::Keep : RecoveryUse::Off;
}

}  // namespace

TfrmPrincipal::TfrmPrincipal(Prompter& prompter, GlyphFont font, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      prompter_(prompter),
      font_(std::move(font)) {
  setObjectName("frmPrincipal");
  setWindowTitle(ProgramTitle);
  setMinimumSize(BaseClientWidth, BaseClientHeight);
  resize(BaseClientWidth, BaseClientHeight);
  setFont(WindowFont());

  pnTitulo = Named(new TitlePanel(model_.Picture(), this), "pnTitulo");
  pnTitulo->setAlignment(Qt::AlignCenter);
  QFont title_font("Liberation Sans");
  title_font.setPixelSize(19);
  title_font.setItalic(true);
  // Set, or the title would take the window font's bold.
  title_font.setWeight(QFont::Normal);
  pnTitulo->setFont(title_font);
  QPalette title_palette = pnTitulo->palette();
  title_palette.setColor(QPalette::WindowText, Qt::white);
  pnTitulo->setPalette(title_palette);

  dg1.reset(Named(new CanvasWidget(model_, font_, this), "dg1"));
  pnStatus = Named(new StatusLine(this), "pnStatus");
  tools_ = std::make_unique<ToolsWindow>(model_, font_, this);
  connect(dg1.get(), &CanvasWidget::ToolsWindowAsked, tools_.get(), &ToolsWindow::Reopen);
  TakeFKeySets();
  model_.AddCharactersListener(*this);
  connect(dg1.get(), &CanvasWidget::CharactersWindowAsked, this, &TfrmPrincipal::OpenCharacters);
  connect(tools_.get(), &ToolsWindow::CharactersAsked, this, &TfrmPrincipal::OpenCharacters);

  pbHideCaret = Button(this, "pbHideCaret", "Hide Cursor");
  pbUndo = Button(this, "pbUndo", "Undo");
  pbNew = Button(this, "pbNew", "Start New");
  cg1 = Named(new ColorPicker(this), "cg1");
  // Under the picker, in the room its squares gave up.
  pbMoreColors = Button(this, "pbMoreColors", "");
  pbMoreColors->setText(QString::fromUtf8("More\u2026"));
  pbMoreColors->setToolTip("More colours");
  // Like the picker above it: a pointer's control, off the Tab order.
  pbMoreColors->setFocusPolicy(Qt::NoFocus);
  more_colors_ = new MoreColorsPopup(this);
  bgDelay = Named(new QLabel("Delay:", this), "bgDelay");
  dfDelay = Named(new QLineEdit(this), "dfDelay");
  pbPlay = Button(this, "pbPlay", "Play !");
  pbConfig = Button(this, "pbConfig", "Setup");
  pbExit = Button(this, "pbExit", "Exit");
  LayOutControls();

  connect(pbHideCaret, &QPushButton::clicked, this, [this] { model_.HideCursor(); });
  connect(pbUndo, &QPushButton::clicked, this, [this] { model_.pbUndoClick(); });
  connect(pbNew, &QPushButton::clicked, this, [this] { model_.pbNewClick(); });
  connect(pbExit, &QPushButton::clicked, this, &TfrmPrincipal::pbExitClick);
  connect(dfDelay, &QLineEdit::textChanged, this, &TfrmPrincipal::dfDelayChange);
  connect(pbConfig, &QPushButton::clicked, this, &TfrmPrincipal::pbConfigClick);
  connect(pbMoreColors, &QPushButton::clicked, this, [this] {
    ShowMoreColors(
        pbMoreColors->mapToGlobal(QPoint(pbMoreColors->width() - 1, pbMoreColors->height())));
  });
  connect(more_colors_, &MoreColorsPopup::Picked, this, [this](uint8_t index, ColorLayer layer) {
    if (layer == ColorLayer::Fore) {
      cg1->SetForegroundIndex(index);
    } else {
      cg1->SetBackgroundIndex(index);
    }
  });
  connect(cg1, &ColorPicker::PicksChanged, this, &TfrmPrincipal::ShowPicks);
  connect(dg1.get(), &CanvasWidget::MoreColorsAsked, this, &TfrmPrincipal::ShowMoreColors);
  ShowPicks();
  recovery_timer_ = new QTimer(this);
  recovery_timer_->setInterval(RecoveryInterval);
  connect(recovery_timer_, &QTimer::timeout, this, &TfrmPrincipal::RecoveryTick);
  AddSettingsListener(*this);
}

TfrmPrincipal::~TfrmPrincipal() {
  RemoveSettingsListener(*this);
  model_.RemoveCharactersListener(*this);
}

CharactersWindow& TfrmPrincipal::Characters() {
  if (!characters_) {
    characters_ = std::make_unique<CharactersWindow>(model_, font_, this);
    characters_->SetPalette(dg1->Palette());
  }
  return *characters_;
}

void TfrmPrincipal::OpenCharacters() { Characters().Reopen(); }

void TfrmPrincipal::CharactersChanged() {
  FKeySetTexts texts;
  for (size_t set = 0; set < texts.size(); ++set) texts[set] = CharacterSetText(model_.Sets()[set]);
  if (texts != Settings.FKeySets) ApplySetting(&TSettings::FKeySets, texts);
  const int current = model_.CurrentSet() + 1;
  if (current != Settings.CurrentFKeySet) ApplySetting(&TSettings::CurrentFKeySet, current);
}

void TfrmPrincipal::TakeFKeySets() {
  static_assert(FKeySetCount == CharacterSetCount && FKeySetSize == CharacterSetSize);
  CharacterSets sets{};
  for (size_t set = 0; set < sets.size(); ++set) {
    sets[set] = CharacterSetOf(Settings.FKeySets[set], CharacterSetOf(DefaultFKeySets()[set], {}));
  }
  model_.SetSets(sets, Settings.CurrentFKeySet - 1);
}

void TfrmPrincipal::SettingChanged(Setting setting) {
  if (setting == Setting::Grid) dg1->SetGrid(Settings.Grid);
  if (setting == Setting::KeepRecovery && recovery_) recovery_->SetUse(RecoveryUseOf(Settings));
  if (setting == Setting::Zoom) dg1->SetZoom(Settings.Zoom);
  if (setting == Setting::Palette) SetPalette(PaletteOf(Settings.Palette));
}

void TfrmPrincipal::SetPalette(const ColorPalette& palette) {
  dg1->SetPalette(palette);
  cg1->SetPalette(palette);
  more_colors_->SetPalette(palette);
  if (characters_) characters_->SetPalette(palette);
  ShowPicks();
}

void TfrmPrincipal::ShowMoreColors(QPoint top_right) {
  more_colors_->Popup(top_right, cg1->ForegroundIndex(), cg1->BackgroundIndex());
}

void TfrmPrincipal::ShowPicks() {
  QPixmap swatch(24, 12);
  QPainter painter(&swatch);
  painter.fillRect(0, 0, 12, 12, PaletteColor(cg1->Palette(), cg1->ForegroundIndex()));
  painter.fillRect(12, 0, 12, 12, PaletteColor(cg1->Palette(), cg1->BackgroundIndex()));
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, 23, 11);
  painter.end();
  pbMoreColors->setIcon(swatch);
  pbMoreColors->setIconSize(swatch.size());
}

uint8_t TfrmPrincipal::ForegroundIndex() const { return cg1->ForegroundIndex(); }
uint8_t TfrmPrincipal::BackgroundIndex() const { return cg1->BackgroundIndex(); }
void TfrmPrincipal::SetColors(uint8_t fore, uint8_t back) {
  cg1->SetForegroundIndex(fore);
  cg1->SetBackgroundIndex(back);
}
void TfrmPrincipal::SetUndoEnabled(bool enabled) { pbUndo->setEnabled(enabled); }
void TfrmPrincipal::ClearFileName() {
  if (clear_file_name_) clear_file_name_();
}

void TfrmPrincipal::FormCreate() {
  ClearArt();
  LoadSettings();
  RestoreSize();
  // The start-up picture has the size last set, as Start New's has.
  ResizeArt(Settings.PictureSize.Cols, Settings.PictureSize.Rows);
  model_.SetNewPictureSize(Settings.PictureSize);
  ApplyInitialDir();
  dfDelay->setText(BytesToText(Settings.Delay.Str()));
  dg1->SetGrid(Settings.Grid);
  dg1->SetZoom(Settings.Zoom);
  TakeFKeySets();
  model_.ScrollTo(0, 0);  // the zoom keeps the middle; the picture opens at its top-left corner
  SetPalette(PaletteOf(Settings.Palette));
  // The window opens whatever the intro picture holds.
  RunGuarded(prompter_, [] {
    if (std::filesystem::exists(IntroFileName())) {
      ReadArtFile(IntroFileName(), Sizing::ToText, {.Colors = Settings.AnsiColors, .Width = {}});
    }
  });
  model_.ForgetHistory();  // nothing to undo at start
  model_.HideCursor();
  recovery_.emplace(model_.Picture(), RecoveryFileName(), RecoveryUseOf(Settings));
  model_.UseRecoveryCopy(&*recovery_);
  recovery_offer_ = recovery_->StartUp();
  recovery_timer_->start();
}

void TfrmPrincipal::OfferRecovery() {
  if (!recovery_offer_ || !recovery_) return;
  const TArtPicture offered = *std::exchange(recovery_offer_, std::nullopt);
  const PromptAnswer answer = prompter_.Show("Restore the picture you left?", "Alert",
                                             PromptButtons::YesNo, PromptIcon::Warning);
  // A box that closed without an answer (the program was asked to end) leaves the copy to be
  // offered again at the next start.
  if (answer == PromptAnswer::Yes) {
    model_.ReplacePicture(offered);
  } else if (answer == PromptAnswer::No) {
    recovery_->KeepForLater(offered);
  }
}

void TfrmPrincipal::RecoveryTick() {
  if (!recovery_) return;
  recovery_->Tick();
  // Not in the middle of a stroke: the note waits for a later tick.
  if (model_.HoldsPointer()) return;
  if (const auto note = recovery_->TakeNote()) {
    prompter_.Show(*note, "Alert", PromptButtons::Ok, PromptIcon::Warning);
  }
}

void TfrmPrincipal::ApplyInitialDir() {
  // There are no drive letters here, so only an existing directory moves the file panel.
  const std::filesystem::path dir(Settings.InitialDir.Str());
  std::error_code error;
  if (!dir.empty() && std::filesystem::is_directory(dir, error)) {
    std::filesystem::current_path(dir, error);
  }
}

void TfrmPrincipal::RestoreSize() {
  const ClientSize size = Settings.WindowSize;
  resize(std::max(size.Width, BaseClientWidth), std::max(size.Height, BaseClientHeight));
  if (Settings.WindowMaximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmPrincipal::KeepSize() {
  TSettings kept = Settings;
  kept.WindowMaximized = isMaximized();
  // A maximised window keeps the size it goes back to; one never shown otherwise has none.
  const QSize normal = kept.WindowMaximized ? normalGeometry().size() : size();
  if (!normal.isEmpty()) kept.WindowSize = {normal.width(), normal.height()};
  ApplySettings(kept);
}

void TfrmPrincipal::FormDestroy() {
  // The picture first: it is worth more than the settings, whose errors end this handler.
  if (recovery_) {
    recovery_timer_->stop();
    recovery_->End();
    // No box at the end, which a signal may have asked for with nobody there to answer it.
    if (const auto note = recovery_->TakeNote()) std::cerr << "vantile: " << *note << '\n';
  }
  KeepSize();
  SaveSettings();
}

void TfrmPrincipal::LayOutControls() {
  for (const ControlPlace& control : WindowControls()) {
    auto* widget =
        findChild<QWidget*>(QString::fromLatin1(control.Name), Qt::FindDirectChildrenOnly);
    if (!widget) continue;
    const PixelRect place = PlaceIn(control, width(), height());
    widget->setGeometry(place.Left, place.Top, place.Width, place.Height);
  }
}

void TfrmPrincipal::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutControls();
}

void TfrmPrincipal::pbExitClick() {
  std::error_code ignored;
  std::filesystem::remove(PlayFileName(), ignored);
  QCoreApplication::exit(0);
}

void TfrmPrincipal::dfDelayChange(const QString& text) {
  ApplySetting(&TSettings::Delay, TextToBytes(text));
}

void TfrmPrincipal::pbConfigClick() {
  if (show_setup_) show_setup_();
}

void TfrmPrincipal::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_before_) return;
  shown_before_ = true;
  LayOutControls();  // the file panel's controls too, made after the window
  ApplyTabOrder();
  if (isMaximized()) return;
  // A size kept from a larger screen is cut to this one.
  if (const QScreen* screen = this->screen()) {
    const QSize room = screen->availableGeometry().size() - (frameGeometry().size() - size());
    if (width() > room.width() || height() > room.height()) resize(size().boundedTo(room));
  }
  CentreOnScreen(*this);
  tools_->ShowAtStart();
}

void TfrmPrincipal::ApplyTabOrder() {
  // By name: the file panel's controls are made after the window, by the panel.
  QWidget* previous = nullptr;
  for (const char* name : TabOrder) {
    auto* control = findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    if (!control) continue;
    if (previous) setTabOrder(previous, control);
    previous = control;
  }
  // The focus starts at the top of the left column.
  if (auto* drives = findChild<QWidget*>("cmbDrives", Qt::FindDirectChildrenOnly)) {
    drives->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace vantile
