#!/usr/bin/env python3
"""Lists the raw-pointer data members of the classes in the framework and game
folders and fails unless each carries a comment saying why it cannot dangle.

A class refers to what it does not own through Engine::Ref (or a handle that
reads as absent once the target is gone). A raw pointer member is allowed only
where it cannot outlive its target, and then it says why, on its own line or on
the line above, in a comment that starts with the marker:

    Engine::UI::Canvas* canvas_ = nullptr;  // not a Ref: owned by the same object

A member counts as a raw pointer when its declared type has a "*" outside a
function signature: T*, const T*, std::vector<T*>, std::map<K, T*>. Function
pointers, pointers to members, references and constexpr constants are not listed.

Usage: scripts/raw_pointer_members.py [--list] [root]
  --list   print every raw-pointer member, annotated or not, and exit 0
"""

import os
import re
import sys

# The folders the check covers, relative to the repository root.
FOLDERS = [
    "ui",
    "core",
    "game",
    "services",
    "ads",
    "savegame",
    "text",
    "io",
    "app",
    "input",
    "effects",
    "gui",
    "base",
    "gamekit",
]

# Not covered, and why:
# - engine/: the platform layer's internals. Its objects own one another in fixed
#   trees (a scene its objects, an object its components, the UI tree its slots)
#   and its raw pointers are the back links and caches of those trees, cleared by
#   the owner's destruction; Ref itself is built from one.
# - test code (*_test.cpp, the *Test*.h helpers, testing/ and testsupport/ folders): a fixture owns the scene that
#   its pointers reach for the whole test, and a slip fails under AddressSanitizer.

MARKER = "not a Ref:"
MIN_REASON = 8  # characters after the marker: a reason, not a placeholder

SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc")


def is_test_file(path):
    name = os.path.basename(path)
    parts = path.replace(os.sep, "/").split("/")
    return (name.endswith("_test.cpp") or ("Test" in name and name.endswith(".h"))
            or "testing" in parts or "testsupport" in parts)


# ---- tokenizer -------------------------------------------------------------

TOKEN_RE = re.compile(
    r"""
    (?P<ws>[ \t\r\f\v]+)
  | (?P<nl>\n)
  | (?P<linecomment>//[^\n]*)
  | (?P<blockcomment>/\*.*?\*/)
  | (?P<rawstring>(?:u8|u|U|L)?R"(?P<delim>[^ ()\\\t\n]{0,16})\(.*?\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])*')
  | (?P<number>\.?[0-9](?:[eEpP][+-]|[0-9A-Za-z_.']|)*)
  | (?P<ident>[A-Za-z_][A-Za-z_0-9]*)
  | (?P<scope>::)
  | (?P<punct>->\*|->|\.\.\.|<<=|>>=|&&|\|\||[-+*/%^&|=!<>]=|\+\+|--|<<|.)
    """,
    re.VERBOSE | re.DOTALL,
)


class Token:
    __slots__ = ("text", "line")

    def __init__(self, text, line):
        self.text = text
        self.line = line


def tokenize(source):
    """Code tokens with their line numbers; comments, strings and directives are
    reduced to what the parser needs."""
    tokens = []
    line = 1
    pos = 0
    at_line_start = True
    n = len(source)
    while pos < n:
        if at_line_start:
            # A preprocessor directive runs to the end of the line, continuations included.
            m = re.match(r"[ \t]*#", source[pos:pos + 200])
            if m:
                end = pos
                while True:
                    nl = source.find("\n", end)
                    if nl < 0:
                        end = n
                        break
                    if source[nl - 1] == "\\":
                        line += 1
                        end = nl + 1
                        continue
                    end = nl
                    break
                pos = end
                continue
        m = TOKEN_RE.match(source, pos)
        kind = m.lastgroup
        text = m.group(0)
        if kind == "nl":
            line += 1
            at_line_start = True
        elif kind == "ws":
            pass
        else:
            at_line_start = False
            if kind in ("blockcomment", "rawstring", "string"):
                if kind != "blockcomment":
                    tokens.append(Token('""', line))
                line += text.count("\n")
            elif kind == "linecomment":
                pass
            elif kind == "char":
                tokens.append(Token("'c'", line))
            else:
                tokens.append(Token(text, line))
        pos = m.end()
    return tokens


# ---- parser ----------------------------------------------------------------

CLASS_KEYS = {"class", "struct", "union"}
SKIP_STATEMENTS = {"using", "typedef", "friend", "static_assert", "template", "enum", "namespace"}


def matching(tokens, i, open_, close):
    """Index of the token that closes the bracket at i."""
    depth = 0
    for j in range(i, len(tokens)):
        t = tokens[j].text
        if t == open_:
            depth += 1
        elif t == close:
            depth -= 1
            if depth == 0:
                return j
    return len(tokens) - 1


