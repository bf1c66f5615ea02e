"""Random C programs built from every statement form (blocks with
declarations, if/else, while, do, for with declarations, switch with case
and default labels, break, continue, forward and backward goto, return,
expression and null statements), written so that nothing in them deserves
a warning: every variable is used, a jump ends its block, every function
returns. The cross gcc must accept all of them and korvoyorcf must accept
each with no error or warning and dump its routine bodies. Prints one line
per problem and a summary line."""
import argparse
import os
import random
import subprocess
import sys
import tempfile


class Writer:
    def __init__(self, rng):
        self.rng = rng
        self.labels = 0
        self.out = []

    def line(self, depth, text):
        self.out.append("  " * depth + text + "\n")

    def expression(self, names):
        r = self.rng
        a = r.choice(names)
        b = r.choice(names)
        return r.choice(["%s + %d" % (a, r.randint(0, 9)), "%s * %s" % (a, b), "(%s ^ %s) & 255" % (a, b),
                         "%s > %s ? %s : %s" % (a, b, a, b), "%s - (%s >> 1)" % (a, b), "%s" % r.randint(0, 99)])

    def statements(self, depth, names, in_loop, in_switch, budget):
        """A list of statements; the last may jump out."""
        r = self.rng
        count = r.randint(1, 4)
        for i in range(count):
            if budget[0] <= 0:
                break
            budget[0] -= 1
            last = i == count - 1
            kind = r.choice(["assign", "assign", "block", "if", "while", "do", "for", "switch", "goto", "null",
                             "jump"])
            target = r.choice(names)
            if kind == "assign":
                self.line(depth, "%s = %s;" % (target, self.expression(names)))
            elif kind == "null":
                self.line(depth, ";")
            elif kind == "block":
                v = "v%d" % len(names)
                self.line(depth, "{")
                self.line(depth + 1, "int %s = %s;" % (v, self.expression(names)))
                self.statements(depth + 1, names + [v], in_loop, in_switch, budget)
                self.line(depth + 1, "%s += %s;" % (target, v))
                self.line(depth, "}")
            elif kind == "if":
                self.line(depth, "if (%s)" % self.expression(names))
                self.line(depth, "{")
                self.statements(depth + 1, names, in_loop, in_switch, budget)
                if r.random() < 0.5:
                    self.line(depth, "}")
                else:
                    self.line(depth, "} else {")
                    self.statements(depth + 1, names, in_loop, in_switch, budget)
                    self.line(depth, "}")
            elif kind == "while":
                self.line(depth, "while (%s < %d) {" % (target, r.randint(10, 90)))
                self.line(depth + 1, "%s++;" % target)
                self.statements(depth + 1, names, True, False, budget)
                self.line(depth, "}")
            elif kind == "do":
                self.line(depth, "do {")
                self.line(depth + 1, "%s += 3;" % target)
                self.statements(depth + 1, names, True, False, budget)
                self.line(depth, "} while (%s < %d);" % (target, r.randint(10, 90)))
            elif kind == "for":
                v = "i%d" % len(names)
                self.line(depth, "for (int %s = 0; %s < %d; %s++) {" % (v, v, r.randint(1, 9), v))
                self.statements(depth + 1, names + [v], True, False, budget)
                self.line(depth, "}")
            elif kind == "switch":
                self.line(depth, "switch (%s & 7) {" % target)
                values = r.sample(range(8), r.randint(1, 4))
                for value in values:
                    self.line(depth, "case %d:" % value)
                    self.line(depth + 1, "%s ^= %d;" % (target, value))
                    self.statements(depth + 1, names, in_loop, True, budget)
                    if r.random() < 0.7:
                        self.line(depth + 1, "break;")
                if r.random() < 0.5:
                    self.line(depth, "default:")
                    self.line(depth + 1, "%s--;" % target)
                self.line(depth, "}")
            elif kind == "goto":
                self.labels += 1
                label = "L%d" % self.labels
                if r.random() < 0.5:
                    self.line(depth, "if (%s) goto %s;" % (target, label))
                    self.line(depth, "%s = %s;" % (target, self.expression(names)))
                    self.line(depth, "%s:" % label)
                    self.line(depth, "%s++;" % target)
                else:
                    self.line(depth, "%s:" % label)
                    self.line(depth, "%s++;" % target)
                    self.line(depth, "if (%s < %d) goto %s;" % (target, r.randint(5, 50), label))
            elif kind == "jump" and last:
                choices = ["return %s;" % self.expression(names)]
                if in_loop:
                    choices += ["break;", "continue;"]
                if in_switch:
                    choices.append("break;")
                self.line(depth, "if (%s)" % target)
                self.line(depth + 1, r.choice(choices))

    def function(self, index):
        self.line(0, "static int f%d(int a, int b)" % index)
        self.line(0, "{")
        self.line(1, "int c = a - b;")
        self.statements(1, ["a", "b", "c"], False, False, [self.rng.randint(4, 30)])
        self.line(1, "return a + b + c;")
        self.line(0, "}")

    def program(self, functions):
        for i in range(functions):
            self.function(i)
        self.line(0, "int main(void)")
        self.line(0, "{")
        self.line(1, "int s = 0;")
        for i in range(functions):
            self.line(1, "s += f%d(%d, %d);" % (i, self.rng.randint(0, 9), self.rng.randint(0, 9)))
        self.line(1, "return s & 1;")
        self.line(0, "}")
        return "".join(self.out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ours", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("count", type=int)
    args = parser.parse_args()
    problems = 0
    with tempfile.TemporaryDirectory() as work:
        paths = []
        for n in range(args.count):
            rng = random.Random(args.seed * 100003 + n)
            path = os.path.join(work, "p%d.c" % n)
            with open(path, "w") as f:
                f.write(Writer(rng).program(rng.randint(1, 4)))
            paths.append(path)
        gcc = subprocess.run(["powerpc-linux-gnu-gcc", "-fsyntax-only", "-std=c99", "-pedantic-errors"] + paths,
                             capture_output=True, text=True)
        if gcc.returncode != 0:
            problems += 1
            print("PROBLEM gcc rejects: %s" % gcc.stderr.splitlines()[:2])
        for path in paths:
            ours = subprocess.run([args.ours, "-Xc=ansi+c99", "--strict", "--display_error_number", "--no_code_gen",
                                   "-tr1", path], capture_output=True, text=True)
            messages = [l for l in ours.stderr.splitlines() if " error " in l or " warning " in l]
            if ours.returncode != 0 or messages or "STMT-block" not in ours.stdout:
                problems += 1
                print("PROBLEM %s ours=%d %s" % (os.path.basename(path), ours.returncode, messages[:2]))
    print("programs=%d problems=%d" % (args.count, problems))


if __name__ == "__main__":
    sys.exit(main())
