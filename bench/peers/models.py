"""The models of the peer benchmark, written twice: as a Faust program on
mi.lib's mass, ground and springDamper elements, and as the messages that
build the same network in a [kova~].

Every model has stiffness 0.1, damping 0.001, masses of 1 and a fixed
border; a force impulse of 1 on one mass, one output position.
- string N: N masses between two fixed ends, each linked to the next;
  pushed at mass 1, heard at mass (N + 1) / 2.
- mesh S: S x S masses in rows, the border fixed, each mass linked to its
  right and its lower neighbour, leaving out links whose two ends are both
  on the border; pushed at (1, 2), heard at (S / 2, S / 2 + 1). Its links
  go to kova~ in row order or shuffled.
"""

import random

STIFFNESS = 0.1
DAMPING = 0.001


class Model:
    """Masses (True for a fixed one) in order, links as (mass1, mass2)."""

    def __init__(self, name, fixed, links, pushed, heard):
        self.name = name
        self.fixed = fixed
        self.links = links
        self.pushed = pushed
        self.heard = heard

    def elements(self):
        """The moving masses and the links: what each step works on."""
        return sum(1 for f in self.fixed if not f) + len(self.links)

    def shuffled(self, seed=20):
        links = list(self.links)
        random.Random(seed).shuffle(links)
        return Model(self.name + "-shuffled", self.fixed, links, self.pushed, self.heard)


def string(n):
    fixed = [True] + [False] * n + [True]
    links = [(i, i + 1) for i in range(n + 1)]
    return Model("string%d" % n, fixed, links, 1, (n + 1) // 2)


def mesh(s):
    def border(r, c):
        return r in (0, s - 1) or c in (0, s - 1)

    fixed = [border(r, c) for r in range(s) for c in range(s)]
    links = []
    for r in range(s):
        for c in range(s):
            for r2, c2 in ((r, c + 1), (r + 1, c)):
                if r2 < s and c2 < s and not (border(r, c) and border(r2, c2)):
                    links.append((r * s + c, r2 * s + c2))
    return Model("mesh%d" % s, fixed, links, s + 2, (s // 2) * s + s // 2 + 1)


def faust(model):
    """The model as one recursive mi.lib block: masses, routing to the links,
    the links, routing of the summed forces back to the masses."""
    n = len(model.fixed)
    masses = ", ".join("mi.ground(0.)" if f else "mi.mass(1., 0., 0., 0.)" for f in model.fixed)
    links = ", ".join("mi.springDamper(%g, %g, 0., 0.)" % (STIFFNESS, DAMPING) for _ in model.links)
    m = ["m%d" % i for i in range(n)]
    toLinks = ", ".join("m%d, m%d" % l for l in model.links) + ", m%d" % model.heard
    forces = [[] for _ in range(n)]
    for j, (a, b) in enumerate(model.links):
        forces[a].append("l%d_f1" % j)
        forces[b].append("l%d_f2" % j)
    forces[model.pushed].append("f_in1")
    linkArgs = ", ".join("l%d_f1, l%d_f2" % (j, j) for j in range(len(model.links)))
    sums = ", ".join(" + ".join(f) if f else "0" for f in forces)
    return """import("stdfaust.lib");
in1 = 1 - 1';
model = (
    {masses},
    par(i, nbFrcIn, _) : RoutingMassToLink, par(i, nbFrcIn, _)
    : {links}, par(i, nbOut + nbFrcIn, _)
    : RoutingLinkToMass
) ~ par(i, nbMass, _) : par(i, nbMass, !), par(i, nbOut, _)
with {{
    RoutingMassToLink({m}) = {toLinks};
    RoutingLinkToMass({linkArgs}, p_out1, f_in1) = {sums}, p_out1;
    nbMass = {n}; nbFrcIn = 1; nbOut = 1;
}};
process = in1 : model;
""".format(masses=masses, links=links, m=", ".join(m), toLinks=toLinks, linkArgs=linkArgs, sums=sums, n=n)


def kova_messages(model):
    """The messages that build the model in a [kova~] and push it."""
    out = ["mass %d 0" % (0 if f else 1) for f in model.fixed]
    out += ["link %d %d %g %g" % (a, b, STIFFNESS, DAMPING) for a, b in model.links]
    out += ["outPos 0 %d 1" % model.heard, "forceX %d 1" % model.pushed]
    return out


def all_models():
    return [string(10), string(100), string(300), mesh(10), mesh(15), mesh(20)]
