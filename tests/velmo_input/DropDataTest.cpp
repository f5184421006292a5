/*
 * Checks the two halves of a drop: turning file URIs into local paths, and handing items out of a
 * drag container. Refusal has no error code: a refused URI gives an empty path, and a URI list
 * leaves such lines out. A container is walked with first and then next until null comes back, and
 * both calls also write the item's size and type.
 */
#include "velmo/input/DragContainer.h"
#include "velmo/input/DropData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace Velmo;

TEST(DropData, FileUrisBecomeDecodedAbsolutePaths)
{
    const struct {
        const char* uri;
        const char* path; // empty: refused
    } cases[] = {
        {"file:///home/me/My%20Preset.fxp", "/home/me/My Preset.fxp"},
        {"file://localhost/tmp/a.fxp", "/tmp/a.fxp"},
        {"FILE:///tmp/%C3%A4.fxp", "/tmp/\xC3\xA4.fxp"},
        {"file:/tmp/short.fxp", "/tmp/short.fxp"},
        {"file://otherhost/tmp/a.fxp", ""},
        {"file://localhostx/tmp/a.fxp", ""},
        {"http://example.invalid/a.fxp", ""},
        {"file://relative", ""},
        {"file:///tmp/a%0Ab.fxp", ""},
        {"file:///tmp/a%00b.fxp", ""},
        {"file:///tmp/a%7Fb", ""},
        {"file:///tmp/bad%2", ""},
        {"file:///tmp/bad%zz", ""},
        {"file:///tmp/a.fxp?x=1", ""},
        {"file://", ""},
    };
    // The host may be missing, empty or exactly localhost, and the scheme ignores case. Escapes
    // are decoded to bytes, so %C3%A4 becomes one UTF-8 letter. Refused are control bytes such as
    // %0A, %00 and %7F, cut or non-hex escapes, and a query.
    for (const auto& c : cases)
        EXPECT_EQ(pathFromFileUri(c.uri), c.path) << c.uri;
}

TEST(DropData, OverlongPathIsRefused)
{
    // The last slash of the prefix belongs to the path, so one slash and kMaxDroppedPathBytes - 1
    // letters reach the limit exactly.
    const std::string longest = "file:///" + std::string(kMaxDroppedPathBytes - 1, 'a');
    EXPECT_EQ(pathFromFileUri(longest).size(), kMaxDroppedPathBytes);
    EXPECT_TRUE(pathFromFileUri(longest + "a").empty());
}

TEST(DropData, UriListKeepsOnlyLocalFilesInOrder)
{
    // Mixes both line endings, a blank line and a last line without an ending.
    const std::string list = "# a comment\r\n"
                             "file:///a/one.fxp\r\n"
                             "http://example.invalid/x\r\n"
                             "\r\n"
                             "file:///a/two.fxp\n"
                             "file:///a/three.fxp";
    const std::vector<std::string> expected{"/a/one.fxp", "/a/two.fxp", "/a/three.fxp"};
    EXPECT_EQ(filesFromUriList(list), expected);
    EXPECT_TRUE(filesFromUriList("").empty());
}

TEST(DragContainer, FilesAreHandedOutTerminatedInOrder)
{
    Retained<CDragContainer> container = Retained<CDragContainer>::adopt(CDragContainer::withFiles({"/a", "/bc"}));
    EXPECT_EQ(container->getCount(), 2);
    EXPECT_EQ(container->getType(0), CDragContainer::kFile);
    // Odd starting values show that first really writes both results.
    long size = -5;
    long type = -5;
    auto* item = static_cast<const char*>(container->first(size, type));
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item, "/a");
    // The size of a file item leaves out the terminator, though the string has one.
    EXPECT_EQ(size, 2);
    EXPECT_EQ(type, CDragContainer::kFile);
    item = static_cast<const char*>(container->next(size, type));
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item, "/bc");
    EXPECT_EQ(container->next(size, type), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(type, CDragContainer::kUnknown);
    // first starts over.
    EXPECT_STREQ(static_cast<const char*>(container->first(size, type)), "/a");
}

TEST(DragContainer, TextIsOneItemWithItsTerminator)
{
    Retained<CDragContainer> container = Retained<CDragContainer>::adopt(CDragContainer::withText("hi"));
    EXPECT_EQ(container->getCount(), 1);
    EXPECT_EQ(container->getType(0), CDragContainer::kText);
    long size = 0;
    long type = 0;
    auto* item = static_cast<const char*>(container->first(size, type));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(size, 3);
    // The counted size is 3, "hi" and its terminator; the fourth byte compared is one more zero
    // behind it.
    EXPECT_EQ(std::memcmp(item, "hi\0\0", 4), 0);
    EXPECT_EQ(type, CDragContainer::kText);
    EXPECT_EQ(container->next(size, type), nullptr);
}

TEST(DragContainer, WithoutDataEveryAnswerSaysSo)
{
    Retained<CDragContainer> container = makeRetained<CDragContainer>();
    long size = 9;
    long type = 9;
    EXPECT_EQ(container->first(size, type), nullptr);
    EXPECT_EQ(type, CDragContainer::kNoData);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(container->getType(0), CDragContainer::kNoData);
    EXPECT_EQ(container->getCount(), 0);
    Retained<CDragContainer> unknown = Retained<CDragContainer>::adopt(CDragContainer::withUnknownData());
    // Data of an unknown kind is told apart from no data by its type, though both give a null
    // item.
    EXPECT_EQ(unknown->getType(0), CDragContainer::kUnknown);
    EXPECT_EQ(unknown->first(size, type), nullptr);
}

} // namespace
