/*
 * Exercises FontEngine without a canvas: opening and caching faces by name, applying size and
 * other settings, and reporting state through the font signature and change stamp. The signature
 * describes the current set-up and is empty without a face, while the stamp counts calls that may
 * have altered it. Each test gets a new engine with room for 32 faces. Most load the same font
 * bytes under different names, so that the name alone decides what the cache does.
 */
#include "canvas/font/FontEngine.h"

#include "tests/canvas_font/TestFonts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testfonts::regular;
using testfonts::sizeOf;

class FontEngineTest : public ::testing::Test {
protected:
    bool loadRegular(const char* name, int32_t mode = 1)
    {
        return engine.loadFont(name, 0, mode, regular().data(), sizeOf(regular()));
    }

    FontEngine engine{32};
};

// Shared part of the expected signatures; height, width, hinting and flip are changed around it
// and must leave it as it is.
constexpr const char* kIdentity = "000100000000000000000000000100000000000000000000";

TEST_F(FontEngineTest, SignatureOfAKnownSetUp)
{
    ASSERT_TRUE(loadRegular("Sans", 1));
    engine.hinting(2);
    ASSERT_TRUE(engine.height(12.0));
    // Height and width appear in 64ths of a pixel, so 12.0 gives 768 and an unset width gives 0.
    // The hinting value and the flip flag follow them.
    EXPECT_STREQ(engine.fontSignature(),
                 (std::string("Sans,0,0,1,0:768x0,2,0,") + kIdentity + ",0.000000,0.000000,1.000000")
                     .c_str());
}

TEST_F(FontEngineTest, SignatureFollowsEverySetting)
{
    ASSERT_TRUE(loadRegular("arial.ttf", 2));
    engine.height(12.9);
    engine.width(180.0);
    engine.hinting(0);
    engine.flipY(true);
    // 12.9 * 64 = 825.6 is cut to 825, not rounded, and 180 * 64 gives 11520.
    EXPECT_STREQ(engine.fontSignature(),
                 (std::string("arial.ttf,0,0,2,0:825x11520,0,1,") + kIdentity +
                  ",0.000000,0.000000,1.000000")
                     .c_str());
}

TEST_F(FontEngineTest, EmptySignatureAndNoAscenderBeforeAnyFace)
{
    EXPECT_STREQ(engine.fontSignature(), "");
    EXPECT_EQ(engine.changeStamp(), 0);
    EXPECT_EQ(engine.ascender(), 0.0);
    EXPECT_EQ(engine.currentFace(), nullptr);
}

TEST_F(FontEngineTest, SettingsWithoutFaceAreKeptButNotApplied)
{
    // The false result means only that no face could be sized; the value itself is remembered.
    EXPECT_FALSE(engine.height(12.0));
    EXPECT_FALSE(engine.width(3.0));
    engine.hinting(1);
    engine.flipY(true);
    EXPECT_EQ(engine.changeStamp(), 0);
    EXPECT_STREQ(engine.fontSignature(), "");

    ASSERT_TRUE(loadRegular("Sans"));
    // The settings made before loading now take effect: 12 * 64 = 768 and 3 * 64 = 192, with
    // hinting and flip both 1.
    EXPECT_STREQ(engine.fontSignature(),
                 (std::string("Sans,0,0,1,0:768x192,1,1,") + kIdentity + ",0.000000,0.000000,1.000000")
                     .c_str());
}

TEST_F(FontEngineTest, ChangeStampRisesOnEverySettingCallWithAFace)
{
    ASSERT_TRUE(loadRegular("Sans"));
    const int32_t afterLoad = engine.changeStamp();
    EXPECT_EQ(afterLoad, 1);
    engine.height(12.0);
    // Copied into a string, since the pointer may refer to a buffer the engine rewrites later.
    const std::string signature = engine.fontSignature();
    engine.height(12.0);
    engine.hinting(2);
    engine.flipY(false);
    engine.width(0.0);
    // Five calls raise the stamp by five though none changes a value. A new stamp therefore does
    // not prove a new set-up; comparing signatures does.
    EXPECT_EQ(engine.changeStamp(), afterLoad + 5);
    EXPECT_EQ(signature, engine.fontSignature());
}

TEST_F(FontEngineTest, HeightIsStoredIn64thsAndSizesTheFaceInWholePixels)
{
    ASSERT_TRUE(loadRegular("Sans"));
    ASSERT_TRUE(engine.height(12.9));
    EXPECT_NE(std::string(engine.fontSignature()).find(":825x0,"), std::string::npos);
    // The stored 825 / 64 is about 12.89, but the face is sized at 12 whole pixels. With width 0
    // the horizontal size follows the height.
    EXPECT_EQ(engine.currentFace()->size->metrics.y_ppem, 12);
    EXPECT_EQ(engine.currentFace()->size->metrics.x_ppem, 12);
}

TEST_F(FontEngineTest, NegativeAndHugeHeightsAreClamped)
{
    ASSERT_TRUE(loadRegular("Sans"));
    engine.height(-4.0);
    EXPECT_NE(std::string(engine.fontSignature()).find(":0x0,"), std::string::npos);
    engine.height(1e12);
    // 1e12 * 64 does not fit in 32 bits, so the height stops at the largest int32_t; negative
    // heights stop at 0.
    EXPECT_NE(std::string(engine.fontSignature()).find(":2147483647x0,"), std::string::npos);
}

