// The program's own start-up, exactly as main() runs it, until the main window is idle.
#include "idleprobe.h"

#include "app/startup.h"
#include "mainwindow/mainform.h"

int main(int argc, char** argv) {
    return startup::runProgram(argc, argv, [](TBrennwerkmainform& form) { reportWhenIdle(form); });
}
