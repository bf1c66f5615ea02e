// Growable text buffers of the back end, recycled through a free list: take
// one with textbuf_acquire, fill it, copy the result out and give it back
// with textbuf_release.
#pragma once

#include <cstddef>
#include <cstdint>

#include "com/driver/errors.h"

struct text_buf {
  char* text;           // NUL-terminated, from the compiler heap
  uint32_t capacity;    // bytes allocated for text (256 at creation)
  uint32_t length;      // bytes in use including the NUL (1 when empty)
  uint32_t increment;   // growth step (256)
  text_buf* next_free;  // link of the free list while the buffer is free
  uint32_t flags;       // TEXTBUF_IN_USE
};

enum : uint32_t { TEXTBUF_IN_USE = 1 };

// Buffers made so far in the run.
extern int textbuf_count;

text_buf* textbuf_acquire();
// Puts a buffer in use back on the free list, emptied; others are left alone.
void textbuf_release(text_buf* buffer);
text_buf* textbuf_create();
// Makes room for n more bytes, growing by whole increments.
void textbuf_reserve(text_buf* buffer, size_t n);
void textbuf_clear(text_buf* buffer);
void textbuf_set(text_buf* buffer, const char* text);
void textbuf_append(text_buf* buffer, const char* text);  // null appends nothing
void textbuf_printf(text_buf* buffer, const char* format, ...) KORVO_PRINTF(2, 3);
// Appends each string up to a null one.
void textbuf_append_strings(text_buf* buffer, const char* text, ...);
// Replaces the first two adjacent double quotes by \"\".
void textbuf_escape_quote_pair(text_buf* buffer);
inline const char* textbuf_text(const text_buf* buffer) { return buffer->text; }
inline bool textbuf_is_empty(const text_buf* buffer) { return buffer->length == 1; }
// A copy of the text in the phase pool.
char* textbuf_copy(const text_buf* buffer);
