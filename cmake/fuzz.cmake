# The fuzz targets tests/fuzz/fuzz_*.cpp, each with its corpus in
# tests/fuzz/corpus/<target>/: seeds and every input that ever found a fault.
#
# LIBFUZZER (clang, HOBGEARS_FUZZ): each target fuzzes for a short fixed time
# from its corpus; new inputs go to the build tree's corpus/<target>/, a
# failing one to fuzz-artifacts/ (copy it into the kept corpus once fixed).
# REPLAY (any compiler): each target runs once over its kept corpus, through
# tests/fuzz/replay_main.cpp, as a unit test.

function(hob_fuzz_targets mode)
  file(GLOB fuzz_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
  foreach(src ${fuzz_srcs})
    get_filename_component(fname ${src} NAME_WE)
    set(kept ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${fname})
    if(mode STREQUAL "LIBFUZZER")
      set(exe ${fname})
      add_executable(${exe} ${src})
      target_link_libraries(${exe} PRIVATE -fsanitize=fuzzer)
    else()
      set(exe ${fname}_replay)
      add_executable(${exe} ${src} ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
    endif()
    hob_uses(${exe} PRIVATE app results calc common tv platform tests)
    if(TARGET hob_reference)
      target_link_libraries(${exe} PRIVATE hob_reference)
    endif()
    if(mode STREQUAL "LIBFUZZER")
      set(found ${CMAKE_BINARY_DIR}/corpus/${fname})
      file(MAKE_DIRECTORY ${found} ${CMAKE_BINARY_DIR}/fuzz-artifacts)
      add_test(NAME ${fname}
               COMMAND ${CMAKE_SOURCE_DIR}/cmake/run_in_temp.sh $<TARGET_FILE:${exe}>
                       -max_total_time=${HOBGEARS_FUZZ_SECONDS} -seed=${HOBGEARS_FUZZ_SEED} -timeout=10
                       -rss_limit_mb=2048 -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz-artifacts/${fname}-
                       ${found} ${kept})
      set_tests_properties(${fname} PROPERTIES LABELS fuzz TIMEOUT 300)
    else()
      add_test(NAME ${fname}_corpus
               COMMAND ${CMAKE_SOURCE_DIR}/cmake/run_in_temp.sh $<TARGET_FILE:${exe}> ${kept})
      set_tests_properties(${fname}_corpus PROPERTIES LABELS unit TIMEOUT 300)
    endif()
  endforeach()
endfunction()
