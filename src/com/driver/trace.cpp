// Trace flags and the "-t" option syntax.
#include "com/driver/trace.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/errors.h"

// While this is null, Trace_Dump_After_Phase writes its headings to stdout.
FILE* trace_file = nullptr;
bool tp_filters_active = false;
compiler_param compiler_params[COMPILER_PARAMS];

namespace {

struct trace_state_t {
  std::vector<int32_t> tn_list;
  // The pointers are stored as given, so the names must outlive the list.
  std::vector<const char*> routine_list;
  std::vector<int32_t> bb_list;
  // One byte for each flag, indexed by the flag's number. The dump tables below are indexed by
  // phase in the same way, whereas the masks hold several flags as bits.
  uint8_t debug_flags[TRACE_DEBUG_FLAGS];
  uint32_t info_mask;        // group -4
  uint32_t debug_mask;       // group -3
  uint8_t sym_dump[TRACE_PHASES];
  uint8_t bb_dump[TRACE_PHASES];
  uint32_t phase_mask[TRACE_PHASES];
};

trace_state_t trace_state;

struct tp_filter {
  std::string prefix;
  int level;
  int first_line;
  int last_line;
};
// Newest first.
std::vector<tp_filter> tp_filters;

// The hooks through which this code reaches the back end's IR. Each may be null and is tested
// before it is called.
trace_ir_readers ir_readers;

constexpr int MSG_ILLEGAL_TRACE_KIND = 1022;
constexpr int MSG_ILLEGAL_TRACE_PASS = 1023;
constexpr int MSG_TOO_MANY_TRACE_ITEMS = 1024;
constexpr int MSG_UNRECOGNIZED_FLAG = 1025;

// These groups hold lists that narrow other queries; they have no flag of their own that could be
// queried.
bool is_list_group(int group) {
  return group == TRACE_TN_LIST || group == TRACE_ROUTINE_LIST || group == TRACE_BB_LIST;
}

void append_to_list(std::vector<int32_t>& list, int32_t value) {
  // When the list is full, the value is dropped with a message and the earlier entries stay.
  if (list.size() >= TRACE_LIST_CAPACITY) {
    Report_Msg(MSG_TOO_MANY_TRACE_ITEMS);
    return;
  }
  list.push_back(value);
}

// Shared by clear and toggle: op 0 clears, 1 inverts.
void change_trace_flag(int group, int32_t value, int op) {
  if (group > TRACE_LAST_PHASE) {
    Report_Msg(MSG_ILLEGAL_TRACE_PASS, group);
    return;
  }
  if (group == TRACE_DEBUG) {
    if (value < 0 || value >= TRACE_DEBUG_FLAGS) {
      Report_Msg(MSG_ILLEGAL_TRACE_PASS, value);
      return;
    }
    uint8_t& flag = trace_state.debug_flags[value];
    flag = op == 0 ? 0 : !flag;
    return;
  }
  if (group >= 0) {
    uint32_t& mask = trace_state.phase_mask[group];
    // value is a set of bits, so several can change at once: toggling 6 in a mask of 3 gives 5.
    mask = op == 0 ? (mask & ~static_cast<uint32_t>(value)) : (mask ^ static_cast<uint32_t>(value));
    return;
  }
  Report_Msg(MSG_ILLEGAL_TRACE_KIND, group);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int digit_value(char c, int base) {
  int d;
  if (c >= '0' && c <= '9')
    d = c - '0';
  else if (c >= 'a' && c <= 'f')
    d = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    d = c - 'A' + 10;
  else
    return -1;
  // A digit too large for the base ends the number just as a letter does: in octal, "19" stops
  // before the 9.
  return d < base ? d : -1;
}

// Set when the last number read did not fit in 32 bits (already reported):
// its item takes no effect.
bool trace_number_too_large = false;

// One number with its own base prefix, up to 32 bits (a mask such as
// 0xffffffff reads as -1). A longer number sets *too_large.
uint32_t read_based_number(const char*& p, bool* too_large) {
  int base = 10;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    base = 16;
    p += 2;
  } else if (p[0] == '0') {
    // The leading 0 is not skipped but read as a digit, so a plain "0" still gives 0, and "017"
    // gives 15.
    base = 8;
  }
  uint64_t value = 0;
  for (int d; (d = digit_value(*p, base)) >= 0; ++p) {
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    // value is at most 32 bits wide before each step, so the 64-bit sum cannot overflow. After the
    // reset, the loop goes on over the remaining digits.
    if (value > 0xFFFFFFFFull) {
      *too_large = true;
      value = 0;
    }
  }
  return static_cast<uint32_t>(value);
}

// A list operand: runs to the end of the argument.
template <typename Apply>
void read_trace_list(const char*& p, Apply apply) {
  while (*p) {
    // The separator is optional before the first number: both "-tc5,7" and "-tc,5,7" apply 5 and
    // then 7.
    if (*p == ',' || *p == '=') ++p;
    int32_t n = parse_trace_number(&p);
    // The numbers ahead of the refused one have already been applied.
    if (trace_number_too_large) return;
    apply(n);
  }
}

// "-tm" number assignment value.
void read_param_assignment(const char*& p, const char* argument) {
  int32_t n = parse_trace_number(&p);
  if (trace_number_too_large) return;
  if (n < 0 || n >= COMPILER_PARAMS) {
    Cmd_Line_Error("Too large value of compiler parameter:%1d", n);
    return;
  }
  char op;
  if (*p == ',' || *p == '=') {
    op = '=';
    ++p;
  } else if (std::strchr("+-|&~", *p) && *p && p[1] == '=') {
    // The extra test of *p above is needed because strchr also finds the NUL that ends its set.
    op = *p;
    p += 2;
  } else {
    Report_Msg(MSG_UNRECOGNIZED_FLAG, argument);
    return;
  }
  bool negate = false;
  if (*p == '-') {
    negate = true;
    ++p;
  }
  uint32_t value = static_cast<uint32_t>(parse_trace_number(&p));
  if (negate) value = 0u - value;
  // parse_trace_number has already taken in sums, so these bind tighter than the bit operators,
  // which go from left to right: "1|2+3" is 1 | 5, which gives 5.
  while (*p && std::strchr("+-|&~", *p)) {
    char vop = *p++;
    uint32_t rhs = static_cast<uint32_t>(parse_trace_number(&p));
    if (trace_number_too_large) return;
    switch (vop) {
      case '+': value += rhs; break;
      case '-': value -= rhs; break;
      case '|': value |= rhs; break;
      case '&': value &= rhs; break;
      case '~': value &= ~rhs; break;
    }
  }
  compiler_param& param = compiler_params[n];
  // The arithmetic is done unsigned, so overflow wraps instead of being undefined.
  uint32_t old = static_cast<uint32_t>(param.value);
  switch (op) {
    case '=': old = value; break;
    case '+': old += value; break;
    case '-': old -= value; break;
    case '|': old |= value; break;
    case '&': old &= value; break;
    // Clears the given bits: a parameter of 7 with "~=2" becomes 5.
    case '~': old &= ~value; break;
  }
  param.value = static_cast<int32_t>(old);
  // Lets a reader tell an explicit 0 from a parameter that was not set.
  param.given = true;
}

}  // namespace

