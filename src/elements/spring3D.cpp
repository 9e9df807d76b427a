// [spring3D] (alias [lia3D]): one link in space between two [body3D] objects.
// "position3D" on the left inlet sets end 1, on the right inlet end 2; on bang
// the force on end 1 is sent first, then the force on end 2, each as "force3D".

#include "link_element.h"

namespace {

struct Spring3DClass
{
    static constexpr int dim = 3;
    static constexpr const char *name = "spring3D";
    static constexpr const char *alias = "lia3D";
    static constexpr bool end2First = false;
    static constexpr bool hasMuscle = true;
    static constexpr bool keepsForceAtZero = false;
    static constexpr bool startsAtRest = true;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void spring3D_setup(void)
{
    KovaLinkElement<Spring3DClass>::setup();
}
