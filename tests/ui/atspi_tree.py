#!/usr/bin/python3
"""The main window's drawing area as a screen reader finds it on the AT-SPI bus.

Run under an X server (xvfb-run): starts a private session bus and the
accessibility bus on it, opens the window on a three-set workbook, and reads
the tree with pyatspi: the area's name, one child per region in region order
with its name, items and screen box, and the child found at each box's centre.
Usage: atspi_tree.py QUORV_BINARY
"""
import os
import subprocess
import sys
import tempfile
import time

SETS = ["Genes A", "Genes B", "Genes C"]


def own_items(mask):
    """Region `mask` (bit j: set j + 1) holds `mask` items of its own."""
    return [f"m{mask}i{k}" for k in range(1, mask + 1)]


def region_items(mask):
    """...and a set's header is an item of that set alone, read first."""
    return [SETS[j] for j in range(3) if mask == 1 << j] + own_items(mask)


def write_workbook(folder):
    columns = [[name] for name in SETS]
    for mask in range(1, 8):
        for item in own_items(mask):
            for j in range(3):
                if mask & (1 << j):
                    columns[j].append(item)
    rows = max(len(c) for c in columns)
    path = os.path.join(folder, "genes.csv")
    with open(path, "w", encoding="utf-8") as f:
        for r in range(rows):
            f.write(",".join(c[r] if r < len(c) else "" for c in columns) + "\n")
    return path


def expected_name(mask):
    names = " \u2229 ".join(SETS[j] for j in range(3) if mask & (1 << j))
    count = len(region_items(mask))
    return f"{names}: {count} item" + ("" if count == 1 else "s")


def find(node, role, depth=0):
    if node is None or depth > 12:
        return None
    if node.getRole() == role:
        return node
    for i in range(node.childCount):
        hit = find(node.getChildAtIndex(i), role, depth + 1)
        if hit is not None:
            return hit
    return None


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def bus_name_has_owner(name):
    reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                            "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
                           capture_output=True, text=True)
    return reply.returncode == 0 and "boolean true" in reply.stdout


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    quorv = os.path.abspath(sys.argv[1])
    if not os.environ.get("DISPLAY"):
        fail("no X display: run under xvfb-run")
    work = tempfile.mkdtemp(prefix="quorv-atspi-")
    workbook = write_workbook(work)

    # The listing workbook is "opened" by a stand-in, so no viewer starts.
    bin_dir = os.path.join(work, "bin")
    os.mkdir(bin_dir)
    with open(os.path.join(bin_dir, "xdg-open"), "w") as f:
        f.write("#!/bin/sh\nexit 0\n")
    os.chmod(os.path.join(bin_dir, "xdg-open"), 0o755)

    children = []
    session = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, text=True)
    children.append(session)
    try:
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = session.stdout.readline().strip()
        os.environ["XDG_CONFIG_HOME"] = os.path.join(work, "config")
        os.environ["XDG_RUNTIME_DIR"] = work
        launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        children.append(launcher)
        env = dict(os.environ)
        env.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                    "QT_ACCESSIBILITY": "1", "LANGUAGE": "C", "LC_ALL": "C.UTF-8",
                    "PATH": bin_dir + os.pathsep + env.get("PATH", "")})
        # The window looks for the accessibility bus once, at its start: wait
        # until the launcher has registered it, however slow the machine.
        deadline = time.time() + 60
        while not bus_name_has_owner("org.a11y.Bus"):
            if time.time() > deadline:
                fail("the accessibility bus launcher did not register")
            time.sleep(0.2)
        window = subprocess.Popen([quorv, workbook], env=env)
        children.append(window)

        import pyatspi  # connects to the bus found above

        chart = None
        deadline = time.time() + 60
        while time.time() < deadline:
            if window.poll() is not None:
                fail(f"the window ended early ({window.returncode})")
            desktop = pyatspi.Registry.getDesktop(0)
            apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
            app = next((a for a in apps if a is not None and a.name == "quorv"), None)
            chart = find(app, pyatspi.ROLE_CHART) if app else None
            if chart is not None and chart.childCount == 7:
                break
            time.sleep(0.5)
        else:
            fail("no drawing area with 7 regions on the bus"
                 + (f" (found {chart.childCount}: {chart.name!r})" if chart else ""))

        if chart.name != "Diagram of 3 sets: Genes A, Genes B, Genes C":
            fail(f"area name {chart.name!r}")
        area = chart.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if area.width <= 0 or area.height <= 0:
            fail(f"area has no box: {area}")
        boxes = []
        for index in range(7):
            mask = index + 1
            part = chart.getChildAtIndex(index)
            if part.name != expected_name(mask):
                fail(f"child {index}: name {part.name!r}, expected {expected_name(mask)!r}")
            if part.description.lower() != " ".join(region_items(mask)).lower():
                fail(f"child {index}: description {part.description!r}")
            box = part.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if box.width <= 0 or box.height <= 0:
                fail(f"child {index}: empty box {box}")
            if not (area.x <= box.x and box.x + box.width <= area.x + area.width and
                    area.y <= box.y and box.y + box.height <= area.y + area.height):
                fail(f"child {index}: box {box} outside the area {area}")
            boxes.append(box)
        for index, box in enumerate(boxes):
            cx, cy = box.x + box.width // 2, box.y + box.height // 2
            hit = chart.queryComponent().getAccessibleAtPoint(cx, cy, pyatspi.DESKTOP_COORDS)
            if hit is None or hit.name != expected_name(index + 1):
                fail(f"child at the centre of box {index}: {hit.name if hit else None!r}")
        print("ok: 7 regions named, described and placed")
    finally:
        for child in reversed(children):
            child.terminate()
            try:
                child.wait(timeout=10)
            except subprocess.TimeoutExpired:
                child.kill()


if __name__ == "__main__":
    main()
