// The transformation gate and its counters.
#include "cor/ssa/ssa_gate.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/driver/version.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_graph.h"

// Decides by number whether a transformation may run, and records those that did. A step asks
// optimisation_allowed first and reports its change through optimisation_done, which advances the
// shared step count that the next question compares with gate.limit. set_random_seed and
// build_disable_set load the seed, the period and the disable bits, so they have to run before the
// questions that depend on them. The counters, the disable bits and the random switch keep their
// state at file scope, so it carries over between routines until it is reset.
Gate_State gate;

namespace {

// The macro drops n, so the order of the lines in the .def file alone ties a text to its number.
// Entry 0 is a filler that lets the number index the table directly.
const char *const names[TRANSFORM_COUNT + 1] = {
    "",
#define TRANSFORM_NAME(n, text) text,
#include "cor/ssa/transform_names.def"
#undef TRANSFORM_NAME
};

const int8_t levels[TRANSFORM_COUNT + 1] = {
    0,
#define TRANSFORM_LEVEL(n, level) level,
#include "cor/ssa/transform_levels.def"
#undef TRANSFORM_LEVEL
};

uint32_t counters[TRANSFORM_COUNT + 1];
std::vector<uint32_t> disable_set;
// Kept for the whole run.
uint32_t random_calls;
bool held_bit = true;
bool info_header_done;

bool disabled(int n) {
  size_t w = (size_t)n / 32;
  return w < disable_set.size() && (disable_set[w] >> (n % 32) & 1);
}

void set_bit(int n, bool on) {
  size_t w = (size_t)n / 32;
  if (w >= disable_set.size()) disable_set.resize(w + 1, 0);
  if (on) disable_set[w] |= 1u << (n % 32);
  else disable_set[w] &= ~(1u << (n % 32));
}

// One draw serves gate.period calls: with a period of 3, calls 0 to 2 share a bit and call 3 draws
// again. The period must not be zero here.
bool random_gate_bit() {
  uint32_t r = random_calls % gate.period;
  ++random_calls;
  if (r == 0) {
    // A shift with feedback when the top bit falls out: 0x80000001 becomes 0x81727367, whose bit
    // 16 is 0, so the gate closes. A zero seed would stay zero for good.
    gate.seed = (gate.seed << 1) ^ ((gate.seed & 0x80000000u) ? 0x81727365u : 0u);
    held_bit = (gate.seed >> 16) & 1;
  }
  return held_bit;
}

// The leading decimal digits of a list item.
int item_number(const char *text) { return text ? std::atoi(text) : 0; }

}  // namespace

const char *transform_name(int n) { return n >= 0 && n <= TRANSFORM_COUNT ? names[n] : ""; }
// A number outside the table, 0 included, needs level 6.
int transform_min_level(int n) { return n >= 1 && n <= TRANSFORM_COUNT ? levels[n] : 6; }

void set_random_seed() {
  gate.seed = 0;
  if (compiler_params[46].given) gate.seed = (uint32_t)compiler_params[46].value;
  gate.period = 0;
  if (compiler_params[47].given) {
    gate.period = (uint32_t)compiler_params[47].value;
    if (gate.seed == 0) {
      std::printf("warning: -tm47,x must be used in conjunction with -tm46,x to set an initial seed!\n");
      gate.period = 0;
    }
  }
}

void build_disable_set() {
  // For 439 transformations this gives 14 words, bits 0 to 447, all cleared of the previous
  // settings.
  disable_set.assign((TRANSFORM_COUNT + 32) / 32, 0);
  for (const ctrl_list_node *i = ctrl_items(CTRL_opt_disable); i; i = i->next)
    if (int n = item_number(i->text); n > 0) set_bit(n, true);
  // The enable list comes second, so a number in both lists ends up enabled.
  for (const ctrl_list_node *i = ctrl_items(CTRL_opt_enable); i; i = i->next)
    if (int n = item_number(i->text); n > 0) set_bit(n, false);
}

