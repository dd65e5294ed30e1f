#include "pc/processor.h"

namespace pc {

#if defined(__x86_64__) || defined(__i386__)
bool processorHasAvx2() {
    __builtin_cpu_init();  // the features are read on first use, even before main
    return __builtin_cpu_supports("avx2");
}
bool processorHasSsse3() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3");
}
#else
bool processorHasAvx2() { return false; }
bool processorHasSsse3() { return false; }
#endif

}  // namespace pc
