// The exception classes of <stdexcept>: thrown and caught by their own
// class and by their bases, what() giving the message (from a C string or
// a std::string), copies and assignments keeping the message after the
// original is gone, moves, and the library's own throws.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdexcept>
#include <stdio.h>
#include <string.h>
#include <string>

template <class E, class Base>
static void throw_and_catch(const char *message) {
  try {
    throw E(message);
  } catch (const Base &e) {
    printf("%s: %s %d\n", message, e.what(), e.what() != message);
  } catch (...) {
    printf("%s: not caught by its base\n", message);
  }
}

int main() {
  throw_and_catch<std::runtime_error, std::exception>("runtime");
  throw_and_catch<std::logic_error, std::exception>("logic");
  throw_and_catch<std::out_of_range, std::logic_error>("out_of_range");
  throw_and_catch<std::invalid_argument, std::logic_error>("invalid_argument");
  throw_and_catch<std::length_error, std::logic_error>("length");
  throw_and_catch<std::domain_error, std::logic_error>("domain");
  throw_and_catch<std::overflow_error, std::runtime_error>("overflow");
  throw_and_catch<std::underflow_error, std::runtime_error>("underflow");
  throw_and_catch<std::range_error, std::runtime_error>("range");

  try {
    throw std::overflow_error(std::string("over") + "flow");
  } catch (const std::logic_error &) {
    printf("wrong handler\n");
  } catch (const std::runtime_error &e) {
    printf("%s\n", e.what());
  }

  // The message belongs to the exception: the buffer it came from and the
  // exception copied may be gone.
  char buffer[16];
  strcpy(buffer, "first");
  std::logic_error kept(buffer);
  strcpy(buffer, "changed");
  std::runtime_error *original = new std::runtime_error(std::string(40, 'z'));
  std::runtime_error copy(*original);
  std::runtime_error assigned("assigned");
  assigned = *original;
  delete original;
  printf("%s %zu %s\n", kept.what(), strlen(copy.what()), strcmp(copy.what(), assigned.what()) ? "differ" : "same");
  assigned = assigned;
  std::out_of_range range("range");
  std::logic_error sliced = range;
  printf("%s %s\n", sliced.what(), range.what());

  std::runtime_error moved("moved");
  std::runtime_error target(std::move(moved));
  printf("[%s] [%s]\n", moved.what(), target.what());
  std::logic_error x("x"), y("y");
  x = std::move(y);
  printf("[%s] [%s]\n", x.what(), y.what());

  std::string s("abc");
  try {
    s.at(7);
  } catch (const std::out_of_range &e) {
    printf("%s\n", e.what());
  }
  try {
    s.substr(9);
  } catch (const std::logic_error &e) {
    printf("%s\n", e.what());
  }
  return 0;
}
