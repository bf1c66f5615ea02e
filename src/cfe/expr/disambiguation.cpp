#include "cfe/expr/disambiguation.h"

#include "cfe/expr/expr_modes.h"
#include "cfe/expr/pending_services.h"
#include "cfe/lex/tokens.h"
#include "com/driver/not_built.h"

bool is_declaration_ahead(unsigned context) {
  unsigned options = 0;
  if (!(context & dac_statement_level_only)) options |= 0x1;
  if (context & dac_single_parameter) options |= 0x2;
  bool starts = token_starts_declaration(options);
  if (!ex_cplusplus()) return starts;
  if (!starts) return current_token.kind == tok_overload;
  subsystem_not_available("C++ declaration/expression disambiguation");
}
