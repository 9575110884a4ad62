#include <cstdio>

int main() {
    std::fputs("griv: not built yet\n", stderr);
    return 1;
}
