// Rendering of the entity, type and position inserts of message texts.
#pragma once

#include <cstddef>

struct fe_symbol;
struct il_type;
struct message_segment;
struct source_position;

// Option "template_typedefs_in_diagnostics".
extern int template_typedefs_in_diagnostics;

// Resets the display state used by inserts; run by clear_diag_inserts.
void prepare_insert_display();

// A double quote, the type's text and a double quote (quoted part marked).
// A null type renders as nothing.
void display_type_insert(message_segment* seg, const il_type* type);
// An optional kind word and the entity's quoted name, with the extras its
// modifiers ask for.
void display_entity_insert(message_segment* seg, const fe_symbol* symbol,
                           const source_position* message_position);
// "at line N", with " of \"file\"" when the file differs from the message's
// own; "in \"file\"" for a position without a line.
void display_position_insert(message_segment* seg, const source_position* position,
                             const source_position* message_position, const char* prefix,
                             const char* suffix, const char* at_end_text);
