#!/usr/bin/env bash
# --print writes the sheet whole or not at all: over a good sheet of the same name, on a
# disk with 8 KB left, into a folder it may not write, under a path that is no folder, or
# killed (SIGKILL as it writes; SIGKILL, SIGTERM between the last write and the rename), it
# exits with a status other than 0 (or dies), the good sheet stays byte for byte, and
# nothing is left beside it but what SIGKILL leaves no program a chance to remove. A name that is not UTF-8 is
# written under exactly its bytes.
# usage: print_whole.sh HIREI
# The full disk needs a tmpfs of its own: as root, in a mount namespace (unshare -m),
# otherwise in a user namespace too (unshare -rm); where neither may be made, the test
# exits 77, which CTest reports as skipped.
set -euo pipefail
hirei=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
cd "$work"
export QT_QPA_PLATFORM=offscreen

"$hirei" --print good.pdf --count 5 --seed 1 2>/dev/null || fail "the good sheet was not written"
[ "$(head -c 5 good.pdf)" = %PDF- ] || fail "the good sheet is no PDF"

# place NAME: a folder of its own holding only a copy of the good sheet, as NAME/sheet.pdf.
place() { mkdir "$1" && cp good.pdf "$1/sheet.pdf"; }
# kept FOLDER: the good sheet is there as it was, and nothing beside it.
kept() {
    cmp -s good.pdf "$1/sheet.pdf" || fail "$1: the good sheet was changed"
    [ "$(ls -A "$1")" = sheet.pdf ] || fail "$1: left beside the sheet: $(ls -A "$1" | grep -vx sheet.pdf)"
}
# said TEXT WORDS...: standard error TEXT names the file in both languages and gives the reason.
said() {
    local text=$1 word
    shift
    [ "$(grep -c '^hirei: .* / .*' <<<"$text")" = 1 ] || fail "not one line of Japanese / English: $text"
    for word in "$@"; do
        grep -qF -- "$word" <<<"$text" || fail "\"$word\" is not said in: $text"
    done
}

# The disk full, with 8 KB left beside the good sheet and a file that takes the rest.
full_disk() {
    mkdir disk
    mount -t tmpfs -o size=256k tmpfs disk
    cp good.pdf disk/sheet.pdf
    head -c $(($(df -B1 --output=avail disk | tail -n 1) - 8192)) /dev/zero >disk/rest
    local errors status=0
    errors=$("$hirei" --print disk/sheet.pdf --count 1000 --seed 2 2>&1 >/dev/null) || status=$?
    [ "$status" = 1 ] || fail "on a full disk, exit status $status"
    said "$errors" "disk/sheet.pdf に書き出せません" "ディスクがいっぱい" "cannot write disk/sheet.pdf" "the disk is full"
    rm disk/rest
    kept disk
    echo "a full disk: status 1, said, the good sheet kept, nothing left"
}
export -f full_disk place kept said fail
export hirei
if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
    unshare -m bash -euo pipefail -c full_disk
elif unshare -rm true 2>/dev/null; then
    unshare -rm bash -euo pipefail -c full_disk
else
    echo "SKIP: no mount namespace may be made here (unshare -m, unshare -rm), so no full disk of the test's own" >&2
    exit 77
fi

# A folder the program may not write into, run as nobody where the test is root (where
# nobody may not run the build's program, this case alone is left out, and said).
place locked
chmod 555 locked
as_user=()
[ "$(id -u)" = 0 ] && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
if HOME=$work "${as_user[@]}" "$hirei" --version >/dev/null 2>&1; then
    status=0
    errors=$(HOME=$work "${as_user[@]}" "$hirei" --print locked/sheet.pdf 2>&1 >/dev/null) || status=$?
    [ "$status" = 1 ] || fail "into a locked folder, exit status $status"
    said "$errors" "locked/sheet.pdf" "権限がありません" "no permission"
    kept locked
    echo "no permission: status 1, said, the good sheet kept"
else
    echo "no permission: left out, for ${as_user[*]:-this user} may not run $hirei"
fi

# A path through a file, and a folder's name.
status=0
errors=$("$hirei" --print good.pdf/sheet.pdf 2>&1 >/dev/null) || status=$?
[ "$status" = 1 ] || fail "under a file, exit status $status"
said "$errors" "good.pdf/sheet.pdf" "フォルダーでない" "not a folder"
place folder
status=0
errors=$("$hirei" --print folder 2>&1 >/dev/null) || status=$?
[ "$status" = 1 ] || fail "as a folder, exit status $status"
said "$errors" "folder に書き出せません" "it is a folder"
kept folder
echo "not a folder, a folder: status 1, said"

