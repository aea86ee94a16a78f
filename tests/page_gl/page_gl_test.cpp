// The page's own GL against a recording stand-in for WebGL: the matrices it
// hands WebGL at known states, worked out here by hand; one upload and one
// draw per begin/end pair, however many vertices; and GL's error rules.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "webgl_recorder.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTexture2D = 0x0DE1;
constexpr double kRgb = 0x1907;
constexpr double kRgb32f = 0x8815;
constexpr double kRg = 0x8227;
constexpr double kRg32f = 0x8230;

struct View {
    float zoom;
    float rotationX;  // degrees
    float rotationY;  // degrees
};

// Column-major, as handed to WebGL.
using Matrix = std::vector<float>;

class PageGLTest : public ::testing::Test {
protected:
    // Brings the layer back to GL's first state through GL's own calls: no
    // pair open, both stacks at the bottom and identity, no error.
    void SetUp() override {
        glEnd();
        for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW}) {
            glMatrixMode(mode);
            for (int i = 0; i < 40; ++i) glPopMatrix();
            glLoadIdentity();
        }
        webgl::reset();
        glLineWidth(1.0f);
        while (glGetError() != GL_NO_ERROR) {
        }
        webgl::reset();
    }

    // The program's reshape for a window of 480 x 240, then its frame at
    // `view` with one segment in it.
    static void drawFrame(const View& view) {
        glViewport(0, 0, 480, 240);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(50.0, 2.0, 0.1, 200.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, -6.0f);
        glScalef(view.zoom, view.zoom, view.zoom);
        glRotatef(view.rotationX, 1.0f, 0.0f, 0.0f);
        glRotatef(view.rotationY, 0.0f, 1.0f, 0.0f);
        glBegin(GL_LINES);
        glVertex3f(1.0f, 2.0f, 0.0f);
        glVertex3f(3.0f, 4.0f, 0.0f);
        glEnd();
        glPopMatrix();
    }

    // What the projection and modelview uniforms held at the last draw.
    static Matrix heldAtLastDraw(int which) {
        const std::vector<webgl::Call> draws = webgl::callsNamed("drawArrays");
        if (draws.empty()) return {};
        const std::vector<float>& held = draws.back().floats;
        return Matrix(held.begin() + 16 * which, held.begin() + 16 * (which + 1));
    }

    static void expectNear(const Matrix& expected, const Matrix& actual, double tolerance) {
        ASSERT_EQ(16u, actual.size());
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(expected[i], actual[i], tolerance) << "entry " << i;
    }

    static std::size_t count(const char* name) { return webgl::callsNamed(name).size(); }
};

// f = cot(25 degrees) for a field of view of 50 degrees; the depth terms from
// the near and far planes, 0.1 and 200.
TEST_F(PageGLTest, HandsWebGLThePerspectiveOfGLU) {
    drawFrame({1.0f, 0.0f, 0.0f});
    const double f = 1.0 / std::tan(25.0 * kPi / 180.0);
    const Matrix expected = {static_cast<float>(f / 2.0), 0, 0, 0, 0, static_cast<float>(f), 0, 0, 0, 0,
                             static_cast<float>(-200.1 / 199.9), -1, 0, 0,
                             static_cast<float>(-2.0 * 0.1 * 200.0 / 199.9), 0};
    const Matrix held = heldAtLastDraw(0);
    ASSERT_EQ(16u, held.size());
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(expected[i], held[i]) << "entry " << i;
}

// The modelview of T(0, 0, -6) S(zoom) Rx(a) Ry(b), multiplied out by hand:
// Rx(a) Ry(b) = [cb 0 sb; sa sb, ca, -sa cb; -ca sb, sa, ca cb].
TEST_F(PageGLTest, HandsWebGLTheViewTransformOfTheScene) {
    const View views[] = {{1.0f, 0.0f, 0.0f}, {2.0f, 90.0f, 0.0f}, {1.0f, 0.0f, 90.0f}, {0.5f, 30.0f, 45.0f},
                          {1.25f, -120.0f, 400.0f}};
    for (const View& view : views) {
        SCOPED_TRACE(::testing::Message() << "zoom " << view.zoom << ", rotations " << view.rotationX << ", "
                                          << view.rotationY);
        drawFrame(view);
        const double a = view.rotationX * kPi / 180.0, b = view.rotationY * kPi / 180.0, s = view.zoom;
        const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
        const Matrix expected = {
            static_cast<float>(s * cb),       static_cast<float>(s * sa * sb), static_cast<float>(-s * ca * sb), 0,
            0,                                static_cast<float>(s * ca),      static_cast<float>(s * sa),       0,
            static_cast<float>(s * sb),       static_cast<float>(-s * sa * cb), static_cast<float>(s * ca * cb), 0,
            0,                                0,                               -6,                               1};
        expectNear(expected, heldAtLastDraw(1), 1e-6);
    }
}

