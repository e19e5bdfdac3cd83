"""Reference for the transformer report views of tat_report_test.cpp.

Applies the hiding rules of the report's targets, written out again from
their description, to the options of the fixture rows and prints the shown
rows (from 1) and columns (from 1) as ranges, the form the test compares.
Run: python3 tat_report_view.py
"""

ROWS = 105


def ranges(items):
    out, start, prev = [], None, None
    for i in items:
        if start is None:
            start = prev = i
        elif i == prev + 1:
            prev = i
        else:
            out.append((start, prev))
            start = prev = i
    if start is not None:
        out.append((start, prev))
    return " ".join(str(a) if a == b else "%d-%d" % (a, b) for a, b in out)


def view(target, scheme, sections, split, mv, per_phase, tap, rows=ROWS):
    hidden_rows = [False] * rows
    hidden_cols = [False] * 13

    def rows_set(a, b, flag):
        for r in range(a, b + 1):
            if r < rows:
                hidden_rows[r] = flag

    def hide(*spans):
        for s in spans:
            a, b = s if isinstance(s, tuple) else (s, s)
            rows_set(a, b, True)

    def show(*spans):
        for s in spans:
            a, b = s if isinstance(s, tuple) else (s, s)
            rows_set(a, b, False)

    def hide_cols(a, b):
        for c in range(a, b + 1):
            hidden_cols[c] = True

    def value_columns():
        if per_phase:
            if tap == 1:
                hide_cols(5, 6)
                hide_cols(8, 9)
                hide_cols(11, 12)
        elif tap == 0:
            hide_cols(7, 12)
        else:
            hide_cols(4, 12)

    def results():
        show((76, 94))
        if scheme == 40:
            hide(82, 88, 94)

    auto_split = scheme in (40, 41)
    if rows >= ROWS:
        if target == 1:
            hide_cols(4, 12)
            hide((2, 75))
            if split:
                hide((76, 79), (82, 84), (87, 89))
                show(77, (80, 81), 82, (85, 86), 87, (90, 91))
                if sections == 3:
                    show(79, 84, 89)
            elif mv:
                hide((80, 81), (85, 86), (90, 92))
            else:
                hide((78, 81), (83, 86), (88, 92))
            hide((93, 99))
            if auto_split:
                hide((95, 101))
                results()
            if rows > ROWS:
                hide((95, 104))
        elif target == 2:
            hide(34, (58, 99))
            if auto_split:
                hide((100, 101))
            value_columns()
            if tap == 1:
                hide((52, 58))
            if not mv:
                hide(13, 16, 19, 24, 26, 28, 30, (39, 40), (42, 43), 49, 51)
            if split:
                show(26, 30, (39, 40), (42, 43))
        elif target == 3:
            hide((5, 6), (8, 9), (18, 21), (31, 36), (37, 47), (80, 81), (85, 86), (90, 91), (97, 98))
            value_columns()
            if tap == 1:
                hide((52, 58))
            if not mv:
                hide(13, 16, 19, 24, 26, 28, 30, (39, 40), (42, 43), 49, 51, 59, 62, 64, 66, 67, 69,
                     (71, 72), (74, 75), (78, 81), (83, 86), (88, 91), 95, (97, 99))
            if split:
                show(26, 30, (39, 40), (42, 43))
                hide(62)
                show((80, 81), (85, 86))
                hide(96)
                show((97, 99))
            if auto_split:
                results()
                show((95, 101))
                if scheme == 40:
                    hide(99)
    shown_rows = [r for r in range(1, rows) if not hidden_rows[r]]
    shown_cols = [c for c in range(1, 13) if not hidden_cols[c]]
    return ranges(shown_rows), ranges(shown_cols)


# The fixture rows' options: scheme, LV sections, split transformer, MV
# group shown, phase units named, tap changer choice.
FIXTURES = {
    "two-winding": (10, 0, False, False, False, 1),
    "split LV, three sections": (21, 3, True, False, False, 0),
    "autotransformer bank": (31, 0, False, True, True, 1),
    "split-LV autotransformer 40": (40, 2, False, True, False, 0),
    "split-LV autotransformer 41": (41, 3, False, True, True, 0),
}

if __name__ == "__main__":
    for name, opts in FIXTURES.items():
        for target in (1, 2, 3):
            r, c = view(target, *opts)
            print('%-28s target %d\n    rows "%s"\n    cols "%s"' % (name, target, r, c))
    r, c = view(1, 10, 0, False, False, False, 1, rows=107)
    print('two-winding, 107 rows, target 1\n    rows "%s"\n    cols "%s"' % (r, c))
