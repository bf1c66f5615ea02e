// Inheriting constructors: "using B::B;" in a class derived from B makes
// the class inherit B's constructors, each with its parameters and their
// defaults.
#pragma once

#include <utility>
#include <vector>

#include "cfe/diag/line_map.h"

struct class_def_state;
struct expr_list_element;
struct il_routine;
struct il_type;

// The using-declaration names the constructors of `base` (the class that
// qualifies the name): 2633 when it is not a direct base, 2700 when the
// class inherits from it already.
void declare_inheriting_constructor_use(class_def_state* class_state, il_type* base, const source_position* position);
// At the class's completion, after its implicit members: the inherited
// constructors are declared.
void declare_inheriting_constructors(class_def_state* class_state);
// Before the constructors of the class are tried for the arguments: the
// instances the constructor templates of the bases it inherits from give
// for them become its constructors.
void inherit_constructor_template_instances(il_type* cls, expr_list_element* arguments);
// Whether the constructor was inherited from an instance of a base's
// constructor template (it ranks as a template instance: a non-template
// constructor that matches as well wins).
bool inherits_constructor_template(const il_routine* r);
// The base class whose constructor the routine inherits, or null.
il_type* inherited_constructor_base(const il_routine* r);
// The instance of the base's constructor template the routine inherits
// (its name is that instance's), or null.
const il_routine* inherited_constructor_instance(const il_routine* r);

// For a saved front-end state: each inherited constructor with its base
// (in no particular order); whether a use waits for its class's end
// (state beyond what is given here); a restored pair.
std::vector<std::pair<const il_routine*, il_type*>> inherited_constructors();
bool inheriting_uses_pending();
void add_restored_inherited_constructor(const il_routine* r, il_type* base);
// And for the bases' constructor templates: each class's uses of a base
// that has some (its base and where "using" stood, in the class's order),
// the base instances each class inherited already, and the constructors
// inherited from such instances with the instance each inherits (classes
// and constructors in no particular order); restored ones.
struct inherited_template_use {
  il_type* cls;
  il_type* base;
  source_position position;
};
std::vector<inherited_template_use> inherited_template_uses();
std::vector<std::pair<il_type*, il_routine*>> inherited_template_instances();
std::vector<std::pair<const il_routine*, il_routine*>> constructors_from_template_instances();
void add_restored_inherited_template_use(const inherited_template_use& use);
void add_restored_inherited_template_instance(il_type* cls, il_routine* instance);
void add_restored_constructor_from_template_instance(const il_routine* r, il_routine* instance);

void init_inheriting_ctors_for_tu();
