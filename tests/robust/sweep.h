// The robustness sweep: one parameterised test (robustness_test.cpp) and one
// list of swept classes per subsystem (swept_<subsystem>.cpp), each list its
// own instantiation so that every subsystem's sweep runs as its own test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"

struct SweptClass
{
    const char *className;
    std::vector<const char *> creations;  // creation arguments of each object swept
    // Messages that receivers send back to the object in the middle of its
    // answers, each with the argument 0.
    std::vector<const char *> reentrant = {"bang", "reset", "delMass", "delLink"};
    bool dsp = false;  // interleave DSP blocks with the messages
};

struct Sweep : testing::TestWithParam<SweptClass>
{
    void TearDown() override { kt::clearCanvas(); }
};

std::string sweptClassName(const testing::TestParamInfo<SweptClass> &info);

// KOVA_SWEEP(subsystem, {class, {creations...}}, ...): a subsystem's sweep,
// run by the ctest "robust_<subsystem>".
#define KOVA_SWEEP(subsystem, ...) \
    INSTANTIATE_TEST_SUITE_P(subsystem, Sweep, testing::ValuesIn(std::vector<SweptClass>{__VA_ARGS__}), sweptClassName)
