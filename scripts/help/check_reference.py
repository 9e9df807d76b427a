#!/usr/bin/env python3
"""The descriptions the README's reference tables and the help patches are
written from, checked against fresh objects in a stock batch Pd:

  classes      exactly the classes of classes.py are built; each alias
               creates an object of its class
  interactors  a fresh object's list has the selector, length and defaults
               of interactors.py; each creation argument lands on its atom;
               each setter writes its atoms and nothing else; the class
               registers exactly the setters described
  probes       a fresh probe answers as one made with the described
               defaults; each parameter's setters act as its creation
               argument; the class registers exactly its position message
               and the setters described; the setters of the other probes
               are "no method"
  creation     each creation message of each engine, cut short after each
               optional argument, makes an element whose other arguments
               read back (massInfo, linkInfo, print) as creation.py's
               defaults, and nothing where they make a refused one
  console      every case of console.py prints its lines, in order; every
               line the README's table shows is one a case prints
  answers      every message each engine registers, sent in each form to a
               small model, answers under its own name or under the one
               answers.py gives, and every answer listed there is given;
               the row of the engine's help that names the message names
               each such answer too (read from engines.py, no Pd)

    python3 scripts/help/check_reference.py [--build DIR] [--only WHAT] [--pd PD]

DIR is build/ by default (the externals in DIR/externals, the plugin
[class_methods] in DIR/tests); PD is the Pd to run, pd on PATH by default (a
cross build's tests give the target's Pd under emulation). Prints one FAIL line per disagreement and
exits non-zero on any.
"""

import argparse
import glob
import os
import random
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(os.path.dirname(HERE))

import answers  # noqa: E402
import classes  # noqa: E402
import console  # noqa: E402
import creation  # noqa: E402
import engines  # noqa: E402
import interactors  # noqa: E402
import probes  # noqa: E402

# The Pd command; main() puts --pd first.
PD = ["pd", "-nogui", "-batch", "-nrt", "-noprefs", "-nosound", "-nomidi", "-stderr"]
faults = []


def fail(what):
    faults.append(what)
    print("FAIL " + what)


class Patch:
    """A patch under construction: objects fed from a receive name each,
    every outlet into a [print] of its own, and one message box that a
    loadbang sends: "; km <label>" before each step, so that the console
    lines after "M: <label>" are what that step printed."""

    def __init__(self):
        self.lines = ["#N canvas 0 0 400 400 12;"]
        self.count = 0
        self.sends = []
        self.labels = 0
        self._obj("r km")
        self._obj("print M")
        self._connect(0, 1)

    def _obj(self, text):
        self.lines.append("#X obj 10 %d %s;" % (10 + 20 * self.count, text))
        self.count += 1
        return self.count - 1

    def _connect(self, a, b, outlet=0):
        self.lines.append("#X connect %d %d %d 0;" % (a, outlet, b))

    def obj(self, text, outlets=1):
        """[r oN] -> [text] -> [print oN-k] for each outlet; returns N."""
        n = self.count
        r = self._obj("r o%d" % n)
        o = self._obj(text)
        self._connect(r, o)
        for k in range(outlets):
            self._connect(o, self._obj("print o%d-%d" % (n, k)), k)
        return n

    def raw(self, text):
        return self._obj(text)

    def step(self, messages):
        """messages: [(receiver, message)]; returns the step's label."""
        label = "L%d" % self.labels
        self.labels += 1
        self.sends.append("km " + label)
        self.sends += ["%s %s" % (to, m.replace(",", " \\,")) for to, m in messages]
        return label

    def text(self):
        lb = self._obj("loadbang")
        self.lines.append("#X msg 10 %d \\; %s;" % (10 + 20 * self.count, " \\; ".join(self.sends)))
        self._connect(lb, self.count)
        return "\n".join(self.lines) + "\n"


