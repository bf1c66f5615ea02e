// The controls table, its start-up and its queries.
#include "com/driver/controls.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "cfe/driver/fe_options.h"
#include "com/driver/context.h"
#include "com/driver/ctrl_assign.h"
#include "com/driver/ctrl_sets.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"

// Builds the table of controls from controls.def, answers queries on it and derives a few global
// switches from its values. init_ctrl_table has to run first; it gives each control its default as
// current value, and rows 0 and NUM_CTRLS + 1 stay nameless. A list value is a chain of nodes in
// which "(" and ")" are items of their own, so the walkers recurse at a group and let the last
// deciding item win. on_ctrl_changed updates switches for a single row, and finish_ctrl_settings
// derives the rest once the settings are in.
control_row ctrl_table[NUM_CTRLS + 2];
const char* const ctrl_all_text = "%all";

uint32_t progress_bits = 0;
uint32_t defvol_kinds = 0;
bool volatile_defaults_on = false;
bool cg_retpts = false;
bool cg_aligned_refs = false;
bool math_warnings_global = false;
bool pch_option_requested = false;

namespace {

enum { S_NONE = SCOPE_NONE, S_1 = SCOPE_ANY_1, S_2 = SCOPE_ANY_2, S_R = SCOPE_ROUTINE,
       S_F = SCOPE_FILE, S_C = SCOPE_COMPILATION };
enum ctrl_kind { K_NUM, K_NUMS, K_NAMES };

// The constant form of a row, from which init_ctrl_table fills ctrl_table. Only the fields that
// suit the kind carry data: dflt and bare for K_NUM, count for K_NUMS, and single, the two texts
// and allowed for K_NAMES.
struct ctrl_spec {
  const char* name;
  ctrl_kind kind;
  int scope;
  int32_t low, high;
  int32_t dflt, bare;
  int count;
  int single;
  int hook;
  const char* dflt_text;
  const char* bare_text;
  const char* allowed;
};

constexpr ctrl_spec ctrl_specs[NUM_CTRLS] = {
#define CTRL_NUM(n, sc, lo, hi, d, b, hook) \
  {#n, K_NUM, sc, lo, hi, d, b, 0, 0, hook, nullptr, nullptr, nullptr},
#define CTRL_NUMS(n, sc, lo, hi, cnt, hook) \
  {#n, K_NUMS, sc, lo, hi, 0, 0, cnt, 0, hook, nullptr, nullptr, nullptr},
#define CTRL_NAMES(n, sc, single, hook, d, b, allowed) \
  {#n, K_NAMES, sc, 0, 0, 0, 0, 0, single, hook, d, b, allowed},
#include "com/driver/controls.def"
#undef CTRL_NUM
#undef CTRL_NUMS
#undef CTRL_NAMES
};

// Deques, because push_back leaves existing elements where they are: nodes are linked by address
// and texts are handed out as c_str() pointers, and a vector that grew would break both. Nothing
// here removes entries, so a second init_ctrl_table adds new nodes and leaves the old ones valid.
std::deque<ctrl_list_node> node_store;
std::deque<std::string> text_store;

int last_found_ctrl = 0;

// A value text of "-" is no value but the mark of an exclusion. On a "(" node it excludes the
// whole group.
bool is_excluded(const ctrl_list_node* n) {
  return n->value_text && std::strcmp(n->value_text, "-") == 0;
}

// "%all" matches whatever is asked. With a prefix_len only that many characters count: for name
// "unroll" and length 3, the items "unr" and "unrest" both match.
bool item_names(const ctrl_list_node* n, const char* name, size_t prefix_len) {
  if (std::strcmp(n->text, ctrl_all_text) == 0) return true;
  if (prefix_len > 0) return std::strncmp(n->text, name, prefix_len) == 0;
  return std::strcmp(n->text, name) == 0;
}

// Walks items from n up to the end of the list or the ")" that closes the
// group being searched; n is left after that ")".
int select_items(const ctrl_list_node*& n, const char* name, size_t prefix_len,
                 const char** deciding, bool in_group) {
  // Each matching item overwrites the answer, so the last one wins. With "%all" followed by an
  // excluded x, asking for x gives 1 and then 0, while y stays at 1.
  int result = 0;
  while (n) {
    const ctrl_list_node* item = n;
    n = n->next;
    if (std::strcmp(item->text, "(") == 0) {
      const char* group_deciding = nullptr;
      // The call moves n past the group's ")". A group that does not select the name leaves the
      // earlier result alone; one that does sets it, or clears it when the group is excluded.
      if (select_items(n, name, prefix_len, &group_deciding, true)) {
        result = is_excluded(item) ? 0 : 1;
        *deciding = group_deciding;
      }
      continue;
    }
    if (std::strcmp(item->text, ")") == 0) {
      if (in_group) return result;
      continue;  // a stray ")" is no group
    }
    if (item_names(item, name, prefix_len)) {
      result = is_excluded(item) ? 0 : 1;
      *deciding = is_excluded(item) ? nullptr : item->value_text;
    }
  }
  return result;
}

// For ctrl_list_matches: the inclusion of the last item that names one of
// the pairs, and whether that name is wanted.
struct match_outcome {
  bool decided = false;
  bool included = false;
  bool wanted = false;
};

match_outcome match_items(const ctrl_list_node*& n, std::initializer_list<ctrl_wanted_name> pairs,
                          bool in_group) {
  match_outcome out;
  while (n) {
    const ctrl_list_node* item = n;
    n = n->next;
    if (std::strcmp(item->text, "(") == 0) {
      match_outcome inner = match_items(n, pairs, true);
      // A group counts only if its own outcome is an inclusion; a name excluded inside it leaves
      // the outer outcome untouched. The wanted flag comes from the item inside, and an excluded
      // group only turns the inclusion off.
      if (inner.decided && inner.included) {
        out = inner;
        if (is_excluded(item)) out.included = false;
      }
      continue;
    }
    if (std::strcmp(item->text, ")") == 0) {
      if (in_group) return out;
      continue;
    }
    // There is no early exit: "%all" matches every pair, and the last pair then sets the outcome.
    for (const ctrl_wanted_name& p : pairs) {
      if (item_names(item, p.name, 0)) {
        out.decided = true;
        out.included = !is_excluded(item);
        out.wanted = p.wanted != 0;
      }
    }
  }
  return out;
}

// Turns nodes back into control syntax; n is shared with the recursive call, which consumes a
// group up to its ")". An exclusion brings its own "-" and so needs no "+": the items a, excluded
// b, and c with value 3 give "a-b+c:3", and an excluded group of x and y gives "-(x+y)".
void render_items(std::string& out, const ctrl_list_node*& n, bool in_group) {
  bool first = true;
  while (n) {
    const ctrl_list_node* item = n;
    n = n->next;
    if (std::strcmp(item->text, ")") == 0) {
      if (in_group) return;
      // A stray ")" is shown as an item.
    }
    if (is_excluded(item))
      out += '-';
    else if (!first)
      out += '+';
    first = false;
    if (std::strcmp(item->text, "(") == 0) {
      out += '(';
      render_items(out, n, true);
      out += ')';
      continue;
    }
    out += item->text;
    if (item->value_text && !is_excluded(item)) {
      out += ':';
      out += item->value_text;
    }
  }
}

struct progress_name {
  const char* name;
  uint32_t bits;
};
constexpr progress_name progress_names[] = {
    {"memmap", 0x4000},    {"templates", 0x1000}, {"actions", 0x20},    {"failures", 0x40},
    {"files", 0x1},        {"functions", 0x2},    {"memory", 0x400},    {"phases", 0x4},
    {"sizes", 0x10},       {"feedback", 0x800},   {"subphases", 0x8},   {"realtime", 0x200},
    {"rtime", 0x200},      {"utime", 0x80},       {"usertime", 0x80},   {"ssp", 0x8000},
    {"%all", 0x7fffffff},  {"%none", 0x40000000},
};

void derive_progress_bits(control_row& row) {
  ctrl_list_node* items = row.cur.list;
  // A single item made only of digits is the mask itself: "6" switches on functions (2) and phases
  // (4). A number such as 2147483648 turns negative in 32 bits, draws the warning and leaves
  // progress_bits as it was. In a longer list, digits are looked up as names.
  if (items && !items->next && items->text[0]) {
    bool digits = true;
    for (const char* p = items->text; *p; ++p)
      if (!std::isdigit(static_cast<unsigned char>(*p))) digits = false;
    if (digits) {
      int32_t bits = static_cast<int32_t>(std::strtoul(items->text, nullptr, 10));
      if (bits < 0)
        ctrl_reporters.warning_n(1808, "progress", items->text);
      else
        progress_bits = static_cast<uint32_t>(bits);
      return;
    }
  }
  progress_bits = 0;
  for (ctrl_list_node* item = items; item; item = item->next) {
    std::string lowered = item->text;
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The node keeps the lowered spelling, in saved storage because the local string dies at the
    // end of this pass.
    if (lowered != item->text) item->text = save_ctrl_text(lowered);
    bool matched = false, ambiguous = false;
    uint32_t bits = 0;
    for (const progress_name& pn : progress_names) {
      if (std::strncmp(pn.name, item->text, lowered.size()) != 0) continue;
      // Names may be shortened as long as the bits agree. "r" fits realtime and rtime, both 0x200,
      // and is accepted; "mem" fits memmap and memory with different bits and is refused. An empty
      // item fits every name and is refused too.
      if (matched && pn.bits != bits) ambiguous = true;
      matched = true;
      bits = pn.bits;
    }
    if (!matched || ambiguous)
      ctrl_reporters.warning_n(1808, "progress", item->text);
    else
      progress_bits |= bits;
  }
}

}  // namespace

ctrl_list_node* new_ctrl_node(const char* text, const char* value_text) {
  node_store.push_back(ctrl_list_node{text, nullptr, value_text});
  return &node_store.back();
}

const char* save_ctrl_text(const std::string& text) {
  text_store.push_back(text);
  return text_store.back().c_str();
}

// Splits at "+" alone; groups, exclusions and values are not parsed here. A null text gives an
// empty list, while a text without characters gives one node with empty text, a difference
// ctrl_value_for_pu depends on.
ctrl_list_node* make_ctrl_list(const char* joined) {
  if (!joined) return nullptr;
  ctrl_list_node* head = nullptr;
  ctrl_list_node** tail = &head;
  const char* p = joined;
  for (;;) {
    const char* end = std::strchr(p, '+');
    std::string item = end ? std::string(p, end) : std::string(p);
    *tail = new_ctrl_node(item == ctrl_all_text ? ctrl_all_text : save_ctrl_text(item));
    tail = &(*tail)->next;
    if (!end) break;
    p = end + 1;
  }
  return head;
}

void init_ctrl_table(const char* program_name) {
  // The language default of control c differs only for two other tools of
  // the family; this compiler always takes the C++ list of the table.
  (void)program_name;
  last_found_ctrl = 0;
  ctrl_table[0] = control_row{};
  ctrl_table[NUM_CTRLS + 1] = control_row{};
  ctrl_table[NUM_CTRLS + 1].id = NUM_CTRLS + 1;
  for (int id = 1; id <= NUM_CTRLS; ++id) {
    const ctrl_spec& s = ctrl_specs[id - 1];
    control_row& row = ctrl_table[id];
    row = control_row{};
    row.name = s.name;
    row.id = id;
    row.flags = static_cast<uint32_t>(s.scope) << CF_SCOPE_SHIFT;
    if (s.hook) row.flags |= CF_HOOK;
    row.low = s.low;
    row.high = s.high;
    switch (s.kind) {
      case K_NUM:
        row.dflt.num = s.dflt;
        row.bare.num = s.bare;
        break;
      case K_NUMS:
        row.flags |= CF_LIST | CF_NUMLIST;
        row.expected_count = s.count;
        break;
      case K_NAMES:
        row.flags |= CF_LIST;
        if (s.single) row.flags |= CF_SINGLE;
        row.allowed = s.allowed;
        if (!s.allowed) row.flags |= CF_UNCHECKED;
        row.dflt.list = make_ctrl_list(s.dflt_text);
        row.bare.list = make_ctrl_list(s.bare_text);
        break;
    }
    // For a list this copies the pointer, so cur and dflt share their nodes until the control is
    // set. ctrl_without_effect_set relies on that for number lists, and a change made inside a
    // node would show in the default as well.
    row.cur = row.dflt;
  }
  progress_bits = 0;
  defvol_kinds = 0;
  volatile_defaults_on = false;
  cg_retpts = ctrl_table[CTRL_retpts].cur.num == 1;  // the switch follows the default
  cg_aligned_refs = false;
  math_warnings_global = false;
  pch_option_requested = false;
}

int find_ctrl(const char* name) {
  // Repeated lookups of one name skip the scan. Ids start at 1, so 0 can stand both for an empty
  // memory and for "not found".
  if (last_found_ctrl && std::strcmp(ctrl_table[last_found_ctrl].name, name) == 0)
    return last_found_ctrl;
  for (int id = 1; id <= NUM_CTRLS; ++id) {
    const control_row& row = ctrl_table[id];
    if (row.flags & CF_HIDDEN) continue;
    if (row.name && std::strcmp(row.name, name) == 0) {
      last_found_ctrl = id;
      return id;
    }
  }
  return 0;
}

int ctrl_list_select(const ctrl_list_node* list, const char* name, size_t prefix_len,
                     const char** deciding_value_text) {
  const char* deciding = nullptr;
  int result = select_items(list, name, prefix_len, &deciding, false);
  // An excluded group may leave a deciding text behind although the answer is 0, so the text is
  // passed on only with a selection.
  if (deciding_value_text) *deciding_value_text = result ? deciding : nullptr;
  return result;
}

int ctrl_list_contains(int id, const char* name) {
  const control_row& row = ctrl_table[id];
  if (!(row.flags & CF_LIST)) return 0;
  return ctrl_list_select(row.cur.list, name, 0, nullptr);
}

int ctrl_list_value(int id, const char* name, const char** value_text) {
  const control_row& row = ctrl_table[id];
  if (value_text) *value_text = nullptr;
  if (!(row.flags & CF_LIST)) return 0;
  return ctrl_list_select(row.cur.list, name, 0, value_text);
}

int ctrl_list_matches(int id, std::initializer_list<ctrl_wanted_name> pairs) {
  const control_row& row = ctrl_table[id];
  if (!(row.flags & CF_LIST)) return 0;
  const ctrl_list_node* n = row.cur.list;
  match_outcome out = match_items(n, pairs, false);
  if (!out.decided) return 0;
  // Inclusion must agree with the wish: an included wanted name gives 1, and so does an excluded
  // name whose pair is not wanted. If no item decides, the answer was already 0 above.
  return out.included == out.wanted ? 1 : 0;
}

bool ctrl_name_allowed(const control_row& row, const char* name) {
  if (!row.allowed) return true;
  size_t len = std::strlen(name);
  for (const char* p = row.allowed;;) {
    const char* end = std::strchr(p, ',');
    size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
    // Entries are compared whole: against "abc,ab", the name "ab" fails the first on length and
    // matches the second.
    if (n == len && std::strncmp(p, name, n) == 0) return true;
    if (!end) return false;
    p = end + 1;
  }
}

int ctrl_allowed_value_matches(int id, const char* token_text) {
  const control_row& row = ctrl_table[id];
  // Unlike ctrl_name_allowed, a control without an allowed list answers 0 here.
  return row.allowed && token_text && ctrl_name_allowed(row, token_text) ? 1 : 0;
}

int32_t ctrl_value_for_pu(int id, int32_t unset_hot, int32_t unset_normal, int32_t unset_cold,
                          int32_t empty_hot, int32_t empty_normal, int32_t empty_cold) {
  const ctrl_list_node* items = ctrl_table[id].cur.list;
  // The index is also the position in the list: hot, normal, cold.
  int which = Cur_PU_Is_Hot() ? 0 : Cur_PU_Is_Cold() ? 2 : 1;
  const int32_t unset[3] = {unset_hot, unset_normal, unset_cold};
  const int32_t empty[3] = {empty_hot, empty_normal, empty_cold};
  if (!items) return unset[which];
  // A lone item serves all three kinds of routine; if it is empty, the empty_ value is taken.
  if (!items->next) {
    if (items->text[0]) return static_cast<int32_t>(std::atoi(items->text));
    return empty[which];
  }
  const ctrl_list_node* chosen = items;
  // A short list repeats its last item: with "4+2" a hot routine gets 4, and normal and cold ones
  // get 2. An empty item within a longer list falls back to the unset_ value, not the empty_ one.
  for (int i = 0; i < which && chosen->next; ++i) chosen = chosen->next;
  if (chosen->text[0]) return static_cast<int32_t>(std::atoi(chosen->text));
  return unset[which];
}

int32_t untested_value_for_pu() { return ctrl_value_for_pu(CTRL_untested, 0, 0, 0, 1, 1, 1); }
int32_t assumecorrectsign_value_for_pu() {
  return ctrl_value_for_pu(CTRL_assumecorrectsign, 0, 0, 0, 1, 1, 1);
}
int32_t assumecorrectalignment_value_for_pu() {
  return ctrl_value_for_pu(CTRL_assumecorrectalignment, 1, 1, 1, 1, 1, 1);
}

std::string render_ctrl_value(const ctrl_value& value, const control_row& row) {
  if (!(row.flags & CF_LIST)) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%1d", value.num);
    return buf;
  }
  std::string out;
  const ctrl_list_node* n = value.list;
  render_items(out, n, false);
  return out;
}

void print_ctrl_list(const ctrl_value& value, const control_row& row) {
  std::fputs(render_ctrl_value(value, row).c_str(), stdout);
}

std::string append_c_control_text(const char* text) {
  std::string out = text ? text : "";
  out += "\nCONTROL c = ";
  out += render_ctrl_value(ctrl_table[CTRL_c].cur, ctrl_table[CTRL_c]);
  return out;
}

void on_ctrl_changed(control_row& row) {
  switch (row.id) {
    case CTRL_defvol:
      defvol_kinds = (ctrl_list_contains(CTRL_defvol, "glob") ? 1u : 0u) |
                     (ctrl_list_contains(CTRL_defvol, "stat") ? 2u : 0u) |
                     (ctrl_list_contains(CTRL_defvol, "ptr") ? 4u : 0u);
      // Stays on once set: a later defvol value that clears defvol_kinds does not clear it, only
      // init_ctrl_table does.
      if (defvol_kinds) volatile_defaults_on = true;
      break;
    case CTRL_hdrstop:
    case CTRL_pch:
      // Either control may change several times, but the front end receives the option once.
      if (!pch_option_requested) {
        pch_option_requested = true;
        add_fe_argument("--pch");
      }
      break;
    case CTRL_retpts:
      cg_retpts = row.cur.num == 1;
      break;
    default:
      break;
  }
}

namespace {

// Controls this compiler takes (and answers through __option) without
// anything that acts on their value: the code generator, optimiser or
// front end they would steer is not there. Given a value other than their
// default they stop the run instead of compiling as if not given. Presets
// may still set them.
constexpr int ctrls_without_effect[] = {
    CTRL_alttokens, CTRL_assume_aligned, CTRL_cmul, CTRL_cores,
    CTRL_expr, CTRL_fastfloat, CTRL_fastint, CTRL_fastlibc,
    CTRL_fltconst, CTRL_fprreserve, CTRL_gprreserve, CTRL_hooksrc, CTRL_hostarch,
    CTRL_inlinedebug, CTRL_insertdelay, CTRL_ipa,
    CTRL_main, CTRL_max_opts_pivot, CTRL_memedge, CTRL_modgen, CTRL_oform, CTRL_onetrip,
    CTRL_pack, CTRL_pipeasm, CTRL_prefetch, CTRL_pstat,
    CTRL_recursive, CTRL_restrict, CTRL_safeintr, CTRL_save, CTRL_sched_fmstat, CTRL_sched_float,
    CTRL_show, CTRL_smallyor, CTRL_vexacov, CTRL_sspbuffersize,
    CTRL_taildup, CTRL_tmpl,
    CTRL_unrollexact, CTRL_usedouble, CTRL_vfpumatrix,
    CTRL_vfpureserve, CTRL_vfpuscalar, CTRL_vufreserve, CTRL_whole, CTRL_wholeprog, CTRL_xreffile,
    CTRL_targ, CTRL_hsflt, CTRL_switchintext, CTRL_initbl, CTRL_ufr, CTRL_zone, CTRL_farcall,
};

}  // namespace

bool ctrl_without_effect_set(int id) {
  bool listed = false;
  for (int c : ctrls_without_effect) listed |= c == id;
  if (!listed) return false;
  const control_row& row = ctrl_table[id];
  // restrict 0 and 1 are the SSA optimiser's; 2 (restrict pointers overlap
  // nothing at all) would be the global optimiser's.
  if (id == CTRL_restrict) return row.cur.num == 2;
  // A number list named without a value holds one empty item, which
  // renders as the unset list does.
  if (row.flags & CF_NUMLIST) return row.cur.list != row.dflt.list;
  // Compared as text because a list given on its own has other nodes than the default; spelling
  // out the default's items therefore counts as no change.
  return render_ctrl_value(row.cur, row) != render_ctrl_value(row.dflt, row);
}

// Answers the first match in the order of the array, not of the command line, or 0 if there is
// none. The CF_EXPLICIT test is what lets presets through.
int first_explicit_ctrl_without_effect() {
  for (int id : ctrls_without_effect)
    if ((ctrl_table[id].flags & CF_EXPLICIT) && ctrl_without_effect_set(id)) return id;
  return 0;
}

void finish_ctrl_settings() {
  if (tp_filters_active) {
    ctrl_pragma_tracing = tp_position_selected("controls.cpp", 2733, 1);
    ctrl_store_tracing = tp_position_selected("controls.cpp", 2735, 2);
  }
  save_ctrl_val_set(cmd_line_values);
  for (int id = 1; id <= NUM_CTRLS; ++id) {
    control_row& row = ctrl_table[id];
    // Rows still at their default are skipped, so the globals keep what init_ctrl_table gave them.
    if (!(row.flags & (CF_IMPLICIT | CF_EXPLICIT))) continue;
    switch (id) {
      case CTRL_alnref:
        if (row.cur.num == 1)
          cg_aligned_refs = true;
        else if (row.cur.num != 0)
          ctrl_reporters.error("Unimplemented alignment control: %s=%d", row.name, row.cur.num);
        break;
      case CTRL_diag:
        if (row.cur.num == 0) min_print_severity = 4;
        break;
      case CTRL_mathwarn:
        // Looks at the first item only, and it must be exactly "on".
        if (row.cur.list && std::strcmp(row.cur.list->text, "on") == 0) math_warnings_global = true;
        break;
      case CTRL_progress:
        derive_progress_bits(row);
        break;
      default:
        break;
    }
  }
  // Comes last, so the alignment error and the progress warnings above still go through the
  // reporters in place before the switch.
  switch_ctrl_reporters_to_positioned();
}
