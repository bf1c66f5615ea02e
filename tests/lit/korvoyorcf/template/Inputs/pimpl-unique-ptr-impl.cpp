/*
 * Completes Counter::Impl ahead of the special members, because unique_ptr's deleter needs the
 * full type.
 */
#include "pimpl-unique-ptr.h"
struct Counter::Impl {
  int value;
};
Counter::Counter(int start) : impl(new Impl{start}), spare(new Impl{1000}) {}
Counter::~Counter() = default;
Counter::Counter(Counter&&) = default;
Counter& Counter::operator=(Counter&&) = default;
// Yields the old value plus 1000: Counter(5) returns 1005, then 1006.
int Counter::next() { return impl->value++ + spare->value; }
