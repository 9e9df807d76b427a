// The one implementation of the interactors: creation, the broadcast on bang,
// registration. Compiled into each interactor's deliverable, which hands it
// its table.

#include "interactor.h"

#include <string>

#include "../common/build_info.h"

static t_class *interactor_class;
static const InteractorClass *interactor_kind;

static void *interactor_new(t_symbol *, int argc, t_atom *argv)
{
    const InteractorClass &k = *interactor_kind;
    t_interactor *x = reinterpret_cast<t_interactor *>(pd_new(interactor_class));
    // A float or no argument gives the empty name, which the unnamed masses
    // bind.
    x->target = atom_getsymbolarg(0, argc, argv);
    x->outlet = outlet_new(&x->x_obj, nullptr);
    for (int i = 0; i < k.atomCount; i++)
    {
        const InteractorAtom &a = k.atoms[i];
        bool given = a.argument > 0 && argc > a.argument;
        SETFLOAT(&x->InteractorParams[a.index], given ? atom_getfloatarg(a.argument, argc, argv) : a.value);
    }
    for (int c = 0; c < k.centreDimensions; c++)
    {
        t_float centre = atom_getfloat(&x->InteractorParams[k.centreAtoms[c]]);
        SETFLOAT(&x->InteractorParams[k.prevCentreAtoms[c]], centre);
        x->prevCentre[c] = x->curCentre[c] = centre;
    }
    return x;
}

void kova_interactorFollowCentre(t_interactor *x)
{
    const InteractorClass &k = *interactor_kind;
    for (int c = 0; c < k.centreDimensions; c++)
        x->curCentre[c] = atom_getfloat(&x->InteractorParams[k.centreAtoms[c]]);
}

// Every bound receiver gets the object's own atoms, then the outlet gets the
// same list: a receiver that calls a setter changes it for those after it.
static void interactor_bang(t_interactor *x)
{
    const InteractorClass &k = *interactor_kind;
    for (int c = 0; c < k.centreDimensions; c++)
    {
        SETFLOAT(&x->InteractorParams[k.prevCentreAtoms[c]], x->prevCentre[c]);
        x->prevCentre[c] = x->curCentre[c];
    }
    t_symbol *selector = gensym(k.selector);
    if (x->target->s_thing) pd_typedmess(x->target->s_thing, selector, k.atomCount, x->InteractorParams);
    outlet_anything(x->outlet, selector, k.atomCount, x->InteractorParams);
}

void kova_interactorSetup(const InteractorClass &interactor)
{
    interactor_kind = &interactor;
    interactor_class = class_new(gensym(interactor.name), reinterpret_cast<t_newmethod>(interactor_new), nullptr,
                                 sizeof(t_interactor), CLASS_DEFAULT, A_GIMME, A_NULL);
    if (!interactor_class) return;
    kova_printVersion(interactor.name);
    class_addcreator(reinterpret_cast<t_newmethod>(interactor_new),
                     gensym(("kova." + std::string(interactor.name)).c_str()), A_GIMME, A_NULL);
    class_addbang(interactor_class, reinterpret_cast<t_method>(interactor_bang));
    kova_addMessages(interactor_class, interactor.setters, interactor.setterCount);
}
