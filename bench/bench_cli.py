#!/usr/bin/python3
"""Whole-process time of `vellamund-roll -n 1000000 --group` on a 1,000-row and on a
1,000,000-row list, next to the same job written plainly in standard C++
(reference_roll, built with the benchmarks) and in Debian's python3 (random.choices and
collections.Counter).

Run by hand:  bench/bench_cli.py [path/to/vellamund-roll [path/to/reference_roll]]
(default: build/bin/vellamund-roll, and reference_roll in the bench folder beside bin/)
"""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

ROWS = 1000
COUNT = 1_000_000
RUNS = 15
PYTHON = "/usr/bin/python3"

# The same job in Python: draw, count, and print the grouped lines in ordinal order.
REFERENCE = r"""
import collections, random, sys
names, weights = [], []
with open(sys.argv[1], encoding="utf-8") as f:
    for line in f:
        text, _, number = line.rstrip("\r\n").rpartition(",")
        names.append(text.rstrip(" "))
        weights.append(int(number))
counts = collections.Counter(random.choices(names, weights=weights, k=int(sys.argv[2])))
out = sys.stdout
for name in sorted(counts, key=lambda n: n.encode()):
    out.write(f"{counts[name]} x {name}\n")
"""


def write_list(path, rows):
    gen = random.Random(20240501)
    with open(path, "w", encoding="utf-8", newline="") as f:
        for i in range(rows):
            crit = " (crit)" if i % 100 == 7 else ""
            f.write(f"Unit {i:04d}{crit},{gen.randint(1, 100)}\r\n")


def timed(command, runs=RUNS):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        times.append((time.perf_counter() - start) * 1000.0)
    return min(times), statistics.median(times), max(times)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    roller = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "bin",
                                                                "vellamund-roll")
    reference = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
        os.path.dirname(os.path.abspath(roller)), "..", "bench", "reference_roll")
    for rows, runs in ((ROWS, RUNS), (1_000_000, 7)):
        with tempfile.TemporaryDirectory() as folder:
            unit_list = os.path.join(folder, "Bench.txt")
            write_list(unit_list, rows)
            roll = [roller, "-n", str(COUNT), "--group", unit_list]
            out = subprocess.run(roll, check=True, capture_output=True, text=True).stdout
            total = sum(int(line.split(" x ", 1)[0]) for line in out.splitlines())
            assert total == COUNT, total
            table = [("vellamund-roll -n 1000000 --group", timed(roll, runs))]
            if os.access(reference, os.X_OK):
                plain = [reference, unit_list, str(COUNT)]
                out = subprocess.run(plain, check=True, capture_output=True, text=True).stdout
                assert sum(int(line.split(" x ", 1)[0]) for line in out.splitlines()) == COUNT
                table.append(("C++ getline, discrete_distribution", timed(plain, runs)))
            table.append(("python3 random.choices + Counter",
                          timed([PYTHON, "-c", REFERENCE, unit_list, str(COUNT)], runs)))
        print(f"{rows} rows, {COUNT} selections, {runs} runs each, whole process (ms)")
        print(f"{'job':40} {'min':>8} {'median':>8} {'max':>8}")
        for name, (best, median, worst) in table:
            print(f"{name:40} {best:8.1f} {median:8.1f} {worst:8.1f}")
        roll_median = table[0][1][1]
        goal = 50 if rows == ROWS else 120
        ratios = "; ".join(f"{name.split()[0]} / vellamund-roll (median): "
                           f"{median / roll_median:.1f}x" for name, (_, median, _) in table[1:])
        print(f"{ratios}; goal under {goal} ms: {'met' if roll_median < goal else 'NOT met'}\n")
    startup = timed([PYTHON, "-c", "pass"])
    print(f"python3 start-up alone (median): {startup[1]:.1f} ms")


if __name__ == "__main__":
    main()
