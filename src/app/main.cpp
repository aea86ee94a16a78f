// Tarvenil: a disc of stars on Kepler orbits, drawn as one-tick streaks.
#include "app/allocator_tuning.h"
#include "app/application.h"

int main(int argc, char** argv) {
    tuneAllocator();
    runApplication(&argc, argv);
    return 0;
}
