// Keywords, built-in types and predeclarations: before the first token of
// a unit the identifier table receives the keywords of the language mode,
// and a C++ unit the entities a program may use without declaring them.
#pragma once

#include <cstdint>
#include <vector>

#include "cfe/lex/tokens.h"

// Keyword switches that no option owns; their values follow the language
// mode, the standard and the emulations.
struct keyword_switch_set {
  bool c_bool;
  bool static_assert_kw;
  bool alignas_kw;
  bool alignof_kw;
  bool thread_local_kw;
  bool thread_kw;
  bool underscore_restrict;
  bool gnu_attribute;
  bool decltype_kw;
  bool decltype_underscore_only;
  bool noexcept_kw;
  bool constexpr_kw;
  bool export_templates;
};
extern keyword_switch_set keyword_switches;
void derive_keyword_switches();

// Keyword entry forms.
void enter_keyword_with_short_form(const char* spelling, token_kind kind);
void enter_gnu_keyword_forms(const char* spelling, token_kind kind);
void reserve_future_keyword(const char* spelling);
void enter_directive_keyword(const char* spelling, token_kind kind);

// A spelling of a GNU keyword ("__asm__", "__typeof__", ...) while the GNU
// modes are off (Microsoft mode): such a name is undefined, never a
// function declared implicitly.
bool is_gnu_keyword_spelling(const char* name);

// Per unit: the keywords of the mode, then the C++ predeclarations.
void enter_keywords();
void enter_type_trait_keywords();
void enter_cxx_predeclarations();

// The vector-extension types of the main unit, kept for the target's
// intrinsic declarations, in the order they are made.
struct il_type;
extern std::vector<il_type*> builtin_vector_types;
void declare_vector_types();

// Operator kinds of tokens, and the spelling that follows "operator" for
// each operator kind (built once per run).
constexpr int operator_kind_count = 46;
extern std::uint8_t operator_kind_of_token[token_kind_count];
extern const char* operator_name_texts[operator_kind_count];
void init_operator_name_texts();

// The names of the C++/CLI operator functions (1 to 49).
extern const char* const cli_operator_names[49];
