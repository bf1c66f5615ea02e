// Declarator-ids: the name of a declarator, scanned at the current token
// and checked against what the declaration context allows.
#include "cfe/decl/declarator_ids.h"

#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/member_definitions.h"
#include "cfe/il/il_types.h"
#include "cfe/names/symbols.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/lex/scanner.h"
#include "cfe/il/il_types.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/symbols.h"
#include "cfe/names/qualified_names.h"
#include "com/driver/not_built.h"

void scan_declarator_id(decl_parse_state* state, std::uint32_t options, name_locator* name,
                        declarator_id_result* result) {
  *result = declarator_id_result{};
  // C++: a qualified name is scanned into one token first.
  if (cpp_mode() && (current_token.kind == tok_colon_colon || current_token.kind == tok_operator ||
                     (current_token.kind == tok_identifier && next_token_kind() == tok_colon_colon)))
    scan_qualified_name(0, nullptr);
  token_kind k = current_token.kind;
  // A name qualified by a class names a member defined outside its class
  // (a destructor too); other qualified names and conversion function
  // names are not read yet.
  std::uint8_t qual = cpp_mode() ? current_token.locator.qual_flags : 0;
  bool member_name = k == tok_identifier && class_of_qualified_name(&current_token.locator) != nullptr;
  constexpr std::uint8_t other_forms = lqf_conversion | lqf_finalizer;
  if (k != tok_identifier || (qual & other_forms) || ((qual & (lqf_qualified | lqf_destructor)) && !member_name))
    subsystem_not_available("qualified, conversion and destructor declarator names");
  if (qual & lqf_destructor) result->destructor = true;
  // "A::A" names the constructor.
  if (il_type* cls = member_name ? class_of_qualified_name(&current_token.locator) : nullptr;
      cls && !(qual & lqf_destructor) && cls->header.symbol &&
      cls->header.symbol->identifier == current_token.locator.identifier)
    result->constructor = true;

  if (name) {
    *name = current_token.locator;
    name->position = current_token.position;
    // The declaration looks the name up itself.
    name->symbol = nullptr;
  }
  next_token();
  // Attributes after the declarator-id.
  if (token_starts_attribute()) {
    il_attribute* list = scan_attributes(6);
    for (il_attribute* a = list; a;) {
      il_attribute* next = a->next;
      a->next = nullptr;
      if (gnu_mode() && a->byte == as_gnu && is_type_attribute(a) && state->storage_class_written != sc_typedef)
        append_attributes(&state->id_type_attributes, a);
      else
        append_attributes(&state->declaration_attributes, a);
      a = next;
    }
  }
  (void)options;
}
