#include "cfe/il/packed_elements.h"

#include <cstring>

#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_types.h"
#include "cfe/types/types.h"

namespace {

// A run's first values array is small (most lists are short), each next
// run's twice its predecessor's up to this many elements.
constexpr uint32_t kFirstCapacity = 16;
constexpr uint32_t kMaxCapacity = 4096;

// The precompiled header saves entries word by word and a run's values
// are no entry: a unit that writes one keeps every element a record. So
// does a run of several units, whose equal constants may be shared.
bool packing_allowed() {
  return fe_settings.pch_mode != pch_mode_create && fe_settings.pch_mode != pch_mode_automatic &&
         !type_modes.multi_unit && in_primary_tu;
}

// The bytes of a value of width w, and back.
uint64_t widen(uint64_t low, uint8_t width, bool zero_extended) {
  if (width == 8) return low;
  const unsigned shift = 64 - 8 * width;
  if (zero_extended) return low << shift >> shift;
  return static_cast<uint64_t>(static_cast<int64_t>(low << shift) >> shift);
}

uint64_t value_bits(const il_constant* c) {
  if (c->kind == ck_integer) return c->integer_value.bits;
  uint64_t bits;
  std::memcpy(&bits, &c->float_value.value, sizeof bits);
  return bits;
}

void put_value_bits(il_constant* c, uint64_t bits) {
  if (c->kind == ck_integer) c->integer_value.bits = bits;
  else std::memcpy(&c->float_value.value, &bits, sizeof bits);
}

void store(uint8_t* p, uint8_t width, uint64_t v) {
  switch (width) {
    case 1: *p = static_cast<uint8_t>(v); break;
    case 2: { uint16_t x = static_cast<uint16_t>(v); std::memcpy(p, &x, 2); break; }
    case 4: { uint32_t x = static_cast<uint32_t>(v); std::memcpy(p, &x, 4); break; }
    default: std::memcpy(p, &v, 8); break;
  }
}

// A float element is kept as a float when it is one exactly.
bool float_fits(uint64_t bits, uint8_t width) {
  if (width == 8) return true;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  const double back = static_cast<float>(d);
  return std::memcmp(&back, &d, sizeof d) == 0;
}
uint64_t float_to_stored(uint64_t bits, uint8_t width) {
  if (width == 8) return bits;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  const float f = static_cast<float>(d);
  uint32_t x;
  std::memcpy(&x, &f, sizeof x);
  return x;
}
// Whether the run holds c's value exactly (and stores it when it does).
bool store_value(il_constant* run, uint32_t index, const il_constant* c) {
  auto& p = run->packed_run;
  const uint64_t bits = c->kind_words[0];  // an integer's bits, a double's
  const bool zero = bits == 0;
  const uint8_t which = zero ? 1 : 2;
  uint16_t& word = zero ? p.zero_word10 : p.other_word10;
  if ((p.word10_known & which) && word != c->word10) return false;
  uint64_t stored = bits;
  if (p.element_kind == ck_integer) {
    if (widen(bits, p.width, p.zero_extended) != bits) return false;
  } else {
    if (!float_fits(bits, p.width)) return false;
    stored = float_to_stored(bits, p.width);
  }
  store(p.values + std::size_t{index} * p.width, p.width, stored);
  p.word10_known |= which;
  word = c->word10;
  return true;
}

// Whether two records' bytes are the same (inline: once per element).
bool same_words(const void* a, const void* b, std::size_t size) {
  uint64_t differ = 0;
  for (std::size_t at = 0; at + 8 <= size; at += 8) {
    uint64_t x, y;
    std::memcpy(&x, static_cast<const char*>(a) + at, 8);
    std::memcpy(&y, static_cast<const char*>(b) + at, 8);
    differ |= x ^ y;
  }
  return differ == 0;
}
static_assert(sizeof(il_entity_header) % 8 == 0);

// The word in front of an entry: its flags and region.
bool same_prefix_word(const void* a, const void* b) {
  return same_words(static_cast<const char*>(a) - sizeof(il_flags_word),
                    static_cast<const char*>(b) - sizeof(il_flags_word), sizeof(il_flags_word));
}

// Whether c is an element a run of kind k whose record is form may hold:
// everything but the value the same, nothing else in the value's words.
bool same_form(const il_constant* form, constant_kind k, const il_constant* c) {
  return c->kind == k && c->type == form->type && c->second_type == form->second_type && !c->origin_expression &&
         !form->origin_expression && c->flags1 == form->flags1 && c->flags2 == form->flags2 &&
         c->flags3 == form->flags3 && c->flags4 == form->flags4 &&
         c->ptr_to_member_flags == form->ptr_to_member_flags &&
         !c->kind_words[1] && !c->kind_words[2] && !c->kind_words[3] &&
         same_words(&c->header, &form->header, sizeof c->header) && same_prefix_word(c, form);
}

// Makes plain element c the record of a new run of the given capacity
// (its value the run's first); false when its value has no packed form.
bool start_run(il_constant* c, uint32_t capacity) {
  // Plain integer (enumerations too) and real floating types: the
  // lowering rewrites a value typed otherwise (complex) in place.
  const il_type* t = skip_typerefs(c->type);
  if (!t || (t->kind != tk_integer && t->kind != tk_float)) return false;
  const uint64_t size = t->size;
  if (size != 1 && size != 2 && size != 4 && size != 8) return false;
  const uint64_t bits = value_bits(c);
  const uint8_t width = c->kind == ck_float ? (size == 4 ? 4 : 8) : static_cast<uint8_t>(size);
  bool zero_extended = false;
  if (c->kind == ck_integer) {
    if (widen(bits, width, false) != bits) zero_extended = true;
    if (widen(bits, width, zero_extended) != bits) return false;
  } else if (!float_fits(bits, width)) {
    return false;
  }
  const constant_kind k = c->kind;
  auto* values = static_cast<uint8_t*>(alloc_in_region(std::size_t{capacity} * width, il_entry_region(c)));
  c->kind = ck_packed_run;
  std::memset(c->kind_words, 0, sizeof c->kind_words);
  c->packed_run.values = values;
  c->packed_run.capacity = capacity;
  c->packed_run.element_kind = k;
  c->packed_run.width = width;
  c->packed_run.zero_extended = zero_extended;
  c->packed_run.count = 1;
  il_constant value{};
  value.kind = k;
  value.word10 = c->word10;
  put_value_bits(&value, bits);
  store_value(c, 0, &value);
  return true;
}

bool pack(il_constant* aggregate, il_constant* e) {
  if ((e->kind != ck_integer && e->kind != ck_float) || !packing_allowed()) return false;
  il_constant* last = aggregate->aggregate.last_record;
  if (!last) return false;
  if (last->kind == ck_packed_run) {
    auto& p = last->packed_run;
    if (!same_form(last, p.element_kind, e)) return false;
    if (p.count < p.capacity) {
      if (!store_value(last, p.count, e)) return false;
      ++p.count;
      release_last_il_entry(e, sizeof(il_constant));
      return true;
    }
    // A full run: the element starts the next one.
    const uint32_t capacity = p.capacity < kMaxCapacity / 2 ? p.capacity * 2 : kMaxCapacity;
    if (!start_run(e, capacity)) return false;
    append_aggregate_element(aggregate, e);
    ++aggregate->aggregate.packed_runs;
    return true;
  }
  // Two plain elements alike: the earlier becomes a run holding both.
  if (!same_form(last, last->kind, e) || last->kind_words[1] || last->kind_words[2] || last->kind_words[3])
    return false;
  il_constant saved = *last;
  if (!start_run(last, kFirstCapacity)) return false;
  if (!store_value(last, 1, e)) {
    *last = saved;  // its values array is lost to the region, no more
    return false;
  }
  last->packed_run.count = 2;
  ++aggregate->aggregate.packed_runs;
  release_last_il_entry(e, sizeof(il_constant));
  return true;
}

}  // namespace

