# Writes the service worker from its template: the list of the site's files that the page uses, each
# with the SHA-256 of its content for the worker's requests to check, and a cache name made of a hash of
# their paths and contents, so that any change to any of them names a new cache and the worker itself
# changes with it.
# Takes SITE (the site's folder), FILES (the site's files, one a line), TEMPLATE and OUTPUT.

# Base64 of bytes written in hex digits, as subresource integrity writes a digest.
function(base64_of_hex hex output)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(LENGTH ${hex} digits)
    set(encoded "")
    # Each three bytes make four characters; a last group of fewer makes one more than its bytes, and
    # '=' fills it up to four.
    foreach(start RANGE 0 ${digits} 6)
        if(start EQUAL digits)
            break()
        endif()
        string(SUBSTRING ${hex} ${start} 6 group)
        string(LENGTH ${group} length)
        math(EXPR characters "${length} / 2 + 1")
        string(SUBSTRING "${group}000000" 0 6 group)
        math(EXPR value "0x${group}")
        foreach(index RANGE 0 3)
            if(index LESS characters)
                math(EXPR sextet "(${value} >> (18 - 6 * ${index})) & 63")
                string(SUBSTRING ${alphabet} ${sextet} 1 character)
                string(APPEND encoded ${character})
            else()
                string(APPEND encoded "=")
            endif()
        endforeach()
    endforeach()
    set(${output} ${encoded} PARENT_SCOPE)
endfunction()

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
    base64_of_hex(${digest} integrity)
    # The page is kept once, as the folder's address, which also answers a visit by index.html.
    if(file STREQUAL "index.html")
        set(address "./")
    else()
        set(address "./${file}")
    endif()
    string(APPEND entries "  ['${address}', 'sha256-${integrity}'],\n")
endforeach()
string(SHA256 digest "${listing}")
string(SUBSTRING ${digest} 0 16 VELMORA_CACHE_HASH)
set(VELMORA_PRECACHE "[\n${entries}]")

configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
