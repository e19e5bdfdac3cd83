#!/usr/bin/python3
"""Every registered window on small screens: none is larger than the work
area of its monitor, none lies outside it, and its closing and help buttons
(Save, Cancel, Close, Help, OK) and its toolbar are inside the window and
the work area.

    screen_fit.py BUILD_DIR [WINDOW ...]

Each screen is an Xvfb display of its own: 1366 x 768 and 1024 x 768, each
once as it is and once with desktop panels (a work area smaller than the
screen, announced the way a window manager does: _NET_SUPPORTING_WM_CHECK,
_NET_SUPPORTED and _NET_WORKAREA on the root window). Every window is
opened by the snapshot tool in both languages; its picture and geometry
are kept under BUILD_DIR/tests/artefacts/screen_fit/SCREEN/.
"""

import ctypes
import ctypes.util
import json
import os
import struct
import subprocess
import sys
import threading

# name, screen size, work area (None: the whole screen). The panels: 28
# pixels at the top and 40 at the bottom, as a desktop with two bars has.
SCREENS = [
    ("1366x768", (1366, 768), None),
    ("1366x768_panels", (1366, 768), (0, 28, 1366, 700)),
    ("1024x768", (1024, 768), None),
    ("1024x768_panels", (1024, 768), (0, 28, 1024, 700)),
]

# The buttons that close a window or ask for help, by action or name, and
# the toolbars that must stay in view: the main window's ribbon, the export
# window's and the print preview's tool rows, the transformer form's
# calculation row, the segment modelling tools.
BUTTON_ACTIONS = {"aSave", "aCancel", "aClose", "aOK", "aHelp", "Action1"}
BUTTON_NAMES = {"btnSave", "btnCancel", "btnClose", "btnHelp", "btnOK", "btnOk"}
TOOLBAR_NAMES = {"pnlRibbon", "Panel2", "PreviewTools", "AdvPanel76", "PanelTools"}


class Display:
    """An Xvfb server of the given size, with an optional work area."""

    def __init__(self, size, work_area):
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % size, "-nolisten", "tcp", "-noreset"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        if work_area:
            announce_work_area(self.name, work_area)

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def announce_work_area(display, area):
    """Root-window properties by which GDK finds the work area."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                    ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError("cannot open " + display)
    root = x11.XDefaultRootWindow(dpy)
    atom = lambda name: x11.XInternAtom(dpy, name.encode(), 0)
    XA_ATOM, XA_CARDINAL, XA_WINDOW = 4, 6, 33

    def put(name, kind, values):
        data = (ctypes.c_ulong * len(values))(*values)
        x11.XChangeProperty(dpy, root, atom(name), kind, 32, 0, data, len(values))

    # The root window stands for the window manager's check window: it
    # names itself.
    put("_NET_SUPPORTING_WM_CHECK", XA_WINDOW, [root])
    put("_NET_SUPPORTED", XA_ATOM, [atom("_NET_WORKAREA"), atom("_NET_CURRENT_DESKTOP")])
    put("_NET_CURRENT_DESKTOP", XA_CARDINAL, [0])
    put("_NET_WORKAREA", XA_CARDINAL, list(area))
    x11.XCloseDisplay(dpy)


def inside(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return x >= ax and y >= ay and x + w <= ax + aw and y + h <= ay + ah


def png_size(path):
    """Width and height from the PNG header."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is no PNG file")
    return list(struct.unpack(">II", head[16:24]))


def check(geometry, picture, expected_area, where):
    """The faults of one window's geometry; picture: its pixels' size."""
    faults = []
    area = geometry["work_area"]
    if expected_area and area != list(expected_area):
        faults.append("%s: the work area is %s, not the announced %s" % (where, area, list(expected_area)))
    win = geometry["window"]
    rect = win["rect"]
    if picture != rect[2:]:
        faults.append("%s: the picture is %s, the window reports %s" % (where, picture, rect[2:]))
    if rect[2] > area[2] or rect[3] > area[3]:
        faults.append("%s: %d x %d is larger than the work area %d x %d" % (where, rect[2], rect[3], area[2], area[3]))
    elif not inside(rect, area):
        faults.append("%s: at %s, outside the work area %s" % (where, rect, area))
    for wd in win["widgets"]:
        toolbar = wd["name"] in TOOLBAR_NAMES and win["name"] in ("Form1", "FExport2", "FExport2PrintPreview",
                                                                   "FDataTAT", "FSegmentModeling")
        if wd.get("action") not in BUTTON_ACTIONS and wd["name"] not in BUTTON_NAMES and not toolbar:
            continue
        if wd["rect"][2] <= 1 or wd["rect"][3] <= 1:
            continue
        if not inside(wd["rect"], rect) or not inside(wd["rect"], area):
            faults.append("%s: the button %s at %s is not on screen (window %s)" % (where, wd["name"], wd["rect"], rect))
    return faults


def run_screen(build, screen, windows, faults, lock):
    name, size, work_area = screen
    tool = os.path.join(build, "tests/tools/window_snapshot")
    task = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../data/project/golden_task.pdj")
    out = os.path.join(build, "tests/artefacts/screen_fit", name)
    os.makedirs(out, exist_ok=True)
    display = Display(size, work_area)
    env = dict(os.environ, DISPLAY=display.name, GDK_BACKEND="x11", GTK_THEME="Adwaita", NO_AT_BRIDGE="1",
               GTK_A11Y="none")
    env.pop("WAYLAND_DISPLAY", None)
    try:
        for window in windows:
            for lang in ("en", "ru"):
                where = "%s %s %s" % (name, window, lang)
                png = os.path.join(out, "%s_%s.png" % (window, lang))
                geo = os.path.join(out, "%s_%s.json" % (window, lang))
                for f in (png, geo):
                    if os.path.exists(f):
                        os.remove(f)
                r = subprocess.run([tool, window, "--task", task, "--lang", lang, "--geometry", geo, png], env=env,
                                   capture_output=True, text=True, timeout=120)
                found = []
                if r.returncode != 0 or not os.path.exists(geo):
                    found.append("%s: the snapshot tool failed (%d): %s" % (where, r.returncode, r.stderr.strip()))
                else:
                    with open(geo, encoding="utf-8") as f:
                        found = check(json.load(f), png_size(png), work_area or (0, 0) + size, where)
                with lock:
                    faults.extend(found)
    finally:
        display.close()


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    build = sys.argv[1]
    tool = os.path.join(build, "tests/tools/window_snapshot")
    windows = sys.argv[2:] or subprocess.run([tool, "--list"], capture_output=True, text=True,
                                             check=True).stdout.split()
    faults, lock = [], threading.Lock()
    threads = [threading.Thread(target=run_screen, args=(build, s, windows, faults, lock)) for s in SCREENS]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for f in sorted(faults):
        print(f)
    print("%d windows on %d screens in 2 languages: %d faults" % (len(windows), len(SCREENS), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
