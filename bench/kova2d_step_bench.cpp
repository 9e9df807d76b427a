// The step of a real [kova2d] on moving chains and square meshes, beside a
// bare loop doing the same arithmetic on a copy of the same records: the gap
// between the two is what the engine's own structure costs. Variants: plain
// links of exponent 1 and 1.5, direction-bound links, tabulated links, and a
// chain whose interior masses also carry hinges.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_common.h"
#include "engine2d/kova2d.h"

namespace {

enum class Kind2d { Pow1, Pow15, TLink, Tab, Hinge, Mesh };

const char *kindName(Kind2d k)
{
    switch (k)
    {
    case Kind2d::Pow1: return "pow1";
    case Kind2d::Pow15: return "pow1.5";
    case Kind2d::TLink: return "tLink";
    case Kind2d::Tab: return "tab";
    case Kind2d::Hinge: return "hinge";
    case Kind2d::Mesh: return "mesh";
    }
    return "";
}

// Chains of N masses (N - 1 links; the hinge chain adds N - 2 hinges) for
// each of the step sizes, and square meshes of side S (S² masses, 2S(S - 1)
// links, exponent 1).
const int meshSides[] = {3, 8, 23, 71, 224, 708};

const t_float stiffness = 0.1f;  // well inside the step's stability limit
const t_float torsion = 0.01f;
const t_float pluck = 0.1f;      // largest initial displacement on each axis
const char *const kCurve = "kova2d_bench_k";
const char *const dCurve = "kova2d_bench_d";

// The bare step: the engine's formulas written out in one loop per table.

inline t_float bareNorm(t_float dx, t_float dy)
{
    return static_cast<t_float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

inline t_float barePow(t_float b, t_float p)
{
    if (b > 0) return static_cast<t_float>(std::pow(static_cast<double>(b), static_cast<double>(p)));
    return static_cast<t_float>(-std::pow(-static_cast<double>(b), static_cast<double>(p)));
}

inline t_float bareWrap(t_float v)
{
    t_float a = std::fmod(static_cast<t_float>(static_cast<double>(v) - 3.1415926), 6.283185f);
    return a > 0 ? static_cast<t_float>(static_cast<double>(a) - 3.1415926)
                 : static_cast<t_float>(static_cast<double>(a) + 3.1415926);
}

inline t_float bareAngle(const MassRecord2D &m1, const MassRecord2D &m2, const MassRecord2D &m3)
{
    t_float t1 = static_cast<t_float>(
        std::atan2(static_cast<double>(m1.posX - m2.posX), static_cast<double>(m1.posY - m2.posY)));
    t_float t3 = static_cast<t_float>(
        std::atan2(static_cast<double>(m3.posX - m2.posX), static_cast<double>(m3.posY - m2.posY)));
    return t3 - t1;
}

// The force of a link of length `len` along its length.
inline t_float bareForce(const LinkRecord2D &l, t_float len)
{
    if (l.kind == LINK_TAB) return bench::bareTabForce(l, len);
    t_float a = l.D * (len - l.prevLength);
    t_float d = len - l.L;
    return l.K * (l.Pow == 1 ? d : barePow(d, l.Pow)) + a;
}

void bareStep(MassRecord2D *masses, int32_t nbMass, LinkRecord2D *links, int32_t nbLink, t_float minX,
              t_float maxX, t_float minY, t_float maxY)
{
    for (int32_t i = 0; i < nbMass; i++)
    {
        MassRecord2D &m = masses[i];
        if (m.mobile <= 0) continue;
        if (m.overdamp != 0)
        {
            t_float t = m.speedX * m.forceX + m.speedY * m.forceY;
            if (t > 0) t = 0;
            t_float s = 1 + (-m.overdamp) * t;
            m.forceX = s * m.forceX;
            m.forceY = s * m.forceY;
        }
        m.speedX = m.forceX * m.invMass + m.speedX;
        m.speedY = m.forceY * m.invMass + m.speedY;
        m.posX = m.speedX + m.posX;
        m.posY = m.speedY + m.posY;
        if (minX > m.posX || m.posX > maxX || minY > m.posY || m.posY > maxY)
        {
            t_float cX = minX > m.posX ? minX : m.posX;
            if (cX > maxX) cX = maxX;
            t_float cY = minY > m.posY ? minY : m.posY;
            if (cY > maxY) cY = maxY;
            m.speedX = m.speedX - (m.posX - cX);
            m.speedY = m.speedY - (m.posY - cY);
            m.posX = cX;
            m.posY = cY;
        }
        m.forceX = -m.dEnv * m.speedX;
        m.forceY = -m.dEnv * m.speedY;
        t_float sum = m.speedX * m.speedX + m.speedY * m.speedY;
        if (sum != 0)
        {
            if (m.dEnvOffset == 0 && sum <= FLT_MAX)
            {
                m.forceX = m.dEnvOffset * m.speedX + m.forceX;
                m.forceY = m.dEnvOffset * m.speedY + m.forceY;
            }
            else
            {
                t_float n = static_cast<t_float>(std::sqrt(static_cast<double>(sum)));
                m.forceX = m.dEnvOffset * (m.speedX / n) + m.forceX;
                m.forceY = m.dEnvOffset * (m.speedY / n) + m.forceY;
            }
        }
    }
    for (int32_t i = 0; i < nbLink; i++)
    {
        LinkRecord2D &l = links[i];
        l.forceX = 0;
        l.forceY = 0;
        if (!(l.active > 0)) continue;
        if (l.kind == LINK_HINGE)
        {
            MassRecord2D &m1 = *l.mass1, &m2 = *l.mass2, &m3 = *l.mass3;
            t_float a = bareWrap(bareAngle(m1, m2, m3));
            if (l.Lmin <= a && a < l.Lmax && a != 0)
            {
                t_float r1 = bareNorm(m1.posX - m2.posX, m1.posY - m2.posY);
                t_float r3 = bareNorm(m3.posX - m2.posX, m3.posY - m2.posY);
                if (r1 != 0 && std::isfinite(r1) && r3 != 0 && std::isfinite(r3))
                {
                    t_float damping = l.D * bareWrap(a - l.prevLength);
                    t_float T = l.K * barePow(bareWrap(a - l.L), l.Pow) + damping;
                    t_float q = T / r1;
                    t_float F1x = (q * (m1.posY - m2.posY)) / r1, F1y = (q * (m2.posX - m1.posX)) / r1;
                    m1.forceX += F1x;
                    m1.forceY += F1y;
                    m2.forceX -= F1x;
                    m2.forceY -= F1y;
                    l.forceX = F1x;
                    l.forceY = F1y;
                    q = T / r3;
                    t_float F3x = (q * (m3.posY - m2.posY)) / r3, F3y = (q * (m2.posX - m3.posX)) / r3;
                    m3.forceX -= F3x;
                    m3.forceY -= F3y;
                    m2.forceX += F3x;
                    m2.forceY += F3y;
                }
            }
            l.prevLength = a;
            continue;
        }
        t_float dx = l.mass1->posX - l.mass2->posX, dy = l.mass1->posY - l.mass2->posY;
        t_float len = bareNorm(dx, dy);
        bool pulls = !(l.kind == LINK_TLINK && l.VX == 0 && l.VY == 0);
        if (pulls && l.Lmin <= len && len < l.Lmax && len != 0)
        {
            t_float F = bareForce(l, len);
            t_float Fx = (F * dx) / len, Fy = (F * dy) / len;
            if (l.kind == LINK_TLINK)
            {
                Fx = Fx * l.VX;
                Fy = Fy * l.VY;
            }
            l.mass1->forceX -= Fx;
            l.mass1->forceY -= Fy;
            l.mass2->forceX += Fx;
            l.mass2->forceY += Fy;
            l.forceX = Fx;
            l.forceY = Fy;
        }
        l.prevLength = len;
    }
}

using kt::F;
using kt::S;
using kt::send;

// One model in a [kova2d] and its copy for the bare loop; no damping, so the
// motion neither dies out nor drifts into denormals.
struct Model2d : bench::EngineModel<t_kova2d, MassRecord2D, LinkRecord2D>
{
    Model2d(Kind2d kind, int size);  // size: masses of a chain, side of a mesh
    void stepPlain() override { kova2d_stepPlain(k); }
    void stepBare() override
    {
        bareStep(masses.data(), k->nbMass, links.data(), k->nbLink, k->minX, k->maxX, k->minY, k->maxY);
    }
    void rebase(LinkRecord2D &l) override
    {
        EngineModel::rebase(l);
        if (l.kind == LINK_HINGE) l.mass3 = copyOf(l.mass3);
    }
};

int massesOf(Kind2d kind, int size) { return kind == Kind2d::Mesh ? size * size : size; }

int linksOf(Kind2d kind, int size)
{
    return kind == Kind2d::Mesh ? 2 * size * (size - 1) : kind == Kind2d::Hinge ? 2 * size - 3 : size - 1;
}

Model2d::Model2d(Kind2d kind, int size)
    : EngineModel("kova2d " + std::to_string(massesOf(kind, size)) + " " + std::to_string(linksOf(kind, size)),
                  {&MassRecord2D::posX, &MassRecord2D::posY}, {&MassRecord2D::speedX, &MassRecord2D::speedY},
                  {&MassRecord2D::posX, &MassRecord2D::posY, &MassRecord2D::speedX, &MassRecord2D::speedY,
                   &MassRecord2D::forceX, &MassRecord2D::forceY},
                  {&LinkRecord2D::forceX, &LinkRecord2D::forceY, &LinkRecord2D::prevLength})
{
    if (!error.empty()) return;
    auto link = [this, kind](int a, int b) {
        if (kind == Kind2d::TLink)
            send(obj, "tLink", {S("t"), F(a), F(b), F(stiffness), F(0), F(0.6f), F(0.8f), F(1), F(-1000000)});
        else if (kind == Kind2d::Tab)
            send(obj, "tabLink", {S("t"), F(a), F(b), S(kCurve), F(1), S(dCurve), F(1)});
        else
            send(obj, "link", {S("l"), F(a), F(b), F(stiffness), F(0), F(kind == Kind2d::Pow15 ? 1.5f : 1)});
    };
    if (kind == Kind2d::Mesh)
    {
        for (int i = 0; i < size * size; i++) send(obj, "mass", {S("m"), F(1), F(1), F(i % size), F(i / size)});
        for (int i = 0; i < size * size; i++)
        {
            if (i % size + 1 < size) link(i, i + 1);
            if (i + size < size * size) link(i, i + size);
        }
    }
    else
    {
        // a zigzag, so that the hinges sit away from the wrap at ±π
        for (int i = 0; i < size; i++) send(obj, "mass", {S("m"), F(1), F(1), F(i), F(i % 2 ? 0.5f : 0)});
        for (int i = 0; i + 1 < size; i++) link(i, i + 1);
        if (kind == Kind2d::Hinge)
            for (int i = 1; i + 1 < size; i++) send(obj, "hinge", {S("h"), F(i - 1), F(i), F(i + 1), F(torsion)});
    }
    if (!holds(massesOf(kind, size), linksOf(kind, size))) return;
    bench::Lcg lcg;
    for (int i = 0; i < k->nbMass; i++)
    {
        k->masses[i].posX += lcg.pluck(pluck);
        k->masses[i].posY += lcg.pluck(pluck);
    }
    start();
}

std::map<std::pair<Kind2d, int>, std::unique_ptr<Model2d>> models;

Model2d *modelFor(benchmark::State &state, Kind2d kind, int size)
{
    // Made on first use and kept until the process ends, like the models.
    static bench::CurveTables &curves = *new bench::CurveTables(kCurve, dCurve, stiffness);
    if (!curves.made)
    {
        bench::fail(state, "could not make the curve tables");
        return nullptr;
    }
    return bench::cached(state, models, {kind, size}, [=] { return std::make_unique<Model2d>(kind, size); });
}

// Registered when the plugin loads; the models are built on first use,
// inside the running host.
const bool registered = [] {
    for (Kind2d kind : {Kind2d::Pow1, Kind2d::Pow15, Kind2d::TLink, Kind2d::Tab, Kind2d::Hinge, Kind2d::Mesh})
        for (int i = 0; i < 6; i++)
        {
            int size = kind == Kind2d::Mesh ? meshSides[i] : bench::stepSizes[i];
            // a mesh is timed in the unit of the chain its row stands beside
            bench::registerSteps(std::string("kova2d/") + kindName(kind) + "/" + std::to_string(size),
                                 bench::stepSizes[i],
                                 [kind, size](benchmark::State &state) { return modelFor(state, kind, size); });
        }
    return true;
}();

}  // namespace
