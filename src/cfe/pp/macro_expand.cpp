// Macro expansion.
#include "cfe/pp/macro_expand.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/names/identifiers.h"
#include "cfe/lex/line_reader.h"
#include "cfe/pch/pch_files.h"
#include "cfe/pp/expansion_buffer.h"
#include "cfe/pp/macro_defs.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/nesting.h"
#include "cfe/pp/operator_macros.h"
#include "cfe/pp/pp_output.h"
#include "cfe/lex/quoted_literals.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/source_files.h"
#include "cfe/lex/token_routines.h"
#include "cfe/lex/tokens.h"
#include "cfe/lex/whitespace_numbers.h"

int expansion_depth = 0;

namespace {

// The invocation being expanded: a text that grows too large is reported
// there.
const source_position* expanding_position = nullptr;

const source_position* too_large_position() { return expanding_position ? expanding_position : &error_position; }

// Room for `request` more bytes in a text of the expansion under way.
template <class Text>
inline void make_room(Text* text, std::size_t request) {
  reserve_expansion_text(text, request, too_large_position());
}

inline void put_bytes(std::string* text, const char* bytes, std::size_t n) { text->append(bytes, n); }
inline void put_bytes(expansion_text* text, const char* bytes, std::size_t n) {
  if (n) std::memcpy(text->data() + text->used, bytes, n);
  text->used += n;
}

// Appends bytes to such a text.
template <class Text>
inline void append_text(Text* text, const char* bytes, std::size_t n) {
  make_room(text, n);
  put_bytes(text, bytes, n);
}
template <class Text>
inline void append_text(Text* text, const std::string& bytes) {
  append_text(text, bytes.data(), bytes.size());
}
template <class Text>
inline void append_text(Text* text, const expansion_text& bytes) {
  append_text(text, bytes.data(), bytes.size());
}

expansion_text expansion_text_of(const std::string& bytes) {
  expansion_text text;
  append_text(&text, bytes);
  return text;
}

// The context of an expansion: the macro it expands and the expansion in
// whose text its invocation began. A name read inside the expansion of a
// macro (or of an enclosing one) is not expanded again.
struct expansion_record {
  fe_symbol* macro;
  expansion_record* context;
};

// Records live until the texts that refer to them are gone: the texts of
// a line are dropped when the next line is read. An invocation that spans
// lines makes its expansion on its last line, with records of the first.
std::vector<std::unique_ptr<expansion_record[]>> record_blocks;
std::size_t record_block_used = 0;
std::size_t record_block_index = 0;
constexpr std::size_t records_per_block = 1024;
std::uint32_t records_line_seq = 0;
// How many records (in use or not yet reused) name each macro.
std::unordered_map<const fe_symbol*, std::uint32_t> records_holding;

expansion_record* new_record(fe_symbol* macro, expansion_record* context) {
  // The records now belong to the texts of this line.
  records_line_seq = current_line_seq;
  if (record_block_index < record_blocks.size() && record_block_used == records_per_block) {
    ++record_block_index;
    record_block_used = 0;
  }
  if (record_block_index >= record_blocks.size()) {
    record_blocks.push_back(std::make_unique<expansion_record[]>(records_per_block));
    record_block_used = 0;
  }
  expansion_record* r = &record_blocks[record_block_index][record_block_used++];
  if (r->macro != macro) {
    if (r->macro) --records_holding[r->macro];
    if (macro) ++records_holding[macro];
  }
  r->macro = macro;
  r->context = context;
  return r;
}

// Whether the macro is that of an expansion in the context's chain. A
// macro no record names cannot be (the common case: the walk would go
// through every enclosing expansion, and a chain of N macros each calling
// the next made that N squared steps).
bool expanding_in_context(const fe_symbol* macro, const expansion_record* context) {
  if (!context) return false;
  auto it = records_holding.find(macro);
  if (it == records_holding.end() || it->second == 0) return false;
  for (const expansion_record* r = context; r; r = r->context)
    if (r->macro == macro) return true;
  return false;
}

// Places where "##" joined two pieces, checked by the scanner when the
// option "check_concatenations" is on; they live as long as the records.
std::deque<paste_record> paste_records;
std::deque<std::string> pasted_texts;

struct paste_point {
  std::size_t offset;  // first character after the join
  std::string text;    // what was pasted on
};

void release_records_of_earlier_lines() {
  if (expansion_depth == 0 && records_line_seq != current_line_seq) {
    record_block_index = 0;
    record_block_used = 0;
    paste_records.clear();
    paste_records_attached = 0;
    pasted_texts.clear();
  }
  records_line_seq = current_line_seq;
}

// Texts made here carry a header in front of their first character.
constexpr std::uint64_t text_magic = 0x6b6f72766f747874ull;
struct text_header {
  std::uint64_t magic;
  expansion_record* record;
  // The expansion's first bytes are an expanded argument that a rescan
  // reads back unchanged (no name in it may expand): so many bytes, of so
  // many tokens. Read again inside an argument, they are taken whole.
  std::uint32_t plain_bytes;
  std::uint32_t plain_tokens;
};

text_header* header_of(const inserted_text* t) {
  if (!t || t->storage_owner || !t->owned_text || t->text_start != t->owned_text + sizeof(text_header)) return nullptr;
  auto* h = reinterpret_cast<text_header*>(t->owned_text);
  return h->magic == text_magic ? h : nullptr;
}

// The records of span texts (which have no header of their own).
std::unordered_map<const inserted_text*, expansion_record*> span_records;

expansion_record* record_of(const inserted_text* t) {
  if (t && t->storage_owner) {
    auto it = span_records.find(t);
    return it == span_records.end() ? nullptr : it->second;
  }
  const text_header* h = header_of(t);
  return h ? h->record : nullptr;
}

// The record of the text that holds p (null in the line buffer).
expansion_record* context_of_pointer(const char* p) {
  if (in_line_buffer(p)) return nullptr;
  return record_of(find_inserted_text(p));
}

// Texts made while an argument is expanded are unlinked together with the
// argument's text.
std::vector<inserted_text*> created_texts;
int argument_expansion_nesting = 0;

static_assert(sizeof(text_header) == expansion_text_header, "an expansion text becomes an inserted text in place");
static_assert(expansion_text_trailer == 2, "room for the end mark");

// Takes the text's block as an inserted text's storage: the header in
// front, the end mark behind. *start and *end: its characters.
char* adopt_text_block(expansion_text&& text, expansion_record* record, char** start, char** end) {
  const std::size_t n = text.size();
  // A large block's unused room goes back.
  const bool slack = text.room - n > (std::size_t(1) << 20) && text.room - n > n / 8;
  char* block = text.release();
  if (slack) block = static_cast<char*>(fe_xrealloc(block, sizeof(text_header) + n + expansion_text_trailer));
  auto* h = reinterpret_cast<text_header*>(block);
  h->magic = text_magic;
  h->record = record;
  h->plain_bytes = h->plain_tokens = 0;
  *start = block + sizeof(text_header);
  *end = *start + n;
  (*end)[0] = 0;
  (*end)[1] = static_cast<char>(mk_end_of_text);
  return block;
}

// Makes an inserted text of the bytes (the end mark is added), read where
// they were built.
inserted_text* make_text(char* insertion_point, std::uint32_t replaced_length, expansion_text&& bytes,
                         expansion_record* record) {
  char* start = nullptr;
  char* end = nullptr;
  char* block = adopt_text_block(std::move(bytes), record, &start, &end);
  inserted_text* t = new_inserted_text(insertion_point, replaced_length, start, end);
  t->owned_text = block;
  if (argument_expansion_nesting > 0) created_texts.push_back(t);
  return t;
}
inserted_text* make_text(char* insertion_point, std::uint32_t replaced_length, const std::string& bytes,
                         expansion_record* record) {
  return make_text(insertion_point, replaced_length, expansion_text_of(bytes), record);
}

template <class Text>
inline void append_mark(Text* text, marker_code code) {
  const char mark[2] = {0, static_cast<char>(code)};
  append_text(text, mark, 2);
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

bool is_mark_code(char c) { return c >= 1 && c <= 9; }

// White space before the character at p, seen from the previous token's
// end (one past its last character; null when unknown).
bool white_space_before(const char* p, const char* previous_end) {
  // A text's first character is preceded by what precedes its insertion
  // point: walk out through texts that begin with the character.
  for (;;) {
    if (previous_end && previous_end == p) return false;
    if (in_line_buffer(p)) {
      if (p == line_buffer) return true;
      if (previous_end && in_line_buffer(previous_end) && previous_end < p) {
        for (const char* q = previous_end; q < p; ++q) {
          if (*q == 0) {
            ++q;
            continue;
          }
          return true;
        }
        return false;
      }
      char c = p[-1];
      return is_blank(c) || (c == '/' && p - 1 > line_buffer && p[-2] == '*');
    }
    inserted_text* t = find_inserted_text(p);
    if (!t) return false;
    const char* q = p;
    while (q - 2 >= t->text_start && q[-2] == 0 && is_mark_code(q[-1])) q -= 2;
    if (q != t->text_start) return is_blank(q[-1]);
    if (!t->insertion_point) return false;
    p = t->insertion_point;
  }
}

// What an argument-style text holds before the current token's spelling:
// a token-boundary mark and a blank when white space preceded (not before
// the first token), a no-expansion mark when it is painted.
constexpr std::size_t max_token_prefix = 5;
std::size_t token_prefix(bool first, const char* previous_end, char* out) {
  std::size_t n = 0;
  if (!first) {
    out[n++] = 0;
    out[n++] = static_cast<char>(mk_deleted);
    if (white_space_before_current_token(previous_end)) out[n++] = ' ';
  }
  if (current_token.no_expand) {
    out[n++] = 0;
    out[n++] = static_cast<char>(current_token.no_expand_hard ? mk_no_expand_hard : mk_no_expand);
  }
  return n;
}

// --- Arguments ---------------------------------------------------------------------------------

// A call inside an argument is collected again when the argument is
// expanded: each level of F(F(...F(1)...)) scanned the whole rest of the
// nest for its ")". The collection that writes an argument's text notes
// where its parentheses and their commas are, and a call read from that
// text (or from a span of it) takes its arguments as spans of the text,
// scanning none of their tokens again.
struct paren_pair {
  std::uint32_t open;         // offsets of the "(" and of its ")" in the text
  std::uint32_t close;
  std::uint32_t first_comma;  // its own commas, in argument_parens::commas
  std::uint32_t comma_count;
  std::uint32_t tokens;       // tokens strictly between the two
};

struct argument_parens {
  std::vector<paren_pair> pairs;  // by increasing offset of "("
  std::vector<std::uint32_t> commas;
  // While the argument is collected: the pairs not yet closed (with the
  // commas and the token count they started at) and their commas.
  struct open_pair {
    std::uint32_t pair, comma_base, token_base;
  };
  std::vector<open_pair> open;
  std::vector<std::uint32_t> open_commas;
  std::uint32_t tokens = 0;
  // The argument's text once made for its expansion.
  char* base = nullptr;
  std::size_t size = 0;
};

// The pairs of the arguments being expanded, innermost last.
std::vector<argument_parens*> active_parens;

// Records no argument holds, kept with their vectors' storage: most calls
// with a parenthesis in an argument would otherwise allocate one each.
std::vector<std::unique_ptr<argument_parens>> spare_parens;

struct parens_return {
  void operator()(argument_parens* p) const {
    p->pairs.clear();
    p->commas.clear();
    p->open.clear();
    p->open_commas.clear();
    p->tokens = 0;
    p->base = nullptr;
    p->size = 0;
    spare_parens.emplace_back(p);
  }
};
using parens_ptr = std::unique_ptr<argument_parens, parens_return>;

parens_ptr take_parens() {
  if (spare_parens.empty()) return parens_ptr(new argument_parens);
  parens_ptr p(spare_parens.back().release());
  spare_parens.pop_back();
  return p;
}

struct macro_argument {
  std::string raw;       // without the end mark
  expansion_text expanded;
  bool expanded_done = false;
  // Whether a rescan reads the expanded text back unchanged (no name in it
  // may expand, no message came while it was made), and its tokens.
  bool expanded_plain = false;
  std::uint32_t expanded_tokens = 0;
  bool written = false;
  // The raw text is freed once copied for its expansion when no "#" or
  // "##" uses it: nested calls F(F(...)) would otherwise keep one copy of
  // the rest of the nest per level.
  bool raw_needed = true;
  bool raw_dropped = false;
  bool raw_empty() const { return !raw_dropped && raw.empty(); }
  // Collected here: the parentheses in the raw text, while every token so
  // far reads back as it was written (a collection from the text would
  // give the same text, messages and token serials).
  parens_ptr parens;
  bool parens_exact = true;
  std::uint32_t last_serial = 0;  // of the last token noted
  // Taken as a span [span_start, span_end) of an enclosing argument's text
  // instead (raw holds it only when "#" or "##" uses it).
  argument_parens* span_of = nullptr;
  inserted_text* span_owner = nullptr;  // the text the call was read from
  std::uint32_t span_start = 0, span_end = 0;
  bool empty_text() const { return span_of ? span_end <= span_start : raw.empty(); }
};

// Whether collected arguments may be taken as spans: the modes that
// re-read expansions or count arguments their own way collect them all.
bool argument_spans_allowed() {
  const front_end_settings& S = fe_settings;
  return !lexer_settings.traditional_preprocessing && !S.microsoft_mode && !S.sw[opt_microsoft_bugs];
}

int printed_message_count() { return remark_count + warning_count + error_count + catastrophe_count; }

// Notes the token just appended to the argument's raw text (its spelling
// ends the text). Only the tokens from the first "(" on can lie between a
// pair.
void note_argument_token(macro_argument* a) {
  if (!a->parens_exact || (!a->parens && current_token.kind != tok_lparen)) return;
  const char* start = current_token.text_start;
  const char* end = current_token.text_end;
  // Offsets into the text are 32 bits.
  bool exact = start && end >= start && a->raw.size() < UINT32_MAX &&
               (!a->parens || current_token.serial == a->last_serial + 2) &&
               !std::memchr(start, 0, static_cast<std::size_t>(end + 1 - start)) && !is_blank(*end);
  a->last_serial = current_token.serial;
  if (!exact) {
    a->parens_exact = false;
    a->parens.reset();
    return;
  }
  token_kind k = current_token.kind;
  argument_parens* p = a->parens.get();
  if (k == tok_lparen && !p) {
    a->parens = take_parens();
    p = a->parens.get();
  }
  if (!p) return;
  const auto offset = static_cast<std::uint32_t>(a->raw.size() - 1);  // "(", "," and ")" are one byte
  if (k == tok_lparen) {
    p->open.push_back({static_cast<std::uint32_t>(p->pairs.size()), static_cast<std::uint32_t>(p->open_commas.size()),
                       p->tokens + 1});
    p->pairs.push_back({offset, 0, 0, 0, 0});
  } else if (k == tok_comma && !p->open.empty()) {
    p->open_commas.push_back(offset);
  } else if (k == tok_rparen && !p->open.empty()) {
    argument_parens::open_pair o = p->open.back();
    p->open.pop_back();
    paren_pair& pair = p->pairs[o.pair];
    pair.close = offset;
    pair.tokens = p->tokens - o.token_base;
    pair.first_comma = static_cast<std::uint32_t>(p->commas.size());
    pair.comma_count = static_cast<std::uint32_t>(p->open_commas.size() - o.comma_base);
    p->commas.insert(p->commas.end(), p->open_commas.begin() + o.comma_base, p->open_commas.end());
    p->open_commas.resize(o.comma_base);
  }
  ++p->tokens;
}

// At the end of an argument: its pairs are kept only if its text may be
// read through them (no message came while it was collected).
void keep_exact_parens(macro_argument* a, int messages_before) {
  if (!a->parens_exact || !a->parens || !a->parens->open.empty() || printed_message_count() != messages_before)
    a->parens.reset();
}

// Which arguments the replacement list uses unexpanded ("#", "##").
void mark_raw_uses(const macro_definition* def, std::vector<macro_argument>& args) {
  for (macro_argument& a : args) a.raw_needed = false;
  for (const unsigned char* item = def->replacement; item && *item;) {
    unsigned char code = item[0];
    std::uint32_t count = rli_count(item);
    if ((code == rli_param_raw || code == rli_stringize || code == rli_charize) && count >= 1 && count <= args.size())
      args[count - 1].raw_needed = true;
    item += rli_header_size + (code == rli_text ? count : 0);
  }
}

// The arguments of the call whose "(" is the current token, taken from the
// pairs of the argument text it stands in. False (nothing read) when the
// "(" is elsewhere, or when a collection would issue messages (argument
// counts, empty arguments in strict modes): the tokens are collected then.
bool take_argument_spans(const macro_definition* def, std::vector<macro_argument>* args) {
  if (active_parens.empty() || current_token.kind != tok_lparen || def->operator_kind) return false;
  argument_parens* run = active_parens.back();
  const char* open = current_token.text_start;
  if (!open || open < run->base || open >= run->base + run->size) return false;
  const auto offset = static_cast<std::uint32_t>(open - run->base);
  auto it = std::lower_bound(run->pairs.begin(), run->pairs.end(), offset,
                             [](const paren_pair& p, std::uint32_t o) { return p.open < o; });
  if (it == run->pairs.end() || it->open != offset) return false;
  const paren_pair& pair = *it;
  inserted_text* holder = find_inserted_text(open);
  if (!holder || run->base + pair.close >= holder->text_end) return false;
  char* base = run->base;
  // An argument begins after its delimiter's 0,4 marker and blank, and
  // ends at the marker before the next delimiter.
  auto start_after = [base](std::uint32_t d) { return d + 3 + (base[d + 3] == ' ' ? 1u : 0u); };
  auto end_before = [base](std::uint32_t d) { return d - 2 - (base[d - 1] == ' ' ? 1u : 0u); };
  auto marked = [base](std::uint32_t at) { return base[at] == 0 && base[at + 1] == static_cast<char>(mk_deleted); };
  const std::size_t params = def->parameter_count;
  const bool variadic = (def->flags & mdf_variadic) != 0;
  const std::size_t pieces = pair.comma_count + 1u;
  const bool strict_empty_warning =
      fe_settings.strict_mode && ((!lexer_settings.cplusplus && fe_settings.std_version < 199901) ||
                                  (lexer_settings.cplusplus && fe_settings.std_version < 201103));
  std::vector<macro_argument> taken;
  if (params == 0) {
    if (pair.comma_count != 0 || start_after(pair.open) < end_before(pair.close)) return false;
  } else {
    if (variadic ? pieces < params : pieces != params) return false;
    const std::uint32_t* commas = run->commas.data() + pair.first_comma;
    for (std::size_t i = 0; i < params; ++i) {
      std::uint32_t from = i == 0 ? pair.open : commas[i - 1];
      bool last = i + 1 == params;
      std::uint32_t to = last ? pair.close : commas[i];
      macro_argument a;
      a.span_of = run;
      a.span_owner = holder;
      a.span_start = start_after(from);
      a.span_end = end_before(to);
      if (!marked(from + 1) || !marked(a.span_end)) return false;
      if (a.span_end < a.span_start) a.span_end = a.span_start;
      if (a.empty_text() && !last && strict_empty_warning) return false;
      a.written = i > 0 || !last;
      taken.push_back(std::move(a));
    }
  }
  // The tokens up to the ")" count as read.
  token_serial_counter += 2 * pair.tokens;
  if (!scanner_modes.in_directive && !scanner_modes.skipping_group) tokens_outside_directives += pair.tokens;
  scan_cursor = base + pair.close;
  scan_source_token();
  *args = std::move(taken);
  mark_raw_uses(def, *args);
  for (macro_argument& a : *args) {
    if (a.empty_text()) continue;
    if (a.raw_needed)
      a.raw.assign(base + a.span_start, a.span_end - a.span_start);
    else
      a.raw_dropped = true;
  }
  return true;
}

// An argument's expansion whose tokens, written as its text, are the
// bytes of one text made while the argument is expanded, read from its
// start (the expansion of the call that makes up the argument, or the
// argument's own text when nothing in it expands), takes that text's
// block when the text goes instead of a copy made token by token: an
// argument read from a 4 GiB expansion was a second 4 GiB text beside it.
struct in_place_reading {
  inserted_text* text = nullptr;  // the text read in place
  std::size_t used = 0;           // its bytes the tokens so far would write
  bool off = false;               // a token came from elsewhere: copied since
};

// Whether the current token's text lies in the text read in place just
// where the expansion would write it (the texts made for the argument
// from `made_from` on may be read so). The bytes read in place so far
// are copied into `expanded` once a token is not.
bool token_read_in_place(in_place_reading* r, bool state_mark, bool first, const char* previous_end,
                         std::size_t made_from, expansion_text* expanded) {
  if (r->off) return false;
  const char* spelling = current_token.text_start;
  inserted_text* t = r->text;
  bool fits = spelling && current_token.text_end >= spelling;
  if (fits && !t) {
    // The text must be one made here, with its block of its own, left
    // only when the argument's texts go.
    t = find_inserted_text(spelling);
    fits = t && !t->storage_owner && t->spans_inside == 0 && t->owned_text &&
           t->text_start == t->owned_text + expansion_text_header &&
           std::find(created_texts.begin() + static_cast<std::ptrdiff_t>(made_from), created_texts.end(), t) !=
               created_texts.end() &&
           (t == created_texts[made_from] || (t->insertion_point && t->replaced_length != 0));
  }
  char prefix[2 + max_token_prefix];
  std::size_t n = 0;
  if (fits) {
    if (state_mark) {
      prefix[n++] = 0;
      prefix[n++] = static_cast<char>(mk_expansion_state);
    }
    n += token_prefix(first, previous_end, prefix + n);
    const char* at = t->text_start + r->used;
    fits = spelling == at + n && current_token.text_end < t->text_end && std::memcmp(at, prefix, n) == 0;
  }
  if (!fits) {
    if (r->text) append_text(expanded, r->text->text_start, r->used);
    r->off = true;
    return false;
  }
  r->text = t;
  r->used = static_cast<std::size_t>(current_token.text_end + 1 - t->text_start);
  return true;
}

// Whether the token just read, written into an expanded argument, reads
// back as itself when the text is rescanned: no name that may expand.
bool token_reads_back(token_kind k) {
  if (!current_token.text_start || current_token.text_end < current_token.text_start) return false;
  if (k != tok_identifier || current_token.no_expand) return true;
  const identifier_entry* id = current_token.locator.identifier;
  return id && !find_macro_symbol(id);
}

// After the first token of an expansion whose first bytes are plain (see
// text_header), the rest of them is taken whole: read in place or copied,
// the cursor past them, their tokens counted as read. Answers how many
// tokens were taken.
std::uint32_t take_plain_bytes(in_place_reading* r, expansion_text* expanded, const char** previous_end) {
  char* first = current_token.text_start;
  if (in_line_buffer(first)) return 0;
  inserted_text* t = find_inserted_text(first);
  const text_header* h = header_of(t);
  if (!h || h->plain_tokens < 2) return 0;
  // The first token of those bytes (after its no-expansion mark).
  const std::size_t mark = t->text_start[0] == 0 ? 2 : 0;
  char* end = t->text_start + h->plain_bytes;
  if (first != t->text_start + mark || current_token.text_end + 1 > end) return 0;
  if (r->off || r->text != t) {
    if (!r->off) {
      if (r->text) append_text(expanded, r->text->text_start, r->used);
      r->off = true;
    }
    const char* rest = current_token.text_end + 1;
    append_text(expanded, rest, static_cast<std::size_t>(end - rest));
  } else {
    r->used = h->plain_bytes;
  }
  const std::uint32_t taken = h->plain_tokens - 1;
  token_serial_counter += 2 * taken;
  if (!scanner_modes.in_directive && !scanner_modes.skipping_group) tokens_outside_directives += taken;
  scan_cursor = end;
  *previous_end = end;
  return taken;
}

// Expands an argument's text by reading it through the scanner with
// macro expansion on. An expanded text longer than `limit` is refused
// (the expansion it goes into would be past the largest text).
void expand_argument(macro_argument* a, expansion_record* context, source_position position, std::uint64_t limit) {
  check_nesting_depth("macro expansion");
  a->expanded.clear();
  a->expanded_done = true;
  if (a->empty_text()) return;
  char* saved_cursor = scan_cursor;
  current_token_record saved_token = current_token;
  scanner_mode_flags saved_modes = scanner_modes;
  bool saved_seen = token_seen_on_line;
  relocatable_pointer cursor_node;
  push_relocatable_pointer(&cursor_node, &saved_cursor);
  ++argument_expansion_nesting;
  std::size_t mark = created_texts.size();
  expansion_record* record = new_record(nullptr, context);
  inserted_text* t;
  argument_parens* parens = a->span_of;
  char* end_mark = nullptr;
  if (parens) {
    // The span is read in place: its delimiter's 0,4 marker ends it meanwhile.
    end_mark = parens->base + a->span_end;
    end_mark[1] = static_cast<char>(mk_end_of_text);
    t = new_span_text(a->span_owner, parens->base + a->span_start, end_mark);
    span_records[t] = record;
    created_texts.push_back(t);
  } else {
    t = make_text(nullptr, 0, a->raw, record);
    parens = a->parens.get();
    if (parens) {
      parens->base = t->text_start;
      parens->size = a->raw.size();
    }
  }
  if (parens) active_parens.push_back(parens);
  if (!a->raw_needed && !a->span_of) {
    std::string().swap(a->raw);
    a->raw_dropped = true;
  }
  t->flags |= it_ends_scan;
  t->position = position;
  scan_cursor = t->text_start;
  scanner_modes.expand_macros = true;
  scanner_modes.raw_mode = true;
  ++expansion_depth;
  bool first = true;
  const char* previous_end = nullptr;
  int depth = 0;
  in_place_reading in_place;
  const bool plain_mode = argument_spans_allowed();
  const int messages_before = printed_message_count();
  bool plain = plain_mode;
  std::uint64_t tokens = 0;
  for (;;) {
    token_kind k = scan_source_token();
    if (k == tok_end_of_source) break;
    ++tokens;
    if (plain && !token_reads_back(k)) plain = false;
    // Microsoft mode marks the commas between arguments.
    const bool state_mark = fe_settings.microsoft_mode && depth == 0 && k == tok_comma;
    if (k == tok_lparen) ++depth;
    if (k == tok_rparen) --depth;
    if (!token_read_in_place(&in_place, state_mark, first, previous_end, mark, &a->expanded)) {
      if (state_mark) append_mark(&a->expanded, mk_expansion_state);
      append_token_to_text(&a->expanded, first, previous_end);
    }
    first = false;
    previous_end = current_token.text_end ? current_token.text_end + 1 : nullptr;
    if (plain_mode) tokens += take_plain_bytes(&in_place, &a->expanded, &previous_end);
    if ((in_place.off ? a->expanded.size() : in_place.used) > limit) catastrophe_at(1908, too_large_position());
  }
  a->expanded_plain = plain && printed_message_count() == messages_before && tokens <= UINT32_MAX;
  a->expanded_tokens = static_cast<std::uint32_t>(tokens);
  --expansion_depth;
  // The texts made inside, newest first, then the argument's own.
  while (created_texts.size() > mark) {
    inserted_text* x = created_texts.back();
    if (x == in_place.text && !in_place.off) {
      // Its inner texts are gone: every byte is back as it was read.
      a->expanded.adopt(x->owned_text, in_place.used, static_cast<std::size_t>(x->text_end - x->text_start));
      x->owned_text = nullptr;
    }
    if (x->storage_owner) span_records.erase(x);
    unlink_inserted_text(x);
    created_texts.pop_back();
  }
  if (end_mark) end_mark[1] = static_cast<char>(mk_deleted);
  if (parens) active_parens.pop_back();
  --argument_expansion_nesting;
  pop_relocatable_pointer(&cursor_node);
  scan_cursor = saved_cursor;
  current_token = saved_token;
  scanner_modes = saved_modes;
  token_seen_on_line = saved_seen;
}

// The argument's last token loses its no-expansion mark (it is pasted).
void unpaint_last_token(std::string* text) {
  std::size_t last = 0;
  for (std::size_t i = 0; i + 1 < text->size(); ++i)
    if ((*text)[i] == 0 && (*text)[i + 1] == static_cast<char>(mk_deleted)) last = i + 2;
  while (last < text->size() && (*text)[last] == ' ') ++last;
  if (last + 1 < text->size() && (*text)[last] == 0 &&
      ((*text)[last + 1] == static_cast<char>(mk_no_expand) || (*text)[last + 1] == static_cast<char>(mk_no_expand_hard)))
    (*text)[last + 1] = static_cast<char>(mk_deleted);
}

// --- Building the expansion ---------------------------------------------------------------------

const char* const function_name_keywords[] = {"__FUNCTION__", "__FUNCDNAME__", "__PRETTY_FUNCTION__"};

// The first token's spelling of a text (for the concatenation check).
std::string first_token_of(const char* text, std::size_t n) {
  std::size_t i = 0;
  while (i + 1 < n && text[i] == 0) i += 2;
  std::size_t j = i;
  while (j < n && text[j] != 0 && text[j] != ' ') ++j;
  return std::string(text + i, j - i);
}

// The size of an expansion as far as its arguments' texts are known. It
// is known from the arguments' texts and the list's own text: only "##"
// takes bytes back (a raw argument after it loses a mark of two bytes, a
// swallowed comma and the blanks before it go, an "L" before a function
// name is replaced), and a stringized argument gives its quotes at least
// (in Microsoft mode an empty one gives nothing).
struct expansion_size {
  std::uint64_t made = 0;   // bytes the items copy
  std::uint64_t taken = 0;  // bytes "##" may take back at most
  std::uint64_t at_least() const { return made > taken ? made - taken : 0; }
};

// `uses`, when asked for: the expanded uses of each argument.
expansion_size size_of_expansion(const macro_definition* def, const std::vector<macro_argument>& args,
                                 std::vector<std::uint64_t>* uses = nullptr) {
  expansion_size size;
  if (uses) uses->assign(args.size(), 0);
  std::uint64_t own_text = 0, raw_uses = 0, pastes = 0;
  for (const unsigned char* item = def->replacement; item && *item;) {
    const unsigned char code = item[0];
    const std::uint32_t count = rli_count(item);
    const bool argument = count >= 1 && count <= args.size();
    switch (code) {
      case rli_text: own_text += count; break;
      case rli_paste:
      case rli_ms_variadic: ++pastes; break;
      case rli_param_raw:
        ++raw_uses;
        if (argument) size.made += args[count - 1].raw.size();
        break;
      case rli_param_expanded:
        if (argument) size.made += args[count - 1].expanded.size();
        if (argument && uses) ++(*uses)[count - 1];
        break;
      case rli_stringize:
      case rli_charize: own_text += fe_settings.microsoft_mode ? 0 : 2; break;
      default: break;
    }
    item += rli_header_size + (code == rli_text ? count : 0);
  }
  size.made += own_text;
  // Taken back at most: the marks of the raw arguments, per "##" two
  // characters of the arguments (a comma, an "L"), and the list's own text.
  if (pastes) size.taken = 2 * raw_uses + 2 * pastes + own_text;
  return size;
}

// The largest expanded text an argument of `uses` expanded uses may have
// before the expansion it goes into is sure to pass the largest text (the
// arguments not expanded yet count nothing): past it the expansion is
// refused at once, not after the argument's whole text is made.
std::uint64_t expanded_argument_limit(const expansion_size& size, std::uint64_t uses) {
  if (uses == 0) return UINT64_MAX;
  const std::uint64_t room = max_expansion_text_size + size.taken;
  return size.made >= room ? 0 : (room - size.made) / uses;
}

// The expansion's plain first bytes (see text_header), when it begins
// with an expanded argument read back unchanged.
struct plain_start {
  std::uint32_t bytes = 0, tokens = 0;
};

void build_expansion(const macro_definition* def, std::vector<macro_argument>& args, expansion_text* out,
                     std::vector<paste_point>* pastes, plain_start* plain = nullptr) {
  const front_end_settings& S = fe_settings;
  const bool variadic = (def->flags & mdf_variadic) != 0;
  const std::size_t variadic_index = def->parameter_count ? def->parameter_count - 1u : 0;
  const bool comma_swallowing = S.sw[opt_extended_variadic_macros] || S.microsoft_mode;
  // Room for the expansion before anything is copied into it: one past
  // the largest text is refused here, before its text is made.
  const std::uint64_t at_least = size_of_expansion(def, args).at_least();
  if (at_least > max_expansion_text_size) catastrophe_at(1908, too_large_position());
  const unsigned char* item = def->replacement;
  // An expansion that begins with an expanded argument is built in that
  // argument's block: the argument is not copied again (a large block
  // grows by moving its pages), and its later uses copy it from there.
  std::size_t moved = SIZE_MAX;
  std::size_t moved_size = 0;
  if (*item == rli_param_expanded && rli_count(item) >= 1 && rli_count(item) <= args.size() &&
      !args[rli_count(item) - 1].expanded.empty()) {
    moved = rli_count(item) - 1;
    moved_size = args[moved].expanded.size();
    *out = std::move(args[moved].expanded);
    if (plain && args[moved].expanded_plain)
      *plain = {static_cast<std::uint32_t>(moved_size), args[moved].expanded_tokens};
  }
  make_room(out, static_cast<std::size_t>(at_least) - std::min(out->size(), static_cast<std::size_t>(at_least)));
  // An expanded argument's bytes (the moved one lies at the expansion's
  // start).
  auto expanded_size = [&](std::size_t i) { return i == moved ? moved_size : args[i].expanded.size(); };
  bool after_paste = false;
  // What the item before a "##" wrote: nothing is joined to an empty one.
  std::size_t last_item_start = 0, last_item_end = 0;
  while (*item) {
    unsigned char code = item[0];
    std::uint32_t count = rli_count(item);
    const unsigned char* next = item + rli_header_size + (code == rli_text ? count : 0);
    const bool first_item = item == def->replacement;
    std::size_t join_offset = first_item ? 0 : out->size();
    switch (code) {
      case rli_text:
        append_text(out, reinterpret_cast<const char*>(item + rli_header_size), count);
        after_paste = false;
        break;
      case rli_paste:
      case rli_ms_variadic: {
        // Comma swallowing: ", ## __VA_ARGS__" with an empty variadic
        // argument drops the comma.
        unsigned char ncode = *next;
        if (comma_swallowing && variadic && (ncode == rli_param_raw || ncode == rli_param_expanded) &&
            rli_count(next) == variadic_index + 1) {
          macro_argument& va = args[variadic_index];
          bool empty = S.microsoft_mode && va.expanded_done ? expanded_size(variadic_index) == 0 : va.raw_empty();
          if (empty) {
            while (!out->empty() && out->back() == ' ') out->pop_back();
            if (!out->empty() && out->back() == ',') out->pop_back();
          }
        }
        if (code == rli_paste) after_paste = true;
        item = next;
        continue;
      }
      case rli_param_raw: {
        macro_argument& a = args[count - 1];
        std::string text = a.raw;
        if (after_paste && text.size() >= 2 && text[0] == 0 &&
            (text[1] == static_cast<char>(mk_no_expand) || text[1] == static_cast<char>(mk_no_expand_hard)))
          text.erase(0, 2);
        if (*next == rli_paste) unpaint_last_token(&text);
        if (after_paste && S.microsoft_mode && S.microsoft_version >= 1300 && out->size() >= 1 &&
            out->back() == 'L' && (out->size() == 1 || !is_blank(out->data()[out->size() - 2]))) {
          for (const char* f : function_name_keywords) {
            if (text != f) continue;
            out->pop_back();
            append_text(out, "__LPREFIX(", 10);
            append_text(out, text);
            text = ")";
            break;
          }
        }
        append_text(out, text);
        break;
      }
      case rli_param_expanded:
        if (count - 1 != moved) {
          append_text(out, args[count - 1].expanded);
        } else if (!first_item) {
          // Room first: growing moves the bytes copied.
          make_room(out, moved_size);
          put_bytes(out, out->data(), moved_size);
        }
        break;
      case rli_stringize:
      case rli_charize: {
        macro_argument& a = args[count - 1];
        if (S.microsoft_mode && a.raw.empty() && !a.written) break;
        append_text(out, stringize_argument(a.raw, code == rli_charize));
        break;
      }
      default:
        break;
    }
    if (after_paste && pastes && out->size() > join_offset && last_item_end > last_item_start) {
      bool variadic_join = lexer_settings.gnu_mode && variadic &&
                           (code == rli_param_raw || code == rli_param_expanded) && count == variadic_index + 1;
      if (!variadic_join)
        pastes->push_back({join_offset, first_token_of(out->data() + join_offset, out->size() - join_offset)});
    }
    last_item_start = join_offset;
    last_item_end = out->size();
    after_paste = false;
    item = next;
  }
}

void attach_paste_records(inserted_text* t, const std::vector<paste_point>& pastes, fe_symbol* macro) {
  for (const paste_point& p : pastes) {
    pasted_texts.push_back(p.text);
    paste_records.push_back(paste_record{t->pastes, t->text_start + p.offset, pasted_texts.back().c_str(), macro});
    t->pastes = &paste_records.back();
    ++paste_records_attached;
  }
}

// Re-reads an outermost expansion as flat text (old-style preprocessing
// and Microsoft mode): one blank where white space separated tokens.
void reread_expansion(inserted_text* t) {
  char* saved_cursor = scan_cursor;
  current_token_record saved_token = current_token;
  scanner_mode_flags saved_modes = scanner_modes;
  scanner_modes.raw_mode = true;
  scanner_modes.expand_macros = false;
  inserted_text probe = *t;
  t->flags |= it_ends_scan;
  scan_cursor = t->text_start;
  expansion_text flat;
  const char* previous_end = nullptr;
  bool first = true;
  line_comment_cut_in_text = nullptr;
  for (;;) {
    expansion_state_marker_seen = false;
    token_kind k = scan_source_token();
    if (k == tok_end_of_source) break;
    if (!first) {
      // Tokens that were apart stay apart: without white space between them
      // a token boundary is kept, so that "-" and "-1" never read as "--".
      if (white_space_before(current_token.text_start, previous_end))
        append_text(&flat, " ", 1);
      else
        append_mark(&flat, mk_deleted);
    }
    if (expansion_state_marker_seen) append_mark(&flat, mk_expansion_state);
    if (current_token.no_expand && !lexer_settings.traditional_preprocessing)
      append_mark(&flat, current_token.no_expand_hard ? mk_no_expand_hard : mk_no_expand);
    append_text(&flat, current_token.text_start,
                static_cast<std::size_t>(current_token.text_end + 1 - current_token.text_start));
    previous_end = current_token.text_end + 1;
    first = false;
  }
  const char* comment = line_comment_cut_in_text;
  if (comment && comment >= t->text_start && comment < t->text_end) {
    // A "//" in the expansion still comments out the rest of the source
    // line when the flat text is read.
    if (!first) {
      if (white_space_before(comment, previous_end))
        append_text(&flat, " ", 1);
      else
        append_mark(&flat, mk_deleted);
    }
    append_text(&flat, comment, static_cast<std::size_t>(t->text_end - comment));
  }
  line_comment_cut_in_text = nullptr;
  t->flags = probe.flags;
  scan_cursor = saved_cursor;
  current_token = saved_token;
  scanner_modes = saved_modes;
  // The flat text replaces the old one.
  char* start = nullptr;
  char* end = nullptr;
  char* block = adopt_text_block(std::move(flat), record_of(t), &start, &end);
  fe_free(t->owned_text);
  t->owned_text = block;
  t->pastes = nullptr;
  set_inserted_text_storage(t, start, end);
}

// A pointer at the end of texts that return into their parents, moved out
// to where reading goes on in the parent.
char* past_ended_texts(char* p) {
  while (!in_line_buffer(p) && p[0] == 0 && p[1] == static_cast<char>(mk_end_of_text)) {
    inserted_text* t = find_inserted_text(p);
    if (!t || (t->flags & it_ends_scan) || !t->insertion_point || t->replaced_length == 0) break;
    p = t->insertion_point + t->replaced_length;
  }
  return p;
}

// Whether reading leaves `inner` (through its parents) into `outer` (null:
// the line buffer).
bool text_returns_into(inserted_text* inner, inserted_text* outer) {
  for (inserted_text* x = inner; x; x = parent_of_inserted_text(x))
    if (parent_of_inserted_text(x) == outer) return true;
  return false;
}

// The context of an invocation whose name starts at name_start and whose
// ")" is at close: the context of the ")" when reading left the name's
// text (and the texts around it) to reach it.
expansion_record* context_after_arguments(const char* name_start, const char* close, expansion_record* context) {
  inserted_text* name_text = in_line_buffer(name_start) ? nullptr : find_inserted_text(name_start);
  inserted_text* close_text = in_line_buffer(close) ? nullptr : find_inserted_text(close);
  if (!name_text || name_text == close_text || !text_returns_into(name_text, close_text)) return context;
  if (!close_text) return nullptr;
  expansion_record* r = record_of(close_text);
  return r ? r : context;
}

// Replaces the invocation [start, end) by the text. The invocation may
// begin in an inserted text and end in an enclosing one (its name was the
// last token of an expansion), end inside a text that was inserted within
// it (an operand read with macro expansion), or end on a later line.
inserted_text* insert_expansion(char* start, char* end, bool crossed_line, expansion_text&& text,
                                expansion_record* record, source_position position) {
  inserted_text* t;
  if (crossed_line && in_line_buffer(end - 1)) {
    t = make_text(line_buffer, static_cast<std::uint32_t>(end - line_buffer), std::move(text), record);
  } else {
    inserted_text* inner = in_line_buffer(start) ? nullptr : find_inserted_text(start);
    inserted_text* outer = in_line_buffer(end - 1) ? nullptr : find_inserted_text(end - 1);
    if (inner != outer) {
      end = past_ended_texts(end);
      outer = in_line_buffer(end - 1) ? nullptr : find_inserted_text(end - 1);
    }
    if (inner == outer) {
      t = make_text(start, static_cast<std::uint32_t>(end - start), std::move(text), record);
    } else if (inner && text_returns_into(inner, outer)) {
      // The rest of each text left behind is part of the invocation.
      t = make_text(start, static_cast<std::uint32_t>(inner->text_end - start), std::move(text), record);
      for (inserted_text* x = inner; x;) {
        inserted_text* parent = parent_of_inserted_text(x);
        if (parent == outer || !parent) {
          x->replaced_length = static_cast<std::uint32_t>(end - x->insertion_point);
          break;
        }
        x->replaced_length = static_cast<std::uint32_t>(parent->text_end - x->insertion_point);
        x = parent;
      }
    } else {
      // The invocation ended inside a text inserted within it: the
      // expansion is read there, before the rest of that text.
      t = make_text(end, 0, std::move(text), record);
    }
  }
  t->position = position;
  return t;
}

void paint_name(char* start, char* end) {
  std::string text;
  append_mark(&text, mk_no_expand);
  text.append(start, end);
  inserted_text* t = make_text(start, static_cast<std::uint32_t>(end - start), text, context_of_pointer(start));
  scan_cursor = t->text_start;
}

// Looks past white space, comments, line ends and text ends for "(".
bool find_open_paren() {
  skip_white_space_and_comments();
  return *scan_cursor == '(';
}

// Keeps the current token's text valid after the line it was read from
// has gone: the identifier's own spelling is used.
void stabilise_name_token(const fe_symbol* macro) {
  const identifier_entry* id = macro->identifier;
  current_token.text_start = id->name;
  current_token.text_end = id->name + id->length - 1;
}

struct mode_guard {
  scanner_mode_flags modes = scanner_modes;
  ~mode_guard() { scanner_modes = modes; }
};

}  // namespace

// --- Public helpers ------------------------------------------------------------------------------

bool white_space_before_current_token(const char* previous_end) {
  if (!current_token.text_start) return false;
  return white_space_before(current_token.text_start, previous_end);
}

namespace {
template <class Text>
void append_token(Text* text, bool first, const char* previous_end) {
  char prefix[max_token_prefix];
  append_text(text, prefix, token_prefix(first, previous_end, prefix));
  if (current_token.text_start && current_token.text_end >= current_token.text_start)
    append_text(text, current_token.text_start,
                static_cast<std::size_t>(current_token.text_end + 1 - current_token.text_start));
  else
    append_text(text, token_names[current_token.kind], std::strlen(token_names[current_token.kind]));
}
}  // namespace

void append_token_to_text(std::string* text, bool first, const char* previous_end) {
  append_token(text, first, previous_end);
}
void append_token_to_text(expansion_text* text, bool first, const char* previous_end) {
  append_token(text, first, previous_end);
}

std::string stringize_argument(const std::string& raw, bool charize) {
  const char quote = charize ? '\'' : '"';
  std::string out(1, quote);
  bool in_literal = false;
  char literal_quote = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // One character of the argument gives at most four (and the quote).
    make_room(&out, 5);
    char c = raw[i];
    if (c == 0 && i + 1 < raw.size()) {
      char code = raw[i + 1];
      ++i;
      if (code == static_cast<char>(mk_nul)) {
        out += in_literal ? "\\000" : std::string(1, '\0');
        continue;
      }
      // Other marks end a literal and leave nothing.
      in_literal = false;
      continue;
    }
    if (!in_literal) {
      if (c == '"' || c == '\'') {
        in_literal = true;
        literal_quote = c;
        if (c == quote || c == '"') out.push_back('\\');
        out.push_back(c);
        continue;
      }
      out.push_back(c);
      continue;
    }
    // Inside a literal of the argument: quotes of the kind produced and
    // backslashes are escaped.
    if (c == '\\') {
      out += "\\\\";
      if (i + 1 < raw.size() && raw[i + 1] != 0) {
        char e = raw[++i];
        if (e == '"' || e == '\\' || e == quote) out.push_back('\\');
        out.push_back(e);
      }
      continue;
    }
    if (c == literal_quote) {
      in_literal = false;
      if (c == '"' || c == quote) out.push_back('\\');
      out.push_back(c);
      continue;
    }
    if (c == '"' || c == quote) out.push_back('\\');
    out.push_back(c);
  }
  out.push_back(quote);
  return out;
}

