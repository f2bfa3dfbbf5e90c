# Listens to Orca reading the page in a browser: once the page has loaded, Tab to スタート
# and Space start a seeded drill, "." pauses it after the first question and resumes it
# after 一時停止, and PageDown, in Orca's browse mode, steps it as soon as the first answer is
# heard: every question, answer, pause and resume spoken once, in order, as drill-trace
# --speech says; then Tab from the panel reads every control's name and role.
# usage: orca_web.py TRACE
import os
import sys

from orca_heard import Orca, check, drill_heard, finish, heard_in_trace, key, read_by_tab

orca = Orca(os.environ["heard"])
expected = heard_in_trace(sys.argv[1])

# Orca reads the page when it has loaded; then the focus is on the panel.
said = []
while not any(line.startswith("Finished loading") and "Tarvelo" in line for line in said):
    line = orca.next()
    if line is None:
        check("the page loaded", said, "… Finished loading 比例と反比例 by Tarvelo …")
        finish("")
    said.append(line)
orca.until_quiet(quiet=3)
key("Tab")
said = orca.until_quiet()
check("Tab from the panel", [line for line in said if "スタート" in line], ["スタート push button."])

key("space")
echoes = {"space", "period", "dot", "page down", "next"}


def heard_as(line):
    # The panel that takes the focus is read by its role, as it was before the drill.
    if line in echoes or "clickable" in line or line.startswith("問題"):
        return None
    return line


drill = drill_heard(orca, expected, {expected[0]: "period", "一時停止": "period", expected[3]: "Next"}, heard_as)
check("what Orca said in the drill", drill, expected)
check("anything more", orca.until_quiet(quiet=3), [])

# Then one round of Tab from the panel through the window and the margin's buttons: each
# control's name and role.
read = read_by_tab(orca, [
    (["スタート"], "push button"),
    (["終了"], "push button"),
    (["問題が出る速さ"], "entry"),
    (["出題数"], "entry"),
    (["答えあり"], "check box"),
    (["音なし"], "check box"),
    (["反比例", "yの値R"], "radio button"),
    (["全画面表示"], "toggle button"),
    (["共有"], "push button"),
    (["もう一度"], "push button"),
    (["印刷"], "push button"),
])
finish(f"orca: {len(drill)} sentences of the drill, each once, as drill-trace says; {read} controls read by Tab")