void start_packed_element(const il_constant* run, il_constant* out) {
  std::memcpy(static_cast<void*>(out), run, sizeof *out);
  out->kind = run->packed_run.element_kind;
  out->next = nullptr;
  std::memset(out->kind_words, 0, sizeof out->kind_words);
}

void set_packed_element(const il_constant* run, uint32_t index, il_constant* out) {
  const uint64_t bits = packed_element_bits(run, index);
  put_value_bits(out, bits);
  out->word10 = bits == 0 ? run->packed_run.zero_word10 : run->packed_run.other_word10;
}

void materialize_packed_elements(il_constant* aggregate) {
  if (aggregate->kind != ck_aggregate || !aggregate->aggregate.packed_runs) return;
  il_constant* last = nullptr;
  for (il_constant* r = aggregate->aggregate.first_record; r; last = r, r = r->next) {
    if (r->kind != ck_packed_run) continue;
    il_constant form;
    start_packed_element(r, &form);
    const uint32_t count = r->packed_run.count;
    const il_constant run = *r;
    const uint8_t entry_flags = il_entry_flags(r);
    il_constant* after = r->next;
    il_constant* first = r;
    // The run's record is its first element again.
    std::memcpy(static_cast<void*>(r), &form, sizeof form);
    set_packed_element(&run, 0, r);
    for (uint32_t i = 1; i < count; ++i) {
      auto* e = static_cast<il_constant*>(alloc_il_entry_like(first, sizeof(il_constant)));
      std::memcpy(static_cast<void*>(e), &form, sizeof form);
      set_packed_element(&run, i, e);
      il_entry_flags(e) = entry_flags;
      r->next = e;
      r = e;
    }
    r->next = after;
  }
  aggregate->aggregate.last_record = last;
  aggregate->aggregate.packed_runs = 0;
}

il_constant* keep_packed_element_change(il_constant* aggregate, il_constant* run, uint32_t index,
                                        const il_constant* changed) {
  materialize_packed_elements(aggregate);
  il_constant* at = run;
  for (uint32_t i = 0; i < index; ++i) at = at->next;
  il_constant* next = at->next;
  std::memcpy(static_cast<void*>(at), changed, sizeof *at);
  at->next = next;
  return at;
}

il_constant* aggregate_first_element(const il_constant* aggregate) {
  auto* c = const_cast<il_constant*>(aggregate);
  if (c->kind == ck_aggregate && c->aggregate.packed_runs) materialize_packed_elements(c);
  return c->aggregate.first_record;
}

il_constant* aggregate_last_element(const il_constant* aggregate) {
  auto* c = const_cast<il_constant*>(aggregate);
  if (c->kind == ck_aggregate && c->aggregate.packed_runs) materialize_packed_elements(c);
  return c->aggregate.last_record;
}

void append_packable_element(il_constant* aggregate, il_constant* element) {
  if (!pack(aggregate, element)) append_aggregate_element(aggregate, element);
}
