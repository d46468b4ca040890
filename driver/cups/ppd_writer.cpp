// PPD text for the queue: fixed header, one paper size per medium, a custom size, the
// medium, dithering, mirror, colour and resolution options.
#include "driver/cups/ppd_writer.h"

#include "driver/common/dithering_names.h"
#include "driver/cups/raster_options.h"

#include <cctype>
#include <cstdio>
#include <sstream>

namespace k7::cups {
namespace {

// Points (1/72 inch) of a length in 0.1 mm, as PPD numbers are written.
std::string Points(std::int32_t tenths_mm) {
    // Converts tenths of a millimetre to points as 72/254 per unit, written with two decimals: 254
    // (25.4 mm) gives "72.00", 100 (10 mm) gives "28.35"; 32 bytes holds any 32-bit input at this
    // precision.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", tenths_mm * 72.0 / 254.0);
    return text;
}

// Wraps a PostScript dictionary as a quoted setpagedevice call, the form every option choice below
// uses as its code.
std::string Setup(const std::string& dictionary) { return "\"<<" + dictionary + ">>setpagedevice\""; }

// Builds a dictionary entry such as "/cupsInteger0 5" for index 0 and value 5; the rasterizer
// copies it into the page header, where the filter reads it back by the same index.
std::string Integer(std::size_t index, std::int32_t value) {
    return "/cupsInteger" + std::to_string(index) + " " + std::to_string(value);
}

// Every option gets the same OrderDependency 10 AnySetup line; each call must be followed by a
// CloseUi with the same keyword.
void OpenUi(std::ostream& out, const char* keyword, const char* text, const char* type, const std::string& def) {
    out << "*OpenUI *" << keyword << "/" << text << ": " << type << "\n*OrderDependency: 10 AnySetup *" << keyword
        << "\n*Default" << keyword << ": " << def << "\n";
}

void CloseUi(std::ostream& out, const char* keyword) { out << "*CloseUI: *" << keyword << "\n"; }

}  // namespace

// A dropped character only marks the next kept character for upper case, and toupper leaves digits
// and dots as they are; trailing dropped characters leave no trace, and an empty or all-dropped
// name gives an empty keyword.
std::string MediumKeyword(std::string_view name) {
    std::string keyword;
    bool upper = false;
    for (char c : name) {
        // Converted to unsigned char because the ctype functions take only unsigned char values or
        // EOF; in the default "C" locale bytes above 127, such as UTF-8 sequences, are dropped.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '.') {
            keyword.push_back(upper ? static_cast<char>(std::toupper(u)) : c);
            upper = false;
        } else {
            upper = true;
        }
    }
    return keyword;
}

