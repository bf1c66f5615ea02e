// The array routines of the common C++ ABI that construct elements, for
// the end-to-end tests: written in C++ (compiled with exception handling)
// because a constructor that throws must leave no element behind. The
// elements already constructed are destroyed, newest first, the storage
// of an array new is given back, and the exception goes on. Destruction
// and deletion are in kcxxrt.c.
#include <stdio.h>
#include <stdlib.h>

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

void __cxa_vec_ctor(void* array, size_type count, size_type size, element_routine constructor,
                    element_routine destructor) {
  char* p = static_cast<char*>(array);
  size_type done = 0;
  if (!constructor) return;
  try {
    for (; done < count; ++done) constructor(p + done * size);
  } catch (...) {
    destroy_elements(p, done, size, destructor);
    throw;
  }
}

void __cxa_vec_cctor(void* to, void* from, size_type count, size_type size, copy_routine constructor,
                     element_routine destructor) {
  char* d = static_cast<char*>(to);
  char* s = static_cast<char*>(from);
  size_type done = 0;
  try {
    for (; done < count; ++done) constructor(d + done * size, s + done * size);
  } catch (...) {
    destroy_elements(d, done, size, destructor);
    throw;
  }
}

static size_type vec_bytes(size_type count, size_type size, size_type padding) {
  if (size && count > (static_cast<size_type>(-1) - padding) / size) {
    fputs("array new: the size of the array is too large\n", stderr);
    abort();
  }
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
}

// The exception of an array new whose count is smaller than its list of
// initializers: std::bad_array_new_length, a std::bad_alloc.
namespace std {
class exception {
 public:
  virtual ~exception() {}
  virtual const char* what() const { return "std::exception"; }
};
class bad_alloc : public exception {
 public:
  const char* what() const { return "std::bad_alloc"; }
};
class bad_array_new_length : public bad_alloc {
 public:
  const char* what() const { return "std::bad_array_new_length"; }
};
}  // namespace std

extern "C" void __cxa_throw_bad_array_new_length() { throw std::bad_array_new_length(); }
