// Texts of the compound-file document.
#pragma once

#define IDP_NO_FILE_SHARING 137
#define IDP_NO_STRUCTURED_STORAGE 138
