/*
 * Holds the shared run record, which a reset overwrites with a freshly default-built one.
 */
#include "core/model/run.h"

ViewerRun viewerRun;

void resetRun() { viewerRun = ViewerRun(); }
