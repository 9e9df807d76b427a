// The message table of an element class, read back from the class record the
// host keeps: each selector with its argument signature.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/pd.h"

using Signature = std::vector<unsigned char>;
const Signature none = {A_NULL};
const Signature oneFloat = {A_DEFFLOAT, A_NULL};
const Signature twoFloats = {A_DEFFLOAT, A_DEFFLOAT, A_NULL};
const Signature threeFloats = {A_DEFFLOAT, A_DEFFLOAT, A_DEFFLOAT, A_NULL};
const Signature freeList = {A_GIMME, A_NULL};

using Table = std::map<std::string, Signature>;

inline Table with(Table t, const Table &more)
{
    t.insert(more.begin(), more.end());
    return t;
}

inline Signature argsOf(const t_methodentry &m)
{
    Signature args;
    for (int i = 0; i <= MAXPDARG; i++)
    {
        args.push_back(m.me_arg[i]);
        if (m.me_arg[i] == A_NULL) break;
    }
    return args;
}

// Every selector the class registers; a selector registered twice fails.
inline Table registeredMessages(const t_class *c)
{
    Table found;
    for (int i = 0; i < c->c_nmethod; i++)
    {
        const t_methodentry &m = c->c_methods[i];
        EXPECT_TRUE(found.emplace(m.me_name->s_name, argsOf(m)).second) << m.me_name->s_name << " twice";
    }
    return found;
}

// A class without a method of its own carries the host's default.
inline const t_class *plainClass()
{
    static t_class *plain =
        class_new(gensym("elements_registration_plain"), nullptr, nullptr, sizeof(t_object), CLASS_DEFAULT, A_NULL);
    return plain;
}
