// The interface driver's dialog templates as Qt widgets: Page Setting (102), Graphics (103),
// About (100) and Custom Paper Size (112). Every control that has an identifier carries it
// as its object name, in decimal.
#pragma once

#include <QString>

#include <cstdint>

class QObject;
class QWidget;

namespace k7::ui::qt {

// The page's tab text or the dialog's caption; empty for an unknown template.
QString TemplateTitle(std::int32_t template_id);
// Builds a template's controls into an empty widget; false for an unknown template.
bool BuildTemplate(std::int32_t template_id, QWidget& into);
// The identifier an object name carries, or 0.
std::int32_t ControlId(const QObject& object);

}  // namespace k7::ui::qt
