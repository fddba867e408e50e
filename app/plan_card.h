// The setup card of a checked train: a self-contained SVG picture of the
// four gears in mesh order with the settings and the verdict beside them.
#pragma once

#include <string>

#include "app/plan_output.h"
#include "calc/plan_check.h"

std::string SetupCard(const TPlanContext& context, const TCheckResult& check);

// Text for an SVG text node or attribute value.
std::string XmlEscaped(std::string_view utf8);
