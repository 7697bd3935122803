# The program folder runtime/ beside the executable: laid out from data/ and from what the
# generators in tools/ wrote below TALV_GENERATED_DIR. A file the user changed in the program
# folder is never overwritten (the layout tool keeps a manifest of what it installed).
#
# A generator tool makes its output below ${TALV_GENERATED_DIR} (mirroring the program folder,
# e.g. generated/Texturen/Kiefer.bmp) from a target, and calls
#   talv_runtime_add_generator(<target>)
# so the layout runs after it.

if(NOT TALV_GENERATED_DIR)
  set(TALV_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
endif()
# Files a generator makes from another's output, installed in place of it (the order database
# with the demo templates' offers in place of the one made from SQL).
if(NOT TALV_GENERATED_OVERLAY_DIR)
  set(TALV_GENERATED_OVERLAY_DIR ${CMAKE_BINARY_DIR}/generated-overlay)
endif()
if(NOT TALV_RUNTIME_DIR)
  set(TALV_RUNTIME_DIR ${CMAKE_BINARY_DIR}/runtime)
endif()

# talv_runtime_layout is defined in tools/runtime_layout; the target name is resolved when the
# build files are generated, so it may come after this file.
add_custom_target(runtime ALL
  COMMAND talv_runtime_layout --dest ${TALV_RUNTIME_DIR} --exclude sql
          ${CMAKE_SOURCE_DIR}/data ${TALV_GENERATED_DIR} ${TALV_GENERATED_OVERLAY_DIR}
  COMMENT "Programmordner runtime/"
  VERBATIM)

function(talv_runtime_add_generator target)
  add_dependencies(runtime ${target})
endfunction()

# Tests of the build tools: tests/tools/*_test.cpp, one program labelled "unit".
file(GLOB _tool_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/tools/*_test.cpp)
if(_tool_tests AND TARGET talv_test_main)
  # The texture tests share one drawing of all textures per process, so they run as one program
  # (drawing them is the slow part, most of all under the sanitizers); the others one by one.
  list(FILTER _tool_tests EXCLUDE REGEX "/Texturen_test\\.cpp$")
  set_property(GLOBAL APPEND PROPERTY TALV_UNIT_TESTS test_tools test_tools_texturen)
  add_executable(test_tools ${_tool_tests})
  target_link_libraries(test_tools PRIVATE talv_runtime_layout_lib talv_sqldb_lib talv_platform_player
    talv_test_support GTest::gtest GTest::gmock talv_test_main)
  gtest_discover_tests(test_tools DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS unit ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TALV_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  add_executable(test_tools_texturen ${CMAKE_SOURCE_DIR}/tests/tools/Texturen_test.cpp)
  target_link_libraries(test_tools_texturen PRIVATE talv_texturen_lib talv_platform_player talv_test_support
    GTest::gtest GTest::gmock talv_test_main)
  add_test(NAME Texturen COMMAND test_tools_texturen)
  set_tests_properties(Texturen PROPERTIES LABELS unit
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TALV_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endif()
