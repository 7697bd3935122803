# Helpers that turn a source folder into a library and its mirror in tests/ into test programs.
set(TALV_MODULES "" CACHE INTERNAL "")
include(${CMAKE_CURRENT_LIST_DIR}/LayerEdges.cmake)
talv_expand_edges()

# The library of a source folder. It links the libraries of the folders its row of the folder
# graph (cmake/LayerEdges.cmake) names, so the build follows the graph; DEPS names only what lies
# outside src/ (Qt, SQLite, …).
function(talv_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  string(REPLACE "/" "_" _id "${dir}")
  set(_deps "")
  foreach(_used ${TALV_EDGES_${_id}})
    talv_folder_library("${_used}" _lib)
    list(APPEND _deps ${_lib})
  endforeach()
  list(APPEND _deps ${M_DEPS})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  file(GLOB _hdr CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
  if(_src)
    add_library(${name} STATIC ${_src} ${_hdr})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${_deps})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${_deps})
  endif()
  set_property(TARGET ${name} PROPERTY TALV_DEPS ${_deps})
  set(TALV_MODULES ${TALV_MODULES} "${name}|${dir}" CACHE INTERNAL "")
endfunction()

# Every library and target the target links, followed through the libraries it links (what a
# program linking it gets on its link line).
function(talv_link_closure target out)
  set(_seen "")
  set(_todo ${target})
  while(_todo)
    list(POP_FRONT _todo _t)
    if(NOT TARGET ${_t})
      continue()
    endif()
    get_target_property(_libs ${_t} INTERFACE_LINK_LIBRARIES)
    if(NOT _libs)
      continue()
    endif()
    foreach(_l ${_libs})
      # $<LINK_ONLY:x> and $<TARGET_NAME_IF_EXISTS:x> name a library all the same.
      string(REGEX REPLACE "^\\$<(LINK_ONLY|TARGET_NAME_IF_EXISTS):(.*)>$" "\\2" _l "${_l}")
      if(_l MATCHES "^\\$<" OR _l IN_LIST _seen)
        continue()
      endif()
      list(APPEND _seen "${_l}")
      list(APPEND _todo "${_l}")
    endforeach()
  endwhile()
  set(${out} "${_seen}" PARENT_SCOPE)
endfunction()

# Writes what the layer checks read of each library: its folder, the libraries its talv_module
# line names, and everything it links (talv_link_closure).
function(talv_write_module_facts file)
  set(_text "# Written by CMake for the layer checks; do not edit.\n")
  set(_names "")
  foreach(_m ${TALV_MODULES})
    string(REPLACE "|" ";" _pair ${_m})
    list(GET _pair 0 _name)
    list(GET _pair 1 _dir)
    list(APPEND _names ${_name})
    get_target_property(_deps ${_name} TALV_DEPS)
    if(NOT _deps)
      set(_deps "")
    endif()
    talv_link_closure(${_name} _links)
    string(APPEND _text "set(TALV_MODULE_DIR_${_name} \"${_dir}\")\n"
                        "set(TALV_MODULE_DEPS_${_name} \"${_deps}\")\n"
                        "set(TALV_MODULE_LINKS_${_name} \"${_links}\")\n")
  endforeach()
  string(APPEND _text "set(TALV_MODULE_NAMES \"${_names}\")\n")
  file(WRITE ${file} "${_text}")
endfunction()

# The display tests use the program folder the build lays out (testsupport::programmOrdner), and
# so does a unit-test program whose sources name it: they are built after the folder, so it is
# there whichever test target is built.
function(talv_test_uses_runtime program)
  foreach(_src ${ARGN})
    file(STRINGS ${_src} _use REGEX "programmOrdner\\(")
    if(_use)
      add_dependencies(${program} runtime)
      return()
    endif()
  endforeach()
endfunction()

# A test program that can print runs the setting program the report starts (talvenor-satz), so
# it is built first.
function(talv_test_uses_satzprogramm program library)
  talv_link_closure(${library} _links)
  if(library STREQUAL "talv_platform_report" OR "talv_platform_report" IN_LIST _links)
    add_dependencies(${program} talvenor-satz)
  endif()
endfunction()

