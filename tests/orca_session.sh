# Sourced after scratch_run.sh by the tests that listen to Orca: an X server under openbox,
# a D-Bus session and an accessibility bus of the test's own, a sound server with no
# sound card, speech-dispatcher whose only voice writes each utterance as a line into
# $heard, and Orca speaking through it. Orca's and speech-dispatcher's settings live in
# the scratch folder's home, never the machine's.
own_session
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
start_xvfb
start_window_manager openbox
start_accessibility_bus

# speech-dispatcher opens a sound output even for a voice that plays nothing.
export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$scratch/pulseaudio.log" \
    -L module-native-protocol-unix -L module-null-sink &
pids+=($!)
await pactl info || fail "no sound server"

# The voice: speech-dispatcher's generic module runs the command with the text in $DATA
# (its single quotes escaped), as UTF-8, whole (no chunks), after the same symbol
# preprocessing as the machine's own settings. Orca 48 under LANG=C.UTF-8 asks for the
# language "C", which without a line of its own comes out with every Japanese character
# a "?". The charset is named "UTF8", UTF-8 by another name: the module then recodes each
# text, which copies it. Named "utf-8" it takes the text as it came, and a key (Orca 48
# speaks a letter's echo as a key) it then reads after its buffer is gone: a few bytes of
# something else, different each run.
heard=$scratch/heard.txt
: >"$heard"
speech_settings=$XDG_CONFIG_HOME/speech-dispatcher
mkdir -p "$speech_settings/modules"
cat >"$speech_settings/speechd.conf" <<EOF || fail "cannot write speech-dispatcher's settings"
LogLevel 3
LogDir "$scratch"
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
AudioOutputMethod "pulse"
AddModule "heard" "sd_generic" "heard.conf"
DefaultModule heard
EOF
cat >"$speech_settings/modules/heard.conf" <<EOF || fail "cannot write the voice's settings"
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>'$heard'"
GenericMaxChunkLength 100000
AddVoice "en" "FEMALE1" "heard"
GenericLanguage "en" "en" "UTF8"
GenericLanguage "c" "c" "UTF8"
EOF
speech_socket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
speech-dispatcher -C "$speech_settings" -s -t 0 -c unix_socket -S "$speech_socket" >"$scratch/speechd.log" 2>&1 &
pids+=($!)
# On a busy machine its start may take longer than one await.
for _ in 1 2 3 4 5 6; do await test -S "$speech_socket" && break; done
test -S "$speech_socket" || fail "speech-dispatcher did not start: $(cat "$scratch/speechd.log")"

# Orca, with its settings in the scratch folder; its debug log stays there to be read
# when a test fails. Only one Orca runs at a time (tests/orca_lock.sh): the tests take
# turns, here and in any other checkout of the same user, by a lock held until the test ends.
source "$(dirname "${BASH_SOURCE[0]}")/orca_lock.sh"
orca_lock=$(orca_lock_file)
exec {orca_lock_fd}>>"$orca_lock" || fail "cannot open the lock $orca_lock"
flock "$orca_lock_fd" || fail "cannot take the lock $orca_lock"
orca --replace -u "$scratch/orca" --debug-file="$scratch/orca-debug.txt" >"$scratch/orca.log" 2>&1 &
pids+=($!)
speaks() { [ -s "$heard" ]; }
for _ in 1 2 3; do await speaks && break; done
speaks || fail "Orca said nothing in 30 s; it wrote: $(tail -n 5 "$scratch/orca.log")"

# On failure, the end of what Orca heard and logged.
orca_said() {
    echo "--- Orca spoke:" >&2
    cat "$heard" >&2
    echo "--- the end of Orca's debug log:" >&2
    tail -n 40 "$scratch/orca-debug.txt" >&2
}
