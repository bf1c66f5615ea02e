// State the translator's Parts share while a source file is translated:
// the routine being translated, scope numbers, the per-routine switches
// that expression, call and entry translation set and the routine driver
// reads, and the per-file settings read once at the start.
#pragma once

#include <cstdint>
#include <vector>

struct ND;
struct ST;
struct TY;
struct il_routine;
struct il_scope;
struct il_statement;

struct tran_globals {
  // The file.
  std::vector<il_scope*> units;      // file scopes of the units, arrival order
  int language_code = 3;             // 3 C, 2 K&R C, 4 C++, 5 cfront C++
  uint32_t trace_mask = 0;           // trace group 2 as a mask
  int32_t scope_counter = 0;         // scope numbers handed out in the file
  int32_t down_scope_counter = 0;    // numbers of statics met by reference
  int32_t routine_counter = 0;       // routines of the file (first is 2)
  int32_t routines_translated = 0;
  bool has_inline = false;           // an inline routine was seen
  bool escape_analysis_ran = false;
  ND* dynamic_init_code = nullptr;   // the unit's static initialisation code
  il_routine* static_init_routine = nullptr;
  ST* asm_pseudo[2] = {};            // the asm pseudo routines: plain, extended
  bool zero_init_switch = false;     // the data writer's zero-initialised switch

  // The routine.
  il_routine* routine = nullptr;
  il_scope* body_scope = nullptr;
  ST* routine_st = nullptr;
  const char* routine_name = nullptr;
  int32_t scope_number = 0;          // current scope number (0: file)
  bool cannot_throw = false;
  il_statement* statement = nullptr; // the statement being translated
  int return_kind = 0;               // 1 with a result type, else 2
  ST* hidden_result = nullptr;       // "_HIDDEN%ARG" or its radical copy
  bool local_passed_by_ref = false;
  bool external_copy_request = false;
  bool non_bool_return = false;
  bool byref_addr_taken = false;
  bool discard_unused = false;       // tran_expr_or_noop may drop discarded nodes
  ND* entry_statements = nullptr;
  int32_t owner_counter = 0;         // images of the routine ("AGGR.CONST")
};

extern tran_globals tran;

// The scope number a block takes when it declares something.
inline int32_t next_scope_number() { return ++tran.scope_counter; }

// Forgets the file's state (end of file, tests).
void reset_tran_globals();
