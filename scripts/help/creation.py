"""The creation messages of the message engines: their arguments in order,
which are optional, and the defaults of those.

Each message is (name, engines, [(argument, default)]); a default of None
marks an argument the message needs, a string default is a symbol. The
README's table of creation messages and the argument column of the
engines' help rows are written from this list (make_readme.py,
engines.py); check_reference.py creates each element in a fresh engine in
Pd with its arguments cut short after each optional one and reads back
that the rest took these defaults.
"""

ENGINES = ["kova", "kova2d", "kova3d"]
AXES = {"kova": "X", "kova2d": "XY", "kova3d": "XYZ"}
WINDOW = [("Pow", 1), ("Lmin", -1000000), ("Lmax", 1000000)]


def _messages():
    out = []
    for engine in ENGINES:
        out.append(("mass", [engine], [("Id", "mass"), ("mobile", 1), ("M", 1)]
                    + [(axis, 0) for axis in AXES[engine]]))
    out.append(("link", list(ENGINES), [("Id", None), ("end1", None), ("end2", None), ("K", 0), ("D", 0)]
                + WINDOW))
    for engine in ENGINES[1:]:
        out.append(("tLink", [engine], [("Id", None), ("end1", None), ("end2", None), ("K", None), ("D", None)]
                    + [("V" + axis, None) for axis in AXES[engine]]
                    + [("Pow", 1), ("Lmin", 0), ("Lmax", 1000000)]))
    out.append(("tabLink", list(ENGINES), [("Id", None), ("end1", None), ("end2", None), ("Ktable", None),
                                           ("LK", None), ("Dtable", None), ("LD", None)]))
    out.append(("hinge", ["kova2d"], [("Id", "hinge"), ("mass1", 0), ("mass2", 0), ("mass3", 0), ("K", 0),
                                      ("D", 0)]))
    return out


MESSAGES = _messages()


def arguments(engine, message):
    """The arguments of one creation message of an engine."""
    for name, engines, args in MESSAGES:
        if name == message and engine in engines:
            return args
    raise KeyError("%s has no creation message %s" % (engine, message))


def value(default):
    """A default as the tables write it: 1000000, not 1e+06."""
    return default if isinstance(default, str) else "%d" % default if default == int(default) else "%g" % default


def form(args, symbol="%s"):
    """The argument list with its defaults as the help and the README write
    it: "Id end1 end2 [K 0] [D 0]"; symbol formats a symbol default."""
    return " ".join(name if default is None else "[%s %s]" % (
        name, symbol % default if isinstance(default, str) else value(default)) for name, default in args)
