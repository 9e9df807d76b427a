#include "harness.h"

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

extern "C" {
#include <s_stuff.h>
}

namespace kt {

namespace {

t_class *sinkClass;

struct t_sink
{
    t_object obj;
    Sink *sink;
    t_symbol *bound;  // the name it listens to, or null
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

int runSuite(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS() ? 1 : 0;
}

}  // namespace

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

void send(t_object *obj, const std::string &message)
{
    std::vector<t_atom> all = atoms(message);
    ASSERT_FALSE(all.empty());
    ASSERT_EQ(all[0].a_type, A_SYMBOL) << message;
    send(obj, all[0].a_w.w_symbol->s_name, std::vector<t_atom>(all.begin() + 1, all.end()));
}

Sink &listen(t_object *obj, int outlet)
{
    t_sink *x = reinterpret_cast<t_sink *>(pd_new(sinkClass));
    x->sink = new Sink;
    sinks.push_back(x);
    connect(obj, outlet, &x->obj, 0);
    return *x->sink;
}

Sink &listenTo(const std::string &name)
{
    t_sink *x = reinterpret_cast<t_sink *>(pd_new(sinkClass));
    x->sink = new Sink;
    x->bound = gensym(name.c_str());
    pd_bind(&x->obj.ob_pd, x->bound);
    sinks.push_back(x);
    return *x->sink;
}

void clearCanvas()
{
    // Objects first: their outlets still point at the sinks.
    clearObjects();
    for (t_sink *s : sinks)
    {
        delete s->sink;
        if (s->bound) pd_unbind(&s->obj.ob_pd, s->bound);
        pd_free(&s->obj.ob_pd);
    }
    sinks.clear();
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

t_object *makeArray(const std::string &name, int size)
{
    return create("table " + name + " " + std::to_string(size));
}

static t_word *testArray(const std::string &name, int &size)
{
    t_word *w = arrayWords(name, size);
    if (!w) ADD_FAILURE() << "no float array " << name;
    return w;
}

std::vector<t_float> readArray(const std::string &name)
{
    int size;
    t_word *w = testArray(name, size);
    std::vector<t_float> out;
    for (int i = 0; w && i < size; i++) out.push_back(w[i].w_float);
    return out;
}

void writeArray(const std::string &name, const std::vector<t_float> &values)
{
    int size;
    t_word *w = testArray(name, size);
    if (!w) return;
    ASSERT_LE(values.size(), static_cast<size_t>(size)) << name;
    for (size_t i = 0; i < values.size(); i++) w[i].w_float = values[i];
}

void startTests(const char *name)
{
    STUFF->st_printhook = printHook;
    sinkClass = class_new(gensym("kova_test_sink"), nullptr, nullptr, sizeof(t_sink), CLASS_DEFAULT, A_NULL);
    class_addanything(sinkClass, (t_method)sinkAnything);
    startPlugin(name, "KOVA_TEST_ARGS", runSuite);
}

}  // namespace kt