# tests/<dir>/*_test.cpp become one program labelled "unit" (no display);
# tests/<dir>/*_guitest.cpp become one program labelled "gui" (each test under its own X server).
# Both link the folder's library and the libraries TALV_TEST_USES_<dir with _ for /> names (the
# composition, for tests that need the program's real wiring).
find_program(TALV_XVFB Xvfb)
function(talv_tests_for name dir)
  string(REPLACE "/" "_" _id ${dir})
  file(GLOB _ut CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*_test.cpp)
  if(_ut)
    add_executable(test_${_id} ${_ut})
    set_property(GLOBAL APPEND PROPERTY TALV_UNIT_TESTS test_${_id})
    # A folder that does without Qt Gui is tested without it, so its test program loads no more
    # than the folder needs.
    talv_link_closure(${name} _links)
    if("Qt6::Gui" IN_LIST _links)
      set(_main talv_test_main)
    else()
      set(_main talv_test_main_core)
    endif()
    # GoogleTest, built for an older standard, calls std::string members that C++20 code
    # instantiates itself; the C++ library right after it provides them, so that the linker does
    # not take them from whichever of our objects comes first (dragging in that object's
    # libraries: the database for the geometry tests).
    target_link_libraries(test_${_id} PRIVATE ${name} ${TALV_TEST_USES_${_id}} talv_test_support GTest::gtest GTest::gmock stdc++ ${_main})
    talv_test_uses_runtime(test_${_id} ${_ut})
    talv_test_uses_satzprogramm(test_${_id} ${name})
    set_target_properties(test_${_id} PROPERTIES AUTOMOC ON)
    gtest_discover_tests(test_${_id} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS unit ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TALV_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endif()
  file(GLOB _gt CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*_guitest.cpp)
  if(_gt)
    add_executable(guitest_${_id} ${_gt})
    target_link_libraries(guitest_${_id} PRIVATE ${name} ${TALV_TEST_USES_${_id}} talv_test_support GTest::gtest GTest::gmock talv_test_guimain Qt6::Test Qt6::Widgets)
    set_target_properties(guitest_${_id} PROPERTIES AUTOMOC ON)
    add_dependencies(guitest_${_id} runtime)
    talv_test_uses_satzprogramm(guitest_${_id} ${name})
    # Every display test runs with an X server of its own (Mesa's software OpenGL), so display
    # tests run side by side without taking each other's window focus or keyboard; the server
    # picks its display number itself, so servers started at the same moment never share one.
    if(TALV_XVFB)
      set_property(TARGET guitest_${_id} PROPERTY CROSSCOMPILING_EMULATOR
        ${CMAKE_SOURCE_DIR}/scripts/eigener_xserver.sh 1920x1080x24)
    endif()
    gtest_discover_tests(guitest_${_id} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS gui ENVIRONMENT "TALV_SOURCE_DIR=${CMAKE_SOURCE_DIR};LIBGL_ALWAYS_SOFTWARE=1")
  endif()
endfunction()

function(talv_all_tests)
  foreach(_m ${TALV_MODULES})
    string(REPLACE "|" ";" _pair ${_m})
    list(GET _pair 0 _name)
    list(GET _pair 1 _dir)
    talv_tests_for(${_name} ${_dir})
  endforeach()
endfunction()

# The target "unit_tests" builds every unit test program (the sanitizer run of CI builds only
# these). Call after all unit test programs are defined.
function(talv_unit_tests_target)
  get_property(_tests GLOBAL PROPERTY TALV_UNIT_TESTS)
  add_custom_target(unit_tests DEPENDS ${_tests})
endfunction()

# The two layer checks, each a unit test that reads the sources when it runs (so a new file or
# include is checked without configuring again) and the facts CMake wrote of the libraries:
# - Layers.IncludesFollowTheEdgeTable: every include and library link follows the allowed folder
#   edges of cmake/LayerEdges.cmake (cmake/CheckLayers.cmake);
# - Layers.UnitTestsLinkNoQtWidgets: no folder but the windows, the player's view and main()
#   includes or links Qt Widgets, nor do their unit-test programs (cmake/CheckNoWidgets.cmake).
# Call after every library and test program is defined.
function(talv_check_layers)
  set(_facts ${CMAKE_BINARY_DIR}/TalvModuleFacts.cmake)
  talv_write_module_facts(${_facts})
  add_test(NAME Layers.IncludesFollowTheEdgeTable
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DFACTS=${_facts}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)

  include(${CMAKE_SOURCE_DIR}/cmake/LayerEdges.cmake)
  set(_programs "")
  foreach(_m ${TALV_MODULES})
    string(REPLACE "|" ";" _pair ${_m})
    list(GET _pair 1 _dir)
    talv_folder_may_use_widgets("${_dir}" _darf)
    string(REPLACE "/" "_" _id ${_dir})
    if(NOT _darf AND TARGET test_${_id})
      list(APPEND _programs "$<TARGET_FILE:test_${_id}>")
    endif()
  endforeach()
  list(JOIN _programs "|" _joined)
  # The include folders of the modules whose headers mean Widgets, and of those they overlap.
  set(_widget_dirs "")
  set(_other_dirs "")
  foreach(_qt Widgets OpenGLWidgets PrintSupport Core Gui OpenGL)
    get_target_property(_inc Qt6::${_qt} INTERFACE_INCLUDE_DIRECTORIES)
    list(FILTER _inc INCLUDE REGEX "/Qt${_qt}$")
    if(_qt MATCHES "Widgets|PrintSupport")
      list(APPEND _widget_dirs ${_inc})
    else()
      list(APPEND _other_dirs ${_inc})
    endif()
  endforeach()
  list(JOIN _widget_dirs "|" _widget_dirs)
  list(JOIN _other_dirs "|" _other_dirs)
  set(_ninja "")
  if(CMAKE_GENERATOR MATCHES "Ninja")
    set(_ninja ${CMAKE_BINARY_DIR}/build.ninja)
  endif()
  add_test(NAME Layers.UnitTestsLinkNoQtWidgets
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DFACTS=${_facts}
            "-DQT_WIDGET_DIRS=${_widget_dirs}" "-DQT_OTHER_DIRS=${_other_dirs}"
            "-DPROGRAMS=${_joined}" "-DNINJA_FILE=${_ninja}"
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckNoWidgets.cmake)
  # Every mutable static is registered with the one reset of the program's state, or listed in
  # cmake/ErlaubteStatics.txt with its reason.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME Layers.MutableStaticsAreRegistered
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/check_statics.py ${CMAKE_SOURCE_DIR})
  add_test(NAME Layers.StaticsCheckReadsEveryForm
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/check_statics_test.py)
  # Labelled "pruefung" too: they are checks of the tree, not test programs, so ./test runs them
  # through CTest beside the test programs it runs whole.
  set_tests_properties(Layers.IncludesFollowTheEdgeTable Layers.UnitTestsLinkNoQtWidgets
    Layers.MutableStaticsAreRegistered Layers.StaticsCheckReadsEveryForm PROPERTIES LABELS "unit;pruefung")
endfunction()
