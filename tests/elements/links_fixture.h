// Link elements and span meters on the test canvas. Every message an object
// sends is logged with its outlet, in the order sent, so that tests see the
// order of the outlets as well as the values.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/pd.h"
#include "element_log.h"
#include "harness.h"

struct LinksTest : testing::Test
{
    std::vector<Sent> sent;
    // Runs inside the object's outlet call, after the message is logged.
    std::function<void(const Sent &)> onSend;

    void TearDown() override { kt::clearCanvas(); }

    // Creates the object and logs all its outlets.
    t_object *make(const std::string &text)
    {
        t_object *obj = kt::create(text);
        EXPECT_NE(obj, nullptr) << text;
        if (!obj) return nullptr;
        logOutlets(obj, sent, &onSend);
        return obj;
    }

    // Sends to the right inlet through a cord, as a mass wired there does.
    void sendRight(t_object *obj, const std::string &message)
    {
        t_object *relay = kt::create("t a");
        ASSERT_NE(relay, nullptr);
        kt::connect(relay, 0, obj, 1);
        kt::send(relay, message);
        kt::destroy(relay);
    }

    // Bangs the object and returns what it sent.
    std::vector<Sent> bang(t_object *obj)
    {
        size_t from = sent.size();
        pd_bang(&obj->ob_pd);
        return std::vector<Sent>(sent.begin() + static_cast<std::ptrdiff_t>(from), sent.end());
    }

    std::vector<std::string> errorsSince(size_t mark) { return kt::consoleTexts(mark, kt::Level::Error); }
};

// The floats of a message, whatever its selector.
inline std::vector<t_float> floatsOf(const kt::Message &m)
{
    std::vector<t_float> out;
    for (size_t i = 0; i < m.size(); i++) out.push_back(m.f(i));
    return out;
}
