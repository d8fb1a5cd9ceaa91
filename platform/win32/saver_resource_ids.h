// Identifiers shared by the screen saver's resource script and its settings dialog.
#pragma once

#define ZELVANE_SAVER_SETTINGS 100
#define ZELVANE_SAVER_FLAME_SIZE 101
