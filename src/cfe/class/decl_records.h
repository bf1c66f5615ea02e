// Small records that the declarators, the class and enum specifiers and the
// declaration processing share: the declaration-information record of a
// declarator with its parameter records, diagnostics that wait until a
// declaration is known to be erroneous, uses of incomplete classes that are
// checked again when the class is completed, and queries on symbols.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"
#include "cfe/names/symbols.h"

struct il_attribute;
struct il_type;
struct il_scope;
struct name_locator;
struct pending_pragma;

// One parameter of a function declarator (and the record of an identifier
// of an old-style parameter list).
struct param_record {
  param_record* next;
  fe_symbol* symbol;
  void* default_arg;
  source_position position;
  std::uint8_t kind;   // 3 when made
  std::uint8_t flags;  // prf_ bits
  source_position second_position;
  il_type* declared_type;      // old-style: the type its declaration gave
  std::uint8_t sclass;  // old-style: the storage class written
  int ordinal;          // its 0-based place in a prototype, unnamed parameters counted
  il_attribute* attributes;  // old-style: its declaration's attributes, for the parameter type
};
enum : std::uint8_t {
  prf_pack = 0x01,
  prf_declared = 0x02,  // old style: a declaration named it
  prf_error = 0x04,
};

struct pending_decl_diagnostic {
  pending_decl_diagnostic* next;
  source_position position;
  int message;
};

struct decl_info {
  param_record* params;
  param_record* second_list;
  int counter;
  source_position position;
  pending_decl_diagnostic* pending_diagnostics;
  int param_index;  // -1: none
  il_scope* prototype_scope;
  int prototype_scope_depth;  // -1: none open
  pending_pragma* pending_pragmas;
  std::uint8_t flags;
  std::uint8_t flags2;
  void* scope_type_records;  // types to restore when the block ends
  // C: the tags and enumerators declared in the parameter list (or the
  // old-style parameter declarations), which a definition's body sees.
  symbol_list_node* prototype_names;
};
// flags
enum : std::uint8_t {
  dif_has_default_arguments = 0x01,
  dif_inline = 0x02,
  dif_defined_here = 0x04,
  dif_defaulted = 0x08,
  dif_deleted = 0x10,
  dif_is_main = 0x20,
  dif_implicit = 0x40,
  dif_unnamed_parameter = 0x80,
};
// flags2 (the first is kept by init_decl_info)
enum : std::uint8_t {
  dif2_preserved = 0x01,
  dif2_identifier_list = 0x02,
  dif2_asm_function = 0x04,
  dif2_erroneous = 0x08,
  // "template<>" before a member of an instance: its specialization.
  dif2_member_specialization = 0x10,
};

// A use of a class or enum that needs it complete, checked again when the
// type is completed.
struct incomplete_class_use {
  incomplete_class_use* next;
  source_position position;
  std::uint8_t use_kind;  // 0 type use, 1 routine class parameter, 2 array element, 3 non-abstract element
  void* context;          // the array or routine type
  int extra;
  incomplete_class_use* class_next;  // the list kept per class
  il_type* waiting_class;
};

void init_decl_info(decl_info* info);
param_record* alloc_param_record();
void free_param_record(param_record* record);
void release_decl_list(param_record* list);
param_record* find_param_by_name(param_record* list, const identifier_entry* id);

// Enters one parameter of a function declarator in the current (prototype)
// scope; the record is appended to the info's list.
param_record* declare_parameter(decl_info* info, name_locator* locator, bool in_pack_expansion,
                                bool prototype_list);

void add_pending_decl_diagnostic(decl_info* info, const source_position* position, int message);
void issue_pending_decl_diagnostics(decl_info* info, bool erroneous_declaration);

void record_incomplete_class_use(il_type* cls, std::uint8_t use_kind, void* context,
                                 const source_position* position);
void recheck_incomplete_class_uses(il_type* cls);

// The IL entry behind a symbol and its entry kind (0 for none).
void* symbol_il_entry(const fe_symbol* s, int* entry_kind);

// Module state.
void init_decl_records_for_tu();
