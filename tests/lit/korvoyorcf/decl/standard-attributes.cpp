// Standard attributes in each position: on declarations, declarators,
// parameters, statements and labels. An attribute either does what it says
// or is reported: "does not apply here" (1990) where its entity cannot take
// it, "unknown attribute" (1111) where the mode does not know it
// ("deprecated" is a C++14 attribute). alignas aligns classes, enumerations,
// variables and fields only, never a bit field or a register variable.
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefixes=CHECK,CXX11 %s
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++14 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefixes=CHECK,CXX14 %s
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+gnu_ext --c++11 --display_error_number --no_code_gen -DGNU %s 2>&1 | FileCheck --check-prefixes=CHECK,GNU %s

// CXX11: ([[@LINE+2]],{{[0-9]+}}): warning 1111: unknown attribute "deprecated"
// CXX14-NOT: unknown attribute "deprecated"
[[deprecated]] void old();
// CXX14: ([[@LINE+1]],{{[0-9]+}}): warning 1229: function "old()" (declared at line [[@LINE-1]]) was declared deprecated
void use_old() { old(); }
// A deprecated class, enumeration, typedef or parameter warns where its
// name is used.
struct [[deprecated]] OldClass {};
enum [[deprecated("use New")]] OldEnum { old_enumerator };
typedef int OldInt [[deprecated]];
// CXX14: ([[@LINE+1]],{{[0-9]+}}): warning 1229: class "OldClass" (declared at line [[@LINE-3]]) was declared deprecated
OldClass old_object;
// CXX14: ([[@LINE+1]],{{[0-9]+}}): warning 1459: enum "OldEnum" (declared at line [[@LINE-4]]) was declared deprecated ("use New")
OldEnum old_enum_object;
// CXX14: ([[@LINE+2]],{{[0-9]+}}): warning 1229: type "OldInt" (declared at line [[@LINE-5]]) was declared deprecated
// CXX14: ([[@LINE+1]],{{[0-9]+}}): warning 1229: parameter "p" (declared at line [[@LINE+1]]) was declared deprecated
OldInt old_parameter([[deprecated]] int p) { return p; }

[[noreturn]] void stop();
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 1990: attribute "noreturn" does not apply here
[[noreturn]] int not_a_function;
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 1989: attribute appears more than once
[[noreturn, noreturn]] void twice();
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 1108: attribute "noreturn" does not take arguments
[[noreturn(1)]] void with_argument();
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 1990: attribute "carries_dependency" does not apply here
[[carries_dependency]] int dependency;
int* carried [[carries_dependency]] (int* p [[carries_dependency]]);

// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 1104: invalid alignment value specified by attribute
alignas(3) int three;
alignas(16) int sixteen;
alignas(double) char like_double;
struct alignas(16) Wide { char c; };
static_assert(alignof(Wide) == 16, "a class takes the alignment");
enum alignas(8) Aligned { aligned_value };
struct Fields {
  alignas(8) char c;
  // CHECK: ([[@LINE+1]],{{[0-9]+}}): error 2036: alignment cannot be set to less than the default alignment
  alignas(1) int narrowed;
  // CHECK: ([[@LINE+1]],{{[0-9]+}}): error 1991: attribute "alignas" does not apply to bit fields
  alignas(8) int bits : 3;
};
static_assert(alignof(Fields) == 8, "a field takes the alignment");
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 1990: attribute "alignas" does not apply here
alignas(4) void aligned_function();
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 1990: attribute "alignas" does not apply here
typedef alignas(8) int aligned_typedef;

void call();
namespace attribute_space { int in_attribute_space; }
int statements(int i) {
  // Empty attribute lists stand anywhere a statement starts.
  [[]] i++;
  if (i) [[]] return 1;
  [[]] { }
  [[]];
  [[]] int declared = i;
  // Also on a using-directive in a block.
  [[]] using namespace attribute_space;
  declared += in_attribute_space;
  // CHECK: ([[@LINE+1]],{{[0-9]+}}): error 1990: attribute "noreturn" does not apply here
  [[noreturn]] int local = declared;
  // CHECK: ([[@LINE+1]],{{[0-9]+}}): error 1990: attribute "noreturn" does not apply here
  [[noreturn]] call();
  // CHECK: ([[@LINE+1]],{{[0-9]+}}): error 1990: attribute "noreturn" does not apply here
  [[noreturn]] if (local) i++;
  // CHECK: ([[@LINE+1]],{{[0-9]+}}): error 1990: attribute "noreturn" does not apply here
  [[noreturn]] label: i++;
  // CHECK: ([[@LINE+1]],{{[0-9]+}}): error 1990: attribute "noreturn" does not apply here
  [[noreturn]] return local;
  // CHECK: ([[@LINE-3]],{{[0-9]+}}): warning 178: label "label" was declared but never referenced
}

#ifdef GNU
// A GNU "unused" label may stay unused.
// GNU-NOT: label "kept"
// GNU: ([[@LINE+1]],{{[0-9]+}}): warning 178: label "dropped" was declared but never referenced
int labels(int i) { kept: __attribute__((unused)) dropped: return i; }
#endif
// CHECK-NOT: {{error|warning}}
