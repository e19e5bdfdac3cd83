#pragma once
// A report of where things are on the screen, for the end-to-end test that
// drives the real program with X pointer events: there is no window manager
// there and no shortcut for most commands, so every click is aimed with it.
// It is off unless the environment variable KORV_TEST_GEOMETRY names a file;
// no user ever sees it.
//
// The file holds one JSON object, rewritten whole (atomically) whenever a
// watched window is mapped, moved, resized or hidden:
//   {"pid": N, "windows": [{"name": form name, "title": ..., "xid": X window
//     id, "rect": [x, y, w, h], "widgets": [{"name": ..., "action": ...,
//     "rect": [...]}...], "grids": [{"name": ..., "cells": [[col, row, x, y,
//     w, h]...]}...]}...]}
// Every rectangle is in root-window pixels. Widgets are the named ones
// (components carry their names); a button bound to an action also names
// the action. Grids list their visible cells.

#include <gtkmm.h>

#include <string>

namespace korv::gtk {

// The file named by KORV_TEST_GEOMETRY; empty when the report is off.
std::string GeometryReportPath();

// Keeps window's entry in the report up to date while it lives; does
// nothing when the report is off.
void WatchWindowGeometry(Gtk::Window& window);

// Marks widget as the button of action (the report names the action).
void TagActionWidget(Gtk::Widget& widget, const std::string& action);

// The report's entry of one window, as written (for tests).
std::string DescribeWindowGeometry(Gtk::Window& window);

}  // namespace korv::gtk