void install_trace_ir_readers(const trace_ir_readers& readers) { ir_readers = readers; }

// Clears what options can set, the parameters and position filters included. The installed IR
// readers and trace_file stay as they are.
void reset_trace_state() {
  trace_state.tn_list.clear();
  trace_state.routine_list.clear();
  trace_state.bb_list.clear();
  std::memset(trace_state.debug_flags, 0, sizeof trace_state.debug_flags);
  trace_state.info_mask = 0;
  trace_state.debug_mask = 0;
  std::memset(trace_state.sym_dump, 0, sizeof trace_state.sym_dump);
  std::memset(trace_state.bb_dump, 0, sizeof trace_state.bb_dump);
  std::memset(trace_state.phase_mask, 0, sizeof trace_state.phase_mask);
  for (compiler_param& p : compiler_params) p = compiler_param{0, false};
  tp_filters.clear();
  tp_filters_active = false;
}

void set_trace_flag(int group, int32_t value) {
  // The two range checks come first because the default case below uses group as an index without
  // another test.
  if (group < TRACE_FIRST_GROUP) {
    Report_Msg(MSG_ILLEGAL_TRACE_KIND, group);
    return;
  }
  if (group > TRACE_LAST_PHASE) {
    Report_Msg(MSG_ILLEGAL_TRACE_PASS, group);
    return;
  }
  switch (group) {
    case TRACE_TN_LIST:
      append_to_list(trace_state.tn_list, value);
      return;
    case TRACE_BB_LIST:
      append_to_list(trace_state.bb_list, value);
      return;
    case TRACE_ROUTINE_LIST:
      // Its entries are names, not numbers.
      Report_Msg(MSG_ILLEGAL_TRACE_KIND, group);
      return;
    case TRACE_DEBUG:
      // Here value is the number of a flag and an index, so it needs its own range check. The mask
      // groups take any 32-bit value.
      if (value < 0 || value >= TRACE_DEBUG_FLAGS) {
        Report_Msg(MSG_ILLEGAL_TRACE_PASS, value);
        return;
      }
      trace_state.debug_flags[value] = 1;
      return;
    case TRACE_INFO:
      trace_state.info_mask |= static_cast<uint32_t>(value);
      return;
    case TRACE_DEBUG_MASK:
      trace_state.debug_mask |= static_cast<uint32_t>(value);
      return;
    case TRACE_SYM_DUMP:
    case TRACE_BB_DUMP:
      if (value < 0 || value >= TRACE_PHASES) {
        Report_Msg(MSG_ILLEGAL_TRACE_PASS, value);
        return;
      }
      (group == TRACE_SYM_DUMP ? trace_state.sym_dump : trace_state.bb_dump)[value] = 1;
      return;
    default:
      // Bits add up over several options: 1 and then 4 leave a mask of 5.
      trace_state.phase_mask[group] |= static_cast<uint32_t>(value);
      return;
  }
}

