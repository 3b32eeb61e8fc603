# AddressSanitizer and UndefinedBehaviorSanitizer over every target, stopping at the first finding.
option(VELMORA_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(VELMORA_SANITIZE)
    if(MSVC)
        message(FATAL_ERROR "VELMORA_SANITIZE needs GCC or Clang")
    endif()
    # The standard library's bounds assertions catch what the sanitizers miss inside its containers.
    add_compile_options(
        -fsanitize=address,undefined
        -fno-sanitize-recover=all
        -fno-omit-frame-pointer
        -D_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()
