// Digests of whole frames, made by the Linux build with
// tests/support/print_frame_digests; every platform's build must match them.
#pragma once

#include "frame_digest.h"

struct FrameDigestRow {
    FrameRun run;
    FrameDigest digest;
};

// orbit speed bits, first tick, frames; vertices, FNV-1a hash
inline const FrameDigestRow kFrameDigestTable[] = {
    {{0x3dcccccd, 0, 1}, {21486u, 0xfd7e5491bb90ac05u}},  // speed 0.100000001
    {{0x3dcccccd, 1, 1}, {21486u, 0xedf041e3401444d0u}},  // speed 0.100000001
    {{0x3dcccccd, 123456, 1}, {21486u, 0xe7266be57534213cu}},  // speed 0.100000001
    {{0x3dcccccd, 0, 200}, {4297200u, 0x808e59aa9304cce6u}},  // speed 0.100000001
    {{0x3dcccccd, 166000, 100}, {2148600u, 0xa7b4164d04078405u}},  // speed 0.100000001
    {{0x3dcccccd, 100000000, 500}, {10743000u, 0x3c90ddf758d81b15u}},  // speed 0.100000001
    {{0x3dcccccd, 2147482648, 1000}, {21486000u, 0x7da33cd16d2d3e69u}},  // speed 0.100000001
    {{0x3dcccccd, 2147483598, 100}, {2148600u, 0xf0f1463859fb80b1u}},  // speed 0.100000001
    {{0x3dcccccd, -2147483648, 100}, {2148600u, 0xd5404d4be2ea266du}},  // speed 0.100000001
    {{0x3dcccccd, -1000, 100}, {2148600u, 0xe3e21fc21830ef1bu}},  // speed 0.100000001
    {{0x3e4cccda, 0, 100}, {3518000u, 0xe3b958d04fa99af1u}},  // speed 0.200000197
    {{0x3e4cccda, 100000000, 100}, {3518000u, 0x251a812789d71779u}},  // speed 0.200000197
    {{0x3e4cccda, 2147483548, 100}, {3518000u, 0xce76d3cbbdff02c5u}},  // speed 0.200000197
    {{0x3f7fff63, 0, 10}, {1536200u, 0x4d98331bfcee3b91u}},  // speed 0.999990642
    {{0x3f7fff63, 2147483638, 10}, {1536200u, 0x20ceb402d6419291u}},  // speed 0.999990642
    {{0xb2de0000, 0, 10}, {100000u, 0xa17242ff2fa5b724u}},  // speed -2.58442014e-08
    {{0xb2de0000, 2147483638, 10}, {100000u, 0x03a7bcfe595e5acbu}},  // speed -2.58442014e-08
    {{0xbd75c28a, 0, 100}, {862200u, 0x12970545d7d2b75fu}},  // speed -0.05999998
    {{0xbd75c28a, 2147483548, 100}, {862200u, 0xbfa7dd1e723c1fa5u}},  // speed -0.05999998
    {{0xbe999990, 100000000, 100}, {543200u, 0xb0d6fb21a016de59u}},  // speed -0.299999714
    {{0xbe999990, -2147483648, 100}, {543200u, 0x9fff422b9f18c3d9u}},  // speed -0.299999714
    {{0x3f8ccca5, 0, 1}, {168298u, 0x85ee0e2467fbfcf7u}},  // speed 1.09999526
    {{0x3f8ccca5, 1, 1}, {168298u, 0x29aadc892a83a5e2u}},  // speed 1.09999526
    {{0xbdccccd5, 0, 1}, {7986u, 0xfbdb1480450a564au}},  // speed -0.100000061
    {{0xbdccccd5, 1, 1}, {7986u, 0x8c58638dae43d78cu}},  // speed -0.100000061
};