void set_trace_routine(const char* name) {
  if (trace_state.routine_list.size() >= TRACE_LIST_CAPACITY) {
    Report_Msg(MSG_TOO_MANY_TRACE_ITEMS);
    return;
  }
  // Only the pointer is kept; process_t_option passes one into its own argument, which must
  // therefore stay alive.
  trace_state.routine_list.push_back(name);
}

void clear_trace_flag(int group, int32_t value) { change_trace_flag(group, value, 0); }
void toggle_trace_flag(int group, int32_t value) { change_trace_flag(group, value, 1); }

// Applies the routine list, checks the group, reads the flag and then applies the block list. The
// result is the raw bits, not 0 or 1: a mask of 20 asked for 16 returns 16.
uint32_t Query_Trace_Flag(int group, uint32_t request, const BB* object) {
  // With a routine list, queries made in other routines answer 0. The three groups named here are
  // exempt, and so is a query made while there is no current routine.
  if (!trace_state.routine_list.empty() && group != TRACE_DEBUG && group != TRACE_INFO &&
      group != TRACE_DEBUG_MASK) {
    if (const char* name = Cur_PU_Name()) {
      bool listed = false;
      for (const char* listed_name : trace_state.routine_list)
        if (std::strcmp(listed_name, name) == 0) {
          listed = true;
          break;
        }
      // This comes before the group is checked, so a bad group draws no message in a routine that
      // is not listed.
      if (!listed) return 0;
    }
  }
  if (group < TRACE_FIRST_GROUP) {
    Report_Msg(MSG_ILLEGAL_TRACE_KIND, group);
    return 0;
  }
  if (group > TRACE_LAST_PHASE) {
    Report_Msg(MSG_ILLEGAL_TRACE_PASS, group);
    return 0;
  }
  if (is_list_group(group)) {
    Report_Msg(MSG_ILLEGAL_TRACE_KIND, group);
    return 0;
  }
  uint32_t raw;
  switch (group) {
    case TRACE_DEBUG:
      // For the debug flags and the two dump groups, request is an index and must be in range; for
      // the others it is a mask.
      if (request >= TRACE_DEBUG_FLAGS) {
        Report_Msg(MSG_ILLEGAL_TRACE_PASS, static_cast<int>(request));
        return 0;
      }
      raw = trace_state.debug_flags[request];
      break;
    case TRACE_INFO:
      raw = trace_state.info_mask & request;
      break;
    case TRACE_DEBUG_MASK:
      raw = trace_state.debug_mask & request;
      break;
    case TRACE_SYM_DUMP:
    case TRACE_BB_DUMP:
      if (request >= TRACE_PHASES) {
        Report_Msg(MSG_ILLEGAL_TRACE_PASS, static_cast<int>(request));
        return 0;
      }
      raw = (group == TRACE_SYM_DUMP ? trace_state.sym_dump : trace_state.bb_dump)[request];
      break;
    default:
      raw = trace_state.phase_mask[group] & request;
      break;
  }
  // The block list matters only when the caller passes a block. Without one, a set flag is
  // reported whatever the list holds.
  if (raw != 0 && object && !trace_state.bb_list.empty() && ir_readers.bb_creation_number) {
    int number = ir_readers.bb_creation_number(object);
    bool listed = false;
    for (int32_t n : trace_state.bb_list)
      if (n == number) {
        listed = true;
        break;
      }
    if (!listed) return 0;
  }
  return raw;
}

