/*
 * Registers each row of a table on a Pd class, turning its argument kind into the type list by
 * which Pd checks and passes a message's atoms.
 */
#include "message_table.h"

void kova_addMessages(t_class *c, const KovaMessage *rows, size_t count)
{
    for (size_t i = 0; i < count; i++)
    {
        const KovaMessage &row = rows[i];
        t_symbol *sel = gensym(row.selector);
        // A kind without a case here would leave its selector unregistered, with no error at run
        // time.
        switch (row.args)
        {
        // The handler's real parameters must match the row's kind, because t_method hides them.
        // A_NULL ends each variadic list.
        case KovaArgs::Free: class_addmethod(c, row.handler, sel, A_GIMME, A_NULL); break;
        case KovaArgs::None: class_addmethod(c, row.handler, sel, A_NULL); break;
        case KovaArgs::Float: class_addmethod(c, row.handler, sel, A_DEFFLOAT, A_NULL); break;
        case KovaArgs::TwoFloats:
            class_addmethod(c, row.handler, sel, A_DEFFLOAT, A_DEFFLOAT, A_NULL);
            break;
        case KovaArgs::ThreeFloats:
            class_addmethod(c, row.handler, sel, A_DEFFLOAT, A_DEFFLOAT, A_DEFFLOAT, A_NULL);
            break;
        case KovaArgs::FourFloats:
            class_addmethod(c, row.handler, sel, A_DEFFLOAT, A_DEFFLOAT, A_DEFFLOAT, A_DEFFLOAT, A_NULL);
            break;
        case KovaArgs::FiveFloats:
            class_addmethod(c, row.handler, sel, A_DEFFLOAT, A_DEFFLOAT, A_DEFFLOAT, A_DEFFLOAT,
                            A_DEFFLOAT, A_NULL);
            break;
        }
    }
}
