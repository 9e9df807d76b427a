#!/usr/bin/env python3
"""Checks that every external of a build is built for the build's processor.

usage: check_arch.py EXTERNALS_DIR CPU COUNT
EXTERNALS_DIR must hold COUNT files *.pd_linux, each an ELF shared object
whose class and machine are deken's CPU (amd64, arm64, armv7, i386), as
check_dek.py reads them.
"""
import glob
import os
import sys

from check_dek import elf_cpu


def main(externals, cpu, count):
    binaries = sorted(glob.glob(os.path.join(externals, "*.pd_linux")))
    wrong = [(os.path.basename(b), elf_cpu(b)) for b in binaries if elf_cpu(b) != cpu]
    for name, found in wrong:
        print(f"FAIL: {name} is built for {found or 'no known processor'}, not {cpu}")
    if len(binaries) != int(count):
        print(f"FAIL: {len(binaries)} externals in {externals}, not {count}")
    if wrong or len(binaries) != int(count):
        return 1
    print(f"PASS: {len(binaries)} externals, all built for {cpu}")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
