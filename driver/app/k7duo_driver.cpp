// The driver data of "k7duo": media from the media table, 300 dpi, 8-bit gray and 1-bit
// black raster, the printer's command stream as its own format, the vendor options.
#include "driver/app/k7duo_driver.h"

#include "driver/app/app_media.h"
#include "driver/app/printer_settings.h"
#include "driver/app/raster_callbacks.h"
#include "driver/app/vendor_options.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace k7::app {
namespace {

// The single driver entry; Drivers hands out this array itself, so it lives as long as the
// program.
pappl_pr_driver_t g_drivers[] = {{kDriverName, kMakeAndModel, kDeviceId, nullptr}};

// PAPPL keeps the media names as given: they live as long as the program.
const std::vector<std::string>& SizeNames() {
    // Kept in a static so the c_str pointers stored in data->media stay valid.
    static const std::vector<std::string> names = SupportedSizes();
    return names;
}

pappl_media_col_t MediaCol(const AppMedium& medium, int length) {
    pappl_media_col_t col{};
    // Margins are in hundredths of a millimetre: 1 mm at each side and 2 mm at each end, the same
    // as left_right and bottom_top below.
    col.left_margin = col.right_margin = 100;
    col.top_margin = col.bottom_margin = 200;
    col.size_width = medium.width;
    col.size_length = length;
    // snprintf cuts the name to the capacity of size_name.
    std::snprintf(col.size_name, sizeof col.size_name, "%s", SizeName(medium.width, length).c_str());
    std::snprintf(col.source, sizeof col.source, "main-roll");
    std::snprintf(col.type, sizeof col.type, "%s", medium.type.c_str());
    col.tracking = PAPPL_MEDIA_TRACKING_CONTINUOUS;
    return col;
}

}  // namespace

pappl_pr_driver_t* Drivers(int* count) {
    *count = static_cast<int>(std::size(g_drivers));
    return g_drivers;
}

bool DriverCallback(pappl_system_t* system, const char* driver_name, const char*, const char*,
                    pappl_pr_driver_data_t* data, ipp_t** attrs, void*) {
    // Only kDriverName is accepted; any other name is logged and refused.
    if (std::strcmp(driver_name, kDriverName) != 0) {
        papplLog(system, PAPPL_LOGLEVEL_ERROR, "No driver named \"%s\".", driver_name);
        return false;
    }
    data->printfile_cb = PrintCommandFile;
    data->rstartjob_cb = StartRasterJob;
    data->rstartpage_cb = StartRasterPage;
    data->rwriteline_cb = WriteRasterLine;
    data->rendpage_cb = EndRasterPage;
    data->rendjob_cb = EndRasterJob;
    data->format = platform::kPrinterCommandFormat;
    std::snprintf(data->make_and_model, sizeof data->make_and_model, "%s", kMakeAndModel);
    data->ppm = 10;
    data->kind = PAPPL_KIND_LABEL;
    data->orient_default = IPP_ORIENT_NONE;
    data->color_supported = static_cast<pappl_color_mode_t>(PAPPL_COLOR_MODE_MONOCHROME | PAPPL_COLOR_MODE_BI_LEVEL);
    data->color_default = PAPPL_COLOR_MODE_MONOCHROME;
    data->content_default = PAPPL_CONTENT_AUTO;
    data->quality_default = IPP_QUALITY_NORMAL;
    data->scaling_default = PAPPL_SCALING_AUTO;
    data->raster_types = static_cast<pappl_raster_type_t>(PAPPL_PWG_RASTER_TYPE_BLACK_1 | PAPPL_PWG_RASTER_TYPE_SGRAY_8);
    data->duplex = PAPPL_DUPLEX_NONE;
    data->sides_supported = PAPPL_SIDES_ONE_SIDED;
    data->sides_default = PAPPL_SIDES_ONE_SIDED;
    data->num_resolution = 1;
    data->x_resolution[0] = data->y_resolution[0] = 300;
    data->x_default = data->y_default = 300;
    // The head leaves 1 mm of each side unprinted and the feed 2 mm at each end. Clients name
    // the sizes after these margins (a client's PPD takes the default size by that name).
    data->left_right = 100;
    data->bottom_top = 200;

    const auto& sizes = SizeNames();
    data->num_media = static_cast<int>(sizes.size());
    // Each entry points into SizeNames' static strings.
    for (std::size_t i = 0; i < sizes.size(); ++i) data->media[i] = sizes[i].c_str();
    const auto& media = Media();
    // Media beyond PAPPL_MAX_TYPE are left out of the offered types.
    data->num_type = static_cast<int>(std::min<std::size_t>(media.size(), PAPPL_MAX_TYPE));
    for (int i = 0; i < data->num_type; ++i) data->type[i] = media[static_cast<std::size_t>(i)].type.c_str();
    data->num_source = 1;
    data->source[0] = "main-roll";
    data->tracking_supported = PAPPL_MEDIA_TRACKING_CONTINUOUS;
    // Until the printer's own settings are read: the driver's default medium.
    const PrinterSettings defaults = ReadPrinterSettings("");
    // When the default code names no medium, no media default or ready media are set.
    if (auto medium = MediumByCode(defaults.paper_code)) {
        data->media_default = MediaCol(*medium, defaults.length);
        data->media_ready[0] = data->media_default;
    }

    data->num_vendor = 2;
    data->vendor[0] = kDitheringOption;
    data->vendor[1] = kMirrorOption;
    // PAPPL may pass no attribute set, so one is made here for the vendor attributes.
    if (!*attrs) *attrs = ippNew();
    std::vector<const char*> keywords;
    // The supported list holds the IPP keyword of every dithering choice, in kDitheringNames
    // order.
    for (const drv::DitheringName& c : drv::kDitheringNames) keywords.push_back(c.ipp.data());
    ippAddStrings(*attrs, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "k7-dithering-supported", static_cast<int>(keywords.size()),
                  nullptr, keywords.data());
    ippAddString(*attrs, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "k7-dithering-default", nullptr,
                 drv::kDitheringNames[defaults.dither_row].ipp.data());
    ippAddBoolean(*attrs, IPP_TAG_PRINTER, "k7-mirror-print-supported", 1);
    ippAddBoolean(*attrs, IPP_TAG_PRINTER, "k7-mirror-print-default", defaults.mirror);
    return true;
}