// The default keyword is that of the medium whose code equals default_code, the last one if
// several match; otherwise the first medium's, and empty when there are no media.
std::string WritePpd(const PpdDescription& d) {
    std::ostringstream out;
    std::string default_keyword;
    for (const PpdMedium& m : d.media) {
        if (m.code == d.default_code) default_keyword = MediumKeyword(m.name);
    }
    if (default_keyword.empty() && !d.media.empty()) default_keyword = MediumKeyword(d.media.front().name);

    out << "*PPD-Adobe: \"4.3\"\n"
           "*% The K-7Duo cable-marking printer, printed through the raster filter rastertok7.\n"
           "*FormatVersion: \"4.3\"\n"
           "*FileVersion: \"" << d.version << "\"\n"
           "*LanguageVersion: English\n"
           "*LanguageEncoding: ISOLatin1\n"
           "*PCFileName: \"K7DUO.PPD\"\n"
           "*Manufacturer: \"Orvella Works\"\n"
           "*Product: \"(K-7Duo)\"\n"
           "*ModelName: \"K-7Duo\"\n"
           "*ShortNickName: \"K-7Duo\"\n"
           "*NickName: \"Orvella Works K-7Duo\"\n"
           "*PSVersion: \"(3010.000) 0\"\n"
           "*LanguageLevel: \"3\"\n"
           "*ColorDevice: False\n"
           "*DefaultColorSpace: Gray\n"
           "*FileSystem: False\n"
           "*Throughput: \"1\"\n"
           // The rasterizers turn a landscape page before the filter sees it; only "Plus90"
           // makes their "landscape" turn the way orientation-requested=4 does.
           "*LandscapeOrientation: Plus90\n"
           "*TTRasterizer: Type42\n"
           "*cupsVersion: 2.4\n"
           "*cupsModelNumber: 0\n"
           "*% The filter makes the copies: the printer prints each page up to "
        << d.max_copies << " times, the filter sends a page again for more.\n"
           "*cupsManualCopies: False\n"
           "*cupsMaxCopies: " << d.job_copies << "\n"
           "*% The printer answers no SNMP: a network backend would wait for its supply levels.\n"
           "*cupsSNMPSupplies: False\n"
           "*cupsFilter: \"application/vnd.cups-raster 50 rastertok7\"\n";

    // Paper sizes: one per medium, as long as the printer's piece length. Choosing one
    // also chooses its medium.
    for (const char* keyword : {"PageSize", "PageRegion"}) {
        // PageSize and PageRegion carry the same choices; each sets the size in points and
        // cupsInteger0 to the medium's code, so a medium 120 by 300 tenths gives "[34.02 85.04]"
        // with "/cupsInteger0" followed by its code.
        OpenUi(out, keyword, "Medium", "PickOne", default_keyword);
        for (const PpdMedium& m : d.media) {
            out << "*" << keyword << " " << MediumKeyword(m.name) << "/" << m.name << ": "
                << Setup("/PageSize[" + Points(m.width) + " " + Points(m.length) + "]/ImagingBBox null" +
                         Integer(kPaperSizeCode, m.code))
                << "\n";
        }
        CloseUi(out, keyword);
    }
    // ImageableArea and PaperDimension use the same keywords as the paper sizes, so each medium's
    // entries line up by name.
    out << "*DefaultImageableArea: " << default_keyword << "\n";
    for (const PpdMedium& m : d.media) {
        out << "*ImageableArea " << MediumKeyword(m.name) << "/" << m.name << ": \"" << Points(m.left) << " "
            << Points(m.bottom) << " " << Points(m.right) << " " << Points(m.top) << "\"\n";
    }
    out << "*DefaultPaperDimension: " << default_keyword << "\n";
    for (const PpdMedium& m : d.media) {
        out << "*PaperDimension " << MediumKeyword(m.name) << "/" << m.name << ": \"" << Points(m.width) << " "
            << Points(m.length) << "\"\n";
    }

    // Any width and piece length within the device's extents; the medium comes from the
    // Medium option.
    out << "*VariablePaperSize: True\n"
           "*MaxMediaWidth: \"" << Points(d.max_width) << "\"\n"
           "*MaxMediaHeight: \"" << Points(d.max_length) << "\"\n"
           "*HWMargins: 0 " << Points(d.end_margin) << " 0 " << Points(d.end_margin) << "\n"
           "*CustomPageSize True: \"pop pop pop <</PageSize[5 -2 roll]/ImagingBBox null>>setpagedevice\"\n"
           "*ParamCustomPageSize Width: 1 points " << Points(d.min_width) << " " << Points(d.max_width) << "\n"
           "*ParamCustomPageSize Height: 2 points " << Points(d.min_length) << " " << Points(d.max_length) << "\n"
           "*ParamCustomPageSize WidthOffset: 3 points 0 0\n"
           "*ParamCustomPageSize HeightOffset: 4 points 0 0\n"
           "*ParamCustomPageSize Orientation: 5 int 0 0\n";

    // Auto writes 0 into the medium field, which the filter reads as "take the medium of the paper
    // size"; each named medium writes its own code.
    OpenUi(out, "MediaType", "Loaded medium", "PickOne", "Auto");
    out << "*MediaType Auto/As the paper size: " << Setup(Integer(kMediumCode, 0)) << "\n";
    for (const PpdMedium& m : d.media) {
        out << "*MediaType " << MediumKeyword(m.name) << "/" << m.name << ": " << Setup(Integer(kMediumCode, m.code))
            << "\n";
    }
    CloseUi(out, "MediaType");

    // The "& 3" keeps the default within the four rows, so 5 selects row 1; choices write row + 1
    // so that 0 still means the page does not say.
    OpenUi(out, "K7Dithering", "Dithering", "PickOne", std::string(drv::kDitheringNames[d.default_dither & 3].cups));
    for (std::int32_t row = 0; row < 4; ++row) {
        out << "*K7Dithering " << drv::kDitheringNames[row].cups << "/" << drv::kDitheringNames[row].text << ": "
            << Setup(Integer(kDitheringChoice, row + 1)) << "\n";
    }
    CloseUi(out, "K7Dithering");

    // Mirror is written as 2 for on and 1 for off, again leaving 0 for unset.
    OpenUi(out, "K7MirrorPrint", "Mirror Image Printing", "Boolean", d.default_mirror ? "True" : "False");
    out << "*K7MirrorPrint True/On: " << Setup(Integer(kMirrorChoice, 2)) << "\n"
        << "*K7MirrorPrint False/Off: " << Setup(Integer(kMirrorChoice, 1)) << "\n";
    CloseUi(out, "K7MirrorPrint");

    // Gray pages are dithered by the driver's choice above; black-only pages come dithered
    // by the rasterizer.
    OpenUi(out, "ColorModel", "Output", "PickOne", "Gray");
    // Gray gives 8-bit pixels and Black 1-bit, the only two depths the raster reader accepts.
    out << "*ColorModel Gray/Grayscale: " << Setup("/cupsColorOrder 0/cupsColorSpace 0/cupsBitsPerColor 8") << "\n"
        << "*ColorModel Black/Black and white: " << Setup("/cupsColorOrder 0/cupsColorSpace 3/cupsBitsPerColor 1")
        << "\n";
    CloseUi(out, "ColorModel");

    // With no resolutions the default is "300dpi" and the option lists no choices.
    const std::string first_resolution =
        d.resolutions.empty() ? "300dpi" : std::to_string(d.resolutions.front().first) + "dpi";
    OpenUi(out, "Resolution", "Resolution", "PickOne", first_resolution);
    for (const auto& [across, along] : d.resolutions) {
        // Equal axes give a keyword like "300dpi", unequal ones "300x600dpi"; HWResolution carries
        // both values.
        const std::string keyword = across == along ? std::to_string(across) + "dpi"
                                                    : std::to_string(across) + "x" + std::to_string(along) + "dpi";
        out << "*Resolution " << keyword << "/" << across << " dpi: "
            << Setup("/HWResolution[" + std::to_string(across) + " " + std::to_string(along) + "]") << "\n";
    }
    CloseUi(out, "Resolution");

    out << "*DefaultFont: Courier\n"
           "*Font Courier: Standard \"(002.004S)\" Standard ROM\n";
    // Returns the whole text at once; nothing is written to a file here.
    return out.str();
}

}  // namespace k7::cups