TEST_F(PageGLTest, SendsAMatrixOnlyWhenItChanged) {
    drawFrame({1.0f, 0.0f, 0.0f});
    webgl::reset();
    drawFrame({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(0u, count("uniformMatrix4fv")) << "the same frame again";
    drawFrame({1.0f, 10.0f, 0.0f});
    const std::vector<webgl::Call> sent = webgl::callsNamed("uniformMatrix4fv");
    ASSERT_EQ(1u, sent.size()) << "a turned view";
    EXPECT_EQ(webgl::kModelview, sent[0].args[0]);
}

TEST_F(PageGLTest, HandsEachPairToWebGLInOneUploadAndOneDraw) {
    glBegin(GL_LINES);
    glVertex3f(0.5f, -1.25f, 0.0f);
    glVertex3f(1e-7f, 3.0f, 0.25f);
    glVertex3f(7.1f, 0.1f, 0.0f);
    glVertex3f(-7.1f, -0.1f, 0.0f);
    EXPECT_EQ(0u, webgl::calls().size()) << "nothing reaches WebGL before glEnd";
    glEnd();
    const std::vector<webgl::Call> uploads = webgl::callsNamed("bufferData");
    ASSERT_EQ(1u, uploads.size());
    EXPECT_EQ(48.0, uploads[0].args[1]);
    EXPECT_EQ((std::vector<float>{0.5f, -1.25f, 0.0f, 1e-7f, 3.0f, 0.25f, 7.1f, 0.1f, 0.0f, -7.1f, -0.1f, 0.0f}),
              uploads[0].floats);
    const std::vector<webgl::Call> draws = webgl::callsNamed("drawArrays");
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ((std::vector<double>{GL_LINES, 0, 4}), draws[0].args);
    EXPECT_EQ("drawArrays", webgl::calls().back().name);

    webgl::reset();
    glBegin(GL_LINES);
    glEnd();
    EXPECT_EQ(0u, webgl::calls().size()) << "an empty pair draws nothing";
}

// A frame at a high orbit speed: millions of vertices, one upload, one draw;
// the store kept makes the next frame's upload no larger than its own.
TEST_F(PageGLTest, DrawsAPairOfMillionsOfVertices) {
    constexpr int kVertices = 3000000;
    glBegin(GL_LINES);
    for (int i = 0; i < kVertices; ++i) glVertex3f(static_cast<float>(i), -static_cast<float>(i), 0.5f);
    glEnd();
    const std::vector<webgl::Call> uploads = webgl::callsNamed("bufferData");
    ASSERT_EQ(1u, uploads.size());
    ASSERT_EQ(3.0 * 4 * kVertices, uploads[0].args[1]);
    const std::vector<float>& floats = uploads[0].floats;
    EXPECT_EQ((std::vector<float>{0.0f, -0.0f, 0.5f}), std::vector<float>(floats.begin(), floats.begin() + 3));
    EXPECT_EQ((std::vector<float>{2999999.0f, -2999999.0f, 0.5f}), std::vector<float>(floats.end() - 3, floats.end()));
    EXPECT_EQ((std::vector<double>{GL_LINES, 0, kVertices}), webgl::callsNamed("drawArrays").at(0).args);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());

    webgl::reset();
    glBegin(GL_LINES);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glVertex3f(2.0f, 2.0f, 0.0f);
    glEnd();
    ASSERT_EQ(1u, count("bufferData"));
    EXPECT_EQ(16.0, webgl::callsNamed("bufferData")[0].args[1]) << "two vertices of x, y";
}

// A pair whose every z is +0, as the program's are, is stored and uploaded
// as x, y alone, which WebGL takes for x, y, 0; the first other z, -0
// included, widens the pair's vertices before it to x, y, 0. Each pair
// starts anew, and WebGL is told the floats a position has when they change.
TEST_F(PageGLTest, LeavesOutEveryZOfAPairWhenAllAreZero) {
    const auto positionSizes = [] {
        std::vector<double> sizes;
        for (const webgl::Call& call : webgl::callsNamed("vertexAttribPointer")) sizes.push_back(call.args[1]);
        return sizes;
    };
    const struct {
        const char* what;
        std::vector<float> pair;  // x, y, z a vertex
        std::vector<float> uploaded;
    } cases[] = {
        {"every z +0", {0.5f, -1.25f, 0.0f, 1e-7f, 3.0f, 0.0f}, {0.5f, -1.25f, 1e-7f, 3.0f}},
        {"a last z other", {0.5f, -1.25f, 0.0f, 7.1f, 0.1f, 0.0f, 1e-7f, 3.0f, 0.25f, 1.0f, 1.0f, 0.0f},
         {0.5f, -1.25f, 0.0f, 7.1f, 0.1f, 0.0f, 1e-7f, 3.0f, 0.25f, 1.0f, 1.0f, 0.0f}},
        {"a z of -0", {0.5f, -1.25f, 0.0f, 1e-7f, 3.0f, -0.0f}, {0.5f, -1.25f, 0.0f, 1e-7f, 3.0f, -0.0f}},
        {"every z +0 again", {2.0f, 4.0f, 0.0f, 6.0f, 8.0f, 0.0f}, {2.0f, 4.0f, 6.0f, 8.0f}},
        {"and again", {2.0f, 4.0f, 0.0f, 6.0f, 8.0f, 0.0f}, {2.0f, 4.0f, 6.0f, 8.0f}},
    };
    // A pair of z other than 0 first, as after some other pair.
    glBegin(GL_LINES);
    glVertex3f(0.0f, 0.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, 1.0f);
    glEnd();
    std::vector<double> sizes;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        webgl::reset();
        glBegin(GL_LINES);
        for (std::size_t i = 0; i < each.pair.size(); i += 3) glVertex3f(each.pair[i], each.pair[i + 1], each.pair[i + 2]);
        glEnd();
        const std::vector<webgl::Call> uploads = webgl::callsNamed("bufferData");
        ASSERT_EQ(1u, uploads.size());
        const std::vector<float>& floats = uploads[0].floats;
        ASSERT_EQ(each.uploaded.size(), floats.size());
        for (std::size_t i = 0; i < floats.size(); ++i) {
            EXPECT_EQ(std::signbit(each.uploaded[i]), std::signbit(floats[i])) << "float " << i;
            EXPECT_EQ(each.uploaded[i], floats[i]) << "float " << i;
        }
        EXPECT_EQ((std::vector<double>{GL_LINES, 0, static_cast<double>(each.pair.size() / 3)}),
                  webgl::callsNamed("drawArrays").at(0).args);
        const std::vector<double> told = positionSizes();
        sizes.insert(sizes.end(), told.begin(), told.end());
    }
    EXPECT_EQ((std::vector<double>{2, 3, 2}), sizes) << "told only when it changed";
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

// Wider than WebGL draws lines (here 1 pixel), the pair goes to a texture,
// in the same bytes as a plain pair's upload, whole rows of 2048 vertices
// and then the rest, and each segment is drawn as two triangles; back at a
// width WebGL draws, the plain lines again.
TEST_F(PageGLTest, DrawsLinesWiderThanWebGLsAsTwoTrianglesASegment) {
    glViewport(0, 0, 960, 480);
    glLineWidth(3.0f);
    EXPECT_EQ(0u, count("lineWidth")) << "a width WebGL does not draw";
    const std::vector<float> pair = {0.5f, -1.25f, 0.0f, 1e-7f, 3.0f, 0.25f, 7.1f, 0.1f, 0.0f, -7.1f, -0.1f, 0.0f};
    const auto drawPair = [&pair] {
        glBegin(GL_LINES);
        for (std::size_t i = 0; i < pair.size(); i += 3) glVertex3f(pair[i], pair[i + 1], pair[i + 2]);
        glEnd();
    };
    drawPair();
    EXPECT_EQ(0u, count("bufferData"));
    const std::vector<webgl::Call> made = webgl::callsNamed("texImage2D");
    ASSERT_EQ(1u, made.size()) << "the texture, as many rows as the store holds";
    EXPECT_EQ((std::vector<double>{kTexture2D, 0, kRgb32f, 2048}),
              std::vector<double>(made[0].args.begin(), made[0].args.begin() + 4));
    const std::vector<webgl::Call> uploads = webgl::callsNamed("texSubImage2D");
    ASSERT_EQ(1u, uploads.size());
    EXPECT_EQ((std::vector<double>{kTexture2D, 0, 0, 0, 4, 1, kRgb, GL_FLOAT}), uploads[0].args);
    EXPECT_EQ(pair, uploads[0].floats);
    const std::vector<webgl::Call> draws = webgl::callsNamed("drawArrays");
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ((std::vector<double>{GL_TRIANGLES, 0, 12}), draws[0].args);
    EXPECT_EQ((std::vector<double>{webgl::kHalfViewport, 480, 240}), webgl::callsNamed("uniform2f").at(0).args);
    EXPECT_EQ((std::vector<double>{webgl::kWidth, 3}), webgl::callsNamed("uniform1f").at(0).args);
    EXPECT_EQ((std::vector<double>{0}), webgl::callsNamed("disableVertexAttribArray").at(0).args)
        << "no attribute";

    webgl::reset();
    drawPair();
    EXPECT_EQ(1u, count("texSubImage2D")) << "the next pair: its upload alone";
    EXPECT_EQ(0u, count("uniform2f") + count("uniform1f") + count("texImage2D")) << "nothing changed";

    webgl::reset();
    glLineWidth(1.0f);
    drawPair();
    EXPECT_EQ((std::vector<double>{1}), webgl::callsNamed("lineWidth").at(0).args);
    EXPECT_EQ(0u, count("texSubImage2D"));
    EXPECT_EQ(pair, webgl::callsNamed("bufferData").at(0).floats);
    EXPECT_EQ((std::vector<double>{GL_LINES, 0, 4}), webgl::callsNamed("drawArrays").at(0).args);
    EXPECT_EQ((std::vector<double>{0}), webgl::callsNamed("enableVertexAttribArray").at(0).args);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());

    // A frame at a high orbit speed, three million vertices, still draws:
    // 1,464 whole rows and 1,728 vertices more.
    glLineWidth(3.0f);
    webgl::reset();
    constexpr int kVertices = 3000000;
    glBegin(GL_LINES);
    for (int i = 0; i < kVertices; ++i) glVertex3f(static_cast<float>(i), -static_cast<float>(i), 0.5f);
    glEnd();
    const std::vector<webgl::Call> rows = webgl::callsNamed("texSubImage2D");
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ((std::vector<double>{kTexture2D, 0, 0, 0, 2048, 1464, kRgb, GL_FLOAT}), rows[0].args);
    EXPECT_EQ((std::vector<double>{kTexture2D, 0, 0, 1464, 1728, 1, kRgb, GL_FLOAT}), rows[1].args);
    EXPECT_EQ((std::vector<float>{2999999.0f, -2999999.0f, 0.5f}),
              std::vector<float>(rows[1].floats.end() - 3, rows[1].floats.end()));
    const std::vector<webgl::Call> grown = webgl::callsNamed("texImage2D");
    const double rowsOfThree = grown.empty() ? made[0].args[4] : grown.back().args[4];
    EXPECT_GE(rowsOfThree, 1465) << "the texture grown with the store";
    EXPECT_EQ((std::vector<double>{GL_TRIANGLES, 0, 6 * kVertices / 2}), webgl::callsNamed("drawArrays").at(0).args);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());

    // A pair whose every z is 0: texels of x, y, the texture made anew for
    // them, as many rows as the store holds of such vertices.
    webgl::reset();
    glBegin(GL_LINES);
    glVertex3f(0.5f, -1.25f, 0.0f);
    glVertex3f(1e-7f, 3.0f, 0.0f);
    glEnd();
    const std::vector<webgl::Call> remade = webgl::callsNamed("texImage2D");
    ASSERT_EQ(1u, remade.size());
    EXPECT_EQ((std::vector<double>{kTexture2D, 0, kRg32f, 2048}),
              std::vector<double>(remade[0].args.begin(), remade[0].args.begin() + 4));
    EXPECT_EQ(kRg, remade[0].args[6]);
    EXPECT_GE(remade[0].args[4], 1.5 * rowsOfThree) << "a third fewer floats a vertex";
    const std::vector<webgl::Call> texels = webgl::callsNamed("texSubImage2D");
    ASSERT_EQ(1u, texels.size());
    EXPECT_EQ((std::vector<double>{kTexture2D, 0, 0, 0, 2, 1, kRg, GL_FLOAT}), texels[0].args);
    EXPECT_EQ((std::vector<float>{0.5f, -1.25f, 1e-7f, 3.0f}), texels[0].floats);
    EXPECT_EQ((std::vector<double>{GL_TRIANGLES, 0, 6}), webgl::callsNamed("drawArrays").at(0).args);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

