// The front-end message catalogue: texts by message number, the insert
// slots a caller fills before issuing a message, and the parse of a text
// into segments and their rendering.
#pragma once

#include <cstddef>

struct fe_text_buffer;
struct fe_symbol;
struct il_type;
struct scope_stack_entry;
struct source_position;

constexpr int kMessageCount = 2800;

// The text of message n (0..2799). A message whose text is not known is
// shown by its tag; a number without a message gives "".
const char* message_text(int n);
// True when the text holds an insert ("%" not starting "%%").
bool message_has_insert(int n);

// Insert slots, indexed 1 to 3 (slot 0 is unused).
struct diag_insert_slots {
  const char* strings[4];
  const il_type* types[4];
  const fe_symbol* entities[4];
  const source_position* positions[4];
  const scope_stack_entry* context_scopes[4];
};
extern diag_insert_slots diag_inserts;
void clear_diag_inserts();

// Segment kinds.
enum : int {
  sgk_literal = 0,
  sgk_string = 1,
  sgk_type = 2,
  sgk_entity = 3,
  sgk_position = 4,
  sgk_end = 5,
};

// One piece of a parsed message text. The list is kept and reused from one
// message to the next.
struct message_segment {
  message_segment* next;
  char* text;  // own text, into which an insert is rendered
  std::size_t length;
  std::size_t capacity;
  std::size_t quote_start;  // quoted part of text; npos when none
  std::size_t quote_end;
  int index;  // insert slot, 1 to 3
  int kind;
  const char* literal;
  std::size_t literal_length;
  bool quoted;  // "%sq"
  // Entity insert modifiers "f", "o", "p", "t", "a", "d", "T".
  bool mod_full, mod_omit_kind, mod_params, mod_template, mod_args, mod_declared, mod_tu;
};
constexpr std::size_t kNoQuote = static_cast<std::size_t>(-1);

extern message_segment* message_segment_list;

void parse_message_text(const char* text);
// Frees the list (a new run starts without one).
void free_message_segments();
// Appends the rendered segments and a newline; adds the characters appended
// to *count.
void render_message_text(fe_text_buffer* out, std::size_t* count);

// Segment text building, used by the insert renderers.
void segment_append(message_segment* seg, const char* text, std::size_t length);
void segment_append(message_segment* seg, const char* text);
void segment_mark_quote_start(message_segment* seg);
void segment_mark_quote_end(message_segment* seg);

// Words that differ between the C++/CLI and C++/CX wordings ("%[word]").
struct cli_wording_row {
  const char* word;
  int cli_text;  // message number of the C++/CLI wording
  int cx_text;   // message number of the C++/CX wording
};
const cli_wording_row* cli_wording(const char* word, std::size_t length);
// C++/CLI mode, which selects the first wording. No option enables it.
extern int cppcli_wording_mode;

// Severity labels: "remark", "warning", "error", lower-case after a
// position and capitalised without one.
const char* severity_label(int severity, bool with_position);
