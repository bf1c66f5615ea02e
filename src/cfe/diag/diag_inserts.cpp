// Rendering of the entity, type and position inserts of message texts.
#include "cfe/diag/diag_inserts.h"

#include <cstdio>
#include <cstring>

#include "cfe/diag/diag_catalogue.h"
#include "cfe/driver/host_envir.h"
#include "cfe/names/identifiers.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/diag/line_map.h"
#include "cfe/names/symbols.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_text.h"
#include "cfe/types/type_text.h"
#include "cfe/types/types.h"

int template_typedefs_in_diagnostics;

void prepare_insert_display() {}

namespace {

// The diagnostic client's display block: text goes to the segment.
il_display_control segment_block(message_segment* seg) {
  il_display_control b;
  clear_il_display_control(&b);
  b.output_text = [](const char* text, il_display_control* block) {
    segment_append(static_cast<message_segment*>(block->user_data), text);
  };
  b.user_data = seg;
  b.kr_spelling = fe_settings.language_dialect == dialect_knr_c;
  b.c99_bool_spelling = !type_modes.cplusplus && fe_settings.std_version >= 199901;
  b.expand_instance_typedefs = !template_typedefs_in_diagnostics;
  return b;
}

// The kind word of an entity insert and the type its full form shows.
const char* entity_kind_word(const fe_symbol* t, const il_type** type) {
  *type = nullptr;
  switch (t->kind) {
    case sk_keyword: return "keyword";
    case sk_macro: return "macro";
    case sk_constant:
      if (t->data) *type = static_cast<const il_constant*>(t->data)->type;
      return "constant";
    case sk_type:
      return t->data && static_cast<const il_type*>(t->data)->kind == tk_template_param
                 ? "template parameter"
                 : "type";
    case sk_class_or_struct: return type_modes.cplusplus ? "class" : "struct";
    case sk_union: return "union";
    case sk_enum: return "enum";
    case sk_variable: {
      const auto* v = static_cast<const il_variable*>(t->data);
      if (v) *type = v->type;
      return v && v->param_type ? "parameter" : "variable";
    }
    case sk_field:
      if (t->data) *type = static_cast<const il_field*>(t->data)->type;
      return type_modes.cplusplus ? "member" : "field";
    case sk_static_data_member:
      if (t->data) *type = static_cast<const il_variable*>(t->data)->type;
      return "member";
    case sk_member_function:
    case sk_routine:
      if (t->data) *type = static_cast<const il_routine*>(t->data)->type;
      return "function";
    case sk_label: return "label";
    case sk_extern_variable: return "variable";
    case sk_extern_routine: return "function";
    case sk_overloaded_function: return "overloaded function";
    case sk_parameter: return "parameter";
    case sk_class_template: return "class template";
    case sk_function_template: return "function template";
    case sk_namespace: return "namespace";
    case sk_property_set: return "property";
    default: return nullptr;
  }
}

// Kinds whose full form reads as a declaration, so the word is dropped.
bool full_form_drops_word(symbol_kind k) {
  switch (k) {
    case sk_variable:
    case sk_static_data_member:
    case sk_member_function:
    case sk_routine:
    case sk_extern_variable:
    case sk_extern_routine:
    case sk_parameter:
    case sk_function_template:
      return true;
    case sk_field:
      return type_modes.cplusplus;
    default:
      return false;
  }
}

}  // namespace

void display_type_insert(message_segment* seg, const il_type* type) {
  if (!type) return;
  segment_append(seg, "\"");
  segment_mark_quote_start(seg);
  il_display_control b = segment_block(seg);
  display_type(type, &b);
  segment_mark_quote_end(seg);
  segment_append(seg, "\"");
}

void display_entity_insert(message_segment* seg, const fe_symbol* symbol,
                           const source_position* message_position) {
  if (!symbol) return;
  const fe_symbol* target = symbol_target(const_cast<fe_symbol*>(symbol));
  if (!target) target = symbol;
  const il_type* type = nullptr;
  const char* word = entity_kind_word(target, &type);
  bool full = seg->mod_full && type;
  if (word && !seg->mod_omit_kind && !(full && full_form_drops_word(target->kind))) {
    segment_append(seg, word);
    segment_append(seg, " ");
  }
  segment_append(seg, "\"");
  segment_mark_quote_start(seg);
  // Constructors, destructors and conversion functions read as names only.
  int special = special_kind_of_routine_symbol(target);
  bool declaration_form = full && special != sfk_constructor && special != sfk_destructor &&
                          special != 7 && special != sfk_conversion;
  const fe_symbol* named = symbol_is_member(symbol) || (symbol->flags2 & 0x04) ? symbol : target;
  il_display_control out = segment_block(seg);
  if (declaration_form) display_type_prefix(type, false, true, 0, 0, &out);
  segment_append(seg, named->identifier ? named->identifier->name : "<unnamed>");
  if (declaration_form)
    display_type_suffix(&out, type, false, 0);
  else if (type && !seg->mod_omit_kind && is_routine_type(type))
    display_routine_params(&out, skip_typerefs(type));
  segment_mark_quote_end(seg);
  segment_append(seg, "\"");
  if (seg->mod_declared)
    display_position_insert(seg, &symbol->position, message_position, " (declared ", ")",
                            "(at end of source)");
}

void display_position_insert(message_segment* seg, const source_position* position,
                             const source_position* message_position, const char* prefix,
                             const char* suffix, const char* at_end_text) {
  if (!position || position->seq == 0) return;
  const char* file = nullptr;
  const char* full = nullptr;
  std::uint32_t line = 0;
  int at_end = 0;
  position_file_and_line(position->seq, &file, &full, &line, &at_end);
  if (at_end) {
    segment_append(seg, at_end_text);
    return;
  }
  bool show_file = std::strcmp(file, "-") != 0;
  if (show_file && message_position && message_position->seq != 0) {
    const char* own = nullptr;
    const char* own_full = nullptr;
    std::uint32_t own_line = 0;
    int own_end = 0;
    position_file_and_line(message_position->seq, &own, &own_full, &own_line, &own_end);
    show_file = std::strcmp(own, file) != 0;
  }
  segment_append(seg, prefix);
  if (line != 0) {
    char num[16];
    std::snprintf(num, sizeof num, "%u", line);
    segment_append(seg, message_text(1473));  // "at line "
    segment_append(seg, num);
    if (show_file) {
      segment_append(seg, message_text(1474));  // " of "
      segment_append(seg, "\"");
      segment_append(seg, printable_host_string(file));
      segment_append(seg, "\"");
    }
  } else if (show_file) {
    segment_append(seg, message_text(2405));  // "in "
    segment_append(seg, "\"");
    segment_append(seg, printable_host_string(file));
    segment_append(seg, "\"");
  }
  segment_append(seg, suffix);
}
