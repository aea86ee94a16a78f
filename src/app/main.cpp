// Tarvenil: a disc of stars on Kepler orbits, drawn as one-tick streaks.
#include "app/application.h"
#include "app/process_setup.h"

int main(int argc, char** argv) {
    prepareProcess();
    runApplication(&argc, argv);
    return 0;
}
