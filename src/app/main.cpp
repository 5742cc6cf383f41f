/*
 * Sets the process up before the viewer runs; runViewer's result becomes the exit status.
 */
#include "process_setup.h"
#include "startup.h"

int main(int argc, char** argv)
{
    setUpProcess();
    return runViewer(argc, argv);
}
