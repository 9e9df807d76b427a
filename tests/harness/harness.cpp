/*
 * Captures what the tested objects send and what Pd prints, and plays or records signals through
 * three small Pd classes. startTests installs the print hook and registers the classes, then hands
 * runSuite to startPlugin, which runs it from a clock. The helpers that listen, feed or record
 * wire a class instance to the tested object or a name, and return a reference to heap data that
 * clearCanvas frees, so no reference may be kept past that call. Console lines are different: they
 * stay for the whole process and are addressed by position.
 */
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

// Lives outside the canvas, so clearing the canvas does not free it. pd_new returns zeroed memory,
// which leaves bound null for a sink made by listen.
struct t_sink
{
    t_object obj;
    Sink *sink;
    t_symbol *bound;  // the name it listens to, or null
};
std::vector<t_sink *> sinks;

// The signal objects: each holds its record, owned by the harness.
t_class *sourceClass;
t_class *recordClass;

struct t_signalSource
{
    t_object obj;
    SignalSource *source;
};
struct t_signalRecord
{
    t_object obj;
    t_float scalar;
    SignalRecord *record;
};
// Kept apart from the Pd objects: the canvas frees those, while a test may still read the data
// through its reference.
std::vector<SignalSource *> sources;
std::vector<SignalRecord *> records;

void *sourceNew()
{
    t_signalSource *x = reinterpret_cast<t_signalSource *>(pd_new(sourceClass));
    x->source = nullptr;
    outlet_new(&x->obj, &s_signal);
    return x;
}

// w[0] is the routine itself and w[1] to w[3] are the arguments given to dsp_add, hence the step
// of 4 to the next routine.
t_int *sourcePerform(t_int *w)
{
    SignalSource *src = reinterpret_cast<t_signalSource *>(w[1])->source;
    t_sample *out = reinterpret_cast<t_sample *>(w[2]);
    // With blocks of 64 and 100 samples, the first call plays 64, the second plays 36 and then 28
    // zeros, and later calls give zeros. A source that feed has not filled in yet also gives
    // zeros.
    for (int i = 0, n = static_cast<int>(w[3]); i < n; i++)
        out[i] = src && src->played < src->samples.size() ? src->samples[src->played++] : 0;
    return w + 4;
}

void sourceDsp(t_signalSource *x, t_signal **sp)
{
    dsp_add(sourcePerform, 3, x, sp[0]->s_vec, static_cast<t_int>(sp[0]->s_n));
}

void *recordNew()
{
    t_signalRecord *x = reinterpret_cast<t_signalRecord *>(pd_new(recordClass));
    x->scalar = 0;
    x->record = nullptr;
    return x;
}

t_int *recordPerform(t_int *w)
{
    SignalRecord *rec = reinterpret_cast<t_signalRecord *>(w[1])->record;
    const t_sample *in = reinterpret_cast<t_sample *>(w[2]);
    if (rec) rec->samples.insert(rec->samples.end(), in, in + w[3]);
    return w + 4;
}

void recordDsp(t_signalRecord *x, t_signal **sp)
{
    // sp[0] is the main signal inlet here, while in sourceDsp, whose class has no signal inlet, it
    // is the outlet.
    dsp_add(recordPerform, 3, x, sp[0]->s_vec, static_cast<t_int>(sp[0]->s_n));
}

std::vector<Line> lines;
std::string partial;

void sinkAnything(t_sink *x, t_symbol *s, int argc, t_atom *argv)
{
    Sink *sink = x->sink;
    // The atoms are copied before the callback runs, so a callback that changes the sender's own
    // atoms leaves this record as it arrived.
    sink->messages.push_back({s->s_name, std::vector<t_atom>(argv, argv + argc)});
    if (sink->onMessage) sink->onMessage(sink->messages.back());
}

// Pd hands the hook finished pieces: "error: ..." for pd_error, "verbose(N):
// ..." for verbose, plain text for post; a line may arrive in several pieces.
void printHook(const char *s)
{
    // Text waits here until its newline comes: "error: " followed by "no method\n" gives one Error
    // line, "no method". One piece with several newlines gives several lines.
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
            // In "verbose(3): hi" the match is at 9, so 12 characters go and "hi" is left.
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
    // Reduced to 0 or 1 because the result becomes the status Pd quits with.
    return RUN_ALL_TESTS() ? 1 : 0;
}

}  // namespace