// Each rule: what the calls do, the error GL records, and that nothing of
// them reaches WebGL or the matrices.
struct ErrorCase {
    const char* what;
    void (*calls)();
    GLenum error;
};

void insidePair(void (*call)()) {
    glBegin(GL_LINES);
    call();
    glVertex3f(1.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 1.0f, 0.0f);
    glEnd();
}

const ErrorCase kErrorCases[] = {
    {"glEnable of a capability not served", [] { glEnable(GL_LIGHTING); }, GL_INVALID_ENUM},
    {"glMatrixMode of the texture matrix", [] { glMatrixMode(GL_TEXTURE); }, GL_INVALID_ENUM},
    {"glBegin of triangles", [] {
         glBegin(GL_TRIANGLES);
         glVertex3f(1.0f, 0.0f, 0.0f);
         glVertex3f(0.0f, 1.0f, 0.0f);
     }, GL_INVALID_ENUM},
    {"glEnd without glBegin", [] { glEnd(); }, GL_INVALID_OPERATION},
    {"glBegin inside a pair", [] { insidePair([] { glBegin(GL_LINES); }); }, GL_INVALID_OPERATION},
    {"glClear inside a pair", [] { insidePair([] { glClear(GL_COLOR_BUFFER_BIT); }); }, GL_INVALID_OPERATION},
    {"glClearColor inside a pair", [] { insidePair([] { glClearColor(1, 1, 1, 1); }); }, GL_INVALID_OPERATION},
    {"glEnable inside a pair", [] { insidePair([] { glEnable(GL_DEPTH_TEST); }); }, GL_INVALID_OPERATION},
    {"glViewport inside a pair", [] { insidePair([] { glViewport(0, 0, 9, 9); }); }, GL_INVALID_OPERATION},
    {"glLineWidth inside a pair", [] { insidePair([] { glLineWidth(2.0f); }); }, GL_INVALID_OPERATION},
    {"glFlush inside a pair", [] { insidePair([] { glFlush(); }); }, GL_INVALID_OPERATION},
    {"glGetError inside a pair", [] { insidePair([] { glGetError(); }); }, GL_INVALID_OPERATION},
    {"glMatrixMode inside a pair", [] { insidePair([] { glMatrixMode(GL_PROJECTION); }); }, GL_INVALID_OPERATION},
    {"glLoadIdentity inside a pair", [] { insidePair([] { glLoadIdentity(); }); }, GL_INVALID_OPERATION},
    {"glPushMatrix inside a pair", [] { insidePair([] { glPushMatrix(); }); }, GL_INVALID_OPERATION},
    {"glPopMatrix inside a pair", [] { insidePair([] { glPopMatrix(); }); }, GL_INVALID_OPERATION},
    {"glTranslatef inside a pair", [] { insidePair([] { glTranslatef(1, 2, 3); }); }, GL_INVALID_OPERATION},
    {"glScalef inside a pair", [] { insidePair([] { glScalef(2, 2, 2); }); }, GL_INVALID_OPERATION},
    {"glRotatef inside a pair", [] { insidePair([] { glRotatef(30, 1, 0, 0); }); }, GL_INVALID_OPERATION},
    {"gluPerspective inside a pair", [] { insidePair([] { gluPerspective(50, 2, 0.1, 200); }); },
     GL_INVALID_OPERATION},
    {"a push onto a full modelview stack (32)", [] {
         for (int i = 0; i < 31; ++i) glPushMatrix();
         glTranslatef(1, 2, 3);
         glPushMatrix();
     }, GL_STACK_OVERFLOW},
    {"a pop off the modelview stack's bottom", [] { glPopMatrix(); }, GL_STACK_UNDERFLOW},
    {"a push onto a full projection stack (2)", [] {
         glMatrixMode(GL_PROJECTION);
         glPushMatrix();
         glTranslatef(1, 2, 3);
         glPushMatrix();
     }, GL_STACK_OVERFLOW},
    {"a pop off the projection stack's bottom", [] {
         glMatrixMode(GL_PROJECTION);
         glPopMatrix();
     }, GL_STACK_UNDERFLOW},
};

