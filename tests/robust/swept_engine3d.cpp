/*
 * Sweeps kova3d with the shared random test, then calls its outputs with arguments that name real
 * elements and arrays. The second test sorts the class's methods by name into array outputs and
 * those that answer through the outlet, and picks from both at random. Receivers change the model
 * during the answers, and about one round in ten rebuilds it. Nothing checks the values sent:
 * surviving the run is the test.
 */
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/pd.h"
#include "sweep.h"

// Receivers also add elements and move link ends in the middle of answers.
KOVA_SWEEP(engine3d, {"kova3d", {"0", "1", "0 3", "3 0", "4 4", "12 30", ""},
                      {"bang", "reset", "delMass", "delLink", "mass", "link", "setEnd1"}});

namespace {

// Layouts that random lists almost never form: every output of kova3d with
// well-formed element selectors (all, an Id that many elements bear, an
// index) and array names (missing, shorter and longer than the tables),
// while receivers of the answers delete, add and reconnect elements.
struct Outputs3dSweep : testing::TestWithParam<int>
{
    void TearDown() override { kt::clearCanvas(); }
};

TEST_P(Outputs3dSweep, OutputsOverShortArraysAndChangingTables)
{
    std::mt19937 rng(20261226 + GetParam());
    auto below = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    // All but o3_missing are created below, with sizes from 1 to 200 points.
    const char *arrays[] = {"o3_1", "o3_2", "o3_3", "o3_5", "o3_6", "o3_11", "o3_200", "o3_missing"};
    for (int size : {1, 2, 3, 5, 6, 11, 200}) ASSERT_NE(kt::makeArray("o3_" + std::to_string(size), size), nullptr);
    // The small engine is run with parameter 0, the larger with 1.
    t_object *obj = kt::create(GetParam() ? "kova3d 40 60" : "kova3d 3 3");
    ASSERT_NE(obj, nullptr);

    // The array outputs end in "T"; the others that answer are the lists, the
    // queries, the test families and the statistics.
    const std::set<std::string> queries = {"get", "massPos", "massSpeed", "massForce", "linkPos", "linkEnd",
                                           "linkLength"};
    const std::set<std::string> setters = {"setL", "addL", "infosL"};  // end in "L", answer nothing
    std::vector<t_symbol *> tables, answering;
    const t_class *c = pd_class(&obj->ob_pd);
    for (int i = 0; i < c->c_nmethod; i++)
    {
        t_symbol *s = c->c_methods[i].me_name;
        std::string name = s->s_name;
        char last = name.back();
        // Tested first, so "testMassT" and "testLinkT" count as array outputs although they also
        // begin with "test".
        if (last == 'T')
            tables.push_back(s);
        else if ((last == 'L' && !setters.count(name)) || name.find("Mean") != std::string::npos || name.find("Std") != std::string::npos ||
                 name.rfind("test", 0) == 0 || queries.count(name))
            answering.push_back(s);
    }
    // Both counts pin the sorting by name. A method added or renamed so that it moves between the
    // groups fails here instead of silently dropping out of the sweep.
    ASSERT_EQ(tables.size(), 85u);     // 83 table outputs, "testMassT", "testLinkT"
    ASSERT_EQ(answering.size(), 105u); // 70 lists, 20 statistics, 8 test families, 7 queries

    auto send = [&](const char *selector, std::vector<t_atom> args) {
        pd_typedmess(&obj->ob_pd, gensym(selector), static_cast<int>(args.size()), args.data());
    };
    auto id = [&] { return kt::S(below(3) ? "a" : "b"); };
    // Gives -1 to 6, so both negative and too large indices occur on a small model.
    auto index = [&] { return kt::F(static_cast<t_float>(below(8)) - 1); };
    const char *attributes[] = {"massesPos", "massesPosName", "massesSpeeds", "massesSpeedsName", "massesForces",
                                "massesForcesName", "linksPos", "linksPosName"};
    const char *options[] = {"posXSup", "speedSup", "forceInf", "nbLinkEqual", "connectedTo", "lengthXSup",
                             "forceSup", "active", "Id"};
    int depth = 0;
    kt::Sink &sink = kt::listen(obj);
    sink.onMessage = [&](const kt::Message &) {
        // Answers at depth 0 and 1 may send back, one time in four, so at most two messages nest.
        // Without the limit, answers to answers could recurse without end.
        if (depth > 1 || below(4) != 0) return;
        depth++;
        switch (below(5))
        {
        case 0: send("delMass", {index()}); break;
        case 1: send("delLink", {index()}); break;
        // The new mass may take the place of one deleted while an output is still going through
        // the elements.
        case 2: send("mass", {id(), kt::F(1), kt::F(1), index(), index(), index()}); break;
        case 3: send("link", {id(), index(), index()}); break;
        default: send("setEnd2", {id(), index()}); break;
        }
        depth--;
        sink.clear();
    };
    for (int n = 0; n < 20000; n++)
    {
        // Rebuilding matters because the receivers keep deleting elements, which would leave later
        // rounds with little to output.
        if (below(10) == 0)
        {
            send("reset", {});
            size_t masses = below(40);
            for (size_t m = 0; m < masses; m++)
                send("mass", {id(), kt::F(1), kt::F(1), kt::F(static_cast<t_float>(m)), index(), index()});
            // The bound is drawn again on every pass, so the number of links varies: 10 masses get
            // at least 10 and at most 19. Fewer than two masses get none.
            for (size_t l = 0; masses > 1 && l < masses + below(masses); l++)
                send("link", {id(), kt::F(static_cast<t_float>(below(masses))),
                              kt::F(static_cast<t_float>(below(masses)))});
            send("bang", {});
        }
        std::vector<t_atom> args;
        // Half the rounds write to arrays, the other half ask for answers, and only the latter
        // need an element selector.
        if (below(2))
        {
            args.push_back(kt::S(arrays[below(std::size(arrays))]));
            if (below(2)) args.push_back(id());
            // Adds 0 to 2 option names without values, so array outputs also meet arguments that
            // do not fit.
            for (size_t o = below(3); o > 0; o--) args.push_back(kt::S(options[below(std::size(options))]));
            if (below(2)) args.push_back(index());
            pd_typedmess(&obj->ob_pd, tables[below(tables.size())], static_cast<int>(args.size()), args.data());
        }
        else
        {
            t_symbol *selector = answering[below(answering.size())];
            // gensym returns one pointer per name, so comparing pointers is enough. "get" needs
            // the attribute before the element selector.
            if (selector == gensym("get")) args.push_back(kt::S(attributes[below(std::size(attributes))]));
            // A quarter of the lists name no element, a quarter an Id and half an index.
            switch (below(4))
            {
            case 0: break;
            case 1: args.push_back(id()); break;
            default: args.push_back(index()); break;
            }
            for (size_t o = below(3); o > 0; o--)
            {
                args.push_back(kt::S(options[below(std::size(options))]));
                // One option in four goes without its value, so parsing has to cope with a list
                // that ends or continues too early.
                if (below(4)) args.push_back(below(2) ? index() : id());
            }
            pd_typedmess(&obj->ob_pd, selector, static_cast<int>(args.size()), args.data());
        }
    }
    kt::destroy(obj);
}

// Runs the test on both engine sizes, each with its own seed.
INSTANTIATE_TEST_SUITE_P(engine3d, Outputs3dSweep, testing::Values(0, 1));

}  // namespace
