// Identifiers shared by the resource script and the code that loads its resources.
#pragma once

#define ZELVANE_ICON 1
