#!/usr/bin/env python3
"""Checks a package for Pd's package manager against deken's conventions.

usage: check_dek.py PACKAGE VERSION BINARY
The file name must read <name>[v<version>](<os>-<cpu>-<float bits>).dek,
name "kova", the version given, and one architecture that describes BINARY
(an ELF shared object: its class and machine give the cpu; Debian's Pd has
32-bit floats); the .sha256 beside it must hold the package's digest; the zip
must hold the one top-level folder kova/, and every binary in it must be
built for that architecture.
"""
import hashlib
import os
import re
import struct
import sys
import zipfile

DEK_NAME = re.compile(r"^(?P<name>[^\[\]()]+)\[v(?P<version>[^\[\]()]+)\](?P<archs>(\([^()]+\))+)\.dek$")
ARCH = re.compile(r"^(?P<os>Linux|Darwin|Windows)-(?P<cpu>[a-z0-9_]+)-(?P<floatsize>32|64)$")
# (ELF class, e_machine) -> deken's cpu names
ELF_CPU = {(2, 62): "amd64", (1, 3): "i386", (2, 183): "arm64", (1, 40): "armv7"}


def elf_cpu(path):
    with open(path, "rb") as f:
        return elf_head_cpu(f.read(20))


def elf_head_cpu(head):
    if head[:4] != b"\x7fELF":
        return None
    elf_class = head[4]
    order = "<" if head[5] == 1 else ">"
    machine = struct.unpack(order + "H", head[18:20])[0]
    return ELF_CPU.get((elf_class, machine))


def main(package, version, binary):
    problems = []
    name = os.path.basename(package)
    m = DEK_NAME.match(name)
    if not m:
        print(f"FAIL: {name} does not parse as <name>[v<version>](<arch>).dek")
        return 1
    archs = re.findall(r"\(([^()]+)\)", m.group("archs"))
    if m.group("name") != "kova":
        problems.append(f"name {m.group('name')!r}, not 'kova'")
    if m.group("version") != version:
        problems.append(f"version {m.group('version')!r}, not the build's {version!r}")
    cpu = elf_cpu(binary)
    if archs != [f"Linux-{cpu}-32"]:
        problems.append(f"architectures {archs}, not the binaries' Linux-{cpu}-32")
    for arch in archs:
        if not ARCH.match(arch):
            problems.append(f"architecture {arch!r} is not <os>-<cpu>-<float bits>")

    with open(package, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    try:
        with open(package + ".sha256") as f:
            written = f.read().split()
    except OSError:
        written = []
    if written[:1] != [digest]:
        problems.append(f"{name}.sha256 does not hold the package's digest {digest}")

    with zipfile.ZipFile(package) as z:
        tops = {entry.split("/", 1)[0] for entry in z.namelist()}
        bad = z.testzip()
        binaries = {entry: elf_head_cpu(z.read(entry)[:20]) for entry in z.namelist()
                    if entry.endswith(".pd_linux")}
    if tops != {"kova"}:
        problems.append(f"top-level entries {sorted(tops)}, not the one folder kova/")
    if bad:
        problems.append(f"corrupt member {bad}")
    if not binaries:
        problems.append("no binaries (*.pd_linux) in the package")
    for entry, found in sorted(binaries.items()):
        if found != cpu:
            problems.append(f"{entry} is built for {found or 'no known processor'}, not {cpu}")

    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
