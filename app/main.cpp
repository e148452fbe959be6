// Brennwerk: the daily energy requirement of a person, from the day's activities or PAL level.
#include "startup.h"

int main(int argc, char** argv) {
    return startup::runProgram(argc, argv);
}
