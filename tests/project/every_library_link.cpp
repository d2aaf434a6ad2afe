// Linked with every library of the product whole (tests/project/CMakeLists.txt): the program is its
// link, which fails on a name that two libraries define.  It runs nothing.
int main() { return 0; }
