// Source-line echo under diagnostics and raw-listing lines of messages.
#include "cfe/diag/diag_echo.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "cfe/diag/diag_catalogue.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/host_envir.h"
#include "cfe/diag/line_map.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/lex/tokens.h"

line_checkpoint_table* checkpoint_list_head;
line_checkpoint_table* checkpoint_list_tail;
char* echo_line_buffer;
std::FILE* raw_listing_file;
void (*flush_pending_raw_listing_line)();

namespace {

std::size_t echo_capacity;
std::size_t echo_length;

// Where the last echoed line began: messages mostly come in source order,
// so the next line is read on from there instead of from a checkpoint.
struct echo_resume_point {
  const il_source_file* file;
  std::uint32_t line;
  long offset;
};
echo_resume_point echo_resume;

// The line echo_line_buffer holds: many messages on one line (a long
// initializer, a macro expansion) read it once.
struct echo_held_line {
  const il_source_file* file;
  std::uint32_t line;
};
echo_held_line echo_held;

line_checkpoint_table* find_table(const il_source_file* file) {
  for (line_checkpoint_table* t = checkpoint_list_head; t; t = t->older)
    if (t->file == file) return t;
  return nullptr;
}

void unlink_table(line_checkpoint_table* t) {
  if (t->newer)
    t->newer->older = t->older;
  else
    checkpoint_list_head = t->older;
  if (t->older)
    t->older->newer = t->newer;
  else
    checkpoint_list_tail = t->newer;
  t->newer = t->older = nullptr;
}

void push_table_front(line_checkpoint_table* t) {
  t->older = checkpoint_list_head;
  t->newer = nullptr;
  if (checkpoint_list_head) checkpoint_list_head->newer = t;
  checkpoint_list_head = t;
  if (!checkpoint_list_tail) checkpoint_list_tail = t;
}

void echo_put(char c) {
  // Grown by 1000 bytes when two bytes from its end.
  if (echo_length + 2 >= echo_capacity) {
    echo_capacity += 1000;
    echo_line_buffer = static_cast<char*>(fe_xrealloc(echo_line_buffer, echo_capacity));
  }
  echo_line_buffer[echo_length++] = c;
}

void append(fe_text_buffer* out, const char* text, std::size_t n) { append_to_text_buffer(out, n, text); }

}  // namespace

void reset_line_offset_tables() {
  checkpoint_list_head = checkpoint_list_tail = nullptr;
  echo_resume = {};
  echo_held = {};
}

std::uint32_t new_line_offset_table(const il_source_file* file) {
  auto* t = static_cast<line_checkpoint_table*>(alloc_in_region(sizeof(line_checkpoint_table), 0));
  t->file = file;
  t->interval = 100;
  push_table_front(t);
  return 100;
}

std::uint32_t record_line_offset(const il_source_file* file, std::uint32_t line, long offset) {
  line_checkpoint_table* t = find_table(file);
  if (!t) {
    new_line_offset_table(file);
    t = checkpoint_list_head;
  } else if (t != checkpoint_list_head) {
    unlink_table(t);
    push_table_front(t);
  }
  if (t->count < 10) {
    t->lines[t->count] = line;
    t->offsets[t->count] = offset;
    ++t->count;
  } else {
    // Keep the checkpoints spread over the file: drop one of the first
    // five that stands closer to its predecessor than the spacing.
    std::uint32_t spacing = t->lines[5] / 5;
    int drop = 5;
    for (int k = 1; k <= 5; ++k) {
      if (t->lines[k - 1] < k * spacing) {
        drop = k - 1;
        break;
      }
    }
    for (int i = drop; i < 9; ++i) {
      t->lines[i] = t->lines[i + 1];
      t->offsets[i] = t->offsets[i + 1];
    }
    t->lines[9] = line;
    t->offsets[9] = offset;
    t->interval += 100;
  }
  return line + t->interval;
}

void find_line_checkpoint(const il_source_file* file, std::uint32_t line, long* offset,
                          std::uint32_t* checkpoint_line) {
  *offset = 0;
  *checkpoint_line = 1;
  line_checkpoint_table* t = find_table(file);
  if (!t) return;
  for (int i = 0; i < t->count; ++i) {
    if (t->lines[i] > line) break;
    *offset = t->offsets[i];
    *checkpoint_line = t->lines[i];
  }
}

void close_echo_line_buffer() {
  std::free(echo_line_buffer);
  echo_line_buffer = nullptr;
  echo_capacity = echo_length = 0;
  echo_held = {};
}

