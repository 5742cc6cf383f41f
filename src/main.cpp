/*
 * Sets up the process first, then hands the command line to the viewer.
 */
#include "viewer/process_setup.h"
#include "viewer/startup.h"

int main(int argc, char** argv)
{
    setUpProcess();
    runViewer(argc, argv);
}