void PrinterCreated(pappl_printer_t* printer, void*) {
    // Replaces the driver-wide defaults with this printer's saved settings once the printer
    // exists.
    const PrinterSettings settings = ReadPrinterSettings(papplPrinterGetName(printer));
    auto medium = MediumByCode(settings.paper_code);
    // A saved code that names no medium leaves the defaults from DriverCallback in place.
    if (!medium) return;
    pappl_media_col_t ready = MediaCol(*medium, settings.length);
    papplPrinterSetReadyMedia(printer, 1, &ready);
    pappl_pr_driver_data_t data;
    // The current driver data is read so that only the media default changes when it is written
    // back together with the vendor defaults.
    papplPrinterGetDriverData(printer, &data);
    data.media_default = ready;
    cups_option_t* vendor = nullptr;
    int num_vendor = cupsAddOption(kDitheringOption, drv::kDitheringNames[settings.dither_row].ipp.data(), 0, &vendor);
    num_vendor = cupsAddOption(kMirrorOption, settings.mirror ? "true" : "false", num_vendor, &vendor);
    papplPrinterSetDriverDefaults(printer, &data, num_vendor, vendor);
    cupsFreeOptions(num_vendor, vendor);
}

void PrinterEvent(pappl_system_t*, pappl_printer_t* printer, pappl_job_t*, pappl_event_t event, void*) {
    // Only here: PAPPL also frees every printer, through the driver's delete callback, when
    // the server stops.
    if ((event & PAPPL_EVENT_PRINTER_DELETED) && printer) ForgetPrinterSettings(papplPrinterGetName(printer));
}

const char* AutoAdd(const char*, const char*, const char* device_id, void*) {
    if (!device_id) return nullptr;
    int count;
    cups_option_t* keys = nullptr;
    // Splits the IEEE 1284 device ID into keys; MDL is the short form of MODEL.
    count = papplDeviceParseID(device_id, &keys);
    const char* model = cupsGetOption("MODEL", count, keys);
    if (!model) model = cupsGetOption("MDL", count, keys);
    // The match is exact and case-sensitive.
    const bool ours = model && !std::strcmp(model, "K-7Duo");
    cupsFreeOptions(count, keys);
    return ours ? kDriverName : nullptr;
}

const char* ReadableStrings() {
    // Built once, in the strings-file form "key" = "value"; per line, for example
    // "media-type.label-9mm" = "Label 9mm";.
    static const std::string text = [] {
        std::string s;
        auto line = [&s](const std::string& key, std::string_view value) {
            s += "\"" + key + "\" = \"" + std::string(value) + "\";\n";
        };
        for (const AppMedium& m : Media()) line("media-type." + m.type, m.label);
        line(kDitheringOption, "Dithering");
        for (const drv::DitheringName& c : drv::kDitheringNames) line(std::string(kDitheringOption) + "." + std::string(c.ipp), c.text);
        line(kMirrorOption, "Mirror printing");
        line("media-source.main-roll", "Medium");
        return s;
    }();
    // The pointer refers to the static string, so it stays valid for the program's life.
    return text.c_str();
}

}  // namespace k7::app