int optimisation_allowed(int n) {
  if (gate.popass) return 1;
  if (opt_step_counter > gate.limit) return 0;
  bool open = true;
  // Drawn before the level and list tests, so a question they refuse still uses up a random call.
  // Moving the draw would shift the pattern a given seed produces.
  if (gate.period != 0) open = random_gate_bit();
  if (gate.level < transform_min_level(n)) return 0;
  if (disabled(n)) return 0;
  return open ? 1 : 0;
}

bool transformation_wanted(int n) {
  if (gate.popass) return true;
  return gate.level >= transform_min_level(n) && !disabled(n);
}

int optimisation_done(const CNode *node, int n, int site) {
  if (n >= 0 && n <= TRANSFORM_COUNT) ++counters[n];
  if (gate.trace_opt_lines) {
    long step = (long)opt_step_counter;
    const char *name = transform_name(n);
    const bool with_site = !gate.hide_sites;
    if (node && node->kind == NODE_LIT) {
      const std::string label = node_label(node);
      if (with_site)
        std::printf("opt: %6ld %s/     /%s    [%ld:%s(%ld)]\n", step, gate.routine, label.c_str(), (long)n, name,
                    (long)site);
      else
        std::printf("opt: %6ld %s/     /%s     [%ld:%s]\n", step, gate.routine, label.c_str(), (long)n, name);
    } else {
      long bb = -1;
      if (node && node->bb && node_kind_has_block(node->kind)) bb = node->bb->index;
      else if (gate.entry_block >= 0) bb = gate.entry_block;
      if (node && node->kind == NODE_END) {
        if (with_site)
          std::printf("opt: %6ld %s/     /BB%-3ld [%ld:%s(%ld)]\n", step, gate.routine, bb, (long)n, name, (long)site);
        else
          std::printf("opt: %6ld %s/     /BB%-3ld [%ld:%s]\n", step, gate.routine, bb, (long)n, name);
      } else {
        long tn = node && node->tn ? (long)node->tn->number : 0;
        if (with_site)
          std::printf("opt: %6ld %s/TN%-3ld/BB%-3ld [%ld:%s(%ld)]\n", step, gate.routine, tn, bb, (long)n, name,
                      (long)site);
        else
          std::printf("opt: %6ld %s/TN%-3ld/BB%-3ld [%ld:%s]\n", step, gate.routine, tn, bb, (long)n, name);
      }
    }
  }
  // Exempt routines leave the step count alone, though their transformations are still counted and
  // traced above.
  if (!gate.popass) ++opt_step_counter;
  return 1;
}

int delay_until_round(int r) {
  if (gate.round >= r) return 1;
  if (gate.trace_steps) std::printf("delaying to pass %d\n", r);
  // Keeps the earliest round asked for, 0 meaning none: requests for 3, 2 and 4 made in round 1
  // leave 2.
  if (gate.restart_round == 0 || gate.restart_round > r) gate.restart_round = r;
  return 0;
}

void clear_opt_counters() {
  for (auto &c : counters) c = 0;
}

uint32_t opt_counter(int n) { return n >= 0 && n <= TRANSFORM_COUNT ? counters[n] : 0; }

void info_dump() {
  if (info_header_done) return;
  info_header_done = true;
  const char *v = version_banner(0);
  std::printf("{begin optimization info dump}\n\tVERSION %s\n{end optimization info dump}\n", v ? v : "null");
}

void coverage_dump(bool hit_max_passes) {
  std::printf("{begin optimization coverage stats dump}\n\tFUNCTION %s\n\tMAX %u\n", gate.routine,
              (unsigned)(TRANSFORM_COUNT + 1));
  if (hit_max_passes) std::printf("\tHIT_MAX_PASSES 1\n");
  for (int n = 0; n <= TRANSFORM_COUNT; ++n)
    if (counters[n]) std::printf("\tOPT %4u\t%8lu\t# \"%s\"\n", (unsigned)n, (unsigned long)counters[n], names[n]);
  std::printf("{end optimization coverage stats dump}\n");
}
