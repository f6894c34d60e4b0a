# Adds test programs and tests to the suite, each with its kind as its label
# and its environment.
#
# The suite is laid out like the code: one folder per room of src/ (wire,
# sockets, icmp, runs, ui, helper, sim), one per whole-program view (e2e,
# install, package), and support, cmake, fuzz, layers. A test lives in the
# folder of what it tests, whatever its kind.
#
# Kinds, carried by the label, so that `ctest -L <kind>` runs one kind:
#   unit    no root, no display, seconds
#   gui     the windows on Qt's offscreen platform
#   kernel  needs root: raw sockets, network and mount namespaces
#   e2e     the built program on a real display, installed, or packaged
#   fuzz    a fuzzer for a short while
#
# Test programs are named by one rule:
#   test_<room>                    the room's unit tests
#   test_<room>_<kind>             its tests of another kind (gui, kernel)
#   test_<room>_<kind>_<subject>   where one program per subject is needed
#                                  (Qt Test: one program per test class;
#                                  every fuzzer)
# <room> is the folder the program is made in; _<kind> is left out where the
# room is named after it (tests/fuzz: test_fuzz_<subject>). Programs that
# tests start but that hold no tests (the window driver, probes, seed
# writers, screenshot tools) are named zdr_<what>.
# A program holds tests of one kind only, so a test added to a unit program
# is a unit test, and one that needs root goes to the room's kernel program:
# the kind is decided where a test is added, never by a filter over a
# program's tests.
#
#   zdr_test_program(<kind> [SUBJECT <subject>] SOURCES <file>...
#                    [LIBRARIES <library>...])
#     Makes the program; its name by the rule above lands in
#     ZDR_TEST_PROGRAM. It links the test support library.
#   zdr_add_fuzzer(<subject> SOURCES <file>... [LIBRARIES <library>...]
#                  [SEEDS <folder>] [SEED_KIND <kind>] [MAX_LEN <bytes>])
#     A libFuzzer target and its test, run for ZDR_FUZZ_SECONDS from its
#     seeds: the files of SEEDS, or what the seed writer of tests/fuzz
#     (IcmpFuzzSeeds.cpp) writes for SEED_KIND. Only the fuzz preset
#     (ZDR_FUZZ, clang) builds fuzzers: `cmake --build --preset fuzz` builds
#     the target zdr_fuzzers, every one of them; elsewhere this adds nothing.
#   zdr_add_test(GTEST <program> [TIMEOUT <seconds>])
#     Every test of a GoogleTest program, found when ctest runs, named
#     <room>.<suite>.<test>, labelled with the program's kind.
#   zdr_add_test(NAME <name> COMMAND <command> [<arg>...]
#                [LABELS <label>] [GUI] [QTEST] [TIMEOUT <seconds>]
#                [PROPERTIES <property> <value>...])
#     A command; its label is the kind of the test program it starts, or
#     LABELS for any other command.
#
# GUI: the offscreen platform and a home of the test's own, so that no
# display and none of the user's settings are involved. The offscreen
# screen is 1280x1024 (offscreen-screen.json): its own 800x600 would not
# hold the main window with its frame, which then shrinks to fit. The
# locale is C, so that a program the test starts speaks English whatever
# language the developer's session speaks.
# QTEST: the command is a Qt Test program. Qt Test ends with status 0 when
# it skipped functions, so run by anyone but root, a run that skipped any
# (they need root) counts as skipped rather than passed.
# GoogleTest's own skips count as skipped; every script of the suite exits
# with 77 to say "skipped", always with the reason on its output.
# A unit test that names no time-out gets 60 seconds.

set(ZDR_TEST_LABELS unit gui kernel e2e fuzz)
set(ZDR_QTEST_WRAPPER ${CMAKE_CURRENT_LIST_DIR}/run-qtest.sh)
set(ZDR_OFFSCREEN_SCREEN ${CMAKE_CURRENT_LIST_DIR}/offscreen-screen.json)

include(GoogleTest)

# The room of the folder being read: its name.
macro(zdr_test_room var)
  get_filename_component(${var} ${CMAKE_CURRENT_SOURCE_DIR} NAME)
endmacro()

function(zdr_check_label context label)
  if(NOT label IN_LIST ZDR_TEST_LABELS)
    message(FATAL_ERROR "${context}: unknown kind '${label}' (one of ${ZDR_TEST_LABELS})")
  endif()
endfunction()

function(zdr_test_program kind)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "SUBJECT" "SOURCES;LIBRARIES")
  if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_SOURCES)
    message(FATAL_ERROR "zdr_test_program(${kind}): SOURCES, and nothing unknown (${ARG_UNPARSED_ARGUMENTS})")
  endif()
  zdr_check_label("zdr_test_program" ${kind})
  zdr_test_room(room)
  set(name test_${room})
  if(NOT kind STREQUAL "unit" AND NOT kind STREQUAL room)
    string(APPEND name _${kind})
  endif()
  if(ARG_SUBJECT)
    string(APPEND name _${ARG_SUBJECT})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zdr_testsupport ${ARG_LIBRARIES})
  set_target_properties(${name} PROPERTIES ZDR_TEST_KIND ${kind})
  set(ZDR_TEST_PROGRAM ${name} PARENT_SCOPE)
endfunction()

# The kind of a test program made by zdr_test_program, or empty.
function(zdr_program_kind var program)
  set(kind)
  if(TARGET ${program})
    get_target_property(kind ${program} ZDR_TEST_KIND)
    if(NOT kind)
      set(kind)
    endif()
  endif()
  set(${var} ${kind} PARENT_SCOPE)
endfunction()

