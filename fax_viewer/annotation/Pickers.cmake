# The colour and line-width pickers and their dialogs. What they decide is
# portable (both trees); the owner-drawn controls and dialogs are Win32 and
# take their texts and templates from the viewer's resources (app.rc).
add_library(fax_pickers STATIC ${CMAKE_CURRENT_LIST_DIR}/PickerChoices.cpp ${CMAKE_CURRENT_LIST_DIR}/PaneTexts.cpp)
target_include_directories(fax_pickers PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(fax_pickers PUBLIC framework_core)
if(LUMA_WIN32)
  target_sources(fax_pickers PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SubclassedListBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SubclassedComboBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorListBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorComboBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineWidthListBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineWidthComboBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PickerDraw.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KVPopupList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineWidthDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SetColorDlg.cpp)
  target_link_libraries(fax_pickers PUBLIC framework_win framework_ext)
endif()
luma_warnings(fax_pickers)

luma_add_tests(NAME fax_pickers_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/PickerChoicesTest.cpp ${CMAKE_CURRENT_LIST_DIR}/tests/PaneTextsTest.cpp
  LIBS fax_pickers)

# The controls and dialogs under Wine, driven by real input; the texts and
# templates come with the viewer's resources.
luma_add_tests(NAME fax_pickers_gui_tests WIN32_ONLY GUI TIMEOUT 120
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/PickersGuiTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/PopupListGuiTest.cpp
          ${CMAKE_SOURCE_DIR}/fax_viewer/app/tests/TestViewerApp.cpp
  LIBS fax_pickers fax_app)
if(TARGET fax_pickers_gui_tests)
  target_include_directories(fax_pickers_gui_tests PRIVATE ${CMAKE_SOURCE_DIR}/fax_viewer/app/tests)
endif()
