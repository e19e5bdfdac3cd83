#!/usr/bin/python3
"""The program as a user meets it: the real executable, copied into a fresh
base folder, driven only with X key and pointer events.

    road.py BUILD_DIR            the main road (the CTest test)
    road.py BUILD_DIR --memory   open and calculate the large task and print
                                 the program's peak memory (VmHWM)
    road.py BUILD_DIR --catalog  from the default catalog: a conductor, a
                                 shield wire and a tower added through the
                                 catalog windows, a 10 km line built from
                                 them, calculated, saved, opened again after
                                 a restart and calculated again

The test runs under its own `xvfb-run -a` display. There is no window
manager there and the program has no shortcuts for Open, Calculate, Export
or Exit, so every click is aimed with the program's test-only geometry
report (KORV_TEST_GEOMETRY). Waits are `xdotool search --sync` with a time
limit, files awaited by existence (the program writes atomically) and
screenshots taken when two captures 100 ms apart are identical.

The road: start-up window, main window sized to the screen, the fixture
task opened, calculated, the result grid pictured, the export window's
workbook, correction file and JSON written into the tree, back to input,
two rows edited in the overhead-line form (by the arrow keys and Enter, then
by a double click), the task saved under a new name and the program left
with the quick-access Exit button. The written files are then read with
openpyxl, struct and json and checked against hand formulas.

Screenshots and the exported files go to BUILD_DIR/tests/artefacts/program;
the tree of a failed run and its last screen are kept there too.
"""

import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

SCREEN_W, SCREEN_H = 1920, 1080
WAIT_S = 30

# The main window's title (xdotool matches it as a prefix).
MAIN_TITLE = "KORV120LXv6"


class RoadError(Exception):
    pass


def until(what, predicate, limit=WAIT_S, step=0.05):
    """predicate() until it gives something true, within limit seconds."""
    end = time.monotonic() + limit
    while True:
        got = predicate()
        if got:
            return got
        if time.monotonic() > end:
            raise RoadError("timed out waiting for " + what)
        time.sleep(step)


