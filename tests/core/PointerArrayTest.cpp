/*
 * Checks that the pointer array grows in steps of five, gives null outside its range and holds
 * copies of its own.
 */
#include "core/PointerArray.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Descriptor {
    int id = 0;
    std::string name;
};

TEST(PointerArray, StartsEmptyWithFiveSlots)
{
    Core::PointerArray<Descriptor> list;
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.capacity(), 5);
    EXPECT_EQ(list.get(0), nullptr);
}

TEST(PointerArray, GrowsByFiveAndKeepsCopies)
{
    Core::PointerArray<Descriptor> list;
    Descriptor d;
    for (int i = 0; i < 6; ++i) {
        d.id = i;
        ASSERT_TRUE(list.append(d));
        // The first five elements fit in the initial slots; the sixth, with i = 5, raises the
        // capacity to 10.
        EXPECT_EQ(list.capacity(), i < 5 ? 5 : 10);
    }
    d.id = 99; // the list holds its own copies
    EXPECT_EQ(list.count(), 6);
    EXPECT_EQ(list.get(0)->id, 0);
    EXPECT_EQ(list.get(5)->id, 5);
    EXPECT_EQ(list.get(6), nullptr);
    EXPECT_EQ(list.get(-1), nullptr);
}

TEST(PointerArray, AssignStartsAgainFromOther)
{
    Core::PointerArray<Descriptor> list;
    for (int i = 0; i < 7; ++i)
        list.append({i, "x"});
    Core::PointerArray<Descriptor> one;
    one.append({42, "one"});
    list.assign(one);
    EXPECT_EQ(list.count(), 1);
    // The capacity goes back from 10 to 5, as in a new list.
    EXPECT_EQ(list.capacity(), 5);
    EXPECT_EQ(list.get(0)->name, "one");
    EXPECT_NE(list.get(0), one.get(0));
    // Assigning a list to itself must not clear it before copying.
    list.assign(list);
    EXPECT_EQ(list.count(), 1);
}

} // namespace
