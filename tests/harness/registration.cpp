/*
 * Compares a table of expected rows with the methods a Pd class holds. methodsOf finds the entries
 * for a selector, and the signature and alias checks build on it, while expectNothingElse walks
 * the class in the other direction to find methods that no row names. Failures are reported
 * without stopping, so one run can show several wrong rows.
 */
#include "registration.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>

namespace kt {

namespace {

// Lists end with A_NULL so that they compare directly with what argsOf reads.
std::vector<unsigned char> expectedArgs(Sig sig)
{
    switch (sig)
    {
    case Sig::Free: return {A_GIMME, A_NULL};
    case Sig::None: return {A_NULL};
    case Sig::Float: return {A_DEFFLOAT, A_NULL};
    case Sig::TwoFloats: return {A_DEFFLOAT, A_DEFFLOAT, A_NULL};
    case Sig::ThreeFloats: return {A_DEFFLOAT, A_DEFFLOAT, A_DEFFLOAT, A_NULL};
    case Sig::FourFloats: return {A_DEFFLOAT, A_DEFFLOAT, A_DEFFLOAT, A_DEFFLOAT, A_NULL};
    }
    // Reached only by a value outside the enum. The empty list matches no method, since argsOf
    // returns at least one element.
    return {};
}

std::vector<unsigned char> argsOf(const t_methodentry &m)
{
    std::vector<unsigned char> args;
    // Reads up to and including the first A_NULL, because slots after it are not part of the
    // signature. One optional float gives two elements.
    for (int i = 0; i <= MAXPDARG; i++)
    {
        args.push_back(m.me_arg[i]);
        if (m.me_arg[i] == A_NULL) break;
    }
    return args;
}

}  // namespace

// GoogleTest finds this overload through the namespace of Family and prints the name in place of
// raw bytes.
void PrintTo(const Family &f, std::ostream *os) { *os << f.name; }

// GoogleTest accepts only unique names made of letters, digits and underscores here.
std::string familyName(const testing::TestParamInfo<Family> &info) { return info.param.name; }

std::vector<Registration> rowsOf(const Family *families, size_t count)
{
    std::vector<Registration> rows;
    for (size_t i = 0; i < count; i++) rows.insert(rows.end(), families[i].rows, families[i].rows + families[i].count);
    return rows;
}

TableCounts countsOf(const std::vector<Registration> &rows)
{
    // Strings, not pointers, so equal text counts once wherever it is stored. Rows a and b with
    // handler h, and c with handler k, give 3 rows, 3 selectors and 2 handlers.
    std::set<std::string> selectors, handlers;
    for (const Registration &r : rows)
    {
        selectors.insert(r.selector);
        handlers.insert(r.handler);
    }
    return {rows.size(), selectors.size(), handlers.size()};
}

std::vector<const t_methodentry *> methodsOf(const t_class *c, const char *selector)
{
    t_symbol *s = gensym(selector);
    std::vector<const t_methodentry *> found;
    // gensym returns one symbol per name, so comparing pointers is enough. The results point into
    // the class's own table, and adding methods to the class may move it.
    for (int i = 0; i < c->c_nmethod; i++)
        if (c->c_methods[i].me_name == s) found.push_back(&c->c_methods[i]);
    return found;
}

void expectRegistered(const t_class *c, const Registration *rows, size_t count)
{
    for (size_t i = 0; i < count; i++)
    {
        const Registration &r = rows[i];
        std::vector<const t_methodentry *> found = methodsOf(c, r.selector);
        EXPECT_EQ(found.size(), 1u) << '"' << r.selector << "\" registrations";
        // With no entry or several there is no single signature to compare, and the count above
        // has already failed.
        if (found.size() == 1)
        {
            EXPECT_EQ(argsOf(*found[0]), expectedArgs(r.sig)) << '"' << r.selector << "\" signature";
        }
    }
}

void expectAliases(const t_class *c, const std::vector<Registration> &rows)
{
    std::map<std::string, t_gotfn> byHandler;
    std::map<t_gotfn, std::string> handlerOf;
    for (const Registration &r : rows)
    {
        std::vector<const t_methodentry *> found = methodsOf(c, r.selector);
        if (found.size() != 1) continue;  // reported by expectRegistered
        t_gotfn fn = found[0]->me_fun;
        // emplace keeps the first function seen for a handler, so later rows are compared with it.
        // The second map does the reverse: if a and b name h and c names k, but all three reach
        // one function, only c fails, as sharing with h.
        auto known = byHandler.emplace(r.handler, fn);
        EXPECT_EQ(known.first->second, fn) << '"' << r.selector << "\" is no alias of " << r.handler;
        auto owner = handlerOf.emplace(fn, r.handler);
        EXPECT_EQ(owner.first->second, r.handler) << '"' << r.selector << "\" shares " << owner.first->second;
    }
}

void expectNothingElse(const t_class *c, const std::vector<Registration> &rows)
{
    std::set<std::string> known;
    for (const Registration &r : rows) known.insert(r.selector);
    for (int i = 0; i < c->c_nmethod; i++)
        EXPECT_TRUE(known.count(c->c_methods[i].me_name->s_name)) << c->c_methods[i].me_name->s_name;
}

bool hasOwnBang(const t_class *c)
{
    // A class without methods carries the host's default bang, which gives the pointer to compare
    // with. Being static, it is registered once however often this is called.
    static t_class *plain = class_new(gensym("kt_registration_plain"), nullptr, nullptr, sizeof(t_object),
                                      CLASS_DEFAULT, A_NULL);
    return c->c_bangmethod != plain->c_bangmethod;
}

}  // namespace kt
