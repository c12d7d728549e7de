# Bitmap and PCX filters, the packed DIB and the display filters, added to
# the imaging library; their tests are a program of their own.
target_sources(fax_imaging PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BmpDataFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpFileFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DibWin32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisplayFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisplayFilterDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonoDisplayFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonoDisplayFilter0.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonoDisplayFilter90.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonoDisplayFilter180.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonoDisplayFilter270.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GrayDisplayFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GrayDisplayFilter0.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GrayDisplayFilter90.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GrayDisplayFilter180.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GrayDisplayFilter270.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImagingMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PcxDataFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PcxFileFilter.cpp)

if(LUMA_WIN32)
  target_sources(fax_imaging INTERFACE ${CMAKE_CURRENT_LIST_DIR}/resources/bitmaps.rc)
else()
  luma_native_string_table(fax_imaging ${CMAKE_CURRENT_LIST_DIR}/resources/bitmaps.rc)
endif()

# GUI: it shows a real message box and uses the clipboard of the display.
luma_add_tests(NAME fax_bitmap_tests TIMEOUT 240 GUI
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/PageImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/TestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ReferenceDecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BitmapTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BmpFilterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PcxFilterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BitmapInteropTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/DibTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/DisplayFilterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ZoomLines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/DisplayDrawTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BitmapFuzzRegressionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fuzz/BitmapFuzzEntries.cpp
  LIBS fax_imaging)
if(TARGET fax_bitmap_tests)
  target_include_directories(fax_bitmap_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests
                                                     ${CMAKE_CURRENT_LIST_DIR}/fuzz)
endif()

# The band benchmark (native, not a test): bench/run_band_benchmark.sh.
if(LUMA_NATIVE)
  add_executable(fax_band_bench
    ${CMAKE_CURRENT_LIST_DIR}/bench/BandBenchmark.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PageImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ZoomLines.cpp)
  target_include_directories(fax_band_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests)
  target_link_libraries(fax_band_bench PRIVATE fax_imaging)
  luma_warnings(fax_band_bench)
endif()
