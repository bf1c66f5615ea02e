// The type traits whose answers need the C++ expression forms
// (conversions, construction, destruction and assignment of class
// objects), which come with C++ support.
#include "cfe/types/type_traits_fold.h"

#include "com/driver/not_built.h"

int type_is_convertible_to(il_type*, il_type*) {
  subsystem_not_available("the convertibility trait");
}
int type_is_constructible_from(il_type*, il_expr_node*, int) {
  subsystem_not_available("the constructibility traits");
}
int type_is_destructible(il_type*, int) { subsystem_not_available("the destructibility traits"); }
int type_is_assignable_from(il_type*, il_type*, int) {
  subsystem_not_available("the assignability traits");
}
