# Adds tests to the suite, each with its label and its environment.
#
#   zdr_add_test(NAME <name> COMMAND <command> [<arg>...]
#                LABELS <label>... [GUI] [QTEST] [TIMEOUT <seconds>]
#                [PROPERTIES <property> <value>...])
#   zdr_add_test(GTEST <target>
#                LABELS <label> [TIMEOUT <seconds>] [FILTER <gtest filter>])
#
# Labels, so that `ctest -L <label>` runs one kind:
#   unit    no root, no display, seconds
#   gui     the windows on Qt's offscreen platform
#   kernel  needs root: raw sockets, network and mount namespaces
#   e2e     the built program on a real X display, or installed
#   fuzz    the fuzzer
#
# GUI: the offscreen platform and a home of the test's own, so that no
# display and none of the user's settings are involved. The offscreen
# screen is 1280x1024 (offscreen-screen.json): its own 800x600 would not
# hold the main window with its frame, which then shrinks to fit.
# QTEST: the command is a Qt Test program. Qt Test ends with status 0 when
# it skipped functions, so run by anyone but root, a run that skipped any
# (they need root) counts as skipped rather than passed.
# GTEST: every test of a GoogleTest program, discovered when ctest runs;
# FILTER takes only some of them (gtest's --gtest_filter syntax), so that one
# program's tests can carry different labels. GoogleTest's own skips count
# as skipped.
# A unit test that names no time-out gets 60 seconds.

set(ZDR_TEST_LABELS unit gui kernel e2e fuzz)
set(ZDR_QTEST_WRAPPER ${CMAKE_CURRENT_LIST_DIR}/run-qtest.sh)
set(ZDR_OFFSCREEN_SCREEN ${CMAKE_CURRENT_LIST_DIR}/offscreen-screen.json)

include(GoogleTest)

function(zdr_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "GUI;QTEST" "NAME;GTEST;TIMEOUT;FILTER" "COMMAND;LABELS;PROPERTIES")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zdr_add_test: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_LABELS)
    message(FATAL_ERROR "zdr_add_test(${ARG_NAME}${ARG_GTEST}): no LABELS")
  endif()
  foreach(label IN LISTS ARG_LABELS)
    if(NOT label IN_LIST ZDR_TEST_LABELS)
      message(FATAL_ERROR "zdr_add_test(${ARG_NAME}${ARG_GTEST}): unknown label '${label}' (one of ${ZDR_TEST_LABELS})")
    endif()
  endforeach()
  if(NOT ARG_TIMEOUT AND "unit" IN_LIST ARG_LABELS)
    set(ARG_TIMEOUT 60)
  endif()

  set(properties LABELS "${ARG_LABELS}")
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()

  if(ARG_GTEST)
    if(ARG_NAME OR ARG_COMMAND OR ARG_GUI OR ARG_QTEST OR ARG_PROPERTIES)
      message(FATAL_ERROR "zdr_add_test(GTEST ${ARG_GTEST}): NAME, COMMAND, GUI, QTEST and PROPERTIES do not apply")
    endif()
    # The discovered tests' properties travel as a flat list.
    list(LENGTH ARG_LABELS count)
    if(count GREATER 1)
      message(FATAL_ERROR "zdr_add_test(GTEST ${ARG_GTEST}): one label only")
    endif()
    set(filter)
    if(ARG_FILTER)
      set(filter TEST_FILTER ${ARG_FILTER})
    endif()
    # Named by the parameter's name, not its printed value: a value printed
    # as raw bytes holds addresses, which change from build to build.
    gtest_discover_tests(${ARG_GTEST} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES ${filter}
      PROPERTIES ${properties})
    return()
  endif()

  if(NOT ARG_NAME OR NOT ARG_COMMAND)
    message(FATAL_ERROR "zdr_add_test: NAME and COMMAND, or GTEST")
  endif()
  if(ARG_FILTER)
    message(FATAL_ERROR "zdr_add_test(${ARG_NAME}): FILTER is for GTEST")
  endif()
  set(command ${ARG_COMMAND})
  if(ARG_QTEST)
    # add_test turns a target into its path only where it comes first.
    list(GET command 0 program)
    if(TARGET ${program})
      list(REMOVE_AT command 0)
      list(PREPEND command $<TARGET_FILE:${program}>)
    endif()
    set(command bash ${ZDR_QTEST_WRAPPER} ${command})
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${command})
  # 77 is what every script and wrapper of the suite exits with to say
  # "skipped", always with the reason on its output.
  set_tests_properties(${ARG_NAME} PROPERTIES SKIP_RETURN_CODE 77 ${properties} ${ARG_PROPERTIES})
  if(ARG_GUI)
    set(home ${CMAKE_CURRENT_BINARY_DIR}/home/${ARG_NAME})
    file(MAKE_DIRECTORY ${home})
    set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${ZDR_OFFSCREEN_SCREEN};HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_RUNTIME_DIR=${home}/runtime")
  endif()
endfunction()