bool reread_source_line(std::uint32_t seq) {
  std::uint32_t line = 0;
  int at_end = 0;
  il_source_file* file = line_map_lookup_physical(seq, &line, &at_end);
  if (!file || at_end || line == 0 || !checkpoint_list_head) return false;
  const char* name = source_file_record_full_name(file);
  if (!name || std::strcmp(name, "-") == 0) return false;
  if (echo_line_buffer && echo_held.file == file && echo_held.line == line) return true;
  echo_held = {};
  long offset = 0;
  std::uint32_t at_line = 1;
  find_line_checkpoint(file, line, &offset, &at_line);
  if (echo_resume.file == file && echo_resume.line <= line && echo_resume.line > at_line) {
    offset = echo_resume.offset;
    at_line = echo_resume.line;
  }
  std::FILE* f = std::fopen(name, "rb");
  if (!f) return false;
  // Lines end as the line reader ends them: a line feed, and a lone
  // carriage return where carriage returns end lines.
  const bool cr_ends = lexer_settings.cr_ends_line;
  auto line_end = [&](int c) {
    if (c == '\n') return true;
    if (c != '\r' || !cr_ends) return false;
    int next = std::getc(f);
    if (next != '\n' && next != EOF) std::ungetc(next, f);
    return true;
  };
  int c;
  // A checkpoint taken between the CR and the LF of a CR LF pair stands
  // just after a line end: the LF does not end another line.
  if (cr_ends && offset > 0 && at_line > 1 && std::fseek(f, offset - 1, SEEK_SET) == 0 && std::getc(f) == '\r') {
    c = std::getc(f);
    if (c != '\n' && c != EOF) std::ungetc(c, f);
  } else if (std::fseek(f, offset, SEEK_SET) != 0) {
    std::fclose(f);
    return false;
  }
  while (at_line < line) {
    c = std::getc(f);
    if (c == EOF) {
      std::fclose(f);
      return false;
    }
    if (line_end(c)) ++at_line;
  }
  echo_resume = {file, line, std::ftell(f)};
  echo_length = 0;
  if (echo_capacity == 0) {
    echo_capacity = 201;
    echo_line_buffer = static_cast<char*>(fe_xmalloc(echo_capacity));
  }
  while ((c = std::getc(f)) != EOF && !line_end(c)) echo_put(c == '\0' ? ' ' : static_cast<char>(c));
  echo_put('\n');
  echo_line_buffer[echo_length] = '\0';
  std::fclose(f);
  echo_held = {file, line};
  return true;
}

namespace {

// The first `end` bytes of `line` under a message, with the caret.
void echo_line_window(fe_text_buffer* out, const char* line, std::size_t end, unsigned column) {
  // A long line is shown as a window around the column, "..." marking
  // what is left out, so that no message repeats a huge line.
  std::size_t first = 0, last = end;
  if (end > echo_window) {
    std::size_t at = column > 0 ? std::min<std::size_t>(column - 1, end) : 0;
    first = at > echo_window / 2 ? at - echo_window / 2 : 0;
    last = std::min(end, first + echo_window);
    first = last - echo_window;
  }
  append(out, "  ", 2);
  if (first > 0) append(out, "...", 3);
  for (std::size_t i = first; i < last; ++i) append(out, line[i] == '\r' ? " " : &line[i], 1);
  if (last < end) append(out, "...", 3);
  append(out, "\n  ", 3);
  if (column != 0) {
    if (first > 0) append(out, "   ", 3);
    for (std::size_t i = first; i + 1 < column && i < last; ++i) append(out, line[i] == '\t' ? "\t" : " ", 1);
    append(out, "^", 1);
  }
  append(out, "\n", 1);
}

}  // namespace

void echo_line_text(fe_text_buffer* out, const char* line, std::size_t length, unsigned column) {
  std::size_t end = 0;
  while (end < length && line[end] != '\n' && !(line[end] == '\r' && end + 1 < length && line[end + 1] == '\n'))
    ++end;
  echo_line_window(out, line, end, column);
}

bool echo_reread_line(fe_text_buffer* out, const source_position* pos) {
  if (!pos || !reread_source_line(pos->seq)) return false;
  // The reread line holds no line feed but the one that ends it (after a
  // carriage return that stays out of the echo): its end is known without
  // a scan of a possibly long line.
  std::size_t end = echo_length > 0 ? echo_length - 1 : 0;
  if (end > 0 && echo_line_buffer[end - 1] == '\r') --end;
  echo_line_window(out, echo_line_buffer, end, pos->column);
  return true;
}

void write_raw_listing_message(int severity, int kind, const source_position* pos) {
  if (!raw_listing_file) return;
  if (flush_pending_raw_listing_line) flush_pending_raw_listing_line();
  char letter;
  switch (severity) {
    case ds_remark: letter = 'R'; break;
    case ds_warning: letter = 'W'; break;
    case ds_discretionary:
    case ds_error: letter = 'E'; break;
    case ds_catastrophe:
    case ds_command_line:
    case ds_internal: letter = 'C'; break;
    default: letter = '?'; break;
  }
  if ((kind == dgk_supplement || kind == dgk_context) && letter != '?') letter += 'a' - 'A';
  static fe_text_buffer* listing_buffer;
  if (!listing_buffer) listing_buffer = create_text_buffer(256);
  clear_text_buffer(listing_buffer);
  char head[64];
  std::snprintf(head, sizeof head, "%c ", letter);
  append_string_to_text_buffer(listing_buffer, head);
  if (pos && pos->seq != 0) {
    const char* file = nullptr;
    const char* full = nullptr;
    std::uint32_t line = 0;
    int at_end = 0;
    position_file_and_line(pos->seq, &file, &full, &line, &at_end);
    append_string_to_text_buffer(listing_buffer, "\"");
    append_string_to_text_buffer(listing_buffer, printable_host_string(file));
    std::snprintf(head, sizeof head, "\" %lu %d ", static_cast<unsigned long>(line), pos->column);
    append_string_to_text_buffer(listing_buffer, head);
  } else {
    append_string_to_text_buffer(listing_buffer, "\"\" 0 0 ");
  }
  if (severity == ds_internal) append_string_to_text_buffer(listing_buffer, "(internal error) ");
  std::size_t count = 0;
  render_message_text(listing_buffer, &count);
  std::fwrite(listing_buffer->data, 1, listing_buffer->length, raw_listing_file);
}
