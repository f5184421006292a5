/*
 * Runs one reference-count check over several kinds of object that hold an image. A table gives,
 * for each kind, the functions that build it, set and read its image and copy it, and the single
 * test walks the table without knowing the classes. A further class is covered by adding a row.
 */
#include "velmo/controls/Knob.h"
#include "velmo/controls/menus/MenuItem.h"
#include "velmo/drawing/Bitmap.h"
#include "velmo/views/View.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Velmo;

namespace {

// An object that holds one image through a setter: what it is, how it is built, set, read
// and (for views) copied.
struct ImageHolder {
    const char* name;
    std::function<CBaseObject*()> make;
    std::function<void(CBaseObject*, CBitmap*)> set;
    std::function<CBitmap*(CBaseObject*)> get;
    // Null for a kind that is not copied, such as the menu item; the test then skips the copy
    // step.
    std::function<CBaseObject*(CBaseObject*)> copy;
};

// The cast is unchecked, so it may be used only in rows whose make function builds a view.
CView* asView(CBaseObject* object)
{
    return static_cast<CView*>(object);
}

const ImageHolder kHolders[] = {
    {"view background", [] { return static_cast<CBaseObject*>(new CView(CRect(0, 0, 10, 10))); },
     [](CBaseObject* o, CBitmap* b) { asView(o)->setBackground(b); },
     [](CBaseObject* o) { return asView(o)->getBackground(); },
     [](CBaseObject* o) { return static_cast<CBaseObject*>(asView(o)->clone()); }},
    {"knob handle",
     [] { return static_cast<CBaseObject*>(new CKnob(CRect(0, 0, 40, 40), nullptr, 0, nullptr, nullptr)); },
     [](CBaseObject* o, CBitmap* b) { static_cast<CKnob*>(o)->setHandleImage(b); },
     [](CBaseObject* o) { return static_cast<CKnob*>(o)->getHandleImage(); },
     [](CBaseObject* o) { return static_cast<CBaseObject*>(asView(o)->clone()); }},
    {"menu item icon", [] { return static_cast<CBaseObject*>(new CMenuItem("entry")); },
     [](CBaseObject* o, CBitmap* b) { static_cast<CMenuItem*>(o)->setIcon(b); },
     [](CBaseObject* o) { return static_cast<CMenuItem*>(o)->getIcon(); }, nullptr},
};

} // namespace

TEST(HeldImage, EveryHolderKeepsOneReferenceAndGivesItBack)
{
    for (const ImageHolder& holder : kHolders) {
        SCOPED_TRACE(holder.name);
        // The test keeps this first reference to the end, so the count can still be read after the
        // holder has let go: 1 here, 2 while held, 3 with a copy, and 1 again after clearing.
        auto* image = new CBitmap();
        CBaseObject* object = holder.make();
        holder.set(object, image);
        EXPECT_EQ(holder.get(object), image);
        EXPECT_EQ(image->referenceCount(), 2);
        // Setting the same image again must not let it go on the way.
        holder.set(object, image);
        EXPECT_EQ(image->referenceCount(), 2);
        if (holder.copy) {
            CBaseObject* copy = holder.copy(object);
            EXPECT_EQ(holder.get(copy), image);
            EXPECT_EQ(image->referenceCount(), 3);
            copy->release();
            EXPECT_EQ(image->referenceCount(), 2);
        }
        holder.set(object, nullptr);
        EXPECT_EQ(holder.get(object), nullptr);
        EXPECT_EQ(image->referenceCount(), 1);
        // Set once more so that the object goes while it holds the image: the count must fall from
        // 2 to 1 through its destruction, not through a setter.
        holder.set(object, image);
        object->release();
        EXPECT_EQ(image->referenceCount(), 1);
        image->release();
    }
}
