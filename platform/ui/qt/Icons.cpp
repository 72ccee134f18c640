/*
 * Turns icon resources into shared handles and decodes their PNG data into pixmaps. An icon
 * without a 32 pixel image gets no handle, which is why that size can stand in when another is
 * missing.
 */
#include "platform/ui/qt/Icons.h"

#include <map>
#include <span>

#include "res/Icon.h"

namespace corvane::ui {

HICON LoadIconResource(unsigned id) {
    static std::map<unsigned, IconHandleData> handles;
    if (res::IconImage(id, 32).empty()) {
        return nullptr;
    }
    // Map nodes never move, so a handle stays valid while others are added, and equal ids give
    // equal pointers.
    return &handles.try_emplace(id, IconHandleData{id}).first->second;
}

QPixmap IconPixmap(HICON icon, int size) {
    if (!icon) {
        return {};
    }
    std::span<const unsigned char> png = res::IconImage(icon->resourceId, size);
    if (png.empty()) {
        png = res::IconImage(icon->resourceId, 32);
    }
    QPixmap image;
    image.loadFromData(png.data(), static_cast<uint>(png.size()), "PNG");
    return image.width() == size ? image : image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QIcon MakeQIcon(HICON icon) {
    QIcon result;
    if (icon) {
        result.addPixmap(IconPixmap(icon, 16));
        result.addPixmap(IconPixmap(icon, 32));
    }
    return result;
}

} // namespace corvane::ui
