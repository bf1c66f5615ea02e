// Control enters a try block or a handler only through its start: a goto or
// a case label from outside is refused (658 into a try body, 550 into a
// handler, at the jump or at the label), a jump inside the region, out of
// it, or from a switch inside it is not. g++ -fsyntax-only rejects and
// accepts the same jumps ("jump to label/case label ... enters try block").
// A case label into a try block of a constexpr function: the function
// cannot be evaluated, and no stop follows the errors.
// RUN: %korvoyorcf -Xc=cp+bool+exceptions --c++14 --display_error_number --diag_suppress=112 --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not=error --implicit-check-not=warning --implicit-check-not="not available"
// RUN: %korvoyorcf -Xc=cp+bool+exceptions --c++14 --diag_suppress=112 --no_code_gen -DVALID %s 2>&1 | count 0

int g(int);

#ifndef VALID
int into_try(int n) {
  if (n) goto forward;
  // CHECK: ([[@LINE-1]],9): error 658: transfer of control into a try block
  try {
  forward:
    n = g(n);
  back:
    n++;
  } catch (...) {
    goto back;
    // CHECK: ([[@LINE-1]],4): error 658: transfer of control into a try block
  }
  if (n > 4) goto back;
  // CHECK: ([[@LINE-1]],13): error 658: transfer of control into a try block
  return n;
}

int into_handler(int n) {
  try {
    if (n) goto h;
    // CHECK: ([[@LINE-1]],11): error 550: transfer of control into an exception handler
    n = g(n);
  } catch (int) {
  h:
    n = 0;
  }
  return n;
}

int case_labels(int n) {
  switch (n) {
    case 0:
      return 1;
      try {
      case 1:
        // CHECK: ([[@LINE-1]],6): error 658: transfer of control into a try block
        return g(2);
      } catch (...) {
      default:
        // CHECK: ([[@LINE-1]],6): error 550: transfer of control into an exception handler
        return 4;
      }
  }
  return 3;
}

struct F {
  int v;
  F(int n) try : v(g(n)) {
  in_body:
    v++;
  } catch (...) {
    goto in_body;
    // CHECK: ([[@LINE-1]],4): error 658: transfer of control into a try block
  }
};

constexpr int cf(int n) {
  switch (n) {
    try {
    // CHECK: ([[@LINE-1]],4): error 2547: statement may not appear in a constexpr function
    case 1:
      // CHECK: ([[@LINE-1]],4): error 658: transfer of control into a try block
      return 2;
    } catch (...) {
    }
  }
  return 3;
}
static_assert(cf(1) == 2, "");
// CHECK: ([[@LINE-1]],16): error 2563: function call must have a constant value in a constant expression
#endif

// Jumps that stay in a region or leave it.
int allowed(int n) {
  try {
    if (n) goto inside;
    n = g(n);
  inside:
    switch (n) {
      case 1:
        try {
          switch (n) {
            case 1:
              goto out;
          }
        } catch (...) {
          goto out;
        }
      default:
        break;
    }
    if (n > 3) goto out;
  } catch (...) {
    if (n) goto handler_inside;
    n = 1;
  handler_inside:
    goto out;
  }
out:
  return n;
}