bool Trace_TN_List_Given() { return !trace_state.tn_list.empty(); }

bool Trace_TN_Selected(int32_t tn_number) {
  // No list means no restriction, so every number is selected; Trace_TN_List_Given tells the two
  // cases apart.
  if (trace_state.tn_list.empty()) return true;
  for (int32_t n : trace_state.tn_list)
    if (n == tn_number) return true;
  return false;
}

uint32_t trace_phase_mask(int group) {
  // Reads the mask directly: no routine list applies, and a group out of range gives 0 without a
  // message.
  return group >= 0 && group < TRACE_PHASES ? trace_state.phase_mask[group] : 0;
}

void Trace_Dump_After_Phase(int phase, const char* phase_name) {
  FILE* out = trace_file ? trace_file : stdout;
  // These queries go through the routine list too, so an unlisted routine gets neither dump.
  if (Query_Trace_Flag(TRACE_SYM_DUMP, static_cast<uint32_t>(phase))) {
    std::fprintf(out, "\n-ts%d dump, Stab & Types after %s\n", phase, phase_name);
    if (ir_readers.dump_st) ir_readers.dump_st(3);
    if (ir_readers.dump_tys) ir_readers.dump_tys();
  }
  if (Query_Trace_Flag(TRACE_BB_DUMP, static_cast<uint32_t>(phase))) {
    std::fprintf(out, "\n-tr%ld dump, BB's after %s\n", static_cast<long>(phase), phase_name);
    auto dump_list = [&](const BB* bb) {
      if (!ir_readers.next_bb || !ir_readers.dump_bb) return;
      // The query is repeated with the block itself so that the block list can filter; the one
      // that guards the heading has no block to test.
      for (; bb; bb = ir_readers.next_bb(bb))
        if (Query_Trace_Flag(TRACE_BB_DUMP, static_cast<uint32_t>(phase), bb)) {
          ir_readers.dump_bb(bb);
          std::fputs("\n", out);
        }
    };
    if (ir_readers.first_bb) dump_list(ir_readers.first_bb());
    const BB* aux = ir_readers.first_aux_bb ? ir_readers.first_aux_bb() : nullptr;
    if (aux) {
      std::fprintf(out, "\n-tr%ld dump, AUX BB's after %s\n", static_cast<long>(phase), phase_name);
      dump_list(aux);
    }
  }
  std::fflush(out);
}

