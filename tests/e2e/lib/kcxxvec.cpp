// The array routines of the common C++ ABI, for the end-to-end tests:
// written in C++ (compiled with exception handling) because a constructor
// that throws must leave no element behind. The elements already
// constructed are destroyed, newest first, the storage of an array new is
// given back, and the exception goes on. A destructor that throws ends its
// element's life: the elements before it are destroyed (another exception
// then ends the program) and an array delete still gives the storage back.
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef decltype(sizeof(0)) size_type;
typedef void (*element_routine)(void*);
typedef void (*copy_routine)(void*, void*);

extern "C" {
void* _Znaj(size_type);
void _ZdaPv(void*);

// The elements [0, done) of the array, newest first.
static void destroy_elements(char* p, size_type done, size_type size, element_routine destructor) {
  if (destructor)
    while (done-- > 0) destructor(p + done * size);
}

// Destroys the elements built so far when a constructor throws. It runs
// while the exception is still uncaught (as the destructors of a block's
// objects would), so a destructor that throws ends the program.
struct built_elements {
  char* p;
  size_type done;
  size_type size;
  element_routine destructor;
  ~built_elements() { destroy_elements(p, done, size, destructor); }
};

void __cxa_vec_ctor(void* array, size_type count, size_type size, element_routine constructor,
                    element_routine destructor) {
  if (!constructor) return;
  built_elements built{static_cast<char*>(array), 0, size, destructor};
  for (; built.done < count; ++built.done) constructor(built.p + built.done * size);
  built.destructor = 0;  // all built: they belong to the caller now
}

void __cxa_vec_cctor(void* to, void* from, size_type count, size_type size, copy_routine constructor,
                     element_routine destructor) {
  char* s = static_cast<char*>(from);
  built_elements built{static_cast<char*>(to), 0, size, destructor};
  for (; built.done < count; ++built.done) constructor(built.p + built.done * size, s + built.done * size);
  built.destructor = 0;
}

}
namespace std {
__attribute__((noreturn)) void __throw_bad_alloc();
}
extern "C" {

// An array whose bytes do not fit in size_t: std::bad_alloc, as the C++
// library's routines have it.
static size_type vec_bytes(size_type count, size_type size, size_type padding) {
  if (size && count > (static_cast<size_type>(-1) - padding) / size) std::__throw_bad_alloc();
  return count * size + padding;
}

// The elements after the cookie (the count, in front of them).
static char* place_elements(char* block, size_type count, size_type padding) {
  if (!padding) return block;
  block += padding;
  reinterpret_cast<size_type*>(block)[-1] = count;
  return block;
}

void* __cxa_vec_new2(size_type count, size_type size, size_type padding, element_routine constructor,
                     element_routine destructor, void* (*allocate)(size_type), void (*deallocate)(void*)) {
  char* block = static_cast<char*>(allocate(vec_bytes(count, size, padding)));
  if (!block) return 0;
  char* elements = place_elements(block, count, padding);
  try {
    __cxa_vec_ctor(elements, count, size, constructor, destructor);
  } catch (...) {
    deallocate(block);
    throw;
  }
  return elements;
}

void* __cxa_vec_new3(size_type count, size_type size, size_type padding, element_routine constructor,
                     element_routine destructor, void* (*allocate)(size_type),
                     void (*deallocate)(void*, size_type)) {
  const size_type bytes = vec_bytes(count, size, padding);
  char* block = static_cast<char*>(allocate(bytes));
  if (!block) return 0;
  char* elements = place_elements(block, count, padding);
  try {
    __cxa_vec_ctor(elements, count, size, constructor, destructor);
  } catch (...) {
    deallocate(block, bytes);
    throw;
  }
  return elements;
}

void* __cxa_vec_new(size_type count, size_type size, size_type padding, element_routine constructor,
                    element_routine destructor) {
  return __cxa_vec_new2(count, size, padding, constructor, destructor, _Znaj, _ZdaPv);
}

void __cxa_vec_dtor(void* array, size_type count, size_type size, element_routine destructor) {
  if (!destructor) return;
  // When one throws, the elements before it are destroyed while its
  // exception is uncaught: another exception from them ends the program.
  built_elements left{static_cast<char*>(array), count, size, destructor};
  while (left.done > 0) {
    --left.done;
    destructor(left.p + left.done * size);
  }
}

// The count of an array with a cookie (in front of its elements).
static size_type cookie_count(char* p) { return reinterpret_cast<size_type*>(p)[-1]; }

void __cxa_vec_delete2(void* array, size_type size, size_type padding, element_routine destructor,
                       void (*deallocate)(void*)) {
  char* p = static_cast<char*>(array);
  if (!p) return;
  if (padding) {
    try {
      __cxa_vec_dtor(p, cookie_count(p), size, destructor);
    } catch (...) {
      deallocate(p - padding);
      throw;
    }
    p -= padding;
  }
  deallocate(p);
}

void __cxa_vec_delete3(void* array, size_type size, size_type padding, element_routine destructor,
                       void (*deallocate)(void*, size_type)) {
  char* p = static_cast<char*>(array);
  if (!p) return;
  const size_type count = padding ? cookie_count(p) : 0;
  const size_type bytes = count * size + padding;
  if (padding) {
    try {
      __cxa_vec_dtor(p, count, size, destructor);
    } catch (...) {
      deallocate(p - padding, bytes);
      throw;
    }
  }
  deallocate(p - padding, bytes);
}

void __cxa_vec_delete(void* array, size_type size, size_type padding, element_routine destructor) {
  __cxa_vec_delete2(array, size, padding, destructor, _ZdaPv);
}
}