def strip_template_head(stmt):
    """Drops leading "template <...>" heads."""
    while stmt and stmt[0].text == "template":
        if len(stmt) > 1 and stmt[1].text == "<":
            depth = 0
            for j in range(1, len(stmt)):
                t = stmt[j].text
                if t == "<":
                    depth += 1
                elif t == ">":
                    depth -= 1
                elif t == ">>":
                    depth -= 2
                if depth <= 0:
                    stmt = stmt[j + 1:]
                    break
            else:
                return []
        else:
            return stmt[1:]
    return stmt


def block_kind(stmt):
    """What the "{" that ends the statement head opens."""
    head = strip_template_head(stmt)
    texts = [t.text for t in head]
    if not texts:
        return "code"
    if texts[0] == "namespace" or (texts[0] == "extern" and len(texts) > 1 and texts[1] == '""'):
        return "namespace"
    if "enum" in texts[:3]:
        return "enum"
    while texts and texts[0] in ("typedef", "static", "inline", "constexpr"):
        texts = texts[1:]
    if texts and texts[0] in CLASS_KEYS and "=" not in texts:
        # class Name final : public Base {, alignas(...) aside; a function returning
        # a struct type has a parameter list.
        rest = [x for k, x in enumerate(texts) if not (k > 0 and texts[k - 1] == "alignas")]
        if "(" not in rest[1:] or "alignas" in texts:
            return "class"
    depth = 0
    top_level_assign = False
    for x in texts:
        if x in "([":
            depth += 1
        elif x in ")]":
            depth -= 1
        elif x == "=" and depth == 0:
            top_level_assign = True
    if top_level_assign or texts[-1] in (",", "(", "return"):
        return "init"
    return "code"


def nesting(tokens, opens="", closes=""):
    """(index, text, top) of each token; top when it stands outside the brackets in
    opens and closes and outside template arguments (a ">" closes only an open "<",
    and "<" opens one only outside those brackets)."""
    depth = 0
    angle = 0
    for k, t in enumerate(tokens):
        x = t.text
        if x in opens:
            depth += 1
        elif x in closes:
            depth -= 1
        elif x == "<" and depth == 0:
            angle += 1
        elif x == ">" and depth == 0 and angle > 0:
            angle -= 1
        elif x == ">>" and depth == 0 and angle > 0:
            angle = max(0, angle - 2)
        yield k, x, depth == 0 and angle == 0


def split_top(tokens, sep):
    """Splits at sep outside (), [], {} and <>."""
    parts, cur = [], []
    for k, x, top in nesting(tokens, "([{", ")]}"):
        if x == sep and top:
            parts.append(cur)
            cur = []
        else:
            cur.append(tokens[k])
    parts.append(cur)
    return parts


def declarator_part(stmt):
    """The tokens before the initializer (= ... or { ... }) at the top level."""
    for k, x, top in nesting(stmt, "([", ")]"):
        if top and x in ("=", "{"):
            return stmt[:k]
    return stmt


# Templates whose arguments are a signature, not something stored.
SIGNATURE_TEMPLATES = {"Event", "function", "move_only_function", "function_ref"}


def pointer_outside_signatures(tokens):
    """True when a "*" sits in the type outside any parameter list: neither in
    parentheses nor in the arguments of a signature template (Event<Object*>)."""
    depth = 0
    stack = []  # one flag per open "<": inside a signature template
    for k, t in enumerate(tokens):
        x = t.text
        if x == "(":
            depth += 1
        elif x == ")":
            depth -= 1
        elif x == "<":
            prev = tokens[k - 1].text if k > 0 else ""
            stack.append(prev in SIGNATURE_TEMPLATES or (bool(stack) and stack[-1]))
        elif x == ">" and stack:
            stack.pop()
        elif x == ">>" and stack:
            del stack[-2:]
        elif x == "*" and depth == 0 and not (bool(stack) and stack[-1]):
            if k > 0 and tokens[k - 1].text == "::":
                continue  # a pointer to member: an offset, not an object
            return True
    return False


def has_top_paren(tokens):
    """True when a "(" stands outside template arguments."""
    return any(x == "(" and top for _, x, top in nesting(tokens))