int32_t parse_trace_number(const char** cursor) {
  const char* p = *cursor;
  // A number must begin with a digit, so a leading sign is an error here. Moving the cursor to the
  // end keeps callers from reading the same text again.
  if (!is_digit(*p)) {
    Cmd_Line_Error("Expected a number in -t* flag instead of '%s'", p);
    *cursor = p + std::strlen(p);
    return 0;
  }
  // A number that does not fit is refused, not wrapped into another one
  // (a pass of 999999999999 is no pass at all); sums wrap.
  const char* start = p;
  bool too_large = false;
  uint32_t value = read_based_number(p, &too_large);
  // A sign is taken only when a digit follows; otherwise it is left for the caller. Each number
  // has its own base: "010+0x10-1" is 8 + 16 - 1 = 23.
  while (!too_large && (*p == '+' || *p == '-') && is_digit(p[1])) {
    char sign = *p++;
    uint32_t rhs = read_based_number(p, &too_large);
    value = sign == '+' ? value + rhs : value - rhs;
  }
  // Callers must test this flag, because the 0 returned for a refused number looks like a real
  // one.
  trace_number_too_large = too_large;
  if (too_large) {
    Cmd_Line_Error("Number too large in -t* flag: '%s'", start);
    *cursor = p + std::strlen(p);
    return 0;
  }
  *cursor = p;
  return static_cast<int32_t>(value);
}

void process_t_option(const char* argument) {
  // Skips the "-t" itself; an argument with nothing after it has no effect.
  const char* p = argument + 2;
  if (!*p) return;
  char letter = *p++;
  for (;;) {
    bool ends_argument = false;
    switch (letter) {
      case 'C':
        read_trace_list(p, [](int32_t n) { clear_trace_flag(TRACE_DEBUG, n); });
        break;
      case 'b':
        read_trace_list(p, [](int32_t n) { set_trace_flag(TRACE_BB_LIST, n); });
        break;
      case 'c':
        // A negative number clears the flag. Since a number cannot start with a sign, it has to be
        // written as a sum: "-tc0-5" gives -5 and clears flag 5.
        read_trace_list(p, [](int32_t n) {
          if (n >= 0)
            set_trace_flag(TRACE_DEBUG, n);
          else
            clear_trace_flag(TRACE_DEBUG, -n);
        });
        break;
      case 'd':
        read_trace_list(p, [](int32_t n) { set_trace_flag(TRACE_DEBUG_MASK, n); });
        break;
      case 'f':
        // The whole rest of the argument is the name, even if it contains a 't', so nothing can be
        // chained after it.
        if (*p) set_trace_routine(p);
        ends_argument = true;
        break;
      case 'g':
        break;
      case 'i':
        read_trace_list(p, [](int32_t n) { set_trace_flag(TRACE_INFO, n); });
        break;
      case 'l':
        // The number is read only to move past it; its value is not used.
        parse_trace_number(&p);
        break;
      case 'm':
        read_param_assignment(p, argument);
        break;
      case 'n':
        read_trace_list(p, [](int32_t n) { set_trace_flag(TRACE_TN_LIST, n); });
        break;
      case 'p':
        parse_tp_option(p);
        // Like a routine name, the filter text takes up the rest of the argument.
        ends_argument = true;
        break;
      case 'r':
        read_trace_list(p, [](int32_t n) { set_trace_flag(TRACE_BB_DUMP, n); });
        break;
      case 's':
        read_trace_list(p, [](int32_t n) { set_trace_flag(TRACE_SYM_DUMP, n); });
        break;
      case 't': {
        int32_t group = parse_trace_number(&p);
        if (trace_number_too_large) break;
        // The separator is required here, as it divides the group from its values: "-tt33,16" sets
        // bit 16 in the mask of phase 33.
        if (*p != ',' && *p != '=') {
          Report_Msg(MSG_UNRECOGNIZED_FLAG, argument);
          break;
        }
        read_trace_list(p, [group](int32_t n) { set_trace_flag(group, n); });
        break;
      }
      default:
        Report_Msg(MSG_UNRECOGNIZED_FLAG, argument);
        break;
    }
    // Another option may follow in the same argument, introduced by 't': in "-tgtc5" the 'g' takes
    // no operand, and "tc5" is then read as "-tc5". A lone 't' at the end is ignored.
    if (ends_argument || !(p[0] == 't' && p[1])) return;
    letter = p[1];
    p += 2;
  }
}

