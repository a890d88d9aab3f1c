# Builds the Debian package from the build tree into a scratch folder and checks it as apt would install
# it: its fields and dependencies, its files (stripped programs, the help, the examples and the manual
# pages under /usr/share, the desktop files, the licence), a valid menu entry that opens both file types,
# examples that the packaged runner passes, and a diagram that it draws with its drawing module. Nothing
# is installed on the system.
# Run as: cmake -DCPACK=... -DBUILD_DIR=... -DSOURCE_DIR=... -DVERSION=... -DDRAWING_DIR=... -DSCRATCH=...
#   -P CheckPackage.cmake

function(fail)
    string(JOIN "" text ${ARGN})
    message(FATAL_ERROR "${text}")
endfunction()

# Runs a command that must succeed; its standard output goes to the variable `out`.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        fail("failed (${result}): ${ARGN}\n${output}${errors}")
    endif()
    set(out "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${SCRATCH})
run(${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${SCRATCH})
set(deb ${SCRATCH}/lindar_${VERSION}_amd64.deb)
if(NOT EXISTS ${deb})
    fail("no package ${deb}")
endif()

run(dpkg-deb --field ${deb} Package Version Architecture Depends)
foreach(field IN ITEMS "Package: lindar\n" "Version: ${VERSION}\n" "Architecture: amd64\n")
    string(FIND "${out}" "${field}" at)
    if(at LESS 0)
        fail("the control file lacks ${field}${out}")
    endif()
endforeach()
foreach(dependency IN ITEMS qt6-qpa-plugins libqt6widgets6 libqt6gui6 libqt6core6 libstdc\\+\\+6 libc6 libgvc6 libpng16-16)
    if(NOT out MATCHES "Depends:.* ${dependency}[ ,\n]")
        fail("the dependencies lack ${dependency}: ${out}")
    endif()
endforeach()

# The package's files, with the help pages and the examples taken from the source tree.
file(GLOB pages RELATIVE ${SOURCE_DIR}/help ${SOURCE_DIR}/help/*.html)
file(GLOB examples RELATIVE ${SOURCE_DIR}/examples ${SOURCE_DIR}/examples/*.lnd ${SOURCE_DIR}/examples/*.tes)
list(TRANSFORM pages PREPEND usr/share/lindar/Kasutusjuhend/)
list(TRANSFORM examples PREPEND usr/share/doc/lindar/examples/)
set(expected usr/bin/lindar usr/bin/lindar-run usr/${DRAWING_DIR}/lindar-drawing.so
    usr/share/applications/lindar.desktop usr/share/icons/hicolor/scalable/apps/lindar.svg
    usr/share/mime/packages/lindar.xml usr/share/doc/lindar/copyright usr/share/doc/lindar/changelog.gz
    usr/share/man/man1/lindar.1.gz usr/share/man/man1/lindar-run.1.gz
    ${pages} ${examples})
run(dpkg-deb --contents ${deb})
string(REGEX MATCHALL "\\./usr/[^\n]*[^/\n]\n" files "${out}")
list(TRANSFORM files REPLACE "^\\./(.*)\n$" "\\1")
list(SORT expected)
list(SORT files)
if(NOT files STREQUAL expected)
    string(REPLACE ";" "\n  " files "${files}")
    string(REPLACE ";" "\n  " expected "${expected}")
    fail("the package holds\n  ${files}\ninstead of\n  ${expected}")
endif()

set(root ${SCRATCH}/root)
run(dpkg-deb --extract ${deb} ${root})

file(READ ${root}/usr/share/doc/lindar/copyright copyright)
if(NOT copyright MATCHES "Permission is hereby granted, free of charge")
    fail("the copyright file lacks the MIT licence")
endif()

set(entry ${root}/usr/share/applications/lindar.desktop)
run(desktop-file-validate ${entry})
if(NOT out STREQUAL "")
    fail("desktop-file-validate: ${out}")
endif()
file(READ ${entry} content)
foreach(line IN ITEMS "Exec=lindar %f" "TryExec=lindar")
    string(FIND "${content}" "\n${line}\n" at)
    if(at LESS 0)
        fail("the desktop entry lacks the line ${line}")
    endif()
endforeach()
# The entry opens every file type that the package defines, and only those.
if(NOT content MATCHES "\nMimeType=([^\n]*)\n")
    fail("the desktop entry opens no file type")
endif()
string(REGEX MATCHALL "[^;]+" opened "${CMAKE_MATCH_1}")
file(READ ${root}/usr/share/mime/packages/lindar.xml mime)
string(REGEX MATCHALL "<mime-type type=\"[^\"]+\"" defined "${mime}")
list(TRANSFORM defined REPLACE "<mime-type type=\"([^\"]+)\"" "\\1")
list(SORT opened)
list(SORT defined)
if(NOT opened STREQUAL defined)
    fail("the desktop entry opens ${opened}; the package defines ${defined}")
endif()

foreach(program IN ITEMS bin/lindar bin/lindar-run ${DRAWING_DIR}/lindar-drawing.so)
    run(readelf --section-headers --wide ${root}/usr/${program})
    if(out MATCHES "\\.symtab|\\.debug_")
        fail("${program} is not stripped")
    endif()
endforeach()

foreach(program IN ITEMS lindar lindar-run)
    run(${root}/usr/bin/${program} --version)
    if(NOT out STREQUAL "${program} ${VERSION}\n")
        fail("${program} --version printed: ${out}")
    endif()
endforeach()
file(GLOB machines ${root}/usr/share/doc/lindar/examples/*.lnd)
foreach(machine IN LISTS machines)
    string(REGEX REPLACE "\\.lnd$" ".tes" tests ${machine})
    run(${root}/usr/bin/lindar-run test ${machine} ${tests})
endforeach()
# The packaged runner draws with the packaged drawing module, found from its own place.
list(GET machines 0 machine)
run(${root}/usr/bin/lindar-run diagram ${machine} --format svg)
if(NOT out MATCHES "^<\\?xml.*</svg>\n$")
    fail("lindar-run diagram printed no SVG picture: ${out}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
