// Services of the declaration code that name lookup and the scanning of
// special names call: repeating a kept extern declaration, the builders of
// special function names, and the small type parsers the name scanners
// need.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cfe/diag/line_map.h"

struct fe_symbol;
struct il_type;
struct name_locator;

// C: the declaration of a block-scope extern kept after its block closed
// (the trace symbol, kind 14 or 15), repeated in the current scope at the
// current token's position; answers the new symbol.
fe_symbol* redeclare_out_of_scope_extern(fe_symbol* trace, name_locator* locator);
// The symbol made by declare_symbol for the locator at the depth (warning
// 232 first for a C prototype scope).
fe_symbol* enter_declared_symbol(int kind, int depth, name_locator* locator, bool silent);
// After "operator": a conversion type read and the locator made a
// conversion function name (the current token an identifier at the
// position of "operator"); false when no type follows.
bool scan_conversion_function_name(il_type* object_type, bool class_member, il_type** qualifier_slot);
// Name builders.
void make_operator_name_locator(source_position position, name_locator* locator, int operator_kind);
void make_literal_operator_locator(const char* suffix, std::size_t length, name_locator* locator,
                                   source_position position);
void make_destructor_name_locator(name_locator* locator, bool finalizer);
void make_conversion_locator(source_position position, name_locator* locator, il_type* type);
// The type of the builtin type specifier at the current token (consumed).
il_type* builtin_type_of_keyword_token();
// A type-id read at the current token in template-argument mode.
il_type* scan_type_id_argument();
// The end-of-file processing of declarations (pending tentative
// definitions, alias requests and similar) when the file scope is popped.
void end_of_file_declarations();
