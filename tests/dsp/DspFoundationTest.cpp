/*
 * Exercises the low-level building blocks: aligned allocation, reference counting, the float
 * buffer and the base class for processors. The tests share no state, so they can run in any
 * order. Two small subclasses serve as probes: one reports its destruction through a bool, the
 * other supplies only the per-sample slots, so block calls can give the right numbers only by
 * reaching them.
 */
#include "dsp/AlignedMemory.h"
#include "dsp/DspBaseObject.h"
#include "dsp/FloatBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

TEST(AlignedMemory, AlignsAndStoresTheRawBlockBeforeTheAddress)
{
    // An alignment of 2 is smaller than a pointer, so the address still has to leave room for the
    // stored raw pointer in front of it.
    for (std::size_t alignment : {2u, 16u, 64u, 4096u}) {
        auto* p = static_cast<unsigned char*>(DSP::alignedMalloc(100, alignment));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignment, 0u);
        void* raw = nullptr;
        // Copied bytewise, because with an alignment of 2 the stored pointer may itself lie at an
        // address unfit for a direct load.
        std::memcpy(&raw, p - sizeof(void*), sizeof(void*));
        EXPECT_LE(static_cast<unsigned char*>(raw) + sizeof(void*), p);
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(p[i], 0);
        DSP::alignedFree(p);
    }
}

TEST(AlignedMemory, RefusesAlignmentsThatAreNotPowersOfTwo)
{
    // 24 is a multiple of 8 and is refused all the same.
    EXPECT_EQ(DSP::alignedMalloc(100, 24), nullptr);
    EXPECT_EQ(DSP::alignedMalloc(100, 3), nullptr);
    DSP::alignedFree(nullptr);
}

TEST(AlignedMemory, ReallocFloatsReplacesAndZeroCountEmptiesTheSlot)
{
    float* slot = DSP::allocFloats(8);
    ASSERT_NE(slot, nullptr);
    // The mark shows whether old contents survive: after the change to 16 floats this element must
    // read 0, not 1.
    slot[0] = 1.0f;
    DSP::reallocFloats(&slot, 16);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot[0], 0.0f);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(slot) % 16, 0u);
    DSP::reallocFloats(&slot, 0);
    EXPECT_EQ(slot, nullptr);
}

// Holds a reference, so the flag must outlive the object.
struct DeleteProbe : DSP::CReferencedObject {
    explicit DeleteProbe(bool& deleted) : deleted_(deleted) {}
    ~DeleteProbe() override { deleted_ = true; }
    bool& deleted_;
};

TEST(ReferencedObject, LastReleaseDeletes)
{
    bool deleted = false;
    auto* object = new DeleteProbe(deleted);
    object->addRef();
    // The count starts at one, and addRef makes it two. The first release leaves an owner and
    // returns 0; the second deletes the object and returns 1, after which the pointer dangles.
    EXPECT_EQ(object->release(), 0);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(object->release(), 1);
    EXPECT_TRUE(deleted);
}

TEST(FloatBuffer, AllocatesZeroedAlignedDataAndIgnoresNonPositiveSizes)
{
    auto* buffer = new DSP::MEMORY::CFloatBuffer;
    buffer->allocate(0);
    EXPECT_EQ(buffer->data(), nullptr);
    buffer->allocate(33);
    ASSERT_NE(buffer->data(), nullptr);
    EXPECT_EQ(buffer->size(), 33);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer->data()) % 16, 0u);
    // Index 32 is the single float left over after eight groups of four, which clearing by whole
    // groups would miss.
    buffer->data()[32] = 5.0f;
    buffer->clear();
    EXPECT_EQ(buffer->data()[32], 0.0f);
    buffer->allocate(4); // a second allocation replaces the first without leaking
    EXPECT_EQ(buffer->size(), 4);
    buffer->release();
}

// Left and right get different offsets, so swapped channels change the result. Each slot reads its
// input before writing, which lets input and output be the same memory.
struct Doubler : DSP::CDspBaseObject {
    void processSample(const float* in, float* out) override { *out = *in * 2.0f; }
    void processSampleStereo(const float* l, const float* r, float* ol, float* orr) override
    {
        *ol = *l + 1.0f;
        *orr = *r - 1.0f;
    }
};

TEST(DspBaseObject, BlockAndInPlaceSlotsForwardToTheSampleSlots)
{
    Doubler doubler;
    std::vector<float> mono{1, 2, 3, 4};
    doubler.processBlockInPlace(mono.data(), 4);
    EXPECT_EQ(mono, (std::vector<float>{2, 4, 6, 8}));

    std::vector<float> left{0, 0}, right{0, 0};
    float* pair[2] = {left.data(), right.data()};
    doubler.processBlockStereoInPlace(pair, 2);
    EXPECT_EQ(left, (std::vector<float>{1, 1}));
    EXPECT_EQ(right, (std::vector<float>{-1, -1}));

    DSP::CDspBaseObject* base = &doubler;
    base->setSampleRate(48000.0f);
    EXPECT_EQ(base->getSampleRate(), 48000.0f);
    EXPECT_EQ(base->query(), 0);
}

} // namespace
