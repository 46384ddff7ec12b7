// Entry of Webkiosk: the window of one web application, started by the main program.
#include "runner/RunnerMain.h"

int main(int argc, char** argv)
{
    return RunWebkiosk(argc, argv);
}
