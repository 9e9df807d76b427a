// [link] (alias [lia]): one link on one axis between two [mass] objects.
// Floats in: end 1 on the left inlet, end 2 on the right; floats out: the
// force on end 1, sent first, then the force on end 2.

#include "link_element.h"

namespace {

struct LinkClass
{
    static constexpr int dim = 1;
    static constexpr const char *name = "link";
    static constexpr const char *alias = "lia";
    static constexpr bool end2First = false;
    static constexpr bool hasMuscle = false;
    // Coinciding ends have no direction: the force keeps the sign it has.
    static constexpr bool keepsForceAtZero = true;
    // A new link damps its first bang as if it had grown from nothing.
    static constexpr bool startsAtRest = false;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void link_setup(void) { KovaLinkElement<LinkClass>::setup(); }
