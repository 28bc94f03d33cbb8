# The libFuzzer targets of fuzz/ (a project of its own, built with clang, which brings libFuzzer)
# are built with the tests, and each runs for BONKADOO_FUZZ_SECONDS over its seed corpus as one
# test: fuzz.<format>. A crash input is kept in <build>/fuzz/artifacts/.
find_program(BONKADOO_CLANGXX NAMES clang++ clang++-14)
find_program(BONKADOO_CLANG NAMES clang clang-14)
if(NOT BONKADOO_CLANGXX OR NOT BONKADOO_CLANG)
  message(WARNING "clang is missing (scripts/install-deps.sh installs it): the fuzz targets are not built")
  return()
endif()
set(BONKADOO_FUZZ_SECONDS 4 CACHE STRING "Seconds each fuzz target runs in the tests")

include(ExternalProject)
ExternalProject_Add(fuzz_targets
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/fuzz
  PREFIX ${CMAKE_BINARY_DIR}/fuzz
  BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${BONKADOO_CLANGXX} -DCMAKE_C_COMPILER=${BONKADOO_CLANG}
             -DCMAKE_BUILD_TYPE=RelWithDebInfo
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/targets/fuzz_*.cpp)
foreach(src ${fuzz_sources})
  get_filename_component(target ${src} NAME_WE)
  string(REGEX REPLACE "^fuzz_" "" format ${target})
  add_test(NAME fuzz.${format}
           COMMAND bash ${CMAKE_SOURCE_DIR}/fuzz/run.sh ${CMAKE_BINARY_DIR}/fuzz/${target}
                   ${CMAKE_SOURCE_DIR}/fuzz/corpus/${format} ${BONKADOO_FUZZ_SECONDS})
  set_tests_properties(fuzz.${format} PROPERTIES TIMEOUT 120)
endforeach()
