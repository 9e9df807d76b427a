// Every message an element object sends, with its outlet, in the order sent
// across all its outlets, so that tests see the order of the outlets as well
// as the values.
#pragma once

#include <functional>
#include <vector>

#include "harness.h"

struct Sent
{
    t_object *from;
    int outlet;  // counted from 0, left to right
    kt::Message message;
};

// Logs all outlets of obj into log; after, when set, runs inside the outlet
// call once the message is logged.
inline void logOutlets(t_object *obj, std::vector<Sent> &log, const std::function<void(const Sent &)> *after = nullptr)
{
    for (int o = 0; o < obj_noutlets(obj); o++)
        kt::listen(obj, o).onMessage = [&log, after, obj, o](const kt::Message &m) {
            log.push_back({obj, o, m});
            if (after && *after) (*after)(log.back());
        };
}
