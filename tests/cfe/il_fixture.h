// A fresh front-end memory and IL state for tests of the IL modules.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/target_int.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/types/types.h"

class IlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    init_diagnostics_early();
    // Messages that tests provoke go to a scratch file, not the test log.
    quiet = std::tmpfile();
    diag_stream = quiet;
    init_mem_manage_early();
    init_mem_manage_module();
    reset_mem_manage();
    init_mem_manage_for_tu();
    current_region = file_scope_region;
    fe_settings = front_end_settings{};  // other suites leave options set
    init_target_description();
    integer_kind_is_signed[ik_char] = 1;
    reset_integer_limits();
    primary_tu = current_tu = nullptr;
    init_il_entry_module(false);
    init_il_for_unit();  // also loads the type modes and clears the caches
  }
  void TearDown() override {
    type_modes = type_mode_settings{};
    primary_tu = current_tu = nullptr;
    in_primary_tu = 1;
    set_il_prefix_size();
    diag_stream = stderr;
    if (quiet) std::fclose(quiet);
    quiet = nullptr;
  }

  std::FILE* quiet = nullptr;

  // Whether p lies in one of the blocks of a region.
  static bool in_region(const void* p, int region) {
    for (fe_region_block* b = region_block_lists[region]; b; b = b->next)
      if (static_cast<const char*>(p) >= b->data_start && static_cast<const char*>(p) < b->end)
        return true;
    return false;
  }
};
