# libFuzzer target for the INI reader (clang only, never part of the test run):
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMORVANE_FUZZ=ON -DMORVANE_TESTS=OFF
#   cmake --build build-fuzz --target bigini_fuzz
#   mkdir -p build-fuzz/corpus
#   build-fuzz/bin/bigini_fuzz -max_total_time=600 build-fuzz/corpus fuzz/corpus/bigini
# New inputs go to build-fuzz/corpus; fuzz/corpus/bigini holds the committed seeds.
if(MORVANE_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES Clang)
  set(morvane_fuzz_flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -g)
  target_compile_options(morvane_settings PRIVATE -fsanitize=fuzzer-no-link,address,undefined -g)
  add_executable(bigini_fuzz ${CMAKE_CURRENT_LIST_DIR}/bigini_fuzz.cpp)
  target_link_libraries(bigini_fuzz PRIVATE morvane_settings)
  target_compile_options(bigini_fuzz PRIVATE ${morvane_fuzz_flags})
  target_link_options(bigini_fuzz PRIVATE ${morvane_fuzz_flags})
  morvane_warnings(bigini_fuzz)
endif()
