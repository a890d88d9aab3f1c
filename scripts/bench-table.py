#!/usr/bin/env python3
"""Prints the ratios of a lindar_bench JSON result as a short table, each with its goal."""
import json
import sys

# (benchmark name prefix, counter, what it compares, goal: (">=" or "<=", value)); ORDER as printed.
ROWS = [
    ("BM_StepLoop/sweeper", "vs reference", "step loop / dependent-load reference: sweeper", (">=", 1.3)),
    ("BM_StepLoop/bb5 champion", "vs reference", "step loop / reference: 5-state champion", (">=", 1.3)),
    ("BM_StepLoop/5-state irregular", "vs reference", "step loop / reference: 5-state irregular", (">=", 1.3)),
    ("BM_StepLoop/3-symbol irregular", "vs reference", "step loop / reference: 3-symbol irregular", (">=", 1.3)),
    ("BM_StepLoop/", "vs plain", "step loop / plain loop, lowest of all machines", (">=", 1.0)),
    ("BM_BusyBeaverRunAndReport", "run/steps", "busy beaver 4 run with report / bare plain steps", ("<=", 1.5)),
    ("BM_Lanes", "lanes/1", "99 tests: lanes / 1 lane (one at a time), one core", (">=", 3.0)),
    ("BM_Lanes", "lanes/plain", "99 tests: lanes / the plain loop one at a time", (">=", 3.0)),
    ("BM_Lanes", "lanes/worker", "99 tests: lanes / the test set's worker", (">=", 3.0)),
    ("BM_GradeJobs", "jobs 2", "grade --jobs 2 / (2 x --jobs 1)", (">=", 0.9)),
    ("BM_GradeJobs", "jobs 3", "grade --jobs 3 / (3 x --jobs 1)", (">=", 0.9)),
    ("BM_GradeJobs", "jobs 4", "grade --jobs 4 / (4 x --jobs 1)", (">=", 0.9)),
    ("BM_GradeJobs", "jobs 8", "grade --jobs 8 / (8 x --jobs 1)", (">=", 0.9)),
    ("BM_GradeProcesses", "2 at once", "bound of the cores: 2 processes / (2 x 1 alone)", (">=", 0.9)),
    ("BM_GradeProcesses", "8 at once", "bound of the cores: 8 processes / (8 x 1 alone)", (">=", 0.9)),
    ("BM_GradeJobs", "main busy", "grade --jobs 1: share of time the main thread runs", ("<=", 0.1)),
    ("BM_RunProcess", "run/plain", "lindar-run run, 999999 steps / a plain program", ("<=", 1.3)),
    ("BM_RunProcess", "bb4/true", "lindar-run run, busy beaver 4 / /bin/true", ("<=", 1.5)),
]

# (benchmark name prefix, what it times, goal in milliseconds), as printed after the ratios.
TIMES = [
    ("BM_StepBack", "step back from time moment 999999 (ms)", 3.0),
    ("BM_SpaceTime999999", "space-time picture of a 999999-step run (ms)", 100.0),
]

def main(path):
    with open(path) as f:
        benchmarks = json.load(f)["benchmarks"]
    print()
    print(f"{'ratio':<56} {'value':>7}  {'goal':>7}  met")
    for prefix, counter, text, (sense, goal) in ROWS:
        values = [b[counter] for b in benchmarks if b["name"].startswith(prefix) and counter in b]
        if not values:
            continue
        value = min(values) if sense == ">=" else max(values)
        met = value >= goal if sense == ">=" else value <= goal
        print(f"{text:<56} {value:7.2f}  {sense}{goal:5.2f}  {'yes' if met else 'no'}")
    for prefix, text, goal in TIMES:
        found = [b for b in benchmarks if b["name"].startswith(prefix)]
        if found:
            ms = found[0]["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[found[0]["time_unit"]]
            print(f"{text:<56} {ms:7.2f}  <={goal:5.2f}  {'yes' if ms <= goal else 'no'}")


if __name__ == "__main__":
    main(sys.argv[1])
