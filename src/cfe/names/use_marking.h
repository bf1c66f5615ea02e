// Use marking: records on a symbol and its IL entity that a name was used
// (referenced, its value read, its address taken). The least the operand
// layer needs and the deleted-function check: the cross-reference listing,
// the used-before-set warning and the deprecation checks of full reference
// marking are not here yet.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"

struct fe_symbol;

// 1931 when the routine is a deleted function (nothing otherwise).
void report_deleted_function_use(fe_symbol* routine, const source_position* pos);
// A use of an entity declared deprecated: warning 1229, or 1459 with the
// attribute's message; false when the entity carries no such attribute.
bool report_deprecated_use(fe_symbol* s, const source_position* pos, void* entity);
// A use of the name of a type declared deprecated (class, enumeration,
// typedef).
void report_deprecated_type_use(fe_symbol* s, const source_position* pos);

// The IL entity a symbol binds (variable, field, routine, constant, type),
// or none.
void* symbol_il_entity(const fe_symbol* s);

// Records one use of the symbol with the use flags of a pending use
// (0x04 reference, 0x08 value, 0x20 address taken, ...); with `mark` the
// entity is marked referenced.
void mark_symbol_use_by_kind(uint32_t use_flags, fe_symbol* s, const source_position* pos,
                             int mark, void* entity);
void mark_symbol_use(bool evaluated, fe_symbol* s, const source_position* pos, uint32_t use_kind);
