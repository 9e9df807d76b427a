#!/usr/bin/env python3
"""The test half of `make test`: ctest in each build folder given, every line
of it appended to the log, then one summary of all the runs.

usage: run-tests.py --log FILE [--jobs N] [--verbose] BUILD_DIR...

The summary counts the tests of each folder by the test folder they come
from (tests/<subsystem>/) and names every test that failed, after the end of
its output. Exits non-zero when any test failed or a folder ran none.
"""

import argparse
import json
import os
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

SHOWN_LINES = 60   # of a failed test's output; all of it is in the log


def test_folders(build):
    """{test name: the tests/ subfolder that adds it}."""
    listing = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    folders = {}
    if listing.returncode == 0:
        for test in json.loads(listing.stdout).get("tests", []):
            props = {p["name"]: p["value"] for p in test.get("properties", [])}
            folders[test["name"]] = os.path.basename(props.get("WORKING_DIRECTORY", "")) or "?"
    return folders


def run_ctest(build, jobs, log, verbose):
    """Runs ctest in `build`; returns [(name, passed, seconds, output)]."""
    junit = os.path.join(os.path.abspath(build), "ctest-results.xml")
    if os.path.exists(junit):
        os.remove(junit)
    cmd = ["ctest", "--output-on-failure", "-j", str(jobs), "--output-junit", junit,
           "--test-output-size-failed", "1000000"]
    log.write("== %s: %s\n" % (build, " ".join(cmd)))
    log.flush()
    proc = subprocess.Popen(cmd, cwd=build, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, errors="replace")
    for line in proc.stdout:
        log.write(line)
        if verbose:
            sys.stdout.write(line)
    proc.wait()
    log.flush()
    if not os.path.exists(junit):
        return []
    results = []
    for case in ET.parse(junit).getroot().iter("testcase"):
        out = case.find("system-out")
        results.append((case.get("name"), case.get("status") == "run"
                        and case.find("failure") is None,
                        float(case.get("time") or 0), (out.text or "") if out is not None else ""))
    return results


def by_folder(names, folders):
    counts = {}
    for name in names:
        folder = folders.get(name, "?")
        counts[folder] = counts.get(folder, 0) + 1
    return ", ".join("%s %d" % (f, n) for f, n in sorted(counts.items()))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--log", required=True)
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--verbose", action="store_true", help="show ctest's lines as they come")
    ap.add_argument("builds", nargs="+")
    args = ap.parse_args()

    runs = []
    with open(args.log, "a") as log:
        for build in args.builds:
            start = time.monotonic()
            results = run_ctest(build, args.jobs, log, args.verbose)
            runs.append((build, results, time.monotonic() - start, test_folders(build)))

    total = sum(len(results) for _, results, _, _ in runs)
    failed = [(build, r) for build, results, _, _ in runs for r in results if not r[1]]
    for build, (name, _, seconds, output) in failed:
        lines = output.rstrip("\n").split("\n")
        print("== FAILED %s in %s/ (%.1f s)%s" % (
            name, build, seconds, ", its last %d lines:" % SHOWN_LINES if len(lines) > SHOWN_LINES else ":"))
        print("\n".join(lines[-SHOWN_LINES:]))
    empty = [build for build, results, _, _ in runs if not results]

    width = max(len(build) for build in args.builds) + 2
    if failed or empty:
        print("== make test: %d of %d tests FAILED" % (len(failed), total))
    else:
        print("== make test: all %d tests passed" % total)
    for build, results, seconds, folders in runs:
        where = (build + "/").ljust(width)
        if not results:
            print("  %s no tests ran (see the log)" % where)
            continue
        passed = [name for name, ok, _, _ in results if ok]
        bad = [name for name, ok, _, _ in results if not ok]
        print("  %s %3d passed in %3.0f s: %s" % (where, len(passed), seconds, by_folder(passed, folders)))
        if bad:
            print("  %s %3d FAILED: %s" % (" " * width, len(bad), " ".join(sorted(bad))))
    print("  %s: %s" % ("ctest's lines" if args.verbose else "every line of the builds and of the tests",
                        args.log))
    sys.exit(1 if failed or empty else 0)


if __name__ == "__main__":
    main()
