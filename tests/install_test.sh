#!/bin/sh
# Installs the build for one user, under a prefix other than the one the build
# was configured with (as "cmake --install build --prefix ~/.local" does), and
# checks that the MIME and desktop databases were refreshed under that prefix
# and that the desktop entry is valid.
#   install_test.sh BUILD_DIR WORK_DIR
build=$1 work=$2
fail() {
  echo "FAIL: $*"
  exit 1
}
for tool in update-mime-database update-desktop-database desktop-file-validate; do
  command -v "$tool" >/dev/null 2>&1 ||
    fail "$tool is not installed (Debian packages shared-mime-info and desktop-file-utils)"
done

prefix=$work/prefix
configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[ -n "$configured" ] || fail "no install prefix in $build/CMakeCache.txt"
[ "$configured" != "$prefix" ] || fail "the build was configured with the test's own prefix"
rm -rf "$work"
mkdir -p "$work" || exit 1

# Not a staged install: the databases are refreshed.
unset DESTDIR
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  fail "cmake --install failed"
}

share=$prefix/share
[ -f "$share/mime/packages/vez3-editor.xml" ] || fail "the file types were not installed"
[ -f "$share/mime/mime.cache" ] || fail "no MIME database under $share/mime (refreshed elsewhere?)"
grep -qx "application/x-vez-3-program" "$share/mime/types" ||
  fail "the MIME database under $share/mime does not know the editor's file types"
[ -f "$share/applications/vez3-editor.desktop" ] || fail "the desktop entry was not installed"
[ -f "$share/applications/mimeinfo.cache" ] || fail "no desktop database under $share/applications"

said=$(desktop-file-validate "$share/applications/vez3-editor.desktop" 2>&1) ||
  fail "desktop-file-validate: $said"
[ -z "$said" ] || fail "desktop-file-validate: $said"
echo "installed under $prefix (configured for $configured); MIME and desktop databases refreshed there"
