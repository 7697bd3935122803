#!/usr/bin/env python3
"""Run by the test Layers.StaticsCheckReadsEveryForm: the statics check's reading on one small
source per form of declaration, each with the names it must report (mutable statics) or none."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from check_statics import blank, statics  # noqa: E402

CASES = [
    # (what, source, names reported)
    ("namespace scope", "int zaehler = 0;", ["zaehler"]),
    ("anonymous namespace", "namespace { std::vector<int> liste; }", ["liste"]),
    ("class member", "class K { static int n; };", ["n"]),
    ("function-local", "void f() { static std::string s; s += 'x'; }", ["s"]),
    ("function-local, braces", "void f() { static std::vector<int> v{1, 2}; }", ["v"]),
    ("function-local, parentheses", "void f() { static std::vector<int> v(10); }", ["v"]),
    ("function-local, parentheses with names", "int g(int a) { static QString s(QString::number(a)); return 0; }", ["s"]),
    ("namespace scope, parentheses", "static std::vector<int> v(10, 0);", ["v"]),
    ("in a lambda of an initialiser", "auto f = [] { static int n(3); return n; };", ["f", "n"]),
    ("const, constexpr, reference", "const int a = 1; constexpr int b = 2; void f() { static int& r = x(); }", []),
    ("function declarations", "static int f(int a); int g(); void h() { int lokal(3); }", []),
    ("a parameter list with a type", "static std::vector<int> v(std::size_t n);", []),
]


def main():
    faults = 0
    for what, source, expected in CASES:
        found = sorted(name for _, name, _ in statics(blank(source)))
        if found != sorted(expected):
            faults += 1
            print(f"{what}: {source}\n  found {found}, expected {expected}")
    print(f"{len(CASES)} forms, {faults} read wrong")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
