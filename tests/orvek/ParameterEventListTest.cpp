/*
 * Checks the list that holds parameter changes until they are applied. It keeps one entry per
 * parameter, found by address, so a repeated change overwrites offset and values in place.
 */
#include "orvek/ParameterEventList.h"
#include "orvek/ParameterProperty.h"

#include <gtest/gtest.h>

namespace {

using Orvek::ParameterEventList;
using Orvek::ParameterProperty;

TEST(ParameterEventList, ASecondChangeOfTheSameParameterReplacesTheFirst)
{
    ParameterProperty p;
    ParameterEventList list;
    list.add(3, 0.5f, 0.25f, &p);
    list.add(9, 0.8f, 0.75f, &p);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0).sampleOffset, 9);
    EXPECT_FLOAT_EQ(list.at(0).plainValue, 0.8f);
    EXPECT_FLOAT_EQ(list.at(0).normalized, 0.75f);
}

TEST(ParameterEventList, ChangesOfTwoParametersKeepTheirOrderAndClearDropsAppliedOnes)
{
    ParameterProperty first, second;
    ParameterEventList list;
    list.add(1, 1, 1, &first);
    list.add(2, 2, 2, &second);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(0).parameter, &first);
    // A null parameter marks an entry as applied. Clearing with false drops only such entries and
    // closes the gap, so the second change moves to index 0; true empties the list.
    list.at(0).parameter = nullptr;
    list.clear(false);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0).parameter, &second);
    list.clear(true);
    EXPECT_EQ(list.count(), 0);
}

TEST(ParameterEventList, AFullListRefusesNewParametersButStillReplaces)
{
    ParameterProperty a, b;
    ParameterEventList list(1);
    EXPECT_TRUE(list.add(0, 1, 1, &a));
    EXPECT_FALSE(list.add(0, 1, 1, &b));
    // Replacing needs no new slot, so it succeeds even at the capacity of 1.
    EXPECT_TRUE(list.add(4, 2, 2, &a));
    EXPECT_EQ(list.at(0).sampleOffset, 4);
}

} // namespace
