/* What the cover sheet fuzz targets run on one input, shared by the
   libFuzzer programs and the unit tests that replay the kept inputs. Each
   returns "" when the input was handled soundly, else what went wrong. */
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

/* A .cvr file read from the bytes, laid out for display and written back. */
std::string RunCvrFuzzInput(const uint8_t* data, size_t size);
/* A picture file's headers read and checked as a bitmap object reads them. */
std::string RunDibFuzzInput(const uint8_t* data, size_t size);
