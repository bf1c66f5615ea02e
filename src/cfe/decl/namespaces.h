// Namespace definitions and aliases, using-directives, using-declarations
// outside classes and alias declarations: what each declares, where, and
// with which messages. The symbol table and lookup make the names visible.
#pragma once

#include <vector>

#include "cfe/decl/decl_state.h"

struct il_namespace;
struct il_scope;

// At "namespace" (or "inline namespace"): a definition or an alias.
void parse_namespace_definition(decl_parse_state* state);
// At "using": a using-directive, an alias declaration or a
// using-declaration; ";" is left to the caller.
void parse_using(decl_parse_state* state);
// A namespace alias or a using-directive, for the debug information: the
// alias (null for a directive), the namespace named, the scope that
// declares it.  A using-declaration in a block has neither: it names the
// variable, routine or type it brings in.
enum using_entity_kind : uint8_t { uek_none, uek_variable, uek_routine, uek_type };
struct namespace_import {
  il_namespace* alias;
  il_namespace* nominated;
  il_scope* scope;
  source_position position;
  using_entity_kind entity_kind = uek_none;
  void* entity = nullptr;
};
// The unit's, in declaration order (one unit is compiled per run).
const std::vector<namespace_import>& unit_namespace_imports();
// Those declared in blocks (scope: the block's), with the blocks'
// using-declarations, in declaration order.
const std::vector<namespace_import>& unit_block_namespace_imports();
// The scope-stack depth of the namespace definition whose closing brace is
// being passed (the token after it is being read, the scope not yet
// ended), else -1: a header stop met there saves the namespace as ended.
int namespace_closing_depth();
// An alias or directive of a restored header prefix, appended to the unit's.
void add_restored_namespace_import(const namespace_import& i);
// One of a block of a restored header prefix's routine (a directive, an
// alias or a using-declaration), appended to the unit's block imports.
void add_restored_block_import(const namespace_import& i);