TEST_F(FontEngineTest, AscenderScalesWithHeight)
{
    ASSERT_TRUE(loadRegular("Sans"));
    engine.height(20.0);
    const FT_Face face = engine.currentFace();
    // The scale divides by the face's line height, not by its em size, so the ascender stays below
    // the 20 pixels requested.
    EXPECT_DOUBLE_EQ(engine.ascender(), face->ascender * 20.0 / face->height);
    EXPECT_GT(engine.ascender(), 15.0);
    EXPECT_LT(engine.ascender(), 20.0);
}

TEST_F(FontEngineTest, FaceCacheKeepsTheLast32Names)
{
    // Loads 33 names into 32 places. Faces are listed oldest first, so face0 drops out and face1
    // moves to index 0; an index past the end yields null.
    for (int i = 0; i <= 32; ++i)
        ASSERT_TRUE(loadRegular(("face" + std::to_string(i)).c_str()));
    EXPECT_EQ(engine.faceCount(), 32u);
    EXPECT_STREQ(engine.faceName(0), "face1");
    EXPECT_STREQ(engine.faceName(31), "face32");
    EXPECT_EQ(engine.faceName(32), nullptr);

    // The first name was evicted: selecting it opens it anew and evicts the second.
    ASSERT_TRUE(loadRegular("face0"));
    EXPECT_EQ(engine.faceCount(), 32u);
    EXPECT_STREQ(engine.faceName(0), "face2");
    EXPECT_STREQ(engine.faceName(31), "face0");
}

TEST_F(FontEngineTest, CachedNameKeepsItsFaceWhateverDataIsGiven)
{
    ASSERT_TRUE(loadRegular("arial.ttf"));
    const FT_Face first = engine.currentFace();
    const auto& bold = testfonts::bold();
    // The name alone is the cache key: the bold data and the differing second argument are
    // ignored, and the face opened first is returned.
    ASSERT_TRUE(engine.loadFont("arial.ttf", 3, 1, bold.data(), sizeOf(bold)));
    EXPECT_EQ(engine.currentFace(), first);
    EXPECT_STREQ(engine.currentFace()->style_name, "Regular");
    EXPECT_EQ(engine.faceCount(), 1u);
}

TEST_F(FontEngineTest, LongNameAppearsWholeInTheSignature)
{
    const std::string name(300, 'n');
    ASSERT_TRUE(loadRegular(name.c_str()));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(std::string(engine.fontSignature()).rfind(name + ",0,0,1,0:", 0), 0u);
}

TEST_F(FontEngineTest, NameIsComparedCaseSensitively)
{
    ASSERT_TRUE(loadRegular("Sans"));
    ASSERT_TRUE(loadRegular("sans"));
    EXPECT_EQ(engine.faceCount(), 2u);
}

TEST_F(FontEngineTest, FaceOpensFromAFilePathWithoutData)
{
    // With null data the name is taken as the path of the file to open.
    ASSERT_TRUE(engine.loadFont(testfonts::boldPath(), 0, 1, nullptr, 0));
    ASSERT_NE(engine.currentFace(), nullptr);
    EXPECT_STREQ(engine.currentFace()->style_name, "Bold");
}

struct BadFace {
    const char* what;
    const char* name;
    std::vector<uint8_t> data;
    // Kept apart from data.size() so that a case can pass a length that does not match its bytes,
    // such as -5.
    int32_t size;
};


TEST_F(FontEngineTest, FailedFaceLeavesNoUsableFace)
{
    const std::vector<uint8_t> junk(64, 0x5A);
    const std::vector<BadFace> cases = {
        {"junk bytes", "junk", junk, 64},
        {"negative size", "negative", junk, -5},
        {"missing file", "/nonexistent/font.ttf", {}, 0},
        {"no name", nullptr, junk, 64},
    };
    for (const BadFace& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a working face, which shows that the failure drops it instead of
        // leaving it selected.
        ASSERT_TRUE(loadRegular("Sans"));
        engine.height(12.0);
        const int32_t stamp = engine.changeStamp();
        EXPECT_FALSE(engine.loadFont(c.name, 0, 1, c.data.empty() ? nullptr : c.data.data(), c.size));
        EXPECT_NE(engine.lastError(), 0);
        EXPECT_EQ(engine.currentFace(), nullptr);
        // The stamp rises on failure too, so code that watches it notices that the face is gone.
        EXPECT_GT(engine.changeStamp(), stamp);
        EXPECT_STREQ(engine.fontSignature(), "");
        EXPECT_EQ(engine.ascender(), 0.0);
        EXPECT_FALSE(engine.height(12.0));
        EXPECT_FALSE(engine.prepareGlyph('H'));
    }
}

TEST_F(FontEngineTest, FailedFaceKeepsTheEvictionItCaused)
{
    for (int i = 0; i < 32; ++i)
        ASSERT_TRUE(loadRegular(("face" + std::to_string(i)).c_str()));
    const std::vector<uint8_t> junk(64, 0);
    // The full cache gives up its oldest face before the new one is opened. When the opening
    // fails, face0 is not restored and 31 faces remain.
    EXPECT_FALSE(engine.loadFont("junk", 0, 1, junk.data(), 64));
    EXPECT_EQ(engine.faceCount(), 31u);
    EXPECT_STREQ(engine.faceName(0), "face1");
}

} // namespace