def run(patch, build, extra=(), name="reference_check"):
    """Runs the patch; returns {label: [console lines]} and the lines
    printed before the first label."""
    path = os.path.join(build, "tests", name + ".pd")
    with open(path, "w") as f:
        f.write(patch.text())
    cmd = ["timeout", "300"] + PD + ["-path", os.path.join(build, "externals")] + list(extra) + \
        ["-open", path, "-send", "pd quit"]
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        fail("pd exited with %d running %s" % (done.returncode, path))
    steps, label, before = {}, None, []
    for line in done.stdout.splitlines():
        if line.startswith("verbose(4)"):
            continue
        if line.startswith("M: L"):
            label = line[3:]
            steps[label] = []
        elif label is None:
            before.append(line)
        else:
            steps[label].append(line)
    return steps, before


def outputs(lines, n):
    """What object n printed, per line: [[outlet, atom, atom ...], ...]."""
    found = []
    for line in lines:
        m = re.match(r"o%d-(\d+): (.*)$" % n, line)
        if m:
            found.append([int(m.group(1))] + m.group(2).split())
    return found


def number(word):
    try:
        return float(word)
    except ValueError:
        return None


# ------------------------------------------------------------- classes ---


def check_classes(build):
    built = sorted(os.path.basename(p)[:-len(".pd_linux")]
                   for p in glob.glob(os.path.join(build, "externals", "*.pd_linux")))
    described = sorted(c.name for c in classes.CLASSES)
    for name in sorted(set(built) - set(described)):
        fail("class %s is built but not in scripts/help/classes.py" % name)
    for name in sorted(set(described) - set(built)):
        fail("class %s of scripts/help/classes.py is not built" % name)
    p = Patch()
    p.raw("class_methods")
    for c in classes.CLASSES:
        p.raw(c.name)
        for a in c.aliases:
            p.raw(a)
    p.step([("class_methods", "bang")])
    steps, before = run(p, build, ["-lib", os.path.join(build, "tests", "class_methods")], "reference_classes")
    for line in before:
        if "couldn't create" in line or line.startswith("error"):
            fail("creating the classes and aliases printed: " + line)
    methods = {}
    for line in steps.get("L0", []):
        if line.startswith("class_methods: "):
            typed, real, *sel = line.split()[1:]
            methods.setdefault(typed, (real, []))[1].extend(sel)
    for c in classes.CLASSES:
        for name in [c.name] + c.aliases:
            if name not in methods:
                fail("[%s] was not created" % name)
            elif methods[name][0] != c.name:
                fail("[%s] is a %s, not a %s" % (name, methods[name][0], c.name))
    return {name: sels for name, (real, sels) in methods.items() if name == real}


# --------------------------------------------------------- interactors ---


def interactor_setters(desc):
    """{setter: [indices of the atoms it writes, in the order of its floats]}."""
    out = {}
    for i, a in enumerate(desc["atoms"]):
        for s in interactors.setter_names(a.setters):
            out.setdefault(s, []).append(i)
    return out


def interactor_values(desc, arguments=None):
    """The list a bang sends: the described defaults, or what creation
    arguments {argument number: value} make of it."""
    atoms = desc["atoms"]
    by_name = {a.name: a for a in atoms}

    def value(a):
        if a.argument is not None:
            return (arguments or {}).get(a.argument, a.default)
        if a.default.startswith("as "):
            return value(by_name[a.default[3:]])
        return float(a.default)
    return [value(a) for a in atoms]


