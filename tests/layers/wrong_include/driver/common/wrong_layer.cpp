// A driver core that reaches up into the editor, into the engine's host and into Qt: the
// layer check rejects all three, though it may use the engine beside the host.
#include "driver/common/media_table.h"
#include "driver/ddi/engine/engine.h"
#include "driver/ddi/host/host.h"
#include "editor/core/document.h"

#include <QWidget>
