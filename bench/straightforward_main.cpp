// The program as first written: no allocator settings of its own.
#include "app/application.h"

int main(int argc, char** argv) {
    runApplication(&argc, argv);
    return 0;
}