def check_interactors(build, methods):
    p = Patch()
    cases = []  # (label, object, what, expected list, selector)
    for desc in interactors.CLASSES:
        name, sel = desc["name"], desc["selector"]
        expected = interactor_values(desc)
        n = p.obj(name)
        cases.append((p.step([("o%d" % n, "bang")]), n, "a fresh [%s]" % name, expected, sel))
        args = {a.argument: 100 + a.argument for a in desc["atoms"] if a.argument is not None}
        n = p.obj("%s t %s" % (name, " ".join(str(args[k]) for k in sorted(args))))
        cases.append((p.step([("o%d" % n, "bang")]), n, "[%s] with creation arguments 101 ..." % name,
                      interactor_values(desc, args), sel))
        for setter, written in interactor_setters(desc).items():
            values = [201 + k for k in range(len(written))]
            want = list(expected)
            for i, v in zip(written, values):
                want[i] = v
            n = p.obj(name)
            cases.append((p.step([("o%d" % n, "%s %s" % (setter, " ".join(map(str, values)))),
                                  ("o%d" % n, "bang")]), n, "[%s] after %s" % (name, setter), want, sel))
        registered = set(methods.get(name, []))
        described = set(interactor_setters(desc))
        for s in sorted(registered - described):
            fail("%s registers %s, which interactors.py does not list" % (name, s))
        for s in sorted(described - registered):
            fail("%s: interactors.py lists %s, which the class does not register" % (name, s))
    steps, _ = run(p, build, name="reference_interactors")
    for label, n, what, want, sel in cases:
        got = outputs(steps.get(label, []), n)
        if len(got) != 1:
            fail("%s: sent %d lists, not one" % (what, len(got)))
            continue
        words = got[0][1:]
        if words[0] != sel or len(words) - 1 != len(want):
            fail("%s sends %s with %d atoms, described: %s with %d" % (what, words[0], len(words) - 1, sel, len(want)))
            continue
        values = [number(w) for w in words[1:]]
        wrong = ["atom %d: %s, described %g" % (i, w, v) for i, (w, x, v) in enumerate(zip(words[1:], values, want))
                 if x is None or abs(x - v) > 1e-6 * max(1, abs(v))]
        if wrong:
            fail("%s: %s" % (what, "; ".join(wrong)))


# -------------------------------------------------------------- probes ---


def probe_setters(desc):
    """{setter: [indices of the parameters it writes, in order]}."""
    out = {}
    for i, (_, _, setters, _) in enumerate(desc["params"]):
        for s in interactors.setter_names(setters):
            out.setdefault(s, []).append(i)
    return out


VALUES = [-5000, -1500, -700, -2, -1.2, -0.8, -0.45, -0.1, 0, 0.1, 0.45, 0.8, 1.2, 2, 700, 1500, 5000]


def points(dim):
    """Positions that tell the described shapes apart: each value on each
    axis, the others small, and a seeded sample of mixed ones."""
    out = []
    for axis in range(dim):
        for v in VALUES:
            out.append([v if k == axis else 0.3 - 0.1 * k for k in range(dim)])
    rnd = random.Random(7)
    out += [[rnd.choice(VALUES) for _ in range(dim)] for _ in range(60)]
    return out


