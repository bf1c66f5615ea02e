// The front-end message catalogue and message text rendering.
#include "cfe/diag/diag_catalogue.h"

#include <array>
#include <cstring>

#include "cfe/diag/diag_inserts.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/diag/diag_tags.h"
#include "cfe/driver/mem_manage.h"

namespace {

// An entry that the message list leaves out stays null and not known, so it is treated like a
// MSG_NO_TEXT one.
struct text_entry {
  const char* text;
  bool known;  // false: a message whose text is not known
};

// The table is filled during compilation, so a number outside kMessageCount in the message list
// stops the build.
constexpr std::array<text_entry, kMessageCount> make_texts() {
  std::array<text_entry, kMessageCount> a{};
#define MSG_TEXT(n, text) a[n] = {text, true};
#define MSG_NO_TEXT(n) a[n] = {nullptr, false};
#include "cfe/diag/message_texts.def"
#undef MSG_TEXT
#undef MSG_NO_TEXT
  return a;
}
constexpr std::array<text_entry, kMessageCount> message_texts = make_texts();

// The order of rows matters, because cli_wording accepts a row whose beginning matches the word.
// "C++/CLI" must stay ahead of "C++/CLI array", or the short word would find the array row.
constexpr cli_wording_row cli_wording_table[] = {
    {"managed", 2464, 2465}, {"C++/CLI", 2466, 2467},       {"default", 2468, 2469},
    {"cli::array", 2470, 2471}, {"C++/CLI array", 2472, 2473}, {"System", 2474, 2475},
    {"gcnew", 2476, 2477},
};

message_segment* new_segment() {
  auto* seg = static_cast<message_segment*>(fe_xmalloc(sizeof(message_segment)));
  seg->quote_start = seg->quote_end = kNoQuote;
  seg->index = 1;
  return seg;
}

// Takes the next record of the list, reset for a new piece.
message_segment* next_segment(message_segment* seg) {
  // A record is reused with its text buffer and capacity; only the length goes back to 0. The kind
  // is not reset, so the parser must set it for each piece.
  if (!seg->next) seg->next = new_segment();
  seg = seg->next;
  seg->length = 0;
  seg->index = 1;
  seg->quote_start = seg->quote_end = kNoQuote;
  seg->quoted = false;
  seg->mod_full = seg->mod_omit_kind = seg->mod_params = seg->mod_template = false;
  seg->mod_args = seg->mod_declared = seg->mod_tu = false;
  seg->literal = nullptr;
  seg->literal_length = 0;
  return seg;
}

// The slot digit is optional and index 1 stands without it. "%s2" reads slot 2, while in "%s4" the
// "4" is no slot: slot 1 is used and the "4" stays as text.
const char* take_index(const char* p, message_segment* seg) {
  if (*p >= '1' && *p <= '3') {
    seg->index = *p - '0';
    ++p;
  }
  return p;
}

// The text is not copied, so the string given to parse_message_text must stay alive until the
// segments are rendered.
void set_literal(message_segment* seg, const char* start, std::size_t length) {
  seg->kind = sgk_literal;
  seg->literal = start;
  seg->literal_length = length;
}

}  // namespace

message_segment* message_segment_list;
int cppcli_wording_mode;

// Never returns null: a number out of range, or one with neither text nor tag, gives "".
const char* message_text(int n) {
  if (n < 0 || n >= kMessageCount) return "";
  const text_entry& e = message_texts[n];
  if (e.text) return e.text;
  if (!e.known) {
    if (const char* tag = message_tag_of(n)) return tag;
  }
  return "";
}

bool message_has_insert(int n) {
  // Stepping by two passes over both characters of "%%", so its second "%" is not taken for the
  // start of an insert. A "%[word]" counts as an insert.
  for (const char* p = message_text(n); (p = std::strchr(p, '%')) != nullptr; p += 2) {
    if (p[1] != '%') return true;
    if (!p[1]) break;
  }
  return false;
}

void clear_diag_inserts() {
  std::memset(&diag_inserts, 0, sizeof diag_inserts);
  prepare_insert_display();
}

diag_insert_slots diag_inserts;

// ---------------------------------------------------------------- segments

void segment_append(message_segment* seg, const char* text, std::size_t length) {
  // One byte more than the text is reserved for the closing null. From an empty segment, 10
  // characters allocate 101 bytes; with 95 of 101 used, 150 more grow it by 151 to 252. The buffer
  // may move, so the added text must not lie in this segment's own buffer.
  if (seg->length + length + 1 > seg->capacity) {
    std::size_t grow = length >= 100 ? length + 1 : 101;
    while (seg->length + length + 1 > seg->capacity + grow) grow += 101;
    seg->capacity += grow;
    seg->text = static_cast<char*>(fe_xrealloc(seg->text, seg->capacity));
  }
  std::memcpy(seg->text + seg->length, text, length);
  seg->length += length;
  seg->text[seg->length] = '\0';
}

void segment_append(message_segment* seg, const char* text) {
  segment_append(seg, text, std::strlen(text));
}

// Marks are offsets, so they stay valid when the buffer moves. Call this before appending the
// quoted part and the end mark after it: "type " followed by "int" gives 5 and 8.
void segment_mark_quote_start(message_segment* seg) { seg->quote_start = seg->length; }
void segment_mark_quote_end(message_segment* seg) { seg->quote_end = seg->length; }

