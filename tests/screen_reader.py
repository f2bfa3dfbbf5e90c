# Reads the running program over AT-SPI as a screen reader does, and checks it against
# the engine's speech.  usage: screen_reader.py TRACE
# TRACE: drill-trace --speech's lines.
import json
import sys
import time

import pyatspi
from gi.repository import GLib

trace = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
waits = [event["speech"] for event in trace if event.get("event") == "pause"]
failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}:\n  got      {got!r}\n  expected {expected!r}")


def application():
    for _ in range(200):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "hirei":
                return app
        time.sleep(0.1)
    sys.exit("screen-reader: the program is not on the accessibility bus")


def tree(node):
    return [node] + [part for child in node if child is not None for part in tree(child)]


app = application()
window = app[0]
nodes = tree(window)
by_role = lambda role: [node for node in nodes if node.getRole() == role]

# The window's controls, each with its role and its caption as name.
check("push buttons", [node.name for node in by_role(pyatspi.ROLE_PUSH_BUTTON)], ["終了", "スタート"])
check("check boxes", [node.name for node in by_role(pyatspi.ROLE_CHECK_BOX)], ["答えあり", "音なし"])
check("combo boxes", [node.name for node in by_role(pyatspi.ROLE_COMBO_BOX)], ["問題が出る速さ", "出題数"])
groups = [(node.name, [button.name for button in node]) for node in nodes
          if node.getRole() == pyatspi.ROLE_PANEL and node.childCount and node[0].getRole() == pyatspi.ROLE_RADIO_BUTTON]
check("mode groups", groups, [
    ("比例", ["比例定数", "式", "ｙの値R", "ｙの値f"]),
    ("反比例", ["比例定数", "式", "ｙの値R", "ｙの値f"]),
    ("比例と反比例", ["比例定数", "式", "ｙの値R"]),
])
check("mode buttons outside a group", [node.name for node in window if node.getRole() == pyatspi.ROLE_RADIO_BUTTON], [])
for group in by_role(pyatspi.ROLE_PANEL):
    for button in group:
        check(f"the parent of {group.name}'s {button.name}", button.parent.name, group.name)
panel = [node for node in nodes if node.getRole() == pyatspi.ROLE_PANEL and node.name == "問題"]
check("the question panel before a drill", len(panel), 1)
panel = panel[0]
check("the panel's own objects", panel.childCount, 0)
check("the panel takes the focus", panel.getState().contains(pyatspi.STATE_FOCUSABLE), True)

# The drill: every name change heard, by whom, until the drill's last answer shows.
names = [wait["name"] for wait in waits]
expected = [name for i, name in enumerate(names) if i == 0 or name != names[i - 1]]
heard = []
announced = []
loop = GLib.MainLoop()


def on_name(event):
    # A string is the program's own sentence, sent where Qt cannot announce; the change
    # that follows it, of no string, has the panel read anew.
    if isinstance(event.any_data, str):
        announced.append(event.any_data)
        return
    heard.append((event.source.getRole() == pyatspi.ROLE_PANEL and event.source.childCount == 0, event.source.name))
    if len(heard) >= len(expected):
        GLib.timeout_add(1000, loop.quit)  # any more would come within a pace


def on_announcement(event):
    announced.append(event.any_data)


pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
pyatspi.Registry.registerEventListener(on_announcement, "object:announcement")
start = by_role(pyatspi.ROLE_PUSH_BUTTON)[1]
start.queryAction().doAction(0)
GLib.timeout_add_seconds(30, loop.quit)
loop.run()
check("what the panel was named, once a step", heard, [(True, name) for name in expected])
# Said once: each question, then each answer, announced (Qt 6.8 and later) or as the
# panel's new name.
check("what was announced", announced, [wait["heard"] for wait in waits if wait["heard"]])

if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"screen-reader: every control named; the panel named {len(heard)} times, once a step, as the engine reads it")