def check_probes(build, methods):
    p = Patch()
    pairs = []  # (label, made, set, what)
    nomethod = []  # (label, class, setter)
    every = set(s for desc in probes.CLASSES for s in probe_setters(desc))
    distance = {h.name: h.distance for h in probes.HELPS}
    for desc in probes.CLASSES:
        name, dim = desc["name"], desc["dim"]
        outs = 3 if distance[name] else 1
        defaults = [float(d) for _, d, _, _ in desc["params"]]
        positions = ["position%dD %s" % (dim, " ".join("%g" % v for v in pt)) for pt in points(dim)]

        def pair(values, messages, what):
            a = p.obj("%s %s" % (name, " ".join("%g" % v for v in values)), outs)
            b = p.obj(name, outs)
            steps = [("o%d" % b, m) for m in messages]
            for m in positions:
                steps += [("o%d" % a, m), ("o%d" % b, m)]
            pairs.append((p.step(steps), a, b, what))

        pair(defaults, [], "a fresh [%s] and one made with the described defaults" % name)
        for setter, written in probe_setters(desc).items():
            values = list(defaults)
            for i in written:
                values[i] = 0.5 * defaults[i] - 0.35 - 0.2 * i
            pair(values, ["%s %s" % (setter, " ".join("%g" % values[i] for i in written))],
                 "[%s] after %s and one made with those arguments" % (name, setter))
        own = set(probe_setters(desc))
        registered = set(methods.get(name, [])) - {"position%dD" % dim}
        for s in sorted(registered - own):
            fail("%s registers %s, which probes.py does not list" % (name, s))
        for s in sorted(own - registered):
            fail("%s: probes.py lists %s, which the class does not register" % (name, s))
        if "position%dD" % dim not in methods.get(name, []):
            fail("%s does not take position%dD" % (name, dim))
        for s in sorted(every - own):
            n = p.obj(name, outs)
            nomethod.append((p.step([("o%d" % n, s + " 1")]), name, s))
    steps, _ = run(p, build, name="reference_probes")
    for label, a, b, what in pairs:
        lines = steps.get(label, [])
        made, moved = outputs(lines, a), outputs(lines, b)
        if not made or made != moved:
            first = next((i for i, (x, y) in enumerate(zip(made, moved)) if x != y), min(len(made), len(moved)))
            fail("%s answer differently (%d and %d answers; first difference at answer %d)"
                 % (what, len(made), len(moved), first))
    for label, name, s in nomethod:
        want = "error: %s: no method for '%s'" % (name, s)
        if want not in steps.get(label, []):
            fail("[%s] takes %s: expected \"%s\"" % (name, s, want))


# ------------------------------------------------------------ creation ---


# A value for each argument a test gives, other than its default.
SAMPLES = {"Id": "q", "mobile": 0, "M": 2, "X": 0.5, "Y": 0.25, "Z": 0.125, "end1": 0, "end2": 1, "K": 0.5,
           "D": 0.25, "VX": 0, "VY": 1, "VZ": 0, "Pow": 2, "Lmin": -7, "Lmax": 9, "mass1": 1, "mass2": 2,
           "mass3": 0, "Ktable": "kt", "LK": 2, "Dtable": "dt", "LD": 3}
# Where each argument reads back: the answer that shows it (after the
# selector) or the line "print" lists it on, and its place there.
READBACK = {
    "mass": ("massInfo 3", "massInfo", {"Id": 1, "mobile": 2, "M": 3, "X": 5, "Y": 6, "Z": 7}),
    "link": ("linkInfo 0", "linkInfo", {"Id": 2, "end1": 4, "end2": 5, "K": 6, "D": 7, "Pow": 8, "Lmin": 10,
                                        "Lmax": 11}),
    "tLink": ("linkInfo 0", "linkInfo", {"Id": 2, "end1": 4, "end2": 5, "K": 6, "D": 7, "Pow": 8, "Lmin": 10,
                                         "Lmax": 11, "VX": 12, "VY": 13, "VZ": 14}),
    "tabLink": ("linkInfo 0", "linkInfo", {"Id": 2, "end1": 4, "end2": 5}),
    "hinge": ("print", "hinge 0:", {"Id": 0, "mass1": 2, "mass2": 3, "mass3": 4, "K": 5, "D": 6}),
}
MASSES = {"kova": "mass a 1 1 %s", "kova2d": "mass a 1 1 %s 0.5", "kova3d": "mass a 1 1 %s 0.5 1"}
ENDS = ("end1", "end2", "mass1", "mass2", "mass3")


def readback(lines, n, start):
    """The atoms that show an element: an answer of object n, or the words
    of a line "print" wrote."""
    for words in outputs(lines, n):
        if words[1] == start:
            return words[2:]
    for line in lines:
        if line.startswith(start + " "):
            return [w.strip() for w in line[len(start) + 1:].split(",")]
    return None


def same(got, want):
    if isinstance(want, str):
        return got == want
    x = number(got)
    return x is not None and abs(x - want) <= 1e-6 * max(1, abs(want))


