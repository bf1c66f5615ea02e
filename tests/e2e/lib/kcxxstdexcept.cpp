// The exception classes of <stdexcept>, as the C++ library defines them:
// out-of-line constructors, copies, destructors (their key functions, so
// their tables and type information are made here) and what(). The message
// is an immutable counted text that copies share, so that copying an
// exception cannot fail (its copy constructor does not throw) and a copy
// keeps the message after the original is gone.
// CXX_LIBRARY
#include <stdexcept>
#include <stdlib.h>
#include <string.h>

namespace {
struct counted_text {
  unsigned count;
  char text[1];
};

counted_text *header_of(const char *text) {
  return reinterpret_cast<counted_text *>(const_cast<char *>(text) - offsetof(counted_text, text));
}

const char *make_text(const char *text, size_t length) {
  void *block = malloc(offsetof(counted_text, text) + length + 1);
  if (!block) std::__throw_bad_alloc();
  counted_text *made = static_cast<counted_text *>(block);
  made->count = 1;
  memcpy(made->text, text, length);
  made->text[length] = 0;
  return made->text;
}

const char *share(const char *text) {
  if (text) ++header_of(text)->count;
  return text;
}

void drop(const char *text) {
  if (text && --header_of(text)->count == 0) free(header_of(text));
}
}  // namespace

namespace std {
__cow_string::__cow_string() : _M_p(0) {}
__cow_string::__cow_string(const string &text) : _M_p(make_text(text.data(), text.size())) {}
__cow_string::__cow_string(const char *text, size_t length) : _M_p(make_text(text, length)) {}
__cow_string::__cow_string(const __cow_string &other) noexcept : _M_p(share(other._M_p)) {}
__cow_string::__cow_string(__cow_string &&other) noexcept : _M_p(other._M_p) { other._M_p = 0; }
__cow_string::~__cow_string() { drop(_M_p); }

__cow_string &__cow_string::operator=(const __cow_string &other) noexcept {
  const char *kept = share(other._M_p);
  drop(_M_p);
  _M_p = kept;
  return *this;
}

// The move assignment swaps the texts, as the library's string does.
__cow_string &__cow_string::operator=(__cow_string &&other) noexcept {
  const char *kept = _M_p;
  _M_p = other._M_p;
  other._M_p = kept;
  return *this;
}

// A moved-from exception has the empty message, or the message of the
// exception moved into it.
#define ROOT_ERROR(name)                                                                               \
  name::name(const string &what) : _M_msg(what) {}                                                     \
  name::name(const char *what) : _M_msg(what, strlen(what)) {}                                         \
  name::name(const name &other) noexcept : exception(other), _M_msg(other._M_msg) {}                  \
  name::name(name &&other) noexcept : exception(other), _M_msg(static_cast<__cow_string &&>(other._M_msg)) {} \
  name &name::operator=(const name &other) noexcept {                                                  \
    _M_msg = other._M_msg;                                                                             \
    return *this;                                                                                      \
  }                                                                                                    \
  name &name::operator=(name &&other) noexcept {                                                       \
    _M_msg = static_cast<__cow_string &&>(other._M_msg);                                               \
    return *this;                                                                                      \
  }                                                                                                    \
  name::~name() noexcept {}                                                                            \
  const char *name::what() const noexcept { return _M_msg._M_p ? _M_msg._M_p : ""; }

ROOT_ERROR(logic_error)
ROOT_ERROR(runtime_error)

#define DERIVED_ERROR(name, base)                        \
  name::name(const string &what) : base(what) {}         \
  name::name(const char *what) : base(what) {}           \
  name::~name() noexcept {}
DERIVED_ERROR(domain_error, logic_error)
DERIVED_ERROR(invalid_argument, logic_error)
DERIVED_ERROR(length_error, logic_error)
DERIVED_ERROR(out_of_range, logic_error)
DERIVED_ERROR(range_error, runtime_error)
DERIVED_ERROR(overflow_error, runtime_error)
DERIVED_ERROR(underflow_error, runtime_error)
#undef DERIVED_ERROR

// The library's headers throw through these (bitset::to_ulong, for one);
// the logic_error family's are beside the array routines.
void __throw_domain_error(const char *what) { throw domain_error(what); }
void __throw_runtime_error(const char *what) { throw runtime_error(what); }
void __throw_range_error(const char *what) { throw range_error(what); }
void __throw_overflow_error(const char *what) { throw overflow_error(what); }
void __throw_underflow_error(const char *what) { throw underflow_error(what); }
}  // namespace std
