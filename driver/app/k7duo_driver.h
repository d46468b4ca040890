// The printer application's one driver, "k7duo": what the printer takes and how it prints.
#pragma once

#include <pappl/pappl.h>

namespace k7::app {

inline constexpr const char* kDriverName = "k7duo";
inline constexpr const char* kMakeAndModel = "Orvella Works K-7Duo";
// The printer's IEEE 1284 device ID: a USB printer that reports it is added with this driver.
inline constexpr const char* kDeviceId = "MFG:Orvella Works;MDL:K-7Duo;CMD:K7DUO;";

// The driver table for papplSystemSetPrinterDrivers.
pappl_pr_driver_t* Drivers(int* count);

// The driver's capabilities and callbacks, for the printer being made.
bool DriverCallback(pappl_system_t* system, const char* driver_name, const char* device_uri, const char* device_id,
                    pappl_pr_driver_data_t* data, ipp_t** attrs, void* cbdata);

// Sets the new printer's ready medium and defaults from its stored settings.
void PrinterCreated(pappl_printer_t* printer, void* cbdata);

// A printer deleted by a client: its folder of the settings store goes with it.
void PrinterEvent(pappl_system_t* system, pappl_printer_t* printer, pappl_job_t* job, pappl_event_t event, void* data);

// The driver for a discovered device: ours when its device ID names the printer.
const char* AutoAdd(const char* device_info, const char* device_uri, const char* device_id, void* cbdata);

// The web pages' names for the media types and the vendor options and their choices, as an
// Apple-style strings file.
const char* ReadableStrings();

}  // namespace k7::app
