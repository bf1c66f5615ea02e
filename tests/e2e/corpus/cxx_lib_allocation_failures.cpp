// Allocations that cannot succeed: a std::vector past its max_size throws
// length_error, operator new[] of 3.75 GB throws std::bad_alloc (the test
// run-time's operator new throws it when the program names the class), the
// nothrow form gives the null pointer, a string's reserve past its limit
// throws length_error; the program goes on after each, the objects of the
// scope left destroyed.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <new>
#include <vector>
#include <string>
#include <stdexcept>
volatile unsigned huge = 0xF0000000u;
struct Counted { static int live; Counted() { ++live; } ~Counted() { --live; } };
int Counted::live;
int main() {
  try { std::vector<int> v(1u << 30); printf("made\n"); }
  catch (const std::length_error &e) { printf("length_error %s\n", e.what()); }
  catch (const std::bad_alloc &e) { printf("bad_alloc\n"); }
  try { char *p = new char[huge]; printf("got %d\n", p != 0); delete[] p; }
  catch (const std::bad_alloc &e) { printf("bad_alloc %s\n", e.what()); }
  char *q = new (std::nothrow) char[huge];
  printf("nothrow %d\n", q == 0);
  try { std::string s; s.reserve(0x70000000u); printf("reserved\n"); }
  catch (const std::length_error &e) { printf("string length_error %s\n", e.what()); }
  catch (const std::bad_alloc &) { printf("string bad_alloc\n"); }
  try { Counted c; std::vector<char> v(10); v.push_back(1); char *r = new char[huge]; printf("got %d\n", r != 0); }
  catch (const std::bad_alloc &) { printf("bad_alloc with live %d\n", Counted::live); }
  return 0;
}
