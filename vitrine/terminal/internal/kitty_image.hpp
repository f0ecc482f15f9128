#pragma once

// The PC's picture through the kitty graphics protocol. Internal to the
// terminal host.

#include <cstdint>
#include <span>
#include <string>

#include "vitrine/picture/frame_picture.hpp"

namespace vitrine {

// Appends to `out` the whole of `picture`, each pixel as `scale` x
// `scale`, as image `id` shown at the text cursor's cell; the cursor stays
// where it is and the terminal sends no reply. RGB, zlib-compressed where
// that is smaller, in chunks the protocol allows.
void append_kitty_image(std::string& out, const picture::Picture& picture, int scale, uint32_t id);

// Appends the part `rect` of `picture` at `scale` (`rect` in the scaled
// picture's pixels) written over the same part of image `id` in place,
// and the image shown again: only that part is sent. `rect` must lie
// inside the scaled picture.
void append_kitty_edit(std::string& out, const picture::Picture& picture, picture::PixelRect rect, int scale,
                       uint32_t id);
// The same for several parts, the image shown again once.
void append_kitty_edit(std::string& out, const picture::Picture& picture, std::span<const picture::PixelRect> parts,
                       int scale, uint32_t id);

// Appends the deletion of image `id`, its data and wherever it is shown.
void append_kitty_delete(std::string& out, uint32_t id);

}  // namespace vitrine
