// Microsoft declaration modifiers on class and enum heads, DLL attributes,
// "__w64", and uuid texts.
#include "cfe/decl/ms_modifiers.h"

#include <cctype>
#include <cstring>

#include "cfe/class/base_classes.h"
#include "cfe/decl/attribute_handlers.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/scope_lists.h"
#include "cfe/lex/scanner.h"
#include "cfe/types/types.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/symbols.h"

// Gathers Microsoft modifiers from class and enum heads and merges them into the class, checking
// GUID texts, DLL attributes and the pointer-to-member representation. scan_class_head_modifiers
// only fills a record and an attribute list; apply_class_modifiers later writes them into the
// class supplement through the helpers here. For the DLL interface, the representation and the
// uuid the first value stays, and a later differing head does not replace it. The representation
// check needs the base classes, so for a definition it has to wait until the class is complete.
void scan_class_head_modifiers(il_attribute** list, class_modifier_record* record, bool for_enum) {
  for (;;) {
    token_kind k = current_token.kind;
    // In C these keywords are taken only on enum heads; on a class head the token is left for the
    // caller.
    if ((k == tok_near || k == tok_far) && (cpp_mode() || for_enum)) {
      std::uint8_t bit = k == tok_near ? 16 : 32;
      std::uint8_t other = k == tok_near ? 32 : 16;
      // A repeated keyword only warns, and a conflicting one is an error that leaves the first in
      // force. Both are consumed, so the loop moves on.
      if (record->memory_bits & bit)
        warning_at(749, &current_token.position);
      else if (record->memory_bits & other)
        error_at(746, &current_token.position);
      else
        record->memory_bits |= bit;
      next_token();
      continue;
    }
    if (k == tok_declspec) {
      // Extends the caller's list, so several __declspec groups accumulate.
      append_attributes(list, scan_attributes(2));
      continue;
    }
    if (k == tok_identifier && cpp_mode() && current_token.locator.identifier) {
      const char* name = current_token.locator.identifier->name;
      while (*name == '_') ++name;
      int kind = std::strcmp(name, "single_inheritance") == 0     ? 1
                 : std::strcmp(name, "multiple_inheritance") == 0 ? 2
                 : std::strcmp(name, "virtual_inheritance") == 0  ? 3
                                                                   : 0;
      // The underscores were skipped for the comparison and are counted here:
      // "__single_inheritance" gives 2 and is accepted, while "single_inheritance" gives 0 and
      // remains an ordinary name.
      int underscores = static_cast<int>(name - current_token.locator.identifier->name);
      // Once a kind is recorded, another such keyword is not consumed and ends the scan.
      if (kind && underscores >= 1 && underscores <= 2 && !record->inheritance_kind) {
        if (for_enum) warning_at(1876, &current_token.position);
        record->inheritance_kind = static_cast<std::uint8_t>(kind);
        record->inheritance_position = current_token.position;
        next_token();
        continue;
      }
    }
    return;
  }
}

void check_dll_attributes(il_attribute* list, std::uint32_t* modifiers) {
  for (il_attribute* a = list; a; a = a->next) {
    if (a->attribute_kind != ak_dllimport && a->attribute_kind != ak_dllexport) continue;
    std::uint32_t bit = a->attribute_kind == ak_dllimport ? dmod_dllimport : dmod_dllexport;
    std::uint32_t other = a->attribute_kind == ak_dllimport ? dmod_dllexport : dmod_dllimport;
    // The bits may already be set on entry, so a conflict with an earlier source is caught too.
    // The first of the two wins, and the later attribute is dropped after the warning.
    if (*modifiers & other) {
      warning_at(731, &a->position);
      continue;
    }
    *modifiers |= bit;
  }
}

il_type* check_w64(il_type* type, const source_position* position) {
  // Typedefs are looked through for the test only; the result wraps the type as written.
  il_type* s = skip_typerefs(type);
  // Pointers and the signed and unsigned forms of int and long qualify. Enums share tk_integer and
  // are excluded by their flag.
  bool ok = s && (s->kind == tk_pointer ||
                  (s->kind == tk_integer && !(s->integer.enum_flags & ief_is_enum) &&
                   (s->integer.int_kind == ik_int || s->integer.int_kind == ik_unsigned_int ||
                    s->integer.int_kind == ik_long || s->integer.int_kind == ik_unsigned_long)));
  if (!ok) {
    error_at(1270, position);
    return type;
  }
  // The mark goes on a new typeref, because setting it on the type itself would mark every other
  // use of that type.
  il_type* marked = make_type(tk_typeref);
  marked->typeref.referenced_type = type;
  marked->type_flags_2 |= tf2_w64;
  marked->size = type->size;
  marked->alignment = type->alignment;
  return marked;
}

