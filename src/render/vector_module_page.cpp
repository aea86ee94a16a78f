// The page's vector kernels come in a module of their own, its bytes built
// into the page's: a browser without WebAssembly SIMD could not compile one
// module holding both. Where the browser validates it, it is instantiated on
// the page's memory, with a stack of its own, and its two kernels join the
// page's table of functions, where the kernel table calls them as any other.
#include <emscripten.h>

#include <cstdint>

#include "render/geometry_kernels.h"
#include "vector_module_bytes.h"

namespace {

// The kernels are leaves that keep some 2.2 KB on their stack.
alignas(16) unsigned char vectorModuleStack[16384];

}  // namespace

// Returns the table index of the first of the module's two kernels, or 0
// where the browser cannot run it.
EM_JS(int, pageInstantiateVectorModule, (const unsigned char* bytes, int size, unsigned char* stackTop), {
    var code = HEAPU8.slice(bytes, bytes + size);
    if (!WebAssembly.validate(code)) return 0;
    var kernels = new WebAssembly.Instance(new WebAssembly.Module(code), {
        env: { memory: wasmMemory, __stack_pointer: new WebAssembly.Global({ value: 'i32', mutable: true }, stackTop) }
    }).exports;
    var first = wasmTable.length;
    wasmTable.grow(2);
    wasmTable.set(first, kernels.starsAtTick);
    wasmTable.set(first + 1, kernels.pointsOnCircles);
    return first;
});

bool vectorKernels(GeometryKernels& kernels) {
    static const int first = pageInstantiateVectorModule(kVectorModule, sizeof kVectorModule,
                                                         vectorModuleStack + sizeof vectorModuleStack);
    if (first == 0) {
        return false;
    }
    // On WebAssembly a function's address is its index in the table.
    kernels.starsAtTick = reinterpret_cast<StarsAtTickKernel>(static_cast<std::uintptr_t>(first));
    kernels.pointsOnCircles = reinterpret_cast<PointsOnCirclesKernel>(static_cast<std::uintptr_t>(first + 1));
    return true;
}
