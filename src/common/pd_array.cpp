/*
 * Looks up a named array, then its words, and fills the result only once both succeed, so a
 * failure leaves it untouched.
 */
#include "pd_array.h"

bool kova_findArray(void *owner, t_symbol *name, const char *badTemplate, KovaArray &out)
{
    t_garray *a = reinterpret_cast<t_garray *>(pd_findbyclass(name, garray_class));
    if (!a)
    {
        pd_error(owner, "%s: no such array", name->s_name);
        return false;
    }
    int size = 0;
    t_word *words = nullptr;
    if (!garray_getfloatwords(a, &size, &words))
    {
        pd_error(owner, "%s: %s", name->s_name, badTemplate);
        return false;
    }
    out.garray = a;
    out.words = words;
    // A negative size counts as empty.
    out.size = size < 0 ? 0 : size;
    return true;
}
