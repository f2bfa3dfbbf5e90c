# The file by which the tests that listen to Orca take turns. Orca allows one of itself per
# user on the whole machine, whatever the display, a chroot's included: it refuses to start
# beside another, and --replace kills the other.
# orca_lock_file [FOLDER]: the lock in FOLDER, by default the temporary folder.
orca_lock_file() { echo "${1:-${TMPDIR:-/tmp}}/hirei-orca-$(id -u).lock"; }
