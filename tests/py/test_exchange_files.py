"""Reads the *.okr and *.omp fixtures with struct, independently of the writer."""
import os
import struct
import subprocess
import sys
import tempfile

build = sys.argv[1]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def read_okr(path):
    data = open(path, "rb").read()
    n, z2, z4, b, m2, m1, z12, g = struct.unpack_from("<8h", data, 0)
    size = 16 + 64 * b + 16 * n + 24 * m1 + 8 * m2
    check(len(data) == size, "%s: size %d != %d" % (path, len(data), size))
    p = 16
    branches = []
    for _ in range(b):
        vals = struct.unpack_from("<11f", data, p)
        ints = struct.unpack_from("<6h", data, p + 44)
        branches.append({"R1": vals[0], "X1": vals[1], "R0": vals[4], "X0": vals[5], "P1": vals[6], "P0": vals[7],
                         "len": vals[10], "two": ints[0], "tip": ints[1], "par": ints[2], "n1": ints[3],
                         "n2": ints[4], "nel": ints[5]})
        p += 64
    nodes = []
    for _ in range(n):
        nodes.append(data[p + 8:p + 13])
        p += 16
    couplings = []
    for _ in range(m1):
        gv, par, n1, n2 = struct.unpack_from("<4h", data, p)
        bb, gr, gi, zero = struct.unpack_from("<4f", data, p + 8)
        couplings.append((gv, par, n1, n2, bb, gr, gi))
        p += 24
    params = []
    for _ in range(m2):
        params.append(struct.unpack_from("<2f", data, p))
        p += 8
    return {"N": n, "B": b, "M1": m1, "M2": m2, "G": g, "zeros": (z2, z4, z12), "branches": branches,
            "nodes": nodes, "couplings": couplings, "params": params}


