#!/usr/bin/env python3
"""Cases for the raw-pointer member check: what it lists, what it leaves out, and
which comments count as a reason."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import raw_pointer_members as check  # noqa: E402


def members(source):
    return [name for name, _ in check.scan_tokens(check.tokenize(source))]


class FindsMembers(unittest.TestCase):
    def test_table(self):
        cases = [
            ("plain pointer", "class A { Foo* a = nullptr; };", ["a"]),
            ("const pointee and const pointer", "struct A { const Foo* a; Foo* const b = nullptr; };", ["a", "b"]),
            ("pointers in a container", "class A { std::vector<Foo*> a; std::map<int, Bar*> b; };", ["a", "b"]),
            ("nested template closed by >>", "class A { std::optional<std::vector<Foo*>> a; };", ["a"]),
            ("static member", "class A { static inline A* _Instance = nullptr; static A* b; };", ["_Instance", "b"]),
            ("declarator list", "class A { int n, *p; };", ["p"]),
            ("brace initialiser", "class A { Foo* a{nullptr}; };", ["a"]),
            ("after access labels and methods",
             "class A {\n public:\n  void F() { Foo* local = nullptr; }\n  int G(int x) const;\n"
             " private:\n  Foo* a_ = nullptr;\n};", ["a_"]),
            ("nested class", "class A { struct Slot { Foo* f; }; Slot s; };", ["f"]),
            ("local struct in a function", "void F() { struct Row { const char* name; }; }", ["name"]),
            ("class after a function with a default argument",
             "void F(int a = 0) { }\nstruct S { Foo* f; };", ["f"]),
            ("template class", "template <class T> class A { T* p = nullptr; };", ["p"]),
            ("constructor with brace-initialised members first",
             "class A { A() : b_{1}, c_(2) { Foo* x = nullptr; } Foo* a_; int b_, c_; };", ["a_"]),
            ("member after a lambda initialiser",
             "class A { std::function<void()> f = [this] { int* q = nullptr; }; Foo* a; };", ["a"]),
        ]
        for what, source, expected in cases:
            with self.subTest(what):
                self.assertEqual(members(source), expected)

    def test_leaves_out(self):
        cases = [
            ("Ref and smart pointers",
             "class A { Engine::Ref<Foo> a; std::unique_ptr<Foo> b; std::shared_ptr<Foo> c; };"),
            ("events and callables whose signatures name pointers",
             "class A { Engine::Event<Object*, const Args&> Closed; std::function<void(Foo*)> f; };"),
            ("function pointers", "class A { void (*locate)(Settings&); Foo* (*make)(); };"),
            ("pointer to member", "struct A { std::string Info::*message; };"),
            ("constexpr constants", "class A { static constexpr const char* Name = \"x\"; };"),
            ("methods returning pointers", "class A { Foo* Get() const; virtual Foo* Item(int i) = 0; };"),
            ("operators", "class A { A* operator->() const { return p(); } };"),
            ("locals, globals and parameters",
             "Foo* global = nullptr;\nvoid F(Foo* p) { Foo* q = p; static Foo* s = nullptr; }"),
            ("pointers in comments and strings",
             "class A {\n  // Foo* a;\n  /* Bar* b; */\n  std::string s = \"Foo* c;\";\n};"),
            ("using and friends", "class A { using P = Foo*; friend Foo* Make(); };"),
            ("preprocessor lines", "#define X(T) T* x;\nclass A { int n; };"),
            ("enum bodies", "class A { enum class E { a = 1 * 2, b }; int n; };"),
        ]
        for what, source in cases:
            with self.subTest(what):
                self.assertEqual(members(source), [])

    def test_lines_are_those_of_the_member(self):
        found = check.scan_tokens(check.tokenize("class A {\n  int n;\n  Foo*\n      a;\n};"))
        self.assertEqual(found, [("a", 4)])


class Reasons(unittest.TestCase):
    def annotated(self, source):
        lines = source.split("\n")
        return [check.annotated(lines, line) for _, line in check.scan_tokens(check.tokenize(source))]

    def test_table(self):
        cases = [
            ("on the line", "class A {\n  Foo* a;  // not a Ref: owned by the same object\n};", [True]),
            ("on the line above", "class A {\n  // not a Ref: reset in the same call\n  Foo* a;\n};", [True]),
            ("in a comment block above",
             "class A {\n  // not a Ref: the parent owns this element\n  // and clears it.\n  Foo* a;\n};", [True]),
            ("a plain comment is no reason", "class A {\n  // The target.\n  Foo* a;  // the image\n};", [False]),
            ("the marker alone is no reason", "class A {\n  Foo* a;  // not a Ref: ok\n};", [False]),
            ("a reason two lines above a code line does not count",
             "class A {\n  // not a Ref: owned by the same object\n  int n;\n  Foo* a;\n};", [False]),
            ("one reason covers one member",
             "class A {\n  Foo* a;  // not a Ref: owned by the same object\n  Foo* b;\n};", [True, False]),
        ]
        for what, source, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.annotated(source), expected)


class WholeRun(unittest.TestCase):
    def run_on(self, files):
        with tempfile.TemporaryDirectory() as root:
            for rel, text in files.items():
                path = os.path.join(root, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            saved = check.FOLDERS
            check.FOLDERS = ["lib"]
            try:
                with open(os.devnull, "w") as null:
                    out, err = sys.stdout, sys.stderr
                    sys.stdout = sys.stderr = null
                    try:
                        return check.main(["raw_pointer_members.py", root])
                    finally:
                        sys.stdout, sys.stderr = out, err
            finally:
                check.FOLDERS = saved

    def test_fails_on_a_member_without_reason_and_passes_once_given(self):
        bare = "class A { Foo* a; };\n"
        given = "class A { Foo* a;  // not a Ref: owned by the same object\n};\n"
        self.assertEqual(self.run_on({"lib/A.h": bare}), 1)
        self.assertEqual(self.run_on({"lib/A.h": given}), 0)

    def test_test_code_and_folders_not_covered_are_not_read(self):
        bare = "class A { Foo* a; };\n"
        files = {
            "lib/A_test.cpp": bare,
            "lib/UiTestFixture.h": bare,
            "lib/testing/Fixture.h": bare,
            "engine/Core.h": bare,
        }
        self.assertEqual(self.run_on(files), 0)


if __name__ == "__main__":
    unittest.main()
