# What Orca spoke, line by line from the voice's file, and the keys pressed on the X
# server as a pupil presses them; shared by the tests that listen to Orca.
import json
import subprocess
import sys
import time
import unicodedata

# Generous: a slow machine must not fail a test by waiting too little.
LONG = 60


def spoken(text):
    """Text as compared: speech-dispatcher says the full-width digits as digits."""
    return unicodedata.normalize("NFKC", text).strip()


def speech_in_trace(trace_file):
    """The speech of each of drill-trace --speech's lines that has one."""
    lines = (json.loads(line) for line in open(trace_file, encoding="utf-8"))
    return [line["speech"] for line in lines if "speech" in line]


def heard_in_trace(trace_file):
    """drill-trace --speech's sentences in the order a screen reader is to hear them."""
    return [spoken(speech["heard"]) for speech in speech_in_trace(trace_file) if speech["heard"]]


class Orca:
    def __init__(self, heard_file):
        # A line that is no UTF-8 is kept, marked by U+FFFD, to be told wrong (not to stop
        # the test).
        self.file = open(heard_file, encoding="utf-8", errors="replace")
        self.lines = []

    def _read(self):
        for line in self.file.readlines():
            self.lines.append(spoken(line))

    def next(self, timeout=LONG):
        """The next utterance, or None if none came within `timeout` seconds."""
        end = time.monotonic() + timeout
        while True:
            self._read()
            if self.lines:
                return self.lines.pop(0)
            if time.monotonic() > end:
                return None
            time.sleep(0.05)

    def until_quiet(self, quiet=1.5, timeout=LONG):
        """Every utterance until none has come for `quiet` seconds."""
        said = []
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            line = self.next(quiet)
            if line is None:
                break
            said.append(line)
        return said


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def drill_heard(orca, expected, keys, heard_as, echoes):
    """What Orca says until it has said as many sentences as `expected`: `heard_as(line)` is
    the sentence a line says, or None for a line that is none; `echoes` are the keys'
    echoes. When a sentence is one of `keys`, that key is pressed at once, and Orca is to say
    the key's echo before the sentence of the step it made, which must come whole."""
    keys = dict(keys)
    drill = []
    unechoed = None
    while len(drill) < len(expected):
        line = orca.next()
        if line is None:
            break
        if line in echoes:
            unechoed = None
            continue
        sentence = heard_as(line)
        if sentence is None:
            continue
        if unechoed:
            check(f"what Orca said after {unechoed} was pressed, before its echo", sentence, f"the echo of {unechoed}")
        drill.append(sentence)
        if sentence in keys:
            unechoed = keys.pop(sentence)
            key(unechoed)
    return drill


failures = []


def read_by_tab(orca, controls):
    """Tab to each of `controls` in turn, (words, role) or (words, role, value): Orca must say
    the words and the role, in any order, a value as a word of its own, and say χ as x.
    Returns how many were read."""
    for words, role, *value in controls:
        key("Tab")
        said = " ".join(line for line in orca.until_quiet() if line != "tab")
        if not all(word in said for word in words + [role]):
            check("what Tab to the next control said", said, f"{' … '.join(words)} … {role}")
        if value and value[0] not in [word.rstrip(".") for word in said.split()]:
            check("the value Tab to the box said", said, f"{words[0]} … {value[0]} …")
        if "χ" in said:
            check("the letter read as the sentences say it", said, said.replace("χ", "x"))
    return len(controls)


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}:\n  got      {got!r}\n  expected {expected!r}")


def finish(passed):
    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print(passed)
