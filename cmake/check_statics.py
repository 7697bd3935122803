#!/usr/bin/env python3
"""Run by the test Layers.MutableStaticsAreRegistered:  check_statics.py <source folder>

Every mutable variable that lives for the whole run (namespace scope, also in anonymous
namespaces, a class's static data member, a function's local static) is program state, and all
program state returns to its fresh value with the one reset of Programmzustand. A variable passes
when its initialiser registers its reset (Programmzustand::Anmelden, as Einzeln and Installierbar
do), when a registration in its file (or the file's header or source of the same name) names it,
or when cmake/ErlaubteStatics.txt lists it with the reason it needs no reset. Each fault names file
and line; an allow-list entry that matches nothing is a fault too, so the list cannot go stale.

The reading is a heuristic on statements, not a C++ parser: comments, strings and preprocessor
lines are blanked, braces are followed to tell namespaces, classes, function bodies and
initialisers apart, and a statement is a variable when its declarator has no parameter list, or
has one where it cannot declare a function (in a function body, or with a literal argument).
"""
import re
import sys
from pathlib import Path

WORD_CONST = re.compile(r"\bconst\b")
KEYWORDS_NOT_VARIABLES = re.compile(
    r"^(using|typedef|template|namespace|extern|friend|class|struct|enum|union|static_assert|return|"
    r"concept|requires|inline\s+namespace)\b")
LEADING_NOISE = re.compile(
    r"^\s*(?:(?:public|private|protected|signals|Q_SIGNALS|(?:public|private|protected)\s+slots)\s*:"
    r"|\[\[[^\]]*\]\]|template\s*<>|[A-Z][A-Z0-9_]+\s*\([^;{}]*?\)(?=\s)|[A-Z][A-Z0-9_]+(?=\s))\s*")


def blank(text):
    """The text with comments, string and character literals and preprocessor lines replaced by
    spaces (newlines kept, so offsets keep their line)."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        line_start = c == "\n"
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i) if m else -1
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:j]))
            i = j
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum())):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + c if j - i >= 2 else " " * (j - i))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def matching(text, i):
    """Index of the bracket closing the one at i."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    stack = []
    for j in range(i, len(text)):
        c = text[j]
        if c in pairs:
            stack.append(pairs[c])
        elif c in ")]}":
            if stack:
                stack.pop()
            if not stack:
                return j
    return len(text) - 1


def without_templates(s):
    while True:
        t = re.sub(r"<[^<>;{}=]*>", " ", s)
        if t == s:
            return t
        s = t


def top_level(s):
    """s with the insides of its (), [] and {} emptied and template arguments removed."""
    out, depth = [], 0
    for c in s:
        if c in "([{":
            if depth == 0:
                out.append(c)
            depth += 1
        elif c in ")]}":
            depth = max(depth - 1, 0)
            if depth == 0:
                out.append(c)
        elif depth == 0:
            out.append(c)
    return without_templates("".join(out))


def clean_head(s):
    s = s.strip()
    while True:
        t = LEADING_NOISE.sub("", s, count=1).strip()
        if t == s:
            return re.sub(r"\s+", " ", s)
        s = t


def declarator(stmt):
    """The part of a statement before its initialiser, at top level."""
    top = top_level(stmt)
    m = re.search(r"(?<![=!<>+\-*/%&|^])=(?!=)", top)
    return top[: m.start()] if m else top


def classify(head, parent):
    """What the brace after head opens: 'ns', 'class', 'func' (a body or block) or 'init'."""
    h = clean_head(head)
    if parent == "ns" and (re.search(r"\bnamespace(\s+[\w:]+)?\s*$", h) or re.match(r'^extern\s*"\s*"', h)):
        return "ns"
    if re.search(r"\boperator\b", h):
        return "func"
    if re.match(r"^(static|thread_local|inline static)\b", h) and "(" not in declarator(h):
        return "init"
    d = declarator(h)
    if re.search(r"\b(class|struct|union|enum)\b", d) and "(" not in d and d == top_level(h):
        return "class"
    if d != top_level(h):
        return "init"  # "= {" or "= [] {"
    if "(" in d or parent not in ("ns", "class"):
        return "func"
    return "init"


def made_with_parentheses(head, scope):
    """Whether a declarator with a parameter list is a variable built with parentheses
    (static std::vector<int> v(10);) rather than a function: always in a function body, where no
    function is declared static, and elsewhere when the first argument is a literal."""
    if scope == "func":
        return True
    h = without_templates(head)
    m = re.search(r"\(\s*(?:[-+]?[0-9.'\"{]|(?:true|false|nullptr)\b)", h)
    return bool(m) and m.start() == h.index("(")


