// Reading a PNG document into 8-bit gray rows for papplJobFilterImage.
#include "driver/app/png_filter.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace k7::app {
namespace {

// The context libpng hands back to OnError and OnWarning through png_get_error_ptr: the job for
// logging, and the text of the error that ended reading.
struct Reader {
    pappl_job_t* job;
    std::string error;
};

// libpng must not continue after an error: its message is kept and reading ends.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    static_cast<Reader*>(png_get_error_ptr(png))->error = message;
    // Control returns to the setjmp in ReadPicture, which frees the libpng structures and returns
    // false.
    png_longjmp(png, 1);
}

// Warnings are only logged against the job, and reading goes on.
void OnWarning(png_structp png, png_const_charp message) {
    papplLogJob(static_cast<Reader*>(png_get_error_ptr(png))->job, PAPPL_LOGLEVEL_WARN, "PNG: %s", message);
}

// Logs the reason, shows it to clients and marks the document as a format error; it returns false
// so callers can write return Refuse(...).
bool Refuse(pappl_job_t* job, const std::string& why) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "%s", why.c_str());
    papplJobSetMessage(job, "%s", why.c_str());
    papplJobSetReasons(job, PAPPL_JREASON_DOCUMENT_FORMAT_ERROR, PAPPL_JREASON_NONE);
    return false;
}

// ppi is 0 when the PNG records no pixel density; gray holds width times height bytes, one per
// pixel, row after row.
struct Picture {
    int width = 0;
    int height = 0;
    int ppi = 0;
    std::vector<unsigned char> gray;
};

// Reads the whole picture as 8-bit gray composed over white; false with reader.error set.
bool ReadPicture(std::FILE* file, Reader& reader, Picture& picture) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Either allocation failing leaves info null; png_destroy_read_struct accepts a null png and
    // frees whatever was made.
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        reader.error = "no memory";
        return false;
    }
    std::vector<png_bytep> rows;
    // Nothing that needs destruction is made between here and the reads that may jump back.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    // A picture wider or taller than kMaxPictureSide makes png_read_info call OnError, so gray
    // never exceeds 16384 x 16384 bytes (256 MiB).
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    picture.ppi = static_cast<int>(png_get_x_pixels_per_inch(png, info));
    // These transforms, applied during png_read_image, bring palette, low-depth, 16-bit, colour
    // and transparent pictures alike to one 8-bit gray byte per pixel: expand to 8 bits, scale 16
    // to 8, mix RGB to gray with libpng's default weights, and compose any alpha over white.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_rgb_to_gray_fixed(png, 1, -1, -1);
    png_color_16 white{};
    white.red = white.green = white.blue = white.gray = 65535;
    png_set_background(png, &white, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1);
    // png_read_image then runs every interlace pass, so interlaced files fill the same rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    picture.gray.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    rows.resize(static_cast<std::size_t>(picture.height));
    // Row pointers into the single buffer: for a 100 x 50 picture, row 3 starts at byte 300 of
    // 5000.
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = picture.gray.data() + y * static_cast<std::size_t>(picture.width);
    png_read_image(png, rows.data());
    // Reads the chunks that follow the image data, so an error there also reaches OnError.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool PrintPng(pappl_job_t* job, pappl_device_t* device, void*) {
    // The unique_ptr closes the file on every return, including after a failed read.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(papplJobGetFilename(job), "rb"), std::fclose);
    if (!file) return Refuse(job, "cannot open the job's document");
    Reader reader{job, {}};
    Picture picture;
    if (!ReadPicture(file.get(), reader, picture)) return Refuse(job, "the PNG picture cannot be read: " + reader.error);
    // Options for a single-page, non-colour job; they are deleted again once the image has gone
    // through the filter.
    pappl_pr_options_t* options = papplJobCreatePrintOptions(job, 1, false);
    // One byte per pixel (depth 1), the picture's own ppi, and no smoothing.
    const bool ok = papplJobFilterImage(job, device, options, picture.gray.data(), picture.width, picture.height, 1,
                                        picture.ppi, false);
    papplJobDeletePrintOptions(options);
    return ok;
}

}  // namespace k7::app