void free_message_segments() {
  while (message_segment* seg = message_segment_list) {
    message_segment_list = seg->next;
    fe_free(seg->text);
    fe_free(seg);
  }
}

void parse_message_text(const char* text) {
  if (!message_segment_list) message_segment_list = new_segment();
  // The first record is reset like every following one.
  message_segment head{};
  // A temporary head before the list lets next_segment reset the first record as well. Its next is
  // already set, so the head itself never becomes part of the kept list.
  head.next = message_segment_list;
  message_segment* seg = next_segment(&head);
  const char* p = text;
  while (*p) {
    if (*p != '%') {
      const char* e = std::strchr(p, '%');
      if (!e) e = p + std::strlen(p);
      set_literal(seg, p, static_cast<std::size_t>(e - p));
      p = e;
    } else {
      char c = p[1];
      if (c == '%') {
        // The literal starts at the second "%" and runs to the next "%".
        const char* s = p + 1;
        const char* e = std::strchr(s + 1, '%');
        if (!e) e = s + std::strlen(s);
        set_literal(seg, s, static_cast<std::size_t>(e - s));
        p = e;
      } else if (c == '[') {
        const char* close = std::strchr(p + 2, ']');
        const cli_wording_row* row =
            close ? cli_wording(p + 2, static_cast<std::size_t>(close - (p + 2))) : nullptr;
        // The word is replaced by a whole message text, put in as a literal, so a "%" inside that
        // text is not read as an insert.
        if (row) {
          const char* w = message_text(cppcli_wording_mode ? row->cli_text : row->cx_text);
          set_literal(seg, w, std::strlen(w));
          p = close + 1;
        } else {
          set_literal(seg, p, 1);  // not a known word: the "%" stays as text
          p += 1;
        }
      } else if (c == 's') {
        seg->kind = sgk_string;
        p += 2;
        if (*p == 'q') {
          seg->quoted = true;
          ++p;
        }
        p = take_index(p, seg);
      } else if (c == 't' || c == 'p') {
        seg->kind = c == 't' ? sgk_type : sgk_position;
        p = take_index(p + 2, seg);
      } else if (c == 'n') {
        seg->kind = sgk_entity;
        p += 2;
        // Modifiers are read in a fixed order: at most one of these letters, then "d", then "T",
        // then the slot digit. "%nfd2" is a full, declared entity from slot 2. A message text must
        // not put ordinary text starting with one of these letters straight after "%n", as it
        // would be consumed.
        switch (*p) {
          case 'f': seg->mod_full = true; ++p; break;
          case 'o': seg->mod_omit_kind = true; ++p; break;
          case 'p': seg->mod_params = true; ++p; break;
          case 't': seg->mod_template = seg->mod_full = true; ++p; break;
          case 'a': seg->mod_args = seg->mod_omit_kind = true; ++p; break;
          default: break;
        }
        if (*p == 'd') {
          seg->mod_declared = true;
          ++p;
        }
        if (*p == 'T') {
          seg->mod_tu = true;
          ++p;
        }
        p = take_index(p, seg);
      } else {
        // Not an insert (the "%d" of texts formatted by the back end):
        // literal text up to the next "%".
        const char* e = std::strchr(p + 1, '%');
        if (!e) e = p + std::strlen(p);
        set_literal(seg, p, static_cast<std::size_t>(e - p));
        p = e;
      }
    }
    seg = next_segment(seg);
  }
  // Records left from a longer earlier message may follow, so readers must stop at this mark and
  // not at the end of the list.
  seg->kind = sgk_end;
}

// Literals come from the message text and unquoted strings straight from diag_inserts, so the
// slots must still be filled at this point. Other pieces use the segment's own text, which must
// have been built before the call. The newline is included in the count.
void render_message_text(fe_text_buffer* out, std::size_t* count) {
  std::size_t before = out->length;
  for (message_segment* seg = message_segment_list; seg && seg->kind != sgk_end; seg = seg->next) {
    switch (seg->kind) {
      case sgk_literal:
        append_to_text_buffer(out, seg->literal_length, seg->literal);
        break;
      case sgk_string:
        if (!seg->quoted) {
          // The console takes UTF-8 on this host: the text needs no
          // conversion for display.
          if (const char* s = diag_inserts.strings[seg->index]) append_string_to_text_buffer(out, s);
          break;
        }
        [[fallthrough]];
      default:
        append_to_text_buffer(out, seg->length, seg->text);
        break;
    }
  }
  append_to_text_buffer(out, 1, "\n");
  *count += out->length - before;
}

const cli_wording_row* cli_wording(const char* word, std::size_t length) {
  // The word is not null-terminated, since it points into the message text, so the comparison is
  // bounded by its length.
  for (const cli_wording_row& row : cli_wording_table)
    if (std::strncmp(row.word, word, length) == 0) return &row;
  return nullptr;
}

// Labels come in pairs, the form after a position first: a warning is 1511 with a position and
// 1512 without. Severities other than remark and warning share the error label.
const char* severity_label(int severity, bool with_position) {
  int n;
  switch (severity) {
    case ds_remark: n = 1509; break;
    case ds_warning: n = 1511; break;
    default: n = 1513; break;
  }
  return message_text(with_position ? n : n + 1);
}