with tempfile.TemporaryDirectory() as tmp:
    subprocess.run([os.path.join(build, "tests/tools/write_exchange_files"), tmp], check=True)

    # Line task: nodes ground, 12, 7, 12345 (the six-byte bus cut to five).
    o = read_okr(os.path.join(tmp, "line.okr"))
    check(o["nodes"] == [b"0\0\0\0\0", b"12   ", b"7    ", b"12345"], "line nodes %r" % o["nodes"])
    ends = [(x["n1"], x["n2"]) for x in o["branches"]]
    check(ends == [(1, 2), (2, 0), (2, 1)], "line branch ends %r (the six-byte bus is left out)" % ends)
    check([x["par"] for x in o["branches"]] == [0, 0, 1], "parallel indices")
    first = o["branches"][0]
    check((first["R1"], first["X1"], first["R0"], first["X0"]) == (1, 2, 3, 4), "branch values")
    check(first["P1"] == 2.5 and first["P0"] == 1.5 and first["len"] == 10, "line third parameter is B")
    check(o["branches"][1]["P1"] == 0 and o["branches"][1]["P0"] == 0, "type 0 has no third parameter")
    check(first["two"] == 2 and first["tip"] == 1 and first["nel"] == 5, "fixed 2, type, element")
    check(o["G"] == 1 and o["M1"] == 3 and o["M2"] == 1 and o["zeros"] == (0, 0, 0), "header %r" % (o,))
    c = o["couplings"][1]
    # 1 / (3 + j4) = 0.12 - j0.16, in single precision.
    check(abs(c[5] - 0.12) < 1e-7 and abs(c[6] + 0.16) < 1e-7, "coupling inversion %r" % (c,))
    check(c[4] == f32(0.5) and o["couplings"][2][4] == 0, "coupling B only with a non-zero type")
    check([x[1] for x in o["couplings"]] == [0, 1, 0], "coupling parallel indices")
    check(o["params"] == [(6.0, 8.0)], "coupling with an unknown bus goes to the 8-byte records")

    # 5-node file plus a task of 3 nodes: 7 nodes, new ends shifted by 4.
    a = read_okr(os.path.join(tmp, "added.okr"))
    check(a["N"] == 7, "merged node count %d" % a["N"])
    new = a["branches"][-2:]
    check([(x["n1"], x["n2"]) for x in new] == [(5, 6), (6, 0)], "shifted ends %r" % [(x["n1"], x["n2"]) for x in new])
    check(a["nodes"][5:] == [b"21   ", b"22   "], "new node records appended without a second ground")
    check(a["B"] == 6 and a["G"] == 1, "merged counts %d %d" % (a["B"], a["G"]))

    # Remembered pairs (j + 1, i + 1) per record: (1,1) (2,1) (1,2) (2,2) twice.
    # Worked by hand: (2,2) at record 3 raises g to 2 and last to 1; (1,1) at
    # record 4 gives records 0..1 the value 2 and starts again at 2; (2,2) at
    # record 7 raises g to 2 and last to 3; the end gives records 2..3 the
    # value 2; records 4..7 are never reached and keep 0.
    g = read_okr(os.path.join(tmp, "groups.okr"))
    check(g["G"] == 2 and g["M1"] == 8 and g["M2"] == 0, "coupled header %r" % ((g["G"], g["M1"], g["M2"]),))
    check([x[0] for x in g["couplings"]] == [2, 2, 2, 2, 0, 0, 0, 0], "group values %r" % [x[0] for x in g["couplings"]])
    check([x[1] for x in g["couplings"]] == [0, 1, 0, 1, 2, 3, 2, 3], "coupling parallel indices %r" %
          [x[1] for x in g["couplings"]])
    check([(x[2], x[3]) for x in g["couplings"]] == [(1, 2), (1, 2), (2, 3), (2, 3)] * 2, "coupling ends")

    # Transformer: one scheme branch from the HV bus to the ground, 10 + j40.
    t = read_okr(os.path.join(tmp, "tat.okr"))
    check(t["nodes"] == [b"0\0\0\0\0", b"110  ", b"10   "], "tat nodes %r" % t["nodes"])
    br = t["branches"]
    check(len(br) == 2, "tat branch count %d" % len(br))
    check((br[0]["R1"], br[0]["X1"], br[0]["R0"], br[0]["X0"]) == (1.5, 40, 0, 0), "tat positive branch")
    check(br[0]["P1"] == 0.75 and br[0]["P0"] == 0, "tat third parameter is K (zero sequence carried by the scheme)")
    check((br[1]["n1"], br[1]["n2"]) == (1, 0) and abs(br[1]["R0"] - 10) < 1e-5 and abs(br[1]["X0"] - 40) < 1e-4,
          "tat zero-sequence branch %r" % (br[1],))
    check(br[1]["tip"] == 0 and br[1]["R1"] == 0, "scheme branch has type 0 and no positive sequence")

    # Reactor branches to the bus "0" end on the ground, so a transformer
    # can be added to the file: ground, 1, 2, then the transformer's 110, 10.
    r = read_okr(os.path.join(tmp, "reactor_tat.okr"))
    check(r["nodes"] == [b"0\0\0\0\0", b"1    ", b"2    ", b"110  ", b"10   "], "reactor nodes %r" % r["nodes"])
    ends = [(x["n1"], x["n2"]) for x in r["branches"]]
    check(ends == [(1, 0), (2, 0), (1, 2), (3, 4), (3, 0)], "reactor and transformer branch ends %r" % ends)
    check([x["par"] for x in r["branches"]] == [0] * 5, "reactor parallel indices")

    # Added line tasks share the nodes of the buses the file already holds:
    # 12 and 7 reused, 30 and ПС-1 (cp1251, five bytes) new, once; parallel
    # indices count the records already on the pair (12-7 held two branches
    # and two couplings); a transformer added last reuses 12 and 30.
    m = read_okr(os.path.join(tmp, "merged.okr"))
    check(m["nodes"] == [b"0\0\0\0\0", b"12   ", b"7    ", b"12345", b"30   ", "ПС-1 ".encode("cp1251")],
          "merged nodes %r" % m["nodes"])
    ends = [(x["n1"], x["n2"]) for x in m["branches"]]
    check(ends == [(1, 2), (2, 0), (2, 1), (1, 2), (2, 4), (5, 1), (1, 2), (2, 4), (5, 1), (1, 4), (1, 0)],
          "merged branch ends %r" % ends)
    pars = [x["par"] for x in m["branches"]]
    check(pars == [0, 0, 1, 2, 0, 0, 3, 1, 1, 0, 0], "merged parallel indices %r" % pars)
    check([(x[2], x[3]) for x in m["couplings"]] == [(1, 2), (1, 2), (2, 0), (1, 2), (2, 4), (1, 2), (2, 4)],
          "merged coupling ends %r" % [(x[2], x[3]) for x in m["couplings"]])
    check([x[1] for x in m["couplings"]] == [0, 1, 0, 2, 0, 3, 1], "merged coupling parallel indices %r" %
          [x[1] for x in m["couplings"]])
    check([x[0] for x in m["couplings"]] == [1, 0, 0, 2, 2, 2, 2], "merged group values %r" %
          [x[0] for x in m["couplings"]])
    check((m["N"], m["B"], m["M1"], m["M2"], m["G"], m["zeros"]) == (6, 11, 7, 1, 3, (0, 0, 0)),
          "merged header %r" % ((m["N"], m["B"], m["M1"], m["M2"], m["G"], m["zeros"]),))
    check(m["params"] == [(6.0, 8.0)], "merged 8-byte records")

    # Fault location: two records of 225 bytes.
    data = open(os.path.join(tmp, "Line 5.omp"), "rb").read()
    check(len(data) == 450, "omp size %d" % len(data))
    for k in range(2):
        rec = data[225 * k:225 * (k + 1)]
        num = struct.unpack_from("<i", rec, 0)[0]
        ln = rec[4]
        name = rec[5:5 + ln].decode("cp1251")
        vals = struct.unpack_from("<15d", rec, 105)
        check(num == k, "record number")
        check(rec[5 + ln:105] == b"\0" * (100 - ln), "name padding")
        if k == 0:
            check(name == "Line 5", "first record named after the file: %r" % name)
            check(vals[0] == 10 and vals[1:5] == (10, 20, 22, 63.26), "first record as calculated")
        else:
            check(name == "Section1", "empty segment name: %r" % name)
            # Divided by |len| = 4: R, X, Z, B of both sequences; L, G, K kept.
            check(vals[0] == -4 and vals[1] == 2.5 and vals[2] == 5 and vals[3] == 5.5 and vals[4] == 63.26,
                  "per-length values %r" % (vals,))
            check(vals[5] == 2.5 / 4 and vals[7] == 0.75 and vals[8] == 7.5 and vals[9] == 10, "sequence values")
    check(os.path.getsize(os.path.join(tmp, "empty.omp")) == 0, "empty task gives an empty file")

print("\n".join(failures))
print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
sys.exit(1 if failures else 0)
