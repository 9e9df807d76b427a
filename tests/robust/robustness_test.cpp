// Sends thousands of seeded random messages to every method a class
// registers, to objects of several capacities, with receivers that send
// messages back in the middle of answers. Built with AddressSanitizer and
// UBSan: any report aborts Pd and fails the run.
//
// KOVA_SWEEP_MESSAGES sets the messages per object, KOVA_SWEEP_SEED the seed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/pd.h"
#include "harness.h"
#include "sweep.h"

namespace {

// An unset or empty variable gives the fallback. Text without a leading number gives 0 from
// strtoul, so "abc" as the message count sends nothing.
unsigned envNumber(const char *name, unsigned fallback)
{
    const char *v = getenv(name);
    return v && *v ? static_cast<unsigned>(strtoul(v, nullptr, 10)) : fallback;
}

// Every random choice of the sweep, the receivers' included, draws from one engine. One draw more
// or less therefore changes all that follow, and a seed repeats a run only with the same code and
// standard library.
class Generator
{
  public:
    explicit Generator(unsigned seed) : rng(seed) {}

    // Gives 0 to n - 1, as the distribution includes both ends. n must be at least 1: for 0 the
    // upper bound wraps round to the largest size_t.
    size_t below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

    t_atom floatAtom()
    {
        // Values at the edges of float to integer conversion: 2147483647.f rounds to 2147483648,
        // one past the largest 32-bit int, and -0.7f truncates to 0.
        static const t_float special[] = {
            0, 1, 2, 3, -1, -2, 0.5f, -0.5f, 2.7f, -0.7f, 9999, 10000, 10001, 1e7f, 3e9f, -3e9f,
            2147483647.f, -2147483648.f, 1e30f, -1e30f, std::numeric_limits<t_float>::quiet_NaN(),
            std::numeric_limits<t_float>::infinity(), -std::numeric_limits<t_float>::infinity(),
            std::numeric_limits<t_float>::denorm_min(), -0.f, 1e-30f,
        };
        switch (below(3))
        {
        case 0: return kt::F(special[below(std::size(special))]);
        case 1: return kt::F(static_cast<t_float>(below(14)));
        default: return kt::F(std::uniform_real_distribution<t_float>(-20, 20)(rng));
        }
    }

    t_atom symbolAtom()
    {
        // The sweep_ names match what the test creates, except sweep_missing, which it never
        // makes. "%s%n%d" would show up a name used as a printf format.
        static const char *names[] = {
            "mass", "link", "a", "b", "sweep_arr", "sweep_one", "sweep_long", "sweep_missing", "sweep_other", "",
            "%s%n%d",
        };
        if (chance(0.3) && !selectors.empty()) return kt::S(selectors[below(selectors.size())].c_str());
        return kt::S(names[below(std::size(names))]);
    }

    t_atom atom() { return chance(0.6) ? floatAtom() : symbolAtom(); }

    std::vector<t_atom> list()
    {
        // About 3 lists in 100 hold 50 to 349 atoms, the others 0 to 8.
        size_t n = chance(0.03) ? 50 + below(300) : below(9);
        std::vector<t_atom> out;
        for (size_t i = 0; i < n; i++) out.push_back(atom());
        return out;
    }

    // Arguments for a method's signature: usually fitting, sometimes not.
    std::vector<t_atom> argsFor(const t_methodentry &m)
    {
        // One call in ten ignores the signature, so that Pd's own argument check and the methods
        // behind it also meet wrong types and counts.
        if (m.me_arg[0] == A_GIMME || chance(0.1)) return list();
        std::vector<t_atom> out;
        for (int i = 0; m.me_arg[i] != A_NULL && i < MAXPDARG; i++)
        {
            bool isFloat = m.me_arg[i] == A_FLOAT || m.me_arg[i] == A_DEFFLOAT;
            bool optional = m.me_arg[i] == A_DEFFLOAT || m.me_arg[i] == A_DEFSYM;
            // Stopping here drops this argument and all later ones, as Pd fills in optional
            // arguments from the end. A_FLOAT, A_DEFFLOAT gives one atom in 30% of cases,
            // otherwise two.
            if (optional && chance(0.3)) break;
            out.push_back(isFloat ? floatAtom() : symbolAtom());
        }
        return out;
    }

    // Names of the current object's methods, refilled by the test for each object and used by
    // symbolAtom as arguments.
    std::vector<std::string> selectors;

