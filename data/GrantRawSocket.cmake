# Runs at install time, once the program and its raw-socket helper are in
# place: gives the installed helper, and only it, the right to open raw
# sockets (the file capability cap_net_raw), so that a normal user can ping
# and trace routes without running anything as root. The window program
# itself gets no capability and any it carried is taken away: it loads
# toolkit plugins its user may choose. Nothing is ever made setuid.
#
# Expects ZDR_CAP_HELPER and ZDR_CAP_PROGRAM: the helper's and the
# program's paths, relative to the install prefix or absolute; and
# ZDR_CAP_CHECK: scripts/prober-grant-check.sh. Installing
# never fails here: when the capability cannot be granted, a warning says
# how to grant it by hand.

set(helper "${ZDR_CAP_HELPER}")
if(NOT IS_ABSOLUTE "${helper}")
  set(helper "${CMAKE_INSTALL_PREFIX}/${helper}")
endif()
set(program "${ZDR_CAP_PROGRAM}")
if(NOT IS_ABSOLUTE "${program}")
  set(program "${CMAKE_INSTALL_PREFIX}/${program}")
endif()
set(byHand "To let normal users run it, grant it by hand (as root): setcap cap_net_raw+ep ${helper}")

# A staged install (packaging) puts files where they will not run, and a
# capability set there would not survive being packed anyway: the step that
# installs the files on the target machine sets it, as the Debian package's
# post-install step does. Nothing is wrong, so this is a note, not a
# warning.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  message(STATUS
    "Staged install into DESTDIR=$ENV{DESTDIR}: the raw-socket capability is "
    "left to the step that installs these files on the target machine (the "
    "Debian package's post-install step sets it): setcap cap_net_raw+ep ${helper}")
  return()
endif()

if(NOT EXISTS "${helper}")
  message(WARNING "The raw-socket helper is not installed at ${helper}: the raw-socket capability is not granted.")
  return()
endif()

find_program(ZDR_SETCAP setcap PATHS /usr/sbin /sbin NO_CACHE)
find_program(ZDR_GETCAP getcap PATHS /usr/sbin /sbin NO_CACHE)
if(NOT ZDR_SETCAP)
  message(WARNING
    "setcap was not found (Debian package libcap2-bin): the raw-socket "
    "capability is not granted. ${byHand}")
  return()
endif()

# An install over an older one can leave the program file as it was, with
# the capability an older install gave it.
if(ZDR_GETCAP AND EXISTS "${program}")
  execute_process(COMMAND "${ZDR_GETCAP}" "${program}" OUTPUT_VARIABLE programCaps ERROR_QUIET)
  if(NOT programCaps STREQUAL "")
    execute_process(COMMAND "${ZDR_SETCAP}" -r "${program}" RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(result EQUAL 0)
      message(STATUS "Took the capabilities off the window program, which needs none: ${program}")
    else()
      message(WARNING "${program} carries capabilities it does not need; take them off (as root): setcap -r ${program}")
    endif()
  endif()
endif()

# The rule scripts/run.sh and the package's post-install step apply too: no
# library search path, and nobody but root or the installing user able to
# change or replace the file.
execute_process(COMMAND id -u OUTPUT_VARIABLE installer OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(
  COMMAND sh -c ". \"$1\"; zdr_prober_refusal \"$2\" \"$3\"" sh "${ZDR_CAP_CHECK}" "${helper}" "${installer}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE why)
if(NOT result EQUAL 0)
  string(STRIP "${why}" why)
  message(WARNING "The raw-socket capability is not granted: ${why}")
  return()
endif()

execute_process(
  COMMAND "${ZDR_SETCAP}" cap_net_raw+ep "${helper}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  string(STRIP "${output}" output)
  message(WARNING
    "Could not grant the raw-socket capability to ${helper} (${output}). "
    "Setting it needs root and a file system with extended attributes. "
    "${byHand}")
  return()
endif()
message(STATUS "Granted the raw-socket capability (cap_net_raw+ep): ${helper}")

# The kernel ignores file capabilities on a file system mounted nosuid.
find_program(ZDR_FINDMNT findmnt PATHS /usr/bin /bin NO_CACHE)
if(ZDR_FINDMNT)
  execute_process(
    COMMAND "${ZDR_FINDMNT}" --noheadings --output OPTIONS --target "${helper}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE options
    ERROR_QUIET)
  if(result EQUAL 0 AND options MATCHES "(^|,)nosuid(,|\n|$)")
    message(WARNING
      "${helper} lies on a file system mounted nosuid, where the kernel "
      "ignores file capabilities: normal users will get \"Access denied.\" "
      "when they ping. Install it elsewhere (another --prefix).")
  endif()
endif()
