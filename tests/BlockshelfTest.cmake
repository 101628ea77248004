# blockshelf_test(name SOURCES... LIBS ...): a GoogleTest executable registered with CTest.
function(blockshelf_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    BLOCKSHELF_SOURCE_DIR="${BLOCKSHELF_SOURCE_DIR}"
    BLOCKSHELF_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
