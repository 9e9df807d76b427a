/*
 * Runs a benchmark program inside Pd. startPlugin makes a canvas and arms a zero-delay clock; its
 * tick calls the stored runner, whose result goes back to Pd as the exit status. Objects are
 * created and deleted on that one canvas, so startPlugin has to succeed before create or destroy
 * is called.
 */
#include "host.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

extern "C" {
#include <g_canvas.h>
}

namespace kb {

namespace {

t_canvas *canvas;
const char *pluginName;
int (*runner)(int, char **);
t_clock *startClock;

void quit(int status)
{
    t_atom a;
    SETFLOAT(&a, status);
    pd_typedmess(gensym("pd")->s_thing, gensym("quit"), 1, &a);
}

void onStart(void *)
{
    std::vector<std::string> words = {pluginName};
    if (const char *env = getenv("KOVA_BENCH_ARGS"))
    {
        std::istringstream in(env);
        for (std::string w; in >> w;) words.push_back(w);
    }
    // The pointers refer to the strings' own buffers, so words must not change from here on. Two
    // words in the variable give an argc of 3 and four entries, the last null.
    std::vector<char *> argv;
    for (std::string &w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int result = runner(static_cast<int>(words.size()), argv.data());
    fflush(stdout);
    quit(result);
}

}  // namespace

t_object *create(const std::string &text)
{
    t_binbuf *b = binbuf_new();
    // The canvas's "obj" message takes the x and y position before the class name and its
    // arguments.
    std::string line = "10 10 " + text;
    binbuf_text(b, line.c_str(), line.size());
    // Cleared first, so that a failed creation reads as null and not as the object made before it.
    pd_this->pd_newest = nullptr;
    pd_typedmess(&canvas->gl_pd, gensym("obj"), binbuf_getnatom(b), binbuf_getvec(b));
    binbuf_free(b);
    t_pd *made = pd_newest();
    return made ? pd_checkobject(made) : nullptr;
}

void destroy(t_object *obj) { glist_delete(canvas, &obj->te_g); }

t_word *arrayWords(const char *name, int &size)
{
    t_garray *a = reinterpret_cast<t_garray *>(pd_findbyclass(gensym(name), garray_class));
    t_word *words = nullptr;
    size = 0;
    if (!a || !garray_getfloatwords(a, &size, &words)) return nullptr;
    return words;
}

void startPlugin(const char *name, int (*run)(int argc, char **argv))
{
    t_atom args[2];
    SETSYMBOL(&args[0], gensym("kova_bench.pd"));
    SETSYMBOL(&args[1], gensym("/tmp"));
    pd_typedmess(gensym("pd")->s_thing, gensym("menunew"), 2, args);
    // Pd binds a canvas to its file name prefixed with "pd-".
    canvas = reinterpret_cast<t_canvas *>(pd_findbyclass(gensym("pd-kova_bench.pd"), canvas_class));
    if (!canvas)
    {
        fprintf(stderr, "%s: could not make the canvas\n", name);
        quit(2);
        return;
    }
    pluginName = name;
    runner = run;
    startClock = clock_new(nullptr, (t_method)onStart);
    clock_delay(startClock, 0);
}

}  // namespace kb
