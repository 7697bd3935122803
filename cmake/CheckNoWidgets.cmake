# Run by the test Layers.UnitTestsLinkNoQtWidgets:
#   cmake -DPROGRAMS=<program>|<program>… [-DNINJA_FILE=<build.ninja>] -P CheckNoWidgets.cmake
# Fails when one of the programs loads or is linked against libQt6Widgets or
# libQt6OpenGLWidgets, and names each such program with the library.
set(_widgets "libQt6(OpenGL)?Widgets")

if(NOT PROGRAMS)
  message(FATAL_ERROR "No test programs given")
endif()
string(REPLACE "|" ";" _programs "${PROGRAMS}")

set(_ninja_text "")
if(NINJA_FILE AND EXISTS "${NINJA_FILE}")
  file(READ "${NINJA_FILE}" _ninja_text)
endif()

set(_faults "")
foreach(_program ${_programs})
  get_filename_component(_name "${_program}" NAME)
  if(NOT EXISTS "${_program}")
    list(APPEND _faults "${_name}: not built")
    continue()
  endif()
  execute_process(COMMAND ldd "${_program}" OUTPUT_VARIABLE _ldd RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    list(APPEND _faults "${_name}: ldd failed: ${_err}")
    continue()
  endif()
  string(REGEX MATCHALL "${_widgets}" _loaded "${_ldd}")
  if(_loaded)
    list(REMOVE_DUPLICATES _loaded)
    list(APPEND _faults "${_name} loads ${_loaded}")
  endif()
  # The link line catches a library that is linked but dropped for want of use (--as-needed).
  string(REGEX MATCH "\nbuild ([^\n: ]*/)?${_name}: CXX_EXECUTABLE_LINKER[^\n]*(\n  [^\n]*)*" _edge "${_ninja_text}")
  string(REGEX MATCH "\n  LINK_LIBRARIES = [^\n]*" _libs "${_edge}")
  string(REGEX MATCHALL "${_widgets}" _linked "${_libs}")
  if(_linked)
    list(REMOVE_DUPLICATES _linked)
    list(APPEND _faults "${_name} is linked against ${_linked}")
  endif()
endforeach()

if(_faults)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "Unit-test programs of widget-free folders use Qt Widgets:\n  ${_text}")
endif()
list(LENGTH _programs _count)
message(STATUS "${_count} unit-test programs link no Qt Widgets")
