#include <cstdio>
int main() { std::puts("Tiny Clinic: the runtime is being built."); return 0; }
