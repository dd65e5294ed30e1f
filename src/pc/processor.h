// What the processor offers beyond the baseline the build assumes, for the fast paths
// that are chosen at run time. Safe to ask while the program's globals are set up, before
// the runtime has read the processor's features itself.
#pragma once

namespace pc {

bool processorHasAvx2();
bool processorHasSsse3();

}  // namespace pc
