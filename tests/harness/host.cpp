/*
 * Drives a running Pd by sending it the messages a patch would send. startPlugin must come first:
 * it makes the canvas that object creation and deletion use, stores the runner and sets a clock.
 * When the clock fires, onStart builds an argument list, calls the runner and passes its result to
 * quit. The text forms of the helpers parse with atoms and then call the forms that take atom
 * lists.
 */
#include "host.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

extern "C" {
#include <g_canvas.h>
#include <m_imp.h>
#include <s_stuff.h>
}

namespace kt {

namespace {

t_canvas *canvas;
const char *pluginName;
const char *argsVariable;
int (*runner)(int, char **);
t_clock *startClock;

void quit(int status)
{
    t_atom a = F(status);
    pd_typedmess(gensym("pd")->s_thing, gensym("quit"), 1, &a);
}

void onStart(void *)
{
    // The plugin name takes the place of argv[0]. The variable is split at white space only, so
    // quotes do not hold words together: "-a -b" gives three words in all.
    std::vector<std::string> words = {pluginName};
    if (const char *env = getenv(argsVariable))
    {
        std::istringstream in(env);
        for (std::string w; in >> w;) words.push_back(w);
    }
    // These pointers lead into the strings of words, so words must not change from here until the
    // runner returns.
    std::vector<char *> argv;
    for (std::string &w : words) argv.push_back(w.data());
    // Ends the list as for main, and is left out of the count passed on.
    argv.push_back(nullptr);
    int result = runner(static_cast<int>(words.size()), argv.data());
    fflush(stdout);
    quit(result);
}

}  // namespace

t_atom F(t_float f)
{
    t_atom a;
    SETFLOAT(&a, f);
    return a;
}

t_atom S(const char *s)
{
    t_atom a;
    SETSYMBOL(&a, gensym(s));
    return a;
}

std::vector<t_atom> atoms(const std::string &text)
{
    t_binbuf *b = binbuf_new();
    binbuf_text(b, text.c_str(), text.size());
    // Copied out because binbuf_free releases the binbuf's own atoms.
    std::vector<t_atom> out(binbuf_getvec(b), binbuf_getvec(b) + binbuf_getnatom(b));
    binbuf_free(b);
    return out;
}

t_object *create(const std::string &text)
{
    std::vector<t_atom> all = atoms(text);
    // Text such as "5 3" has no class name in front and gives null without asking Pd.
    if (all.empty() || all[0].a_type != A_SYMBOL) return nullptr;
    return create(all[0].a_w.w_symbol->s_name, std::vector<t_atom>(all.begin() + 1, all.end()));
}

t_object *create(const char *className, const std::vector<t_atom> &creationArgs)
{
    // The obj message takes a position, then the class name and its arguments; both coordinates
    // are 10 for each object.
    std::vector<t_atom> args = {F(10), F(10), S(className)};
    args.insert(args.end(), creationArgs.begin(), creationArgs.end());
    // Cleared so that a failed creation gives null and not the object made before it.
    pd_this->pd_newest = nullptr;
    pd_typedmess(&canvas->gl_pd, gensym("obj"), static_cast<int>(args.size()), args.data());
    t_pd *made = pd_newest();
    return made ? pd_checkobject(made) : nullptr;
}

void destroy(t_object *obj) { glist_delete(canvas, &obj->te_g); }

void clearObjects() { pd_typedmess(&canvas->gl_pd, gensym("clear"), 0, nullptr); }

void send(t_object *obj, const char *selector, const std::vector<t_atom> &args)
{
    pd_typedmess(&obj->ob_pd, gensym(selector), static_cast<int>(args.size()),
                 const_cast<t_atom *>(args.data()));
}

void connect(t_object *from, int outlet, t_object *to, int inlet) { obj_connect(from, outlet, to, inlet); }

t_word *arrayWords(const std::string &name, int &size)
{
    t_garray *a = reinterpret_cast<t_garray *>(pd_findbyclass(gensym(name.c_str()), garray_class));
    t_word *words = nullptr;
    size = 0;
    if (!a || !garray_getfloatwords(a, &size, &words)) return nullptr;
    return words;
}

void runDsp(int blocks)
{
    // Turning DSP on builds the chain, but if it is already on, new objects join only through a
    // rebuild.
    if (pd_getdspstate())
        canvas_update_dsp();
    else
    {
        t_atom on = F(1);
        pd_typedmess(gensym("pd")->s_thing, gensym("dsp"), 1, &on);
    }
    for (int i = 0; i < blocks; i++) sched_tick();
}

void startPlugin(const char *name, const char *variable, int (*run)(int argc, char **argv))
{
    std::string file = std::string(name) + ".pd";
    t_atom args[2] = {S(file.c_str()), S("/tmp")};
    pd_typedmess(gensym("pd")->s_thing, gensym("menunew"), 2, args);
    // Pd binds a canvas to "pd-" and its file name, so plugin "foo" is looked up as "pd-foo.pd".
    canvas = reinterpret_cast<t_canvas *>(pd_findbyclass(gensym(("pd-" + file).c_str()), canvas_class));
    if (!canvas)
    {
        fprintf(stderr, "%s: could not make the canvas\n", name);
        // Differs from the 0 and 1 that runSuite returns, so a setup failure can be told from a
        // failed test.
        quit(2);
        return;
    }
    // Only the pointers are kept, so both strings must outlive this call until the clock fires.
    pluginName = name;
    argsVariable = variable;
    runner = run;
    startClock = clock_new(nullptr, (t_method)onStart);
    // Even a zero delay waits for the scheduler, so this function returns before the runner
    // starts.
    clock_delay(startClock, 0);
}

}  // namespace kt
