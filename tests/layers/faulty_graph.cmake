# SPDX-License-Identifier: GPL-3.0-or-later
# A graph with one fault of each kind, for the check's own test.
set(LIBRARIES "vantile_model;vantile_artfile;vantile_new")
set(LINKS_vantile_model "vantile_platform;Qt6::Core;vantile_editor")
set(SOURCES_vantile_model "")
set(LINKS_vantile_artfile "vantile_model;$<LINK_ONLY:vantile_platform>")
set(SOURCES_vantile_artfile "qt_in_core.cpp")
set(DIR_vantile_artfile "${CMAKE_CURRENT_LIST_DIR}")
set(LINKS_vantile_new "")
