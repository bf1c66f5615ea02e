// Namespace definitions and aliases, using-directives, using-declarations
// outside classes and alias declarations: what each declares, where, and
// with which messages. The symbol table and lookup make the names visible.
#pragma once

#include <vector>

#include "cfe/decl/decl_state.h"

struct il_namespace;

// At "namespace" (or "inline namespace"): a definition or an alias.
void parse_namespace_definition(decl_parse_state* state);
// At "using": a using-directive, an alias declaration or a
// using-declaration; ";" is left to the caller.
void parse_using(decl_parse_state* state);
// The namespace aliases declared at namespace level (not in a function),
// in declaration order (one unit is compiled per run).
const std::vector<il_namespace*>& unit_namespace_aliases();
