// Interactors on the test canvas, with their outlet and any number of bound
// receivers recorded into one log, in the order the messages arrived.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "interactors/interactor.h"

struct Received
{
    std::string where;  // "outlet" or the name a receiver is bound to
    kt::Message message;
};

struct InteractorFixture : testing::Test
{
    std::vector<Received> log;

    void TearDown() override { kt::clearCanvas(); }

    t_object *make(const std::string &text)
    {
        t_object *obj = kt::create(text);
        EXPECT_NE(obj, nullptr) << text;
        if (obj) record(kt::listen(obj), "outlet");
        return obj;
    }

    // A receiver bound to the name, as a mass of that name is.
    kt::Sink &bind(const std::string &name)
    {
        kt::Sink &sink = kt::listenTo(name);
        record(sink, name);
        return sink;
    }

    // Bangs the interactor; returns what its outlet sent.
    kt::Message bang(t_object *obj)
    {
        log.clear();
        pd_bang(&obj->ob_pd);
        for (const Received &r : log)
            if (r.where == "outlet") return r.message;
        ADD_FAILURE() << "the outlet sent nothing";
        return {};
    }

    static std::vector<t_float> floats(const kt::Message &m)
    {
        std::vector<t_float> out;
        for (size_t i = 0; i < m.size(); i++) out.push_back(m.f(i));
        return out;
    }

  private:
    void record(kt::Sink &sink, const std::string &where)
    {
        sink.onMessage = [this, where](const kt::Message &m) { log.push_back({where, m}); };
    }
};