bool Message::isFloat(size_t i) const { return i < atoms.size() && atoms[i].a_type == A_FLOAT; }

t_float Message::f(size_t i) const
{
    if (!isFloat(i))
    {
        // This failure does not stop the test; the caller goes on with 0.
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
    // A failed ASSERT returns from this function only, so the calling test continues without the
    // message having been sent. Text such as "5 6" fails at the second check, as its first atom is
    // a float.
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
    // Several objects may be bound to one name, so a second call with the same name adds another
    // sink and both record.
    pd_bind(&x->obj.ob_pd, x->bound);
    sinks.push_back(x);
    return *x->sink;
}

SignalSource &feed(t_object *obj, int inlet, const std::vector<t_sample> &samples)
{
    t_object *o = create("kova_test_signal_source");
    // Made and stored even when the object could not be created, so that the returned reference is
    // valid after the failure is reported.
    SignalSource *src = new SignalSource{samples};
    sources.push_back(src);
    if (o)
    {
        reinterpret_cast<t_signalSource *>(o)->source = src;
        connect(o, 0, obj, inlet);
    }
    else
        ADD_FAILURE() << "could not make a signal source";
    return *src;
}

SignalRecord &record(t_object *obj, int outlet)
{
    t_object *o = create("kova_test_signal_record");
    SignalRecord *rec = new SignalRecord;
    records.push_back(rec);
    if (o)
    {
        reinterpret_cast<t_signalRecord *>(o)->record = rec;
        connect(obj, outlet, o, 0);
    }
    else
        ADD_FAILURE() << "could not make a signal record";
    return *rec;
}

void clearCanvas()
{
    // Objects first: their outlets still point at the sinks, and the DSP
    // chain at the signal objects until the canvas is cleared.
    clearObjects();
    for (t_sink *s : sinks)
    {
        delete s->sink;
        // The name must let go of the object before its memory is freed, or the next message to
        // that name would reach freed memory.
        if (s->bound) pd_unbind(&s->obj.ob_pd, s->bound);
        pd_free(&s->obj.ob_pd);
    }
    sinks.clear();
    for (SignalSource *s : sources) delete s;
    sources.clear();
    for (SignalRecord *r : records) delete r;
    records.clear();
}

// A mark is an index into lines, which only grows, so it stays valid across clearCanvas.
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
    // size is set even when the array is missing, since arrayWords zeroes it first.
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
    // A longer list fails before anything is written. A shorter one is accepted and leaves the
    // remaining points as they were.
    ASSERT_LE(values.size(), static_cast<size_t>(size)) << name;
    for (size_t i = 0; i < values.size(); i++) w[i].w_float = values[i];
}

void startTests(const char *name)
{
    // Set first, so that whatever Pd prints from here on is captured.
    STUFF->st_printhook = printHook;
    // No creation routine is given, because listen and listenTo make sinks directly with pd_new.
    sinkClass = class_new(gensym("kova_test_sink"), nullptr, nullptr, sizeof(t_sink), CLASS_DEFAULT, A_NULL);
    class_addanything(sinkClass, (t_method)sinkAnything);
    sourceClass = class_new(gensym("kova_test_signal_source"), (t_newmethod)sourceNew, nullptr,
                            sizeof(t_signalSource), CLASS_DEFAULT, A_NULL);
    class_addmethod(sourceClass, (t_method)sourceDsp, gensym("dsp"), A_CANT, A_NULL);
    recordClass = class_new(gensym("kova_test_signal_record"), (t_newmethod)recordNew, nullptr,
                            sizeof(t_signalRecord), CLASS_DEFAULT, A_NULL);
    // Makes the first inlet accept signals; scalar is the field Pd needs for a float sent to that
    // inlet.
    CLASS_MAINSIGNALIN(recordClass, t_signalRecord, scalar);
    class_addmethod(recordClass, (t_method)recordDsp, gensym("dsp"), A_CANT, A_NULL);
    startPlugin(name, "KOVA_TEST_ARGS", runSuite);
}

}  // namespace kt
