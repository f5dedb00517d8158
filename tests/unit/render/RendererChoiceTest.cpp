/*
 * Checks the choice between software painting and GL in three steps: recognising software GL
 * drivers by name, deciding from the request and the machine, and parsing the option word. The
 * probe is a lambda returning a fixed name, so the tests themselves open no window or GL context.
 */
#include <gtest/gtest.h>

#include "platform/sdl/SdlRenderer.h"

namespace fb::test {
namespace {

TEST(RendererChoice, SoftwareGlNamesAreKnown) {
    // "LLVM 15.0.6" appears in both the llvmpipe and the radeonsi names, so matching on LLVM alone
    // would take a hardware driver for software.
    struct Case {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"GDI Generic", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSoftwareGl(c.glRenderer), c.software) << c.glRenderer;
}

// The probe opens a GL context (loading the GL libraries): it runs only when the answer hangs on it.
TEST(RendererChoice, DecidesFromTheMachineUnlessTold) {
    // An empty probe result under Auto means software, although IsSoftwareGl("") is false, so the
    // decision has to handle it separately. An explicit Gl stands even with no GPU device, and
    // without a probe.
    struct Case {
        RendererChoice asked;
        bool gpuDevice;
        const char* gl;  // what the probe finds
        bool software;
        bool probes;
    } cases[] = {
        {RendererChoice::Auto, false, "NVIDIA GeForce", true, false},
        {RendererChoice::Auto, true, "llvmpipe (LLVM 15.0.6, 256 bits)", true, true},
        {RendererChoice::Auto, true, "Mesa Intel(R) UHD Graphics 620", false, true},
        {RendererChoice::Auto, true, "", true, true},
        {RendererChoice::Gl, false, "llvmpipe", false, false},
        {RendererChoice::Software, true, "NVIDIA GeForce", true, false},
    };
    for (const Case& c : cases) {
        // Set only if DecideRenderer calls the lambda before returning, and reset for each case.
        bool probed = false;
        RendererDecision d = DecideRenderer(c.asked, c.gpuDevice, [&] {
            probed = true;
            return std::string(c.gl);
        });
        EXPECT_EQ(d.software, c.software) << c.gl;
        EXPECT_EQ(probed, c.probes) << c.gl;
        EXPECT_FALSE(d.reason.empty());
    }
}

TEST(RendererChoice, ParsesTheOptionWords) {
    RendererChoice c = RendererChoice::Gl;
    EXPECT_TRUE(ParseRendererChoice("software", c));
    EXPECT_EQ(c, RendererChoice::Software);
    EXPECT_TRUE(ParseRendererChoice("auto", c));
    EXPECT_EQ(c, RendererChoice::Auto);
    EXPECT_TRUE(ParseRendererChoice("gl", c));
    EXPECT_EQ(c, RendererChoice::Gl);
    // Case and the trailing space count; a refused word leaves c as it was.
    EXPECT_FALSE(ParseRendererChoice("GL ", c));
    EXPECT_EQ(c, RendererChoice::Gl);
}

}  // namespace
}  // namespace fb::test
