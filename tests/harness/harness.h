// Test sessions inside a real Pd process (see host.h): outlets and the console
// are recorded, arrays are real [table] objects, and the GoogleTest suite runs
// on the first clock tick and quits Pd with its result.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "host.h"

namespace kt {

// One message seen on an outlet.
struct Message
{
    std::string selector;
    std::vector<t_atom> atoms;

    size_t size() const { return atoms.size(); }
    bool isFloat(size_t i) const;
    t_float f(size_t i) const;        // fails the test unless atom i is a float
    std::string s(size_t i) const;    // fails the test unless atom i is a symbol
    std::string text() const;         // "selector a b c", for failure messages
};

// Records everything one outlet sends. onMessage, when set, runs after each
// message is recorded, while the sender is still inside its outlet call.
struct Sink
{
    std::vector<Message> messages;
    std::function<void(const Message &)> onMessage;
    void clear() { messages.clear(); }
};

// Sends "selector args..." to the object; a text without a selector fails
// the test.
void send(t_object *obj, const std::string &message);

// Records the given outlet of obj; the sink lives until clearCanvas().
Sink &listen(t_object *obj, int outlet = 0);

// Records every message sent to the name, as an object bound to it receives
// it; the binding lasts until clearCanvas().
Sink &listenTo(const std::string &name);

// Removes every object from the test canvas and frees every sink.
void clearCanvas();

// Console lines, as Pd printed them.
enum class Level { Error, Post, Verbose };
struct Line
{
    Level level;
    std::string text;  // without Pd's "error: " or "verbose(N): " prefix
};
size_t consoleMark();
std::vector<Line> consoleSince(size_t mark);
// Only the texts of the lines since mark at the given level.
std::vector<std::string> consoleTexts(size_t mark, Level level);

// Named arrays, made as [table name size]; reading or writing a missing one
// fails the test.
t_object *makeArray(const std::string &name, int size);
std::vector<t_float> readArray(const std::string &name);
void writeArray(const std::string &name, const std::vector<t_float> &values);

// Signals, as objects on the test canvas wired to the object under test, so
// that the host's DSP sorts them around it; runDsp runs the blocks. A source
// plays its samples into an inlet, one block per tick, then zeros; a record
// keeps every sample an outlet sends. Both live until clearCanvas().
struct SignalSource
{
    std::vector<t_sample> samples;
    size_t played = 0;
};
struct SignalRecord
{
    std::vector<t_sample> samples;
    void clear() { samples.clear(); }
};
SignalSource &feed(t_object *obj, int inlet, const std::vector<t_sample> &samples);
SignalRecord &record(t_object *obj, int outlet = 0);

// Starts the test plugin: console capture, then the suite, with the words of
// KOVA_TEST_ARGS as its flags (GTEST_FILTER works too).
void startTests(const char *name);

}  // namespace kt

// The setup Pd calls when it loads the test plugin `name`.
#define KOVA_TEST_PLUGIN(name) \
    extern "C" __attribute__((visibility("default"))) void name##_setup(void) { kt::startTests(#name); }
