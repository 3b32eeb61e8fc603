# Writes the service worker from its template: the list of the site's files that the page uses, and a
# cache name made of a hash of their paths and contents, so that any change to any of them names a
# new cache and the worker itself changes with it.
# Takes SITE (the site's folder), FILES (the site's files, one a line), TEMPLATE and OUTPUT.
file(STRINGS ${FILES} files)
# The worker is fetched by the browser itself; the fonts' notice is for readers, not for the page; the
# hosts read their headers and serve that file to no one.
list(REMOVE_ITEM files sw.js fonts/NOTICE.txt _headers)
list(SORT files)

set(listing "")
set(entries "")
foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND listing "${file} ${digest}\n")
    # The page is kept once, as the folder's address, which also answers a visit by index.html.
    if(NOT file STREQUAL "index.html")
        string(APPEND entries "  './${file}',\n")
    endif()
endforeach()
string(SHA256 digest "${listing}")
string(SUBSTRING ${digest} 0 16 VELMORA_CACHE_HASH)
set(VELMORA_PRECACHE "[\n  './',\n${entries}]")

configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
