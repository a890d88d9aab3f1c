# Fails when a source of the Qt-free core includes a Qt header. Run with -DFILES="a;b;c".
foreach(file IN LISTS FILES)
    file(STRINGS "${file}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*<Q")
    if(hits)
        message(SEND_ERROR "${file} includes Qt: ${hits}")
    endif()
endforeach()
