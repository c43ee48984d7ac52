#!/usr/bin/env bash
# Checks a built Debian package and the tree it unpacks to: what is installed
# where, the binary stripped, a Depends that covers every library the binary
# loads, and the changelog's version being the package's.
# Usage: check-package.sh PACKAGE.deb UNPACKED_ROOT BUILD_DIR
set -uo pipefail
deb="$1"
root="$2"
build="$3"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

id=example.vornex.LumoWards
expected=(
  usr/bin/lumo-wards
  usr/share/lumo-wards/Info.plist
  usr/share/lumo-wards/web/index.html
  usr/share/applications/$id.desktop
  usr/share/metainfo/$id.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/$id.svg
  usr/share/icons/hicolor/{48x48,128x128,256x256,512x512}/apps/$id.png
  usr/share/man/man6/lumo-wards.6.gz
  usr/share/doc/lumo-wards/changelog.gz
  usr/share/doc/lumo-wards/copyright
)
for path in "${expected[@]}"; do
  [ -f "$root/$path" ] || fail "missing $path"
done
top=$(cd "$root" && ls -A)
[ "$top" = usr ] || fail "the package installs outside /usr: $top"
# The resources are the build's own, whole.
diff -r "$build/share/lumo-wards" "$root/usr/share/lumo-wards" >/dev/null || fail "share/lumo-wards differs from the build's"

binary="$root/usr/bin/lumo-wards"
[ -x "$binary" ] || fail "usr/bin/lumo-wards is not executable"
readelf -S "$binary" | grep -q '\.symtab' && fail "usr/bin/lumo-wards is not stripped"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop")
[ -x "$root/usr/bin/${exec_line%% *}" ] || fail "the desktop entry's Exec=$exec_line is not in usr/bin"

# Every library the binary loads comes from a package named in Depends.
depends=$(dpkg-deb -f "$deb" Depends)
[ -n "$depends" ] || fail "no Depends"
depends_names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
declare -A paths
while read -r soname; do
  library=$(ldconfig -p | awk -v name="$soname" -v dir="/$multiarch/" '$1 == name && index($NF, dir) { print $NF; exit }')
  [ -n "$library" ] || { fail "$soname is not installed here"; continue; }
  # dpkg knows a library by the path its package shipped: the link's or the file's.
  paths[$soname]="$library $(realpath "$library")"
done < <(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
# One query for all of them: dpkg reads its whole file list each time.
owners=$(dpkg -S ${paths[*]} 2>/dev/null)
for soname in "${!paths[@]}"; do
  owner=$(for path in ${paths[$soname]}; do sed -n "s|^\([^:]*\):[^ ]*: $path\$|\1|p" <<<"$owners"; done | head -1)
  if [ -z "$owner" ]; then
    fail "no package owns $soname"
  elif ! grep -qx "$owner" <<<"$depends_names"; then
    fail "$soname comes from $owner, which Depends does not name: $depends"
  fi
done

# A player's build: the build type left the makers' tools out, and the entry
# was compiled with them off.
grep -qx 'LUMO_DEVELOPER_TOOLS:BOOL=OFF' "$build/CMakeCache.txt" || fail "the package build has LUMO_DEVELOPER_TOOLS on"
grep -q -- '-DLUMO_DEVELOPER_TOOLS=0 .*src/app/main\.cc' "$build/compile_commands.json" ||
  fail "the entry of the package build was not compiled with LUMO_DEVELOPER_TOOLS=0"

version=$(dpkg-deb -f "$deb" Version)
changelog_version=$(zcat "$root/usr/share/doc/lumo-wards/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$version" = "$changelog_version" ] || fail "package version $version, changelog $changelog_version"
for licence in MIT OFL-1.1; do
  grep -qx "License: $licence" "$root/usr/share/doc/lumo-wards/copyright" || fail "copyright lacks the $licence licence"
done

if ((failures)); then exit 1; fi
echo "package $(basename "$deb") checked: Depends: $depends"
