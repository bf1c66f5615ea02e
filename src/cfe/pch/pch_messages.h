// The messages a header prefix printed (warnings and remarks: a prefix
// with errors makes no header file), kept while the prefix is read and
// saved with its state, so that a unit restoring the state prints them
// again, byte for byte and where reading the prefix would have, and counts
// them as reading it would have. The settings that decide which messages
// are given and how they look are saved beside them: a unit with other
// settings compiles the prefix from source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cfe/diag/diag_control.h"
#include "cfe/pch/pch_bytes.h"

// A block the printer wrote, after `listing_events` events of the include
// listing and the dependencies.
struct saved_prefix_message {
  std::uint32_t listing_events = 0;
  std::string text;
};
struct saved_prefix_messages {
  std::uint64_t settings_sum = 0;
  std::string primary_name;  // the primary source the messages were given for
  std::vector<saved_prefix_message> blocks;
  std::uint32_t warnings = 0, remarks = 0;
  bool suppressed_by_limit = false;
  // Each message issued (printed or not): its number and how often.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> issued;
  // The messages noted as given inside templates, in the order noted.
  std::vector<repeat_record_values> repeats;
};

// From the unit's start to the header stop (or the end of the unit).
void start_prefix_messages();
void stop_prefix_messages();
// The include listing's recording ends: later blocks come after all of it.
void close_prefix_listing();
// The section body of the messages kept so far, the prefix's lines ending
// at line sequence number last_line (past_stop: the tokens were read past
// it); false with *reason when they cannot be given again from the file
// (errors, messages past last_line or without a position when read past
// it, blocks that are no counted message's, messages noted for templates
// before the prefix).
bool put_prefix_messages(std::string& body, std::uint32_t last_line, bool past_stop, const char** reason);
bool decode_prefix_messages(byte_reader& in, saved_prefix_messages* out);
// Null when this unit prints the messages as saved; else why not.
const char* prefix_messages_conflict(const saved_prefix_messages& m);
// Prints the saved blocks that came before listing event `events` (all
// that are left with UINT32_MAX), from *next on.
void print_prefix_messages(const saved_prefix_messages& m, std::uint32_t events, std::size_t* next);
// Counts the messages as printed and issued.
void count_prefix_messages(const saved_prefix_messages& m);
