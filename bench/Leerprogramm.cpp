// The baseline of a whole process: a static C++ program that writes a line.
#include <cstdio>

int main() {
    std::puts("0.12 EUR");
    return 0;
}
