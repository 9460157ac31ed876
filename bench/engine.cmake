# The processor's full chain next to its six band rotators alone (run by hand, not by CI).
add_executable(tarnquill_engine_bench
  ${CMAKE_CURRENT_LIST_DIR}/engine/ChainBenchmark.cpp)
target_link_libraries(tarnquill_engine_bench PRIVATE tarnquill_shared_code benchmark::benchmark benchmark::benchmark_main)
