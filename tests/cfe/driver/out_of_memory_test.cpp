// A failed allocation of the C++ library in a thread other than the
// compilation thread (the integrated assembler's): message 4 written whole,
// status 4, the run's outputs removed, and one report when two threads
// fail at once. The compilation thread's own report is checked through
// the binary (hostile inputs under an address-space cap).
#include "cfe/driver/out_of_memory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <new>
#include <string>
#include <thread>

#include "cfe/driver/host_files.h"

namespace {

void* volatile kept = nullptr;

// An allocation no machine grants. The address sanitizer's operator new
// reports a failure and aborts without calling the new handler, so there
// the thread calls the handler as the C++ library's operator new would.
void fail_allocation() {
#if defined(__SANITIZE_ADDRESS__)
  if (std::new_handler handler = std::get_new_handler()) handler();
#endif
  kept = ::operator new(std::size_t(1) << 62);
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

bool one_report(const std::string& err) {
  return count_of(err, "out of memory") == 1 && count_of(err, "Compilation terminated.") == 1;
}

TEST(OutOfMemoryDeathTest, OtherThreadsFailureIsMessage4AndRemovesTheOutputs) {
  const std::string name = ::testing::TempDir() + "oom_output_" + std::to_string(getpid()) + ".o";
  EXPECT_EXIT(
      {
        install_out_of_memory_handler();
        std::FILE* out = std::fopen(name.c_str(), "w");
        record_output_file(name.c_str(), out);
        std::fputs("partial", out);
        std::fflush(out);
        std::thread assembler(fail_allocation);
        assembler.join();
      },
      ::testing::ExitedWithCode(4), "^Error( 4)?: out of memory\n\nCompilation terminated.\n$");
  EXPECT_NE(access(name.c_str(), F_OK), 0) << "the output of the failed run is left behind";
  std::remove(name.c_str());
}

TEST(OutOfMemoryDeathTest, TwoThreadsFailingAtOnceGiveOneReport) {
  EXPECT_EXIT(
      {
        install_out_of_memory_handler();
        std::thread a(fail_allocation);
        std::thread b(fail_allocation);
        a.join();
        b.join();
      },
      ::testing::ExitedWithCode(4), ::testing::Truly(one_report));
}

}  // namespace
