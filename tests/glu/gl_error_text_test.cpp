// The program's own error words, which the page's GLU serves (web/page_gl.cpp),
// against the real GLU's: the same text for every code it names.
#include <gtest/gtest.h>

#include <string>

#include "render/gl_error_text.h"

namespace {

TEST(GlErrorTextOwn, SaysWhatTheRealGluSays) {
    const GLenum codes[] = {GL_INVALID_ENUM,   GL_INVALID_VALUE,    GL_INVALID_OPERATION,
                            GL_STACK_OVERFLOW, GL_STACK_UNDERFLOW, GL_OUT_OF_MEMORY};
    for (GLenum code : codes) {
        const GLubyte* glu = gluErrorString(code);
        ASSERT_NE(nullptr, glu) << std::hex << code;
        ASSERT_NE(nullptr, glErrorTextOwn(code)) << std::hex << code;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(glu)), glErrorTextOwn(code)) << std::hex << code;
    }
    EXPECT_EQ(nullptr, glErrorTextOwn(0x507)) << "a code GLU does not name";
}

}  // namespace