function(zdr_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "GUI;QTEST" "NAME;GTEST;TIMEOUT" "COMMAND;LABELS;PROPERTIES")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zdr_add_test: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  set(context "zdr_add_test(${ARG_NAME}${ARG_GTEST})")

  if(ARG_GTEST)
    set(program ${ARG_GTEST})
  elseif(ARG_COMMAND)
    list(GET ARG_COMMAND 0 program)
  endif()
  zdr_program_kind(kind "${program}")
  if(kind)
    if(ARG_LABELS AND NOT ARG_LABELS STREQUAL kind)
      message(FATAL_ERROR "${context}: ${program} holds ${kind} tests; its kind is its label")
    endif()
    set(ARG_LABELS ${kind})
  endif()
  list(LENGTH ARG_LABELS count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${context}: one kind, as LABELS or by a program of zdr_test_program")
  endif()
  zdr_check_label(${context} ${ARG_LABELS})
  # The fuzz tree builds and runs the fuzzers alone.
  if(ZDR_FUZZ AND NOT ARG_LABELS STREQUAL "fuzz")
    return()
  endif()
  if(NOT ARG_TIMEOUT AND ARG_LABELS STREQUAL "unit")
    set(ARG_TIMEOUT 60)
  endif()

  set(properties LABELS ${ARG_LABELS})
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()

  if(ARG_GTEST)
    if(ARG_NAME OR ARG_COMMAND OR ARG_GUI OR ARG_QTEST OR ARG_PROPERTIES)
      message(FATAL_ERROR "${context}: NAME, COMMAND, GUI, QTEST and PROPERTIES do not apply to GTEST")
    endif()
    if(NOT kind)
      message(FATAL_ERROR "${context}: a GoogleTest program is made by zdr_test_program")
    endif()
    zdr_test_room(room)
    # Named by the parameter's name, not its printed value: a value printed
    # as raw bytes holds addresses, which change from build to build.
    gtest_discover_tests(${ARG_GTEST} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      TEST_PREFIX ${room}. PROPERTIES ${properties})
    return()
  endif()

  if(NOT ARG_NAME OR NOT ARG_COMMAND)
    message(FATAL_ERROR "zdr_add_test: NAME and COMMAND, or GTEST")
  endif()
  set(command ${ARG_COMMAND})
  if(ARG_QTEST)
    # add_test turns a target into its path only where it comes first.
    if(TARGET ${program})
      list(REMOVE_AT command 0)
      list(PREPEND command $<TARGET_FILE:${program}>)
    endif()
    set(command bash ${ZDR_QTEST_WRAPPER} ${command})
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${command})
  set_tests_properties(${ARG_NAME} PROPERTIES SKIP_RETURN_CODE 77 ${properties} ${ARG_PROPERTIES})
  if(ARG_GUI)
    set(home ${CMAKE_CURRENT_BINARY_DIR}/home/${ARG_NAME})
    file(MAKE_DIRECTORY ${home})
    set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${ZDR_OFFSCREEN_SCREEN};HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_RUNTIME_DIR=${home}/runtime;LC_ALL=C.UTF-8;LANGUAGE=")
  endif()
endfunction()

set(ZDR_FUZZ_SECONDS 20 CACHE STRING "How long each fuzz test runs its fuzzer")
if(ZDR_FUZZ)
  add_custom_target(zdr_fuzzers)
endif()

function(zdr_add_fuzzer subject)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "SEEDS;SEED_KIND;MAX_LEN" "SOURCES;LIBRARIES")
  if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_SOURCES)
    message(FATAL_ERROR "zdr_add_fuzzer(${subject}): SOURCES, and nothing unknown (${ARG_UNPARSED_ARGUMENTS})")
  endif()
  if(NOT ZDR_FUZZ)
    return()
  endif()
  zdr_test_program(fuzz SUBJECT ${subject} SOURCES ${ARG_SOURCES} LIBRARIES ${ARG_LIBRARIES})
  set(fuzzer ${ZDR_TEST_PROGRAM})
  target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
  add_dependencies(zdr_fuzzers ${fuzzer})

  # New inputs go to corpus/ and stay for the next run; a crash leaves its
  # input in the work folder.
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${subject})
  file(MAKE_DIRECTORY ${work}/corpus)
  set(seeds)
  if(ARG_SEEDS)
    list(APPEND seeds ${ARG_SEEDS})
  endif()
  if(ARG_SEED_KIND)
    # The seed writer links instrumented code: its leaks are no finding.
    add_custom_command(OUTPUT ${work}/seeds.stamp
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${work}/seeds
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:zdr_fuzz_seeds> ${ARG_SEED_KIND}
        ${work}/seeds
      COMMAND ${CMAKE_COMMAND} -E touch ${work}/seeds.stamp
      DEPENDS zdr_fuzz_seeds
      COMMENT "Writing the ${ARG_SEED_KIND} seeds of ${fuzzer}")
    add_custom_target(${fuzzer}_seeds DEPENDS ${work}/seeds.stamp)
    add_dependencies(${fuzzer} ${fuzzer}_seeds)
    list(APPEND seeds ${work}/seeds)
  endif()
  set(options -max_total_time=${ZDR_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix=${work}/)
  if(ARG_MAX_LEN)
    list(APPEND options -max_len=${ARG_MAX_LEN})
  endif()
  zdr_test_room(room)
  math(EXPR timeout "${ZDR_FUZZ_SECONDS} * 3 + 60")
  zdr_add_test(NAME ${room}.${subject} COMMAND ${fuzzer} ${options} ${work}/corpus ${seeds} TIMEOUT ${timeout})
endfunction()
