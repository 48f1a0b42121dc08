# Small helpers so that each folder's CMakeLists.txt stays a few lines long.

# Adds every direct subfolder of the current source folder that has a CMakeLists.txt,
# in name order, so a new unit folder needs no edit of its parent.
function(brx_add_subfolders)
  cmake_parse_arguments(A "" "" "EXCEPT" ${ARGN})
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(child IN_LIST A_EXCEPT)
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# brx_add_library(NAME brx_x [SOURCES a.cpp ...] [GLOB] PUBLIC_LIBS ... PRIVATE_LIBS ...)
# With GLOB, every .cpp/.h of the folder (not of subfolders) is a source.
function(brx_add_library)
  cmake_parse_arguments(A "GLOB" "NAME" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  set(srcs ${A_SOURCES})
  if(A_GLOB)
    file(GLOB globbed CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    list(APPEND srcs ${globbed})
  endif()
  if(NOT srcs)
    # A layer whose units have not been written yet still gives its users the layers below.
    add_library(${A_NAME} INTERFACE)
    target_include_directories(${A_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${A_NAME} INTERFACE ${A_PUBLIC_LIBS})
    return()
  endif()
  add_library(${A_NAME} STATIC ${srcs})
  target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${A_NAME} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  set_target_properties(${A_NAME} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# brx_add_gtest(NAME test_x SOURCES ... LIBS ... [WIDGETS] [LOCK resource])
# One test program per folder; each TEST becomes its own ctest entry. WIDGETS gives the
# program a QApplication instead of a QGuiApplication. LOCK keeps the program's tests from
# running at the same time as other tests holding the same resource (the one CUPS queue).
function(brx_add_gtest)
  cmake_parse_arguments(A "WIDGETS" "NAME;LOCK" "SOURCES;LIBS" ${ARGN})
  set(srcs ${A_SOURCES})
  if(NOT srcs)
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${A_NAME} ${srcs})
  if(A_WIDGETS)
    target_link_libraries(${A_NAME} PRIVATE brx_test_main_widgets)
  else()
    target_link_libraries(${A_NAME} PRIVATE brx_test_main)
  endif()
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(${A_NAME} PRIVATE
    BRX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BRX_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    BRX_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${A_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES RESOURCE_LOCK "${A_LOCK}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/tsan.supp:die_after_fork=0:halt_on_error=1")
endfunction()

# brx_add_fuzzer(NAME fuzz_x SOURCE x.cpp LIBS ... CORPUS dir)
# The suite replays the seed corpus once; a crash or sanitizer report, a leak included, fails
# it. Every target carries the tests' leak suppressions (tests/support/lsan.supp) built in.
function(brx_add_fuzzer)
  cmake_parse_arguments(A "" "NAME;SOURCE;CORPUS" "LIBS" ${ARGN})
  set(suppressions "${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
  set(generated "${PROJECT_BINARY_DIR}/fuzz/LeakSuppressions.cpp")
  if(NOT TARGET brx_fuzz_leak_suppressions)
    file(READ "${suppressions}" BRX_LSAN_SUPPRESSIONS)
    configure_file("${PROJECT_SOURCE_DIR}/fuzz/support/LeakSuppressions.cpp.in" "${generated}" @ONLY)
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${suppressions}")
    add_library(brx_fuzz_leak_suppressions OBJECT "${generated}")
  endif()
  add_executable(${A_NAME} ${A_SOURCE} $<TARGET_OBJECTS:brx_fuzz_leak_suppressions>)
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS})
  target_link_options(${A_NAME} PRIVATE -fsanitize=fuzzer)
  add_test(NAME ${A_NAME}_replay
    COMMAND ${A_NAME} -runs=0 -rss_limit_mb=4096 ${A_CORPUS})
  set_tests_properties(${A_NAME}_replay PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

# brx_add_bench(NAME bench_x SOURCES ... LIBS ...)
function(brx_add_bench)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} benchmark::benchmark)
endfunction()

# brx_add_xvfb_test(NAME test_x TEST ctest-name [WM_TEST ctest-name] SOURCES ... LIBS ...
#                   [LOCK resource] [SCREEN WxH ...])
# A widget test program run whole on a real X server (xvfb-run), for screenshots and real
# pointer input; one ctest entry. The screen is 1600x1200 unless SCREEN says otherwise; with
# several screens the program runs once on each, as ctest-name.WxH.
# With WM_TEST the same program is a second ctest entry (one a screen), run under a window
# manager (scripts/under-openbox starts openbox on the display before the program and stops it
# after; BRX_WINDOW_MANAGER=openbox tells the program), where windows are framed, placed and
# minimised as on a desktop. The runs of one program never overlap.
function(brx_add_xvfb_test)
  cmake_parse_arguments(A "" "NAME;TEST;WM_TEST;LOCK" "SOURCES;LIBS;SCREEN" ${ARGN})
  if(NOT A_SCREEN)
    set(A_SCREEN 1600x1200)
  endif()
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE brx_test_main_widgets ${A_LIBS} Qt6::Test GTest::gtest)
  target_compile_definitions(${A_NAME} PRIVATE
    BRX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BRX_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    BRX_BINARY_DIR="${PROJECT_BINARY_DIR}")
  list(LENGTH A_SCREEN screens)
  set(locks ${A_LOCK})
  set(names ${A_TEST})
  if(A_WM_TEST)
    list(APPEND locks ${A_NAME})
    list(APPEND names ${A_WM_TEST})
  endif()
  foreach(name IN LISTS names)
    set(wrapper "")
    if(name STREQUAL A_WM_TEST)
      set(wrapper ${PROJECT_SOURCE_DIR}/scripts/under-openbox)
    endif()
    foreach(screen IN LISTS A_SCREEN)
      set(test ${name})
      if(screens GREATER 1)
        set(test ${name}.${screen})
      endif()
      add_test(NAME ${test}
        COMMAND xvfb-run -a -s "-screen 0 ${screen}x24 -dpi 96" ${wrapper} $<TARGET_FILE:${A_NAME}>)
      set_tests_properties(${test} PROPERTIES RESOURCE_LOCK "${locks}" ENVIRONMENT
        "QT_QPA_PLATFORM=xcb;QT_SCALE_FACTOR=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    endforeach()
  endforeach()
endfunction()
