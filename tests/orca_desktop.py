# Listens to Orca reading the running program: the start screen by Tab, every control's
# name and role; then a seeded drill started by Space on スタート, held and resumed by B
# and stepped by PageDown, each key pressed as soon as the sentence before it is heard and
# its echo said before the sentence of its step: every question, answer, pause and resume
# spoken once, in order, as drill-trace --speech says.
# usage: orca_desktop.py TRACE PROGRAM_OPTIONS...
import os
import sys

from orca_heard import Orca, check, drill_heard, finish, heard_in_trace, key, read_by_tab, speech_in_trace, spoken

orca = Orca(os.environ["heard"])
# The first question is heard as the name of the panel that takes the focus.
expected = heard_in_trace(sys.argv[1])
expected[0] = spoken(speech_in_trace(sys.argv[1])[0]["name"])

# The window comes up with the focus on the panel, read by its name and its role: a canvas
# where the program's Qt announces, a panel before (see the program).
said = " ".join(orca.until_quiet(quiet=3))
panel_role = next((role for role in ["canvas", "panel"] if role in said), "canvas or panel")
if not ("問題" in said and panel_role in said):
    check("the window as it opens", said, f"… 問題 … {panel_role} …")


def given(option):
    """The value the program was started with for `option`, which its box shows."""
    return sys.argv[sys.argv.index(option) + 1]


# One round of Tab from the panel: each control's name and role, the boxes' values, the
# mode buttons in their group with their tooltips, χ said x. Orca's releases word a role
# alike but put the parts in their own order (a push button is "button" to Orca 48).
controls = [
    (["スタート"], "button"),
    (["終了"], "button"),
    (["問題が出る速さ"], "combo box", given("--pace")),
    (["出題数"], "combo box", given("--count")),
    (["答えあり"], "check box"),
    (["音なし"], "check box"),
    (["反比例", "yの値R", "xの値を見て"], "radio button"),
]
read_by_tab(orca, controls)
# Back to the panel, out of the mode buttons' frame: where the pupil is, by name and role.
key("Tab")
said = " ".join(line for line in orca.until_quiet() if line != "tab")
if not ("問題" in said and panel_role in said):
    check("what Tab back to the panel said", said, f"問題 … {panel_role}")

# The drill: Tab to スタート; Space starts it, and the focus goes to the panel.
key("Tab")
orca.until_quiet()
key("space")
echoes = {"tab", "space", "b", "page down", "next"}


def heard_as(line):
    # The panel that takes the focus is read by its name and its role.
    if line == panel_role:
        return None
    return line.removesuffix(".").removesuffix(f" {panel_role}")


drill = drill_heard(orca, expected, {expected[0]: "b", "一時停止": "b", expected[3]: "Next"}, heard_as, echoes)
check("what Orca said in the drill", drill, expected)
check("anything more", orca.until_quiet(quiet=3), [])
finish(f"orca: {len(controls) + 1} controls read by Tab; {len(drill)} sentences of the drill, each once, as drill-trace says")
