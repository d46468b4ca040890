// A driver core that reaches up into the editor and into Qt: the layer check rejects both.
#include "driver/common/media_table.h"
#include "editor/core/document.h"

#include <QWidget>
