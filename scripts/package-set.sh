#!/usr/bin/env bash
# usage: package-set.sh [SET]...
# Prints the packages of those sets in scripts/debian-packages, one a line, or of every
# set. A package is in each set that the heading above it names: the first line of a
# comment block, "# SET [SET]..." or "# SET...: why".
set -euo pipefail
awk -v sets="$*" '
    BEGIN { for (i = split(sets, named, " "); i > 0; i--) chosen[named[i]] = 1 }
    /^#/ {
        if (!in_comment && match($0, /^# [a-z]+( [a-z]+)*(:|$)/)) {
            heading = substr($0, 3, RLENGTH - 2)
            sub(/:$/, "", heading)
            split(heading, package_sets, " ")
        }
        in_comment = 1
        next
    }
    { in_comment = 0 }
    /^$/ { next }
    sets == "" { print; next }
    { for (i in package_sets) if (package_sets[i] in chosen) { print; next } }' "$(dirname "$0")/debian-packages"
