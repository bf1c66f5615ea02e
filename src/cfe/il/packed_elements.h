// Packed runs of an aggregate constant's elements: a long brace list of
// plain integer or floating constants keeps its elements as one record per
// run and the values a few bytes each, where one record per element took
// most of the memory of a unit with big tables.
//
// The element chain stays the one true form: every reader that has not been
// taught the packed form reads it through aggregate_first_element /
// aggregate_last_element, which expand the runs back into ordinary records
// in place first. Readers taught the form walk the chain's records directly
// and meet ck_packed_run records among them (for_each_aggregate_element).
#pragma once

#include <cstdint>
#include <cstring>

#include "cfe/il/il_constants.h"

// The chain with its packed runs expanded (none for a constant of another
// kind than ck_aggregate, whose part of the record is not a chain).
il_constant* aggregate_first_element(const il_constant* aggregate);
il_constant* aggregate_last_element(const il_constant* aggregate);
// Expands the aggregate's packed runs into ordinary records in place: each
// run's record becomes its first element, the others follow it.
void materialize_packed_elements(il_constant* aggregate);

// Appends as append_aggregate_element does, but an element as plain as the
// last one before it (same kind, type, flags and header, no origin) goes
// into a packed run, and its own record is given back when it was the last
// one made. Only for a brace list's elements nothing else points at.
void append_packable_element(il_constant* aggregate, il_constant* element);

// For readers taught the packed form: sets up *out as the elements of a run
// (its next null), then set_packed_element puts element index's value in.
void start_packed_element(const il_constant* run, il_constant* out);
void set_packed_element(const il_constant* run, uint32_t index, il_constant* out);

// The bits of element index of a run: an integer's value, a floating
// value's double (inline: the emission reads every element so).
inline uint64_t packed_element_bits(const il_constant* run, uint32_t index) {
  const auto& p = run->packed_run;
  const uint8_t* at = p.values + std::size_t{index} * p.width;
  uint64_t low;
  switch (p.width) {
    case 1: low = *at; break;
    case 2: { uint16_t v; std::memcpy(&v, at, 2); low = v; break; }
    case 4: { uint32_t v; std::memcpy(&v, at, 4); low = v; break; }
    default: std::memcpy(&low, at, 8); return low;
  }
  if (p.element_kind == ck_float) {  // a float, kept as one
    float f;
    const uint32_t x = static_cast<uint32_t>(low);
    std::memcpy(&f, &x, sizeof f);
    const double d = f;
    std::memcpy(&low, &d, sizeof low);
    return low;
  }
  const unsigned shift = 64 - 8 * p.width;
  if (p.zero_extended) return low;
  return static_cast<uint64_t>(static_cast<int64_t>(low << shift) >> shift);
}

// Calls f with each element of the aggregate's chain, a packed run's
// elements each in a record of this function's own that the next call
// overwrites (f keeps no pointer to it).
template <class F>
void for_each_aggregate_element(const il_constant* aggregate, F&& f) {
  for (il_constant* r = aggregate->aggregate.first_record; r; r = r->next) {
    if (r->kind != ck_packed_run) {
      f(r);
      continue;
    }
    il_constant e;
    start_packed_element(r, &e);
    for (uint32_t i = 0; i < r->packed_run.count; ++i) {
      const uint64_t bits = packed_element_bits(r, i);
      std::memcpy(e.kind_words, &bits, sizeof bits);
      e.word10 = bits == 0 ? r->packed_run.zero_word10 : r->packed_run.other_word10;
      f(&e);
    }
  }
}

// Expands the aggregate's runs after a visitor changed element index of run
// (given in *changed) and keeps the change: answers that element's record.
il_constant* keep_packed_element_change(il_constant* aggregate, il_constant* run, uint32_t index,
                                        const il_constant* changed);

// As for_each_aggregate_element, for a visitor that may change an element
// in place: a change to a packed run's element expands the runs and is kept
// in the element's own record (the walk goes on from there). f answers
// false to stop.
template <class F>
void visit_aggregate_elements(il_constant* aggregate, F&& f) {
  for (il_constant* r = aggregate->aggregate.first_record; r; r = r->next) {
    if (r->kind != ck_packed_run) {
      if (!f(r)) return;
      continue;
    }
    il_constant e, before;
    start_packed_element(r, &e);
    start_packed_element(r, &before);
    const uint32_t count = r->packed_run.count;
    for (uint32_t i = 0; i < count; ++i) {
      set_packed_element(r, i, &e);
      set_packed_element(r, i, &before);
      const bool go_on = f(&e);
      if (std::memcmp(static_cast<const void*>(&e), &before, sizeof e) != 0) {
        r = keep_packed_element_change(aggregate, r, i, &e);
        if (!go_on) return;
        break;
      }
      if (!go_on) return;
    }
  }
}
