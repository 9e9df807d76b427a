// Opens patches in this Pd process as a user does and checks them:
//  - loading prints no error, no "couldn't create", no failed connection;
//  - clicking every message box, on every canvas and subpatch, in file
//    order, one per millisecond of logical time, prints no error and no
//    "no method for" (boxes with $1 etc. are fed by number boxes: skipped);
//  - for <class>-help.pd, every selector the class registers is named
//    somewhere in the patch;
//  - every object of a class loaded from an external finds its help patch
//    beside the external, as right-click -> Help looks for it.
// Loaded with -lib; the patches are the words of KOVA_HELP_PATCHES (paths;
// "open:<path>" is opened and closed without clicking), checked one after
// the other, each closed before the next. Prints one
// "FAIL <patch>: ..." line per fault and quits Pd with the count of faults.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/pd.h"

extern "C" {
#include <g_canvas.h>
#include <s_stuff.h>
}

namespace {

// Pd's console, line by line, while a step runs.
std::string partial;
std::vector<std::string> consoleLines;

void printHook(const char *s)
{
    fputs(s, stderr);
    partial += s;
    for (size_t nl; (nl = partial.find('\n')) != std::string::npos;)
    {
        consoleLines.push_back(partial.substr(0, nl));
        partial.erase(0, nl + 1);
    }
}

bool isFault(const std::string &line)
{
    return line.rfind("error: ", 0) == 0 || line.rfind("verbose(0):", 0) == 0 ||
           line.rfind("verbose(1):", 0) == 0 || line.find("couldn't create") != std::string::npos ||
           line.find("connection failed") != std::string::npos ||
           line.find("no method for") != std::string::npos;
}

int faults = 0;
std::string patchPath;

void fail(const std::string &what)
{
    faults++;
    fprintf(stderr, "FAIL %s: %s\n", patchPath.c_str(), what.c_str());
}

// Reports every fault line printed since the last call, as caused by `what`.
void collect(const std::string &what)
{
    for (const std::string &line : consoleLines)
        if (isFault(line)) fail(what + " printed \"" + line + "\"");
    consoleLines.clear();
}

std::string textOf(t_binbuf *b)
{
    char *buf;
    int n;
    binbuf_gettext(b, &buf, &n);
    std::string s(buf, n);
    freebytes(buf, n);
    for (char &c : s)
        if (c == '\n') c = ' ';
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

bool hasDollar(t_binbuf *b)
{
    const t_atom *v = binbuf_getvec(b);
    for (int i = 0; i < binbuf_getnatom(b); i++)
        if (v[i].a_type == A_DOLLAR || v[i].a_type == A_DOLLSYM) return true;
    return false;
}

bool isCanvas(t_gobj *y) { return pd_class(&y->g_pd) == canvas_class; }

struct Click
{
    t_glist *glist;
    t_gobj *box;
    std::string where;  // canvas path and box text, for the report
};

// Every message box of `g` and its subcanvases in file order (a subpatch's
// boxes come before the boxes saved after it).
void messageBoxes(t_glist *g, const std::string &path, std::vector<Click> &out)
{
    int index = 0;
    for (t_gobj *y = g->gl_list; y; y = y->g_next, index++)
    {
        if (isCanvas(y))
        {
            t_glist *sub = reinterpret_cast<t_glist *>(y);
            messageBoxes(sub, path + "/" + sub->gl_name->s_name, out);
            continue;
        }
        t_object *ob = pd_checkobject(&y->g_pd);
        if (!ob || ob->te_type != T_MESSAGE || hasDollar(ob->te_binbuf)) continue;
        out.push_back({g, y, path + " box " + std::to_string(index) + " [" + textOf(ob->te_binbuf) + "(" });
    }
}

// Every word of every box, symbols also split at characters that are not
// part of a selector ("(massesPos)," names massesPos).
void wordsOf(t_glist *g, std::set<std::string> &words)
{
    for (t_gobj *y = g->gl_list; y; y = y->g_next)
    {
        if (isCanvas(y)) wordsOf(reinterpret_cast<t_glist *>(y), words);
        t_object *ob = pd_checkobject(&y->g_pd);
        if (!ob || !ob->te_binbuf) continue;
        const t_atom *v = binbuf_getvec(ob->te_binbuf);
        for (int i = 0; i < binbuf_getnatom(ob->te_binbuf); i++)
        {
            if (v[i].a_type != A_SYMBOL) continue;
            std::string s = v[i].a_w.w_symbol->s_name, cur;
            words.insert(s);
            for (char c : s + " ")
            {
                if (isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '~') cur += c;
                else if (!cur.empty()) words.insert(cur), cur.clear();
            }
        }
    }
}

t_object *findObject(t_glist *g, const char *className)
{
    for (t_gobj *y = g->gl_list; y; y = y->g_next)
    {
        if (!strcmp(class_getname(pd_class(&y->g_pd)), className)) return pd_checkobject(&y->g_pd);
        if (isCanvas(y))
            if (t_object *found = findObject(reinterpret_cast<t_glist *>(y), className)) return found;
    }
    return nullptr;
}

// The class a help patch documents: "<class>-help.pd", else none.
std::string documentedClass(const std::string &path)
{
    std::string base = path.substr(path.find_last_of('/') + 1);
    const std::string suffix = "-help.pd";
    if (base.size() <= suffix.size() || base.compare(base.size() - suffix.size(), suffix.size(), suffix))
        return "";
    return base.substr(0, base.size() - suffix.size());
}

void checkSelectors(t_glist *patch, const std::string &className)
{
    t_object *ob = findObject(patch, className.c_str());
    if (!ob)
    {
        fail("no [" + className + "] box in its help patch");
        return;
    }
    std::set<std::string> words;
    wordsOf(patch, words);
    const t_class *c = pd_class(&ob->ob_pd);
    for (int i = 0; i < c->c_nmethod; i++)
    {
        std::string sel = c->c_methods[i].me_name->s_name;
        if (sel == "dsp") continue;  // Pd's own request to join the DSP chain
        if (!words.count(sel)) fail("selector \"" + sel + "\" of " + className + " is not named");
    }
}

// Objects of externals (classes with a folder of their own) whose
// <helpname>-help.pd is not in that folder.
void checkHelpFound(t_glist *g)
{
    for (t_gobj *y = g->gl_list; y; y = y->g_next)
    {
        if (isCanvas(y))
        {
            checkHelpFound(reinterpret_cast<t_glist *>(y));
            continue;
        }
        const t_class *c = pd_class(&y->g_pd);
        const char *dir = class_gethelpdir(c);
        if (!dir || !*dir) continue;  // Pd's own classes: help in Pd's doc
        std::string help = std::string(dir) + "/" + class_gethelpname(c) + "-help.pd";
        if (FILE *f = fopen(help.c_str(), "r"))
            fclose(f);
        else
            fail(std::string("[") + class_getname(c) + "] finds no help: no " + help);
    }
}

// ------------------------------------------------------------ sequence ---

std::vector<std::string> patches;
size_t nextPatch = 0;
t_glist *current = nullptr;
std::vector<Click> clicks;
size_t nextClick = 0;
t_clock *stepClock;
const double kSettle = 300;  // logical ms given to what the clicks started

t_glist *openPatch(const std::string &path)
{
    size_t slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    t_canvas *before = pd_getcanvaslist();
    glob_evalfile(nullptr, gensym(name.c_str()), gensym(dir.c_str()));
    for (t_canvas *c = pd_getcanvaslist(); c; c = c->gl_next)
        if (c != before && !strcmp(c->gl_name->s_name, name.c_str())) return c;
    for (t_canvas *c = pd_getcanvaslist(); c; c = c->gl_next)
        if (!strcmp(c->gl_name->s_name, name.c_str())) return c;
    return nullptr;
}

void step(void *);

void startPatch()
{
    if (nextPatch == patches.size())
    {
        fprintf(stderr, "help check: %zu patch(es), %d fault(s)\n", patches.size(), faults);
        t_atom a;
        SETFLOAT(&a, faults > 100 ? 100 : faults);
        pd_typedmess(gensym("pd")->s_thing, gensym("quit"), 1, &a);
        return;
    }
    patchPath = patches[nextPatch++];
    bool click = patchPath.rfind("open:", 0) != 0;
    if (!click) patchPath.erase(0, 5);
    consoleLines.clear();
    current = openPatch(patchPath);
    collect("opening");
    if (!current)
    {
        fail("did not open");
        startPatch();
        return;
    }
    std::string cls = documentedClass(patchPath);
    if (!cls.empty()) checkSelectors(current, cls);
    checkHelpFound(current);
    clicks.clear();
    if (click) messageBoxes(current, "main", clicks);
    nextClick = 0;
    fprintf(stderr, "help check: %s: %zu message box(es) to click\n", patchPath.c_str(), clicks.size());
    clock_delay(stepClock, 1);
}

void step(void *)
{
    if (nextClick > 0) collect("clicking " + clicks[nextClick - 1].where);
    if (nextClick < clicks.size())
    {
        Click &c = clicks[nextClick++];
        t_object *ob = pd_checkobject(&c.box->g_pd);
        gobj_click(c.box, c.glist, text_xpix(ob, c.glist) + 1, text_ypix(ob, c.glist) + 1, 0, 0, 0, 1);
        clock_delay(stepClock, nextClick < clicks.size() ? 1 : kSettle);
        return;
    }
    pd_free(&current->gl_pd);
    collect("closing");
    startPatch();
}

void start(void *)
{
    sys_printhook = printHook;
    STUFF->st_printhook = printHook;
    if (const char *env = getenv("KOVA_HELP_PATCHES"))
    {
        std::istringstream in(env);
        for (std::string w; in >> w;) patches.push_back(w);
    }
    stepClock = clock_new(nullptr, reinterpret_cast<t_method>(step));
    startPatch();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void kova_help_check_setup()
{
    static t_clock *startClock = clock_new(nullptr, reinterpret_cast<t_method>(start));
    clock_delay(startClock, 0);
}
