# What keeps the builds fast as the program grows: a faster linker where
# there is one, less debug information in the sanitizer build, and the Qt
# headers that every test reads precompiled once for all of them.

# lld links several times faster than the default linker; it is used only
# when the compiler can find it.
option(VCE_LLD "Link with lld where the compiler finds it" ON)
if(VCE_LLD AND CMAKE_VERSION VERSION_GREATER_EQUAL 3.18)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=lld" VCE_HAVE_LLD)
    if(VCE_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

# Line tables are all that sanitizer reports need for file and line; full
# debug information makes objects and links about three times larger. It
# comes after the build type's -g, so it wins.
option(VCE_LINE_TABLES_ONLY "Keep only line tables as debug information in the sanitizer build" ON)
if(VCE_SANITIZE AND VCE_LINE_TABLES_ONLY)
    add_compile_options(-g1)
endif()

option(VCE_PRECOMPILED_HEADERS "Precompile the Qt headers that sources share" ON)

# Precompiled Qt headers. A precompiled header is valid only for sources
# compiled with the same options and with the same definitions of the macros
# that its headers read, so there is one per kind of target, compiled once in
# a carrier target and reused by every target of that kind:
#  - vce_static_library_pch and vce_shared_library_pch for the libraries of
#    vce_add_library (QtCore headers, with the libraries' QT_NO_KEYWORDS and
#    string-builder definitions; a shared library also hides its symbols);
#  - vce_test_pch for the tests of vce_add_test: every test includes
#    <QtTest>, which brings the whole of QtCore. The list leaves out QtTest's
#    qtest.h and its GUI parts, whose content depends on the Qt modules a
#    target links, so that one header serves every test.
# A target whose flags do not match is compiled without it, and
# -Winvalid-pch says so.
set(VCE_LIBRARY_PCH_HEADERS
    <QtCore/QObject>
    <QtCore/QString>
    <QtCore/QStringList>
    <QtCore/QVariant>
    <QtCore/QList>
    <QtCore/QVector>
    <QtCore/QHash>
    <QtCore/QMap>
    <QtCore/QDebug>
    <QtCore/QLoggingCategory>
    <QtCore/QAbstractItemModel>
    <QtCore/QDateTime>
    <QtCore/QPointer>
    <QtCore/QSharedPointer>)
set(VCE_LIBRARY_PCH_DEFINITIONS QT_NO_KEYWORDS QT_NO_URL_CAST_FROM_STRING QT_USE_QSTRINGBUILDER)
set(VCE_TEST_PCH_HEADERS
    <QtCore/QtCore>
    <QtTest/qtestcase.h>
    <QtTest/qsignalspy.h>)

# _vce_add_pch_carrier(target [HIDDEN] LIBS libs... DEFINITIONS defs... HEADERS headers...)
function(_vce_add_pch_carrier target)
    cmake_parse_arguments(arg "HIDDEN" "" "LIBS;DEFINITIONS;HEADERS" ${ARGN})
    set(source ${CMAKE_BINARY_DIR}/${target}.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "// Carries precompiled Qt headers for other targets.\n")
    endif()
    add_library(${target} OBJECT ${source})
    target_link_libraries(${target} PRIVATE ${arg_LIBS})
    target_compile_definitions(${target} PRIVATE ${arg_DEFINITIONS})
    target_precompile_headers(${target} PRIVATE ${arg_HEADERS})
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
    if(arg_HIDDEN)
        set_target_properties(${target} PROPERTIES
            CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    endif()
endfunction()

if(VCE_PRECOMPILED_HEADERS AND NOT TARGET vce_test_pch)
    _vce_add_pch_carrier(vce_static_library_pch LIBS Qt5::Core
        DEFINITIONS ${VCE_LIBRARY_PCH_DEFINITIONS} HEADERS ${VCE_LIBRARY_PCH_HEADERS})
    _vce_add_pch_carrier(vce_shared_library_pch HIDDEN LIBS Qt5::Core
        DEFINITIONS ${VCE_LIBRARY_PCH_DEFINITIONS} HEADERS ${VCE_LIBRARY_PCH_HEADERS})
    _vce_add_pch_carrier(vce_test_pch LIBS Qt5::Test Qt5::Core HEADERS ${VCE_TEST_PCH_HEADERS})
endif()

# The moc file that AUTOMOC generates for a target: empty for a test that
# includes its .moc, so loading a precompiled header would cost more than
# compiling it.
function(_vce_skip_pch_for_moc target)
    get_target_property(dir ${target} BINARY_DIR)
    set_source_files_properties(${dir}/${target}_autogen/mocs_compilation.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# vce_use_library_pch(target SHARED|STATIC) - for a library made by
# vce_add_library.
function(vce_use_library_pch target type)
    string(TOLOWER ${type} type)
    if(TARGET vce_${type}_library_pch)
        target_precompile_headers(${target} REUSE_FROM vce_${type}_library_pch)
    endif()
endfunction()

# vce_use_test_pch(target) - for a test made by vce_add_test.
function(vce_use_test_pch target)
    if(TARGET vce_test_pch)
        target_precompile_headers(${target} REUSE_FROM vce_test_pch)
        _vce_skip_pch_for_moc(${target})
    endif()
endfunction()

# vce_precompile_qt_headers(target) - its own precompiled QtCore headers, for
# a library with many sources whose definitions or options differ from those
# of vce_add_library.
function(vce_precompile_qt_headers target)
    if(VCE_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} PRIVATE ${VCE_LIBRARY_PCH_HEADERS})
    endif()
endfunction()
