# Listens to Orca reading the page in a browser: once the page has loaded, Tab to スタート
# and Space, in Orca's browse mode, start a seeded drill, and Orca takes the panel that
# takes the focus as an application, for which it leaves browse mode itself: B holds the
# drill after the first question and resumes it after 一時停止, and PageDown steps it as
# soon as the first answer is heard, each key's echo said before the sentence of its step:
# every question, answer, pause and resume spoken once, in order, as drill-trace --speech
# says. Then Tab from the panel reads every control's name and role.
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
# Orca's releases word a push button "push button" (43) or "button" (48).
if not any("スタート" in line and "button" in line for line in said) or "Focus mode" in said:
    check("Tab from the panel to スタート, in browse mode", said, ["スタート … button."])

key("space")
echoes = {"space", "b", "page down", "next"}


def heard_as(line):
    # The application over the panel is read by its role as it takes the focus, and Orca
    # says it has left browse mode for it: without that, B would be Orca's "next button".
    if line in {"embedded.", "embedded", "clickable.", "Focus mode"}:
        return None
    return line


drill = drill_heard(orca, expected, {expected[0]: "b", "一時停止": "b", expected[3]: "Next"}, heard_as, echoes)
check("what Orca said in the drill", drill, expected)
check("anything more", orca.until_quiet(quiet=3), [])

# Then one round of Tab from the panel through the window and the margin's buttons: each
# control's name and role.
read = read_by_tab(orca, [
    (["スタート"], "button"),
    (["終了"], "button"),
    (["問題が出る速さ"], "entry"),
    (["出題数"], "entry"),
    (["答えあり"], "check box"),
    (["音なし"], "check box"),
    (["反比例", "yの値R"], "radio button"),
    (["全画面表示"], "toggle button"),
    (["共有"], "button"),
    (["もう一度"], "button"),
    (["印刷"], "button"),
])
finish(f"orca: {len(drill)} sentences of the drill, each once, as drill-trace says; {read} controls read by Tab")
