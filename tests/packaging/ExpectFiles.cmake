# Compares the files a tree holds with the expected ones and names every difference.

# `found` and `expected` are lists of paths; `where` names the tree in the message.
function(expect_same_files found expected where)
    list(SORT found)
    list(SORT expected)
    set(missing ${expected})
    list(REMOVE_ITEM missing ${found})
    set(unexpected ${found})
    list(REMOVE_ITEM unexpected ${expected})
    if(missing OR unexpected)
        list(JOIN missing "\n  " missing)
        list(JOIN unexpected "\n  " unexpected)
        message(FATAL_ERROR "${where} does not hold the expected files.\nMissing:\n  ${missing}\nUnexpected:\n  ${unexpected}")
    endif()
    message(STATUS "${where} holds exactly the expected files")
endfunction()
