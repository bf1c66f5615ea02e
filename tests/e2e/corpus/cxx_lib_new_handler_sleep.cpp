// CXX_LIBRARY
// EXCEPTIONS
// std::set_new_handler and std::this_thread::sleep_for as a program uses
// them: a handler called while an allocation fails, until it gives memory
// back, installs none or throws; sleeps measured on the steady clock.
#include <iostream>
#include <new>
#include <chrono>
#include <thread>
#include <vector>
#include <cstdlib>

static int calls = 0;
static char* reserve = nullptr;
static void give_up() { ++calls; if (calls == 3) std::set_new_handler(nullptr); }
static void throw_own() { ++calls; throw std::bad_alloc(); }
static void release() { ++calls; delete[] reserve; reserve = nullptr; std::set_new_handler(nullptr); }

int main() {
  // Read at run time: operator new is called with it, as a container would.
  volatile size_t huge_value = static_cast<size_t>(-1) - 0x0fffffffu;
  const size_t huge = huge_value;
  std::cout << "initial " << (std::set_new_handler(give_up) == nullptr) << "\n";
  try { void* p = ::operator new(huge); std::cout << "got " << (p != nullptr) << "\n"; }
  catch (const std::bad_alloc&) { std::cout << "bad_alloc after " << calls << " calls\n"; }
  std::cout << "now none " << (std::get_new_handler() == nullptr) << "\n";
  calls = 0;
  std::new_handler prev = std::set_new_handler(throw_own);
  try { ::operator new[](huge); } catch (const std::bad_alloc& e) { std::cout << "thrown by handler after " << calls << " " << (prev == nullptr) << "\n"; }
  std::cout << "still set " << (std::set_new_handler(nullptr) == throw_own) << "\n";
  calls = 0;
  reserve = new char[1000];
  std::set_new_handler(release);
  try { ::operator new(huge); } catch (const std::bad_alloc&) { std::cout << "released, then bad_alloc after " << calls << " reserve " << (reserve == nullptr) << "\n"; }
  std::vector<int>* small = new std::vector<int>(100, 7);
  std::cout << "small " << small->size() << "\n";
  delete small;

  auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  auto t1 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::microseconds(0));
  std::this_thread::sleep_for(std::chrono::seconds(-1));
  std::this_thread::sleep_until(t1 + std::chrono::milliseconds(20));
  auto t2 = std::chrono::steady_clock::now();
  std::cout << "slept " << (t1 - t0 >= std::chrono::milliseconds(30)) << " until " << (t2 - t1 >= std::chrono::milliseconds(20)) << "\n";
  return 0;
}
