// Pragmas: a #pragma line is first offered to the control-pragma
// translator; otherwise its first token names a pragma kind whose
// descriptor says when the handler runs (at once, at the end of the
// directive, or later, bound to the next declaration or statement). The
// handlers of the preprocessor's own pragmas are here, with #ident, the
// include_alias table and the conform(forScope) stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cfe/diag/line_map.h"
#include "cfe/lex/token_cache.h"

enum pragma_kind : std::uint8_t {
#define PRAGMA_KIND(number, name, spelling) name = number,
#include "cfe/pp/pragma_kinds.def"
#undef PRAGMA_KIND
};
extern const char* const pragma_kind_names[pk_last + 1];

// Capture flags of a descriptor.
enum : std::uint8_t {
  pcf_bind_first = 0x08,
  pcf_keep_text = 0x10,
  pcf_expand = 0x20,
  pcf_full = 0x40,  // keywords, literal conversion and concatenation
  pcf_raw = 0x80,
};
// More flags.
enum : std::uint8_t {
  pmf_not_nameable = 0x02,
  pmf_raw_strings = 0x10,
};

struct pending_pragma;
using pragma_handler = void (*)(pending_pragma* record);

struct pragma_descriptor {
  pragma_descriptor* next;
  pragma_kind kind;
  int timing;  // 1, 2: bound later; 3: end of the directive; 5: at once
  std::uint8_t handler_slot;
  std::uint8_t capture_flags;
  std::uint8_t more_flags;
  int place;
};

struct pending_pragma {
  pending_pragma* next;
  const pragma_descriptor* descriptor;
  token_cache tokens;
  source_position position;            // of the pragma's name
  source_position directive_position;  // of the directive
  std::uint8_t flags;                  // 0x02 from __pragma, 0x04 already run
  const char* text;                    // the kept text
  void* target;                        // result fields for the declaration processing
  std::uintptr_t values[2];
};

// The control-pragma translator of the back end, when one is built:
// 0 not a control pragma, 2 an ident request, else applied.
extern int (*control_pragma_translator)(const char* text);
// Takes the library name of each comment(lib, ...) pragma for the object
// file, when code is generated.
extern void (*library_request_translator)(const char* text, std::size_t length);

void do_pragma_directive(source_position directive_pos);
void do_ident_directive(source_position directive_pos);
// Reads the pragma name; *handled: the control translator took the line.
const pragma_descriptor* read_pragma_name(source_position* position, bool* handled);
void dispatch_pragma(source_position position, const pragma_descriptor* descriptor, bool from_operator,
                     source_position directive_pos);
// The pragma operators: _Pragma("...") and __pragma(...); the name is the
// current token. Answer false after an error.
bool do_pragma_operator();
bool do_ms_pragma_operator();

// A pragma made from a lint comment (ARGSUSED 3, VARARGS 4 with its
// count, NOTREACHED 5), waiting for the next declaration.
void make_lint_pragma(int kind, int count, const source_position* position);

// Runs the timing-3 pragmas that wait for the end of the directive.
void run_end_of_directive_pragmas();
void process_pending_stdc_pragmas();

// The file name an include_alias pragma gives the current header-name
// token, or null.
const char* find_include_alias();

// State read by class layout and the code generator.
// Pragmas handed on past the preprocessor (all but once, hdrstop, no_pch,
// push_macro, pop_macro and GCC, with those the code generator takes)
// since the run began.
extern unsigned long pragmas_beyond_preprocessing;

// push_macro / pop_macro: per name, the macro symbol current at each push
// (null: not defined) with a copy of its definition then, oldest first.
struct fe_symbol;
struct macro_definition;
struct pushed_macro {
  fe_symbol* symbol;
  macro_definition* definition;
};
const std::map<std::string, std::vector<pushed_macro>>& pushed_macro_stacks();
// A saved header prefix's stacks come back entry by entry, oldest first.
void restore_pushed_macro(const std::string& name, const pushed_macro& entry);
extern bool ms_struct_layout;
extern bool reverse_bit_fields;
extern bool map_region_active;
// STDC pragma states: 1 off, 2 on, 3 default (0: never set).
extern int stdc_fp_contract, stdc_fenv_access, stdc_cx_limited_range;

// The Microsoft for-scope setting of #pragma conform(forScope, off): a
// for-init declaration goes to the enclosing scope.
bool conform_for_scope_setting();

void init_pragma_module();
void init_pragmas_for_tu();
void reset_pragma_module();
