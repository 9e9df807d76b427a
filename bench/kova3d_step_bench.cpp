// The step of a real [kova3d] on a chain (N masses, N - 1 links) and on a
// cloth (an s × s mesh with its structural links, 2s(s - 1) of them, about
// N), for N from 10 to 1,000,000, beside a bare loop doing the same
// arithmetic on a copy of the same records. Variants: exponent 1, exponent
// 1.5, direction-bound links, tabulated links.
//
// Run alone with KOVA_BENCH_ARGS="--benchmark_filter=kova3d".

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench_common.h"
#include "engine3d/kova3d.h"

namespace {

enum class Shape { Chain, Cloth };
enum class Law { Pow1, Pow15, Direction, Tab };

const char *shapeName(Shape s) { return s == Shape::Chain ? "chain" : "cloth"; }

const char *lawName(Law l)
{
    switch (l)
    {
    case Law::Pow1: return "pow1";
    case Law::Pow15: return "pow1.5";
    case Law::Direction: return "tLink";
    case Law::Tab: return "tab";
    }
    return "";
}

const Law laws[] = {Law::Pow1, Law::Pow15, Law::Direction, Law::Tab};
const Shape shapes[] = {Shape::Chain, Shape::Cloth};

const t_float stiffness = 0.05f;  // well inside the step's stability limit
const t_float pluck = 0.05f;      // largest initial displacement of a mass, per axis
const char *const kCurve = "kova3d_bench_k";
const char *const dCurve = "kova3d_bench_d";
const int curvePoints = 1024;

// The bare step: the formulas of the engine written out plainly, one loop
// per table, roots and powers in double.

inline t_float bareNorm(t_float a, t_float b, t_float c)
{
    return static_cast<t_float>(std::sqrt(static_cast<double>((a * a + b * b) + c * c)));
}

inline t_float barePow(t_float b, t_float p)
{
    if (b == 0) b = -0.f;  // a zero base gives -0, -1 or -inf
    if (b > 0) return static_cast<t_float>(std::pow(static_cast<double>(b), static_cast<double>(p)));
    return static_cast<t_float>(-std::pow(-static_cast<double>(b), static_cast<double>(p)));
}

inline void bareClamp(t_float &pos, t_float &speed, t_float lo, t_float hi)
{
    t_float c = pos < lo ? lo : pos;
    if (c > hi) c = hi;
    speed -= pos - c;
    pos = c;
}

void bareStep(const t_kova3d &b, MassRecord3D *masses, int32_t nbMass, LinkRecord3D *links, int32_t nbLink)
{
    for (int32_t i = 0; i < nbMass; i++)
    {
        MassRecord3D &m = masses[i];
        if (m.mobile <= 0) continue;
        if (m.overdamp != 0)
        {
            t_float t = (m.speedX * m.forceX + m.speedY * m.forceY) + m.speedZ * m.forceZ;
            if (t > 0) t = 0;
            t_float f = 1 + (-m.overdamp) * t;
            m.forceX *= f;
            m.forceY *= f;
            m.forceZ *= f;
        }
        m.speedX += m.forceX * m.invMass;
        m.speedY += m.forceY * m.invMass;
        m.speedZ += m.forceZ * m.invMass;
        m.posX += m.speedX;
        m.posY += m.speedY;
        m.posZ += m.speedZ;
        if (m.posX < b.minX || m.posX > b.maxX || m.posY < b.minY || m.posY > b.maxY || m.posZ < b.minZ ||
            m.posZ > b.maxZ)
        {
            bareClamp(m.posX, m.speedX, b.minX, b.maxX);
            bareClamp(m.posY, m.speedY, b.minY, b.maxY);
            bareClamp(m.posZ, m.speedZ, b.minZ, b.maxZ);
        }
        m.forceX = -m.dEnv * m.speedX;
        m.forceY = -m.dEnv * m.speedY;
        m.forceZ = -m.dEnv * m.speedZ;
        t_float n = bareNorm(m.speedX, m.speedY, m.speedZ);
        if (n != 0)
        {
            m.forceX = m.dEnvOffset * (m.speedX / n) + m.forceX;
            m.forceY = m.dEnvOffset * (m.speedY / n) + m.forceY;
            m.forceZ = m.dEnvOffset * (m.speedZ / n) + m.forceZ;
        }
    }
    for (int32_t i = 0; i < nbLink; i++)
    {
        LinkRecord3D &l = links[i];
        if (l.active != 1) continue;
        MassRecord3D &m1 = *l.mass1, &m2 = *l.mass2;
        t_float dX = m1.posX - m2.posX, dY = m1.posY - m2.posY, dZ = m1.posZ - m2.posZ;
        t_float len = bareNorm(dX, dY, dZ);
        bool pulls = !(l.kind == LINK_TLINK && l.VX == 0 && l.VY == 0 && l.VZ == 0);
        if (l.Lmin <= len && len < l.Lmax && len != 0 && pulls)
        {
            t_float F;
            if (l.kind == LINK_TAB)
                F = bench::bareTabForce(l, len);
            else
                F = l.K * barePow(len - l.L, l.Pow) + l.D * (len - l.prevLength);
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
        l.prevLength = len;
    }
}

using kt::F;
using kt::S;
using kt::send;

// The side of the square cloth whose structural links, 2s(s - 1), come
// nearest to `links`: 708 for a million, the side of the plane meshes.
int clothSide(int links)
{
    auto linksOf = [](long s) { return 2 * s * (s - 1); };
    long s = 2;
    while (std::labs(linksOf(s + 1) - links) < std::labs(linksOf(s) - links)) s++;
    return static_cast<int>(s);
}

// One model in a [kova3d] and its copy for the bare loop. Every mass is
// displaced at the start, so every link works at every step; there is no
// damping, so the motion neither dies out nor drifts into denormals however
// long a run lasts.
struct Model : bench::EngineModel<t_kova3d, MassRecord3D, LinkRecord3D>
{
    Law law;

    Model(Shape s, Law l, int linkCount);
    void link(int a, int b);
    void stepPlain() override { kova3d_stepPlain(k); }
    void stepBare() override { bareStep(*k, masses.data(), k->nbMass, links.data(), k->nbLink); }
};

void Model::link(int a, int b)
{
    switch (law)
    {
    case Law::Pow1: send(obj, "link", {S("l"), F(a), F(b), F(stiffness), F(0), F(1)}); break;
    case Law::Pow15: send(obj, "link", {S("l"), F(a), F(b), F(stiffness), F(0), F(1.5f)}); break;
    case Law::Direction:
        send(obj, "tLink", {S("t"), F(a), F(b), F(stiffness), F(0), F(1), F(2), F(3), F(1), F(-1e6f)});
        break;
    case Law::Tab: send(obj, "tabLink", {S("t"), F(a), F(b), S(kCurve), F(1), S(dCurve), F(1)}); break;
    }
}

int massesOf(Shape s, int linkCount) { return s == Shape::Chain ? linkCount + 1 : clothSide(linkCount) * clothSide(linkCount); }

// Room for the masses and the links of either shape.
std::string capacity(Shape s, int linkCount)
{
    int side = clothSide(linkCount);
    std::string n = std::to_string(std::max(massesOf(s, linkCount), 2 * side * side));
    return n + " " + n;
}

Model::Model(Shape s, Law l, int linkCount)
    : EngineModel("kova3d " + capacity(s, linkCount),
                  {&MassRecord3D::posX, &MassRecord3D::posY, &MassRecord3D::posZ},
                  {&MassRecord3D::speedX, &MassRecord3D::speedY, &MassRecord3D::speedZ},
                  {&MassRecord3D::speedX, &MassRecord3D::speedY, &MassRecord3D::speedZ, &MassRecord3D::posX,
                   &MassRecord3D::posY, &MassRecord3D::posZ, &MassRecord3D::forceX, &MassRecord3D::forceY,
                   &MassRecord3D::forceZ},
                  {&LinkRecord3D::prevLength, &LinkRecord3D::forceX, &LinkRecord3D::forceY, &LinkRecord3D::forceZ}),
      law(l)
{
    if (!error.empty()) return;
    int side = clothSide(linkCount);
    int nbMass = massesOf(s, linkCount);
    // Masses start on a unit grid (a line for the chain) and every rest
    // length is its link's length there.
    for (int i = 0; i < nbMass; i++)
    {
        t_float x = s == Shape::Chain ? static_cast<t_float>(i) : static_cast<t_float>(i % side);
        t_float y = s == Shape::Chain ? 0 : static_cast<t_float>(i / side);
        send(obj, "mass", {S("m"), F(1), F(1), F(x), F(y), F(0)});
    }
    if (s == Shape::Chain)
        for (int i = 0; i + 1 < nbMass; i++) link(i, i + 1);
    else
        for (int r = 0; r < side; r++)
            for (int c = 0; c < side; c++)
            {
                int i = r * side + c;
                if (c + 1 < side) link(i, i + 1);
                if (r + 1 < side) link(i, i + side);
            }
    if (!holds(nbMass, s == Shape::Chain ? linkCount : 2 * side * (side - 1))) return;
    bench::Lcg lcg;
    for (int i = 0; i < nbMass; i++)
    {
        k->masses[i].posX += lcg.pluck(pluck);
        k->masses[i].posY += lcg.pluck(pluck);
        k->masses[i].posZ += lcg.pluck(pluck);
    }
    start();
}

std::map<std::tuple<Shape, Law, int>, std::unique_ptr<Model>> models;

Model *modelFor(benchmark::State &state, Shape s, Law l, int n)
{
    // Made on first use and kept until the process ends, like the models.
    static bench::CurveTables &curves = *new bench::CurveTables(kCurve, dCurve, stiffness, curvePoints);
    if (!curves.made)
    {
        bench::fail(state, "could not make the curve tables");
        return nullptr;
    }
    return bench::cached(state, models, {s, l, n}, [=] { return std::make_unique<Model>(s, l, n); });
}

int registerAll()
{
    for (Shape s : shapes)
        for (Law l : laws)
            for (int n : bench::stepSizes)
                bench::registerSteps(std::string("kova3d/") + shapeName(s) + "/" + lawName(l) + "/" + std::to_string(n),
                                     n, [=](benchmark::State &state) { return modelFor(state, s, l, n); });
    return 0;
}

const int registered = registerAll();

}  // namespace
