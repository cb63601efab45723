#include <cstdio>

int main() {
    std::puts("fangwood");
    return 0;
}
