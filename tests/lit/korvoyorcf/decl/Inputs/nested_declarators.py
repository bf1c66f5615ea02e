# Writes a declarator nested N levels deep, mixing pointers, qualified
# pointers, array bounds and parameter lists, and an initialization that
# reports the declared type; with --check, the line FileCheck expects: the
# type written as the declarator without its name.
import sys

n = int(sys.argv[1])
forms = ["(*%s)(int)", "(*%s)[2]", "(*const %s)[3][4]", "(**%s)(char, short)", "*%s"]
declarator = "f"
for i in range(n):
    declarator = forms[i % len(forms)] % declarator
if "--check" in sys.argv:
    print('CHECK: warning 145: a value of type "int %s" cannot be used to initialize an entity of type "double"'
          % declarator.replace("f", "", 1))
else:
    print("int %s;" % declarator)
    print("void g(void) { double d = f; }")
