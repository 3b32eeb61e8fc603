# The web page's core: WebAssembly through clang 14's wasm32-wasi target with Debian's wasi-libc and
# libc++ for wasm32 (packages clang, lld, wasi-libc, libc++-14-dev-wasm32, libc++abi-14-dev-wasm32,
# libclang-rt-14-dev-wasm32).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# Archives of LLVM bitcode, for the link-time optimisation below.
set(CMAKE_AR llvm-ar-14)
set(CMAKE_RANLIB llvm-ranlib-14)

# The compiler check links no program: the page's module has no main.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Debian's C++ runtime for wasm32 has no exception support. The whole core is optimised for size as
# one piece (the preset builds for size), since every byte of it is downloaded.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -flto")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-flto -Wl,--strip-all")
