// The places where the lexer hands work to front-end parts that are built
// on top of it: the declaration processing that takes pending pragmas, and
// the parts that look names up and resolve literal operators. Each owner
// installs its routines at set-up; a null hook means the owner is not part
// of the build, and the lexer then takes the plain path that the comment
// names. The preprocessor is called directly.
#pragma once

#include <cstdint>

#include "cfe/lex/tokens.h"

struct fe_symbol;
struct pending_pragma;
struct source_stack_entry;

struct lexer_hook_table {
  // --- Pragmas ---------------------------------------------------------
  // Pending pragmas met by the scanner where no declaration or statement
  // takes them. Null: they stay pending.
  void (*check_misplaced_pragma)();
  pending_pragma* (*copy_pragma_list)(pending_pragma* list);
  // Clears the "waiting" mark of each pragma of a list that a cache with
  // its owner flag takes over.
  void (*clear_pragma_waiting_marks)(pending_pragma* list);

  // --- Names and literals ----------------------------------------------
  // The literal operator for a user-defined literal's suffix (text of the
  // suffix, canonical spelling); *takes_characters set when the operator
  // is a template or a raw literal operator. Null: no operator (error).
  fe_symbol* (*resolve_user_defined_literal)(const char* suffix, token_kind literal_kind,
                                             bool* takes_characters);
  // Scans a possibly qualified name at the current identifier and leaves
  // one identifier token with its locator. Null: the name stays as is.
  void (*scan_qualified_name)();
  // Looks the current name up for "__if_exists" without messages: 1 the
  // name exists, 0 it does not, 2 its meaning depends on template
  // parameters. Null: every name counts as absent.
  int (*if_exists_lookup)();
  // The string literal of "__FUNCTION__" and its companions, and of
  // "__LPREFIX", made into the current token. Null: left as they are.
  void (*function_name_as_string)();
  void (*lprefix_string)();
  // An equal string literal already held by the current scope, or null.
  il_constant* (*pooled_string_literal)(const il_constant* literal);
  // The literal operator's locator rebuilt from its suffix.
  void (*make_literal_operator_locator)(const char* suffix, name_locator* locator);
};

extern lexer_hook_table lexer_hooks;
