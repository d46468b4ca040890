// The interface driver's module handle: its resource instance for pages and sheet frames.
#pragma once

namespace k7::ui {

void RtuSetDlgInst(const void* module);
// The module handle set at attach; nullptr before.
const void* RtuGetDlgInst();

}  // namespace k7::ui
