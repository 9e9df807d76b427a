// The harness itself, against Pd's own objects: if these fail, nothing else
// the suite says can be trusted.
#include <gtest/gtest.h>

#include "harness.h"

namespace {

// Drives the test harness on stock Pd objects, so that a wrong result points to the harness and
// not to an engine. The kt helpers take no canvas argument, so all tests share one; clearing it
// after each test keeps one test's objects out of the next. A test attaches its recorder before it
// sends the message whose answer it wants to read.
struct Harness : testing::Test
{
    void TearDown() override { kt::clearCanvas(); }
};

TEST_F(Harness, RecordsOutletsExactly)
{
    t_object *msg = kt::create("float 0.1");
    ASSERT_NE(msg, nullptr);
    kt::Sink &out = kt::listen(msg);
    kt::send(msg, "bang");
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].selector, "float");
    // 0.1 has no exact binary form, so plain equality holds only because the parsed text and the
    // literal round to the same value.
    EXPECT_EQ(out.messages[0].f(0), 0.1f);
}

TEST_F(Harness, ReportsObjectsThatCannotBeCreated)
{
    EXPECT_EQ(kt::create("no_such_class_anywhere"), nullptr);
}

TEST_F(Harness, CapturesConsoleLevels)
{
    // Taken before anything is printed, so that lines from earlier tests cannot shift the indices
    // used below.
    size_t mark = kt::consoleMark();
    t_object *p = kt::create("print here");
    ASSERT_NE(p, nullptr);
    kt::send(p, "hello 1");
    pd_error(nullptr, "%s", "something failed");
    verbose(0, "%s", "quietly");
    auto lines = kt::consoleSince(mark);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, kt::Level::Post);
    EXPECT_EQ(lines[0].text, "here: hello 1");
    EXPECT_EQ(lines[1].level, kt::Level::Error);
    EXPECT_EQ(lines[1].text, "something failed");
}

TEST_F(Harness, ArraysAreRealTables)
{
    ASSERT_NE(kt::makeArray("harness_a", 4), nullptr);
    // Three values go into four elements; the untouched last one must read back as 0.
    kt::writeArray("harness_a", {1, 2, 3});
    EXPECT_EQ(kt::readArray("harness_a"), (std::vector<t_float>{1, 2, 3, 0}));
}

TEST_F(Harness, RunsDspBlocks)
{
    t_object *sig = kt::create("sig~ 3");
    t_object *snap = kt::create("snapshot~");
    ASSERT_NE(sig, nullptr);
    ASSERT_NE(snap, nullptr);
    kt::connect(sig, 0, snap, 0);
    kt::Sink &out = kt::listen(snap);
    // snapshot~ answers a bang with a value kept from the last DSP block, so the blocks must run
    // first.
    kt::runDsp(2);
    kt::send(snap, "bang");
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].f(0), 3.f);
}

TEST_F(Harness, FeedsAndRecordsSignalsSampleBySample)
{
    t_object *gain = kt::create("*~ 2");
    ASSERT_NE(gain, nullptr);
    const int n = sys_getblksize();
    // Three samples more than a block, so the source ends inside the second block: with a block of
    // 64, 67 samples play and the other 125 of the 192 recorded are zeros.
    std::vector<t_sample> in(static_cast<size_t>(n) + 3);
    for (size_t i = 0; i < in.size(); i++) in[i] = 0.5f + static_cast<t_sample>(i);
    kt::feed(gain, 0, in);
    kt::SignalRecord &out = kt::record(gain);
    kt::runDsp(3);
    ASSERT_EQ(out.samples.size(), static_cast<size_t>(3 * n));
    for (size_t i = 0; i < out.samples.size(); i++)
        EXPECT_EQ(out.samples[i], i < in.size() ? 2 * in[i] : 0.f) << i;  // zeros once the source has played
}

}  // namespace
