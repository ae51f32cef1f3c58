# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DGRAPH=link_graph.cmake -DRULES=layers.cmake -P check_layers.cmake
# Fails, naming each fault, when a library links what the design does not allow, when a core
# library links Qt or compiles a file that includes a Qt header, or when a library is not in the
# table at all.
include(${RULES})
include(${GRAPH})

set(faults)
foreach(library IN LISTS LIBRARIES)
  if(NOT DEFINED VANTILE_LINKS_${library})
    list(APPEND faults "${library}: not in cmake/layers.cmake")
    continue()
  endif()
  list(FIND VANTILE_CORE_LIBRARIES ${library} core_index)
  foreach(link IN LISTS LINKS_${library})
    if(link MATCHES "^\\$<LINK_ONLY:(.*)>$")
      set(link ${CMAKE_MATCH_1})
    endif()
    list(FIND VANTILE_LINKS_${library} ${link} allowed)
    if(core_index GREATER_EQUAL 0 AND link MATCHES "^Qt")
      list(APPEND faults "${library}: a core library links ${link}")
    elseif(allowed LESS 0)
      list(APPEND faults "${library}: links ${link}, which the design does not allow")
    endif()
  endforeach()
  if(core_index GREATER_EQUAL 0)
    foreach(source IN LISTS SOURCES_${library})
      # A generated source's rule, which CMake lists beside it, is no file.
      if(source MATCHES "\\.rule$")
        continue()
      endif()
      if(NOT IS_ABSOLUTE ${source})
        set(source ${DIR_${library}}/${source})
      endif()
      file(STRINGS ${source} qt_includes REGEX "^#include <(Q[A-Za-z]|qt)")
      if(qt_includes)
        list(JOIN qt_includes ", " qt_includes)
        list(APPEND faults "${library}: ${source} includes Qt: ${qt_includes}")
      endif()
    endforeach()
  endif()
endforeach()

# Indented, each fault stays on one line: CMake wraps the paragraphs of an error message, which
# would split a fault naming a long path over lines, but prints indented text as it is.
if(faults)
  list(JOIN faults "\n  " lines)
  message(FATAL_ERROR "The libraries break the design's layers:\n  ${lines}")
endif()
list(LENGTH LIBRARIES count)
message(STATUS "${count} libraries follow the design's layers")
