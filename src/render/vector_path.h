// Whether the galaxy's arithmetic runs four lanes at a time in this process:
// the build has the vector math library and the CPU has AVX2 and FMA.
#pragma once

bool vectorPathAvailable();
