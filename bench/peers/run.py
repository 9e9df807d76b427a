"""The peer benchmark: kova~ against the same models written on Faust's
mi.lib and built as Pd externals (faust2puredata -mcd 0).

At each chosen vector level (plain, avx2, avx512; by default every x86
level the processor has): the peers are built for that level (-march=native,
less AVX-512 for avx2, less AVX for plain) and kova~ runs capped at it
(KOVA_VECTORS). For each model (models.py): builds the peer, checks that
kova~ and the peer give the same output signal (the peer lags by one
sample), then times each in a batch Pd of its own rendering the same stretch
of audio, long enough for at least a second of work, beside an empty patch
rendering as long, whose time is subtracted. Rounds run the patches of all
models and levels in an order rotated at every round. Prints, per level, ns
per element-step for both and the ratio kova~/peer per round, min and
median.

    python3 run.py --externals build/externals --work build-peers [--rounds 5] [--levels avx2 avx512]
"""

import argparse
import os
import platform
import statistics
import subprocess
import sys
import time

import models

RATE = 48000
CHECK_SAMPLES = 8192
TOLERANCE = 1e-4
PD = ["pd", "-nogui", "-batch", "-nrt", "-noprefs", "-nosound", "-nomidi", "-stderr", "-r", str(RATE)]


def message_box(lines, x, y):
    """A message box sending each line to the receiver `km`."""
    body = " \\; ".join("km " + line for line in lines)
    return "#X msg %d %d \\; %s;\n" % (x, y, body)


def patch(path, kind, model, samples, record=None):
    """A patch that, on load, builds the model (kind "kova" or "peer", or
    nothing for "empty"), turns DSP on, renders `samples` samples and quits.
    With `record`, the first CHECK_SAMPLES output samples are written there."""
    ms = samples * 1000.0 / RATE
    objs = ["#N canvas 0 0 600 400 12;\n"]
    n = 0

    def obj(text):
        nonlocal n
        objs.append(text)
        n += 1
        return n - 1

    load = obj("#X obj 10 10 loadbang;\n")
    trig = obj("#X obj 10 40 t b b b;\n")
    dsp = obj("#X msg 10 70 \\; pd dsp 1;\n")
    delay = obj("#X obj 10 100 delay %r;\n" % ms)
    quit = obj("#X msg 10 130 \\; pd quit;\n")
    wires = [(load, 0, trig, 0), (trig, 1, dsp, 0), (trig, 0, delay, 0), (delay, 0, quit, 0)]
    if kind != "empty":
        if kind == "kova":
            build = obj(message_box(models.kova_messages(model), 200, 10))
            wires.append((trig, 2, build, 0))
            recv = obj("#X obj 200 40 r km;\n")
            engine = obj("#X obj 200 70 kova~;\n")
            wires.append((recv, 0, engine, 0))
        else:
            engine = obj("#X obj 200 70 %s~;\n" % model.name)
        # a Faust external's first outlet is for control messages
        signal = 1 if kind == "peer" else 0
        sink = obj("#X obj 200 100 snapshot~;\n")
        wires.append((engine, signal, sink, 0))
        if record:
            table = obj("#X obj 300 10 table out %d;\n" % CHECK_SAMPLES)
            writer = obj("#X obj 300 100 tabwrite~ out;\n")
            wires.append((engine, signal, writer, 0))
            wires.append((trig, 2, writer, 0))
            save = obj("#X msg 300 130 \\; out write %s;\n" % record)
            # written just before the quit
            wires.append((delay, 0, save, 0))
            wires.remove((delay, 0, quit, 0))
            wires.append((delay, 0, quit, 0))
    objs += ["#X connect %d %d %d %d;\n" % w for w in wires]
    with open(path, "w") as f:
        f.writelines(objs)


# The compiler flags that build a peer for a level, after which
# faust2puredata appends its own (-Ofast -march=native): GCC keeps an
# instruction set turned off explicitly whatever -march implies.
X86 = platform.machine() in ("x86_64", "AMD64")
PEER_FLAGS = {"avx512": "", "avx2": "-mno-avx512f", "plain": "-mno-avx" if X86 else ""}


def processor_levels():
    """The x86 vector levels this processor has, else plain."""
    flags = set()
    if X86 and os.path.exists("/proc/cpuinfo"):
        for line in open("/proc/cpuinfo"):
            if line.startswith("flags"):
                flags = set(line.split(":", 1)[1].split())
                break
    levels = [level for level, flag in (("avx2", "avx2"), ("avx512", "avx512f")) if flag in flags]
    return levels or ["plain"]


def run_pd(path, externals, work, level):
    start = time.perf_counter()
    env = dict(os.environ, KOVA_VECTORS=level)
    result = subprocess.run(PD + ["-path", externals, "-path", work, "-open", path], capture_output=True,
                            text=True, timeout=600, env=env)
    elapsed = time.perf_counter() - start
    if result.returncode != 0 or "couldn't create" in result.stderr:
        sys.exit("pd failed on %s:\n%s" % (path, result.stderr[-2000:]))
    return elapsed


def build_peer(model, work, level):
    dsp = os.path.join(work, model.name + ".dsp")
    binary = os.path.join(work, model.name + "~.pd_linux")
    flags = os.path.join(work, model.name + ".flags")
    text = models.faust(model)
    if (os.path.exists(binary) and os.path.exists(dsp) and open(dsp).read() == text and os.path.exists(flags)
            and open(flags).read() == PEER_FLAGS[level]):
        return
    with open(dsp, "w") as f:
        f.write(text)
    print("building the peer %s (%d elements) for %s ..." % (model.name, model.elements(), level), flush=True)
    env = dict(os.environ, CXXFLAGS=PEER_FLAGS[level])
    subprocess.run(["faust2puredata", "-mcd", "0", os.path.basename(dsp)], cwd=work, check=True,
                   capture_output=True, env=env)
    with open(flags, "w") as f:
        f.write(PEER_FLAGS[level])
    if not os.path.exists(binary):
        sys.exit("faust2puredata left no %s" % binary)


