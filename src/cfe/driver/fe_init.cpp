// Front-end start-up lists, module state registration and the callback
// registry.
//
// The lists call the modules' set-up routines in a fixed order; a module
// that is added to the front end adds its routines at its place in each
// list (the comments name the places of modules still to come).
#include "cfe/driver/fe_init.h"

#include <cstring>
#include <ctime>
#include <vector>

#include "cfe/class/base_classes.h"
#include "cfe/driver/ctrl_fe_bridge.h"
#include "cfe/diag/diag_control.h"
#include "cfe/decl/decl_setup.h"
#include "cfe/decl/predeclared.h"
#include "pwr/cfe/target_builtins.h"
#include "cfe/pp/directives.h"
#include "cfe/driver/fe_hash.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/host_envir.h"
#include "cfe/driver/host_files.h"
#include "cfe/pp/if_conditions.h"
#include "cfe/pp/pragmas.h"
#include "cfe/translate/tran_pragma.h"
#include "cfe/types/class_layout.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_handover.h"
#include "cfe/il/il_text.h"
#include "cfe/il/il_walk.h"
#include "cfe/il/scope_lists.h"
#include "cfe/lex/keywords.h"
#include "cfe/lex/lexer_setup.h"
#include "cfe/diag/line_map.h"
#include "cfe/lex/line_reader.h"
#include "cfe/pp/macro_defs.h"
#include "cfe/pp/macro_expand.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/pp/operator_macros.h"
#include "cfe/pp/pp_output.h"
#include "cfe/pp/pragmas.h"
#include "cfe/pp/predef_macros.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/operand_layer.h"
#include "cfe/lex/source_files.h"
#include "cfe/types/target_int.h"
#include "cfe/lex/tokens.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/types_setup.h"
#include "cfe/driver/trans_unit.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "cor/output/asm_options.h"

int compilation_active = 0;
char compilation_date_text[COMPILATION_DATE_TEXT_SIZE];
FILE* preprocessing_output = nullptr;

namespace {

std::vector<const pch_variable_row*> pch_variable_table;

fe_callback callback_registry[CALLBACK_SLOTS] = {};

// The file-kind message that names the preprocessing output in file errors.
constexpr int FILE_KIND_PREPROCESSING_OUTPUT = 1528;

bool cplusplus_mode() { return fe_settings.language_dialect == dialect_cpp; }
void init_il_entries() { init_il_entry_module(cplusplus_mode()); }
void init_symbol_table() { init_symbol_table_module(cplusplus_mode()); }

void fill_fixed_callbacks() {
  callback_registry[CB_STRING_HASH_33] = reinterpret_cast<fe_callback>(&string_hash_33);
  callback_registry[CB_IDENTITY] = reinterpret_cast<fe_callback>(&identity_callback);
}

// Source of a pch_variable_row's bytes.
unsigned char* row_data(const pch_variable_row& row) {
  if (row.indirect) return *static_cast<unsigned char**>(row.address);
  return static_cast<unsigned char*>(row.address);
}

void open_primary_source_common(bool for_pch) {
  if (!open_include_file(false, false, tu_source_name, false, false, false, false, false, nullptr)) return;
  // No saved state is ever loaded in place of the forced includes, so
  // they are read in every mode.
  if (!for_pch) process_forced_includes();
  read_source_line(true, false);
}

}  // namespace

void* identity_callback(void* value) { return value; }

void register_callback(int slot, fe_callback routine) {
  if (!callback_registry[CB_STRING_HASH_33]) fill_fixed_callbacks();
  if (slot <= CB_NONE || slot >= CALLBACK_SLOTS || (callback_registry[slot] && callback_registry[slot] != routine)) {
    SET_ERROR_SITE("fe_init", __LINE__);
    Internal_Error("callback slot %d cannot take a routine", slot);
  }
  callback_registry[slot] = routine;
}

fe_callback callback_at(int slot) {
  if (!callback_registry[CB_STRING_HASH_33]) fill_fixed_callbacks();
  // Slot numbers can come from a precompiled-header file: never index
  // outside the table.
  if (slot <= CB_NONE || slot >= CALLBACK_SLOTS) return nullptr;
  return callback_registry[slot];
}

