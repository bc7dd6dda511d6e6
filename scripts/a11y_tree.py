"""What a screen reader finds in the running window, through AT-SPI (run by a11y-check)."""
import sys
import time

import pyatspi

def find_app(deadline):
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "vellamund":
                return app
        time.sleep(0.2)
    return None


def walk(node, depth=0):
    yield node
    if depth > 12:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def main():
    deadline = time.time() + 30
    app = find_app(deadline)
    if app is None:
        print("a11y-check: the program never appeared on the accessibility bus")
        return 1
    # The file given on the command line is loaded, as a click in the list would.
    frame = None
    while time.time() < deadline:
        frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
        frame = next((f for f in frames if f is not None and f.name.startswith("Vellamund V2")), None)
        if frame is not None and frame.name == "Vellamund V2 - Armor.txt":
            break
        time.sleep(0.2)
    problems = []
    if frame is None or frame.name != "Vellamund V2 - Armor.txt":
        problems.append("caption: %r" % (frame.name if frame else None))
        frame = frame or app
    nodes = list(walk(frame))
    bars = [n for n in nodes if n.getRole() == pyatspi.ROLE_MENU_BAR]
    menus = [bars[0].getChildAtIndex(i).name for i in range(bars[0].childCount)] if bars else []
    if menus != ["File", "Edit", "Help"]:
        problems.append("menu bar: %r" % menus)
    named = {(n.getRole(), n.name) for n in nodes}
    wanted = [
        (pyatspi.ROLE_LIST, "Operating Folder:"),
        (pyatspi.ROLE_LIST, "Available Files:"),
        (pyatspi.ROLE_LIST, "Available Items and Frequency:"),
        (pyatspi.ROLE_LIST, "Selections:"),
        (pyatspi.ROLE_TEXT, "# Selections/Rolls"),
    ]
    for role, name in wanted:
        if (role, name) not in named:
            problems.append("no %s named %r" % (pyatspi.Role(role).value_nick, name))
    # The drive list is a combo box: its name is its text, its label comes by relation.
    combos = [n for n in nodes if n.getRole() == pyatspi.ROLE_COMBO_BOX]
    labelled = False
    for combo in combos:
        for relation in combo.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                targets = [relation.getTarget(i) for i in range(relation.getNTargets())]
                labelled = labelled or any(t.name == "Drives:" for t in targets)
    if not labelled:
        problems.append("the drive list is not labelled by \"Drives:\"")
    # The loaded list's items are readable.
    avail = next((n for n in nodes if n.getRole() == pyatspi.ROLE_LIST
                  and n.name == "Available Items and Frequency:"), None)
    items = [avail.getChildAtIndex(i).name for i in range(min(avail.childCount, 50))] if avail else []
    if not any(item.startswith("Light tank") for item in items):
        problems.append("Avail items: %r" % items[:5])
    for problem in problems:
        print("a11y-check:", problem)
    if not problems:
        print("a11y-check: %r, menus %r, %d nodes, %d items in Avail: as expected"
              % (frame.name, menus, len(nodes), avail.childCount))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
