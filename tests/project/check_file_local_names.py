#!/usr/bin/env python3
"""Checks that the file-local names of a batched library or test program differ from file to file.

A library or test program whose files compile in batches (several .cpp files in one translation
unit) shares one anonymous namespace between the files of a batch. Two files that both define a
file-local `Fail` or `kKeys` then either fail to compile (the same signature: a redefinition) or,
worse, compile into overloads of one another, so that a call in one file may pick the other file's
function. Which files share a batch changes whenever a file is added, so every pair in the target
counts; files compiled alone (outside the batches) are left out.

File-local names are the functions, types, aliases, constants and variables a file defines at
column 0 inside `namespace {` ... `}  // namespace`, or with `static` at file scope (the project's
layout: top-level declarations start at column 0, nested ones are indented).

A file-local name equal to a public name of the batch's global scope makes the other file's uses
ambiguous, or silently picks one overload: that counts as a repeat too. The global scope holds the
names the target's headers (in its source folders, and the project's headers its files include)
declare at column 0 outside any namespace, and, for a target one of whose files says `using
namespace N;` at file scope (the directive reaches every file after it in the batch), the names
they declare at column 0 inside `namespace N {`. An anonymous namespace closes with
`}  // namespace`, so that the check knows where the file-local names end; one left open is
reported.

A target may instead name its batches itself (`pr_batch()`, cmake/ProjectTargets.cmake):
then each named batch is checked on its own, since only the files of one batch share a
translation unit, and a file of no batch compiles alone.

usage: check_file_local_names.py REPOSITORY_ROOT PROJECT_TARGETS_FILE
The targets file is the build's project_targets.txt (tests/project/CMakeLists.txt): a target's
line ends with its batching flag (ON, OFF, or GROUP for named batches), the sources it compiles
alone and, for named batches, each source's batch.
"""
import collections
import re
import sys
from pathlib import Path

FUNCTION = re.compile(
    r"^(?!return\b|else\b|case\b|using\b|typedef\b|delete\b|new\b|namespace\b|template\b)"
    r"(?:static\s+)?(?:inline\s+)?(?:constexpr\s+)?[A-Za-z_][\w:<>,*& +-]*?[ *&](\w+)\s*\(")
TYPE = re.compile(r"^(?:struct|class|union|enum(?: class)?)\s+(\w+)\s*(?:final\s*)?(?::[^;(]*)?\{?\s*$")
ALIAS = re.compile(r"^using\s+(\w+)\s*=")
CONSTANT = re.compile(r"^(?:static\s+)?(?:inline\s+)?(?:constexpr|const)\s+[\w:<>, ]+?\s(\w+)\s*(?:\[[^\]]*\]\s*)?=")
VARIABLE = re.compile(
    r"^(?!return\b|else\b|case\b|using\b|typedef\b|delete\b|new\b|namespace\b|template\b|friend\b"
    r"|extern\b|struct\b|class\b|union\b|enum\b)"
    r"(?:static\s+)?(?:thread_local\s+)?[A-Za-z_][\w:<>, ]*?[ *&]+(\w+)\s*(?:\[\w*\]\s*)?(?:=|;|\{)")
DECLARATIONS = (ALIAS, TYPE, CONSTANT, FUNCTION, VARIABLE)
# The further declarators of a constant's line: `constexpr TColor kRed = 0x0000FF, kBlue = ...;`.
MORE_DECLARATORS = re.compile(r",\s*(\w+)\s*(?:\[\w*\]\s*)?=(?!=)")
OPEN_ANONYMOUS = re.compile(r"^namespace\s*\{")
OPEN_NAMED = re.compile(r"^namespace\s+(\w+)\s*\{")
USING_NAMESPACE = re.compile(r"^using\s+namespace\s+(\w+)\s*;", re.MULTILINE)
CLOSE_NAMESPACE = re.compile(r"^\}\s*// namespace\s*$")
PROJECT_INCLUDE = re.compile(r'^#include "([^"]+\.h)"', re.MULTILINE)


