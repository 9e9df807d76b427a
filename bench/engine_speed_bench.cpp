// The message engines' step as a bang runs it beside the plain step it must
// equal (this plugin's own copy of it, run on the same object) and beside one
// read+write pass over as many bytes as the model's records, the bound of a
// step that reads and writes every record once. The models are built at rest
// and then displaced, so that every link works; a model whose largest speed
// is 0 after a run fails it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench_common.h"
#include "engine1d/kova.h"
#include "engine2d/kova2d.h"
#include "engine3d/kova3d.h"

namespace {

using kt::F;
using kt::S;
using kt::send;

enum class Law { Pow1, Pow15, Tab };
const char *lawName(Law l) { return l == Law::Pow1 ? "pow1" : l == Law::Pow15 ? "pow1.5" : "tab"; }

const t_float stiffness = 0.1f;
const char *const kCurve = "kova_speed_k";
const char *const dCurve = "kova_speed_d";

// What differs between the engines: the class, the mass message at a point of
// a side × side grid (a chain in 1D), the displaced axes and the plain step.
struct Engine1d
{
    using Engine = t_kova;
    using Mass = MassRecord1D;
    using Link = LinkRecord1D;
    static constexpr const char *name = "kova";
    static void mass(t_object *o, int, int) { send(o, "mass", {S("m")}); }
    static void stepPlain(Engine *k) { kova_stepPlain(k); }
    static void displace(Mass &m, bench::Lcg &r) { m.posX += r.pluck(0.1f); }
    static t_float speed(const Mass &m) { return std::fabs(m.speedX); }
};

struct Engine2d
{
    using Engine = t_kova2d;
    using Mass = MassRecord2D;
    using Link = LinkRecord2D;
    static constexpr const char *name = "kova2d";
    static void mass(t_object *o, int i, int j) { send(o, "mass", {S("m"), F(1), F(1), F(i), F(j)}); }
    static void stepPlain(Engine *k) { kova2d_stepPlain(k); }
    static void displace(Mass &m, bench::Lcg &r)
    {
        m.posX += r.pluck(0.1f);
        m.posY += r.pluck(0.1f);
    }
    static t_float speed(const Mass &m) { return std::max(std::fabs(m.speedX), std::fabs(m.speedY)); }
};

struct Engine3d
{
    using Engine = t_kova3d;
    using Mass = MassRecord3D;
    using Link = LinkRecord3D;
    static constexpr const char *name = "kova3d";
    static void mass(t_object *o, int i, int j) { send(o, "mass", {S("m"), F(1), F(1), F(i), F(j), F(0)}); }
    static void stepPlain(Engine *k) { kova3d_stepPlain(k); }
    static void displace(Mass &m, bench::Lcg &r)
    {
        m.posX += r.pluck(0.1f);
        m.posY += r.pluck(0.1f);
        m.posZ += r.pluck(0.1f);
    }
    static t_float speed(const Mass &m)
    {
        return std::max({std::fabs(m.speedX), std::fabs(m.speedY), std::fabs(m.speedZ)});
    }
};

// A grid of side × side masses (1D: a chain of side masses), each linked to
// its next neighbours in the order of the masses, displaced once made and set
// moving; a
// buffer of the records' bytes for the memory pass.
template <class E>
struct Model
{
    t_object *obj = nullptr;
    typename E::Engine *k = nullptr;
    std::vector<typename E::Mass> startMasses;
    std::vector<typename E::Link> startLinks;
    std::vector<uint64_t> bytes;
    std::string error;

