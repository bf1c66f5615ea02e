// The IL debug dump: the whole IL of a unit as text, using the IL's own
// enumerator names. It goes to the trace file (standard output by default)
// only when asked, never into the preprocessed output.
#pragma once

#include <cstdio>
#include <string>

#include "cfe/il/il_entries.h"

struct il_type;
struct il_constant;
struct il_expr_node;
struct il_statement;
struct il_dynamic_init;
struct il_routine;
struct il_source_file;

// The dump's options (from the trace word of group 1).
struct il_dump_options {
  bool verbose = false;        // trace bit 0x10
  bool expression_trees = false;  // trace bit 0x40
  bool short_statements = true;   // trace bit 0x100 clear
  bool compact_expressions = true;  // trace bit 0x200 clear
  bool no_line_lookup = false;  // the pseudo-C pass
};
extern il_dump_options il_dump_opts;

// Where dump lines go.
std::FILE* il_dump_stream();

// Set while the hand-over dumps: unnamed entities are shown by made-up
// "TMP.n" names (kept beside the IL, never stored in it); otherwise by
// their addresses ("0v...").
extern bool il_dump_naming_active;

void fill_il_enum_names();
// Reports and fills empty slots of a name table (none with the built-in
// tables).
void check_il_enum_names(const char** table, int size, const char* label);

void clear_dump_seen_set();
void dump_source_files(std::FILE* out);
void dump_scope(std::FILE* out, il_scope* scope, int indent);
void dump_routine(std::FILE* out, il_routine* routine, int indent);
void dump_templates(std::FILE* out, il_scope* file_scope);
void dump_class_layouts(std::FILE* out, il_scope* file_scope);
void dump_pseudo_c_classes(std::FILE* out, il_scope* file_scope);
void print_qualified_name(std::FILE* out, const void* entity, il_entry_kind kind);

// --- Types, constants, expressions and statements -------------------------------------------
// The short type text ("TY%1d:" first when with_number); bounded in length.
std::string type_dump_text(const il_type* type, bool with_number = false);
void dump_type_and_dependencies(std::FILE* out, il_type* type, int indent, bool force);
std::string dump_constant_text(const il_constant* constant);
std::string dump_expression_text(const il_expr_node* expr);
std::string dump_dynamic_init_text(const il_dynamic_init* init);
void dump_expression_tree(std::FILE* out, const il_expr_node* expr, int depth);
void dump_statement(std::FILE* out, il_statement* statement, int indent);
// The number of a type in the dump, given on first mention.
int type_dump_number(il_type* type);

// The longest short type text written.
constexpr size_t short_type_text_limit = 4095;
