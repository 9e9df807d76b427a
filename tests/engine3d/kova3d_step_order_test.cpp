// The step against the two phases written out plainly (every mass, then
// every link, roots and powers in double): the engine's interleaving of the
// phases and its fast paths must leave the very same bits.
#include <cstring>
#include <random>

#include "common/engine_math.h"
#include "kova3d_fixture.h"

namespace {

// Only the root is taken in double. The squares are summed in t_float and in this fixed grouping,
// since rounding makes the sum depend on both.
t_float rootOf(t_float a, t_float b, t_float c)
{
    return static_cast<t_float>(std::sqrt(static_cast<double>((a * a + b * b) + c * c)));
}

void clampAxis(t_float &pos, t_float &speed, t_float lo, t_float hi)
{
    t_float c = pos < lo ? lo : pos;
    if (c > hi) c = hi;
    speed -= pos - c;
    pos = c;
}

// Works on copies and reads just the box from b. The mass pointers of the links must point into
// masses, or the link forces would land elsewhere. Masses use up the force gathered in the step
// before, then links fill the accumulator for the next one.
void referenceStep(const t_kova3d &b, std::vector<MassRecord3D> &masses, std::vector<LinkRecord3D> &links)
{
    for (MassRecord3D &m : masses)
    {
        // Skips the force restart below too, so a fixed mass keeps gathering link forces.
        if (m.mobile <= 0) continue;
        if (m.overdamp != 0)
        {
            t_float t = (m.speedX * m.forceX + m.speedY * m.forceY) + m.speedZ * m.forceZ;
            // A force along the motion gives a factor of 1. One against it is amplified: with
            // overdamp 0.5 and a product of -2 the factor is 1 + 0.5 × 2 = 2.
            if (t > 0) t = 0;
            t_float f = 1 + (-m.overdamp) * t;
            m.forceX *= f;
            m.forceY *= f;
            m.forceZ *= f;
        }
        // The speed is updated before the position, so this step's force already moves the mass in
        // this step.
        m.speedX += m.forceX * m.invMass;
        m.speedY += m.forceY * m.invMass;
        m.speedZ += m.forceZ * m.invMass;
        m.posX += m.speedX;
        m.posY += m.speedY;
        m.posZ += m.speedZ;
        // One axis outside sends all three through the clamp; an ordinary value inside its bounds
        // comes out unchanged.
        if (m.posX < b.minX || m.posX > b.maxX || m.posY < b.minY || m.posY > b.maxY || m.posZ < b.minZ ||
            m.posZ > b.maxZ)
        {
            clampAxis(m.posX, m.speedX, b.minX, b.maxX);
            clampAxis(m.posY, m.speedY, b.minY, b.maxY);
            clampAxis(m.posZ, m.speedZ, b.minZ, b.maxZ);
        }
        // Assigned, not added: this drops the force just used and starts the sum that the links
        // add to.
        m.forceX = -m.dEnv * m.speedX;
        m.forceY = -m.dEnv * m.speedY;
        m.forceZ = -m.dEnv * m.speedZ;
        t_float n = rootOf(m.speedX, m.speedY, m.speedZ);
        // A mass at rest has no direction, and dividing by n would give NaN.
        if (n != 0)
        {
            m.forceX = m.dEnvOffset * (m.speedX / n) + m.forceX;
            m.forceY = m.dEnvOffset * (m.speedY / n) + m.forceY;
            m.forceZ = m.dEnvOffset * (m.speedZ / n) + m.forceZ;
        }
    }
    for (LinkRecord3D &l : links)
    {
        if (l.active != 1) continue;
        MassRecord3D &m1 = *l.mass1, &m2 = *l.mass2;
        t_float dX = m1.posX - m2.posX, dY = m1.posY - m2.posY, dZ = m1.posZ - m2.posZ;
        t_float len = rootOf(dX, dY, dZ);
        // The window is half open, and the test for 0 protects the divisions by len below.
        if (l.Lmin <= len && len < l.Lmax && len != 0)
        {
            t_float F;
            if (l.kind == LINK_TAB)
            {
                t_float d = l.D * kova_tabread2(nullptr, (len - l.prevLength) / l.LDTab, l.DTab);
                F = l.K * kova_tabread2(nullptr, len / l.LKTab, l.KTab) + d;
            }
            else
                F = l.K * kova3d_pow(len - l.L, l.Pow) + l.D * (len - l.prevLength);
            // With F above 0 the ends attract: for ends at x = 0 and 2 and F = 1, Fx is (1 × -2) /
            // 2 = -1, so end 1 gains +1 and end 2 gains -1.
            t_float Fx = (F * dX) / len, Fy = (F * dY) / len, Fz = (F * dZ) / len;
            if (l.kind == LINK_TLINK)
            {
                Fx *= l.VX;
                Fy *= l.VY;
                Fz *= l.VZ;
            }
            m1.forceX -= Fx;
            m1.forceY -= Fy;
            m1.forceZ -= Fz;
            m2.forceX += Fx;
            m2.forceY += Fy;
            m2.forceZ += Fz;
            l.forceX = Fx;
            l.forceY = Fy;
            l.forceZ = Fz;
        }
        // Done outside the window as well, while the stored force above is left as it was.
        l.prevLength = len;
    }
}

// Stricter than ==, which takes -0 and +0 as equal and could never match a NaN with itself.
bool sameBits(const void *a, const void *b, size_t n) { return std::memcmp(a, b, n) == 0; }

using StepOrder = Kova3dTest;

// A tangle: links in no order of their ends, some reaching back to mass 0,
// every kind and exponent, inactive links, fixed masses, overdamping,
// damping with offset, bounds that clamp.
TEST_F(StepOrder, InterleavedStepLeavesTheBitsOfTheTwoPhases)
{
    kt::makeArray("ko_k", 16);
    kt::makeArray("ko_d", 8);
    std::vector<t_float> kc(16), dc(8);
    for (int i = 0; i < 16; i++) kc[i] = 0.01f * static_cast<t_float>(i * i);
    for (int i = 0; i < 8; i++) dc[i] = 0.002f * static_cast<t_float>(i);
    kt::writeArray("ko_k", kc);
    kt::writeArray("ko_d", dc);

    // A fixed seed makes the tangle the same on each run with a given library. The braced argument
    // lists below evaluate left to right, so the draws keep their order too.
    std::mt19937 rng(7);
    std::uniform_real_distribution<t_float> u(-1, 1);
    const int n = 60;
    // Every seventh mass, from index 3 on, is fixed, and the masses cycle through 1, 1.5 and 2.
    for (int i = 0; i < n; i++)
        send("mass", {kt::S("m"), kt::F(i % 7 == 3 ? 0 : 1), kt::F(1 + 0.5f * (i % 3)), kt::F(u(rng)), kt::F(u(rng)),
                      kt::F(u(rng))});
    for (int j = 0; j < 200; j++)
    {
        int a = static_cast<int>(rng() % n), b = static_cast<int>(rng() % n);
        if (j % 17 == 0) a = 0;
        // Cycles through a linear link, one with exponent 1.5 and a window of 0.1 to 1.5, a link
        // bound to a direction, and a tabulated one.
        switch (j % 4)
        {
        case 0: send("link", {kt::S("l"), kt::F(a), kt::F(b), kt::F(0.02f), kt::F(0.01f), kt::F(1)}); break;
        case 1:
            send("link", {kt::S("l"), kt::F(a), kt::F(b), kt::F(0.02f), kt::F(0.01f), kt::F(1.5f), kt::F(0.1f),
                          kt::F(1.5f)});
            break;
        case 2: send("tLink", {kt::S("t"), kt::F(a), kt::F(b), kt::F(0.03f), kt::F(0), kt::F(1), kt::F(-2), kt::F(0.5f)}); break;
        case 3: send("tabLink", {kt::S("t"), kt::F(a), kt::F(b), kt::S("ko_k"), kt::F(2), kt::S("ko_d"), kt::F(0.5f)}); break;
        }
    }
    for (int j = 0; j < k->nbLink; j += 9) link(j).active = 0;
    // Takes the "l" links off the rest length they were created with, so that they pull from the
    // first step.
    send("setL l 0.3");
    send("setDEnv 0.01");
    // With two numbers the first is an index: only mass 0 gets the offset, while the lone float
    // above damps all masses.
    send("setDEnvOffset 0 0.002");
    send("setOverdamp m 0.3");
    send("max 0.9 0.9 0.9");
    send("min -0.9 -2 -0.9");
    for (int i = 0; i < n; i++) send("setSpeed", {kt::F(i), kt::F(0.1f * u(rng)), kt::F(0.1f * u(rng)), kt::F(0.1f * u(rng))});

    std::vector<MassRecord3D> masses(k->masses, k->masses + k->nbMass);
    std::vector<LinkRecord3D> links(k->links, k->links + k->nbLink);
    for (LinkRecord3D &l : links)
    {
        // The copied links still point into the engine's table. The distance from its start gives
        // the index in the copy; from here on the vector must not be resized, or these pointers
        // would dangle.
        l.mass1 = &masses[l.mass1 - k->masses];
        l.mass2 = &masses[l.mass2 - k->masses];
    }
    // Any difference in rounding feeds into the later steps, so comparing once after the last is
    // enough to catch one that persists.
    for (int step = 0; step < 20; step++)
    {
        send("bang");
        referenceStep(*k, masses, links);
    }
    for (int i = 0; i < n; i++)
        EXPECT_TRUE(sameBits(&k->masses[i].speedX, &masses[i].speedX, 9 * sizeof(t_float))) << "mass " << i;
    for (int j = 0; j < k->nbLink; j++)
    {
        EXPECT_TRUE(sameBits(&k->links[j].prevLength, &links[j].prevLength, sizeof(t_float))) << "link " << j;
        EXPECT_TRUE(sameBits(&k->links[j].forceX, &links[j].forceX, 3 * sizeof(t_float))) << "link " << j;
    }
    // Two runs that both ended in the same NaN bits would compare equal, so this checks that the
    // motion stayed finite.
    EXPECT_TRUE(std::isfinite(k->masses[1].posX));
}

}  // namespace
