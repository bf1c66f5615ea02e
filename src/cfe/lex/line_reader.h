// Source line reading: the line buffer holds one logical line (physical
// lines joined by splices) after line ends are recognised, trigraphs
// replaced, splices removed and NUL characters marked. Texts such as macro
// expansions are read in place of part of the buffer without being copied
// into it (inserted texts). Pointers into the buffer or an inserted text
// map back to source positions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cfe/diag/line_map.h"

// The byte 0 never stands for itself in the buffer or in inserted texts:
// it starts a two-byte marker whose second byte is one of these codes.
enum marker_code : std::uint8_t {
  mk_end_of_input = 1,      // the scanner must read the next line
  mk_end_of_line = 2,       // end of the logical line
  mk_end_of_text = 3,       // end of an inserted text
  mk_deleted = 4,           // nothing
  mk_no_expand = 5,         // the identifier that follows is not expanded
  mk_nul = 6,               // a NUL character of the source
  mk_expansion_state = 7,   // for the macro expander
  mk_no_expand_hard = 8,    // like 5, and marked no_expand_hard
  mk_end_override = 9,      // ends the position override of an expansion
};

// The character that replaces an insertion point in the buffer; it never
// occurs there otherwise.
constexpr char insertion_mark = '\n';

extern char* line_buffer;        // start of the buffer
extern std::size_t line_buffer_size;
extern char* line_end;           // one past the terminating markers
extern char* scan_cursor;        // next character the scanner reads

// The current line's sequence number.
extern std::uint32_t current_line_seq;
// A token was already taken from the current line (a '#' is then no
// directive).
extern bool token_seen_on_line;
// The end of all input has been reached.
extern bool no_more_input;

// Places where the buffer differs from the source text of the line.
enum : std::uint8_t {
  la_trigraph = 0,      // value: the trigraph's third character
  la_splice = 1,        // value: sequence number of the joined line
  la_continuation = 2,  // a string literal continued on the next line
  la_nul = 3,
};
struct line_annotation {
  line_annotation* next;
  char* address;
  std::uint8_t kind;
  std::uint32_t value;
};
extern line_annotation* line_annotations;  // in buffer order

struct paste_record;

enum : std::uint8_t {
  it_ends_scan = 0x01,          // the end of this text ends the scan
  it_output_only = 0x02,        // exists only for the output writers
  it_parent_computed = 0x04,
  it_keep_one_reread = 0x08,
  it_no_move_to_front = 0x10,
  it_keep_with_expansion = 0x20,
  it_multiword_keyword = 0x40,
  it_preserved = 0x80,
};

// A text read in place of part of the buffer or of a parent text.
struct inserted_text {
  inserted_text* next;       // active texts, newest first
  inserted_text* hash_next;
  char* insertion_point;     // where reading leaves for this text
  inserted_text* parent;
  std::uint32_t replaced_length;  // source text skipped on return
  std::uint8_t flags;
  char saved_char;           // the character at the insertion point
  char short_text[6];        // storage for very short texts
  char* text_start;
  char* text_end;            // the 0 of the text's closing 0,3 marker
  // A span text reads part of another text's storage in place (a macro
  // argument inside an argument being expanded): the text whose storage
  // it is, and in that text the count of spans open over it.
  inserted_text* storage_owner;
  std::uint32_t spans_inside;
  std::uint32_t serial;
  source_position position;  // null: mapped through the insertion point
  char* end_limit;
  paste_record* pastes;
  char* owned_text;  // heap storage freed with the record
};
extern inserted_text* active_inserted_texts;

// A text position that overrides the position of every token (set by the
// macro expander during an invocation).
extern bool position_override_active;
extern source_position position_override;

// While a text given as a string is scanned, every pointer has this
// position.
extern bool string_source_active;
extern source_position string_source_position;

// Reads the next logical line; true at the end of all input (and, without
// pop_at_end, at the end of the current file). With continue_line the new
// physical line is appended at the scan cursor.
bool read_source_line(bool pop_at_end, bool continue_line);
// Called once, before the next line is read, when the primary file is on
// top with that many lines read (a precompiled header's stop point).
extern void (*primary_line_hook)();
extern std::uint32_t primary_hook_line;
// Passes over whole physical lines of the top file without reading them
// as source; answers how many there were.
std::uint32_t skip_source_lines(std::uint32_t count);

void position_of_text_pointer(const char* p, source_position* out);
// Where the end-of-source token stands: the end of the last line read.
source_position end_of_input_position();
void diag_at_text_pointer(const char* p, int severity, int message);
// The number of column adjustments (extra bytes of multi-byte characters)
// before a pointer into the buffer.
std::uint32_t column_adjustment(const char* p);
// Records that the byte at p is an extra byte of a multi-byte character.
void add_column_adjustment(const char* p);

void ensure_line_buffer(std::size_t size);
void grow_line_buffer();

line_annotation* new_line_annotation(std::uint8_t kind, char* p);

inserted_text* new_inserted_text(char* insertion_point, std::uint32_t replaced_length,
                                 char* start, char* end);
// Makes a text of the given bytes (copied into a short buffer or the
// record's own storage) ending with the 0,3 marker.
inserted_text* new_inserted_text_copy(char* insertion_point, std::uint32_t replaced_length,
                                      const char* text, std::size_t length);
// Makes a text that reads [start, end) of the owner's storage, where the
// caller has put the 0,3 marker at end; the owner must stay until the span
// is unlinked. Pointers into the span find the span.
inserted_text* new_span_text(inserted_text* owner, char* start, char* end);
// Gives a text new storage (its bytes, end marker included, moved).
void set_inserted_text_storage(inserted_text* text, char* start, char* end);
void unlink_inserted_text(inserted_text* text);
inserted_text* find_inserted_text(const char* p);
inserted_text* parent_of_inserted_text(inserted_text* text);
inserted_text* find_text_buffer_record(const char* insertion_point);
// Whether p lies in the line buffer.
inline bool in_line_buffer(const char* p) { return p >= line_buffer && p < line_buffer + line_buffer_size; }

// Pointers into the line buffer that must follow it when it moves.
struct relocatable_pointer {
  relocatable_pointer* next;
  char** pointer;
};
void push_relocatable_pointer(relocatable_pointer* node, char** pointer);
void pop_relocatable_pointer(relocatable_pointer* node);
// Moves every known pointer in [old_start, old_end) by (new_start - old_start).
void relocate_text_pointers(char* old_start, char* old_end, char* new_start);

// Puts the given text in the buffer as one line (scanning a text given as
// a string); the caller saves and restores the buffer state.
void load_line_buffer(const char* text, std::size_t length);

struct line_buffer_state {
  char* buffer;
  std::size_t size;
  char* end;
  char* cursor;
  std::uint32_t seq;
  line_annotation* annotations;
  inserted_text* texts;
  bool token_seen;
  std::uint32_t column_adjustments;
};
// Takes the current line aside and gives the reader a fresh buffer; the
// restore puts it back (the fresh buffer is freed).
void save_line_buffer(line_buffer_state* state);
void restore_line_buffer(const line_buffer_state* state);

// Set-up.
void init_line_reader_module();
void reset_line_reader();
void init_line_reader_for_tu();
