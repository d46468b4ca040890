// The piece preview offscreen: true scale, and a golden strip of pages in every direction,
// frame shape and alignment, compared within a small tolerance.
#include "editor/preview/piece_renderer.h"

#include "editor/core/piece_geometry.h"
#include "platform/codepage.h"
#include "tests/support/golden.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace k7::editor;
using k7::platform::CodePage;

namespace {

// The function-local statics keep argc and argv alive as long as the application, which
// QGuiApplication requires; the application is built on the first call and never deleted, so every
// fixture in this binary shares one instance.
QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "k7_editor_preview_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

// Builds a page of the given format holding one or two lines of lettering; the second line
// defaults to empty.
CPageObj Page(PageFormat format, std::string first, std::string second = {}) {
    CPageObj page(format);
    page.FirstLine = std::move(first);
    page.SecondLine = std::move(second);
    return page;
}

std::vector<CPageObj> GoldenPages() {
    // Fields: direction, frame, size, lines - 1, spacing, cut length, set length, alignment, count.
    return {
        Page({0, 1, 3, 0, 0, 0, 8, 0, 3}, "K7-Duo"),
        Page({1, 2, 2, 1, 1, 0, 8, 0, 1}, "A-1", "B(2)"),
        Page({2, 4, 3, 0, 0, 1, 20, 2, 12}, "AB"),
        Page({0, 5, 5, 0, 0, 1, 40, 1, 1}, "PANEL7"),  // 49 mm of 40: cut short, marked
        Page({0, 3, 1, 1, 2, 1, 30, 4, 2}, "X1", "Y22"),
    };
}

// Pixels whose channels differ by more than a little; the first one is reported.
::testing::AssertionResult ImagesClose(const QImage& expected, const QImage& actual, double max_share) {
    // A size mismatch fails at once, so the pixel loop below never reads outside the actual image.
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure() << "size " << actual.width() << " x " << actual.height() << ", expected "
                                             << expected.width() << " x " << expected.height();
    long differing = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            // Each of red, green and blue may differ by up to 32 of 255; alpha is not compared.
            QRgb a = expected.pixel(x, y), b = actual.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 32 || std::abs(qGreen(a) - qGreen(b)) > 32 ||
                std::abs(qBlue(a) - qBlue(b)) > 32) {
                // The post-increment is zero only for the first differing pixel, so first_x and
                // first_y keep that pixel's place.
                if (differing++ == 0) first_x = x, first_y = y;
            }
        }
    // max_share is a fraction of all pixels: at 0.002, a 1000 x 100 picture may have up to 200
    // differing pixels.
    if (differing <= max_share * expected.width() * expected.height()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, the first at x " << first_x << ", y "
                                         << first_y;
}

class PieceRenderer : public ::testing::Test {
protected:
    // The pointers are taken in the constructor body, after every member is built; pages is const,
    // so its addresses stay fixed for the test's lifetime.
    PieceRenderer() {
        for (const CPageObj& page : pages) pointers.push_back(&page);
    }
    // Declared first so that the application exists before the renderer and the code page are
    // built.
    QGuiApplication& app = App();
    const CodePage latin{1252};
    // latin is declared above, so it is built before the renderer that receives it.
    k7::preview::PieceRenderer renderer{latin};
    const std::vector<CPageObj> pages = GoldenPages();
    std::vector<const CPageObj*> pointers;
};

}  // namespace

TEST_F(PieceRenderer, PiecesAreDrawnAtTrueScale) {
    int strip_width = 0;
    for (const CPageObj& page : pages) {
        for (double scale : {4.0, 12.5}) {
            QImage image = renderer.Piece(page, scale);
            PieceGeometry piece = GeometryOf(page, latin);
            // The piece is scaled as a whole: for example, 40 mm at 12.5 pixels per mm gives 500
            // pixels, and the height adds the fixed caption strip under the piece.
            EXPECT_EQ(image.width(), std::lround(piece.length * scale));
            EXPECT_EQ(image.height(), std::lround(piece.width * scale) + renderer.kCaptionHeight);
        }
        // Sums the widths at 8 pixels per mm, so the strip is checked against its pieces placed
        // side by side.
        strip_width += renderer.Piece(page, 8).width();
    }
    CPageObj blank = Page({}, "");
    pointers.push_back(&blank);  // not sent, so not in the strip
    // The blank page is in the list but adds no width, so the strip is exactly the five golden
    // pieces.
    EXPECT_EQ(renderer.Strip(pointers, 8).width(), strip_width);
    // A strip with nothing to draw comes back as a null image, not as an empty picture.
    EXPECT_TRUE(renderer.Strip(std::vector<const CPageObj*>{&blank}, 8).isNull());
}

TEST_F(PieceRenderer, LengthsFromAFileAreBounded) {
    CPageObj page = Page({0, 0, 3, 0, 0, 1, 2000000000, 0, 1}, "A");  // a set length no dialog takes
    // An out-of-range set length is clamped to the renderer's largest width instead of producing a
    // huge image.
    EXPECT_EQ(renderer.Piece(page, 100).width(), renderer.kMaxLength);
    page.CutLengthVal = -5;
    // A negative cut length still gives a picture one pixel wide.
    EXPECT_EQ(renderer.Piece(page, 10).width(), 1);

    std::vector<const CPageObj*> long_strip(300, &pages[3]);  // 300 x 40 mm at 4 pixels per mm
    // StripLength reports the unclamped total, and Strip returns null rather than a clipped
    // picture once that total passes the limit.
    EXPECT_GT(renderer.StripLength(long_strip, 4), renderer.kMaxLength);
    EXPECT_TRUE(renderer.Strip(long_strip, 4).isNull());
}

TEST_F(PieceRenderer, GoldenStrip) {
    // Both images are converted to RGB32 so that pixel() returns values of the same format in
    // each.
    QImage actual = renderer.Strip(pointers, 8).convertToFormat(QImage::Format_RGB32);
    // If the file is absent, the null image is reported as a plain failure instead of a size
    // mismatch.
    QImage expected(QString::fromStdString(k7::test::DataPath("preview_strip.png").string()));
    ::testing::AssertionResult close =
        expected.isNull() ? ::testing::AssertionFailure() << "no golden picture"
                          : ImagesClose(expected.convertToFormat(QImage::Format_RGB32), actual, 0.002);
    if (!close) {
        // On failure the picture from this run is saved to the temporary folder, and its path is
        // added to the message so it can be inspected or used as the new golden picture.
        std::filesystem::path out = std::filesystem::temp_directory_path() / "preview_strip.actual.png";
        actual.save(QString::fromStdString(out.string()));
        close << " (this run's picture: " << out.string() << ")";
    }
    EXPECT_TRUE(close);
}
