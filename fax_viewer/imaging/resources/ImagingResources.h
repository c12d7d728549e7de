/*
 * Defines three consecutive resource IDs, whose values must stay distinct.
 */
#pragma once

#define IDS_FAX_FILTER 64
#define IDS_BMP_FILTER 65
#define IDS_PCX_FILTER 66
