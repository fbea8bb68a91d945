# Library registration shared by the project's libraries.

# vce_add_library(name SHARED|STATIC ALIAS Ns::Name SOURCES ...
#                 [LIBS public_lib ...] [PRIVATE_LIBS private_lib ...])
# Builds a library whose headers sit in its folder, with the Qt defines of
# production code. A shared library also gets a generated export header
# (<name>_export.h, NAME_EXPORT), hidden visibility and the project's
# VERSION/SOVERSION. The folder's tests/ joins the build under BUILD_TESTING.
function(vce_add_library name type)
    cmake_parse_arguments(arg "" "ALIAS" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
    if(NOT type MATCHES "^(SHARED|STATIC)$")
        message(FATAL_ERROR "vce_add_library(${name}): SHARED or STATIC expected, got ${type}")
    endif()
    add_library(${name} ${type})
    if(arg_ALIAS)
        add_library(${arg_ALIAS} ALIAS ${name})
    endif()
    target_sources(${name} PRIVATE ${arg_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${arg_LIBS} PRIVATE ${arg_PRIVATE_LIBS})
    # The same definitions as the precompiled headers the library reuses.
    target_compile_definitions(${name} PRIVATE ${VCE_LIBRARY_PCH_DEFINITIONS})
    vce_use_library_pch(${name} ${type})
    if(type STREQUAL "SHARED")
        include(GenerateExportHeader)
        generate_export_header(${name} BASE_NAME ${name})
        target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_BINARY_DIR})
        set_target_properties(${name} PROPERTIES
            VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
            CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    endif()
    if(BUILD_TESTING AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/CMakeLists.txt)
        add_subdirectory(tests)
    endif()
endfunction()
