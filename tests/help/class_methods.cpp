// [class_methods]: on bang (to its inlet or to the name class_methods), prints one line per other object of its canvas,
//     class_methods: <typed name> <class name> <selector> <selector> ...
// the selectors being every method the object's class registers, in
// registration order. Loaded with -lib by scripts/help/check_reference.py,
// which compares them with what the README and the help patches say.
#include <cstdio>

#include "common/pd.h"

extern "C" {
#include <g_canvas.h>
#include <m_imp.h>
}

namespace {

t_class *classMethodsClass;

struct ClassMethods
{
    t_object ob;
    t_glist *canvas;
};

void *classMethodsNew()
{
    auto *x = reinterpret_cast<ClassMethods *>(pd_new(classMethodsClass));
    x->canvas = canvas_getcurrent();
    pd_bind(&x->ob.ob_pd, gensym("class_methods"));
    return x;
}

void classMethodsFree(ClassMethods *x) { pd_unbind(&x->ob.ob_pd, gensym("class_methods")); }

void classMethodsBang(ClassMethods *x)
{
    for (t_gobj *y = x->canvas->gl_list; y; y = y->g_next)
    {
        t_object *ob = pd_checkobject(&y->g_pd);
        if (!ob || ob == &x->ob || ob->te_type != T_OBJECT || !binbuf_getnatom(ob->te_binbuf)) continue;
        const t_atom *typed = binbuf_getvec(ob->te_binbuf);
        if (typed->a_type != A_SYMBOL) continue;
        const t_class *c = pd_class(&y->g_pd);
        const char *name = typed->a_w.w_symbol->s_name;
        post("class_methods: %s %s", name, class_getname(c));
        for (int i = 0; i < c->c_nmethod; i++)
            post("class_methods: %s %s %s", name, class_getname(c), c->c_methods[i].me_name->s_name);
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void class_methods_setup(void)
{
    classMethodsClass = class_new(gensym("class_methods"), (t_newmethod)classMethodsNew,
                                  (t_method)classMethodsFree, sizeof(ClassMethods), CLASS_DEFAULT, A_NULL);
    class_addbang(classMethodsClass, (t_method)classMethodsBang);
}