def variable(stmt, scope):
    """(name, text) when the statement defines a mutable variable that lives for the whole run."""
    h = clean_head(stmt)
    if not h:
        return None
    is_static = re.match(r"^(inline\s+)?(static|thread_local)\b", h)
    if scope != "ns" and not is_static:
        return None
    if KEYWORDS_NOT_VARIABLES.match(h):
        return None
    d = declarator(h)
    if "operator" in d:
        return None
    if "(" in d:
        if not made_with_parentheses(h, scope):
            return None  # a function
        d = d[: d.index("(")]
    d = re.sub(r"\[\]|\{\}", " ", d).strip()
    if re.search(r"\b(constexpr|consteval)\b", d):
        return None
    consts = list(WORD_CONST.finditer(d))
    if consts and "*" not in d[consts[-1].end():]:
        return None
    if re.search(r"(?<!&)&(?!&)", d):
        return None  # a reference names a place that is kept elsewhere
    m = re.search(r"(::\s*)?(~?\w+)\s*$", d)
    if not m or len(re.findall(r"\w+", d)) < 2:
        return None
    if m.group(1) and scope == "ns":
        return None  # the definition of a static member, reported where the class declares it
    return m.group(2)


def statics(text, begin=0, end=None, scope="ns"):
    """Yields (offset, name, statement) of each mutable static in the blanked text."""
    stack = [(scope, 0)]
    paren = 0
    start = begin
    i, n = begin, len(text) if end is None else end
    while i < n:
        c = text[i]
        if c in "([":
            paren += 1
        elif c in ")]":
            paren = max(paren - 1, 0)
        elif c == ";" and paren == 0:
            found = variable(text[start:i], stack[-1][0])
            if found:
                yield start + len(text[start:i]) - len(text[start:i].lstrip()), found, text[start:i]
            start = i + 1
        elif c == "{":
            kind = "func" if paren else classify(text[start:i], stack[-1][0])
            if kind == "init":
                # An initialiser is part of its statement; a lambda in it may hold statics.
                close = matching(text, i)
                yield from statics(text, i + 1, close, "func")
                i = close + 1
                continue
            stack.append((kind, paren))
            paren = 0
            start = i + 1
        elif c == "}":
            if len(stack) > 1:
                kind, paren = stack.pop()
            # After a class the statement goes on to its ";"; after anything else one begins.
            if not (kind == "class" and stack[-1][0] in ("ns", "class")):
                start = i + 1
        i += 1


def registrations(text):
    """The text of every Programmzustand::Anmelden call's arguments."""
    for m in re.finditer(r"\bAnmelden\s*\(", text):
        yield text[m.end() - 1: matching(text, m.end() - 1) + 1]


def main():
    root = Path(sys.argv[1])
    allowed = {}
    allow_file = root / "cmake" / "ErlaubteStatics.txt"
    for nr, line in enumerate(allow_file.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        parts = line.split(None, 2)
        if len(parts) < 3:
            print(f"cmake/ErlaubteStatics.txt:{nr}: an entry is <file> <name> <reason>")
            allowed[("", "")] = nr
            continue
        allowed[(parts[0], parts[1])] = nr

    files = sorted(p for p in (root / "src").rglob("*") if p.suffix in (".cpp", ".h"))
    blanked = {p: blank(p.read_text(encoding="utf-8", errors="replace")) for p in files}
    faults, used = [], set()
    counted = 0
    for p, text in blanked.items():
        rel = p.relative_to(root).as_posix()
        siblings = [text] + [blanked[s] for s in (p.with_suffix(".h"), p.with_suffix(".cpp")) if s != p and s in blanked]
        registered = " ".join(r for t in siblings for r in registrations(t))
        for offset, name, stmt in statics(text):
            counted += 1
            if "Anmelden" in stmt or re.search(rf"\b{re.escape(name)}\b", registered):
                continue
            if (rel, name) in allowed:
                used.add((rel, name))
                continue
            line = text.count("\n", 0, offset) + 1
            faults.append(f"{rel}:{line}: '{name}' is state that lives for the whole run but no reset of "
                          "Programmzustand returns it (register it where it is made, or list it with its "
                          "reason in cmake/ErlaubteStatics.txt)")
    for key, nr in allowed.items():
        if key not in used and key != ("", ""):
            faults.append(f"cmake/ErlaubteStatics.txt:{nr}: {key[0]} has no mutable static '{key[1]}' any more")
    for f in faults:
        print(f)
    print(f"{counted} mutable statics, {len(used)} allowed, {len(faults)} faults")
    return 1 if faults or ("", "") in allowed else 0


if __name__ == "__main__":
    sys.exit(main())
