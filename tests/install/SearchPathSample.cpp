// A program that only exists to carry a library search path of the kind
// its build names (RPATH, RUNPATH): the file the grant rule must refuse.
int main() { return 0; }
