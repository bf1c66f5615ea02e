// Of two conversions of a derived class to its bases (by value, by
// reference, by pointer), the one to the nearer base wins (the library's
// iterator-tag dispatch: random access to forward beats random access to
// input). They were reported ambiguous. A pointer to a derived class goes
// to a base pointer rather than to void* (it was ambiguous too), also as a
// function template's argument. g++ -std=c++11 -fsyntax-only accepts this
// file.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
struct in_tag {};
struct fw_tag : in_tag {};
struct bi_tag : fw_tag {};
struct ra_tag : bi_tag {};
char by_value(in_tag);
long by_value(fw_tag);
char by_ref(const in_tag &);
long by_ref(const fw_tag &);
char by_ptr(in_tag *);
long by_ptr(bi_tag *);
char to_void(void *);
long to_void(in_tag *);
char to_cvoid(const void *);
long to_cvoid(const in_tag *);
template <typename T> char pick(T, void *);
template <typename T> long pick(T, fw_tag *);
template <typename I> char dispatch(I, in_tag);
template <typename I> long dispatch(I, fw_tag);
static_assert(sizeof(by_value(ra_tag())) == sizeof(long), "");
static_assert(sizeof(by_value(in_tag())) == 1, "");
static_assert(sizeof(by_ref(ra_tag())) == sizeof(long), "");
static_assert(sizeof(by_ptr((ra_tag *)0)) == sizeof(long), "");
static_assert(sizeof(by_ptr((fw_tag *)0)) == 1, "");
static_assert(sizeof(dispatch(0, ra_tag())) == sizeof(long), "");
static_assert(sizeof(to_void((ra_tag *)0)) == sizeof(long), "");
static_assert(sizeof(to_void((int *)0)) == 1, "");
static_assert(sizeof(to_cvoid((const bi_tag *)0)) == sizeof(long), "");
static_assert(sizeof(pick(1, (ra_tag *)0)) == sizeof(long), "");
// The nearer base chosen for one argument, the other argument decides
// nothing: still ambiguous.
void mixed(in_tag, fw_tag);
void mixed(fw_tag, in_tag);
#ifdef BAD
void use() { mixed(ra_tag(), ra_tag()); }
#endif
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -DBAD %s 2>&1 | FileCheck %s --check-prefix=BAD
// BAD: error: more than one instance of overloaded function "mixed" matches the argument list