class Tree:
    """The fresh base folder: the program, its settings, its catalog, the
    task folders, HOME and XDG_* folders and an xdg-open that records."""

    def __init__(self, build, root):
        self.build = build
        self.root = root
        self.exe = os.path.join(root, "korv120lxv6")
        for sub in ("Data", "Tasks", "Library", "Results", "Export", "Export2", "Export3", "bin", "home",
                    "xdg/config", "xdg/data", "xdg/cache", "xdg/state", "xdg/runtime"):
            os.makedirs(self.path(sub), exist_ok=True)
        os.chmod(self.path("xdg/runtime"), 0o700)
        shutil.copy2(os.path.join(build, "korv120lxv6"), self.exe)
        shutil.copy2(os.path.join(build, "korv_make_catalog"), self.path("korv_make_catalog"))
        self.geometry = self.path("geometry.json")
        self.opened = self.path("xdg-open.log")
        with open(self.path("bin/xdg-open"), "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' % self.opened)
        os.chmod(self.path("bin/xdg-open"), 0o755)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def make_catalog(self, fill=True):
        """The catalog tool's default catalog, filled through sqlite3 unless
        fill is false (the road that fills it through the windows)."""
        subprocess.run([self.path("korv_make_catalog")], check=True, capture_output=True)
        dbs = [n for n in os.listdir(self.path("Data")) if n.lower().endswith(".db")]
        if len(dbs) != 1:
            raise RoadError("the catalog tool made %r" % dbs)
        self.catalog = dbs[0]
        if fill:
            fill_catalog(self.path("Data", self.catalog))

    def catalog_rows(self, sql, params=()):
        """Rows of the catalog, read on a read-only connection of the test's
        own."""
        con = sqlite3.connect("file:%s?mode=ro" % self.path("Data", self.catalog), uri=True)
        try:
            return con.execute(sql, params).fetchall()
        finally:
            con.close()

    def write_settings(self, language="English", kep=1, ket=1):
        settings = {
            "Material": {"F": 0, "Cu": 17.241, "Al": 28.4, "Fe": 138, "Pb": 214},
            "Path_DB": self.path("Data") + "/",
            "Path_Tasks": self.path("Tasks") + "/",
            "Path_Library": self.path("Library") + "/",
            "Path_Results": self.path("Results") + "/",
            "Path_Export1": self.path("Export") + "/",
            "Path_Export2": self.path("Export2") + "/",
            "Path_Export3": self.path("Export3") + "/",
            "Path_Export4": self.path("Export") + "/",
            "Path_Export5": self.path("Export") + "/",
            "Path_Export6": self.path("Export") + "/",
            "Kep": kep, "Ket": ket,
            "SPR": self.catalog,
            "Method": 0, "MethodKL": 0, "F": 50,
            "Language": language,
            "LanguageFile": language + ".ini",
            "wGraph": False, "cSpr": False,
            "API_URL": "", "API_KEY": "",
            "Step": 1,
        }
        with open(self.path("korv120lxv6config.json"), "w", encoding="utf-8") as f:
            json.dump(settings, f, ensure_ascii=False, indent=1)

    def write_task(self, name, segments, rows):
        out = self.path("Tasks", name)
        subprocess.run([os.path.join(self.build, "tests/tools/write_tower_task"), out, str(segments), str(rows)],
                       check=True)
        return out

    def env(self):
        env = {
            "PATH": self.path("bin") + ":/usr/bin:/bin",
            "HOME": self.path("home"),
            "XDG_CONFIG_HOME": self.path("xdg/config"),
            "XDG_DATA_HOME": self.path("xdg/data"),
            "XDG_CACHE_HOME": self.path("xdg/cache"),
            "XDG_STATE_HOME": self.path("xdg/state"),
            "XDG_RUNTIME_DIR": self.path("xdg/runtime"),
            "GDK_BACKEND": "x11", "GTK_THEME": "Adwaita", "NO_AT_BRIDGE": "1", "GTK_A11Y": "none",
            "GSETTINGS_BACKEND": "memory", "GIO_USE_VFS": "local", "LANG": "C.UTF-8",
            "KORV_TEST_GEOMETRY": self.geometry,
        }
        for key in ("DISPLAY", "XAUTHORITY"):
            if key in os.environ:
                env[key] = os.environ[key]
        return env


def fill_catalog(db):
    """One tower with two circuits and a shield wire, two conductors, a
    shield wire, a cable, a transformer and a reactor."""
    con = sqlite3.connect(db)
    with con:
        cur = con.cursor()
        cur.execute('INSERT INTO Tower ("Group", Title, U, Tower_mm, CountCircuits, CountNeutrales) '
                    "VALUES (?, ?, ?, ?, ?, ?)", ("П", "П110-2", 110, 0, 2, 1))
        tower = cur.lastrowid
        for n, (phase, x, y) in enumerate([("A1", -4200, 22000), ("B1", -4700, 26000), ("C1", -4200, 30000),
                                           ("A2", 4200, 22000), ("B2", 4700, 26000), ("C2", 4200, 30000)]):
            cur.execute("INSERT INTO Tower_Cond (Phase, Position_Number, X_Coord, Y_Coord, Tag_Tower) "
                        "VALUES (?, ?, ?, ?, ?)", (phase, n + 1, x, y, tower))
        cur.execute("INSERT INTO Tower_Neut (Phase, Position_Number, X_Coord, Y_Coord, Tag_Tower) "
                    "VALUES (?, ?, ?, ?, ?)", ("1", 1, 0, 34000, tower))
        for group, title, r, x, gmd, d, kind in [("АС", "АС 240/32", 0.1182, 0.405, 8.4, 21.6, 0),
                                                  ("АС", "АС 70/11", 0.4218, 0.444, 4.7, 11.4, 0),
                                                  ("Тросы", "ГТК20-0/50-11,0", 1.7, 0.6, 4.2, 11.0, 1)]:
            cur.execute('INSERT INTO Conductor ("Group", Title, RTemp1_50, XTemp1_50, RTemp1_60, XTemp1_60, '
                        "AMP1, GMD, Diametr, Cond_mm, typewire, k) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        (group, title, r, x, r, x * 1.2, 600, gmd, d, 0, kind, 0.81))
        cur.execute("INSERT INTO Cable (Title, U, Core_Count, Conductor_Material, Conductor_F, Conductor_Segment, "
                    "Conductor_Radius, Conductor_Rpu, Insulator_Material, Insulator_Thickness, Shield_Material, "
                    "Shield_F, Shield_Rpu, Shield_RadiusIn, Shield_RadiusOut, Shield_Thickness, Cable_Full_Diametr, "
                    "D, Cud) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    ("АПвП 1x240/50", 110, 0, 1, 240, 0, 9.1, 0.125, 0, 5, 0, 50, 0.37, 16.2, 16.6, 0.4, 20, 0, 0.3))
        cur.execute("INSERT INTO Trans (N_Phase, N_Windings, Type, Title, S, U_V, U_S, U_N, Uk_VS, Pk_VS, Pxx, Ixx) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    (3, 2, 0, "ТДН-16000/110", 16, 115, 11, 0, 10.5, 85, 18, 0.7))
        cur.execute('INSERT INTO Reactor (Title, Un, "In", Xr, dP, Ksv) VALUES (?, ?, ?, ?, ?, ?)',
                    ("РБС-10-2х1600-0,35", 10, 1600, 0.35, 10, 0.5))
    con.close()


class Desktop:
    """The X display of the run, seen through xdotool and the geometry
    report."""

    def __init__(self, tree, artefacts):
        self.tree = tree
        self.artefacts = artefacts
        self.proc = None

    # -- the program --------------------------------------------------------

    def start(self):
        self.proc = subprocess.Popen([self.tree.exe], cwd=self.tree.root, env=self.tree.env(),
                                     stdout=open(self.tree.path("stdout.log"), "w"),
                                     stderr=open(self.tree.path("stderr.log"), "w"))

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

    def check_running(self):
        if self.proc.poll() is not None:
            raise RoadError("the program ended with status %d" % self.proc.returncode)

    # -- xdotool ------------------------------------------------------------

    def xdotool(self, *args, limit=None):
        cmd = (["timeout", str(limit)] if limit else []) + ["xdotool"] + [str(a) for a in args]
        r = subprocess.run(cmd, capture_output=True, text=True)
        if r.returncode != 0:
            raise RoadError("%s: status %d %s" % (" ".join(cmd), r.returncode, r.stderr.strip()))
        return r.stdout

    def visible_windows(self, pid=None, title=None):
        args = ["search", "--onlyvisible"]
        if pid is not None:
            args += ["--pid", pid]
        args += ["--name", "^" + (title or "")]
        r = subprocess.run(["xdotool"] + [str(a) for a in args], capture_output=True, text=True)
        return [int(x) for x in r.stdout.split()]

    def wait_title(self, title):
        """The visible window whose title starts with title, focused."""
        self.check_running()
        out = self.xdotool("search", "--sync", "--onlyvisible", "--name", "^" + title, limit=WAIT_S)
        xid = int(out.split()[0])
        self.xdotool("windowfocus", "--sync", xid, limit=WAIT_S)
        return xid

    def wait_new_window(self, known):
        """A window of the program that is not in known (a message box),
        focused."""
        def new():
            self.check_running()
            out = subprocess.run(["timeout", "1", "xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                  str(self.proc.pid), "--name", ""], capture_output=True, text=True).stdout
            fresh = [int(x) for x in out.split() if int(x) not in known]
            return fresh[0] if fresh else None
        xid = until("a new window of the program", new)
        self.xdotool("windowfocus", "--sync", xid, limit=WAIT_S)
        return xid

    def wait_gone(self, xid, what):
        until(what + " to close", lambda: xid not in self.visible_windows(pid=self.proc.pid))

    def focus(self, xid):
        self.xdotool("windowfocus", "--sync", xid, limit=WAIT_S)

    def key(self, *keys):
        self.xdotool("key", "--delay", "30", *keys)

    def type(self, text):
        # "--": a text may begin with "-" (a negative coordinate).
        self.xdotool("type", "--delay", "30", "--", text)

    def click(self, x, y, button=1, repeat=1):
        args = ["mousemove", "--sync", x, y, "click"]
        if repeat > 1:
            args += ["--repeat", repeat, "--delay", "80"]
        self.xdotool(*(args + [button]))

    # -- the geometry report --------------------------------------------------

    def report(self):
        try:
            with open(self.tree.geometry, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return {"windows": []}

    def window(self, name, pred=lambda w: True, limit=WAIT_S):
        """The report's entry of the watched window of this form name once
        it satisfies pred."""
        def find():
            self.check_running()
            for w in self.report().get("windows", []):
                if w.get("name") == name and w.get("xid") and pred(w):
                    return w
            return None
        return until("window %s in the geometry report" % name, find, limit=limit)

    @staticmethod
    def widget(win, name=None, action=None):
        for w in win["widgets"]:
            if (name is None or w["name"] == name) and (action is None or w.get("action") == action):
                x, y, wd, ht = w["rect"]
                if wd > 0 and ht > 0:
                    return w
        return None

    def widget_in(self, form, name=None, action=None):
        """A widget of the watched window once the report shows it."""
        return until("widget %s/%s of %s" % (name, action, form),
                     lambda: self.widget(self.window(form), name, action))

    def click_widget(self, form, name=None, action=None):
        w = self.widget_in(form, name, action)
        x, y, wd, ht = w["rect"]
        self.click(x + wd // 2, y + ht // 2)
        return w

    # -- screenshots -----------------------------------------------------------

    def keep_failed_screen(self):
        """The screen as a failed run left it, whether it settles or not."""
        try:
            os.makedirs(self.artefacts, exist_ok=True)
            subprocess.run(["import", "-silent", "-window", "root", os.path.join(self.artefacts, "failed_screen.png")],
                           timeout=10)
        except (OSError, subprocess.SubprocessError):
            pass

    def screenshot(self, name, rect=None, limit=10):
        """The screen (or rect of it) once two captures 100 ms apart are
        identical."""
        def capture():
            return subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                                  capture_output=True, check=True).stdout
        end = time.monotonic() + limit
        last = capture()
        while True:
            time.sleep(0.1)
            now = capture()
            if now == last:
                break
            if time.monotonic() > end:
                raise RoadError("the screen did not settle for screenshot " + name)
            last = now
        os.makedirs(self.artefacts, exist_ok=True)
        out = os.path.join(self.artefacts, name + ".png")
        crop = []
        if rect:
            x, y, w, h = rect
            crop = ["-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage"]
        subprocess.run(["convert", "ppm:-"] + crop + [out], input=now, check=True)
        return out


def grid_of(win, name=None):
    for g in win["grids"]:
        if name is None or g["name"] == name:
            return g
    return None


def cell_rect(grid, col, row):
    for c, r, x, y, w, h in grid["cells"]:
        if c == col and r == row:
            return x, y, w, h
    return None


# -- the road ---------------------------------------------------------------------

MAIN = "Form1"
OVERHEAD = "FData_VL"


class Road:
    def __init__(self, desk):
        self.desk = desk
        self.known = set()

    def known_windows(self):
        return set(self.desk.visible_windows(pid=self.desk.proc.pid))

    def start(self):
        d = self.desk
        d.start()
        d.wait_title("Starting " + MAIN_TITLE)
        main = d.wait_title(MAIN_TITLE)
        win = d.window(MAIN)
        if win["xid"] != main:
            raise RoadError("the report's main window %s is not the visible one %s" % (win["xid"], main))
        d.xdotool("windowmove", "--sync", main, 0, 0)
        d.xdotool("windowsize", "--sync", main, SCREEN_W, SCREEN_H)
        d.window(MAIN, lambda w: w["rect"] == [0, 0, SCREEN_W, SCREEN_H])
        d.focus(main)
        self.main = main

    def open_task(self, path):
        """The Open command; the dialog starts in the task folder, where the
        task is the only file: Home and Return until it closes."""
        d = self.desk
        known = self.known_windows()
        d.click_widget(MAIN, action="aTaskOpen")
        dialog = d.wait_new_window(known)
        self.press_until_closed(dialog, ("Home", "Return"))
        # The status line names the open task.
        d.window(MAIN, lambda w: (d.widget(w, "FStatus") or {}).get("text") == path)
        d.focus(self.main)

    def calculate(self):
        d = self.desk
        d.click_widget(MAIN, action="aTaskCalc")
        # The result grid: Back to input is on, Calculate off.
        d.window(MAIN, lambda w: sensitive(w, "aTaskBack") and not sensitive(w, "aTaskCalc"))
        self.park_pointer()

    def save_in_dialog(self, button_action, path, known):
        """A save dialog opened by the export window's button: a fresh name
        typed into its Name field; returns once the file exists."""
        d = self.desk
        d.click_widget(EXPORT, action=button_action)
        dialog = d.wait_new_window(known)
        d.key("ctrl+a")
        d.type(os.path.basename(path))
        self.accept(dialog, path)
        until(path + " to be written", lambda: os.path.exists(path))
        return dialog

    def accept(self, dialog, path):
        """Return in the save dialog until it closes: a Return that arrives
        while the chooser is still busy with the typed name is lost."""
        self.press_until_closed(dialog, ("Return",), done=lambda: os.path.exists(path))

    def press_until_closed(self, dialog, keys, done=lambda: False):
        """keys in the dialog, again only when it has neither closed nor
        done its work within a few seconds: a key pressed once more after
        it closed would reach the main window."""
        d = self.desk
        end = time.monotonic() + WAIT_S

        def gone():
            return done() or dialog not in d.visible_windows(pid=d.proc.pid)
        while not gone():
            if time.monotonic() > end:
                raise RoadError("the dialog did not close")
            try:
                d.focus(dialog)
            except RoadError:
                continue  # closed meanwhile
            d.key(*keys)
            try:
                until("the dialog to close", gone, limit=3)
            except RoadError:
                pass
        until("the dialog to close", lambda: dialog not in d.visible_windows(pid=d.proc.pid))

    def answer(self, known, key):
        """The message box the program shows next, answered with key."""
        d = self.desk
        box = d.wait_new_window(known)
        d.key(key)
        d.wait_gone(box, "the message box")

    def export(self, xlsx, okr, results):
        """The export window: the workbook, the correction file and the
        results as JSON, each into its own folder of the tree."""
        d = self.desk
        d.click_widget(MAIN, action="aExport")
        xid = d.wait_title(EXPORT_TITLE)
        d.window(EXPORT, lambda w: w["xid"] == xid and grid_of(w, "WBGrid") and grid_of(w, "WBGrid")["cells"])
        self.park_pointer()
        d.screenshot("road_03_export_window", d.window(EXPORT)["rect"])
        known = self.known_windows()
        # "Open File Explorer?": Escape counts as its last button (Cancel).
        dialog = self.save_in_dialog("aXLSX", xlsx, known)
        self.answer(known | {dialog}, "Escape")
        for action, path in (("aExportTELVAN", okr), ("aJSON", results)):
            d.focus(xid)
            dialog = self.save_in_dialog(action, path, known)
            # "The file has been saved".
            self.answer(known | {dialog}, "Return")
        d.focus(xid)
        d.click_widget(EXPORT, action="aCancel")
        d.wait_gone(xid, "the export window")
        d.focus(self.main)

    def back_to_input(self):
        d = self.desk
        d.click_widget(MAIN, action="aTaskBack")
        d.window(MAIN, lambda w: sensitive(w, "aTaskCalc") and not sensitive(w, "aTaskBack"))

    def park_pointer(self):
        """The pointer away from every control, so that no tooltip or hover
        look gets into a screenshot."""
        self.desk.xdotool("mousemove", "--sync", SCREEN_W - 1, SCREEN_H - 1)

    def grid_cell(self, col, row):
        rect = cell_rect(grid_of(self.desk.window(MAIN), "Grid1"), col, row)
        if not rect:
            raise RoadError("cell (%d, %d) of the task grid is not on the screen" % (col, row))
        return rect

    def edit_overhead_row(self, open_form, rg, shot=None):
        """Opens the overhead-line form with open_form(), types rg into Rg
        and saves the form."""
        d = self.desk
        open_form()
        form = d.wait_title(OVERHEAD_TITLE)
        win = d.window(OVERHEAD, lambda w: w["xid"] == form)
        d.click_widget(OVERHEAD, "Rg")
        d.key("ctrl+a")
        d.type(str(rg))
        d.key("Tab")
        if shot:
            self.park_pointer()
            d.screenshot(shot, d.window(OVERHEAD)["rect"])
        d.click_widget(OVERHEAD, "BitBtn5")
        d.wait_gone(form, "the overhead-line form")
        d.focus(self.main)
        return win

    def save_as(self, path):
        """Save as: a fresh name typed into the dialog's Name field."""
        d = self.desk
        known = self.known_windows()
        d.click_widget(MAIN, action="aTaskSaveAs")
        dialog = d.wait_new_window(known)
        d.key("ctrl+a")
        d.type(os.path.basename(path))
        self.accept(dialog, path)
        until(path + " to be written", lambda: os.path.exists(path))
        d.window(MAIN, lambda w: (d.widget(w, "FStatus") or {}).get("text") == path)

    def exit(self):
        """The quick-access Exit button: the program ends with status 0 and
        asks nothing."""
        d = self.desk
        known = self.known_windows()
        d.click_widget(MAIN, action="AExit")
        try:
            status = d.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            fresh = set(d.visible_windows(pid=d.proc.pid)) - known
            raise RoadError("the program did not end within 10 s after Exit%s" %
                            (" (a new window appeared)" if fresh else ""))
        if status != 0:
            raise RoadError("the program ended with status %d" % status)


def sensitive(win, action):
    w = Desktop.widget(win, action=action)
    return w is not None and w.get("sensitive", True)


OVERHEAD_TITLE = "Overhead line segment"
EXPORT = "FExport2"
EXPORT_TITLE = "Export results"


def main_road(build, tree, artefacts):
    t = Tree(build, tree)
    t.make_catalog()
    t.write_settings()
    task = t.write_task("road.pdj", 3, 2)
    with open(task, "rb") as f:
        task_bytes = f.read()
    desk = Desktop(t, artefacts)
    road = Road(desk)
    try:
        road.start()
        desk.screenshot("road_01_main_window")
        road.open_task(task)
        road.calculate()
        grid = desk.widget(desk.window(MAIN), "Grid1")
        desk.screenshot("road_02_results", grid["rect"])
        exported = (t.path("Results", "report.xlsx"), t.path("Export", "network.okr"),
                    t.path("Export2", "results.json"))
        road.export(*exported)
        road.back_to_input()

        # The keyboard: a click puts the grid's cursor on segment 1, row 1;
        # the arrows take it to segment 2, row 2; Enter opens the form.
        def by_keys():
            x, y, w, h = road.grid_cell(2, 2)
            desk.click(x + w // 2, y + h // 2)
            desk.key("Right", "Down", "Return")
        road.edit_overhead_row(by_keys, 250, "road_04_overhead_form")

        # The pointer: a double click on segment 1, row 1.
        def by_double_click():
            x, y, w, h = road.grid_cell(2, 2)
            desk.click(x + w // 2, y + h // 2, repeat=2)
        road.edit_overhead_row(by_double_click, 300)
        road.park_pointer()
        desk.screenshot("road_05_edited")

        saved = t.path("Tasks", "edited.pdj")
        road.save_as(saved)
        road.exit()
    except Exception:
        desk.keep_failed_screen()
        raise
    finally:
        desk.stop()

    for p in exported:
        shutil.copy2(p, artefacts)
    if os.path.exists(t.opened):
        raise RoadError("the file explorer was opened although the question was cancelled")
    check_exported_files(*exported)

    # The saved task, read back with Python's json: the two edited rows and
    # nothing else changed; the opened file is as it was.
    with open(task, "rb") as f:
        if f.read() != task_bytes:
            raise RoadError("the opened task file was changed")
    with open(saved, encoding="utf-8") as f:
        data = json.load(f)
    segments = data["Line_Models"][0]["Segments"]
    rg = [[line["General"]["Rg"] for line in seg["Lines"]] for seg in segments]
    expected = [[300, 100], [100, 250], [100, 100]]
    if any(abs(a - b) > 1e-9 * b for got, want in zip(rg, expected) for a, b in zip(got, want)) or \
            [len(r) for r in rg] != [2, 2, 2]:
        raise RoadError("Rg of the saved rows %r, expected %r" % (rg, expected))


# -- the second road: from the default catalog, through the catalog windows -----

COND = "FCond"
TOWER = "FTower"
HEADER = "FDataLC_Head"
CATALOG_PAGE_TAB = "AdvToolBarPager12Tab"
TASK_PAGE_TAB = "AdvToolBarPager11Tab"

# What the user types, and what the hand formulas below are worked from.
WIRE = {"title": "AS 240/32", "group": "AS", "d_mm": 21.6, "r_ohm_km": 0.1182}
SHIELD = {"title": "GTK 11", "group": "T", "d_mm": 11.0, "r_ohm_km": 1.7, "x_ohm_km": 0.6}
TOWER_NAME = "P110-1T"
TOWER_KV = 110
# One circuit, flat: phases A, B, C and shield wire T1 (x, y), mm.
PHASES_MM = [(-4000, 12000), (0, 12000), (4000, 12000)]
SHIELD_MM = (0, 16000)
LINE_KM = 10.0
KEP, KET = 0.95, 0.9  # the settings' K of conductors and shield wires


class CatalogRoad(Road):
    """The catalog windows, the segment forms and the task grid, used with
    keys and clicks only."""

    def __init__(self, desk, tree):
        super().__init__(desk)
        self.tree = tree

    def settle(self):
        """The geometry report once it stays the same for 200 ms: a window
        that has just changed its layout (buttons shown, a line of issues
        grown) is clicked where its widgets are now."""
        d = self.desk
        last = [None, time.monotonic()]

        def steady():
            now = d.report()
            if now != last[0]:
                last[0], last[1] = now, time.monotonic()
                return False
            return time.monotonic() - last[1] >= 0.2
        until("the geometry report to settle", steady)

    def click_widget(self, form, name=None, action=None):
        self.settle()
        return self.desk.click_widget(form, name, action)

    def page(self, tab):
        self.click_widget(MAIN, tab)

    def cell(self, form, grid, col, row):
        self.settle()
        g = grid_of(self.desk.window(form), grid)
        rect = cell_rect(g, col, row) if g else None
        if not rect:
            raise RoadError("cell (%d, %d) of %s/%s is not on the screen" % (col, row, form, grid))
        return rect

    def click_cell(self, form, grid, col, row, at_right=False):
        x, y, w, h = self.cell(form, grid, col, row)
        self.desk.click(x + w - 8 if at_right else x + w // 2, y + h // 2)

    def add_wire(self, action, title, cells):
        """A new row of the conductor catalog window (action opens it for
        conductors or shield wires): its first cell clicked, then the values
        typed one after the other with Tab between the cells, Enter after
        the last; the navigator's Post stores it."""
        d = self.desk
        self.click_widget(MAIN, action=action)
        xid = d.wait_title(title)
        d.window(COND, lambda w: w["xid"] == xid)
        self.click_widget(COND, "AdvOfficeCheckBox1")
        self.click_widget(COND, action="aNew")
        # The default catalog has no wires: the new row is the first.
        d.window(COND, lambda w: grid_of(w, "DBAdvGrid1") and cell_rect(grid_of(w, "DBAdvGrid1"), 0, 1))
        self.click_cell(COND, "DBAdvGrid1", 0, 1)
        for k, text in enumerate(cells):
            if k:
                d.key("Tab")
            d.type(text)
        d.key("Return")
        self.park_pointer()
        d.screenshot("catalog_road_%s" % action, d.window(COND)["rect"])
        self.click_widget(COND, action="nbPost")
        d.window(COND, lambda w: not sensitive(w, "nbPost"))
        self.click_widget(COND, "AdvOfficeCheckBox1")
        self.click_widget(COND, action="aClose")
        d.wait_gone(xid, "the conductor catalog")
        d.focus(self.main)

    def add_tower(self):
        """A new tower: its name typed, the voltage class chosen, one
        circuit and one shield wire added and their points typed with Tab
        from X to Y."""
        d = self.desk
        self.click_widget(MAIN, action="aDbTowers")
        xid = d.wait_title("Tower catalog")
        d.window(TOWER, lambda w: w["xid"] == xid)
        self.click_widget(TOWER, action="aNew")
        d.window(TOWER, lambda w: sensitive(w, "aCircuitAdd"))
        self.click_widget(TOWER, "edtTowerName")
        d.type(TOWER_NAME)
        # The voltage list holds the catalog's classes in ascending order:
        # the pointer opens and closes it, the arrows choose.
        classes = [u for (u,) in self.tree.catalog_rows("SELECT U FROM Voltage ORDER BY U")]
        known = self.known_windows()
        self.click_widget(TOWER, "edtTowerVoltage")
        popup = d.wait_new_window(known)
        d.key("Escape")
        d.wait_gone(popup, "the voltage list")
        d.focus(xid)
        d.key("Home", *(["Down"] * classes.index(TOWER_KV)))
        self.click_widget(TOWER, action="aCircuitAdd")
        for row, (x, y) in enumerate(PHASES_MM, start=1):
            self.click_cell(TOWER, "DBAdvGrid3", 2, row)
            d.type(str(x))
            d.key("Tab")
            d.type(str(y))
            d.key("Return")
        self.click_widget(TOWER, action="aShieldAdd")
        self.click_cell(TOWER, "DBAdvGrid2", 2, 1)
        d.type(str(SHIELD_MM[0]))
        d.key("Tab")
        d.type(str(SHIELD_MM[1]))
        d.key("Return")
        self.park_pointer()
        d.window(TOWER, lambda w: sensitive(w, "aSave"))
        d.screenshot("catalog_road_tower", d.window(TOWER)["rect"])
        self.click_widget(TOWER, action="aSave")
        d.window(TOWER, lambda w: sensitive(w, "aNew"))
        self.click_widget(TOWER, action="aClose")
        d.wait_gone(xid, "the tower catalog")
        d.focus(self.main)

    def double_click_task_cell(self, col, row):
        self.settle()
        x, y, w, h = self.grid_cell(col, row)
        self.desk.click(x + w // 2, y + h // 2, repeat=2)

    def segment_header(self, name, km):
        d = self.desk
        self.double_click_task_cell(2, 0)
        xid = d.wait_title("Segment")
        d.window(HEADER, lambda w: w["xid"] == xid)
        self.click_widget(HEADER, "SegmentName")
        d.type(name)
        d.key("Tab")
        d.key("ctrl+a")
        d.type("%g" % km)
        d.key("Tab")
        d.window(HEADER, lambda w: sensitive(w, "aSave"))
        self.click_widget(HEADER, action="aSave")
        d.wait_gone(xid, "the segment form")
        d.focus(self.main)

    def pick(self, open_pick, title, form):
        """A catalog window opened for choosing: its current row chosen with
        Select."""
        d = self.desk
        open_pick()
        xid = d.wait_title(title)
        d.window(form, lambda w: w["xid"] == xid and sensitive(w, "aSelect"))
        self.click_widget(form, action="aSelect")
        d.wait_gone(xid, "the " + title)

    def overhead_row(self):
        """Segment 1, row 1: the tower, the conductor and the shield wire
        picked from the catalog; nothing typed."""
        d = self.desk
        self.double_click_task_cell(2, 2)
        form = d.wait_title(OVERHEAD_TITLE)
        d.window(OVERHEAD, lambda w: w["xid"] == form)

        def tower_button():
            self.settle()
            x, y, w, h = d.widget_in(OVERHEAD, "Title")["rect"]
            d.click(x + w - 12, y + h // 2)  # the box's button
        self.pick(tower_button, "Tower catalog", TOWER)
        d.focus(form)
        d.window(OVERHEAD, lambda w: grid_of(w, "GridCircuits") and cell_rect(grid_of(w, "GridCircuits"), 2, 1))
        self.pick(lambda: self.click_cell(OVERHEAD, "GridCircuits", 2, 1, at_right=True), "Conductor catalog", COND)
        d.focus(form)
        self.pick(lambda: self.click_cell(OVERHEAD, "GridNeutrales", 2, 1, at_right=True),
                  "Overhead ground wire catalog", COND)
        d.focus(form)
        d.window(OVERHEAD, lambda w: sensitive(w, "aSave"))
        self.park_pointer()
        d.screenshot("catalog_road_overhead_form", d.window(OVERHEAD)["rect"])
        self.click_widget(OVERHEAD, action="aSave")
        d.wait_gone(form, "the overhead-line form")
        d.focus(self.main)

    def export_results(self, path):
        """The export window's results as JSON."""
        d = self.desk
        self.click_widget(MAIN, action="aExport")
        xid = d.wait_title(EXPORT_TITLE)
        d.window(EXPORT, lambda w: w["xid"] == xid and grid_of(w, "WBGrid") and grid_of(w, "WBGrid")["cells"])
        known = self.known_windows()
        dialog = self.save_in_dialog("aJSON", path, known)
        self.answer(known | {dialog}, "Return")  # "The file has been saved"
        d.focus(xid)
        self.click_widget(EXPORT, action="aCancel")
        d.wait_gone(xid, "the export window")
        d.focus(self.main)


def hand_sequence_values(hmin_m):
    """R1 (Ω/km), X1 (Ω/km) and B1 (µS/km) of the typed circuit, worked out
    by the textbook formulas for a transposed three-phase circuit over
    perfectly conducting ground (the positive sequence takes no earth
    return and no shield wire):
      R1 = r at 20 °C (one wire per phase);
      X1 = ω·μ0/(2π) · ln(Dm / (K·d/2)), Dm = (Dab·Dac·Dbc)^(1/3);
      B1 = ω · 2π·ε0 / ln(Dm·H / (r·S)), Maxwell's potential coefficients
           with the images of the wires in the ground: H the geometric mean
           of the distances 2h from each wire to its own image, S that of
           the distances from each wire to the images of the others, r = d/2.
    The height h of a wire is its mean height over the span, the point of
    attachment less 2/3 of the sag; the sag is the clearance left above the
    voltage class's minimum height hmin_m (no insulator strings here)."""
    import math
    f = 50.0
    omega, mu0, eps0 = 2 * math.pi * f, 4e-7 * math.pi, 8.8541878128e-12
    pts = [(x / 1000.0, y / 1000.0) for x, y in PHASES_MM]
    sag = min(y for _, y in pts) - hmin_m
    hs = [(x, y - 2 * sag / 3) for x, y in pts]
    pairs = [(0, 1), (0, 2), (1, 2)]
    dm = math.prod(math.dist(pts[i], pts[j]) for i, j in pairs) ** (1 / 3)
    re = KEP * WIRE["d_mm"] / 2000
    x1 = omega * mu0 / (2 * math.pi) * math.log(dm / re) * 1000  # Ω/km
    h = math.prod(2 * y for _, y in hs) ** (1 / 3)
    s = math.prod(math.hypot(hs[i][0] - hs[j][0], hs[i][1] + hs[j][1]) for i, j in pairs) ** (1 / 3)
    r = WIRE["d_mm"] / 2000
    b1 = omega * 2 * math.pi * eps0 / math.log(dm * h / (r * s)) * 1000 * 1e6  # µS/km
    return WIRE["r_ohm_km"], x1, b1


def segment_results(path):
    """The segment entries of an exported results file, by name."""
    with open(path, encoding="utf-8") as f:
        res = json.load(f)["Results"]
    return [s for s in res if s["Calc_Col"] > 2]


def check_catalog_road_results(path, hmin_m):
    r1, x1, b1 = hand_sequence_values(hmin_m)
    segments = segment_results(path)
    if len(segments) != 1 or len(segments[0]["circuits"]) != 1:
        raise RoadError("results: %d segments, expected one of one circuit" % len(segments))
    seg = segments[0]
    near(seg["len"], LINE_KM, 1e-12, "segment length")
    z1 = seg["circuits"][0]["Z"]["Z1"]
    near(z1["R"], r1 * LINE_KM, 1e-9, "R1")
    near(z1["X"], x1 * LINE_KM, 1e-9, "X1")
    # The calculation takes 1/(2π·ε0) as 17 980 020 km/F, 2.7e-4 above the
    # value of ε0: the tolerance covers that and no more.
    near(z1["B"], b1 * LINE_KM, 5e-4, "B1")
    return z1


def catalog_road(build, tree, artefacts):
    t = Tree(build, tree)
    t.make_catalog(fill=False)
    t.write_settings(kep=KEP, ket=KET)
    desk = Desktop(t, artefacts)
    road = CatalogRoad(desk, t)
    task = t.path("Tasks", "line10.pdj")
    first, second = t.path("Export2", "first.json"), t.path("Export2", "second.json")
    try:
        road.start()
        road.page(CATALOG_PAGE_TAB)
        road.add_wire("aDbConductors", "Conductor catalog",
                      [WIRE["title"], WIRE["group"], "%g" % WIRE["d_mm"], "%g" % WIRE["r_ohm_km"]])
        road.add_wire("aDbShield", "Overhead ground wire catalog",
                      [SHIELD["title"], SHIELD["group"], "%g" % SHIELD["d_mm"], "%g" % SHIELD["r_ohm_km"],
                       "%g" % SHIELD["x_ohm_km"]])
        # Read back: the K nobody typed is the settings' K of the kind.
        wires = t.catalog_rows("SELECT Title, \"Group\", Diametr, RTemp1_50, XTemp1_50, typewire, k "
                               "FROM Conductor ORDER BY typewire")
        want = [(WIRE["title"], WIRE["group"], WIRE["d_mm"], WIRE["r_ohm_km"], None, 0, KEP),
                (SHIELD["title"], SHIELD["group"], SHIELD["d_mm"], SHIELD["r_ohm_km"], SHIELD["x_ohm_km"], 1, KET)]
        if wires != want:
            raise RoadError("the catalog's wires %r, expected %r" % (wires, want))
        road.add_tower()
        towers = t.catalog_rows("SELECT Title, U, CountCircuits, CountNeutrales FROM Tower")
        if towers != [(TOWER_NAME, float(TOWER_KV), 1, 1)]:
            raise RoadError("the catalog's towers %r" % towers)
        points = t.catalog_rows("SELECT Phase, X_Coord, Y_Coord FROM Tower_Cond ORDER BY X_Coord")
        if [(p[1], p[2]) for p in points] != [(float(x), float(y)) for x, y in PHASES_MM] or \
                [p[0] for p in points] != ["A", "B", "C"]:
            raise RoadError("the tower's points %r" % points)

        road.page(TASK_PAGE_TAB)
        road.segment_header("L1", LINE_KM)
        road.overhead_row()
        road.calculate()
        desk.screenshot("catalog_road_results")
        road.export_results(first)
        road.back_to_input()
        road.save_as(task)
        road.exit()

        # The task again, in a program started afresh (the report of the
        # one that ended goes with it).
        os.remove(t.geometry)
        road = CatalogRoad(desk, t)
        road.start()
        road.open_task(task)
        road.calculate()
        road.export_results(second)
        road.exit()
    except Exception:
        desk.keep_failed_screen()
        raise
    finally:
        desk.stop()

    for p in (first, second):
        shutil.copy2(p, os.path.join(artefacts, "catalog_road_" + os.path.basename(p)))
    hmin = t.catalog_rows("SELECT Hmin FROM Voltage WHERE U = ?", (TOWER_KV,))
    if len(hmin) != 1:
        raise RoadError("voltage class %d kV: %r" % (TOWER_KV, hmin))
    z1 = check_catalog_road_results(first, hmin[0][0])
    again = check_catalog_road_results(second, hmin[0][0])
    for key in ("R", "X", "B"):
        near(again[key], z1[key], 1e-12, key + "1 after the restart")


def peak_memory_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RoadError("no VmHWM for process %d" % pid)


MEMORY_LIMIT_MB = 400


def memory_road(build, tree, artefacts):
    """The large task (950 segments x 4 rows, about 35 MB) opened and
    calculated through the same road; prints the peak memory."""
    t = Tree(build, tree)
    t.make_catalog()
    t.write_settings()
    task = t.write_task("large.pdj", 950, 4)
    size_mb = os.path.getsize(task) / 1e6
    desk = Desktop(t, artefacts)
    road = Road(desk)
    try:
        road.start()
        started = peak_memory_kb(desk.proc.pid)
        road.open_task(task)
        opened = peak_memory_kb(desk.proc.pid)
        t0 = time.monotonic()
        desk.click_widget(MAIN, action="aTaskCalc")
        desk.window(MAIN, lambda w: sensitive(w, "aTaskBack") and not sensitive(w, "aTaskCalc"), limit=300)
        calc_s = time.monotonic() - t0
        road.park_pointer()
        desk.screenshot("memory_results", limit=60)
        peak = peak_memory_kb(desk.proc.pid)
    except Exception:
        desk.keep_failed_screen()
        raise
    finally:
        desk.stop()
    print("task file %.1f MB; VmHWM after start %.1f MB, after open %.1f MB, after calculate %.1f MB "
          "(calculation and refresh about %.1f s)" % (size_mb, started / 1024, opened / 1024, peak / 1024, calc_s))
    if peak / 1024 >= MEMORY_LIMIT_MB:
        raise RoadError("peak memory %.1f MB is not under %d MB" % (peak / 1024, MEMORY_LIMIT_MB))


# -- the exported files, read independently ------------------------------------------

SEGMENT_KM = [1.5, 1.75, 2.0]  # the fixture's segment lengths (1.5 + 0.25 per segment)
CIRCUITS = 4  # two rows of double-circuit towers


def hand_z1_per_km():
    """Positive-sequence series impedance of one circuit of the fixture
    tower, Ω/km, by the textbook formulas for a transposed circuit: R1 = r
    of the conductor (АС 240/32, 0.1182 Ω/km), X1 = ω·μ0/(2π)·ln(GMD/GMR)
    with GMD the geometric mean of the phase distances (phases at
    (-4.2, 22), (-4.7, 26), (-4.2, 30) m) and GMR = 0.81 · 21.6 mm / 2."""
    import math
    ab = bc = math.hypot(0.5, 4.0)
    ca = 8.0
    gmd = (ab * bc * ca) ** (1 / 3)
    gmr = 0.81 * 21.6e-3 / 2
    omega, mu0 = 2 * math.pi * 50, 4e-7 * math.pi
    return 0.1182, omega * mu0 / (2 * math.pi) * math.log(gmd / gmr) * 1000


def near(got, want, rel, what):
    if not abs(got - want) <= rel * abs(want):
        raise RoadError("%s: %r, expected %r (within %g)" % (what, got, want, rel))


def read_okr(path):
    """Header (eight int16), 64-byte branches (eleven float32, six int16),
    16-byte nodes (name at 8, five bytes)."""
    import struct
    with open(path, "rb") as f:
        data = f.read()
    n, _, _, b, m2, m1, _, _ = struct.unpack_from("<8h", data, 0)
    if len(data) != 16 + 64 * b + 16 * n + 24 * m1 + 8 * m2:
        raise RoadError("%s: %d bytes do not match its header" % (path, len(data)))
    branches = []
    for k in range(b):
        v = struct.unpack_from("<11f", data, 16 + 64 * k)
        i = struct.unpack_from("<6h", data, 16 + 64 * k + 44)
        branches.append({"R1": v[0], "X1": v[1], "len": v[10], "n1": i[3], "n2": i[4]})
    names = [data[16 + 64 * b + 16 * k + 8:16 + 64 * b + 16 * k + 13] for k in range(n)]
    return branches, names


def check_exported_files(xlsx, okr, results):
    r_km, x_km = hand_z1_per_km()
    # The results as JSON: the whole line (Calc_Col 2) and its segments.
    with open(results, encoding="utf-8") as f:
        res = json.load(f)["Results"]
    total = [s for s in res if s["Calc_Col"] == 2]
    segments = sorted((s for s in res if s["Calc_Col"] > 2), key=lambda s: s["Calc_Col"])
    if len(total) != 1 or [s["len"] for s in segments] != SEGMENT_KM:
        raise RoadError("results: %d totals, segment lengths %r" % (len(total), [s["len"] for s in segments]))
    for seg in segments:
        if len(seg["circuits"]) != CIRCUITS:
            raise RoadError("results: %d circuits in %s" % (len(seg["circuits"]), seg["name"]))
        for c in seg["circuits"]:
            near(c["Z"]["Z1"]["R"], r_km * seg["len"], 1e-9, "R1 of %s" % seg["name"])
            near(c["Z"]["Z1"]["X"], x_km * seg["len"], 1e-4, "X1 of %s" % seg["name"])
    # The equivalent of the chain differs from the sum of the segments by
    # the line's shunt capacitance only, a few parts in 10^5 at 5.25 km.
    line_km = sum(SEGMENT_KM)
    for c in total[0]["circuits"]:
        near(c["Z"]["Z1"]["R"], r_km * line_km, 1e-3, "R1 of the whole line")
        near(c["Z"]["Z1"]["X"], x_km * line_km, 1e-3, "X1 of the whole line")

    # The correction file, with struct: one branch per circuit and segment,
    # buses numbered along the line.
    branches, names = read_okr(okr)
    if len(branches) != CIRCUITS * len(SEGMENT_KM) or len(names) != 1 + CIRCUITS * (len(SEGMENT_KM) + 1):
        raise RoadError("okr: %d branches, %d nodes" % (len(branches), len(names)))
    for k, br in enumerate(branches):
        km = SEGMENT_KM[k // CIRCUITS]
        near(br["len"], km, 1e-6, "okr branch %d length" % k)
        near(br["R1"], r_km * km, 1e-6, "okr branch %d R1" % k)
        near(br["X1"], x_km * km, 1e-4, "okr branch %d X1" % k)
        if names[br["n1"]].strip(b" \0") == names[br["n2"]].strip(b" \0"):
            raise RoadError("okr branch %d joins a node with itself" % k)

    # The workbook, with openpyxl: five sheets; on the results sheet each
    # circuit of the whole line shows the values of the results file, and
    # per km those of the hand formulas.
    import openpyxl
    wb = openpyxl.load_workbook(xlsx)
    if len(wb.sheetnames) != 5:
        raise RoadError("workbook sheets %r" % wb.sheetnames)
    rows = {}
    for row in wb.worksheets[0].iter_rows(values_only=True):
        if isinstance(row[0], str) and row[0].startswith("[") and isinstance(row[3], float):
            rows.setdefault((row[1], row[2]), row)  # the first: positive sequence
    for c in total[0]["circuits"]:
        row = rows.get((c["Bus1"], c["Bus2"]))
        if row is None:
            raise RoadError("workbook: no row for circuit %s - %s" % (c["Bus1"], c["Bus2"]))
        near(row[3], c["Z"]["Z1"]["R"], 1e-12, "workbook R1")
        near(row[4], c["Z"]["Z1"]["X"], 1e-12, "workbook X1")
        near(row[8], r_km, 1e-3, "workbook R1 per km")
        near(row[9], x_km, 1e-3, "workbook X1 per km")


def run_inner(build, mode):
    artefacts = os.path.join(build, "tests", "artefacts", "program")
    os.makedirs(artefacts, exist_ok=True)
    tree = tempfile.mkdtemp(prefix="korv_road_")
    try:
        if mode == "memory":
            memory_road(build, tree, artefacts)
        elif mode == "catalog":
            catalog_road(build, tree, artefacts)
        else:
            main_road(build, tree, artefacts)
    except Exception:
        kept = os.path.join(artefacts, "failed_tree")
        shutil.rmtree(kept, ignore_errors=True)
        shutil.copytree(tree, kept, symlinks=True, ignore=shutil.ignore_patterns("korv120lxv6", "*.pdj"))
        print("the tree of the failed run: " + kept, file=sys.stderr)
        for log in ("stdout.log", "stderr.log"):
            p = os.path.join(tree, log)
            if os.path.exists(p):
                with open(p, errors="replace") as f:
                    text = f.read()[-3000:]
                if text:
                    print("--- program %s:\n%s" % (log, text), file=sys.stderr)
        raise
    finally:
        shutil.rmtree(tree, ignore_errors=True)
    print("road passed (%s)" % mode)


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = os.path.abspath(sys.argv[1])
    mode = "memory" if "--memory" in sys.argv[2:] else "catalog" if "--catalog" in sys.argv[2:] else "road"
    if "--inner" in sys.argv[2:]:
        try:
            run_inner(build, mode)
        except RoadError as e:
            print("road failed: %s" % e, file=sys.stderr)
            return 1
        return 0
    # Our own display, whatever display the caller has.
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % (SCREEN_W, SCREEN_H),
           sys.executable, os.path.abspath(__file__), build, "--inner"] + (["--" + mode] if mode != "road" else [])
    return subprocess.run(cmd).returncode


if __name__ == "__main__":
    sys.exit(main())
