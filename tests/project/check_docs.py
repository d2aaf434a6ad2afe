#!/usr/bin/env python3
"""The docs test: every document of docs/ is listed in docs/README.md, every project file or
folder that a document or a source comment names by its path exists, every folder of the product's
sources is named by some document (so no folder list leaves one out), and no document speaks of a
text the reader of the repository does not have (the design documents the code was written from):
a document says what the project does and why, in its own words.

A source folder counts as named when a document names its path (toolbar/themes/aluminum), or names
an ancestor's path and, in the same document, the rest of the path as a folder (report/output/ and
`engine/`), as the folder tables of the chapters do.

A name counts as a path when it starts with one of the repository's top folders
(platform/os/files/file.h, tests/platform/ui/, docs/building.md) and as a file name when it has a source
or document extension and no folder (page_pool.h, building.md).  A path names a file or folder, or
a module by its files' common stem (platform/os/locale/locale for locale.h and locale.cpp); a file name
names some file of the repository.  A '*' matches like a shell pattern (edit_control*.cpp).

Usage: check_docs.py SOURCE_DIR   (exit status 1 and one line per problem when anything is wrong)
"""
import fnmatch
import os
import re
import sys

TOP_FOLDERS = ("platform", "suite", "app", "grid", "controls", "report", "toolbar", "tests", "tools",
               "bench", "docs", "scripts", "cmake")
FILE_EXTENSIONS = ("h", "cpp", "md", "cmake", "sh", "py")
SKIPPED_FOLDERS = {".git", "build"}

PATH = re.compile(r"(?<![\w./-])((?:%s)/[\w./*-]*)" % "|".join(TOP_FOLDERS))
BARE_NAME = re.compile(r"(?<![\w./*-])([\w*-]+\.(?:%s))(?![\w/])" % "|".join(FILE_EXTENSIONS))
# Words that point at the design documents instead of saying what the project does.
FOREIGN_TEXT = re.compile(r"\b(?:in|of|by|from) the description\b|\bthe description(?:'s| says| of this system| this was"
                          r" built from)|\bthe Parts?\b|\bPart's\b|\bPart \d+\.\d+|\bspec(?:ification)?\b")
PRODUCT_FOLDERS = ("platform", "suite", "app", "grid", "controls", "toolbar", "report")
SOURCE_COMMENT = re.compile(r"//(.*)$|/\*(.*?)(?:\*/|$)")
SCRIPT_COMMENT = re.compile(r"#(.*)$")


def repository_files(root):
    files = []
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = [s for s in subfolders if s not in SKIPPED_FOLDERS and not s.startswith("build")]
        for name in names:
            files.append(os.path.relpath(os.path.join(folder, name), root))
    return files


def comment_text(path, text):
    """The comments of a source or script, or the whole text of a document."""
    if path.endswith(".md"):
        return text.splitlines()
    pattern = SOURCE_COMMENT if path.endswith((".h", ".cpp")) else SCRIPT_COMMENT
    lines = []
    for line in text.splitlines():
        if path.endswith((".h", ".cpp")) and line.lstrip().startswith("#include"):
            lines.append("")
            continue
        match = pattern.search(line)
        lines.append("".join(g for g in match.groups() if g) if match else "")
    return lines


def path_exists(root, files, name):
    if os.path.exists(os.path.join(root, name)):
        return True
    pattern = name if "*" in name else name.rstrip("/") + ".*"
    return any(fnmatch.fnmatch(f, pattern) or fnmatch.fnmatch(f, pattern.rstrip("/") + "/*") for f in files)


def path_pattern(path, slash_optional=True):
    return re.compile(r"(?<![\w/])" + re.escape(path) + (r"/?" if slash_optional else "") + r"(?![\w-])")


def folder_named(folder, texts):
    """Whether one of the documents' texts names the source folder (module docstring)."""
    if any(path_pattern(folder).search(text) for text in texts):
        return True
    parts = folder.split("/")
    for k in range(1, len(parts)):
        ancestor, rest = path_pattern("/".join(parts[:k])), "/".join(parts[k:])
        relative = re.compile(r"`" + re.escape(rest) + r"/?`|(?<![\w/])" + re.escape(rest) + r"/")
        if any(ancestor.search(text) and relative.search(text) for text in texts):
            return True
    return False


def unnamed_source_folders(root, texts):
    """The product's folders holding sources that no document names."""
    unnamed = []
    for top in PRODUCT_FOLDERS:
        for folder, subfolders, names in os.walk(os.path.join(root, top)):
            subfolders.sort()
            relative = os.path.relpath(folder, root)
            if any(n.endswith((".h", ".cpp")) for n in names) and not folder_named(relative, texts):
                unnamed.append(relative)
    return unnamed


def main(root):
    files = repository_files(root)
    basenames = {os.path.basename(f) for f in files}
    problems = []

    index = open(os.path.join(root, "docs", "README.md"), encoding="utf-8").read()
    for doc in sorted(f for f in files if f.startswith("docs/") and f.endswith(".md")):
        name = os.path.basename(doc)
        if name != "README.md" and "`%s`" % name not in index:
            problems.append("docs/README.md does not list %s" % doc)

    checked = [f for f in files
               if f.endswith((".md", ".h", ".cpp", ".cmake", ".sh", ".py")) or os.path.basename(f) == "CMakeLists.txt"]
    for path in sorted(checked):
        text = open(os.path.join(root, path), encoding="utf-8", errors="replace").read()
        for number, line in enumerate(comment_text(path, text), 1):
            for name in (n.rstrip(".") for n in PATH.findall(line)):
                if not path_exists(root, files, name):
                    problems.append("%s:%d: names %s, which does not exist" % (path, number, name))
            for name in BARE_NAME.findall(line):
                if name not in basenames and not fnmatch.filter(basenames, name):
                    problems.append("%s:%d: names %s, which is no file of the project" % (path, number, name))

    documents = [f for f in files if f.endswith(".md") and (f.startswith("docs/") or "/" not in f)]
    texts = [open(os.path.join(root, d), encoding="utf-8").read() for d in documents]
    for folder in unnamed_source_folders(root, texts):
        problems.append("%s holds sources, but no document names the folder (add it to its chapter's folder list)"
                        % folder)
    for path in sorted(documents):
        for number, line in enumerate(open(os.path.join(root, path), encoding="utf-8").read().splitlines(), 1):
            match = FOREIGN_TEXT.search(line)
            if match:
                problems.append("%s:%d: says \"%s\": say what the project does, in its own words" %
                                (path, number, match.group(0)))

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
