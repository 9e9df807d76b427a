// Benchmarks inside a real Pd process: objects are made on a canvas from their
// creation text, as a patch makes them, and the run starts on the first clock
// tick, once Pd has loaded everything it was given on its command line.
#pragma once

#include <string>

#include <m_pd.h>

namespace kb {

// Creates an object from its creation text ("kova 10 10"); null when Pd could not.
t_object *create(const std::string &text);
void destroy(t_object *obj);

// The points of the float array `name`; null when there is none.
t_word *arrayWords(const char *name, int &size);

// Makes the canvas, then calls run on the first clock tick with the words of
// the environment variable KOVA_BENCH_ARGS as its arguments (after argv[0]);
// Pd quits with run's result.
void startPlugin(const char *name, int (*run)(int argc, char **argv));

}  // namespace kb

// The setup Pd calls when it loads the benchmark plugin `name`.
#define KOVA_BENCH_PLUGIN(name, run) \
    extern "C" __attribute__((visibility("default"))) void name##_setup(void) { kb::startPlugin(#name, run); }
