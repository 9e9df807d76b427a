// A class's message table read back from the record the host keeps, for the
// registration tests: every selector once with its argument signature, and
// aliases bound to one handler.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/pd.h"

namespace kt {

enum class Sig
{
    Free,         // a free argument list
    None,         // no arguments
    Float,        // one optional float
    TwoFloats,    // two optional floats
    ThreeFloats,  // three optional floats
    FourFloats,   // four optional floats
};

struct Registration
{
    const char *selector;
    const char *handler;  // rows naming one handler are aliases
    Sig sig;
};

// A named group of rows (one test instance each), from an array k<name>.
struct Family
{
    const char *name;
    const Registration *rows;
    size_t count;
};
#define KT_FAMILY(name) kt::Family{#name, k##name, std::size(k##name)}

void PrintTo(const Family &f, std::ostream *os);
// The instance name of a family's test.
std::string familyName(const testing::TestParamInfo<Family> &info);

// Every row of every family.
std::vector<Registration> rowsOf(const Family *families, size_t count);

// How many rows, distinct selectors and distinct handlers a table holds.
struct TableCounts
{
    size_t rows, selectors, handlers;
};
TableCounts countsOf(const std::vector<Registration> &rows);

// Every entry the class holds under the selector.
std::vector<const t_methodentry *> methodsOf(const t_class *c, const char *selector);

// Each row's selector is registered exactly once, with the row's signature.
void expectRegistered(const t_class *c, const Registration *rows, size_t count);

// Rows naming one handler reach one function, rows naming different handlers
// different functions.
void expectAliases(const t_class *c, const std::vector<Registration> &rows);

// The class holds no named method outside the rows.
void expectNothingElse(const t_class *c, const std::vector<Registration> &rows);

// Whether the class has a bang method of its own, not the host's default.
bool hasOwnBang(const t_class *c);

}  // namespace kt
