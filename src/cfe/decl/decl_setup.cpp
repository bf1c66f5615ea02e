/*
 * Runs the set-up functions of the declaration, attribute, template and class modules from two
 * flat lists, one for state built once per run and one for state that each translation unit starts
 * afresh. The unit list ends by setting the switch that the specifier scan tests before it reads
 * "[[" as an attribute.
 */
#include "cfe/decl/decl_setup.h"

#include "cfe/class/inheriting_ctors.h"
#include "cfe/class/friends.h"
#include "cfe/class/file_scope_types.h"
#include "cfe/decl/attribute_handlers.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_loop.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/function_decls.h"
#include "cfe/decl/implicit_member_defs.h"
#include "cfe/decl/ms_attributes.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/decl/register_names.h"
#include "cfe/class/lambda_closures.h"
#include "cfe/expr/user_literals.h"
#include "cfe/lex/token_cache.h"
#include "cfe/names/xref_listing.h"
#include "cfe/template/function_templates.h"
#include "cfe/template/variable_templates.h"

void init_declaration_modules() {
  init_decl_state_module();
  init_decl_loop_module();
  init_pending_pragmas_module();
  init_register_names();
  class_decl_init_once();
}

// The last step derives its switch from cpp11_mode(), so the language dialect and standard level
// must be settled before this runs.
void init_declarations_for_tu() {
  init_decl_loop_for_tu();
  init_attributes_for_tu();
  init_ms_attributes_for_tu();
  init_xref_listing_for_tu();
  init_attribute_handlers_for_tu();
  init_function_decls_for_tu();
  init_pending_pragmas_for_tu();
  class_decl_init_for_tu();
  init_function_templates_for_tu();
  init_variable_templates_for_tu();
  init_implicit_member_defs_for_tu();
  init_inheriting_ctors_for_tu();
  init_friend_templates_for_tu();
  reset_lambda_closures_for_tu();
  install_user_literal_hook();
  // The "[[...]]" attribute syntax comes with C++11.
  cpp11_attributes_enabled = cpp11_mode();
}