# Killed as it writes: strace's SIGKILL at the first write into the new file, empty then as
# the write never happened. Its place among the program's writes (the sanitizers' own, Qt's
# warnings) is counted in a run traced first; should that count not hold in the next run,
# the kill comes at each write after in turn. The good sheet stays at every try.
# (Its status is not asked: LeakSanitizer, in the sanitizers' build, fails any traced run.)
strace -f -o writes.log -e trace=write,openat "$hirei" --print counted.pdf --count 1000 --seed 3 2>/dev/null || true
first=$(awk '/openat\(.*"\.counted\.pdf\./ { print n + 1; exit } /write\(/ { ++n }' writes.log)
[ -n "$first" ] || fail "the traced run opened no new file beside counted.pdf"
rm -f counted.pdf writes.log
for ((write = first; ; ++write)); do
    [ $write -le $((first + 20)) ] || fail "no SIGKILL at writes $first to $((first + 20)) came while the new file was there"
    rm -rf writing
    place writing
    status=0
    strace -f -o /dev/null -e trace=write -e inject=write:signal=KILL:when=$write \
        "$hirei" --print writing/sheet.pdf --count 1000 --seed 3 2>/dev/null || status=$?
    [ "$status" = 137 ] || fail "SIGKILL at write $write: exit status $status"
    mapfile -t pending < <(find writing -name '.sheet.pdf.*')
    if [ ${#pending[@]} -gt 0 ]; then
        [ ! -s "${pending[0]}" ] || fail "SIGKILL at write $write: the new file is not empty"
        rm "${pending[0]}"
        kept writing
        break
    fi
    kept writing
done
echo "SIGKILL as the new file is written (write $write): the good sheet kept"

# Killed when every byte is written but the new file is not yet renamed over the good one:
# strace delivers the signal as the program syncs the file. SIGKILL leaves the new file,
# whole, under its hidden name; SIGTERM has the program remove it.
for signal in KILL TERM; do
    place "$signal"
    status=0
    strace -f -o /dev/null -e trace=fsync -e inject=fsync:signal=$signal \
        "$hirei" --print "$signal/sheet.pdf" --count 1000 --seed 3 2>/dev/null || status=$?
    [ "$status" = $((128 + $(kill -l $signal))) ] || fail "SIG$signal: exit status $status"
    if [ $signal = KILL ]; then
        mapfile -t pending < <(find KILL -name '.sheet.pdf.*')
        [ ${#pending[@]} = 1 ] || fail "SIGKILL: expected the one hidden new file, found ${pending[*]}"
        [ "$(tail -c 6 "${pending[0]}" | tr -d '\n')" = %%EOF ] || fail "SIGKILL came before the last write"
        rm "${pending[0]}"
    fi
    kept "$signal"
    echo "SIG$signal between the last write and the rename: the good sheet kept"
done

# A name that is not UTF-8, as the system gives it, written under exactly its bytes; and
# the sheet replacing the good one when nothing fails.
name=$'\xff\xfe-\xe3\x82\xb7.pdf'
mkdir named
"$hirei" --print "named/$name" --count 3 2>/dev/null || fail "a name that is not UTF-8 was not written"
bytes() { od -An -tx1 | tr -d ' \n'; }
[ "$(find named -mindepth 1 -printf %f | bytes)" = "$(printf %s "$name" | bytes)" ] \
    || fail "written under another name: $(find named -mindepth 1 -printf %f | od -c)"
[ "$(head -c 5 "named/$name")" = %PDF- ] || fail "the file under that name is no PDF"
place replaced
"$hirei" --print replaced/sheet.pdf --count 3 --seed 4 2>/dev/null || fail "the sheet did not replace the good one"
! cmp -s good.pdf replaced/sheet.pdf && [ "$(ls -A replaced)" = sheet.pdf ] || fail "the sheet did not replace the good one"
[ "$(tail -c 6 replaced/sheet.pdf | tr -d '\n')" = %%EOF ] || fail "the sheet that replaced the good one is cut"
echo "a name in its own bytes; a good sheet replaced whole"
