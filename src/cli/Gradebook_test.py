#!/usr/bin/env python3
"""lindar-run as scripts and CI systems use it: its CSV in Python's csv module, its JSON through
python3 -m json.tool, its JUnit XML, input that is not a file refused at once and in little memory,
and output that cannot be written reported.

Usage: Gradebook_test.py LINDAR_RUN EXAMPLES_DIR MEMORY_LIMIT_KB (0: memory not bounded, as under
the sanitizers)."""
import csv
import io
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

LINDAR_RUN, EXAMPLES, MEMORY_LIMIT_KB = sys.argv[1], sys.argv[2], int(sys.argv[3])
MACHINE = os.path.join(EXAMPLES, "yhend-liitmine.lnd")
# The bytes code page 1257 leaves undefined; the UTF-8 outputs give each the code point of its value.
UNDEFINED = b"\x81\x83\x88\x8a\x8c\x90\x98\x9a\x9c\x9f\xa1\xa5"
TESTS = os.path.join(EXAMPLES, "yhend-liitmine.tes")


def run(args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE):
    """Runs lindar-run under GNU time, which forks it from its own small process and so reports the
    program's own peak RSS; returns (status, stdout bytes, stderr text, peak RSS in KB)."""
    with tempfile.NamedTemporaryFile("r") as report:
        process = subprocess.run(["/usr/bin/time", "-q", "-f", "%M", "-o", report.name, LINDAR_RUN] + args,
                                 stdin=stdin, stdout=stdout, stderr=subprocess.PIPE, timeout=20)
        peak = int(report.read().split()[-1])
    return process.returncode, process.stdout, process.stderr.decode("utf-8"), peak


def model_bytes(text):
    """The code page 1257 bytes a text of lindar-run's UTF-8 outputs stands for."""
    return b"".join(bytes([ord(c)]) if ord(c) < 256 and ord(c) in UNDEFINED else c.encode("cp1257") for c in text)


class Gradebook(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="lindar-gradebook-")
        d = cls.dir.encode()
        for name in sorted(os.listdir(EXAMPLES)):
            if name.endswith(".lnd"):
                shutil.copy(os.path.join(EXAMPLES, name), cls.dir)
        with open(MACHINE, "rb") as f:
            machine = f.read()
        with open(TESTS, "rb") as f:
            tests = f.read()
        broken = {
            b"M\xe4rt.lnd": machine,  # a name in code page 1257, as unpacked from a Windows archive
            # undefined bytes of code page 1257, in names and in the description
            b"x\x81.lnd": b"Mari \x9a Kask" + machine[machine.index(b"\r\n"):],
            b"x\x83.lnd": machine,
            b"quotes.lnd": b'Mari, "Kask"' + machine[machine.index(b"\r\n"):],
            b"one-line.lnd": b"see pole masin\r\n",
            b"utf8.lnd": machine.decode("cp1257").encode("utf-8"),
            b"nul.lnd": b"\0" * 4096,
            b"empty.lnd": b"",
            b"tests.lnd": tests,
        }
        for name, data in broken.items():
            with open(os.path.join(d, name), "wb") as f:
                f.write(data)
        cls.machines = sorted(os.path.join(d, n) for n in os.listdir(d))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def grade(self, *options):
        return run(["grade", TESTS] + list(options) + ["--"] + [m.decode("utf-8", "surrogateescape") for m in self.machines])

    def test_csv_rows_have_the_header_fields(self):
        status, out, err, _ = self.grade("--csv")
        self.assertEqual(status, 1, err)
        rows = list(csv.reader(io.StringIO(out.decode("utf-8"), newline="")))
        self.assertEqual(rows[0], ["file", "description", "passed", "total", "percent"]
                         + [f"test{i}" for i in range(1, 7)] + ["error"])
        self.assertEqual(len(rows), len(self.machines) + 1)
        self.assertEqual({len(r) for r in rows}, {len(rows[0])})
        by_file = {os.path.basename(r[0]): r for r in rows[1:]}
        self.assertEqual(by_file["Märt.lnd"][2:5], ["6", "6", "100.0"])
        self.assertTrue(by_file["quotes.lnd"][1].startswith('Mari, "Kask"'))
        self.assertIn("UTF-8", by_file["utf8.lnd"][-1])
        self.assertEqual(by_file["one-line.lnd"][5:11], [""] * 6)
        self.assertEqual(model_bytes(by_file["x\x81.lnd"][1]), b"Mari \x9a Kask")
        self.assertEqual(by_file["x\x81.lnd"][2], "6")

    def test_json_passes_json_tool_and_keeps_its_schema(self):
        status, out, err, _ = self.grade("--json")
        self.assertEqual(status, 1, err)
        tool = subprocess.run([sys.executable, "-m", "json.tool"], input=out, capture_output=True)
        self.assertEqual(tool.returncode, 0, tool.stderr)
        document = json.loads(out.decode("utf-8"))
        self.assertEqual(set(document), {"testSet", "machines", "summary"})
        self.assertEqual(document["testSet"]["total"], 6)
        self.assertEqual(document["summary"]["machines"], len(self.machines))
        for machine in document["machines"]:
            self.assertIsInstance(machine["graded"], bool)
            self.assertIsInstance(machine["allPassed"], bool)
            self.assertEqual(machine["graded"], machine["error"] is None)
            for test in machine["tests"]:
                self.assertEqual(set(test), {"number", "verdict", "time", "comment", "stop"})
        names = [os.path.basename(m["file"]) for m in document["machines"]]
        self.assertIn("Märt.lnd", names)
        # Every name is told apart and gives back the file's bytes, undefined ones too.
        self.assertEqual(len(set(names)), len(names))
        for name in (b"M\xe4rt.lnd", b"x\x81.lnd", b"x\x83.lnd"):
            self.assertIn(name, [model_bytes(n) for n in names])
        self.assertIn(b'/x\\u0081.lnd"', out)
        by_file = {os.path.basename(m["file"]): m for m in document["machines"]}
        self.assertEqual(model_bytes(by_file["x\x81.lnd"]["description"]), b"Mari \x9a Kask")

    def test_junit_is_well_formed(self):
        junit = os.path.join(self.dir, "junit.xml")
        status, _, err, _ = self.grade("--junit", junit)
        self.assertEqual(status, 1, err)
        suites = ElementTree.parse(junit).getroot()
        self.assertEqual(len(suites.findall("testsuite")), len(self.machines))
        self.assertEqual(int(suites.get("tests")), 6 * len(self.machines))
        for suite in suites.findall("testsuite"):
            cases = suite.findall("testcase")
            seconds = float(suite.get("time"))
            self.assertEqual(seconds > 0, suite.get("errors") == "0", suite.get("name"))  # graded: measured
            shares = [float(c.get("time")) for c in cases]
            self.assertTrue(all(s >= 0 for s in shares))
            self.assertAlmostEqual(sum(shares), seconds, delta=1e-5 * len(cases))
            if seconds > 0:
                steps = [int(c.find("system-out").text.split("time: ")[1]) for c in cases]
                self.assertEqual(shares.index(max(shares)), steps.index(max(steps)))
        os.remove(junit)

    def test_test_json_passes_json_tool(self):
        status, out, err, _ = run(["test", MACHINE, TESTS, "--json"])
        self.assertEqual(status, 0, err)
        self.assertEqual(subprocess.run([sys.executable, "-m", "json.tool"], input=out, capture_output=True).returncode, 0)
        self.assertEqual(json.loads(out)["passed"], 6)


