# Helpers shared by every CMakeLists of the project.

# An installed copy keeps the same layout as build/app/ in one private program folder, so the relative run
# paths below work in both and the installed folder can be copied like the build's.
include(GNUInstallDirs)
set(NIMBO_INSTALL_DIR "lib/nimbo-desktop")

# A library of ours that lands in the application folder's lib/ and finds its siblings there.
function(nimbo_shared_library target)
  add_library(${target} SHARED ${ARGN})
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${NIMBO_LIB_DIR}"
    RUNTIME_OUTPUT_DIRECTORY "${NIMBO_APP_DIR}"
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN"
    CXX_VISIBILITY_PRESET default)
  # Calls between functions of one library go straight to them instead of through the procedure linkage
  # table: nothing of ours is meant to be replaced by preloading, and the quick launcher's matching makes
  # such calls for every candidate on every keystroke.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-semantic-interposition>)
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/src/shared")
  install(TARGETS ${target} LIBRARY DESTINATION "${NIMBO_INSTALL_DIR}/lib" RUNTIME DESTINATION "${NIMBO_INSTALL_DIR}")
endfunction()

# One of the two programs, placed in the application folder.
function(nimbo_program target)
  add_executable(${target} ${ARGN})
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${NIMBO_APP_DIR}"
    BUILD_RPATH "$ORIGIN/lib"
    INSTALL_RPATH "$ORIGIN/lib")
  install(TARGETS ${target} RUNTIME DESTINATION "${NIMBO_INSTALL_DIR}")
endfunction()

# One QTest executable per subject.
#   nimbo_add_test(NAME test_x SOURCES a.cpp LIBS nimbo_core LABELS unit [WIDGETS] [WEBENGINE] [ENV K=V ...])
function(nimbo_add_test)
  cmake_parse_arguments(T "WIDGETS;WEBENGINE;SERIAL" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  # The sanitizer build leaves out the web-engine tests (Chromium is not built for AddressSanitizer) and the
  # end-to-end ones (they start the real programs, web engine included).
  if(NIMBO_SANITIZE AND (T_WEBENGINE OR "e2e" IN_LIST T_LABELS))
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${T_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/src/shared" "${PROJECT_SOURCE_DIR}/tests")
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(env "NIMBO_TEST_APP_DIR=${NIMBO_APP_DIR}" "NIMBO_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${T_ENV})
  if(T_WIDGETS OR T_WEBENGINE)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(T_WEBENGINE)
    list(APPEND env "QTWEBENGINE_DISABLE_SANDBOX=1" "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu")
    set(T_SERIAL ON)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT})
  if(T_SERIAL)
    set_tests_properties(${T_NAME} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()
