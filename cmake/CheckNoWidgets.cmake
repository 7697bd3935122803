# Run by the test Layers.UnitTestsLinkNoQtWidgets:
#   cmake -DSOURCE_DIR=<source> -DFACTS=<build>/TalvModuleFacts.cmake
#         -DQT_WIDGET_DIRS=<dir>|… -DQT_OTHER_DIRS=<dir>|… -DPROGRAMS=<program>|<program>…
#         [-DNINJA_FILE=<build.ninja>] -P CheckNoWidgets.cmake
# Every folder of src/ that may not use Qt Widgets (all but TALV_WIDGET_FOLDERS of
# cmake/LayerEdges.cmake) is checked, empty folders and folders without tests too:
# - its files include no header of Qt Widgets, Qt OpenGL Widgets or Qt Print Support (which
#   loads Widgets); the fault names file and line;
# - its library, followed through every library it links, links none of them; the fault names
#   the talv_module line;
# - the unit-test programs of those folders neither load nor are linked against libQt6Widgets
#   or libQt6OpenGLWidgets; the fault names the program with the library.
set(_widgets "libQt6(OpenGL)?Widgets")
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/LayerEdges.cmake)
talv_expand_edges()
set(_faults "")

# --- includes -------------------------------------------------------------------------------
# A header is a Widgets header when one of the widget modules' include folders holds it and
# none of the others does (Qt Widgets keeps forwarding headers of classes now in Qt Gui).
string(REPLACE "|" ";" _widget_dirs "${QT_WIDGET_DIRS}")
string(REPLACE "|" ";" _other_dirs "${QT_OTHER_DIRS}")
set(_widget_modules "")
foreach(_d ${_widget_dirs})
  get_filename_component(_name "${_d}" NAME)
  list(APPEND _widget_modules "${_name}")
endforeach()
function(talv_widget_header path out)
  set(${out} FALSE PARENT_SCOPE)
  string(REGEX MATCH "^[^/]+" _first "${path}")
  if(_first IN_LIST _widget_modules)
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  if(path MATCHES "/")
    return()
  endif()
  foreach(_d ${_other_dirs})
    if(EXISTS "${_d}/${path}")
      return()
    endif()
  endforeach()
  foreach(_d ${_widget_dirs})
    if(EXISTS "${_d}/${path}")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

talv_source_files("${SOURCE_DIR}" _files)
foreach(_file ${_files})
  get_filename_component(_dir "${_file}" DIRECTORY)
  talv_edge_folder_of("${_dir}" _folder)
  talv_folder_may_use_widgets("${_folder}" _darf)
  if(NOT _folder OR _darf)
    continue() # a folder outside the table is the edge check's fault
  endif()
  talv_read_lines("${SOURCE_DIR}/src/${_file}" _lines)
  set(_nr 0)
  foreach(_line IN LISTS _lines)
    math(EXPR _nr "${_nr} + 1")
    if(_line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<](Q[^\">]*)[\">]")
      talv_widget_header("${CMAKE_MATCH_1}" _ist)
      if(_ist)
        list(APPEND _faults "src/${_file}:${_nr}: ${_folder} includes the widget header ${CMAKE_MATCH_1}")
      endif()
    endif()
  endforeach()
endforeach()

# --- libraries --------------------------------------------------------------------------------
include("${FACTS}")
foreach(_m ${TALV_MODULE_NAMES})
  talv_folder_may_use_widgets("${TALV_MODULE_DIR_${_m}}" _darf)
  if(_darf)
    continue()
  endif()
  set(_linked "")
  foreach(_lib ${TALV_MODULE_LINKS_${_m}})
    if(_lib MATCHES "^Qt6?::(Widgets|OpenGLWidgets|PrintSupport)$" OR _lib MATCHES "${_widgets}|libQt6PrintSupport")
      list(APPEND _linked "${_lib}")
    endif()
  endforeach()
  if(_linked)
    talv_module_line("${SOURCE_DIR}" ${_m} _where)
    list(JOIN _linked ", " _liste)
    list(APPEND _faults "${_where}: ${_m} (src/${TALV_MODULE_DIR_${_m}}) links ${_liste}")
  endif()
endforeach()

# --- test programs ----------------------------------------------------------------------------
string(REPLACE "|" ";" _programs "${PROGRAMS}")
set(_ninja_text "")
if(NINJA_FILE AND EXISTS "${NINJA_FILE}")
  file(READ "${NINJA_FILE}" _ninja_text)
endif()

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
  message(FATAL_ERROR "Widget-free folders use Qt Widgets:\n  ${_text}")
endif()
list(LENGTH TALV_MODULE_NAMES _libs)
list(LENGTH _programs _count)
message(STATUS "No widget header in the widget-free folders; their libraries (of ${_libs}) and "
               "${_count} unit-test programs link no Qt Widgets")
