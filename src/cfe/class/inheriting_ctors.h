// Inheriting constructors: "using B::B;" in a class derived from B makes
// the class inherit B's constructors, one derived constructor for each
// number of parameters a base constructor accepts.
#pragma once

struct class_def_state;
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
// The base class whose constructor the routine inherits, or null.
il_type* inherited_constructor_base(const il_routine* r);

void init_inheriting_ctors_for_tu();
