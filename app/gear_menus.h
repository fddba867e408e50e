// The menu tree and the status definitions of the program.
#pragma once

#include <memory>
#include <vector>

#include "tv/controls/menu.h"
#include "tv/controls/status_line.h"

std::unique_ptr<TMenu> GearMenu();
std::vector<TStatusDef> GearStatusDefs();
