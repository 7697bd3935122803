# The folder graph: for each folder of src/, the folders whose headers its files include and
# whose libraries its library links, besides its own. Each row names every folder it uses
# directly (nothing is implied by a row below), and only rows above it, so the graph has no
# cycle; the order follows the layout, the platform stand-ins first.
#
# The table is the graph the code has, no more: the test Layers.IncludesFollowTheEdgeTable
# (cmake/CheckLayers.cmake) fails on an include or a library link outside it, on a folder edge
# that no file uses, on a folder below src/ that is not in it, and on a README table that says
# otherwise. Each talv_module links the libraries of its row (cmake/TalvModules.cmake), so the
# build follows the table too. Widgets are checked apart (cmake/CheckNoWidgets.cmake): only the
# folders in TALV_WIDGET_FOLDERS may use them.
set(TALV_FOLDER_EDGES
  "platform/common:     "
  "platform/ini:        platform/common"
  "platform/registry:   platform/common platform/ini"
  "platform/db:         platform/common"
  "platform/rtf:        platform/common"
  "platform/picture:    platform/common"
  "platform/report:     platform/common platform/rtf platform/picture"
  "platform/reportview: platform/common platform/report"
  "platform/player:     platform/common platform/registry platform/picture"
  "platform/playerview: platform/player"
  "core:                platform/common platform/ini platform/registry platform/db"
  "geometry:            platform/common core"
  "scene:               platform/common platform/ini platform/player core geometry"
  "model:               platform/common platform/ini platform/player core geometry scene"
  "profiles:            platform/common platform/ini core scene model"
  "segments:            platform/common core geometry scene model"
  "windows:             platform/common platform/db platform/player core geometry scene model"
  "offers:              platform/common platform/db core geometry model windows"
  "templates:           platform/common platform/ini platform/db platform/player core scene model profiles offers"
  "calculation:         platform/common platform/ini platform/db platform/rtf platform/report core scene model profiles offers"
  "programm:            platform/common platform/player core scene model profiles segments windows offers templates calculation"
  "ui/common:           platform/common platform/rtf platform/picture core"
  "ui/templates:        platform/common platform/player platform/playerview core scene model templates ui/common"
  "ui/segment:          platform/common core scene model ui/common"
  "ui/profiles:         platform/common core model profiles ui/common"
  "ui/scene:            platform/common platform/player platform/playerview core scene model ui/common"
  "ui/calculation:      platform/common platform/ini platform/rtf platform/reportview platform/player core scene model profiles offers calculation ui/common ui/profiles"
  "ui/windowdialogs:    platform/common platform/player core geometry model windows offers ui/common ui/calculation"
  "ui/main:             platform/common platform/reportview platform/player platform/playerview core scene model offers templates calculation programm ui/common ui/templates ui/segment ui/profiles ui/scene ui/calculation ui/windowdialogs"
  "app:                 platform/common platform/report core ui/main"
)

# Folders (and the folders below them) that may use Qt Widgets: the windows, the player's
# on-screen view, the report layer's windows and the program's main().
set(TALV_WIDGET_FOLDERS ui platform/playerview platform/reportview app)

# Reads the table into one variable per folder: TALV_EDGES_<folder with _ for /> holds the
# folders it uses. TALV_EDGE_FOLDERS lists the folders in table order; TALV_EDGE_FAULTS the rows
# that name a folder not above them.
macro(talv_expand_edges)
  set(TALV_EDGE_FOLDERS "")
  set(TALV_EDGE_FAULTS "")
  foreach(_row ${TALV_FOLDER_EDGES})
    string(REGEX MATCH "^([^:]+):(.*)$" _m "${_row}")
    set(_folder "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" _uses)
    string(REGEX REPLACE "[ \t]+" ";" _uses "${_uses}")
    string(REPLACE "/" "_" _id "${_folder}")
    set(TALV_EDGES_${_id} "")
    foreach(_u ${_uses})
      if(NOT _u IN_LIST TALV_EDGE_FOLDERS)
        list(APPEND TALV_EDGE_FAULTS "cmake/LayerEdges.cmake: ${_folder} names ${_u}, which is not a row above it")
        continue()
      endif()
      list(APPEND TALV_EDGES_${_id} "${_u}")
    endforeach()
    list(APPEND TALV_EDGE_FOLDERS "${_folder}")
  endforeach()
endmacro()

# The library that builds a folder of the table: talv_ and the folder with _ for /.
function(talv_folder_library folder out)
  string(REPLACE "/" "_" _id "${folder}")
  set(${out} "talv_${_id}" PARENT_SCOPE)
endfunction()

# The table's folder that holds the path (a folder below src/, or an include written from src/):
# the longest folder of the table the path starts with; "" when none.
function(talv_edge_folder_of path out)
  set(_best "")
  foreach(_f ${TALV_EDGE_FOLDERS})
    if(path STREQUAL _f OR path MATCHES "^${_f}/")
      string(LENGTH "${_f}" _len)
      string(LENGTH "${_best}" _blen)
      if(_len GREATER _blen)
        set(_best "${_f}")
      endif()
    endif()
  endforeach()
  set(${out} "${_best}" PARENT_SCOPE)
endfunction()

# True in out when the folder may use Qt Widgets.
function(talv_folder_may_use_widgets folder out)
  set(_ja FALSE)
  foreach(_w ${TALV_WIDGET_FOLDERS})
    if(folder STREQUAL _w OR folder MATCHES "^${_w}/")
      set(_ja TRUE)
    endif()
  endforeach()
  set(${out} ${_ja} PARENT_SCOPE)
endfunction()

# The lines of a file as a list, one element a line: the characters that would split or join
# list elements (semicolon, brackets, backslash) become "_", which no include name holds.
function(talv_read_lines file out)
  file(READ "${file}" _text)
  foreach(_c ";" "[" "]" "\\")
    string(REPLACE "${_c}" "_" _text "${_text}")
  endforeach()
  string(REPLACE "\n" ";" _text "${_text}")
  set(${out} "${_text}" PARENT_SCOPE)
endfunction()

# The source files below src/ (relative to it), sorted.
function(talv_source_files source_dir out)
  file(GLOB_RECURSE _files LIST_DIRECTORIES false RELATIVE "${source_dir}/src"
    "${source_dir}/src/*.h" "${source_dir}/src/*.hpp" "${source_dir}/src/*.cpp" "${source_dir}/src/*.cc"
    "${source_dir}/src/*.inl")
  list(SORT _files)
  set(${out} "${_files}" PARENT_SCOPE)
endfunction()

# "CMakeLists.txt:<line>" of the talv_module line that makes the library name.
function(talv_module_line source_dir name out)
  talv_read_lines("${source_dir}/CMakeLists.txt" _lines)
  set(_nr 0)
  foreach(_line IN LISTS _lines)
    math(EXPR _nr "${_nr} + 1")
    if(_line MATCHES "^[ \t]*talv_module\\([ \t]*${name}[ \t]")
      set(${out} "CMakeLists.txt:${_nr}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "CMakeLists.txt" PARENT_SCOPE)
endfunction()
