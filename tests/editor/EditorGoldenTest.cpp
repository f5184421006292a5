/*
 * Opens the untouched editor, lets it settle and compares it with a golden.
 */
#include "tests/editor/EditorFixture.h"

namespace {

using namespace editortest;

class EditorGolden : public EditorTest {};

TEST_F(EditorGolden, DefaultsWithThePagesClosed)
{
    open();
    settle();
    EXPECT_TRUE(matchesGolden("editor-defaults"));
}

} // namespace
