# Test and benchmark helpers shared by every area.
#
# varnesk_add_test(<CamelName> LIBS ... [SOURCES ...] [TIMEOUT s] [LABELS ...]
#                  [KEYRING [ALSO_WITHOUT_KEYCHAIN]] [XVFB])
#   A Qt Test program tst_<lower> built from tst_<lower>.cpp in the current
#   folder (plus SOURCES), whose test class must be tst_<CamelName> (the
#   configure checks it). CTest runs it as tst_<lower> inside
#   tests/isolated-env.sh, which gives the process its own HOME and XDG
#   folders and the offscreen platform.
#   KEYRING runs it inside a private D-Bus session with an unlocked keyring;
#   ALSO_WITHOUT_KEYCHAIN registers it a second time, as
#   tst_<lower>_nokeychain, with no keychain at all.
#   XVFB runs it against a private X server (for tests of real windows).
# varnesk_add_bench(NAME n SOURCES ... [LIBS ...])
#   A Google Benchmark executable under bench/; CI runs each one briefly.

set(VARNESK_BENCH_DIR ${CMAKE_BINARY_DIR}/benchmarks)

function(varnesk_add_test name)
  cmake_parse_arguments(T "KEYRING;ALSO_WITHOUT_KEYCHAIN;XVFB" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "varnesk_add_test(${name}): unknown arguments ${T_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT name MATCHES "^[A-Z][A-Za-z0-9]*$")
    message(FATAL_ERROR "varnesk_add_test(${name}): the name is one CamelCase word")
  endif()
  if(T_ALSO_WITHOUT_KEYCHAIN AND NOT T_KEYRING)
    message(FATAL_ERROR "varnesk_add_test(${name}): ALSO_WITHOUT_KEYCHAIN needs KEYRING")
  endif()
  string(TOLOWER "tst_${name}" target)
  file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${target}.cpp source)
  if(NOT source MATCHES "class tst_${name}[ \n:{]")
    message(FATAL_ERROR "varnesk_add_test(${name}): ${target}.cpp has no class tst_${name}")
  endif()
  add_executable(${target} ${target}.cpp ${T_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE Qt6::Test ${T_LIBS})
  target_compile_definitions(${target} PRIVATE
    VARNESK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VARNESK_PROGRAM_DIR="${VARNESK_PROGRAM_DIR}")
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()

  set(wrappers ${CMAKE_SOURCE_DIR}/tests/isolated-env.sh)
  if(T_XVFB)
    list(APPEND wrappers ${CMAKE_SOURCE_DIR}/tests/with-xvfb.sh)
  endif()
  set(runs ${target})
  if(T_ALSO_WITHOUT_KEYCHAIN)
    add_test(NAME ${target}_nokeychain COMMAND ${wrappers} $<TARGET_FILE:${target}>)
    list(APPEND runs ${target}_nokeychain)
  endif()
  if(T_KEYRING)
    list(APPEND wrappers ${CMAKE_SOURCE_DIR}/tests/with-keyring.sh)
  endif()
  add_test(NAME ${target} COMMAND ${wrappers} $<TARGET_FILE:${target}>)
  set_tests_properties(${runs} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_LABELS)
    set_tests_properties(${runs} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

function(varnesk_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VARNESK_BENCH_DIR})
  target_link_libraries(${B_NAME} PRIVATE benchmark::benchmark ${B_LIBS})
  target_compile_definitions(${B_NAME} PRIVATE VARNESK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
