// Back-end text buffers.
#include "com/driver/text_buf.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "com/driver/host_layer.h"
#include "com/driver/memmgt.h"

int textbuf_count = 0;
static text_buf* textbuf_free_list = nullptr;

// line is the line of the failed check, passed in by the caller because __LINE__ here would name
// this function.
[[noreturn]] static void out_of_memory(const char* routine, int line) {
  SET_ERROR_SITE("text_buf.cpp", line);
  Fatal_Error("Out of memory in %s", routine);
}

text_buf* textbuf_create() {
  text_buf* buffer = static_cast<text_buf*>(host_heap_alloc(sizeof(text_buf)));
  char* text = static_cast<char*>(host_heap_alloc(256));
  if (!buffer || !text) out_of_memory("textbuf_create", __LINE__);
  text[0] = '\0';
  *buffer = text_buf{text, 256, 1, 256, nullptr, 0};
  ++textbuf_count;
  return buffer;
}

text_buf* textbuf_acquire() {
  text_buf* buffer = textbuf_free_list;
  if (buffer)
    textbuf_free_list = buffer->next_free;
  else
    buffer = textbuf_create();
  // Only this function sets the flag; a buffer straight from textbuf_create does not have it.
  buffer->flags |= TEXTBUF_IN_USE;
  buffer->next_free = nullptr;
  return buffer;
}

void textbuf_release(text_buf* buffer) {
  // A second release would link the buffer into the free list twice. Buffers that never came from
  // textbuf_acquire stop here too.
  if (!(buffer->flags & TEXTBUF_IN_USE)) return;
  // Only the text is dropped. The grown capacity stays, so the next user may need no reallocation.
  textbuf_clear(buffer);
  buffer->flags &= ~TEXTBUF_IN_USE;
  buffer->next_free = textbuf_free_list;
  textbuf_free_list = buffer;
}

void textbuf_reserve(text_buf* buffer, size_t n) {
  // length already includes the NUL, so n counts characters only. An empty buffer asked for 300
  // needs 301 bytes and grows from 256 to 512.
  size_t needed = buffer->length + n;
  if (needed <= buffer->capacity) return;
  size_t capacity = buffer->capacity;
  while (capacity < needed) capacity += buffer->increment;
  // The capacity field has 32 bits, so the check must come before the value is narrowed.
  if (capacity > UINT32_MAX) out_of_memory("textbuf_reserve", __LINE__);
  char* text = static_cast<char*>(host_heap_realloc(buffer->text, capacity));
  if (!text) out_of_memory("textbuf_reserve", __LINE__);
  // The block may have moved: pointers into the old text are no longer valid after a reserve.
  buffer->text = text;
  buffer->capacity = static_cast<uint32_t>(capacity);
}

void textbuf_clear(text_buf* buffer) {
  buffer->length = 1;
  buffer->text[0] = '\0';
}

void textbuf_set(text_buf* buffer, const char* text) {
  // The old text is gone before the new one is read, so text must not point into this buffer.
  textbuf_clear(buffer);
  textbuf_append(buffer, text);
}

void textbuf_append(text_buf* buffer, const char* text) {
  if (!text) return;
  size_t n = std::strlen(text);
  textbuf_reserve(buffer, n);
  // Writing starts on the old NUL, and n + 1 bytes bring the new one. Adding "cde" to "ab" (length
  // 3) writes at offset 2 and gives length 6.
  std::memcpy(buffer->text + buffer->length - 1, text, n + 1);
  buffer->length += static_cast<uint32_t>(n);
}

void textbuf_printf(text_buf* buffer, const char* format, ...) {
  va_list args, measure;
  va_start(args, format);
  va_copy(measure, args);
  int n = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  // An empty result or a formatting error leaves the buffer as it was.
  if (n > 0) {
    textbuf_reserve(buffer, static_cast<size_t>(n));
    std::vsnprintf(buffer->text + buffer->length - 1, static_cast<size_t>(n) + 1, format, args);
    buffer->length += static_cast<uint32_t>(n);
  }
  va_end(args);
}

void textbuf_append_strings(text_buf* buffer, const char* text, ...) {
  va_list args;
  va_start(args, text);
  // The argument list must end with a null pointer, as nothing else stops the loop.
  for (const char* s = text; s; s = va_arg(args, const char*)) textbuf_append(buffer, s);
  va_end(args);
}

void textbuf_escape_quote_pair(text_buf* buffer) {
  char* pair = std::strstr(buffer->text, "\"\"");
  if (!pair) return;
  // The position is kept as an offset because the reserve below may move the text.
  size_t at = static_cast<size_t>(pair - buffer->text);
  textbuf_reserve(buffer, 2);
  char* p = buffer->text + at;
  // Move everything after the pair (with the NUL) two places on.
  std::memmove(p + 4, p + 2, buffer->length - 1 - at - 2 + 1);
  std::memcpy(p, "\\\"\\\"", 4);
  buffer->length += 2;
}

char* textbuf_copy(const text_buf* buffer) {
  // length covers the NUL, so the copy is terminated as well.
  char* copy = static_cast<char*>(mem_alloc_phase(buffer->length));
  std::memcpy(copy, buffer->text, buffer->length);
  return copy;
}
