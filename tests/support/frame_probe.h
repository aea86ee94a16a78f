// What the real-program probes record of each frame that reaches GL: the
// digest of its glVertex3f stream, how many of its vertices left the plane
// z = 0, and its glScalef and glRotatef arguments. One line per frame:
//   VERTICES HASH OFF-PLANE scale X Y Z rotate DEGREES X Y Z rotate ...
#pragma once

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <thread>

#include "vertex_digest.h"

class FrameProbe {
public:
    // Records into the file at `path`, if given. If `holdPath` is given, the
    // first frame's end waits (a minute at most) until that file exists, so a
    // test can queue input that the program then sees at a known tick.
    void open(const char* path, const char* holdPath) {
        file_ = path ? std::fopen(path, "wb") : nullptr;  // "\n" line ends everywhere
        holdPath_ = holdPath ? holdPath : "";
    }

    bool active() const { return file_ != nullptr; }

    void vertex(float x, float y, float z) {
        digestVertex(digest_, x, y);
        offPlane_ += z != 0.0f;
    }

    void scale(float x, float y, float z) { recordCall("scale", {x, y, z}); }

    void rotate(float degrees, float x, float y, float z) { recordCall("rotate", {degrees, x, y, z}); }

    void endFrame() {
        if (!file_) {
            return;
        }
        std::fprintf(file_, "%" PRIu64 " %016" PRIx64 " %lu%s\n", digest_.vertices, digest_.hash, offPlane_,
                     transform_.c_str());
        std::fflush(file_);
        digest_ = kEmptyDigest;
        offPlane_ = 0;
        transform_.clear();
        if (!holdPath_.empty()) {
            waitForHoldFile();
            holdPath_.clear();
        }
    }

private:
    // Appends " NAME ARG ...", each float in the fewest digits that give it back.
    void recordCall(const char* name, std::initializer_list<float> args) {
        transform_ += ' ';
        transform_ += name;
        for (const float arg : args) {
            char text[32];
            std::snprintf(text, sizeof text, " %.9g", static_cast<double>(arg));
            transform_ += text;
        }
    }

    void waitForHoldFile() const {
        for (int wait = 0; wait < 6000; ++wait) {
            if (std::FILE* file = std::fopen(holdPath_.c_str(), "r")) {
                std::fclose(file);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::FILE* file_ = nullptr;
    std::string holdPath_;
    FrameDigest digest_ = kEmptyDigest;
    unsigned long offPlane_ = 0;
    std::string transform_;
};
