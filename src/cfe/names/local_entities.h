// Numbering of local entities: a class, union, enumeration or routine
// declared inside a function gets a running number among the entities of
// the same name in that function (the mangled names of local entities tell
// them apart by it); outside functions, classes and enumerations of a scope
// are counted by the scope.
#pragma once

struct fe_symbol;

// Numbers the symbol's entity in the scope at the index; answers the
// symbol.
fe_symbol* assign_local_entity_number(fe_symbol* s, int scope_index);
// The number given to an entity (0: none).
int local_entity_number(const void* entity);
// Takes an entity out of its function's numbering (or lowers the scope's
// class counter) and resets its number.
void remove_local_entity_number(fe_symbol* s, int scope_index);
// Per-unit reset.
void reset_local_entity_numbers();
