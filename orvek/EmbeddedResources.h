#pragma once

// The two "RESOURCE2" blobs linked in as read-only data at build time (orvek_resources):
// the main blob (presets and images) and the font blob ("arial.ttf", "arialbd.ttf").
// They live as long as the library and are never written, so every instance may open
// stores over them at once.
struct ResourceBlob {
    const void* data;
    int size;
};

ResourceBlob mainResourceBlob() noexcept;
ResourceBlob fontResourceBlob() noexcept;