    Model(Law law, int side, bool grid)
    {
        int nm = grid ? side * side : side;
        obj = kt::create(std::string(E::name) + " " + std::to_string(nm) + " " + std::to_string(2 * nm));
        if (!obj)
        {
            error = "could not create the engine";
            return;
        }
        k = reinterpret_cast<typename E::Engine *>(obj);
        for (int m = 0; m < nm; m++) E::mass(obj, grid ? m % side : m, grid ? m / side : 0);
        auto link = [&](int a, int b) {
            if (law == Law::Tab)
                send(obj, "tabLink", {S("t"), F(a), F(b), S(kCurve), F(1), S(dCurve), F(1)});
            else
                send(obj, "link", {S("l"), F(a), F(b), F(stiffness), F(0), F(law == Law::Pow1 ? 1 : 1.5f)});
        };
        for (int m = 0; m < nm; m++)
        {
            if (!grid || m % side + 1 < side)
                if (m + 1 < nm) link(m, m + 1);
            if (grid && m + side < nm) link(m, m + side);
        }
        bench::Lcg lcg;
        for (int m = 0; m < k->nbMass; m++) E::displace(k->masses[m], lcg);
        // Two steps, so that even a run of one step starts in motion.
        for (int step = 0; step < 2; step++) E::stepPlain(k);
        startMasses.assign(k->masses, k->masses + k->nbMass);
        startLinks.assign(k->links, k->links + k->nbLink);
        size_t n = startMasses.size() * sizeof(typename E::Mass) + startLinks.size() * sizeof(typename E::Link);
        bytes.assign(n / sizeof(uint64_t), 1);
    }
    ~Model()
    {
        if (obj) kt::destroy(obj);
    }
    void restart()
    {
        std::copy(startMasses.begin(), startMasses.end(), k->masses);
        std::copy(startLinks.begin(), startLinks.end(), k->links);
    }
    t_float largestSpeed() const
    {
        t_float s = 0;
        for (int m = 0; m < k->nbMass; m++) s = std::max(s, E::speed(k->masses[m]));
        return s;
    }
};

// One pair of curves for every engine: two arrays of one name would make
// every look-up of the name complain.
bench::CurveTables &curves()
{
    static bench::CurveTables &c = *new bench::CurveTables(kCurve, dCurve, stiffness);
    return c;
}

enum class Side { Engine, Plain, Memory };
const char *sideName(Side s) { return s == Side::Engine ? "engine" : s == Side::Plain ? "plain" : "memory"; }

// Made on first use and kept until the process ends.
template <class E>
std::map<std::tuple<Law, int>, std::unique_ptr<Model<E>>> &models()
{
    static auto &m = *new std::map<std::tuple<Law, int>, std::unique_ptr<Model<E>>>;
    return m;
}

template <class E>
void run(benchmark::State &state, Law law, int side, bool grid, Side how)
{
    if (!curves().made) return bench::fail(state, "could not make the curve tables");
    auto &m = models<E>()[{law, side}];
    if (!m) m = std::make_unique<Model<E>>(law, side, grid);
    if (!m->error.empty()) return bench::fail(state, m->error);
    m->restart();
    if (how == Side::Memory)
    {
        uint64_t *w = m->bytes.data();
        size_t n = m->bytes.size();
        for (auto _ : state)
        {
            for (size_t i = 0; i < n; i++) w[i] += 1;
            benchmark::ClobberMemory();
        }
    }
    else if (how == Side::Plain)
        for (auto _ : state) E::stepPlain(m->k);
    else
        for (auto _ : state) pd_bang(&m->obj->ob_pd);
    if (how != Side::Memory && !(m->largestSpeed() > 0)) bench::fail(state, "the model does not move");
    state.counters["per_link"] = bench::perEach(m->k->nbLink);
}

template <class E>
void registerEngine(const std::vector<std::tuple<Law, int>> &sizes, bool grid)
{
    for (auto [law, side] : sizes)
    {
        int links = grid ? 2 * side * (side - 1) : side - 1;
        for (Side how : {Side::Engine, Side::Plain, Side::Memory})
        {
            if (how == Side::Memory && law != Law::Pow1) continue;
            std::string name = std::string("speed/") + E::name + "/" + lawName(law) + "/" + std::to_string(links) +
                               "/" + sideName(how);
            bench::keepBest(benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State &s) {
                run<E>(s, law, side, grid, how);
            }))->ComputeStatistics("median", [](const std::vector<double> &v) {
                   std::vector<double> c = v;
                   std::nth_element(c.begin(), c.begin() + c.size() / 2, c.end());
                   return c[c.size() / 2];
               })->Unit(benchmark::kMicrosecond);
        }
    }
}

// 10^4 links and 10^6 links: the chain of 1D, the grids of 2D and 3D.
struct Registration
{
    Registration()
    {
        registerEngine<Engine1d>({{Law::Pow1, 10001}, {Law::Pow15, 10001}, {Law::Tab, 10001}, {Law::Pow1, 1000001}},
                                 false);
        registerEngine<Engine2d>({{Law::Pow1, 71}, {Law::Pow15, 71}, {Law::Tab, 71}, {Law::Pow1, 708}}, true);
        registerEngine<Engine3d>({{Law::Pow1, 71}, {Law::Pow15, 71}, {Law::Tab, 71}, {Law::Pow1, 708}}, true);
    }
} registration;

}  // namespace