  private:
    std::mt19937 rng;
};

// No answer is checked: the test passes if each object can be created, has methods to call and
// survives its messages and its deletion.
TEST_P(Sweep, RandomMessagesLeaveTheHostStanding)
{
    const SweptClass &swept = GetParam();
    const unsigned messages = envNumber("KOVA_SWEEP_MESSAGES", 20000);
    const unsigned seed = envNumber("KOVA_SWEEP_SEED", 20261221);
    // Kept in the test report, so that a failing run can be repeated through KOVA_SWEEP_SEED.
    RecordProperty("seed", std::to_string(seed));

    ASSERT_NE(kt::makeArray("sweep_arr", 10), nullptr);
    ASSERT_NE(kt::makeArray("sweep_one", 1), nullptr);
    ASSERT_NE(kt::makeArray("sweep_long", 5000), nullptr);
    // A name that is bound, but to no array.
    ASSERT_NE(kt::create("r sweep_other"), nullptr);
    // NaN and 1e30 in the table let wild values in through array reads as well as through
    // arguments.
    kt::writeArray("sweep_arr", {1, -2, 3.5f, 0, std::nanf(""), 1e30f, -1, 7, 8, 9});

    // Shared by all objects of the class, so inserting a creation string changes the messages sent
    // to those after it.
    Generator gen(seed);
    for (const char *creation : swept.creations)
    {
        SCOPED_TRACE(std::string(swept.className) + " " + creation);
        t_object *obj = kt::create(std::string(swept.className) + " " + creation);
        ASSERT_NE(obj, nullptr);
        const t_class *c = pd_class(&obj->ob_pd);
        std::vector<const t_methodentry *> methods;
        gen.selectors.clear();
        // The entries are used in place, not copied, so no method may be added to the class while
        // the object is swept.
        for (int i = 0; i < c->c_nmethod; i++)
        {
            const t_methodentry &m = c->c_methods[i];
            if (m.me_arg[0] == A_CANT) continue;  // host-only entry points such as "dsp"
            methods.push_back(&m);
            gen.selectors.push_back(m.me_name->s_name);
        }
        ASSERT_FALSE(methods.empty());
        // zgetfn gives null without an error when the method is absent, so classes without a reset
        // are not sent this extra one.
        const bool hasReset = zgetfn(&obj->ob_pd, gensym("reset")) != nullptr;

        // Receivers that answer back while the object is still sending.
        int depth = 0;
        for (int o = 0; o < obj_noutlets(obj); o++)
        {
            // The callback holds references to depth, gen and obj. This is sound because the
            // object is destroyed at the end of the same loop pass, before they go.
            kt::Sink &sink = kt::listen(obj, o);
            sink.onMessage = [&](const kt::Message &) {
                // depth is shared by all outlets. Answers at depth 0, 1 and 2 may send back, so at
                // most three messages nest, which keeps the recursion bounded.
                if (depth > 2 || !gen.chance(0.05)) return;
                if (swept.reentrant.empty()) return;
                depth++;
                const char *back = swept.reentrant[gen.below(swept.reentrant.size())];
                // The temporary vector lives until the call returns, so its data stays valid
                // throughout the nested message.
                pd_typedmess(&obj->ob_pd, gensym(back), 1, std::vector<t_atom>{kt::F(0)}.data());
                depth--;
                sink.clear();  // keep memory flat over long runs
            };
        }

        for (unsigned n = 0; n < messages; n++)
        {
            if (swept.dsp && gen.chance(0.02))
                kt::runDsp(1);
            else if (gen.chance(0.08))
                pd_bang(&obj->ob_pd);
            else if (hasReset && gen.chance(0.01))
                pd_typedmess(&obj->ob_pd, gensym("reset"), 0, nullptr);
            else
            {
                const t_methodentry &m = *methods[gen.below(methods.size())];
                std::vector<t_atom> args = gen.argsFor(m);
                pd_typedmess(&obj->ob_pd, m.me_name, static_cast<int>(args.size()), args.data());
            }
        }
        kt::destroy(obj);
    }
}

}  // namespace

// GoogleTest accepts only letters, digits and underscores here, so "kova~" becomes "kova_". The
// cast matters because isalnum is undefined for negative char values.
std::string sweptClassName(const testing::TestParamInfo<SweptClass> &info)
{
    std::string name = info.param.className;
    for (char &ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

KOVA_TEST_PLUGIN(kova_robust)
