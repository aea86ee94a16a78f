// Prints the digest table's row for the one frame that the real program draws
// at TICK after RIGHT presses of Right and then LEFT of Left, as
// "VERTICES HASH", the way the probes write it; exits 1 if the table has no
// such row. The real-program tests on every platform read the table this way.
//   frame_digest_row RIGHT LEFT TICK
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "frame_digest_table.h"
#include "speed_presses.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: frame_digest_row RIGHT LEFT TICK\n");
        return 2;
    }
    const std::uint32_t speedBits =
        floatBits(speedAfterPresses(std::atoi(argv[1]), std::atoi(argv[2])));
    const auto tick = static_cast<std::int32_t>(std::strtol(argv[3], nullptr, 10));
    for (const FrameDigestRow& row : kFrameDigestTable) {
        if (row.run.speedBits == speedBits && row.run.firstTick == tick && row.run.frames == 1) {
            std::printf("%" PRIu64 " %016" PRIx64 "\n", row.digest.vertices, row.digest.hash);
            return 0;
        }
    }
    std::fprintf(stderr, "the table has no frame at speed %.9g, tick %" PRId32 "\n",
                 static_cast<double>(floatFromBits(speedBits)), tick);
    return 1;
}
