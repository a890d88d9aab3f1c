#!/usr/bin/env python3
"""Checks the files of `lindar-run run --trace / --spacetime` as another program reads them.

  RunPictures_check.py trace LINDAR_RUN MACHINE ROWS        the CSV has ROWS steps, the last into the passive state
  RunPictures_check.py spacetime LINDAR_RUN MACHINE HEIGHT  the PNG is HEIGHT pixel rows high
  RunPictures_check.py alone LINDAR_RUN MACHINE             a copy without its drawing module runs, and refuses
                                                            only what draws
"""
import csv
import os
import shutil
import struct
import subprocess
import sys
import tempfile


def run(lindar_run, machine, option, path):
    done = subprocess.run([lindar_run, "run", machine, option, path], capture_output=True, text=True)
    if done.returncode not in (0, 1) or not os.path.exists(path):
        sys.exit(f"lindar-run failed ({done.returncode}): {done.stderr}")


def check_trace(lindar_run, machine, rows, folder):
    path = os.path.join(folder, "trace.csv")
    run(lindar_run, machine, "--trace", path)
    with open(path, newline="", encoding="utf-8") as f:
        table = list(csv.reader(f))
    header, steps = table[0], table[1:]
    assert header == ["aeg", "seisund", "sümbol", "käsk", "pea"], header
    assert len(steps) == rows, f"{len(steps)} steps, not {rows}"
    assert [int(s[0]) for s in steps] == list(range(1, rows + 1))
    for step in steps:
        assert len(step) == 5, step
        int(step[4])
    written, next_state, move = steps[-1][3].split(" ")
    assert next_state[1:] == "0", f"the last command {steps[-1][3]} does not halt"


def check_spacetime(lindar_run, machine, height, folder):
    path = os.path.join(folder, "spacetime.png")
    run(lindar_run, machine, "--spacetime", path)
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    width, rows = struct.unpack(">II", data[16:24])
    assert rows == height, f"{rows} rows, not {height}"
    assert width > 0


def check_alone(lindar_run, machine, folder):
    alone = shutil.copy(lindar_run, os.path.join(folder, "lindar-run"))
    picture = os.path.join(folder, "spacetime.png")
    for args, status, text in [
        (["run", machine], (0, 1), "time: "),
        (["diagram", machine, "--format", "dot"], (0,), "digraph"),
        (["run", machine, "--spacetime", picture], (2,), "lindar-drawing.so ei ole kaustas"),
        (["diagram", machine, "--format", "svg"], (2,), "lindar-drawing.so ei ole kaustas"),
    ]:
        done = subprocess.run([alone] + args, capture_output=True, text=True)
        assert done.returncode in status, f"{args}: {done.returncode} {done.stderr}"
        assert text in (done.stdout if status != (2,) else done.stderr), f"{args}: {done.stdout}{done.stderr}"
    assert not os.path.exists(picture), "a picture without the drawing module"


def main():
    kind, lindar_run, machine = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as folder:
        if kind == "alone":
            check_alone(lindar_run, machine, folder)
        else:
            {"trace": check_trace, "spacetime": check_spacetime}[kind](lindar_run, machine, int(sys.argv[4]), folder)


if __name__ == "__main__":
    main()