def check_creation(build):
    p = Patch()
    cases = []
    for name, engines, args in creation.MESSAGES:
        for engine in engines:
            n = p.obj("%s 100 200" % engine)
            to = "o%d" % n
            required = next((k for k, (_, d) in enumerate(args) if d is not None), len(args))
            query, start, places = READBACK[name]
            for k in range(required, len(args) + 1):
                given = [SAMPLES[a] for a, _ in args[:k]]
                values = dict(zip([a for a, _ in args], given + [d for _, d in args[k:]]))
                ends = [values[a] for a in ENDS if a in values]
                text = " ".join([name] + [v if isinstance(v, str) else "%g" % v for v in given])
                model = [(to, "reset")] + [(to, MASSES[engine] % i) for i in range(3)]
                label = p.step(model + [(to, text), (to, query)])
                cases.append((label, n, engine, text, values, len(set(ends)) == len(ends), start, places))
    steps, _ = run(p, build, name="reference_creation")
    for label, n, engine, text, values, made, start, places in cases:
        got = readback(steps.get(label, []), n, start)
        if got is None:
            if made:
                fail("%s: %s made nothing" % (engine, text))
            continue
        if not made:
            fail("%s: %s made an element, though its ends are not all different" % (engine, text))
            continue
        wrong = ["%s reads %s, described %s" % (a, got[i] if i < len(got) else "nothing", values[a])
                 for a, i in places.items() if a in values and (i >= len(got) or not same(got[i], values[a]))]
        if wrong:
            fail("%s: %s: %s" % (engine, text, "; ".join(wrong)))


# ------------------------------------------------------------- console ---


def bare(line):
    """A console line without Pd's "error: " or "verbose(N): " prefix."""
    return re.sub(r"^(error: |verbose\(\d\): )", "", line)


def in_order(wanted, lines):
    """Whether the wanted lines come in this order among the lines."""
    it = iter(bare(line) for line in lines)
    return all(any(line == w for line in it) for w in wanted)


def is_32_bit(build):
    """Whether the build's externals are 32-bit ELF files."""
    with open(os.path.join(build, "externals", "kova.pd_linux"), "rb") as f:
        return f.read(5)[4] == 1


def check_console(build):
    p = Patch()
    p.raw("table %s 4" % console.TABLE)
    cases = []
    absent = console.ON_64_BIT_ONLY if is_32_bit(build) else set()
    for row in console.REPORTED:
        shown, _, made = row[:3]
        unchecked = list(row[3] if len(row) > 3 else []) + list(absent)
        made = [(obj, messages, [x for x in lines if x not in absent]) for obj, messages, lines in made]
        printed = [line for _, _, lines in made for line in lines]
        for line in [x for x in shown.split("`")[1::2] if " " in x]:
            pattern = re.escape(line).replace("NAME", r"\S+")
            if line not in unchecked and not any(re.fullmatch(pattern, x) for x in printed):
                fail("console.py: no case prints the line `%s` the README shows" % line)
        for obj, messages, lines in made:
            n = p.obj(obj)
            label = p.step([("o%d" % n, m) for m in messages]) if messages else None
            cases.append((label, obj, messages, lines))
    steps, before = run(p, build, name="reference_console")
    for label, obj, messages, lines in cases:
        if not in_order(lines, steps.get(label, []) if label else before):
            fail("[%s]%s did not print, in order: %s" % (obj, " given " + messages[-1][:40] if messages else "",
                                                          " / ".join(lines)))


# ------------------------------------------------------------- answers ---


MODELS = {
    "kova": "mass a 1 1 0, mass b 1 1 1, mass a 0 1 2, link s 0 1 0.2 0.01, link t 1 2 0.2 0.01",
    "kova2d": "mass a 1 1 0 0, mass b 1 1 3 4, mass a 0 1 6 0, link s 0 1 0.2 0.01, link t 1 2 0.2 0.01, "
              "hinge h 0 1 2 0.05",
    "kova3d": "mass a 1 1 0 0 0, mass b 1 1 3 4 1, mass a 0 1 6 0 2, link s 0 1 0.2 0.01, "
              "link t 1 2 0.2 0.01",
}
# The forms every message is sent in, by the form of answers.py they are.
FORMS = [("bare", ""), ("index", "0"), ("index", "2"), ("index", "0 1"), ("index", "0 0 0"), ("Id", "a"),
         ("Id", "s"), ("Id", "q Id a"), ("Id", "q Id s"), ("Id", "q 1 Id a"), ("Id", "q 0 Id s")]
