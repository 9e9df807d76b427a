#include "harness.h"

#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

extern "C" {
#include <g_canvas.h>
#include <m_imp.h>
#include <s_stuff.h>
}

namespace kt {

namespace {

t_canvas *testCanvas;
t_class *sinkClass;

struct t_sink
{
    t_object obj;
    Sink *sink;
};
std::vector<t_sink *> sinks;

std::vector<Line> lines;
std::string partial;

void sinkAnything(t_sink *x, t_symbol *s, int argc, t_atom *argv)
{
    Sink *sink = x->sink;
    sink->messages.push_back({s->s_name, std::vector<t_atom>(argv, argv + argc)});
    if (sink->onMessage) sink->onMessage(sink->messages.back());
}

// Pd hands the hook finished pieces: "error: ..." for pd_error, "verbose(N):
// ..." for verbose, plain text for post; a line may arrive in several pieces.
void printHook(const char *s)
{
    partial += s;
    size_t nl;
    while ((nl = partial.find('\n')) != std::string::npos)
    {
        std::string text = partial.substr(0, nl);
        partial.erase(0, nl + 1);
        Level level = Level::Post;
        if (text.rfind("error: ", 0) == 0)
        {
            level = Level::Error;
            text.erase(0, 7);
        }
        else if (text.rfind("verbose(", 0) == 0)
        {
            level = Level::Verbose;
            size_t colon = text.find("): ");
            if (colon != std::string::npos) text.erase(0, colon + 3);
        }
        if (getenv("KOVA_TEST_ECHO")) fprintf(stderr, "[pd] %s\n", text.c_str());
        lines.push_back({level, text});
    }
}

void runSuite(const char *name)
{
    int argc = 1;
    char arg0[256];
    snprintf(arg0, sizeof arg0, "%s", name);
    char *argv[] = {arg0, nullptr};
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    fflush(stdout);
    t_atom status = F(result ? 1 : 0);
    pd_typedmess(gensym("pd")->s_thing, gensym("quit"), 1, &status);
}

const char *pluginName;
t_clock *startClock;
void onStart(void *) { runSuite(pluginName); }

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
    std::vector<t_atom> out(binbuf_getvec(b), binbuf_getvec(b) + binbuf_getnatom(b));
    binbuf_free(b);
    return out;
}

bool Message::isFloat(size_t i) const { return i < atoms.size() && atoms[i].a_type == A_FLOAT; }

t_float Message::f(size_t i) const
{
    if (!isFloat(i))
    {
        ADD_FAILURE() << "atom " << i << " of '" << text() << "' is not a float";
        return 0;
    }
    return atoms[i].a_w.w_float;
}

std::string Message::s(size_t i) const
{
    if (i >= atoms.size() || atoms[i].a_type != A_SYMBOL)
    {
        ADD_FAILURE() << "atom " << i << " of '" << text() << "' is not a symbol";
        return "";
    }
    return atoms[i].a_w.w_symbol->s_name;
}

std::string Message::text() const
{
    std::string t = selector;
    char buf[MAXPDSTRING];
    for (const t_atom &a : atoms)
    {
        atom_string(&a, buf, sizeof buf);
        t += " ";
        t += buf;
    }
    return t;
}

t_object *create(const std::string &text)
{
    std::vector<t_atom> all = atoms(text);
    if (all.empty() || all[0].a_type != A_SYMBOL) return nullptr;
    return create(all[0].a_w.w_symbol->s_name, std::vector<t_atom>(all.begin() + 1, all.end()));
}

t_object *create(const char *className, const std::vector<t_atom> &creationArgs)
{
    std::vector<t_atom> args = {F(10), F(10), S(className)};
    for (const t_atom &a : creationArgs) args.push_back(a);
    pd_this->pd_newest = nullptr;
    pd_typedmess(&testCanvas->gl_pd, gensym("obj"), static_cast<int>(args.size()), args.data());
    t_pd *made = pd_newest();
    return made ? pd_checkobject(made) : nullptr;
}

void destroy(t_object *obj) { glist_delete(testCanvas, &obj->te_g); }

void clearCanvas()
{
    pd_typedmess(&testCanvas->gl_pd, gensym("clear"), 0, nullptr);
    for (t_sink *s : sinks)
    {
        delete s->sink;
        pd_free(&s->obj.ob_pd);
    }
    sinks.clear();
}

void send(t_object *obj, const std::string &message)
{
    std::vector<t_atom> all = atoms(message);
    ASSERT_FALSE(all.empty());
    ASSERT_EQ(all[0].a_type, A_SYMBOL) << message;
    std::vector<t_atom> args(all.begin() + 1, all.end());
    send(obj, all[0].a_w.w_symbol->s_name, args);
}

void send(t_object *obj, const char *selector, const std::vector<t_atom> &args)
{
    pd_typedmess(&obj->ob_pd, gensym(selector), static_cast<int>(args.size()),
                 const_cast<t_atom *>(args.data()));
}

void connect(t_object *from, int outlet, t_object *to, int inlet) { obj_connect(from, outlet, to, inlet); }

Sink &listen(t_object *obj, int outlet)
{
    t_sink *x = reinterpret_cast<t_sink *>(pd_new(sinkClass));
    x->sink = new Sink;
    sinks.push_back(x);
    obj_connect(obj, outlet, &x->obj, 0);
    return *x->sink;
}

size_t consoleMark() { return lines.size(); }

std::vector<Line> consoleSince(size_t mark)
{
    return std::vector<Line>(lines.begin() + static_cast<std::ptrdiff_t>(mark), lines.end());
}

std::vector<std::string> consoleTexts(size_t mark, Level level)
{
    std::vector<std::string> out;
    for (size_t i = mark; i < lines.size(); i++)
        if (lines[i].level == level) out.push_back(lines[i].text);
    return out;
}

static t_word *arrayWords(const std::string &name, int &size)
{
    t_garray *a = reinterpret_cast<t_garray *>(pd_findbyclass(gensym(name.c_str()), garray_class));
    t_word *words = nullptr;
    size = 0;
    if (!a || !garray_getfloatwords(a, &size, &words))
    {
        ADD_FAILURE() << "no float array " << name;
        return nullptr;
    }
    return words;
}

t_object *makeArray(const std::string &name, int size)
{
    return create("table " + name + " " + std::to_string(size));
}

std::vector<t_float> readArray(const std::string &name)
{
    int size;
    t_word *w = arrayWords(name, size);
    std::vector<t_float> out;
    for (int i = 0; w && i < size; i++) out.push_back(w[i].w_float);
    return out;
}

void writeArray(const std::string &name, const std::vector<t_float> &values)
{
    int size;
    t_word *w = arrayWords(name, size);
    if (!w) return;
    ASSERT_LE(values.size(), static_cast<size_t>(size)) << name;
    for (size_t i = 0; i < values.size(); i++) w[i].w_float = values[i];
}

void runDsp(int blocks)
{
    t_atom on = F(1);
    pd_typedmess(gensym("pd")->s_thing, gensym("dsp"), 1, &on);
    for (int i = 0; i < blocks; i++) sched_tick();
}

void startPlugin(const char *name)
{
    STUFF->st_printhook = printHook;
    sinkClass = class_new(gensym("kova_test_sink"), nullptr, nullptr, sizeof(t_sink), CLASS_DEFAULT, A_NULL);
    class_addanything(sinkClass, (t_method)sinkAnything);

    std::vector<t_atom> args = {S("kova_harness.pd"), S("/tmp")};
    pd_typedmess(gensym("pd")->s_thing, gensym("menunew"), 2, args.data());
    testCanvas = reinterpret_cast<t_canvas *>(pd_findbyclass(gensym("pd-kova_harness.pd"), canvas_class));
    if (!testCanvas)
    {
        fprintf(stderr, "%s: could not make the test canvas\n", name);
        t_atom status = F(2);
        pd_typedmess(gensym("pd")->s_thing, gensym("quit"), 1, &status);
        return;
    }
    pluginName = name;
    startClock = clock_new(nullptr, (t_method)onStart);
    clock_delay(startClock, 0);
}

}  // namespace kt