// The exception of an array new whose count is smaller than its list of
// initializers: std::bad_array_new_length, a std::bad_alloc. Their
// destructors are key functions, as in the C++ library: code of its headers
// constructs these classes and uses the tables defined here.
namespace std {
class exception {
 public:
  virtual ~exception();
  virtual const char* what() const;
};
class bad_alloc : public exception {
 public:
  ~bad_alloc();
  const char* what() const;
};
class bad_array_new_length : public bad_alloc {
 public:
  ~bad_array_new_length();
  const char* what() const;
};
exception::~exception() {}
const char* exception::what() const { return "std::exception"; }
bad_alloc::~bad_alloc() {}
const char* bad_alloc::what() const { return "std::bad_alloc"; }
bad_array_new_length::~bad_array_new_length() {}
const char* bad_array_new_length::what() const { return "std::bad_array_new_length"; }
}  // namespace std

extern "C" void __cxa_throw_bad_array_new_length() { throw std::bad_array_new_length(); }

// What code of the C++ library headers calls in the library: the throws of
// a failed allocation, of a too long container and of the string's checks
// of positions and arguments, and the hashes of bytes
// (FNV-1a, and the library's murmur hash of 4-byte words read in the
// target's byte order).
namespace std {
// The classes of <stdexcept> are defined by kcxxstdexcept.cpp (their
// constructors copy the message).
class logic_error : public exception {
 public:
  explicit logic_error(const char* what);
  ~logic_error();
  const char* what() const;

 private:
  const char* message;
};
class length_error : public logic_error {
 public:
  explicit length_error(const char* what);
  ~length_error();
};
class out_of_range : public logic_error {
 public:
  explicit out_of_range(const char* what);
  ~out_of_range();
};
class invalid_argument : public logic_error {
 public:
  explicit invalid_argument(const char* what);
  ~invalid_argument();
};

void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_length_error(const char* what) { throw length_error(what); }
void __throw_logic_error(const char* what) { throw logic_error(what); }
void __throw_invalid_argument(const char* what) { throw invalid_argument(what); }
void __throw_out_of_range(const char* what) { throw out_of_range(what); }

// The string's position checks format their message ("%s: __pos (which is
// %zu) > ...").
void __throw_out_of_range_fmt(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  char line[256];
  vsnprintf(line, sizeof line, format, ap);
  va_end(ap);
  throw out_of_range(line);
}

size_type _Fnv_hash_bytes(const void* bytes, size_type length, size_type hash) {
  for (const char* p = static_cast<const char*>(bytes); length; --length) {
    hash ^= static_cast<size_type>(*p++);
    hash *= static_cast<size_type>(16777619UL);
  }
  return hash;
}

size_type _Hash_bytes(const void* bytes, size_type length, size_type seed) {
  const size_type m = 0x5bd1e995;
  size_type hash = seed ^ length;
  const unsigned char* p = static_cast<const unsigned char*>(bytes);
  for (; length >= 4; length -= 4, p += 4) {
    size_type k = (size_type)p[0] << 24 | (size_type)p[1] << 16 | (size_type)p[2] << 8 | p[3];
    k *= m;
    k ^= k >> 24;
    k *= m;
    hash *= m;
    hash ^= k;
  }
  switch (length) {
    case 3:
      hash ^= (size_type)p[2] << 16;
      // fall through
    case 2:
      hash ^= (size_type)p[1] << 8;
      // fall through
    case 1:
      hash ^= p[0];
      hash *= m;
  }
  hash ^= hash >> 13;
  hash *= m;
  hash ^= hash >> 15;
  return hash;
}
}  // namespace std
