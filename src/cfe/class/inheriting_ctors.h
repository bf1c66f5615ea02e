// Inheriting constructors: "using B::B;" in a class derived from B makes
// the class inherit B's constructors, each with its parameters and their
// defaults.
#pragma once

#include <utility>
#include <vector>

struct class_def_state;
struct expr_list_element;
struct il_routine;
struct il_type;
struct source_position;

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
// (in no particular order); whether a use waits for its class's end or a
// class inherits constructor templates (state beyond those pairs); a
// restored pair.
std::vector<std::pair<const il_routine*, il_type*>> inherited_constructors();
bool inheriting_uses_pending();
void add_restored_inherited_constructor(const il_routine* r, il_type* base);

void init_inheriting_ctors_for_tu();
