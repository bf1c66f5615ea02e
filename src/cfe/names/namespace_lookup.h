// Lookup of a name qualified by a namespace (N::x): the namespace's own
// members together with those of its inline namespaces, and only when that
// finds nothing, the namespaces its using-directives nominate, recursively
// and without running in circles. The same machinery serves open namespace
// scopes, argument-dependent lookup and operator function names.
#pragma once

#include <cstdint>

#include "cfe/names/name_locator.h"

struct il_namespace;
struct il_type;
struct lookup_options;
struct name_list_header;

// N::x (N null: the global namespace).
fe_symbol* lookup_in_namespace_qualified(il_namespace* ns, name_locator* locator,
                                         uint32_t option_word);
// A namespace whose members may also be on the identifiers' chains (an open
// namespace, or the global namespace when ns is null).
fe_symbol* lookup_in_namespace(il_namespace* ns, name_locator* locator, uint32_t option_word);
// ::x
fe_symbol* lookup_in_global_namespace(name_locator* locator, uint32_t option_word);
fe_symbol* lookup_in_namespace_members(uint32_t option_word, name_locator* locator,
                                       il_namespace* ns, void* qualifier, fe_symbol* acc,
                                       bool inline_only, bool* ambiguous);
fe_symbol* follow_using_directives(name_locator* locator, il_namespace* ns, uint32_t option_word,
                                   void* qualifier, fe_symbol* acc, bool* ambiguous,
                                   bool inline_only);
// For a using-directive met by unqualified lookup: the name in the
// nominated namespace, its inline namespaces and what it nominates in turn.
fe_symbol* lookup_in_nominated_namespace(il_namespace* ns, name_locator* locator,
                                         lookup_options* o, bool* ambiguous);

// Operator functions (operator kinds of the operator-name table).
fe_symbol* lookup_operator_in_scope(int op, il_type* scope);
// The class template std::initializer_list once <initializer_list> declared
// it (null before).
fe_symbol* std_initializer_list_template();
fe_symbol* find_file_scope_operator(int op);
bool operator_name_has_binding(int op);

// The names of a namespace (null: the file scope's).
name_list_header* namespace_name_list(il_namespace* ns);
