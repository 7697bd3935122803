# The allowed folder edges: for each folder of src/, the folders whose headers its files may
# include and whose libraries its library may link, besides its own. A folder uses only the
# folders above it in the layout, plus the platform stand-ins; the platform libraries use only
# each other, as listed. "name+" stands for that folder and every folder it may use, so a row
# reads "model: scene and all below it". A row may only name rows above it.
#
# The test Layers.IncludesFollowTheEdgeTable (cmake/CheckLayers.cmake) checks every include of
# every file below src/ and every library link of a talv_module line against this table; a
# folder below src/ that is not in the table fails it too. Widgets are checked apart
# (cmake/CheckNoWidgets.cmake): only the folders in TALV_WIDGET_FOLDERS may use them.
set(TALV_FOLDER_EDGES
  "platform/common:"
  "platform/ini:         platform/common+"
  "platform/registry:    platform/ini+"
  "platform/db:          platform/common+"
  "platform/rtf:         platform/common+"
  "platform/report:      platform/rtf+"
  "platform/reportview:  platform/report+"
  "platform/player:      platform/registry+"
  "platform/playerview:  platform/player+"
  "core:                 platform/db+ platform/rtf+ platform/report+ platform/player+"
  "geometry:             core+"
  "scene:                geometry+"
  "model:                scene+"
  "profiles:             model+"
  "segments:             profiles+"
  "windows:              segments+"
  "offers:               windows+"
  "templates:            offers+"
  "calculation:          templates+"
  "programm:             calculation+"
  "ui/common:            programm+ platform/playerview+ platform/reportview+"
  "ui/templates:         ui/common+"
  "ui/segment:           ui/common+"
  "ui/profiles:          ui/common+"
  "ui/scene:             ui/common+"
  "ui/calculation:       ui/profiles+"
  "ui/windowdialogs:     ui/calculation+"
  "ui/main:              ui/templates+ ui/windowdialogs+ ui/segment+ ui/profiles+ ui/calculation+ ui/scene+"
  "app:                  ui/main+"
)

# Folders (and the folders below them) that may use Qt Widgets: the windows, the player's
# on-screen view, the report layer's windows and the program's main().
set(TALV_WIDGET_FOLDERS ui platform/playerview platform/reportview app)

# Expands the table into one variable per folder: TALV_EDGES_<folder with _ for /> holds the
# folders it may use. TALV_EDGE_FOLDERS lists the folders in table order; TALV_EDGE_FAULTS the
# rows that name a folder not above them.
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
      string(REGEX REPLACE "\\+$" "" _base "${_u}")
      if(NOT _base IN_LIST TALV_EDGE_FOLDERS)
        list(APPEND TALV_EDGE_FAULTS "cmake/LayerEdges.cmake: ${_folder} names ${_base}, which is not a row above it")
        continue()
      endif()
      list(APPEND TALV_EDGES_${_id} "${_base}")
      if(_u MATCHES "\\+$")
        string(REPLACE "/" "_" _bid "${_base}")
        list(APPEND TALV_EDGES_${_id} ${TALV_EDGES_${_bid}})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES TALV_EDGES_${_id})
    list(APPEND TALV_EDGE_FOLDERS "${_folder}")
  endforeach()
endmacro()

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
