# Helpers that turn a source folder into a library and its mirror in tests/ into test programs.
set(TALV_MODULES "" CACHE INTERNAL "")

function(talv_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  file(GLOB _hdr CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
  if(_src)
    add_library(${name} STATIC ${_src} ${_hdr})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  set(TALV_MODULES ${TALV_MODULES} "${name}|${dir}" CACHE INTERNAL "")
endfunction()

# tests/<dir>/*_test.cpp become one program labelled "unit" (no display);
# tests/<dir>/*_guitest.cpp become one program labelled "gui" (run under xvfb-run).
function(talv_tests_for name dir)
  string(REPLACE "/" "_" _id ${dir})
  file(GLOB _ut CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*_test.cpp)
  if(_ut)
    add_executable(test_${_id} ${_ut})
    set_property(GLOBAL APPEND PROPERTY TALV_UNIT_TESTS test_${_id})
    target_link_libraries(test_${_id} PRIVATE ${name} talv_test_support GTest::gtest GTest::gmock talv_test_main)
    set_target_properties(test_${_id} PROPERTIES AUTOMOC ON)
    gtest_discover_tests(test_${_id} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS unit ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TALV_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endif()
  file(GLOB _gt CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*_guitest.cpp)
  if(_gt)
    add_executable(guitest_${_id} ${_gt})
    target_link_libraries(guitest_${_id} PRIVATE ${name} talv_test_support GTest::gtest GTest::gmock talv_test_guimain Qt6::Test Qt6::Widgets)
    set_target_properties(guitest_${_id} PROPERTIES AUTOMOC ON)
    gtest_discover_tests(guitest_${_id} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS gui ENVIRONMENT "TALV_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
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

# A unit test (label "unit") that fails when the unit-test program of one of the given source
# folders links Qt Widgets or Qt OpenGL Widgets: those folders run with no display and reach
# windows only through interfaces. Folders without unit tests yet are skipped, so a folder
# joins the check when its tests appear. The script reads the libraries the built program
# loads (ldd) and, with Ninja, the program's link line.
function(talv_check_no_widgets)
  set(_programs "")
  foreach(_dir ${ARGN})
    string(REPLACE "/" "_" _id ${_dir})
    if(TARGET test_${_id})
      list(APPEND _programs "$<TARGET_FILE:test_${_id}>")
    endif()
  endforeach()
  list(JOIN _programs "|" _joined)
  set(_ninja "")
  if(CMAKE_GENERATOR MATCHES "Ninja")
    set(_ninja ${CMAKE_BINARY_DIR}/build.ninja)
  endif()
  add_test(NAME Layers.UnitTestsLinkNoQtWidgets
    COMMAND ${CMAKE_COMMAND} "-DPROGRAMS=${_joined}" "-DNINJA_FILE=${_ninja}"
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckNoWidgets.cmake)
  set_tests_properties(Layers.UnitTestsLinkNoQtWidgets PROPERTIES LABELS unit)
endfunction()
