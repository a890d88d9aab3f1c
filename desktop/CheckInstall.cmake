# Installs the build into a scratch prefix and checks what a user's own install relies on: the editor
# and the runner in bin, the help pages in share/lindar, the desktop files, and examples that the
# installed runner passes. Run as: cmake -DBUILD_DIR=... -DPREFIX=... -P CheckInstall.cmake

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(file IN ITEMS
        bin/lindar bin/lindar-run
        share/lindar/Kasutusjuhend/Sissejuhatus.html share/lindar/Kasutusjuhend/TuringiMasin.html
        share/lindar/Kasutusjuhend/TMTestimineTH.html
        share/applications/lindar.desktop share/icons/hicolor/scalable/apps/lindar.svg
        share/mime/packages/lindar.xml share/doc/lindar/examples/usin-kobras.lnd)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "missing after install: ${file}")
    endif()
endforeach()

file(STRINGS ${PREFIX}/share/applications/lindar.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=lindar %f")
    message(FATAL_ERROR "unexpected desktop entry line: ${exec}")
endif()

file(GLOB machines ${PREFIX}/share/doc/lindar/examples/*.lnd)
list(LENGTH machines count)
if(count LESS 5)
    message(FATAL_ERROR "expected the five examples, found ${count}")
endif()
foreach(machine IN LISTS machines)
    string(REGEX REPLACE "\\.lnd$" ".tes" tests ${machine})
    execute_process(COMMAND ${PREFIX}/bin/lindar-run test ${machine} ${tests} RESULT_VARIABLE result OUTPUT_QUIET)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "installed example fails its tests: ${machine}")
    endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
