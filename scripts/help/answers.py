"""The answers of the message engines that do not carry the name of the
message that asked for them, per engine.

Each entry is (message, form, answer): the engine answers `message` under
`answer` when it comes in that form: "any" (every form), "bare" (no
argument), "index" (an index first) or "Id" (an Id first); a message with
several entries of one form sends each of those answers, in that order.
Every other answer of kova, kova2d and kova3d carries its message's name. "get" is
listed by attribute ("get massesPos", ...): it never answers as "get".

The README's table of these answers and the engines' help patches are
written from this list (make_readme.py, engines.py); check_reference.py
sends every message each engine registers, in each form, to a fresh model
in Pd and checks that the answers are exactly these.
"""

ENGINES = ["kova", "kova2d", "kova3d"]


def _get(linked_as=None):
    """The answers of "get": each attribute under its own name, its name
    and No by index, its name and Id by Id; linked_as: the answer of both
    link attributes in every form, where they have one."""
    rows = []
    for attr in ("massesPos", "massesPosName", "massesSpeeds", "massesSpeedsName", "massesForces",
                 "massesForcesName", "linksPos", "linksPosName"):
        if linked_as and attr.startswith("links"):
            rows.append(("get " + attr, "any", linked_as))
        else:
            rows += [("get " + attr, "bare", attr), ("get " + attr, "index", attr + "No"),
                     ("get " + attr, "Id", attr + "Id")]
    return rows


def _renamed(pairs, form="any"):
    return [(message, form, answer) for message, answer in pairs]


ANSWERS = {
    "kova": _renamed([
        ("massPosL", "massPosXL"), ("massSpeedL", "massSpeedXL"), ("massForceL", "massForceXL"),
        ("linkPosL", "linkPosXL"), ("linkLengthL", "linkLengthXL"), ("linkPosSpeedL", "linkPosSpeedXL"),
        ("linkLengthSpeedL", "linkLengthSpeedXL"),
        ("massesPosXL", "massesPosL"), ("massesSpeedsXL", "massesSpeedsL"), ("massesForcesXL", "massesForcesL"),
        ("linksPosL", "linksPosXL"), ("linksLengthL", "linksLengthXL"), ("linksPosSpeedL", "linksPosSpeedXL"),
        ("linksLengthSpeedL", "linksLengthSpeedXL"),
        ("massDistance", "distance"),
    ]) + _get(),
    "kova2d": _renamed([("linkInfo", "linkInfo"), ("linkInfo", "linkNumber")], "bare") + _renamed([
        ("massSpeedMean", "massSpeedsMean"), ("massSpeedStd", "massSpeedsStd"),
        ("massForceMean", "massForcesMean"), ("massForceStd", "massForcesStd"),
        ("massDistance", "kova2d_distance"),
    ]) + _get("linksPosNo"),
    "kova3d": _renamed([
        ("massForceMean", "massForcesMean"), ("massForceStd", "massForcesStd"),
        ("massesForecesMean", "massesForcesMean"), ("massesSpeedsMean", "massesFpeedsMean"),
        ("massDistance", "distance"),
    ]) + _get("linksPosNo"),
}

FORM_WORDS = {"any": "", "bare": "with no argument", "index": "with an index", "Id": "with an Id"}


def answered(engine, message):
    """{form: [answers, in order]} of one message of an engine."""
    found = {}
    for m, form, answer in ANSWERS[engine]:
        if m == message:
            found.setdefault(form, []).append(answer)
    return found


def expected(engine, message, form):
    """The answers a message sent in that form may give."""
    found = answered(engine, message)
    return found.get(form, found.get("any", [message]))


def describe(engine, message):
    """How the answers of a message are named, in words ("answers X",
    "with no argument answers X then Y", ...); None when they carry its
    name."""
    found = answered(engine, message)
    if not found:
        return None
    return ", ".join(("%s answers %s" % (FORM_WORDS[form], " then ".join(names))).strip()
                     for form, names in found.items())
