// [spring2D] (alias [lia2D]): one link in the plane between two [body2D] objects.
// "position2D" on the left inlet sets end 1, on the right inlet end 2; on bang
// the force on end 2 is sent first, then the force on end 1, each as "force2D".

#include "link_element.h"

namespace {

struct Spring2DClass
{
    static constexpr int dim = 2;
    static constexpr const char *name = "spring2D";
    static constexpr const char *alias = "lia2D";
    static constexpr bool end2First = true;
    static constexpr bool hasMuscle = true;
    static constexpr bool keepsForceAtZero = false;
    static constexpr bool startsAtRest = true;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void spring2D_setup(void)
{
    KovaLinkElement<Spring2DClass>::setup();
}
