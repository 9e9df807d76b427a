/*
 * Sweeps kova2d with the shared random test, then with two tests whose lists are built to get past
 * argument checks. The first sends interactions with extreme numbers, the second sends array
 * outputs while elements are deleted and added. Both run once on a small and once on a larger
 * engine, rebuild the model at random moments and pass if nothing crashes. Their seeds are fixed,
 * so the KOVA_SWEEP variables do not affect them.
 */
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/pd.h"
#include "sweep.h"

// Receivers also add elements and move link ends in the middle of answers.
KOVA_SWEEP(engine2d, {"kova2d", {"0", "1", "0 3", "3 0", "4 4", "12 30", ""},
                      {"bang", "reset", "delMass", "delLink", "mass", "link", "setEnd1"}});

namespace {

// Messages that random lists almost never form: the interactions with
// well-formed argument lists of random values (an "iMatrix" needs seven
// floats and a symbol) and the array outputs with many elements of an Id.
struct Interactions2dSweep : testing::TestWithParam<int>
{
    void TearDown() override { kt::clearCanvas(); }
};

TEST_P(Interactions2dSweep, WellFormedListsOfWildValues)
{
    // The parameter shifts the seed, so the two engine sizes also get different sequences.
    std::mt19937 rng(20261226 + GetParam());
    auto below = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const t_float inf = std::numeric_limits<t_float>::infinity();
    const t_float special[] = {0, 1, 2, -1, 0.5f, 1e-8f, 1.001f, 2.7f, 1e30f, -1e30f, 3e9f, 65536, 1e6f, std::nanf(""),
                               inf, -inf, -0.f};
    // Half the values are special ones, the other half lie between -3 and 3, where ordinary
    // arithmetic is reached.
    auto value = [&]() -> t_float {
        if (below(2)) return special[below(std::size(special))];
        return std::uniform_real_distribution<t_float>(-3, 3)(rng);
    };
    // isw_missing is never created, so a lookup of it has to fail.
    const char *tables[] = {"isw_4", "isw_3", "isw_one", "isw_long", "isw_missing"};
    ASSERT_NE(kt::makeArray("isw_4", 4), nullptr);
    ASSERT_NE(kt::makeArray("isw_3", 3), nullptr);
    ASSERT_NE(kt::makeArray("isw_one", 1), nullptr);
    // Longer than any whole number below 70000 that an iMatrix list may carry, whereas the other
    // tables are far shorter.
    ASSERT_NE(kt::makeArray("isw_long", 140000), nullptr);
    t_object *obj = kt::create(GetParam() ? "kova2d 6 6" : "kova2d 0 0");
    ASSERT_NE(obj, nullptr);
    for (int n = 0; n < 4000; n++)
    {
        // About 200 of the 4000 rounds start afresh with 0 to 6 masses, whose last two arguments
        // may be NaN or infinite.
        if (below(20) == 0)
        {
            pd_typedmess(&obj->ob_pd, gensym("reset"), 0, nullptr);
            for (size_t m = below(7); m > 0; m--)
            {
                std::vector<t_atom> mass = {kt::S(below(2) ? "a" : "mass"), kt::F(1), kt::F(1), kt::F(value()),
                                            kt::F(value())};
                pd_typedmess(&obj->ob_pd, gensym("mass"), static_cast<int>(mass.size()), mass.data());
            }
        }
        // The first argument picks the elements: an index from -1 to 7, the Id "a" or any value.
        // With at most 6 masses, -1, 6 and 7 are out of range.
        std::vector<t_atom> args;
        switch (below(3))
        {
        case 0: args.push_back(kt::F(static_cast<t_float>(below(9)) - 1)); break;
        case 1: args.push_back(kt::S("a")); break;
        default: args.push_back(kt::F(value())); break;
        }
        const char *selector = "iMatrix";
        switch (below(3))
        {
        case 0:
            selector = "iCircle";
            // The count varies from 1 to 10, so lists that end early are sent too.
            for (size_t i = 1 + below(10); i > 0; i--) args.push_back(kt::F(value()));
            break;
        case 1:
            selector = "iLine";
            for (size_t i = 1 + below(9); i > 0; i--) args.push_back(kt::F(value()));
            break;
        default:
            // The last two of the seven numbers are, half the time, whole numbers from 0 to 69999,
            // which can fall inside isw_long yet far beyond isw_4.
            for (int i = 0; i < 7; i++) args.push_back(kt::F(i >= 5 && below(2) ? static_cast<t_float>(below(70000))
                                                                                 : value()));
            args.push_back(kt::S(tables[below(std::size(tables))]));
            if (below(2)) args.push_back(kt::S(tables[below(std::size(tables))]));
            break;
        }
        pd_typedmess(&obj->ob_pd, gensym(selector), static_cast<int>(args.size()), args.data());
        // On average ten interactions come before each bang, so their effects can add up.
        if (below(10) == 0) pd_bang(&obj->ob_pd);
    }
    kt::destroy(obj);
}

// Every array output (the "T" selectors, "linkEndForceNorm") in its two
// forms over arrays shorter and longer than the tables, with many elements
// of one Id, while receivers of the test answers delete and add elements.
TEST_P(Interactions2dSweep, ArrayOutputsOverShortArrays)
{
    std::mt19937 rng(20261227 + GetParam());
    auto below = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const char *arrays[] = {"osw_1", "osw_2", "osw_3", "osw_5", "osw_7", "osw_40", "osw_missing"};
    for (int size : {1, 2, 3, 5, 7, 40})
    {
        ASSERT_NE(kt::makeArray("osw_" + std::to_string(size), size), nullptr);
    }
    t_object *obj = kt::create(GetParam() ? "kova2d 30 30" : "kova2d 3 3");
    ASSERT_NE(obj, nullptr);
    // Taken from the class's own method table, so a new output whose name ends in "T" is swept
    // without being listed here.
    std::vector<t_symbol *> selectors;
    const t_class *c = pd_class(&obj->ob_pd);
    for (int i = 0; i < c->c_nmethod; i++)
    {
        std::string name = c->c_methods[i].me_name->s_name;
        if (name.back() == 'T' || name == "linkEndForceNorm") selectors.push_back(c->c_methods[i].me_name);
    }
    // Guards the name filter: if outputs are added, removed or renamed, this fails until the count
    // is brought up to date.
    ASSERT_EQ(selectors.size(), 68u);  // 66 table outputs, "testMassT", "testLinkT"
    auto send = [&](const char *selector, std::vector<t_atom> args) {
        pd_typedmess(&obj->ob_pd, gensym(selector), static_cast<int>(args.size()), args.data());
    };
    kt::Sink &sink = kt::listen(obj);
    sink.onMessage = [&](const kt::Message &) {
        // One answer in four deletes element 0 while the object is still sending, so the next
        // output works on changed tables.
        if (below(4) == 0) send(below(2) ? "delMass" : "delLink", {kt::F(0)});
        sink.clear();
    };
    for (int n = 0; n < 3000; n++)
    {
        // About one round in ten rebuilds from 0 to 31 masses. Only two Ids are used, "a" twice as
        // often as "b", so many elements share one.
        if (below(10) == 0)
        {
            send("reset", {});
            size_t masses = below(32);
            for (size_t m = 0; m < masses; m++)
                send("mass", {kt::S(below(3) ? "a" : "b"), kt::F(1), kt::F(1), kt::F(static_cast<t_float>(m)),
                              kt::F(0)});
            // Sends two links or hinges per mass, 40 for 20 masses, and none for fewer than two
            // masses. Ends are drawn independently and may coincide.
            for (size_t l = 0; masses > 1 && l < 2 * masses; l++)
                send(below(4) ? "link" : "hinge", {kt::S(below(3) ? "a" : "b"), kt::F(static_cast<t_float>(below(masses))),
                                                   kt::F(static_cast<t_float>(below(masses))),
                                                   kt::F(static_cast<t_float>(below(masses)))});
            send("bang", {});
        }
        t_symbol *selector = selectors[below(selectors.size())];
        std::vector<t_atom> args = {kt::S(arrays[below(std::size(arrays))])};
        // Without an Id the output covers all elements, with one only those that bear it.
        if (below(2)) args.push_back(kt::S(below(3) ? "a" : "b"));
        pd_typedmess(&obj->ob_pd, selector, static_cast<int>(args.size()), args.data());
        // These queries answer through the outlet, which sets off the deletions in the sink.
        send(below(2) ? "testMass" : "testLink", {kt::S("t"), kt::S("numSup"), kt::F(0)});
    }
    kt::destroy(obj);
}

// Shares the engine2d prefix with the sweep above, so one test filter selects both.
INSTANTIATE_TEST_SUITE_P(engine2d, Interactions2dSweep, testing::Values(0, 1));

}  // namespace