void parse_tp_option(const char* text) {
  enum { LEVEL, NAME, FIRST, AFTER_DASH, LAST } state = LEVEL;
  int level = 0, first = 0, last = 0;
  bool has_first = false, has_last = false;
  const char* name_start = nullptr;
  const char* name_end = nullptr;
  const char* p = text;
  bool error = false;
  for (;; ++p) {
    char c = *p;
    bool digit = is_digit(c);
    if (state == LEVEL) {
      if (digit) {
        level = level * 10 + (c - '0');
      } else if (c == '-' || c == 0) {
        // The text ended, or a range began, before a name or a comma was seen.
        error = true;
        break;
      } else {
        name_start = p;
        state = NAME;
      }
    } else if (state == NAME) {
      // The name ends at its first digit or '-', so a prefix cannot contain either.
      if (digit) {
        name_end = p;
        first = c - '0';
        has_first = true;
        state = FIRST;
      } else if (c == '-') {
        name_end = p;
        state = AFTER_DASH;
      } else if (c == 0) {
        name_end = p;
        break;
      }
    } else if (state == FIRST) {
      if (digit) {
        first = first * 10 + (c - '0');
      } else if (c == '-') {
        state = AFTER_DASH;
      } else if (c == 0) {
        break;
      } else {
        error = true;
        break;
      }
    } else if (state == AFTER_DASH) {
      if (digit) {
        last = c - '0';
        has_last = true;
        state = LAST;
      } else if (c == 0) {
        break;
      } else {
        error = true;
        break;
      }
    } else {
      if (digit) {
        last = last * 10 + (c - '0');
      } else if (c == 0) {
        break;
      } else {
        error = true;
        break;
      }
    }
  }
  if (error) {
    Cmd_Line_Error("invalid -tp option: %s", text);
    return;
  }
  // Both pointers are set here: without an error the scan has left LEVEL, which sets the start,
  // and NAME, which sets the end.
  std::string prefix(name_start, name_end);
  // The commas only separate the prefix from the numbers. In "2,10" the name is just a comma,
  // which leaves an empty prefix that fits any file.
  if (!prefix.empty() && prefix.front() == ',') prefix.erase(0, 1);
  if (!prefix.empty() && prefix.back() == ',') prefix.pop_back();
  tp_filter filter{prefix, level, -1, 32767};
  if (has_first) filter.first_line = first;
  if (has_last) filter.last_line = last;
  else if (has_first) filter.last_line = first;
  tp_filters.insert(tp_filters.begin(), filter);
  tp_filters_active = true;
}

bool tp_position_selected(const char* source_file, int line, int level) {
  const char* base = std::strrchr(source_file, '/');
  // A backslash counts as a separator only in a path without any '/'.
  if (!base) base = std::strrchr(source_file, '\\');
  base = base ? base + 1 : source_file;
  for (const tp_filter& f : tp_filters) {
    if (level >= f.level && f.first_line <= line && f.last_line >= line &&
        std::strncmp(base, f.prefix.c_str(), f.prefix.size()) == 0)
      return true;
  }
  return false;
}
