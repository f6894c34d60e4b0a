# Runs at install time, once the program is in place: gives the installed
# program, and only it, the right to open raw sockets (the file capability
# cap_net_raw), so that a normal user can ping and trace routes without
# running it as root. The program is never made setuid.
#
# Expects ZDR_CAP_PROGRAM: the program's path, relative to the install prefix
# or absolute. Installing never fails here: when the capability cannot be
# granted, a warning says how to grant it by hand.

set(program "${ZDR_CAP_PROGRAM}")
if(NOT IS_ABSOLUTE "${program}")
  set(program "${CMAKE_INSTALL_PREFIX}/${program}")
endif()
set(byHand "To let normal users run it, grant it by hand (as root): setcap cap_net_raw+ep ${program}")

# A staged install (packaging) puts files where they will not run, and a
# capability set there would not survive being packed anyway: the package's
# own post-install step has to grant it.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  message(WARNING
    "Staged install into DESTDIR=$ENV{DESTDIR}: the raw-socket capability is "
    "not granted. Without it the program can ping only when run as root. "
    "${byHand}")
  return()
endif()

if(NOT EXISTS "${program}")
  message(WARNING "The program is not installed at ${program}: the raw-socket capability is not granted.")
  return()
endif()

find_program(ZDR_SETCAP setcap PATHS /usr/sbin /sbin NO_CACHE)
if(NOT ZDR_SETCAP)
  message(WARNING
    "setcap was not found (Debian package libcap2-bin): the raw-socket "
    "capability is not granted. ${byHand}")
  return()
endif()

execute_process(
  COMMAND "${ZDR_SETCAP}" cap_net_raw+ep "${program}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  string(STRIP "${output}" output)
  message(WARNING
    "Could not grant the raw-socket capability to ${program} (${output}). "
    "Setting it needs root and a file system with extended attributes. "
    "${byHand}")
  return()
endif()
message(STATUS "Granted the raw-socket capability (cap_net_raw+ep): ${program}")

# The kernel ignores file capabilities on a file system mounted nosuid.
find_program(ZDR_FINDMNT findmnt PATHS /usr/bin /bin NO_CACHE)
if(ZDR_FINDMNT)
  execute_process(
    COMMAND "${ZDR_FINDMNT}" --noheadings --output OPTIONS --target "${program}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE options
    ERROR_QUIET)
  if(result EQUAL 0 AND options MATCHES "(^|,)nosuid(,|\n|$)")
    message(WARNING
      "${program} lies on a file system mounted nosuid, where the kernel "
      "ignores file capabilities: normal users will get \"Access denied.\" "
      "when they ping. Install it elsewhere (another --prefix).")
  endif()
endif()
