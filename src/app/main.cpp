// Tarvenil: a disc of stars on Kepler orbits, drawn as one-tick streaks.
#include "app/application.h"

int main(int argc, char** argv) {
    runApplication(&argc, argv);
    return 0;
}