GET_FORMS = [("bare", ""), ("index", "0"), ("Id", "a"), ("Id", "s")]
GET_ATTRIBUTES = ["massesPos", "massesPosName", "massesSpeeds", "massesSpeedsName", "massesForces",
                  "massesForcesName", "linksPos", "linksPosName"]


def check_answers(build, methods):
    p = Patch()
    sent = []  # (label, engine, message, form, object)
    for engine in answers.ENGINES:
        n = p.obj("%s 100 200" % engine)
        to = "o%d" % n
        build_model = [(to, "reset"), (to, MODELS[engine]), (to, "bang")]
        for sel in methods.get(engine, []):
            tries = ([("get " + attr, form, ("%s %s" % (attr, args)).strip())
                      for attr in GET_ATTRIBUTES for form, args in GET_FORMS] if sel == "get"
                     else [(sel, form, args) for form, args in FORMS])
            for message, form, args in tries:
                label = p.step(build_model + [(to, ("%s %s" % (sel, args)).strip())])
                sent.append((label, engine, message, form, n))
    steps, _ = run(p, build, name="reference_answers")
    seen = set()
    for label, engine, message, form, n in sent:
        want = answers.expected(engine, message, form)
        listed = answers.answered(engine, message)
        for out in outputs(steps.get(label, []), n):
            got = out[1]
            if got not in want:
                fail("%s: %s (%s form) answers %s, described: %s" % (engine, message, form, got, " then ".join(want)))
            elif listed:
                seen.add((engine, message, form if form in listed else "any", got))
    for engine in answers.ENGINES:
        for message, form, answer in answers.ANSWERS[engine]:
            if (engine, message, form, answer) not in seen:
                fail("%s: %s (%s form) never answered; described: %s" % (engine, message, form, answer))


# The help's "get" row gives the rule of its answers by one example.
GET_RULE = "massesPos (all) massesPosNo (index) massesPosId (Id)"


def check_help_answers():
    """Each answer of answers.py is named in the help's row of its message
    (or in that row's section note)."""
    for engine in answers.ENGINES:
        rows = [(r, s.note or "") for f in engines.ENGINES[engine]["families"]() for s in f.sections
                for r in s.rows]
        for message, form, answer in answers.ANSWERS[engine]:
            selector = message.split()[0]
            texts = [" ".join([r.args, r.what, note]) for r, note in rows
                     if selector in r.selectors.split()]
            attribute = message.split()[-1]
            regular = selector == "get" and answer == attribute + {"bare": "", "index": "No", "Id": "Id"}.get(form, "?")
            if not any(re.search(r"\b%s\b" % answer, t) or (regular and GET_RULE in t) for t in texts):
                fail("%s-help: the row of %s does not say that it answers %s" % (engine, message, answer))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--only", choices=["classes", "interactors", "probes", "creation", "console", "answers"])
    ap.add_argument("--pd", default="pd", help="the Pd to run (default: pd on PATH)")
    args = ap.parse_args()
    PD[0] = args.pd
    methods = check_classes(args.build)
    if args.only in (None, "interactors"):
        check_interactors(args.build, methods)
    if args.only in (None, "probes"):
        check_probes(args.build, methods)
    if args.only in (None, "console"):
        check_console(args.build)
    if args.only in (None, "creation"):
        check_creation(args.build)
    if args.only in (None, "answers"):
        check_help_answers()
        check_answers(args.build, methods)
    print("%s: %d disagreement(s) between the descriptions and the classes"
          % ("PASS" if not faults else "FAIL", len(faults)))
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