// --- The expander ---------------------------------------------------------------------------------

token_kind expand_macro(fe_symbol* macro, bool* rescan) {
  check_nesting_depth("macro expansion");
  *rescan = false;
  macro_definition* def = macro_of(macro);
  if (!def) return tok_identifier;
  if (def->flags & mdf_dynamic) note_dynamic_macro_use(macro->identifier->name, &current_token.position);
  release_records_of_earlier_lines();
  const front_end_settings& S = fe_settings;
  const lexer_settings_record& L = lexer_settings;
  char* name_start = current_token.text_start;
  char* name_end = current_token.text_end + 1;
  const source_position name_position = current_token.position;
  struct position_guard {
    const source_position* saved = expanding_position;
    ~position_guard() { expanding_position = saved; }
  } position_restore;
  expanding_position = &name_position;
  const std::uint32_t start_line = current_line_seq;
  relocatable_pointer start_node, end_node;
  push_relocatable_pointer(&start_node, &name_start);
  push_relocatable_pointer(&end_node, &name_end);
  struct pointer_guard {
    relocatable_pointer* a;
    relocatable_pointer* b;
    ~pointer_guard() {
      pop_relocatable_pointer(b);
      pop_relocatable_pointer(a);
    }
  } pointers{&start_node, &end_node};
  mode_guard modes;

  expansion_record* context = context_of_pointer(name_start);

  // Operator macros that read their own operands.
  if (def->operator_kind && !operator_takes_collected_argument(def->operator_kind)) {
    std::string text;
    token_kind kind = tok_identifier;
    operator_result r = expand_operator_macro(macro, def->operator_kind, &text, &kind);
    if (r == or_kind) return kind;
    if (r == or_rescan) {
      *rescan = true;
      return tok_error;
    }
    bool crossed = current_line_seq != start_line;
    inserted_text* t = insert_expansion(name_start, scan_cursor, crossed, expansion_text_of(text),
                                        new_record(macro, context), name_position);
    scan_cursor = t->text_start;
    *rescan = true;
    return tok_error;
  }

  // A name inside an expansion of the same macro is not expanded.
  if (!L.traditional_preprocessing) {
    if (expanding_in_context(macro, context)) {
      paint_name(name_start, name_end);
      *rescan = true;
      return tok_error;
    }
  } else {
    int count = 0;
    for (expansion_record* r = context; r; r = r->context)
      if (r->macro == macro) ++count;
    if (count >= 300) {
      error_at(228, &name_position);
      inserted_text* t = make_text(name_start, static_cast<std::uint32_t>(name_end - name_start), "",
                                   new_record(macro, context));
      scan_cursor = t->text_start;
      *rescan = true;
      return tok_error;
    }
  }

  const bool function_like = !(def->flags & mdf_object_like);
  std::vector<macro_argument> args;
  if (function_like) {
    char* after_name = scan_cursor;
    bool may_cross = expansion_depth == 0 && !scanner_modes.in_directive && !scanner_modes.newline_tokens;
    if (may_cross) hold_pp_output_from(name_start);
    bool found = find_open_paren();
    bool crossed = current_line_seq != start_line;
    if (!found) {
      if (may_cross) release_pp_output_hold(false);
      if (crossed) {
        stabilise_name_token(macro);
        write_held_pp_output(current_token.text_start, macro->identifier->length);
        token_from_earlier_line = true;
      } else if (scan_cursor != after_name && !in_line_buffer(after_name) && !in_line_buffer(scan_cursor)) {
        // The search left the text of the name: the cursor stays where the
        // search ended, which is only white space away.
      }
      return tok_identifier;
    }
    ++expansion_depth;
    struct depth_guard {
      ~depth_guard() { --expansion_depth; }
    } depth_restore;
    // The arguments' raw tokens are no tokens of a capture (the look-ahead
    // between a declaration and an expression): the expansion's are, read
    // next. Captured, they would stand in for the expansion when the
    // captured tokens are read again.
    ++capture_suspended;
    struct capture_guard {
      ~capture_guard() { --capture_suspended; }
    } capture_restore;
    scanner_modes.raw_mode = true;
    scanner_modes.expand_macros = false;
    push_stop_token_set();
    raise_stop_token(tok_rparen);
    raise_stop_token(tok_comma);
    scan_source_token();  // "("
    const char* previous_end = current_token.text_end + 1;
    const bool spans = argument_spans_allowed();
    const bool spans_taken = spans && take_argument_spans(def, &args);
    if (!spans_taken) scan_source_token();
    const std::size_t params = def->parameter_count;
    const bool variadic = (def->flags & mdf_variadic) != 0;
    bool too_many_reported = false;
    // The parameter of the argument being collected: the pairs of the
    // arguments it expands are noted.
    const macro_parameter* param = def->parameters;
    const int arg_severity =
        (L.traditional_preprocessing || S.svr4_mode || S.microsoft_mode) ? ds_warning : ds_discretionary;
    token_kind k = current_token.kind;
    if (!spans_taken && !(params == 0 && k == tok_rparen)) {
      for (;;) {
        if (args.size() >= params && !too_many_reported) {
          bool quiet = S.sw[opt_microsoft_bugs] && (k == tok_comma || k == tok_rparen);
          if (!quiet) diag_at_entity(arg_severity, 55, &name_position, macro);
          too_many_reported = true;
        }
        macro_argument a;
        a.parens_exact = spans && param && param->used_expanded;
        if (param && !(variadic && !param->next)) param = param->next;
        const int messages_before = printed_message_count();
        bool variadic_arg = variadic && args.size() + 1 == params;
        int depth = 0;
        bool first = true;
        expansion_state_marker_seen = false;
        for (;;) {
          k = current_token.kind;
          if (k == tok_end_of_source || k == tok_newline) break;
          if (depth == 0 && k == tok_rparen) break;
          if (depth == 0 && k == tok_comma && !variadic_arg && !expansion_state_marker_seen) break;
          expansion_state_marker_seen = false;
          if (k == tok_lparen) ++depth;
          if (k == tok_rparen) --depth;
          if (raw_mode_message) {
            remark_at(raw_mode_message, &current_token.position);
            raw_mode_message = 0;
            a.parens_exact = false;
          }
          append_token_to_text(&a.raw, first, previous_end);
          note_argument_token(&a);
          first = false;
          previous_end = current_token.text_end ? current_token.text_end + 1 : nullptr;
          scan_source_token();
        }
        if (a.raw.empty() && k != tok_rparen && fe_settings.strict_mode &&
            ((!L.cplusplus && S.std_version < 199901) || (L.cplusplus && S.std_version < 201103)))
          warning_at(77, &current_token.position);
        a.written = !args.empty() || k == tok_comma;
        keep_exact_parens(&a, messages_before);
        args.push_back(std::move(a));
        if (k != tok_comma) break;
        previous_end = current_token.text_end + 1;
        scan_source_token();
        k = current_token.kind;
        if (S.sw[opt_microsoft_bugs] && S.microsoft_version <= 1309 && k == tok_comma && args.back().raw.empty()) {
          previous_end = current_token.text_end + 1;
          scan_source_token();
          k = current_token.kind;
        }
      }
    }
    pop_stop_token_set();
    // Missing arguments.
    if (args.size() < params) {
      bool only_variadic_missing = variadic && args.size() + 1 == params;
      if (!(only_variadic_missing && (S.sw[opt_extended_variadic_macros] || S.microsoft_mode || L.gnu_mode)))
        diag_at_entity(arg_severity, 54, &name_position, macro);
      while (args.size() < params) args.emplace_back();
    }
    if (current_token.kind != tok_rparen) {
      error_at(18, &current_token.position);
      error_at(275, &name_position);
      if (may_cross) release_pp_output_hold(false);
      if (current_token.kind == tok_end_of_source) return tok_end_of_source;
      return current_token.kind;
    }
    // A name that ended an expansion took its arguments from the text after
    // it: the expansions read out of are over, and their macros expand
    // again in this one ("CAT(A,B)(x)" where CAT makes the name "AB").
    if (current_line_seq == start_line) context = context_after_arguments(name_start, current_token.text_start, context);
    // Arguments used expanded are expanded now.
    if (!L.traditional_preprocessing) {
      if (!def->operator_kind) mark_raw_uses(def, args);
      // The expansion's size so far, with the arguments expanded yet.
      std::vector<std::uint64_t> uses;
      expansion_size size;
      if (!def->operator_kind) size = size_of_expansion(def, args, &uses);
      std::size_t index = 0;
      for (const macro_parameter* p = def->parameters; p && index < args.size(); p = p->next, ++index) {
        if (!p->used_expanded) continue;
        const std::uint64_t n = def->operator_kind ? 0 : uses[index];
        expand_argument(&args[index], context, name_position, expanded_argument_limit(size, n));
        size.made += n * args[index].expanded.size();
      }
    }
    bool crossed_now = current_line_seq != start_line;
    if (may_cross) release_pp_output_hold(true);
    expansion_text text;
    std::vector<paste_point> pastes;
    plain_start plain;
    if (def->operator_kind) {
      std::vector<macro_argument_texts> texts(args.size());
      for (std::size_t i = 0; i < args.size(); ++i) {
        texts[i].raw = args[i].raw;
        texts[i].expanded = args[i].expanded.str();
      }
      text = expansion_text_of(
          feature_test_text(def->operator_kind, texts.data(), static_cast<int>(args.size()), name_position));
    } else {
      build_expansion(def, args, &text, lexer_settings.check_concatenations ? &pastes : nullptr, &plain);
    }
    // The arguments go before the expansion is copied into its text: a
    // large expansion would otherwise have them beside both copies.
    std::vector<macro_argument>().swap(args);
    inserted_text* t = insert_expansion(name_start, scan_cursor, crossed_now, std::move(text), new_record(macro, context),
                                        name_position);
    attach_paste_records(t, pastes, macro);
    if (text_header* h = header_of(t)) {
      h->plain_bytes = plain.bytes;
      h->plain_tokens = plain.tokens;
    }
    if ((L.traditional_preprocessing || S.microsoft_mode) && expansion_depth == 1 &&
        current_token.kind != tok_newline)
      reread_expansion(t);
    scan_cursor = t->text_start;
    *rescan = true;
    return tok_error;
  }

  // Object-like.
  ++expansion_depth;
  expansion_text text;
  std::vector<macro_argument> none;
  std::vector<paste_point> pastes;
  if (def->replacement) build_expansion(def, none, &text, lexer_settings.check_concatenations ? &pastes : nullptr);
  inserted_text* t =
      insert_expansion(name_start, name_end, false, std::move(text), new_record(macro, context), name_position);
  attach_paste_records(t, pastes, macro);
  if ((L.traditional_preprocessing || S.microsoft_mode) && expansion_depth == 1) reread_expansion(t);
  --expansion_depth;
  scan_cursor = t->text_start;
  *rescan = true;
  return tok_error;
}

void init_macro_expansion_for_tu() {
  expansion_depth = 0;
  expanding_position = nullptr;
  record_block_index = 0;
  record_block_used = 0;
  records_line_seq = 0;
  created_texts.clear();
  argument_expansion_nesting = 0;
  active_parens.clear();
  span_records.clear();
  paste_records.clear();
  paste_records_attached = 0;
  pasted_texts.clear();
}
