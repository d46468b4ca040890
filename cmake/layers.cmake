# The layer rules. Each folder names the folders whose headers it may include (its own and
# the layers below it) and whether it may include Qt or CUPS headers. The most specific
# folder that holds a file decides, for the including file and for the included header alike
# (a folder listed first is the more specific). Read by check_layer_links() at configure time
# and by check_includes.cmake in the test suite.
set(K7_LAYER_FOLDERS
  platform
  editor/core editor/preview editor/ui editor/app editor/cli
  driver/ddi/engine driver/ddi/host driver/ddi driver/common driver/render driver/ui/qt driver/ui driver/cups
  driver/prefs driver/app
  tools/k7driver setup)
set(K7_LAYER_platform platform)
set(K7_LAYER_editor/core editor/core platform)
set(K7_LAYER_editor/preview editor/preview editor/core platform)
set(K7_LAYER_editor/ui editor/ui editor/preview editor/core platform)
set(K7_LAYER_editor/app editor/app editor/ui editor/preview editor/core platform)
set(K7_LAYER_editor/cli editor/cli editor/preview editor/core driver/common platform)
# driver/ddi holds the records that drivers, the engine and its host exchange; the engine
# (ddi/engine) serves drivers, the host (ddi/host) runs a driver's life cycle on the engine.
# Drivers (render, ui) stand beside the host, never on it.
set(K7_LAYER_driver/ddi driver/ddi platform)
set(K7_LAYER_driver/ddi/engine driver/ddi/engine driver/ddi platform)
set(K7_LAYER_driver/ddi/host driver/ddi/host driver/ddi/engine driver/ddi platform)
set(K7_LAYER_driver/common driver/common driver/ddi/engine driver/ddi platform)
set(K7_LAYER_driver/render driver/render driver/common driver/ddi/engine driver/ddi platform)
set(K7_LAYER_driver/ui/qt driver/ui/qt driver/ui driver/common driver/ddi/engine driver/ddi platform)
set(K7_LAYER_driver/ui driver/ui driver/common driver/ddi/engine driver/ddi platform)
set(K7_LAYER_driver/cups driver/cups driver/common driver/ddi/host driver/ddi/engine driver/ddi platform)
set(K7_LAYER_driver/prefs driver/prefs driver/cups driver/ui/qt driver/ui driver/common driver/ddi/engine driver/ddi
    platform)
set(K7_LAYER_driver/app driver/app driver/cups driver/common driver/ddi/host driver/ddi/engine driver/ddi platform)
set(K7_LAYER_tools/k7driver tools/k7driver driver/cups driver/render driver/ui/qt driver/ui driver/common
    driver/ddi/host driver/ddi/engine driver/ddi platform)
set(K7_LAYER_setup setup platform)
# Folders whose files include no Qt and no CUPS header; the platform's CUPS backend is the
# one part of a core folder that speaks to libcups.
set(K7_TOOLKIT_FREE_FOLDERS platform editor/core driver/ddi driver/common driver/render driver/ui)
set(K7_TOOLKIT_FREE_EXCEPTIONS platform/spooler_cups.cpp platform/cups_connection.h platform/cups_connection.cpp)

# Core targets: linking Qt or CUPS, directly or through another target, is a configure error.
set(K7_CORE_TARGETS k7_platform k7_editor_core k7_engine k7_ddi k7_driver_common k7_render)

# Fails the configure step when a core target reaches Qt or CUPS through its link libraries.
function(check_layer_links)
  foreach(core IN LISTS K7_CORE_TARGETS)
    set(pending ${core})
    set(seen "")
    while(pending)
      list(POP_FRONT pending target)
      if(target IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${target})
      if(target MATCHES "^(Qt[0-9]*::|Cups::)|^k7_platform_cups$")
        message(FATAL_ERROR "The core target ${core} links ${target}; cores use neither Qt nor CUPS")
      endif()
      if(NOT TARGET ${target})
        continue()
      endif()
      get_target_property(imported ${target} IMPORTED)
      if(imported)
        continue()
      endif()
      foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(links ${target} ${property})
        if(links)
          foreach(link IN LISTS links)
            # $<LINK_LIBRARY:WHOLE_ARCHIVE,name> and the like name their target last.
            string(REGEX REPLACE "^\\$<[A-Z_]+:([A-Z_]+,)?([^>]+)>$" "\\2" link "${link}")
            list(APPEND pending ${link})
          endforeach()
        endif()
      endforeach()
    endwhile()
  endforeach()
endfunction()
