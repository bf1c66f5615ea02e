// Source positions and the line map that turns a position's line sequence
// number back into a file and line.
#pragma once

#include <cstddef>
#include <cstdint>

struct il_source_file;
struct line_map_entry;

// A position is the running sequence number of a physical source line (0:
// no position) and a column counted from 1 (0: no column).
struct source_position {
  std::uint32_t seq;
  std::uint16_t column;
};

extern const source_position null_source_position;

// -1, 0 or 1 as a is before, equal to or after b.
int compare_positions(const source_position& a, const source_position& b);

// Four positions that bound a construct.
struct source_range {
  source_position pos[4];
};
void init_source_range(source_range* range);

// A chain of positions, allocated in the current region.
struct position_list_node {
  position_list_node* next;
  source_position position;
  std::uint8_t flag;
};
void append_position_list_node(position_list_node** head, const source_position& position);

// Flags of a source-file record (file_flags).
enum : std::uint8_t {
  sff_implicit = 1u << 1,
  sff_included = 1u << 2,
  sff_angle_brackets = 1u << 3,
  sff_preincluded = 1u << 4,
  sff_first_preinclude = 1u << 5,
  sff_system_header = 1u << 6,
  sff_top_level = 1u << 7,
};
// Flags of the second flag byte (file_flags_2).
enum : std::uint8_t { sff2_pseudo = 1u << 1 };

// The last sequence number handed out to a physical line.
extern std::uint32_t line_sequence_number;
// Top-level source-file records: the primary file of each unit since the
// last reset.
extern il_source_file* source_file_list;
extern line_map_entry* line_map_list;
extern line_map_entry* current_line_map_entry;

struct source_file_flags {
  bool included, angle_brackets, preincluded, first_preinclude, implicit, system_header, pseudo;
};

il_source_file* new_source_file_record(il_source_file* parent, std::uint32_t first_seq,
                                       std::uint32_t first_line, char* file_name, char* full_name,
                                       char* written_name, const source_file_flags& flags);
il_source_file* start_source_file_record(source_position* pos, bool angle_brackets,
                                         bool preincluded, char* file_name, char* full_name,
                                         char* written_name, std::uint32_t current_line);
void add_line_map_entry(std::uint32_t first_seq, std::uint32_t first_line, il_source_file* file);
void add_line_map_entry_for(il_source_file* file, std::uint32_t first_line, std::uint32_t first_seq);
void end_line_map_entry(il_source_file* file, std::uint32_t last_seq);

// Lookup modes: the logical line (after #line) in the innermost record, or
// the physical line in the innermost real file.
enum : int { lml_logical = 0, lml_physical = 1 };

il_source_file* line_map_lookup(std::uint32_t seq, int mode, std::uint32_t* line, int* at_end);
il_source_file* line_map_lookup_physical(std::uint32_t seq, std::uint32_t* line, int* at_end);
// File name, full name and line of a sequence number; unknown positions
// give empty names and line 0.
void position_file_and_line(std::uint32_t seq, const char** file_name, const char** full_name,
                            std::uint32_t* line, int* at_end);
il_source_file* file_record_for_sequence(std::uint32_t seq);
il_source_file* primary_source_file_record();
int position_outside_primary_file(std::uint32_t seq);
int position_in_system_header(std::uint32_t seq);
const char* source_file_record_name(const il_source_file* file);
const char* source_file_record_full_name(const il_source_file* file);
void rebuild_line_map_array(std::size_t min_capacity);
void clear_line_map_cache();
// Clears the cache and marks the array invalid (a precompiled header
// replaced the chain; rebuild_line_map_array makes it valid again).
void reset_line_map_cache();
// Forgets every record and entry (the front end's reset list).
void reset_line_map();
// One-time set-up: the lookup cache and the primary-record cache belong to
// the unit.
void init_line_map_module();
