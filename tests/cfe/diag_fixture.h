// Shared set-up of the diagnostics tests: fresh diagnostics state, region
// memory, a line map with files, and the diagnostic output captured in a
// string.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cfe/diag/diag_catalogue.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_echo.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/host_envir.h"
#include "cfe/diag/line_map.h"
#include "cfe/driver/mem_manage.h"
#include "com/driver/controls.h"

class DiagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_ctrl_table("korvoyorcf");
    init_mem_manage_early();
    init_diagnostics_early();
    init_mem_manage_module();
    init_diagnostics_module();
    reset_mem_manage();
    reset_diagnostics();
    init_mem_manage_for_tu();
    init_diagnostics_for_tu();
    reset_line_map();
    line_sequence_number = 0;
    error_position = null_source_position;
    buffer_ = nullptr;
    size_ = 0;
    consumed_ = 0;
    stream_ = open_memstream(&buffer_, &size_);
    diag_stream = stream_;
  }
  void TearDown() override {
    diag_stream = stderr;
    std::fclose(stream_);
    std::free(buffer_);
  }
  // Everything printed since the last call.
  std::string output() {
    std::fflush(stream_);
    std::string s(buffer_ + consumed_, size_ - consumed_);
    consumed_ = size_;
    return s;
  }

  // A primary file "a.c" whose lines 1..n get sequence numbers 1..n.
  il_source_file* primary_file(unsigned lines, const char* name = "a.c") {
    source_file_flags flags{};
    il_source_file* f = new_source_file_record(nullptr, 1, 1, const_cast<char*>(name),
                                               const_cast<char*>(name), nullptr, flags);
    line_sequence_number = lines;
    return f;
  }
  static source_position at(std::uint32_t seq, std::uint16_t column = 0) { return {seq, column}; }

  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::size_t consumed_ = 0;
  std::FILE* stream_ = nullptr;
};