const char* scan_uuid_text(const char* text, const source_position* position) {
  std::size_t n = std::strlen(text);
  const char* start = text;
  // 38 characters are the 36 of the GUID plus two braces, which are stripped by moving the start.
  if (n == 38 && text[0] == '{' && text[37] == '}') {
    start = text + 1;
    n = 36;
  }
  bool ok = n == 36;
  // A wrong length leaves ok false, so the loop never reads beyond a short text.
  for (std::size_t i = 0; ok && i < 36; ++i) {
    char c = start[i];
    // The dashes split the text into groups of 8, 4, 4, 4 and 12 digits, which with 4 dashes makes
    // 36 characters.
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    ok = dash ? c == '-' : std::isxdigit(static_cast<unsigned char>(c)) != 0;
  }
  if (!ok) {
    error_at(890, position);
    return nullptr;
  }
  char* copy = static_cast<char*>(alloc_in_region(37, 0));
  // Lower case lets set_class_uuid compare with strcmp, so two spellings that differ only in case
  // count as the same GUID.
  for (std::size_t i = 0; i < 36; ++i) copy[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(start[i])));
  copy[36] = '\0';
  return copy;
}

namespace {

// Indexed by inheritance_kind, 0 to 3, so the order must match the numbers chosen in
// scan_class_head_modifiers.
const char* const representation_names[] = {"none", "__single_inheritance", "__multiple_inheritance",
                                             "__virtual_inheritance"};

// Following the first direct base is enough, since a class with a second one returns true at once.
// For D derived from C, and C from A and B, D counts 1 and C counts 2. The depth limit ends the
// walk on a cyclic chain.
bool has_multiple_inheritance(const il_type* cls) {
  for (int depth = 0; cls && depth < 10000; ++depth) {
    const il_class_type_supplement* s = cls->class_part.class_supplement;
    const il_base_class* first = nullptr;
    int direct = 0;
    for (const il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next) {
      // Only direct bases count; the list can also hold indirect ones.
      if (!(b->base_flags & bcf_direct)) continue;
      if (!first) first = b;
      ++direct;
    }
    if (direct > 1) return true;
    cls = first ? skip_typerefs(first->base) : nullptr;
  }
  return false;
}

}  // namespace

void apply_class_modifiers(const class_modifier_record* record, il_attribute* attributes, bool definition,
                           il_type* cls, const source_position* position) {
  il_class_type_supplement* s = cls ? cls->class_part.class_supplement : nullptr;
  if (!s) return;
  // The mask keeps the low six bits, which include near (16) and far (32).
  s->memory_model |= record->memory_bits & 0x3f;
  std::uint32_t modifiers = record->modifiers;
  // Starts from the record's modifiers, so a __declspec that contradicts them draws the warning.
  check_dll_attributes(attributes, &modifiers);
  const char* uuid = record->uuid;
  for (il_attribute* a = attributes; a; a = a->next) {
    if (a->attribute_kind == ak_novtable) modifiers |= dmod_novtable;
    if (a->attribute_kind != ak_uuid) continue;
    const char* text = attribute_string_argument(a, 0);
    const char* checked = text ? scan_uuid_text(text, &a->position) : nullptr;
    // The record's uuid comes first, then the first valid one in the list. Later ones are still
    // checked for form.
    if (checked && !uuid) uuid = checked;
  }
  // Only the interface bits are kept; nothing on this target reads them.
  std::uint32_t dll = modifiers & (dmod_dllimport | dmod_dllexport);
  if (dll && entity_in_unnamed_namespace(&cls->header)) warning_at(1461, position);
  // An interface set by an earlier declaration is not changed.
  if (dll && !s->dll_interface) s->dll_interface = static_cast<std::uint8_t>(dll);
  s->ms_modifier_bits |= modifiers & dmod_novtable;
  fe_symbol* symbol = cls->header.symbol;
  if (record->inheritance_kind) {
    const source_position* at = &record->inheritance_position;
    if (!s->inheritance_kind) {
      s->inheritance_kind = record->inheritance_kind;
      s->inheritance_explicit = 1;
    } else if (s->inheritance_kind != record->inheritance_kind) {
      // The earlier representation stays in force after the error.
      if (symbol) error_at_str_entity(886, at, representation_names[record->inheritance_kind], symbol);
    } else {
      s->inheritance_explicit = 1;
    }
    // A redeclaration of a complete class can be checked at once. At a definition the bases are
    // not known yet, so that check is left for later.
    if (!definition && !(cls->type_flags & tf_incomplete)) check_inheritance_kind_for_class(cls, at);
  }
  if (uuid) set_class_uuid(cls, uuid, position);
}

void set_class_uuid(il_type* cls, const char* uuid, const source_position* position) {
  il_class_type_supplement* s = cls ? cls->class_part.class_supplement : nullptr;
  if (!s || !uuid) return;
  // The pointer itself is stored, so the text must live as long as the class; scan_uuid_text
  // returns region memory.
  if (!s->uuid) s->uuid = uuid;
  else if (std::strcmp(s->uuid, uuid) != 0) discretionary_error_at(position, 656);
}

void check_inheritance_kind_for_class(il_type* cls, const source_position* position) {
  const il_class_type_supplement* s = cls ? cls->class_part.class_supplement : nullptr;
  if (!s || !s->inheritance_kind || !cls->header.symbol) return;
  // Kinds 1 and 2, single and multiple, cannot represent virtual bases, and kind 1 also rules out
  // multiple bases. Kind 3 always passes.
  bool too_restrictive = (s->inheritance_kind <= 2 && class_has_virtual_bases(cls)) ||
                         (s->inheritance_kind == 1 && has_multiple_inheritance(cls));
  if (too_restrictive) error_at_str_entity(941, position, representation_names[s->inheritance_kind], cls->header.symbol);
}
