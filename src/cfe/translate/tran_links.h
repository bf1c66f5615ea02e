// The translator's words beside the IL: each front-end type's TY, each
// field's FLD, each routine's function ST and the marks the translator
// gives it, each variable's ST and reference tree, each constant's constant
// ST and data object, each label's leaf and each case's label. The IL
// records belong to the front end; these live for one source file and are
// forgotten with the file's memory.
#pragma once

#include <cstdint>

struct FLD;
struct ND;
struct ST;
struct TY;
struct il_constant;
struct il_field;
struct il_label;
struct il_routine;
struct il_switch_case_entry;
struct il_type;
struct il_variable;

// Marks of routines.
enum : uint32_t {
  trm_translated = 0x1,        // Tran_PU has run for it
  trm_visited = 0x2,           // the need-marking walk has entered it
  trm_needed = 0x4,
  trm_cannot_throw = 0x8,
  trm_may_throw = 0x10,
  trm_indirect_calls = 0x20,
  trm_called_once = 0x40,
  trm_called_more = 0x80,
  trm_returns_bool = 0x100,
  trm_uses_eh = 0x200,
  trm_empty_ctor = 0x400,
  trm_comdat = 0x800,
  trm_calls_self = 0x1000,
  trm_internal_only = 0x2000,
  trm_uncaught_exception = 0x4000,
  trm_calls_va_funcx = 0x8000,
  trm_alias = 0x10000,
  trm_ext_inline = 0x20000,    // an inline definition meant for other units
  trm_address_used = 0x40000,  // named other than as the callee of a call
  trm_inline_definition_only = 0x80000,  // C: another unit defines it
};

struct tran_routine_info {
  ST* st = nullptr;
  uint32_t marks = 0;
  const char* name = nullptr;  // a name given by the translator
  int32_t number = -1;         // routine number while the call order is made
};

// Marks of variables.
enum : uint32_t {
  tvm_needed = 0x1,
  tvm_written = 0x2,
  tvm_escapes = 0x4,
  tvm_forward_named = 0x8,     // an initialiser named the local static first
  tvm_set_once = 0x10,
  tvm_set_used = 0x20,
  tvm_address_adjusted = 0x40,
  tvm_no_auto_home = 0x80,
  tvm_unnamed_described = 0x100,  // an unnamed handler parameter: described by its type
};

struct tran_variable_info {
  ST* st = nullptr;
  ND* ref_tree = nullptr;
  uint32_t marks = 0;
  const char* forced_name = nullptr;  // "UV.%1d" of an unnamed static
};

struct tran_constant_info {
  ST* const_st = nullptr;   // the constant ST of a scalar constant
  ST* object_st = nullptr;  // the data object of a string or aggregate
};

TY* tran_type_cache(const il_type* t);
void set_tran_type_cache(const il_type* t, TY* ty);
FLD* tran_field_fld(const il_field* f);
void set_tran_field_fld(const il_field* f, FLD* fld);
tran_routine_info& routine_info(const il_routine* r);
tran_variable_info& variable_info(const il_variable* v);
tran_constant_info& constant_info(const il_constant* c);
ND*& label_leaf_slot(const il_label* l);
ST*& case_label_slot(const il_switch_case_entry* e);

inline bool routine_marked(const il_routine* r, uint32_t m) { return (routine_info(r).marks & m) != 0; }
inline void mark_routine(const il_routine* r, uint32_t m) { routine_info(r).marks |= m; }

// Forgets everything (end of the source file, tests).
void reset_tran_links();