TEST_F(PageGLTest, RecordsGLsErrorsAndIgnoresTheCall) {
    for (const ErrorCase& each : kErrorCases) {
        SCOPED_TRACE(each.what);
        SetUp();
        each.calls();
        EXPECT_EQ(each.error, glGetError());
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError()) << "read once, the error is gone";
        for (const char* call : {"clear", "clearColor", "enable", "viewport", "lineWidth"}) {
            EXPECT_EQ(0u, count(call)) << call << " reached WebGL";
        }
        // A pair inside which the call was made still draws, and the
        // matrices are as they were: identity, or the translation made
        // before a failed push.
        glMatrixMode(GL_MODELVIEW);
        insidePair([] {});
        const std::vector<webgl::Call> draws = webgl::callsNamed("drawArrays");
        ASSERT_FALSE(draws.empty());
        const Matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        const Matrix translated = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
        const Matrix projection = heldAtLastDraw(0), modelview = heldAtLastDraw(1);
        const bool overflow = each.error == GL_STACK_OVERFLOW;
        const bool projectionCase = std::string(each.what).find("projection") != std::string::npos;
        EXPECT_EQ(overflow && projectionCase ? translated : identity, projection);
        EXPECT_EQ(overflow && !projectionCase ? translated : identity, modelview);
    }
}