def declaration_lines(text):
    """The lines of `text`, a column-0 line that ends with "," joined with the indented lines that
    continue it (`constexpr TColor kBack = ...,` then `    kHighlight = ...;`), so that a
    declarator on a continuation line counts as the first line's do."""
    lines = []
    for line in text.splitlines():
        if lines and lines[-1][:1] not in ("", " ", "\t") and lines[-1].rstrip().endswith(",") \
                and line[:1] in (" ", "\t"):
            lines[-1] = lines[-1].rstrip() + " " + line.strip()
        else:
            lines.append(line)
    return lines


def file_local_lines(text):
    """The column-0 lines of `text` (a .cpp file) at file scope with internal linkage."""
    anonymous = False
    for line in declaration_lines(text):
        if OPEN_ANONYMOUS.match(line):
            anonymous = True
            continue
        if anonymous and CLOSE_NAMESPACE.match(line):
            anonymous = False
            continue
        if anonymous or line.startswith("static "):
            yield line


def file_local_names(text):
    """The names `text` (a .cpp file) defines at file scope with internal linkage."""
    return set().union(*map(declared_names, file_local_lines(text)))


def file_local_aliases(text):
    """{alias: its type, spaces removed} for the file-local aliases of `text`."""
    aliases = {}
    for line in file_local_lines(text):
        match = ALIAS.match(line)
        if match:
            aliases[match.group(1)] = re.sub(r"\s+", "", line[match.end():]).rstrip(";")
    return aliases


def declared_names(line):
    """The names a column-0 declaration on `line` declares: one, or each declarator of a constant."""
    name = declared_name(line)
    if not name:
        return set()
    if CONSTANT.match(line):
        return {name, *MORE_DECLARATORS.findall(line)}
    return {name}


def declared_name(line):
    """The name a column-0 declaration on `line` declares, or None."""
    for pattern in DECLARATIONS:
        match = pattern.match(line)
        if match:
            return match.group(1)
    return None


GLOBAL = ""   # namespace_names' key for declarations outside any namespace


def namespace_names(headers):
    """{namespace: names} declared at column 0 in `headers` ({path: text}): inside `namespace N {`
    under N, outside any namespace under GLOBAL."""
    names = collections.defaultdict(set)
    for text in headers.values():
        current = GLOBAL
        for line in declaration_lines(text):
            opened = OPEN_NAMED.match(line)
            if opened:
                current = opened.group(1)
            elif OPEN_ANONYMOUS.match(line):
                current = None
            elif line.startswith("}  // namespace"):
                current = GLOBAL
            elif current is not None:
                names[current].update(declared_names(line))
    return names


def unclosed_anonymous(text):
    """Whether `text` opens an anonymous namespace that no `}  // namespace` closes."""
    anonymous = False
    for line in text.splitlines():
        if OPEN_ANONYMOUS.match(line):
            anonymous = True
        elif CLOSE_NAMESPACE.match(line):
            anonymous = False
    return anonymous


def hidden_public_names(files, headers):
    """{name: [files]} for each file-local name of `files` that is also a public name of the
    batch's global scope: declared by `headers` outside any namespace, or in a namespace some file
    of `files` opens with `using namespace`."""
    declared = namespace_names(headers)
    used = {GLOBAL}
    for text in files.values():
        used.update(USING_NAMESPACE.findall(text))
    public = set().union(*(declared.get(namespace, set()) for namespace in used))
    owners = collections.defaultdict(list)
    for path, text in sorted(files.items()):
        # An anonymous namespace inside `namespace N {` also meets N's own names.
        seen = public.union(*(declared.get(namespace, set()) for namespace in enclosing_namespaces(text)))
        for name in file_local_names(text) & seen:
            owners[name].append(path)
    return dict(sorted(owners.items()))


