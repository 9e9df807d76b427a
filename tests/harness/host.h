// A session inside a real Pd process, for the test and benchmark plugins:
// objects are created from their text on a canvas, as a patch makes them,
// messages are sent as a patch sends them, and the plugin's work runs on the
// first clock tick, once Pd has loaded everything on its command line.
#pragma once

#include <string>
#include <vector>

#include <m_pd.h>

namespace kt {

t_atom F(t_float f);
t_atom S(const char *s);
// Atoms parsed as a message box would parse them ("0 1.5 foo"); note that
// "nan" parses as a symbol.
std::vector<t_atom> atoms(const std::string &text);

// Creates an object from its creation text ("kova 5 5") on the session's
// canvas. Returns null when Pd could not create it.
t_object *create(const std::string &text);
t_object *create(const char *className, const std::vector<t_atom> &args);
void destroy(t_object *obj);
// Removes every object from the canvas.
void clearObjects();

void send(t_object *obj, const char *selector, const std::vector<t_atom> &args);

// Patch cord from an outlet of one object to an inlet of another.
void connect(t_object *from, int outlet, t_object *to, int inlet);

// The points of the float array `name`; null when there is none.
t_word *arrayWords(const std::string &name, int &size);

// Turns DSP on, or rebuilds the running DSP chain so that it holds every
// object made since, then runs that many scheduler ticks (one DSP block each).
void runDsp(int blocks);

// Makes the canvas, then calls run on the first clock tick with the plugin's
// name and the words of the environment variable argsVariable as its
// arguments; Pd quits with run's result.
void startPlugin(const char *name, const char *argsVariable, int (*run)(int argc, char **argv));

}  // namespace kt
