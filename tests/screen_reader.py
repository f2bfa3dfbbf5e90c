# Reads the running program over AT-SPI as a screen reader does, and checks it against
# the engine's speech and captions.  usage: screen_reader.py TRACE DESIGN
# TRACE: drill-trace --speech's lines; DESIGN: the build's design.json.
import json
import sys
import time

import pyatspi
from gi.repository import GLib

trace = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
waits = [event["speech"] for event in trace if event.get("event") == "pause"]
design = json.load(open(sys.argv[2], encoding="utf-8"))
caption = lambda name: design["controls"][name]["caption"]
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
# (終了 stands before スタート in the window's tree; the number boxes are named by their labels.)
check("push buttons", [node.name for node in by_role(pyatspi.ROLE_PUSH_BUTTON)], [caption("Command2"), caption("Command1")])
check("check boxes", [node.name for node in by_role(pyatspi.ROLE_CHECK_BOX)], [caption("Check1"), caption("Check2")])
check("combo boxes", [node.name for node in by_role(pyatspi.ROLE_COMBO_BOX)],
      [caption(label) for box, label in sorted(design["boxCaptions"].items())])
groups = [(node.name, [button.name for button in node]) for node in nodes
          if node.getRole() == pyatspi.ROLE_PANEL and node.childCount and node[0].getRole() == pyatspi.ROLE_RADIO_BUTTON]
check("mode groups", groups,
      [(caption(group["heading"]), [caption(button) for button in group["buttons"]]) for group in design["modeGroups"]])
check("mode buttons outside a group", [node.name for node in window if node.getRole() == pyatspi.ROLE_RADIO_BUTTON], [])
for group in by_role(pyatspi.ROLE_PANEL):
    for button in group:
        check(f"the parent of {group.name}'s {button.name}", button.parent.name, group.name)
# The question panel: a canvas where Qt announces, a panel before (see the program).
panel_roles = {pyatspi.ROLE_CANVAS, pyatspi.ROLE_PANEL}
panel = [node for node in nodes if node.getRole() in panel_roles and node.name == "問題"]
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
    heard.append((event.source.getRole() in panel_roles and event.source.childCount == 0, event.source.name))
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
