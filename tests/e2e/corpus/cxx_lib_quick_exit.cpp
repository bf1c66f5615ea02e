// CXX_LIBRARY
// EXCEPTIONS
// std::quick_exit ending a program that registered handlers with
// std::at_quick_exit (run newest first, with the status kept) while neither
// the std::atexit handlers nor the destructors of static objects run; what
// std::cout holds is flushed by the program before it leaves.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

struct Logger {
  std::string name;
  explicit Logger(const char* n) : name(n) {}
  ~Logger() { std::printf("destructor of %s (not expected)\n", name.c_str()); }
};
static Logger global_logger("global");

static int order = 0;
static void first() { std::printf("quick handler first, called %d\n", ++order); std::fflush(stdout); }
static void second() { std::printf("quick handler second, called %d\n", ++order); }
static void third() { std::printf("quick handler third, called %d\n", ++order); }
static void at_exit_handler() { std::printf("atexit handler (not expected)\n"); }

int main() {
  static Logger local_logger("local static");
  std::atexit(at_exit_handler);
  int failed = 0;
  failed += std::at_quick_exit(first) != 0;
  failed += std::at_quick_exit(second) != 0;
  failed += std::at_quick_exit(third) != 0;
  std::cout << "registered, failures " << failed << ", " << global_logger.name << " and " << local_logger.name << " alive" << std::endl;
  std::quick_exit(7);
}
