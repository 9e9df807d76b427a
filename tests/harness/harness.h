// Test sessions inside a real Pd process: objects are created from their text
// on a canvas, messages are sent as a patch would send them, outlets and the
// console are recorded, arrays are real [table] objects and DSP runs through
// the scheduler's own tick.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <m_pd.h>

namespace kt {

t_atom F(t_float f);
t_atom S(const char *s);
// Atoms parsed as a message box would parse them ("0 1.5 foo").
std::vector<t_atom> atoms(const std::string &text);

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

// Creates an object from its creation text ("kova 5 5") on the test canvas.
// Returns null when Pd could not create it.
t_object *create(const std::string &text);
t_object *create(const char *className, const std::vector<t_atom> &args);
void destroy(t_object *obj);
// Removes every object from the test canvas and frees every sink.
void clearCanvas();

// Sends "selector args..." to the object.
void send(t_object *obj, const std::string &message);
void send(t_object *obj, const char *selector, const std::vector<t_atom> &args);

// Patch cord from an outlet of one object to an inlet of another.
void connect(t_object *from, int outlet, t_object *to, int inlet);

// Records the given outlet of obj; the sink lives until clearCanvas().
Sink &listen(t_object *obj, int outlet = 0);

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

// Named arrays, made as [table name size].
t_object *makeArray(const std::string &name, int size);
std::vector<t_float> readArray(const std::string &name);
void writeArray(const std::string &name, const std::vector<t_float> &values);

// Turns DSP on and runs that many scheduler ticks (one DSP block each).
void runDsp(int blocks);

// Starts the plugin: console capture, test canvas, then the suite on the
// first clock tick; Pd quits with the suite's result.
void startPlugin(const char *name);

}  // namespace kt

// The setup Pd calls when it loads the test plugin `name`.
#define KOVA_TEST_PLUGIN(name) \
    extern "C" __attribute__((visibility("default"))) void name##_setup(void) { kt::startPlugin(#name); }