def enclosing_namespaces(text):
    """The named namespaces of `text` that hold an anonymous namespace."""
    enclosing = set()
    current = GLOBAL
    for line in text.splitlines():
        opened = OPEN_NAMED.match(line)
        if opened:
            current = opened.group(1)
        elif OPEN_ANONYMOUS.match(line) and current != GLOBAL:
            enclosing.add(current)
        elif line.startswith("}  // namespace ") and line[len("}  // namespace "):].strip() == current:
            current = GLOBAL
    return enclosing


def repeats(files):
    """{name: [files]} for each name that more than one of `files` ({path: text}) defines.  An alias
    that every file defines as the same type is no repeat: C++ lets an alias be declared again as
    the type it already names."""
    owners = collections.defaultdict(list)
    spellings = collections.defaultdict(set)
    for path, text in sorted(files.items()):
        aliases = file_local_aliases(text)
        for name in file_local_names(text):
            owners[name].append(path)
            spellings[name].add(aliases.get(name))
    return {name: paths for name, paths in sorted(owners.items())
            if len(paths) > 1 and (len(spellings[name]) > 1 or None in spellings[name])}


def batched_targets(targets_file):
    """{target: [its .cpp files in batches]} for every library (static or object) and test program
    whose files compile in batches; a target that names its batches gives one entry a batch,
    "<target> batch <name>"."""
    targets = {}
    for line in Path(targets_file).read_text().splitlines():
        fields = line.split("\t")
        if len(fields) < 8 or fields[1] not in ("STATIC_LIBRARY", "OBJECT_LIBRARY", "EXECUTABLE"):
            continue
        alone = set(fields[7].split(";"))
        sources = [s for s in fields[3].split(";") if s.endswith(".cpp") and s not in alone]
        if fields[6] == "ON":
            targets[fields[0]] = sources
        elif fields[6] == "GROUP":
            for batch, files in named_batches(fields[8] if len(fields) > 8 else "", sources).items():
                targets[f"{fields[0]} batch {batch}"] = files
    return targets


def named_batches(field, sources):
    """{batch: [files]} from a manifest's field "file=batch;file=batch;...", for the files of
    `sources` that have a batch (the others compile alone)."""
    batch_of = dict(entry.split("=", 1) for entry in field.split(";") if "=" in entry)
    batches = collections.defaultdict(list)
    for source in sources:
        if source in batch_of:
            batches[batch_of[source]].append(source)
    return dict(batches)


def main(root, targets_file):
    failures = []
    for library, sources in sorted(batched_targets(targets_file).items()):
        files = {source: (Path(root) / source).read_text(errors="replace") for source in sources}
        for name, paths in repeats(files).items():
            failures.append(f"{library}: file-local '{name}' is defined in {', '.join(paths)}")
        folders = {str(Path(source).parent) for source in sources}
        headers = {str(h): h.read_text(errors="replace")
                   for folder in folders for h in sorted((Path(root) / folder).glob("*.h"))}
        for text in files.values():   # and the project's headers the files include themselves
            for included in PROJECT_INCLUDE.findall(text):
                header = Path(root) / included
                if str(header) not in headers and header.is_file():
                    headers[str(header)] = header.read_text(errors="replace")
        for name, paths in hidden_public_names(files, headers).items():
            failures.append(f"{library}: file-local '{name}' in {', '.join(paths)} is also a public name "
                            "of the library's headers (global, or in a namespace opened with `using namespace`)")
        for path, text in files.items():
            if unclosed_anonymous(text):
                failures.append(f"{library}: {path} opens an anonymous namespace that no `}}  // namespace` closes")
    for failure in failures:
        print(failure)
    if failures:
        print("Rename the file-local names so that each is defined once in its library or test program, or "
              "share one definition through a header (their files compile in batches).")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) == 3:
        sys.exit(main(sys.argv[1], sys.argv[2]))
    print(__doc__)
    sys.exit(2)
