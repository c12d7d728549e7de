/*
 * Defines one numeric resource ID, shared by name among its users.
 */
#pragma once

#define IDS_BMP_UNSUPPORTED 10912
