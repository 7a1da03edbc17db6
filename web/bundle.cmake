# The page as a release: writes SITE/sw.js from web/sw.js.in with every file of the page and a
# cache name of the version and the files' digest, then copies the page into BUNDLE/NAME and packs
# it as BUNDLE/NAME.zip, which any static web server can host.
# Usage: cmake -DSITE=... -DBUNDLE=... -DNAME=... -DVERSION=... -DTEMPLATE=... -P bundle.cmake
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(list "\"./\"")
foreach(name ${files})
    file(SHA256 ${SITE}/${name} digest)
    string(APPEND digests "${name} ${digest}\n")
    string(APPEND list ", \"${name}\"")
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING ${all} 0 16 all)
set(DROVA_WEB_CACHE "${VERSION}-${all}")
set(DROVA_WEB_FILE_LIST "${list}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)

# Only this build's bundle: none of an earlier version is left beside it.
file(REMOVE_RECURSE ${BUNDLE})
file(MAKE_DIRECTORY ${BUNDLE})
file(COPY ${SITE}/ DESTINATION ${BUNDLE}/${NAME})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${NAME}.zip --format=zip ${NAME}
    WORKING_DIRECTORY ${BUNDLE} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cannot pack ${BUNDLE}/${NAME}.zip")
endif()
