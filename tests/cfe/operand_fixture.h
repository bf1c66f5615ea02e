// A fresh IL state for tests of the operand layer, with the diagnostic
// output captured in a string.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cfe/diag/diag_catalogue.h"
#include "cfe/diag/diag_control.h"
#include "cfe/il/il_decls.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/il_fixture.h"

class OperandFixture : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    buffer_ = nullptr;
    size_ = consumed_ = 0;
    stream_ = open_memstream(&buffer_, &size_);
    diag_stream = stream_;
    display_error_number = 1;
    curr_expr_context = nullptr;
    set_pending_use_queue(nullptr);
  }
  void TearDown() override {
    curr_expr_context = nullptr;
    set_pending_use_queue(nullptr);
    diag_stream = stderr;
    std::fclose(stream_);
    std::free(buffer_);
    IlFixture::TearDown();
  }
  // Everything printed since the last call.
  std::string output() {
    std::fflush(stream_);
    std::string s(buffer_ + consumed_, size_ - consumed_);
    consumed_ = size_;
    return s;
  }
  // Settings after a change of the language options.
  void use_cplusplus(long std_version) {
    fe_settings.language_dialect = dialect_cpp;
    fe_settings.std_version = std_version;
    load_type_modes();
  }
  // A variable symbol bound to a new variable of the type.
  fe_symbol* variable_symbol(il_type* type, storage_class sc = sc_auto) {
    il_variable* v = make_variable(sc);
    v->type = type;
    fe_symbol* s = alloc_symbol(sk_variable, nullptr, null_source_position);
    s->data = v;
    return s;
  }
  static il_variable* variable_of(fe_symbol* s) { return static_cast<il_variable*>(s->data); }

 private:
  char* buffer_ = nullptr;
  size_t size_ = 0;
  size_t consumed_ = 0;
  std::FILE* stream_ = nullptr;
};
