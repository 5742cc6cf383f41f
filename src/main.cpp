#include "viewer/startup.h"

int main(int argc, char** argv) { runViewer(argc, argv); }
