// Qualified-name scanning. In C++ a name may carry a nested-name-specifier
// (::x, N::C::x, T::template U<int>::x, decltype(e)::x, __super::f, C::~C,
// C::operator+, C::*). The scan consumes the whole qualifier, looking each
// component up as it goes, and leaves the current token as one identifier
// token whose locator carries the final name and its qualifier; the final
// name itself is looked up by the caller. In C it only reports whether the
// current token is an identifier.
#pragma once

#include <cstdint>

#include "cfe/names/name_locator.h"

struct il_type;

// The scan option word.
enum : uint32_t {
  qnf_template_name_alone = 0x1,
  qnf_unqualified_destructor = 0x2,
  qnf_no_qualified = 0x4,
  qnf_no_global = 0x8,
  qnf_no_operator = 0x10,
  qnf_destructor_context = 0x20,
  qnf_builtin_destructor = 0x40,
  qnf_check_member_qualifier = 0x80,
  qnf_plain_name_before_less = 0x100,
  qnf_no_period_qualifier = 0x200,
  qnf_lookup_bit26 = 0x400,
  qnf_keep_injected = 0x800,
  qnf_keep_template_keyword = 0x1000,
  qnf_no_partial_specialization = 0x2000,
  qnf_cli_builtin_qualifier = 0x4000,
  qnf_primary_template_declaration = 0x8000,
  qnf_quiet_not_template = 0x10000,
  qnf_template_seen = 0x20000,
  qnf_strict_template_names = 0x40000,
  qnf_quiet = 0x80000,
  qnf_no_member_qualifier_check = 0x100000,
  qnf_no_ms_implicit_arguments = 0x200000,
  qnf_drop_own_class = 0x400000,
  qnf_no_template_adjust = 0x800000,
  qnf_base_specifier = 0x1000000,
};

// One component of a qualifier as written, shared among equal ones; the
// chain through `previous` rebuilds the qualifier exactly.
struct qualifier_record {
  qualifier_record* next;      // in the owner's list
  void* entity;                // class or enum type, or namespace
  qualifier_record* previous;  // the component before this one
  char* text;                  // in file-scope memory
  bool is_class;
};
const char* qualifier_record_text(const void* record);
// Per-unit reset of the shared records.
void reset_qualifier_records();
qualifier_record* record_qualifier(qualifier_record** owner_list, void* entity,
                                   qualifier_record* previous, const char* text, bool is_class);

// 1 when the current token is now an identifier token for the (possibly
// qualified) name, possibly an error locator; 0 when it is not a name or
// became a "ptr to member", "cli typeid" or "decltype construct" token.
int scan_qualified_name(uint32_t scan_options, il_type* object_type);

// Looks the locator up where the context symbol is declared: the global
// namespace (global flag), the class of a class member, the namespace of a
// namespace member, or by ordinary lookup unless no_ordinary; a class
// template result counts as none.
fe_symbol* lookup_in_context_of(uint32_t option_word, name_locator* locator, fe_symbol* context,
                                bool global, bool no_ordinary);
// Messages 284, 282 and 504 for the scan options' restrictions; true when
// one was issued.
bool check_name_restrictions(source_position position, uint32_t scan_options);
bool is_template_symbol(const fe_symbol* s);
bool ms_qualifier_acceptable(const fe_symbol* s);
bool is_current_instantiation(il_type* cls, bool destructor);
// True when the raw input after the current token shows that no "::", "<"
// or separating "." can follow.
bool name_cannot_continue();
// The choice between a member-access lookup in the object's class (r) and
// the lookup in the context (c).
fe_symbol* resolve_member_access_lookup(fe_symbol* r, fe_symbol* c, bool template_args,
                                        bool caller_flag, il_type* object_type);

// A compact, shareable reference to the name in the current locator.
struct name_reference {
  name_reference* next;
  qualifier_record* qualifier;
  uint8_t flags;  // 0x01 leading "::", 0x02 class-qualified, 0x04 __super
  bool template_context;
  il_type* destructor_type;
  int template_arg_count;
  identifier_entry* identifier;
};
void make_name_reference(const name_locator* locator, name_reference* ref);
name_reference* intern_name_reference(const name_reference* ref, name_reference** owner);
name_reference* current_name_reference(name_reference** owner);
