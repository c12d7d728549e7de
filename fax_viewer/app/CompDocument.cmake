# The compound-file document (Win32: OLE structured storage) and its test.
if(NOT LUMA_WIN32)
  return()
endif()
add_library(fax_comp_document STATIC ${CMAKE_CURRENT_LIST_DIR}/CompDocument.cpp)
target_include_directories(fax_comp_document PUBLIC ${CMAKE_CURRENT_LIST_DIR}
                                                    ${CMAKE_CURRENT_LIST_DIR}/resources)
target_link_libraries(fax_comp_document PUBLIC framework_win framework_ext ole32 uuid)
target_sources(fax_comp_document INTERFACE ${CMAKE_CURRENT_LIST_DIR}/resources/compdoc.rc)
luma_warnings(fax_comp_document)

luma_add_tests(NAME fax_comp_document_tests WIN32_ONLY
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/CompDocumentTest.cpp
  LIBS fax_comp_document)
