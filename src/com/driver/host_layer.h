// The host layer: the compiler heap, crash handling, the free-address-space
// map and memory statistics, the memory throttle for parallel compilers,
// UTF-8/UTF-16 conversion, the command line in UTF-8 and small host queries.
//
// On this host file names and console text are UTF-8 bytes; names in
// messages are printed as given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// 1 when an argument is exactly "-tc259" (wide mode). Arguments are bytes
// here already, so wide mode changes nothing but this flag.
extern int wide_mode;
// Compiler processes (korvoyorcf, vedurarizu64) running with a process id up
// to this one's, counted by the first wait_for_memory (0 until then).
extern int compiler_process_count;
// Milliseconds spent so far in wait_for_memory.
extern int memory_wait_total;

// Installs the crash handler for the fault signals and counts the compiler
// processes. First thing the compile driver does.
void host_startup();

// ---------------------------------------------------------------------------
// Compiler heap. Null on failure; callers report.
void* host_heap_alloc(size_t size);
void* host_heap_realloc(void* block, size_t size);  // null block: fresh
void host_heap_free(void* block);
// Fresh zero pages of `size` bytes at an address aligned to `align` (a
// power of two, a multiple of the page size), given back with munmap if at
// all; `huge` asks for huge pages. Null on failure. A leak checker looks
// inside them for pointers.
void* host_pages_map(size_t size, size_t align, bool huge);
// Gives back pages host_pages_map handed out (the whole span it mapped);
// they may stay mapped for a later host_pages_map, which clears them.
void host_pages_unmap(void* pages, size_t size);
// The same for a page-aligned part of such a span (a piece its owner cut
// from it); the span stays known to a leak checker as it was mapped.
void host_pages_unmap_part(void* pages, size_t size);
// Gives back the pages of this thread's stack more than a megabyte below
// the caller's frame when a recursion reached that far (the walks of a
// deep tree touch tens of megabytes once): the steps that follow take
// fresh pages should they go as deep again.
void host_release_stack_below();
// The lowest address and the size of this thread's stack (false when the
// host cannot tell).
bool host_stack_extent(uintptr_t* base, size_t* size);
size_t host_heap_size(void* block);
// True when the block was shrunk to `size` without moving; never on this
// host, where no allocator promises it (the block is left as it is).
bool host_heap_shrink_in_place(void* block, size_t size);
// Gives the free pages inside the heap back to the system: after a phase
// that freed far more than the phases after it allocate.
void host_heap_trim();
// Test hook: after `successes` more successful allocations, reallocations
// or page maps, every further one fails; a negative value ends that.
void host_heap_fail_after(long successes);

// ---------------------------------------------------------------------------
// Crash handling.

// Environment variable naming the directory for crash reports; without it
// no report file is written. The directory is made private (mode 0700) when
// missing and refused unless it is a directory of this user's that no one
// else may enter.
constexpr const char* crash_report_dir_variable = "KORVOYORCF_CRASH_DIR";
// The crash-report directory followed by '/', in `buffer`; false (and
// errno set) when reports are off or the directory is unusable.
bool crash_dump_folder(char* buffer, size_t size);
// Reports a fault signal: flushes the standard streams, writes the crash
// report when enabled, prints "Internal Compiler Exception: ..." and the
// bug-report request, and ends the process with crash_exit_status.
[[noreturn]] void crash_dump_filter(int signal_number);

// ---------------------------------------------------------------------------
// Memory reports.

// Writes "free_mem.txt" in the current directory: the unmapped regions of
// the address space. When the file cannot be written: the warning "error
// while writing free_mem.txt file" and false.
bool dump_free_memory_map();
// Prints "=== QUARN MEMORY STATS ===" with the resident-set figures on the
// standard output.
void print_memory_stats();
// When other compilers run, waits (at most about 10 s per run) while the
// machine has 700 MB or less of available memory.
void wait_for_memory();
uint32_t available_memory_kb();

// ---------------------------------------------------------------------------
// Small host queries.

// True when the user's language is Japanese (LC_ALL, LC_MESSAGES, LANG).
bool system_is_japanese();
long clock_ticks();
// CRC-32 (ISO-HDLC, as zlib's crc32) continuing from `start`: 0 starts a
// fresh CRC; chaining two calls gives the CRC of the concatenation.
uint32_t crc32_string(uint32_t start, const char* text);
uint32_t crc32_bytes(uint32_t start, const void* bytes, size_t length);
// The path in the host's form for messages; on this host, the path itself.
const char* host_path_form(const char* path);
// Prints the text of the last system error (errno) on the standard error.
void print_system_error();

// ---------------------------------------------------------------------------
// UTF-8 / UTF-16.

// A new (host heap) UTF-16 copy of UTF-8 text; invalid UTF-8 is an error:
// 0 after printing the reason, 1 on success.
int utf8_to_utf16_alloc(const char* text, char16_t** out);
// A new (host heap) UTF-8 copy of UTF-16 text; unpaired surrogates are errors.
int utf16_to_utf8_alloc(const char16_t* text, char** out);
// Sets wide_mode when an argument equals "-tc259".
void scan_for_wide_mode(int argc, char** argv);
// The command line in UTF-8: the arguments unchanged on this host; 1.
int get_utf8_argv(int* argc, char*** argv);

// ---------------------------------------------------------------------------
// Files with UTF-8 names.

// Opens the assembly output file for writing text; a null name gives null
// with errno EINVAL.
FILE* host_open_asm_file(const char* name);
FILE* fsopen_host(const char* name, const char* mode);
int unlink_host(const char* name);
