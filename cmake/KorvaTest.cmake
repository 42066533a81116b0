# Declares a test program in one line:
#   korva_test(<name> [GUI] SOURCES <file>... [LIBS <target>...])
# GUI programs get the shared main with a QApplication on the offscreen platform in the
# plant's locale; the others GoogleTest's main. Every test is registered with CTest.
function(korva_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE test_main_gui Qt6::Test ${ARG_LIBS})
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main ${ARG_LIBS})
  endif()
  korva_strict_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()