def member_declarators(stmt):
    """(name, line) of each raw-pointer data member a class-body statement declares."""
    stmt = [t for t in stmt]
    # Attributes and access labels.
    while True:
        texts = [t.text for t in stmt]
        if len(texts) >= 2 and texts[0] in ("public", "private", "protected") and texts[1] == ":":
            stmt = stmt[2:]
            continue
        if len(texts) >= 2 and texts[0] == "[" and texts[1] == "[":
            stmt = stmt[matching(stmt, 0, "[", "]") + 1:]
            continue
        break
    if not stmt:
        return []
    texts = [t.text for t in stmt]
    if texts[0] in SKIP_STATEMENTS or "operator" in texts:
        return []
    if "constexpr" in texts[:4]:
        return []
    decl = declarator_part(stmt)
    if has_top_paren(decl):
        return []  # a function, a constructor or a function pointer
    found = []
    parts = split_top(decl, ",")
    base_type = parts[0]
    # The type is what the first declarator's name follows.
    for idx, part in enumerate(parts):
        part = declarator_part(part)
        names = [k for k, t in enumerate(part) if re.match(r"[A-Za-z_]", t.text)]
        if not names:
            continue
        name_at = names[-1]
        while name_at > 0 and part[name_at].text in ("const", "volatile"):
            name_at -= 1
        name = part[name_at].text
        if idx == 0:
            type_tokens = part[:name_at]
            if not type_tokens:
                continue
            pointer = pointer_outside_signatures(type_tokens)
            base_pointer_free = [t for t in type_tokens if t.text not in ("*", "&", "&&", "const")]
            base_type = base_pointer_free
        else:
            own = part[:name_at]
            pointer = pointer_outside_signatures(own) or pointer_outside_signatures(base_type)
        if pointer:
            found.append((name, part[name_at].line))
    return found


def scan_tokens(tokens):
    """Every raw-pointer data member in the token list, as (name, line)."""
    found = []
    # A stack of block kinds; statements are gathered per block.
    stack = ["namespace"]
    stmt = []
    i = 0
    n = len(tokens)
    while i < n:
        t = tokens[i]
        x = t.text
        if x == "{":
            kind = stack[-1]
            if kind == "class" and has_top_paren(declarator_part(stmt) if stmt else []) and "=" not in [s.text for s in stmt[:1]]:
                # A member function's body: skip it whole.
                head = [s.text for s in stmt]
                if not (head and head[0] in CLASS_KEYS):
                    i = matching(tokens, i, "{", "}") + 1
                    stmt = []
                    continue
            inner = block_kind(stmt)
            if kind == "class" and inner in ("init", "code") and stmt:
                head = [s.text for s in stmt]
                if head[0] not in CLASS_KEYS:
                    # A brace initializer of a member: part of the statement.
                    end = matching(tokens, i, "{", "}")
                    stmt.extend(tokens[i:end + 1])
                    i = end + 1
                    continue
            if inner == "init" or inner == "enum":
                end = matching(tokens, i, "{", "}")
                stmt.extend(tokens[i:end + 1])
                i = end + 1
                continue
            stack.append(inner)
            stmt = []
            i += 1
            continue
        if x == "}":
            if len(stack) > 1:
                stack.pop()
            stmt = []
            # class X { ... } member; declares a member of the enclosing class.
            i += 1
            continue
        if x == ";":
            if stack[-1] == "class":
                found.extend(member_declarators(stmt))
            stmt = []
            i += 1
            continue
        if x == ":" and stack[-1] == "class" and len(stmt) == 1 and stmt[0].text in ("public", "private", "protected"):
            stmt = []
            i += 1
            continue
        stmt.append(t)
        i += 1
    return found


# ---- annotations -----------------------------------------------------------

def comment_of(line_text):
    k = line_text.find("//")
    return line_text[k + 2:].strip() if k >= 0 else None


def annotated(lines, line_no):
    """True when the member's line, or a comment line right above it, gives a reason."""
    candidates = [lines[line_no - 1]]
    k = line_no - 2
    while k >= 0 and lines[k].strip().startswith("//"):
        candidates.append(lines[k])
        k -= 1
    for text in candidates:
        c = comment_of(text)
        if c is None:
            continue
        at = c.find(MARKER)
        if at >= 0 and len(c[at + len(MARKER):].strip()) >= MIN_REASON:
            return True
    return False


def scan_file(path):
    with open(path, encoding="utf-8") as f:
        source = f.read()
    lines = source.split("\n")
    out = []
    for name, line in scan_tokens(tokenize(source)):
        out.append((line, name, annotated(lines, line)))
    return out


def files_of(root):
    for folder in FOLDERS:
        base = os.path.join(root, folder)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_EXT) and not is_test_file(os.path.relpath(os.path.join(dirpath, name), root)):
                    yield os.path.join(dirpath, name)


def main(argv):
    args = argv[1:]
    list_all = "--list" in args
    args = [a for a in args if a != "--list"]
    root = args[0] if args else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    missing = []
    for path in files_of(root):
        rel = os.path.relpath(path, root)
        for line, name, ok in scan_file(path):
            if list_all:
                print(f"{rel}:{line}: {name}{'' if ok else '  (no reason given)'}")
            if not ok:
                missing.append(f"{rel}:{line}: {name}")
    if list_all:
        return 0
    if missing:
        print("Raw-pointer data members without a reason they cannot dangle:", file=sys.stderr)
        for m in missing:
            print("  " + m, file=sys.stderr)
        print(
            f"Hold an Engine::Ref (or a handle that reads as absent once the target is gone), or say\n"
            f"why the pointer cannot outlive its target on its line or the line above:\n"
            f"  Foo* foo_ = nullptr;  // {MARKER} owned by the same object",
            file=sys.stderr,
        )
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
