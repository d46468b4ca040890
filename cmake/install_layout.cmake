# Where an installation puts each part, and the rule that installs a program there.
include(GNUInstallDirs)

# Programs, their private shared libraries and the editor's help file share one private
# folder (not the multiarch library folder: these are programs, found through bin/ links).
set(K7_PROGRAM_DIR lib/k7duo)
# The printers' driver folder: "driver" beside the programs, where their hosts look for it.
set(K7_DRIVER_INSTALL_DIR ${K7_PROGRAM_DIR}/driver/3)
# Where the scheduler runs filters; absolute, as CUPS reports it.
execute_process(COMMAND cups-config --serverbin OUTPUT_VARIABLE K7_CUPS_SERVERBIN OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)
if(NOT K7_CUPS_SERVERBIN)
  set(K7_CUPS_SERVERBIN /usr/lib/cups)
endif()

# Installs a program into the program folder. Its run path is relative to itself, so that
# an installation under any prefix, or a package unpacked anywhere, finds the private
# libraries beside it.
function(k7_install_program target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} RUNTIME DESTINATION ${K7_PROGRAM_DIR})
endfunction()

# Makes the program folder's NAME a command: a relative link bin/NAME.
function(k7_install_command name)
  install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK ../${K7_PROGRAM_DIR}/${name}
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${name}\" SYMBOLIC)")
endfunction()
