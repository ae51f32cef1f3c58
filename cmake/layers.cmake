# SPDX-License-Identifier: GPL-3.0-or-later
# The design's dependency arrows: which libraries each of our libraries may link. Core libraries
# are standard C++ and may link no Qt; the widget libraries (…_ui) and play's client links that
# only the Qt program uses (D-Bus, processes) may. tests/layers checks the build against this table.
set(VANTILE_CORE_LIBRARIES
  vantile_platform vantile_model vantile_render vantile_settings vantile_selection
  vantile_artfile vantile_editor vantile_play vantile_commands)

set(VANTILE_LINKS_vantile_platform "")
set(VANTILE_LINKS_vantile_model vantile_platform)
set(VANTILE_LINKS_vantile_render vantile_model ZLIB::ZLIB)
set(VANTILE_LINKS_vantile_settings vantile_model vantile_platform)
set(VANTILE_LINKS_vantile_selection vantile_model vantile_settings vantile_platform)
# The writers' table draws its PNG format with render.
set(VANTILE_LINKS_vantile_artfile vantile_model vantile_render vantile_platform)
set(VANTILE_LINKS_vantile_editor vantile_model vantile_platform)
# The client links know nothing of pictures or settings: they carry a command to a client.
set(VANTILE_LINKS_vantile_play vantile_model vantile_platform)
set(VANTILE_LINKS_vantile_commands
  vantile_artfile vantile_editor vantile_selection vantile_settings vantile_render vantile_model
  vantile_platform)

set(VANTILE_LINKS_vantile_platform_ui vantile_platform Qt6::Widgets)
set(VANTILE_LINKS_vantile_render_ui vantile_render Qt6::Widgets)
set(VANTILE_LINKS_vantile_editor_ui
  vantile_editor vantile_artfile vantile_settings vantile_selection vantile_render vantile_render_ui
  vantile_platform_ui)
set(VANTILE_LINKS_vantile_selection_ui vantile_selection vantile_render_ui vantile_platform_ui)
set(VANTILE_LINKS_vantile_settings_ui vantile_settings vantile_render_ui vantile_platform_ui)
set(VANTILE_LINKS_vantile_commands_ui vantile_commands vantile_platform_ui)
set(VANTILE_LINKS_vantile_play_dbus vantile_play Qt6::DBus)
set(VANTILE_LINKS_vantile_wine_dde vantile_play Qt6::Core)
set(VANTILE_LINKS_vantile_dde user32)

# The whole program as the vantile executable and the start-up benchmark build it.
set(VANTILE_LINKS_vantile_app
  vantile_editor_ui vantile_commands_ui vantile_selection_ui vantile_settings_ui
  vantile_play vantile_play_dbus vantile_wine_dde vantile_dde)
