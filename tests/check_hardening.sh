#!/usr/bin/env bash
# Every ELF file in the Debian package hardened as Debian's own packages are: hardening-check
# finds PIE, the stack protector, fortified functions, RELRO and immediate binding (-z now)
# in each, and control flow protection where dpkg-buildflags turns it on (its feature
# "branch", from Debian 13 on; Debian 12 builds without it) and the C library lets it. The cue library's one call
# that fortify could check, std::vector's zero fill of the tone (memset), has a size known
# only at run time, which fortify leaves unchecked whatever the flags: hardening-check
# reports such a file as unfortified, so the cue library is checked for all but that.
# usage: check_hardening.sh PACKAGE_DIR
set -euo pipefail
dir=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

shopt -s nullglob
debs=("$dir"/hirei_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one hirei_*.deb in $dir, found ${#debs[@]}"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "${debs[0]}" "$unpacked"

features=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --query-features hardening)
enabled() {
    awk -v feature="$1" '$1 == "Feature:" { name = $2 } $1 == "Enabled:" && $2 == "yes" && name == feature { on = 1 }
        END { exit !on }' <<<"$features"
}
# The feature "branch" is -fcf-protection on amd64 (hardening-check's "control flow
# integrity") and -mbranch-protection on arm64 (its "branch protection"); each check is
# required only on its own architecture.
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
options=()
if ! enabled branch || [ "$arch" != amd64 ]; then
    options+=(--nocfprotection)
# The linker keeps a program's IBT/SHSTK note only if every object it links has one, and
# Debian 13's C start files (Scrt1.o, crti.o, crtn.o) have none: no flag of ours can give
# an amd64 program the note there, so the check is left out only where the start file
# lacks it.
elif ! readelf -n "$(c++ -print-file-name=Scrt1.o)" | grep -q 'x86 feature: IBT, SHSTK'; then
    echo "control flow integrity not checked: the C start file $(c++ -print-file-name=Scrt1.o) has no IBT/SHSTK note, so no program linked here can"
    options+=(--nocfprotection)
fi
# Debian 12's hardening-check has no branch protection check (nor its option).
if [[ $(hardening-check --help 2>&1) == *--nobranchprotection* ]] && { ! enabled branch || [ "$arch" != arm64 ]; }; then
    options+=(--nobranchprotection)
fi

mapfile -t elves < <(find "$unpacked" -type f -exec file {} + | awk -F: '$2 ~ /ELF/ { print $1 }' | LC_ALL=C sort)
# The program and its cue library at least.
[ ${#elves[@]} -ge 2 ] || fail "expected the program and its cue library among the ELF files, found: ${elves[*]}"
for elf in "${elves[@]}"; do
    checks=("${options[@]}")
    [[ "$elf" == */libhirei-cue.so ]] && checks+=(--nofortify)
    report=$(hardening-check "${checks[@]}" "$elf") || fail "${elf#"$unpacked"} is not hardened:
$report"
    echo "$report"
done
echo "every ELF file hardened"
