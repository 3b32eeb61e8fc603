# Writes the service worker from its template: the list of the site's files that the page uses, and a
# cache name made of a hash of their paths and contents, so that any change to any of them names a
# new cache and the worker itself changes with it.
# Takes SITE (the site's folder), TEMPLATE and OUTPUT.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
# The worker is fetched by the browser itself; the fonts' notice is for readers, not for the page.
list(REMOVE_ITEM files sw.js fonts/NOTICE.txt)
list(SORT files)

set(listing "")
set(entries "")
foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND listing "${file} ${digest}\n")
    string(APPEND entries "  './${file}',\n")
endforeach()
string(SHA256 digest "${listing}")
string(SUBSTRING ${digest} 0 16 VELMORA_CACHE_HASH)
set(VELMORA_PRECACHE "[\n  './',\n${entries}]")

configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
