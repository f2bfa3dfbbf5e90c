#!/usr/bin/env bash
# The Debian package as a teacher installs it: exactly the program and its desktop files
# under /usr, all named by one id, and the dependencies that let it run and draw its text.
# usage: check_package.sh PACKAGE_DIR APP_ID VERSION RUN_PACKAGE...
# where the RUN_PACKAGEs are the set run of scripts/debian-packages.
set -euo pipefail
dir=$1 id=$2 version=$3
shift 3
run_packages=("$@")
[ ${#run_packages[@]} -gt 0 ] || { echo "usage: check_package.sh PACKAGE_DIR APP_ID VERSION RUN_PACKAGE..." >&2; exit 2; }
fail() { echo "FAIL: $*" >&2; exit 1; }

shopt -s nullglob
debs=("$dir"/hirei_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one hirei_*.deb in $dir, found ${#debs[@]}"
deb=${debs[0]}
echo "package: $deb"

# Files: these ten and nothing else.
cue_library=./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/hirei/libhirei-cue.so
expected="./usr/bin/hirei
$cue_library
./usr/share/applications/$id.desktop
./usr/share/doc/hirei/changelog.gz
./usr/share/doc/hirei/copyright
./usr/share/icons/hicolor/48x48/apps/$id.png
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/man/ja/man1/hirei.1.gz
./usr/share/man/man1/hirei.1.gz
./usr/share/metainfo/$id.metainfo.xml"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
[ "$files" = "$expected" ] || fail "files in the package:
$files
expected:
$expected"
dpkg-deb -c "$deb" | awk '$1 ~ /^-/ && $6 == "./usr/bin/hirei" && $1 !~ /^-rwxr-xr-x/ { exit 1 }' \
    || fail "the program is not executable by all"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = hirei ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), expected $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<\>]+\ \<[^@\<\>\ ]+@[^@\<\>\ ]+\>$ ]] || fail "Maintainer is no name with an address: $(field Maintainer)"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"
# The entry of Depends for one package: its name and any version, as "name (>= 1.0)".
dependency() { awk -v RS=', ' -v name="$1" '$1 == name { sub(/\n$/, ""); print }' <<<"$depends"; }
# The package holding a library file, under any of its names on a merged /usr.
owner() {
    local path
    for path in "$1" "$(realpath "$1")"; do
        for path in "$path" "${path#/usr}" "/usr$path"; do
            dpkg-query -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1 | grep . && return
        done
    done
    return 1
}
# From dpkg-shlibdeps: the package of each library that the program and its cue library
# are built on, as this release names it (libqt6core6 on Debian 12, libqt6core6t64 on 13),
# with its lowest version.
for soname in libc.so.6 libstdc++.so.6 libfontconfig.so.1 libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6 \
    libQt6PrintSupport.so.6 libQt6Multimedia.so.6 libqrcodegencpp.so.1; do
    # awk reads to the end: ldconfig, cut off by an early exit, would fail the pipeline.
    file=$(ldconfig -p | awk -v soname="$soname" '$1 == soname && !found { print $NF; found = 1 }')
    [ -n "$file" ] || fail "$soname is not installed"
    library=$(owner "$file") || fail "no package holds $file"
    [[ "$(dependency "$library")" == "$library (>= "*")" ]] || fail "Depends lacks $library (>= ...), for $soname"
done
# What the program needs beside the libraries it links: the font the window's text is
# drawn with, the theme its icon is installed into, the platform plugin of Wayland sessions.
for package in "${run_packages[@]}"; do
    [ "$(dependency "$package")" = "$package" ] || fail "Depends lacks $package"
done

# The id ties the entry to its icon and to the metainfo; the metainfo's release is this version.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
share=$unpacked/usr/share
grep -qx "Icon=$id" "$share/applications/$id.desktop" || fail "the desktop entry's Icon is not $id"
grep -qx "Exec=hirei" "$share/applications/$id.desktop" || fail "the desktop entry does not start hirei"
grep -q "<id>$id</id>" "$share/metainfo/$id.metainfo.xml" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$share/metainfo/$id.metainfo.xml" \
    || fail "the metainfo does not launch $id.desktop"
grep -q "<release version=\"$version\"" "$share/metainfo/$id.metainfo.xml" \
    || fail "the metainfo has no release $version"
# One licence for the program, in the copyright file and in the metainfo.
grep -qx "Files: \*" "$share/doc/hirei/copyright" && grep -qx "License: GPL-3.0-or-later" "$share/doc/hirei/copyright" \
    || fail "the copyright file does not put every file under GPL-3.0-or-later"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$share/metainfo/$id.metainfo.xml" \
    || fail "the metainfo's licence is not GPL-3.0-or-later"
file "$share/icons/hicolor/48x48/apps/$id.png" | grep -q "PNG image data, 48 x 48" || fail "the PNG icon is not 48 x 48"
file "$unpacked/usr/bin/hirei" | grep -q "ELF.*, stripped" || fail "the program is not a stripped ELF file"
file "$unpacked/$cue_library" | grep -q "ELF.*shared object.*, stripped" \
    || fail "the cue library is not a stripped ELF shared object"
# Qt Multimedia and what it loads come with the cue library, after the first paint.
objdump -p "$unpacked/usr/bin/hirei" | grep -q 'NEEDED.*libQt6Multimedia' \
    && fail "the program links Qt Multimedia itself, on the path to its first paint"
objdump -p "$unpacked/$cue_library" | grep -q 'NEEDED.*libQt6Multimedia' \
    || fail "the cue library does not link Qt Multimedia"
# The changelog's latest entry is this version, by the maintainer.
changelog=$(zcat "$share/doc/hirei/changelog.gz")
[[ "$(head -n 1 <<<"$changelog")" == "hirei ($version) "* ]] || fail "the changelog's latest entry is not $version: $(head -n 1 <<<"$changelog")"
signed=$(grep -m 1 '^ -- ' <<<"$changelog")
[[ "$signed" == " -- $(field Maintainer)  "* ]] || fail "the changelog's latest entry is not the maintainer's: $signed"
# The manual pages list every option that --help lists, each page in its own language.
help_options=$("$unpacked/usr/bin/hirei" --help | grep -o -- '--[a-z][a-z-]*' | LC_ALL=C sort -u)
for page in man1 ja/man1; do
    shown=$(MANWIDTH=80 man -l "$share/man/$page/hirei.1.gz" 2>&1) || fail "man cannot show $page/hirei.1"
    page_options=$(grep -o -- '--[a-z][a-z-]*' <<<"$shown" | LC_ALL=C sort -u)
    [ "$page_options" = "$help_options" ] || fail "$page/hirei.1 lists the options
$page_options
--help lists
$help_options"
done
grep -q 'DESCRIPTION' <<<"$(man -l "$share/man/man1/hirei.1.gz" 2>/dev/null)" || fail "the English page has no DESCRIPTION"
grep -q '説明' <<<"$(man -l "$share/man/ja/man1/hirei.1.gz" 2>/dev/null)" || fail "the Japanese page has no 説明"
echo "package contents and fields as expected"