// A turn about an axis of no length, and a view GLU cannot make (no depth
// between the planes, no field of view, no aspect), leave the current matrix
// as it was, with no error: a desktop GL and GLU change nothing for them.
TEST_F(PageGLTest, LeavesTheMatrixForATurnOrViewOfNoExtent) {
    const struct {
        const char* what;
        GLenum mode;
        void (*call)();
    } cases[] = {
        {"a turn about (0, 0, 0)", GL_MODELVIEW, [] { glRotatef(30.0f, 0.0f, 0.0f, 0.0f); }},
        {"a view with near and far planes together", GL_PROJECTION, [] { gluPerspective(50.0, 2.0, 1.0, 1.0); }},
        {"a view of no field", GL_PROJECTION, [] { gluPerspective(0.0, 2.0, 0.1, 200.0); }},
        {"a view of no aspect", GL_PROJECTION, [] { gluPerspective(50.0, 0.0, 0.1, 200.0); }},
    };
    const Matrix translated = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        SetUp();
        glMatrixMode(each.mode);
        glTranslatef(1, 2, 3);
        each.call();
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
        insidePair([] {});
        EXPECT_EQ(translated, heldAtLastDraw(each.mode == GL_PROJECTION ? 0 : 1));
    }
}

TEST_F(PageGLTest, KeepsTheFirstErrorUntilReadThenWebGLs) {
    webgl::setError(GL_INVALID_VALUE);
    glEnd();
    glEnable(GL_LIGHTING);
    EXPECT_EQ(static_cast<GLenum>(GL_INVALID_OPERATION), glGetError()) << "the first of the layer's own";
    EXPECT_EQ(static_cast<GLenum>(GL_INVALID_VALUE), glGetError()) << "then WebGL's, as the page read it";
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

TEST_F(PageGLTest, ServesTheDepthTestAndTheCallsWebGLHasToo) {
    webgl::setWidestLine(2.0f);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    glViewport(0, 0, 720, 360);
    glLineWidth(2.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();
    std::vector<std::string> names;
    for (const webgl::Call& call : webgl::calls()) names.push_back(call.name);
    EXPECT_EQ((std::vector<std::string>{"clearColor", "enable", "viewport", "getFloatv", "lineWidth", "clear"}),
              names)
        << "WebGL asked for the widest line it draws";
    EXPECT_EQ(GL_DEPTH_TEST, webgl::calls()[1].args[0]);
    EXPECT_EQ((std::vector<double>{0, 0, 720, 360}), webgl::calls()[2].args);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

}  // namespace