def read_signal(path):
    with open(path) as f:
        return [float(v) for v in f.read().split()]


def check(model, variants, externals, work, level):
    """kova~ (each link order) against the peer, one sample later."""
    peer_file = os.path.join(work, model.name + "-peer.txt")
    p = os.path.join(work, model.name + "-check-peer.pd")
    patch(p, "peer", model, CHECK_SAMPLES + 256, record=peer_file)
    run_pd(p, externals, work, level)
    peer = read_signal(peer_file)
    for v in variants:
        kova_file = os.path.join(work, v.name + "-kova.txt")
        p = os.path.join(work, v.name + "-check-kova.pd")
        patch(p, "kova", v, CHECK_SAMPLES + 256, record=kova_file)
        run_pd(p, externals, work, level)
        kova = read_signal(kova_file)
        peak = max(abs(s) for s in peer)
        worst = max(abs(kova[i] - peer[i + 1]) for i in range(CHECK_SAMPLES - 1))
        if not peak > 0 or worst > TOLERANCE * peak:
            sys.exit("%s: kova~ and the peer differ by %g, peak %g" % (v.name, worst, peak))
        print("%-6s %-18s same signal: largest difference %.2g of the peak %.3g" % (level, v.name, worst / peak, peak))


def main():
    args = argparse.ArgumentParser()
    args.add_argument("--externals", required=True)
    args.add_argument("--work", required=True)
    args.add_argument("--rounds", type=int, default=5)
    args.add_argument("--work-seconds", type=float, default=1.6)
    args.add_argument("--only", nargs="*", help="model names")
    args.add_argument("--levels", nargs="*", choices=sorted(PEER_FLAGS), help="vector levels (default: the processor's)")
    a = args.parse_args()
    externals = os.path.abspath(a.externals)
    levels = a.levels or processor_levels()

    chosen = [m for m in models.all_models() if not a.only or m.name in a.only]
    # (model, [kova~ variants]): meshes in row order and shuffled
    cases = [(m, [m] + ([m.shuffled()] if m.name.startswith("mesh") else [])) for m in chosen]
    items = []  # (level, name, kind, path, model, samples)
    for level in levels:
        # each level's peers, patches and signals in a folder of its own
        work = os.path.join(os.path.abspath(a.work), level)
        os.makedirs(work, exist_ok=True)
        for m, variants in cases:
            build_peer(m, work, level)
            check(m, variants, externals, work, level)

        # Audio long enough for the faster of the two to work a.work_seconds,
        # from one short trial of each against an empty patch.
        trial = 200000
        for m, variants in cases:
            p = os.path.join(work, m.name + "-trial-%s.pd")
            costs = []
            for kind, model in [("kova", m), ("peer", m), ("empty", m)]:
                patch(p % kind, kind, model, trial)
                costs.append(run_pd(p % kind, externals, work, level))
            per_sample = max(1e-9, min(costs[0], costs[1]) - costs[2]) / trial
            samples = int(a.work_seconds / per_sample)
            samples -= samples % 64
            for kind, model in [("empty", m)] + [("kova", v) for v in variants] + [("peer", m)]:
                path = os.path.join(work, "%s-%s-time.pd" % (model.name, kind))
                patch(path, kind, model, samples)
                items.append((level, model.name, kind, path, m, samples))

    load = os.getloadavg()
    print("\ntiming %d patches x %d rounds, load %.2f %.2f %.2f" % (len(items), a.rounds, *load), flush=True)
    times = {}
    for r in range(a.rounds):
        shift = (r * 3) % len(items)
        for level, name, kind, path, m, samples in items[shift:] + items[:shift]:
            work = os.path.dirname(path)
            times.setdefault((level, name, kind), []).append(run_pd(path, externals, work, level))
    load_after = os.getloadavg()

    for level in levels:
        print("\nat the %s level (peers built with -march=native %s)" % (level, PEER_FLAGS[level] or "alone"))
        print("%-18s %8s %10s %12s %12s %14s %14s %10s" % ("model", "elements", "samples", "kova~ ns/es",
                                                           "peer ns/es", "ratio min", "ratio median", "work s"))
        for m, variants in cases:
            samples = next(i[5] for i in items if i[0] == level and i[4] is m)
            steps = m.elements() * samples
            empty = times[(level, m.name, "empty")]
            peer = [t - e for t, e in zip(times[(level, m.name, "peer")], empty)]
            for v in variants:
                kova = [t - e for t, e in zip(times[(level, v.name, "kova")], empty)]
                ratios = [k / p for k, p in zip(kova, peer)]
                print("%-18s %8d %10d %5.2f-%-6.2f %5.2f-%-6.2f %14.2f %14.2f %4.1f %4.1f" % (
                    v.name, m.elements(), samples, min(kova) / steps * 1e9, statistics.median(kova) / steps * 1e9,
                    min(peer) / steps * 1e9, statistics.median(peer) / steps * 1e9, min(ratios),
                    statistics.median(ratios), min(kova), min(peer)))
    print("(ns per element-step: min-median over the rounds; work s: the least work of a run, kova~ and peer,")
    print(" the empty patch subtracted; load before %.2f, after %.2f)" % (load[0], load_after[0]))


if __name__ == "__main__":
    main()