int register_pch_variables(const pch_variable_row* list) {
  if (pch_variable_table.size() >= PCH_VARIABLE_LISTS) {
    SET_ERROR_SITE("fe_init", __LINE__);
    Internal_Error("too many precompiled-header variable lists");
  }
  pch_variable_table.push_back(list);
  return static_cast<int>(pch_variable_table.size());
}

int pch_variable_list_count() { return static_cast<int>(pch_variable_table.size()); }

void clear_pch_variable_lists() { pch_variable_table.clear(); }

bool write_pch_module_variables(FILE* stream) {
  for (const pch_variable_row* list : pch_variable_table)
    for (const pch_variable_row* row = list; row->address; ++row) {
      if (row->size == 0) continue;
      if (std::fwrite(row_data(*row), 1, row->size, stream) != row->size) return false;
    }
  return true;
}

bool read_pch_module_variables(FILE* stream) {
  for (const pch_variable_row* list : pch_variable_table)
    for (const pch_variable_row* row = list; row->address; ++row) {
      if (row->size == 0) continue;
      if (std::fread(row_data(*row), 1, row->size, stream) != row->size) return false;
    }
  return true;
}

void clear_current_positions() {
  current_token.position = null_source_position;
  error_position = null_source_position;
}

namespace {

void (*list_observer)(const char* list, const char* step) = nullptr;

struct fe_setup_step {
  const char* name;
  void (*run)();
};

void run_steps(const char* list, const fe_setup_step* steps, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (list_observer) list_observer(list, steps[i].name);
    steps[i].run();
  }
}

template <size_t N>
void run_steps(const char* list, const fe_setup_step (&steps)[N]) {
  run_steps(list, steps, N);
}

void set_multibyte_locale_when_enabled() {
  if (fe_settings.sw[opt_multibyte_chars]) set_multibyte_locale();
}

void take_compilation_date() {
  std::time_t now = std::time(nullptr);
  const char* text = std::ctime(&now);
  if (!text) text = "";
  if (std::strlen(text) >= COMPILATION_DATE_TEXT_SIZE) assertion_failed("fe_init", 2138);
  std::strcpy(compilation_date_text, text);
  compilation_active = 1;
}

void open_preprocessing_output_when_asked() {
  if (!fe_settings.preprocess_only_mode) return;
  open_preprocessing_output();
  if (preprocessing_output && fe_settings.preprocessed_output_file_name.empty() && ctrl_num(CTRL_preprocess) > 0)
    emit_preprocessed_header(preprocessing_output);
}

// The preprocessor's per-unit state: macros, then directives, pragmas and
// the side outputs.
void init_macros_for_tu() {
  init_macro_definitions_for_tu();
  init_macro_expansion_for_tu();
  init_operator_macros_for_tu();
}
void init_directives_for_tu() {
  init_directive_module_for_tu();
  init_if_conditions_for_tu();
  init_pragmas_for_tu();
  // The back end's pragmas (control, weak, ...) are offered to the translator first.
  control_pragma_translator = fe_settings.no_code_generation ? nullptr : tran_pragma_control;
  library_request_translator = fe_settings.no_code_generation ? nullptr : add_linker_command;
  init_pp_output_for_tu();
}
void init_keywords_for_tu() {
  derive_keyword_switches();
  enter_keywords();
}
void declare_vector_types_of_main_unit() {
  if (tu_is_main_unit && vector_keywords) declare_vector_types();
}
void reset_directives() {
  reset_directive_module();
  reset_pragma_module();
}

void leave_preprocessing_to_main_units() {
  if (tu_is_main_unit) return;
  fe_settings.write_preprocessed_output = 0;
  fe_settings.preprocess_only_mode = 0;
}

// The modules still to come take their places where the comments say.
const fe_setup_step early_steps[] = {
    // IL entry-kind names.
    {"memory regions", init_mem_manage_early},
    {"host environment", init_host_envir_early},
    {"option defaults", init_fe_options_early},
    {"target description", init_target_description},
    {"diagnostics", init_diagnostics_early},
    {"precompiled headers", clear_pch_variable_lists},
    // Scope stack made empty.
    {"translation units", clear_tu_manager},
    // Type comparison.
};

