// A probe on the test canvas with every outlet recorded into one log, in the
// order the values were sent, so that tests see the right-to-left answer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "probes/probe.h"

struct Sent
{
    int outlet;
    t_float value;
};

struct ProbeFixture : testing::Test
{
    t_object *obj = nullptr;
    std::vector<Sent> sent;

    void TearDown() override { kt::clearCanvas(); }

    void make(const std::string &text)
    {
        obj = kt::create(text);
        ASSERT_NE(obj, nullptr) << text;
        sent.clear();
        for (int o = 0; o < obj_noutlets(obj); o++)
        {
            kt::Sink &sink = kt::listen(obj, o);
            sink.onMessage = [this, o](const kt::Message &m) {
                EXPECT_EQ(m.selector, "float");
                sent.push_back({o, m.f(0)});
            };
        }
    }

    t_probe *probe() { return reinterpret_cast<t_probe *>(obj); }
    t_float field(int i) { return probe()->params[i]; }

    // Sends the message and returns what the probe sent in answer.
    std::vector<Sent> answer(const std::string &message)
    {
        sent.clear();
        kt::send(obj, message);
        return sent;
    }
};

// The full answer of a distance probe: change on outlet 3, distance on
// outlet 2, then the flag on outlet 1.
inline void expectAnswer(const std::vector<Sent> &got, t_float change, t_float distance, t_float inside)
{
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].outlet, 2);
    EXPECT_EQ(got[0].value, change);
    EXPECT_EQ(got[1].outlet, 1);
    EXPECT_EQ(got[1].value, distance);
    EXPECT_EQ(got[2].outlet, 0);
    EXPECT_EQ(got[2].value, inside);
}

// The flag alone, on outlet 1.
inline void expectFlag(const std::vector<Sent> &got, t_float inside)
{
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].outlet, 0);
    EXPECT_EQ(got[0].value, inside);
}
