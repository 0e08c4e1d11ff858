# Compiler settings shared by every target of the project.
function(wz_apply_project_settings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Woverloaded-virtual)
    # Qt's own guards against easy mistakes: copying foreach, strings taken as URLs,
    # and API that Qt 5.15 has deprecated.
    target_compile_definitions(${target} PRIVATE
        QT_NO_FOREACH QT_NO_URL_CAST_FROM_STRING QT_DISABLE_DEPRECATED_BEFORE=0x050F00)
endfunction()

# wz_add_library(<name> SOURCES <files...> [PUBLIC <libs...>] [PRIVATE <libs...>])
# A static library whose headers are included as "<folder>/<Header>.h".
function(wz_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    wz_apply_project_settings(${name})
endfunction()

# wz_add_program(<name> SOURCES <files...> LIBS <libs...>)
function(wz_add_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    wz_apply_project_settings(${name})
endfunction()

# wz_add_test(<name> SOURCES <files...> LIBS <libs...> [PLATFORM offscreen|xvfb]
#             [TIMEOUT <seconds>])
# A QtTest program registered with CTest, linked to the core test support (no widgets); a
# test that makes a QApplication adds testsupportwidgets to its LIBS. Widget tests run on the
# offscreen platform; screenshot tests get their own X server. The public sample data are
# found through WZ_SHARED_DATA_DIR, and pictures meant for a person go to WZ_TEST_OUTPUT_DIR.
function(wz_add_test name)
    cmake_parse_arguments(ARG "" "PLATFORM;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_PLATFORM)
        set(ARG_PLATFORM offscreen)
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 600)
    endif()

    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} testsupport Qt5::Test)
    target_compile_definitions(${name} PRIVATE
        WZ_SHARED_DATA_DIR="${PROJECT_SOURCE_DIR}/../shared/data/real"
        WZ_TEST_OUTPUT_DIR="${PROJECT_BINARY_DIR}/test-output")
    wz_apply_project_settings(${name})

    if(ARG_PLATFORM STREQUAL "xvfb")
        add_test(NAME ${name}
            COMMAND xvfb-run --auto-servernum --server-args=-screen\ 0\ 1280x1024x24
                    $<TARGET_FILE:${name}>)
        # xvfb-run picks its display by probing lock files; one at a time avoids a race.
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK xvfb)
    elseif(ARG_PLATFORM STREQUAL "offscreen")
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    else()
        message(FATAL_ERROR "wz_add_test: unknown PLATFORM ${ARG_PLATFORM}")
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    if(WZ_SANITIZE)
        # The platform plugins keep allocations for the life of the process, which the leak
        # checker would report.
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ASAN_OPTIONS=detect_leaks=0)
    endif()
endfunction()
