# Writes SITE/sw.js from TEMPLATE: the site's files with the SHA-256 of each, and a
# version made of them.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
# The compressed copies are the same files in another coding, which the browser decodes.
list(FILTER files EXCLUDE REGEX "\\.(br|gz)$")
list(SORT files)
set(hashes "")
set(SITE_FILES "")
foreach(file ${files})
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND hashes ${hash})
    string(APPEND SITE_FILES "  './${file}': '${hash}',\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