class Refusals(unittest.TestCase):
    def refused(self, args, reason, stdin=subprocess.DEVNULL):
        start = time.monotonic()
        status, out, err, peak = run(args, stdin=stdin)
        seconds = time.monotonic() - start
        self.assertEqual(status, 2, err)
        self.assertEqual(out, b"")
        self.assertIn(reason, err.splitlines()[0])
        if MEMORY_LIMIT_KB:
            self.assertLess(peak, MEMORY_LIMIT_KB, f"peak RSS {peak} KB")
        print(f"  {' '.join(args[:2])}: refused in {seconds:.3f} s, peak RSS {peak} KB", file=sys.stderr)

    def test_fifo_device_and_a_huge_file(self):
        with tempfile.TemporaryDirectory() as d:
            fifo = os.path.join(d, "fifo.tes")
            os.mkfifo(fifo)
            huge = os.path.join(d, "huge.tes")
            with open(huge, "wb") as f:
                f.truncate(1 << 30)  # sparse
            self.refused(["grade", fifo, MACHINE], "on nimega toru (FIFO), mitte tavaline fail")
            self.refused(["run", "/dev/zero"], "on seade, mitte tavaline fail")
            with socket.socket(socket.AF_UNIX) as listening:
                listening.bind(os.path.join(d, "socket.lnd"))
                self.refused(["run", os.path.join(d, "socket.lnd")], "on sokkel, mitte tavaline fail")
            self.refused(["grade", huge, MACHINE], "fail on liiga suur")
            with open("/dev/zero", "rb") as zero:
                self.refused(["run", "-"], "fail on liiga suur", stdin=zero)
            with open(huge, "rb") as f:
                self.refused(["convert", "-", "-", "--from", "tm", "--to", "bb"], "fail on liiga suur", stdin=f)

    def test_output_that_cannot_be_written(self):
        for args in (["--version"], ["test", MACHINE, TESTS], ["grade", TESTS, MACHINE],
                     ["convert", MACHINE, "-", "--to", "tm"]):
            with open("/dev/full", "wb") as full:
                status, _, err, _ = run(args, stdout=full)
            self.assertEqual(status, 2, args)
            self.assertIn("lindar-run: väljundit ei õnnestunud kirjutada: Kettal pole ruumi", err)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
