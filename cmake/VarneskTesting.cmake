# Test and benchmark helpers shared by every area.
#
# varnesk_add_test(NAME n SOURCES ... [LIBS ...] [TIMEOUT s] [LABELS ...]
#                  [KEYRING] [XVFB])
#   A Qt Test executable run by CTest inside tests/isolated-env.sh, which
#   gives the process its own HOME and XDG folders and the offscreen platform.
#   KEYRING runs it inside a private D-Bus session with an unlocked keyring;
#   XVFB inside a private X server (for tests that look at real windows).
# varnesk_add_bench(NAME n SOURCES ... [LIBS ...])
#   A Google Benchmark executable under bench/; CI runs each one briefly.

set(VARNESK_BENCH_DIR ${CMAKE_BINARY_DIR}/benchmarks)
set_property(GLOBAL PROPERTY VARNESK_BENCHES "")

function(varnesk_add_test)
  cmake_parse_arguments(T "KEYRING;XVFB" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(TARGET Qt6::Test)
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
  target_compile_definitions(${T_NAME} PRIVATE
    VARNESK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VARNESK_PROGRAM_DIR="${VARNESK_PROGRAM_DIR}")
  set(wrappers ${CMAKE_SOURCE_DIR}/tests/isolated-env.sh)
  if(T_XVFB)
    list(APPEND wrappers ${CMAKE_SOURCE_DIR}/tests/with-xvfb.sh)
  endif()
  if(T_KEYRING)
    list(APPEND wrappers ${CMAKE_SOURCE_DIR}/tests/with-keyring.sh)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${wrappers} $<TARGET_FILE:${T_NAME}>)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

function(varnesk_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VARNESK_BENCH_DIR})
  target_link_libraries(${B_NAME} PRIVATE benchmark::benchmark ${B_LIBS})
  target_compile_definitions(${B_NAME} PRIVATE VARNESK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