const fe_setup_step one_time_steps[] = {
    {"positions", clear_current_positions},
    {"multibyte locale", set_multibyte_locale_when_enabled},
    {"target description", init_char_kind_sizes},
    {"host environment", init_host_envir_module},
    {"declarations", init_declaration_modules},
    // Default-argument caching.
    {"diagnostics", init_diagnostics_module},
    {"operand layer", init_operand_layer_module},
    // Constant folding.
    {"IL display", init_il_display},
    {"IL entries", init_il_entries},
    {"IL module", init_il_module},
    {"IL dump", init_il_dump_options},
    {"line map", init_line_map_module},
    // Name lookup.
    {"types and layout", init_types_modules},
    {"lexer", init_lexer_module},
    {"operator names", init_operator_name_texts},
    {"memory regions", init_mem_manage_module},
    // Precompiled headers, pending pragmas.
    {"directives", init_directive_module},
    {"pragmas", init_pragma_module},
    // Statements, reference marking.
    {"symbol table", init_symbol_table},
    // Scope stack, templates, multi-unit correspondence.
    {"translation units", init_tu_manager},
    // Multi-unit checking, lowering, C99 lowering, name mangling,
    // attributes, asm statements, Microsoft attributes.
};

const fe_setup_step reset_steps[] = {
    {"compilation date", take_compilation_date},
    // Statement block stack emptied.
    {"diagnostics", reset_diagnostics},
    // Constant folding.
    {"memory regions", reset_mem_manage},
    {"line map", reset_line_map},
    {"host environment", reset_host_envir},
    // Object file name.
    {"IL display", reset_il_display},
    {"IL entries", reset_il_module},
    {"IL walkers", reset_il_walkers},
    {"lexer", reset_lexer_module},
    // Symbol table, scope stack, declaration processing, class declarations.
    {"types and layout", reset_types_modules},
    // Default-argument caching, templates, multi-unit checking.
    {"operand layer", reset_operand_layer},
    // Macros, statements, precompiled headers, pending pragmas.
    {"directives", reset_directives},
    {"target description", reset_target_description},
    {"target integers", reset_integer_limits},
    // Host floating-point constants, lowering, C99 lowering, name mangling,
    // attributes, Microsoft attributes; the language settings into the IL
    // header.
    {"preprocessing output", open_preprocessing_output_when_asked},
};

const fe_setup_step per_unit_steps[] = {
    {"positions", clear_current_positions},
    // Attributes.
    {"memory regions", init_mem_manage_for_tu},
    {"diagnostics", init_diagnostics_for_tu},
    {"host environment", init_host_envir_for_tu},
    {"IL entries", init_il_for_unit},
    {"IL module", init_il_module_for_tu},
    {"declarations", init_declarations_for_tu},
    {"lexer", init_lexer_for_tu},
    {"symbol table", init_symbol_table_for_tu},
    // Scope stack, templates, multi-unit checking.
    {"operand layer", init_operand_layer_for_tu},
    // Statements, class declarations.
    {"types and layout", init_types_for_tu},
    {"base classes", init_base_classes_for_tu},
    {"class layout", init_class_layout_for_tu},
    {"macros", init_macros_for_tu},
    {"directives", init_directives_for_tu},
    // Lowering, C99 lowering.
    {"keywords", init_keywords_for_tu},
    {"predefined macros", define_predefined_macros},
    {"file scope", push_unit_file_scope},
    {"C++ predeclarations", enter_cxx_predeclarations},
    {"predeclared entities", enter_predeclared_entities},
    {"vector types", declare_vector_types_of_main_unit},
    {"intrinsics", declare_intrinsics},
    {"target builtins", declare_target_builtins},
    {"preprocessing off for units on demand", leave_preprocessing_to_main_units},
};

}  // namespace

void set_fe_list_observer(void (*observer)(const char* list, const char* step)) { list_observer = observer; }

void init_front_end_early() { run_steps("early", early_steps); }
void init_front_end_modules() { run_steps("one-time", one_time_steps); }
void reset_front_end_modules() { run_steps("reset", reset_steps); }
void init_front_end_for_tu() { run_steps("per-unit", per_unit_steps); }

void open_primary_source() { open_primary_source_common(false); }

void open_primary_source_for_pch() { open_primary_source_common(true); }

void open_preprocessing_output() {
  const std::string& name = fe_settings.preprocessed_output_file_name;
  if (name.empty()) {
    preprocessing_output = stdout;
    return;
  }
  file_status status{};
  preprocessing_output = open_deferred_output(&status, name.c_str(), false);
  if (!preprocessing_output) file_error_message(&status, ds_catastrophe, FILE_KIND_PREPROCESSING_OUTPUT, name.c_str());
}
