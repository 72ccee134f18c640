// The program icon as the program carries it: rendered from its drawing when building, at the two sizes
// the window shows.
#include "res/Icon.h"

#include <gtest/gtest.h>
#include <set>

#include <QImage>

namespace corvane {
namespace {

// Decodes the icon's embedded PNG at 16 and at 32 pixels and checks its size, its colours and two
// telling pixels, then checks that size 24 and the id after the icon's each yield an empty span.
TEST(ProgramIcon, BothSizesAreWholeImagesInTheDrawingsFewColours) {
    for (const int size : {16, 32}) {
        SCOPED_TRACE(size);
        const std::span<const unsigned char> png = res::IconImage(res::IDR_MAINFRAME, size);
        QImage image;
        ASSERT_TRUE(image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
        ASSERT_EQ(image.size(), QSize(size, size));
        std::set<QRgb> colours;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = image.pixel(x, y);
                EXPECT_TRUE(qAlpha(pixel) == 0 || qAlpha(pixel) == 255) << x << "," << y << " is half see-through";
                // Clear pixels are all counted as 0, whatever colour bits they carry, so together
                // they use one of the 16 places at most.
                colours.insert(qAlpha(pixel) == 0 ? 0 : pixel);
            }
        }
        EXPECT_LE(colours.size(), 16u);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the corner shows the desktop behind";
        // The same spot of the drawing at both sizes: 16 * 3 / 16 = 3 and 32 * 3 / 16 = 6.
        EXPECT_EQ(image.pixel(size * 3 / 16, size * 3 / 16), qRgb(255, 255, 255)) << "the page is white";
    }
}

TEST(ProgramIcon, NoOtherIconOrSize) {
    EXPECT_TRUE(res::IconImage(res::IDR_MAINFRAME, 24).empty());
    EXPECT_TRUE(res::IconImage(res::IDR_MAINFRAME + 1, 32).empty());
}

} // namespace
} // namespace corvane
