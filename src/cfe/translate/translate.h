// The translator from IL to the back end's trees, as far as the IL
// hand-over needs it before the translator exists: translating a unit is a
// clear fatal, except when no code generation is wanted.
#pragma once

#include <cstdio>

struct il_scope;
struct il_constant;
struct ND;

// Translates the unit's whole IL.
void tran_file(il_scope* file_scope, int flags);
// Merges the nested blocks and comma lists of a routine's tree into their
// parents and drops no-ops and constant expression statements (a list
// longer than a node holds keeps its leading kids in one nested block).
void Flatten_Blocks(ND* tree);
// Once per run, before the dump: routines and their bodies for the
// translator; class template instances linked to their prototypes.
void prepare_routines_for_translation(il_scope* file_scope);
void link_template_prototypes();
// One "PRAGMA: %5d %s" line per pragma the translator recorded.
void write_recorded_pragmas(std::FILE* out);
// The text of an integer constant's value as the back end prints target
// constants (decimal, with the constant's signedness).
const char* integer_constant_target_text(const il_constant* constant);
