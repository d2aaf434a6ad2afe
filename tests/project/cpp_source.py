"""What the project's source checks share: the C++ files of a tree and their code without comments
and literals."""
import os
import re

# What is not code: comments, raw strings, strings and characters (with their escapes).
NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|'
                      r"'(?:\\.|[^'\\\n])*'", re.S)
LITERAL_OPENING = re.compile(r'R?["\']')


def blanked(text):
    """`text` with every character but line ends made a space."""
    return re.sub(r"[^\n]", " ", text)


def code_only(text, keep_quotes=False):
    """`text` with every comment and literal blanked, so that offsets and line numbers stay the
    file's; with keep_quotes a literal keeps its opening and closing quote (a blanked string still
    reads as an argument)."""
    def blank(match):
        found = match.group(0)
        if keep_quotes and LITERAL_OPENING.match(found):
            return found[0] + blanked(found[1:-1]) + found[-1]
        return blanked(found)
    return NOT_CODE.sub(blank, text)


def source_files(root, skipped_top_folders, suffixes=(".h", ".cpp")):
    """The repository paths ('/'-separated, in order) of the source files under root, leaving out
    the top folders named, hidden folders and build folders."""
    for folder, subfolders, names in os.walk(root):
        if folder == root:
            subfolders[:] = [s for s in subfolders if s not in skipped_top_folders]
        subfolders[:] = sorted(s for s in subfolders if not s.startswith((".", "build")))
        for name in sorted(names):
            if name.endswith(suffixes):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
