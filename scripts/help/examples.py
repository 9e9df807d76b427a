"""The example patches in examples/ that are generated (make_help.py writes
them beside the help patches): EXAMPLES = {"<name>.pd": builder}."""

from pdpatch import Canvas


def audio_string():
    """41 masses with fixed ends, plucked every 1.5 s, heard at mass 7."""
    n = 41
    build = (["mass 0 0"] + ["mass 1 0"] * (n - 2) + ["mass 0 0"] +
             ["link %d %d 0.3 0.0005" % (i, i + 1) for i in range(n - 1)] +
             ["outPos 0 7 1"])
    c = Canvas(width=720, height=560, font=12)
    about = c.text(30, 14, "A string of 41 masses with both ends fixed, plucked every "
                   "1.5 seconds at mass 13 and heard at mass 7 (about 300 Hz at 44.1 "
                   "kHz). Turn DSP on to hear it.", width=80)
    lb = c.obj(30, c.below(about, 16), "loadbang")
    metro = c.obj(30, c.below(lb, 30), "metro 1500")
    pluck = c.msg(30, c.below(metro, 14), "forceX 13 1")
    strings = c.msg(160, c.below(lb, 30), ", ".join(build), width=72)
    k = c.obj(30, c.below(strings, 24), "kova~")
    gain = c.obj(30, c.below(k, 14), "*~ 0.5")
    clip = c.obj(30, c.below(gain, 14), "clip~ -1 1")
    dac = c.obj(30, c.below(clip, 14), "dac~")
    on = c.msg(160, k.y, "; pd dsp 1")
    off = c.msg(c.right_of(on, 10), k.y, "; pd dsp 0")
    c.text(c.right_of(off, 10), k.y, "DSP on / off")
    c.height = c.below(dac, 40)
    c.connect(lb, 0, strings, 0)
    c.connect(lb, 0, metro, 0)
    c.connect(strings, 0, k, 0)
    c.connect(metro, 0, pluck, 0)
    c.connect(pluck, 0, k, 0)
    c.connect(k, 0, gain, 0)
    c.connect(gain, 0, clip, 0)
    c.connect(clip, 0, dac, 0)
    c.connect(clip, 0, dac, 1)
    return c


EXAMPLES = {"audio_string.pd": audio_string}
