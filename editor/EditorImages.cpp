/*
 * Keeps one process-wide set of editor bitmaps behind a lock and a count of live editors.
 * acquire() fills the set when the count is 0 and release() empties it when the count returns to
 * 0, so get() answers a bitmap just between the two. The entry names are looked up by the Image
 * value. The load count and the record of reported failures outlive each release.
 */
#include "editor/EditorImages.h"

#include "velmo/drawing/Bitmap.h"
#include "velmo/drawing/PNGStream.h"

#include "orvek/EmbeddedResources.h"
#include "orvek/ResourceStore.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <utility>

namespace {

// Indexed by EditorImages::Image, so the order must follow the enum. A name missing at the end
// would compile and leave a null pointer.
constexpr std::array<const char*, EditorImages::kImageCount> kEntryNames = {
    "Background.png",    "dial87px.png",     "dial54px_small.png", "ledOn.png",
    "ledOff.png",        "linkBtn.png",      "HorizontalDip.png",  "ArrowDownBig.png",
    "ArrowLeftBig.png",  "ArrowRightBig.png", "MixDialFilmstrip.png",
};

struct SharedImages {
    std::mutex lock;
    int32_t liveEditors = 0;
    int32_t loads = 0;
    std::array<Velmo::Retained<Velmo::CBitmap>, EditorImages::kImageCount> images;
    // A broken image is reported once, however often the images are loaded again.
    std::array<bool, EditorImages::kImageCount> reported{};
};

// Built on first use, which C++ makes thread-safe.
SharedImages& shared()
{
    static SharedImages instance;
    return instance;
}

Velmo::Retained<Velmo::CBitmap> loadImage(ResourceStore& store, int32_t index, SharedImages& state)
{
    Velmo::Retained<Velmo::CBitmap> bitmap = Velmo::makeRetained<Velmo::CBitmap>();
    Velmo::PNGNewResourceStream stream(store);
    if (stream.open(kEntryNames[index]) && bitmap->loadPNG(&stream))
        return bitmap;
    // exchange answers the old flag, so the first failure prints and later ones find true.
    // release() leaves the flag alone.
    if (!std::exchange(state.reported[index], true))
        std::fprintf(stderr, "zentraXL: editor image \"%s\" is missing or unreadable\n", kEntryNames[index]);
    return {};
}

void loadAll(SharedImages& state)
{
    // All or nothing: an allocation failure half-way leaves no image behind.
    std::array<Velmo::Retained<Velmo::CBitmap>, EditorImages::kImageCount> loaded;
    ResourceStore store;
    const ResourceBlob blob = mainResourceBlob();
    store.openResources(blob.data, blob.size);
    for (int32_t i = 0; i < EditorImages::kImageCount; ++i)
        loaded[i] = loadImage(store, i, state);
    store.closeResources();
    state.images = std::move(loaded);
    // Counts the pass even when single images failed to load.
    ++state.loads;
}

} // namespace

void EditorImages::acquire()
{
    SharedImages& state = shared();
    std::lock_guard guard(state.lock);
    // Loading comes before the count goes up: if it throws, the count stays 0 and the next
    // acquire() tries again.
    if (state.liveEditors == 0)
        loadAll(state);
    ++state.liveEditors;
}

void EditorImages::release() noexcept
{
    SharedImages& state = shared();
    std::lock_guard guard(state.lock);
    // With two editors the first call goes from 2 to 1 and returns, the second reaches 0 and
    // clears. An unmatched call at 0 changes nothing.
    if (state.liveEditors <= 0 || --state.liveEditors > 0)
        return;
    // Controls that still show an image hold references of their own.
    for (Velmo::Retained<Velmo::CBitmap>& image : state.images)
        image.reset();
}

Velmo::CBitmap* EditorImages::get(Image image) noexcept
{
    if (image < 0 || image >= kImageCount)
        return nullptr;
    SharedImages& state = shared();
    std::lock_guard guard(state.lock);
    // A borrowed pointer: the set keeps it alive while an editor is counted, and longer use needs
    // a reference of its own.
    return state.images[image].get();
}

const char* EditorImages::entryName(Image image) noexcept
{
    return image >= 0 && image < kImageCount ? kEntryNames[image] : "";
}

int32_t EditorImages::liveCount() noexcept
{
    SharedImages& state = shared();
    std::lock_guard guard(state.lock);
    return state.liveEditors;
}

int32_t EditorImages::loadCount() noexcept
{
    SharedImages& state = shared();
    std::lock_guard guard(state.lock);
    return state.loads;
}
