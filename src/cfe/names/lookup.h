// Unqualified name lookup: what a name means where it is used. The open
// scopes are searched from the innermost outwards along their lookup links;
// block and class members are found on the identifier's own binding chain,
// namespace members in the namespaces' tables, then using-directives, class
// members through base classes and the two contexts of a template
// instantiation. Older dialects add fallbacks (C's reuse of an out-of-scope
// extern declaration, cfront's nested-class anachronism).
#pragma once

#include <cstdint>

#include "cfe/names/lookup_options.h"
#include "cfe/names/name_locator.h"

struct scope_stack_entry;
struct il_type;

// The symbol the locator's name denotes here, or null; the result is also
// stored in the locator (a projection is returned as its target). A locator
// that already holds a symbol returns it without a search; an error locator
// returns null.
fe_symbol* lookup_identifier(name_locator* locator, uint32_t option_word);

// Counts, while installed, the names lookup_identifier finds bound in an
// open template declaration scope: an instance's parameters (and what an
// enclosing template binds), and the template's name standing for the
// instance. A base specifier that names one was dependent in the template.
// Only scopes open when the probe was installed count: an instance made
// meanwhile binds its own. Names of types of the template's own count as
// parameters too: a class or enumeration declared in it (a member of the
// instance or of a class nested in it, a local class of one of its
// functions), a typedef whose type named what the template binds, the
// instance's own name where the instance is made from the template.
// Probes nest (a declaration inside a base specifier): each counts.
struct template_binding_probe {
  int depth = 0;  // scope_stack_depth at installation
  int params = 0;
  int injected_names = 0;
  template_binding_probe* outer = nullptr;
};
extern template_binding_probe* active_template_binding_probe;
void install_template_binding_probe(template_binding_probe* probe);
// Puts back the probe that was active when this one was installed.
void remove_template_binding_probe(template_binding_probe* probe);

// The innermost declaration scope only: the symbol a new declaration of
// the name would meet there, or null.
fe_symbol* lookup_in_current_scope(uint32_t option_word, name_locator* locator);

// The symbol found by looking the text up in a class or namespace (null:
// the global namespace) with the option word.
fe_symbol* lookup_name_text(const char* text, void* class_or_namespace, bool is_class,
                            uint32_t option_word);

// The steps of the walk, for the lookups built on it.
fe_symbol* walk_scope_stack(name_locator* locator, lookup_options* o, int from, int stop);
fe_symbol* search_identifier_chain(int kind, int depth, name_locator* locator, lookup_options* o);
fe_symbol* search_scope_table(int kind, int depth, name_locator* locator, lookup_options* o);
fe_symbol* search_class_scope(int depth, name_locator* locator, lookup_options* o);
fe_symbol* add_using_directive_results(lookup_options* o, int depth, fe_symbol* acc,
                                       name_locator* locator);
fe_symbol* lookup_in_instantiation_context(int depth, name_locator* locator, lookup_options* o);

// The scope index where lookup-result carriers live.
int innermost_result_scope();
// The symbol to use instead of a found symbol that carries a forwarding
// link.
fe_symbol* enclosing_class_of_tag(fe_symbol* s);
// The class type of a class or class-reactivation entry.
il_type* entry_class_type(const scope_stack_entry& e);
// Whether a class scope of the class is open on the scope stack.
bool class_scope_is_open(const il_type* cls);

// C: a block-scope extern declaration kept after its block closed (kinds
// 14, 15), when the symbol table has one usable under the option word.
fe_symbol* find_out_of_scope_extern(const name_locator* locator, uint32_t option_word);
// The identifier flag: nested types of classes can be found through the
// nested-class anachronism.
constexpr uint8_t idf_nested_class_candidates = 0x01;
