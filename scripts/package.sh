#!/usr/bin/env bash
# Builds the Debian package build/package/zeruzodevororaz_<version>_<arch>.deb
# from the project's install rules: installs what is missing, builds a Release
# tree without the tests in build/package (the package preset) with Debian's
# hardening flags, and packs it with CPack's DEB generator (settings in
# packaging/CMakeLists.txt).
# Install the result with: sudo apt install ./build/package/zeruzodevororaz_*.deb
#
#   scripts/package.sh [--no-install]
#
# --no-install skips the package check, for callers that made sure of it
# already (the test suite, which must never wait for a sudo password).
set -euo pipefail
cd "$(dirname "$0")/.."

case ${1:-} in
  "") scripts/install-deps.sh ;;
  --no-install) ;;
  *)
    echo "usage: $0 [--no-install]" >&2
    exit 2
    ;;
esac

BUILD=build/package

# The flags Debian's own packages are built with: fortified functions, stack
# protector, read-only relocations bound at start-up (lintian looks for them).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)

# The package preset, with those flags.
cmake --preset package -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS"
cmake --build --preset package -j "$(nproc)"

# A package of another version left from an earlier build would match the
# same wildcard as the new one.
rm -f "$BUILD"/zeruzodevororaz_*.deb
(cd "$BUILD" && cpack -G DEB)

deb=$(echo "$BUILD"/zeruzodevororaz_*.deb)
[[ -f $deb ]] || { echo "cpack made no package in $BUILD" >&2; exit 1; }
echo "Package: $deb"
